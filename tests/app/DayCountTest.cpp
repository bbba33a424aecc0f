// SPDX-License-Identifier: GPL-3.0-or-later
// The day count of the library's Doppler and libration and of the own
// ephemeris: Gregorian over 1900-2100, unchanged where the short formula
// was already right (1900-03-01 to 2100-02-28).
#include "AppState.h"
#include "OwnEphemeris.h"
#include "OwnEphemerisFixture.h"
#include "Pellor_sunmoon.h"
#include "precise/PreciseMoon.h"

#include <erfa.h>

#include <gtest/gtest.h>

namespace
{

struct Instant {
    int year, month, day, hour, minute;
};

TEST(DayCount, OwnEphemerisJulianDayIsGregorian)
{
    const Instant cases[] = {
        {1900, 1, 1, 0, 0},  {1900, 2, 28, 23, 59}, {1900, 3, 1, 0, 0},     {2000, 1, 1, 12, 0},
        {2100, 2, 28, 0, 0}, {2100, 3, 1, 0, 0},    {2100, 12, 31, 23, 59},
    };
    for (const Instant& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        const AppState s = StateAt(c.year, c.month, c.day, c.hour, c.minute, 5.0L, 52.0L);
        double jd0 = 0.0, jd1 = 0.0;
        ASSERT_EQ(eraCal2jd(c.year, c.month, c.day, &jd0, &jd1), 0);
        const long double expected = jd0 + jd1 + (c.hour + c.minute / 60.0L) / 24.0L;
        EXPECT_NEAR(static_cast<double>(s.Ephemeris.JulianDay), static_cast<double>(expected),
                    1e-9);
    }
}

// Against the precise Moon the library's own-echo Doppler is good to some tens
// of hertz at 10 GHz; a day's error in its day count costs hundreds to
// thousands of hertz.
TEST(DayCount, LibraryDopplerOnTheRightDayAtBothEnds)
{
    const Instant cases[] = {
        {1900, 1, 1, 6, 0},  {1900, 2, 10, 18, 30}, {1900, 2, 28, 12, 0},
        {1900, 3, 1, 12, 0}, {2100, 2, 28, 12, 0},  {2100, 3, 1, 3, 0},
        {2100, 3, 2, 9, 15}, {2100, 7, 14, 21, 0},  {2100, 12, 31, 12, 0},
    };
    const double stations[][2] = {{52.0, 5.0}, {-35.0, 150.0}, {0.0, -60.0}};
    for (const Instant& c : cases)
        for (const auto& st : stations) {
            SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day << " "
                                            << c.hour << ":" << c.minute << " at " << st[0]);
            DataToDLL(c.year, c.month, c.day, c.hour, c.minute, 0, 0.0, st[0], st[1], 0, 0,
                      10368.0);
            const double library = GetDoppler();
            const auto precise = precise::PreciseMoonAt({c.year, c.month, c.day, c.hour, c.minute},
                                                        {st[0], st[1], 0.0}, 0.0, false, 10368.0);
            ASSERT_TRUE(precise.Valid);
            EXPECT_NEAR(library, precise.OwnEchoDopplerHz, 80.0);
            EXPECT_NEAR(GetDistance(), precise.DistanceKm, 60.0);
        }
}

// Bit for bit what the short day count gave on the first and last day it was
// right: the library's Doppler, distance and libration spread at 10368 MHz and
// the own ephemeris's topocentric libration, 52 N 5 E.
TEST(DayCount, UnchangedWhereTheShortCountWasRight)
{
    struct Case {
        Instant t;
        double doppler, distance, libration;
        long double topoLatitude, topoLongitude;
    } cases[] = {
        {{1900, 3, 1, 0, 0},
         0x1.14f6790dc5d1bp+12,
         0x1.60e450fd8339ep+18,
         0x1.eb7f3ec48c6d5p+7,
         -0xb.3eeea54384cc83fp-1L,
         0xb.34380b89293f5f4p+5L},
        {{1900, 3, 1, 12, 34},
         -0x1.b2171f861e7d4p+11,
         0x1.58de81fd45791p+18,
         0x1.71e35b36b63fbp+6,
         -0xb.7f99c9cf67a7264p-1L,
         0xb.3b1552b3e41040bp+5L},
        {{2100, 2, 28, 23, 59},
         0x1.5ca4e34b81d8ep+13,
         0x1.654730ce55734p+18,
         0x1.e7bbb078285p+6,
         0xc.2241c3490db5295p-1L,
         0x9.3c0042844009186p-1L},
        {{2100, 2, 28, 6, 0},
         -0x1.fc342060e7f8dp+13,
         0x1.622405bf093adp+18,
         0x1.508045f8641f3p+6,
         0xa.f032746a4ad5b86p-1L,
         0xa.ea1098aa49e43f3p-2L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.t.year << "-" << c.t.month << "-" << c.t.day << " "
                                        << c.t.hour << ":" << c.t.minute);
        DataToDLL(c.t.year, c.t.month, c.t.day, c.t.hour, c.t.minute, 0, 0.0, 52.0, 5.0, 0, 0,
                  10368.0);
        EXPECT_EQ(GetDoppler(), c.doppler);
        EXPECT_EQ(GetDistance(), c.distance);
        EXPECT_EQ(GetLibration(), c.libration);
        const AppState s = StateAt(c.t.year, c.t.month, c.t.day, c.t.hour, c.t.minute, 5.0L, 52.0L);
        EXPECT_EQ(s.TopoLibrationLatitude, c.topoLatitude);
        EXPECT_EQ(s.TopoLibrationLongitude, c.topoLongitude);
    }
}

} // namespace
