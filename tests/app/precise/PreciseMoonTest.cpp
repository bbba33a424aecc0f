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
