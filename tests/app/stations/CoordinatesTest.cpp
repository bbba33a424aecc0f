// SPDX-License-Identifier: GPL-3.0-or-later
#include "Coordinates.h"

#include "Locator.h"

#include "../components/QStringPrinter.h"
#include <cmath>

#include <gtest/gtest.h>
#include <limits>

namespace
{

// SplitToDms works on the absolute value, rounds the seconds and never carries up into the next
// minute or degree: 37.8125 is 48.75 minutes, so 48 minutes and 45 seconds, while 37.99999 stays
// 37 59 59.
TEST(SplitToDms, SecondsRoundToTenthsAndStopAt59)
{
    struct Case {
        long double value;
        int32_t deg, min, sec;
    } cases[] = {
        {37.8125L, 37, 48, 45},
        {-37.8125L, 37, 48, 45}, // the absolute value
        {37.99999L, 37, 59, 59}, // never 38 0 0
        {10 + 59.0L / 60 + 59.96L / 3600, 10, 59, 59},
        {10 + 59.0L / 60 + 59.94L / 3600, 10, 59, 59},
        {144.9583333L, 144, 57, 30}, // 29.99988 s rounds to 30.0
        {51.5L + 0.04L / 3600, 51, 30, 0},
        {0.0L, 0, 0, 0},
        {-0.0L, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const Dms d = SplitToDms(c.value);
        EXPECT_EQ(d.Deg, c.deg) << static_cast<double>(c.value);
        EXPECT_EQ(d.Min, c.min) << static_cast<double>(c.value);
        EXPECT_EQ(d.Sec, c.sec) << static_cast<double>(c.value);
    }
}

// Every whole degrees, minutes and seconds a field or a database row can hold
// comes back as the same three numbers after the coordinate is rebuilt from
// them, for both hemispheres (42 3 0 once came back as 42 2 59).
TEST(SplitToDms, WholeDmsSurviveTheRoundTripThroughTheCoordinate)
{
    // Checks 2 × 181 × 60 × 60 = 1,303,200 combinations, 0 to 180 degrees in each hemisphere, by
    // writing the home DMS fields and rebuilding HomeLatitude from them.
    AppState state;
    int mismatches = 0;
    std::string first;
    for (const char* letter : {"N", "S"}) {
        state.HomeLatHemisphere = QString::fromLatin1(letter);
        for (int32_t deg = 0; deg <= 180; ++deg) {
            for (int32_t min = 0; min < 60; ++min) {
                for (int32_t sec = 0; sec < 60; ++sec) {
                    state.HomeLatDeg = deg;
                    state.HomeLatMin = min;
                    state.HomeLatSec = sec;
                    DmsToLatitude(state, Station::Home);
                    const Dms d = SplitToDms(state.HomeLatitude);
                    if (d.Deg != deg || d.Min != min || d.Sec != sec) {
                        // Every mismatch is counted but only the first is described, so a failure
                        // reports one readable example.
                        if (mismatches++ == 0)
                            first = std::to_string(deg) + " " + std::to_string(min) + " " +
                                    std::to_string(sec) + " " + letter + " gave " +
                                    std::to_string(d.Deg) + " " + std::to_string(d.Min) + " " +
                                    std::to_string(d.Sec);
                    }
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0) << "first: " << first;
}

// Non-finite values give 0 degrees; finite ones too large for int32_t give its maximum whatever
// their sign, as -2147483648.5 shows; minutes and seconds are 0 in every case.
TEST(SplitToDms, ValuesFromADamagedFileGiveSomethingSane)
{
    using L = std::numeric_limits<long double>;
    struct Case {
        long double value;
        int32_t deg;
    } cases[] = {
        {L::quiet_NaN(), 0},
        {L::infinity(), 0},
        {-L::infinity(), 0},
        {1e30L, std::numeric_limits<int32_t>::max()},
        {-2147483648.5L, std::numeric_limits<int32_t>::max()},
    };
    for (const Case& c : cases) {
        const Dms d = SplitToDms(c.value);
        EXPECT_EQ(d.Deg, c.deg);
        EXPECT_EQ(d.Min, 0);
        EXPECT_EQ(d.Sec, 0);
    }
}

TEST(Coordinates, DmsGivesTheSignedCoordinateByTheHemisphereLetter)
{
    struct Case {
        Station station;
        int32_t deg, min, sec;
        const char* latLetter;
        const char* longLetter;
        long double latitude, longitude;
    } cases[] = {
        {Station::Home, 37, 48, 45, "S", "E", -37.8125L, 37.8125L},
        {Station::Dx, 37, 48, 45, "N", "W", 37.8125L, -37.8125L},
        {Station::Dx, 37, 48, 45, "s", "w", 37.8125L, 37.8125L}, // only capitals count here
        {Station::Home, -5, 30, 0, "N", "E", 4.5L, 4.5L},        // absolute value of the sum
    };
    for (const Case& c : cases) {
        AppState s;
        // The members of f are written and read back around calls that take only s, so the test
        // relies on them referring to the station's fields inside s.
        StationFields f = FieldsOf(s, c.station);
        f.LatDeg = f.LongDeg = c.deg;
        f.LatMin = f.LongMin = c.min;
        f.LatSec = f.LongSec = c.sec;
        f.LatHemisphere = c.latLetter;
        f.LongHemisphere = c.longLetter;
        // Only capital S and W make the coordinate negative; the sum of -5 degrees and 30 minutes,
        // -4.5, becomes 4.5 before the sign is applied.
        DmsToLatitude(s, c.station);
        DmsToLongitude(s, c.station);
        EXPECT_NEAR(static_cast<double>(f.Latitude), static_cast<double>(c.latitude), 1e-12);
        EXPECT_NEAR(static_cast<double>(f.Longitude), static_cast<double>(c.longitude), 1e-12);
        EXPECT_EQ(f.LatHemisphere, c.latLetter); // letters untouched
    }
}

TEST(Coordinates, HemispheresFollowTheSigns)
{
    struct Case {
        long double latitude, longitude;
        const char* lat;
        const char* lon;
    } cases[] = {
        {0, 0, "N", "W"}, // zero latitude is north, zero longitude west
        {-0.0L, -0.0L, "N", "W"},
        {-0.001L, 0.001L, "S", "E"},
        {45, -120, "N", "W"},
    };
    // Zero and negative zero both give N and W while -0.001 gives S, so the letter follows a
    // comparison with zero rather than the sign bit.
    for (const Case& c : cases) {
        AppState s;
        s.DxLatitude = c.latitude;
        s.DxLongitude = c.longitude;
        ShowHemispheres(s, Station::Dx);
        EXPECT_EQ(s.DxLatHemisphere, c.lat);
        EXPECT_EQ(s.DxLongHemisphere, c.lon);
        // Only the station asked for gets letters.
        EXPECT_TRUE(s.HomeLatHemisphere.isEmpty());
    }
}

TEST(Coordinates, HemisphereButtonsFlipLetterSignAndLocator)
{
    AppState s;
    s.HomeLatitude = 37.8125L;
    s.HomeLongitude = -144.9583333L;
    // Letters and DMS fields are filled from the starting coordinate before any toggle.
    ShowHemispheres(s, Station::Home);
    SplitStationToDms(s, Station::Home);
    ASSERT_EQ(s.HomeLatHemisphere, "N");
    ASSERT_EQ(s.HomeLongHemisphere, "W");

    // Each toggle flips its letter and the coordinate's sign; after both flips the home stands at
    // 37.8125 S, 144.9583333 E, whose locator QF22le is checked in GridSquareWork.
    ToggleLatHemisphere(s, Station::Home);
    EXPECT_EQ(s.HomeLatHemisphere, "S");
    EXPECT_EQ(s.HomeLatitude, -37.8125L);
    ToggleLongHemisphere(s, Station::Home);
    EXPECT_EQ(s.HomeLongHemisphere, "E");
    EXPECT_EQ(s.HomeLongitude, 144.9583333L);
    EXPECT_EQ(s.GridSquareWork, "QF22le");

    ToggleLatHemisphere(s, Station::Home); // "S" to "N" takes the absolute value
    EXPECT_EQ(s.HomeLatHemisphere, "N");
    EXPECT_EQ(s.HomeLatitude, 37.8125L);
    ToggleLongHemisphere(s, Station::Home);
    EXPECT_EQ(s.HomeLongHemisphere, "W");
    EXPECT_EQ(s.HomeLongitude, -144.9583333L);
    EXPECT_EQ(s.GridSquareWork, "BM77mt");
    // Home toggles leave the Dx locator alone.
    EXPECT_TRUE(s.DxGridSquare.isEmpty());
}

} // namespace
