// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "../components/QStringPrinter.h"
#include "AppState.h"
#include "BandTable.h"
#include "ChartSet.h"
#include "ChartSweeps.h"
#include "PlannerTable.h"

// The sweeps over the real library and the program's own ephemeris.

namespace
{

// Stations builds a state for a home and a Dx station with heights of 50 m and 10 m, band 1, the
// date 2010-05-16, station B shown, only above-horizon samples kept, 10-minute planner steps and
// planner limits of 90. Each test then changes only the fields it needs.
AppState Stations(long double homeLat, long double homeLon, long double dxLat, long double dxLon)
{
    AppState s;
    s.HomeLatitude = homeLat;
    s.HomeLongitude = homeLon;
    s.HomeHeightM = 50;
    s.DxLatitude = dxLat;
    s.DxLongitude = dxLon;
    s.DxHeightM = 10;
    ApplyBand(s, 1); // 1.3 GHz
    s.CalcYear = 2010;
    s.CalcMonth = 5;
    s.CalcDay = 16;
    s.ShowStationB = 1;
    s.AboveHorizonOnly = 1;
    s.PlannerIntervalMinutes = 10;
    s.PlannerMaxHomeElevation = 90;
    s.PlannerMaxDxElevation = 90;
    s.PlannerSpatialLimit = 90;
    return s;
}

} // namespace

TEST(RealSky, BothStationsAtTheSamePlace)
{
    AppState s = Stations(52.2L, 0.1L, 52.2L, 0.1L);
    // With the horizon filter off, every sample of the day is kept, so both curves must have the
    // full 289 points even while the Moon is down.
    s.AboveHorizonOnly = 0;
    const SweepResult r = SweepLibrationDay(s);
    const std::vector<ChartPoint>& home = r.Points(2, 2);
    const std::vector<ChartPoint>& dx = r.Points(2, 3);
    const std::vector<ChartPoint>& path = r.Points(2, 5);
    // ASSERT rather than EXPECT, so the loop below never indexes past a shorter vector.
    ASSERT_EQ(home.size(), 289u);
    ASSERT_EQ(dx.size(), 289u);
    // Each Dx and B-at-A point is the home curve two minutes on.
    double worst = 0;
    for (std::size_t i = 0; i < dx.size(); ++i) {
        EXPECT_EQ(dx[i].minute, home[i].minute + 2);
        worst = std::max(worst, std::fabs(dx[i].value - home[i].value));
        // The mid-point's motion is the mean of two nearly parallel motions.
        EXPECT_NEAR(path[i].value, (home[i].value + dx[i].value) / 2, 0.05) << i;
        // Beyond staying near the mean, the path value may fall below it but never above it by
        // more than rounding, 1e-9 Hz.
        EXPECT_LE(path[i].value, (home[i].value + dx[i].value) / 2 + 1e-9) << i;
    }
    EXPECT_LT(worst, 0.5) << "widest gap between the home and Dx curves, Hz";
    // A sample well inside the day must be positive, so a sweep of all zeros cannot pass the loop
    // above.
    EXPECT_GT(home[100].value, 0);
}

TEST(RealSky, MoonNeverUpAtBothAntipodes)
{
    // The stations are antipodes on the equator, and refraction is off, so the Moon is never above
    // the horizon at both at once. With the above-horizon filter on, every curve that needs both
    // stations stays empty.
    AppState s = Stations(0, 0, 0, 180);
    s.RefractionFlag = 0;
    const SweepResult r = SweepLibrationDay(s);
    // Series 2, 3 and 5 of chart 2 are the home, Dx and path curves read in the first test.
    for (int series : {2, 3, 5})
        EXPECT_TRUE(r.Points(2, series).empty()) << series;
    // With no points, the summaries fall back to 00:00z and the fixed widths shown.
    EXPECT_EQ(r.Text(ResultSlot::DayHomeMinimumWhen),
              "Occurs at 00:00z with a signal width of 5000.0 Hz");
    EXPECT_EQ(r.Text(ResultSlot::DayPathMaximum),
              "Maximum received Libration from Dx Station occurs at 00:00z with a signal width of "
              "0.0 Hz");
    // The spatial-offset chart 4 and the Doppler chart 6 are filtered the same way and stay empty
    // too.
    EXPECT_TRUE(SweepSpatialOffset(s).Points(4, 0).empty());
    EXPECT_TRUE(SweepDoppler(s).Points(6, 1).empty());
}

TEST(RealSky, SunSelectedLooksUpTheSun)
{
    AppState s = Stations(52.2L, 0.1L, 40.7L, -74);
    s.StationAOnly = 1;
    s.TargetIsSun = 1;
    const SweepResult sun = SweepLibrationDay(s);
    // The Sun's declination in mid May is near +19°, the Moon's that day near +24°.
    const double dec = sun.Text(ResultSlot::DayHomeMinimumWhere).mid(4, 5).toDouble();
    EXPECT_NEAR(dec, 19, 0.5) << sun.Text(ResultSlot::DayHomeMinimumWhere).toStdString();
    // Daylight lasts about 16 hours at 52° N in May: that many hours of samples.
    EXPECT_NEAR(sun.Points(2, 2).size() * 3 / 60.0, 16, 0.6);
}

TEST(RealSky, DopplerAt122GHzUsesAQuarterOfTheFrequency)
{
    AppState s = Stations(52.2L, 0.1L, 40.7L, -74);
    // Band 9 gives 122 GHz. The library is handed a quarter of it, 30500 MHz, as the SignalWidth
    // cases also show.
    ApplyBand(s, 9);
    const std::optional<SelectChartResult> r = SelectChart(s, 6);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(s.FrequencyMHz, 30500);
    // The left axis is fixed at 350000 Hz, and every Doppler value must lie strictly inside it.
    EXPECT_EQ(r->sweep.FinalAxis(6, ChartAxis::Left).maximum, 350000.0);
    ASSERT_FALSE(r->sweep.Points(6, 0).empty());
    for (const ChartPoint& p : r->sweep.Points(6, 0))
        ASSERT_LT(std::fabs(p.value), 350000.0);
    // The library's Doppler scales with the frequency it is given.
    AppState low = Stations(52.2L, 0.1L, 40.7L, -74);
    // A state set directly to 30.5 GHz reaches the library with the same 30500 MHz, so its first
    // Doppler value must match band 9's exactly.
    low.FrequencyGHz = 30.5L;
    const SweepResult lowDoppler = SweepDoppler(low);
    EXPECT_EQ(low.FrequencyMHz, 30500);
    EXPECT_EQ(lowDoppler.Points(6, 0).front().value, r->sweep.Points(6, 0).front().value);
}

TEST(RealSky, StationsWithoutPositionEnd)
{
    // The home latitude and Dx longitude are NaN. Chart kinds 1 to 7 must each still return a
    // result whose points are all finite.
    AppState s = Stations(NAN, 0.1L, 40.7L, NAN);
    for (int kind = 1; kind <= 7; ++kind) {
        const std::optional<SelectChartResult> r = SelectChart(s, kind);
        ASSERT_TRUE(r.has_value());
        for (const auto& [ref, points] : r->sweep.points)
            for (const ChartPoint& p : points)
                ASSERT_TRUE(std::isfinite(p.value)) << kind;
    }
    PlannerTable table;
    SetPlannerHeaders(s, table);
    // Planning a single day with the invalid positions must still finish, and it leaves the table
    // at row 1.
    PlanTable(s, table, QDate(2010, 5, 16), QDate(2010, 5, 16));
    EXPECT_EQ(table.currentRow, 1);
}
