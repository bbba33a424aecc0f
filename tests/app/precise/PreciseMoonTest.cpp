// SPDX-License-Identifier: GPL-3.0-or-later
#include "precise/PreciseMoon.h"
#include "MoonTruthTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace
{

using precise::PreciseInstant;
using precise::PreciseMoonAt;
using precise::PreciseStation;

std::vector<MoonTruthRow> LoadTruth()
{
    std::string error;
    auto rows =
        ReadMoonTruth(std::string(TAVREL_TEST_DATA) + "/precise/moon-truth-de405.csv", error);
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_GT(rows.size(), 100u);
    return rows;
}

double WrapDeg(double d)
{
    d = std::fmod(d + 540.0, 360.0) - 180.0;
    return d;
}

// The worst and median of |error| over the table, and where the worst was.
struct Spread {
    std::vector<double> Values;
    double Worst = 0.0;
    std::string Where;
    void Add(double e, const std::string& where)
    {
        Values.push_back(std::fabs(e));
        if (std::fabs(e) > Worst) {
            Worst = std::fabs(e);
            Where = where;
        }
    }
    double Median()
    {
        std::sort(Values.begin(), Values.end());
        return Values.empty() ? 0.0 : Values[Values.size() / 2];
    }
};

TEST(PreciseMoon, MatchesDe405Truth)
{
    Spread az, el, dist, rr, dopInstant, dopEcho;
    for (const MoonTruthRow& t : LoadTruth()) {
        const auto m = PreciseMoonAt(t.Instant, t.Station, 0.0, false, kTruthFrequencyMHz);
        ASSERT_TRUE(m.Valid) << t.Utc;
        const std::string where = t.Utc + " at " + std::to_string(t.Station.LatitudeDeg) + "," +
                                  std::to_string(t.Station.LongitudeDeg);
        az.Add(WrapDeg(m.AzimuthDeg - t.AzimuthDeg), where);
        el.Add(m.ElevationDeg - t.ElevationDeg, where);
        dist.Add(m.DistanceKm - t.DistanceKm, where);
        rr.Add(m.RangeRateKmS - t.RangeRateKmS, where);
        dopInstant.Add(-2.0 * kTruthFrequencyMHz * 1e6 * m.RangeRateKmS / 299792.458 -
                           t.DopplerAtInstantHz,
                       where);
        dopEcho.Add(m.OwnEchoDopplerHz - t.EchoDopplerHz, where);
    }
    std::printf("azimuth    worst %.6f deg (%s), median %.6f deg\n", az.Worst, az.Where.c_str(),
                az.Median());
    std::printf("elevation  worst %.6f deg (%s), median %.6f deg\n", el.Worst, el.Where.c_str(),
                el.Median());
    std::printf("distance   worst %.4f km (%s), median %.4f km\n", dist.Worst, dist.Where.c_str(),
                dist.Median());
    std::printf("range rate worst %.3f mm/s, median %.3f mm/s\n", rr.Worst * 1e6,
                rr.Median() * 1e6);
    std::printf("Doppler at the instant worst %.3f Hz, median %.3f Hz\n", dopInstant.Worst,
                dopInstant.Median());
    std::printf("own echo Doppler worst %.3f Hz (%s), median %.3f Hz\n", dopEcho.Worst,
                dopEcho.Where.c_str(), dopEcho.Median());
    EXPECT_LE(az.Worst, 0.002) << az.Where;
    EXPECT_LE(el.Worst, 0.002) << el.Where;
    EXPECT_LE(dist.Worst, 1.0) << dist.Where;
    EXPECT_LE(dopEcho.Worst, 0.5) << dopEcho.Where;
}

} // namespace

namespace
{

TEST(PreciseMoon, RefusesInstantsAndStationsOutOfRange)
{
    const PreciseStation ok{52.0, 5.0, 0.0};
    struct Case {
        const char* name;
        PreciseInstant instant;
        PreciseStation station;
        double dut1;
        bool valid;
    } cases[] = {
        {"first day", {1900, 1, 1, 0, 0, 0.0}, ok, 0.0, true},
        {"last day", {2100, 12, 31, 23, 59, 59.0}, ok, 0.0, true},
        {"before 1900", {1899, 12, 31, 23, 59, 59.0}, ok, 0.0, false},
        {"after 2100", {2101, 1, 1, 0, 0, 0.0}, ok, 0.0, false},
        {"no such date", {2026, 2, 30, 0, 0, 0.0}, ok, 0.0, false},
        {"hour 24", {2026, 2, 3, 24, 0, 0.0}, ok, 0.0, false},
        {"latitude 91", {2026, 2, 3, 0, 0, 0.0}, {91.0, 0.0, 0.0}, 0.0, false},
        {"height not a number", {2026, 2, 3, 0, 0, 0.0}, {0.0, 0.0, std::nan("")}, 0.0, false},
        {"UT1-UTC not a number", {2026, 2, 3, 0, 0, 0.0}, ok, std::nan(""), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto m = PreciseMoonAt(c.instant, c.station, c.dut1, false, 10368.0);
        EXPECT_EQ(m.Valid, c.valid);
        if (c.valid) {
            EXPECT_GT(m.DistanceKm, 350000.0);
            EXPECT_LT(m.DistanceKm, 410000.0);
        }
        EXPECT_EQ(
            std::isnan(precise::PreciseEchoDopplerHz(c.instant, c.station, ok, c.dut1, 10368.0)),
            !c.valid);
    }
}

// The refracted elevation is the airless one plus the library's formula, which
// gives 0.55 deg at the horizon and nothing below -0.087 rad (-4.98 deg).
TEST(PreciseMoon, RefractionIsTheLibrarysFormula)
{
    const PreciseStation home{52.0, 5.0, 0.0};
    // Instants near the Moon's rise at this station, and well above and below it.
    for (int minute = 0; minute < 24 * 60; minute += 7) {
        const PreciseInstant t{2026, 12, 13, minute / 60, minute % 60, 0.0};
        const double e = PreciseMoonAt(t, home, 0.0, false, 0.0).ElevationDeg;
        const double r = PreciseMoonAt(t, home, 0.0, true, 0.0).ElevationDeg;
        const double er = e * M_PI / 180.0;
        double expected = 0.0;
        if (er >= 0.2617994)
            expected = 0.00007888888 * 1013.0 / (293.0 * std::tan(er)) * 180.0 / M_PI;
        else if (er >= -0.087)
            expected = 1013.0 * (0.1594 + 0.0196 * e + 0.00002 * e * e) /
                       (293.0 * (1.0 + 0.505 * e + 0.0845 * e * e));
        EXPECT_NEAR(r - e, expected, 1e-9) << "elevation " << e;
    }
}

// Echo Doppler of two stations: a station's echo to itself is its own echo;
// the paths A to B and B to A carry nearly the mean of both own echoes. Not
// exactly: the sender's leg lies a round trip (2.6 s) earlier than the
// receiver's, and the Earth's rotation changes a range rate by up to 3.4 cm/s
// per second, up to 3 Hz at 10 GHz.
TEST(PreciseMoon, PathDopplerBetweenTwoStations)
{
    struct Case {
        PreciseInstant t;
        PreciseStation a, b;
    } cases[] = {
        {{2026, 12, 13, 15, 0, 0.0}, {52.1, 5.1, 10.0}, {40.7, -74.0, 50.0}},
        {{2031, 5, 2, 3, 30, 12.0}, {-33.9, 18.4, 0.0}, {35.7, 139.7, 40.0}},
        {{2001, 1, 4, 21, 23, 33.0}, {-54.4, -83.3, 500.0}, {64.0, -22.0, 0.0}},
    };
    for (const Case& c : cases) {
        const auto ma = PreciseMoonAt(c.t, c.a, 0.0, false, 10368.0);
        const auto mb = PreciseMoonAt(c.t, c.b, 0.0, false, 10368.0);
        const double ab = precise::PreciseEchoDopplerHz(c.t, c.a, c.b, 0.0, 10368.0);
        const double ba = precise::PreciseEchoDopplerHz(c.t, c.b, c.a, 0.0, 10368.0);
        EXPECT_NEAR(precise::PreciseEchoDopplerHz(c.t, c.a, c.a, 0.0, 10368.0), ma.OwnEchoDopplerHz,
                    1e-6);
        EXPECT_NEAR(ab, ba, 4.0);
        EXPECT_NEAR(ab, 0.5 * (ma.OwnEchoDopplerHz + mb.OwnEchoDopplerHz), 3.0);
        // The echo is heard at the instant but was reflected a delay-half earlier.
        EXPECT_NEAR(ma.OwnEchoDopplerHz, -2.0 * 10368e6 * ma.ReflectionRangeRateKmS / 299792.458,
                    0.2);
    }
}

// UT1 - UTC turns the Earth under the Moon: 0.9 s moves the direction by up
// to about 14 arcseconds and never by nothing.
TEST(PreciseMoon, Ut1MinusUtcTurnsTheEarth)
{
    const PreciseStation home{0.0, 30.0, 0.0};
    for (int hour = 0; hour < 24; hour += 3) {
        const PreciseInstant t{2026, 12, 13, hour, 0, 0.0};
        const auto a = PreciseMoonAt(t, home, 0.0, false, 0.0);
        const auto b = PreciseMoonAt(t, home, 0.9, false, 0.0);
        const double r = M_PI / 180.0;
        const double c = std::sin(a.ElevationDeg * r) * std::sin(b.ElevationDeg * r) +
                         std::cos(a.ElevationDeg * r) * std::cos(b.ElevationDeg * r) *
                             std::cos((a.AzimuthDeg - b.AzimuthDeg) * r);
        const double arcsec = std::acos(std::min(1.0, c)) / r * 3600.0;
        EXPECT_GT(arcsec, 5.0) << hour;
        EXPECT_LT(arcsec, 14.5) << hour;
    }
}

} // namespace
