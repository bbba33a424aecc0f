// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "ChartSet.h"
#include "FakeSky.h"

// Each case pairs a band index with its expected width ceiling and Doppler span. SetBandAxisRanges
// must return exactly four settings, all on the left axis. The setting for chart 6 is symmetric
// around zero and the others start at zero. For index 9 that is −350000 to 350000 on chart 6 and 0
// to 3500 on the other three charts.
TEST(ChartSet, BandAxisRanges)
{
    struct Case {
        int index;
        double width, doppler;
    };
    const Case cases[] = {{0, 15, 1500}, {2, 70, 8000}, {5, 280, 30000}, {9, 3500, 350000}};
    for (const Case& c : cases) {
        const std::vector<AxisSetting> axes = SetBandAxisRanges(c.index);
        ASSERT_EQ(axes.size(), 4u) << c.index;
        for (const AxisSetting& a : axes) {
            EXPECT_EQ(a.axis, ChartAxis::Left);
            const bool doppler = a.chart == 6;
            EXPECT_EQ(a.minimum, doppler ? -c.doppler : 0.0) << c.index << " chart " << a.chart;
            EXPECT_EQ(a.maximum, doppler ? c.doppler : c.width) << c.index << " chart " << a.chart;
        }
    }
    // Indices just outside 0..9 must give an empty vector, not the nearest band.
    EXPECT_TRUE(SetBandAxisRanges(-1).empty());
    EXPECT_TRUE(SetBandAxisRanges(10).empty());
}

// Selecting kind K must set SweepKind to K, make chart K the only visible one, turn its button
// yellow and run enough of its sweep to fill the listed series. Only kind 5 also turns
// HourWindowButton yellow, so its yellow count is two and every other kind's is one.
TEST(ChartSet, SelectChartShowsOneChartAndRunsItsSweep)
{
    struct Case {
        int kind;
        ResultSlot button;
        bool panel186Yellow;
        bool rescaledBeforeSweep; // kinds 5 and 6 rescale in SelectChart
        SeriesRef filled;
    };
    const Case cases[] = {
        {1, ResultSlot::ChartButton1, false, false, {1, 2}},
        {2, ResultSlot::ChartButton2, false, false, {2, 2}},
        {3, ResultSlot::ChartButton3, false, false, {3, 0}},
        {4, ResultSlot::ChartButton4, false, false, {4, 0}},
        {5, ResultSlot::ChartButton5, true, true, {5, 0}},
        {6, ResultSlot::ChartButton6, false, true, {6, 0}},
        {7, ResultSlot::ChartButton7, false, false, {7, 2}},
    };
    for (const Case& c : cases) {
        ResetSky();
        AppState s = FakeState();
        // 122 GHz must select the widest band: the checks below expect chart 6 and chart 7 maxima
        // of 350000 and 3500, the band index 9 values in BandAxisRanges.
        s.FrequencyGHz = 122;
        s.SweepKind = 0;
        const std::optional<SelectChartResult> r = SelectChart(s, c.kind, 100, FakeCalls());
        ASSERT_TRUE(r.has_value()) << c.kind;
        EXPECT_EQ(s.SweepKind, c.kind);
        EXPECT_EQ(r->selection.visibleChart, c.kind);
        EXPECT_EQ(r->selection.button, c.button);
        int yellow = 0;
        for (const auto& [name, isYellow] : r->selection.yellow)
            yellow += isYellow;
        EXPECT_EQ(yellow, c.panel186Yellow ? 2 : 1) << c.kind;
        EXPECT_TRUE(r->selection.yellow.at(c.button)) << c.kind;
        EXPECT_EQ(r->selection.yellow.at(ResultSlot::HourWindowButton), c.panel186Yellow) << c.kind;
        EXPECT_FALSE(r->sweep.Points(c.filled.chart, c.filled.series).empty()) << c.kind;

        // The first recorded axis change being chart 2's left axis marks a band rescale made
        // before any other axis work. The table expects it for kinds 5 and 6, and also for kinds
        // 1, 2 and 7, but not for 3 and 4.
        const bool firstIsBand = !r->sweep.axes.empty() && r->sweep.axes.front().chart == 2 &&
                                 r->sweep.axes.front().axis == ChartAxis::Left;
        EXPECT_EQ(firstIsBand, c.rescaledBeforeSweep || c.kind == 1 || c.kind == 2 || c.kind == 7)
            << c.kind;
        // Kinds 3 and 4 are not expected to set the band maxima, so their final values are not
        // checked.
        if (c.kind != 3 && c.kind != 4) {
            EXPECT_EQ(r->sweep.FinalAxis(6, ChartAxis::Left).maximum, 350000.0) << c.kind;
            EXPECT_EQ(r->sweep.FinalAxis(7, ChartAxis::Left).maximum, 3500.0) << c.kind;
        }
        // Result boxes end shown only on the charts that report extremes.
        EXPECT_EQ(r->sweep.IsShown(ResultSlot::DayHomeMinimum), c.kind == 1 || c.kind == 2)
            << c.kind;
        EXPECT_EQ(r->sweep.IsShown(ResultSlot::WindowHomeMinimum), c.kind == 5) << c.kind;
        // count only demands that WindowHomeMaximum has an entry, shown or hidden, after every
        // kind.
        EXPECT_TRUE(r->sweep.shown.count(ResultSlot::WindowHomeMaximum)) << c.kind;
    }
}

// Kinds outside 1..7, whether zero, past the end or negative, must give no result, leave SweepKind
// as it was and make no library call. The second half shows that RunSelectedSweep takes its kind
// from SweepKind: with 4 stored it shows chart 4.
TEST(ChartSet, OtherKindsDoNothing)
{
    for (int kind : {0, 8, -1, 1000}) {
        ResetSky();
        AppState s = FakeState();
        s.SweepKind = kind;
        EXPECT_FALSE(RunSelectedSweep(s, 100, FakeCalls()).has_value()) << kind;
        EXPECT_FALSE(SelectChart(s, kind, 100, FakeCalls()).has_value()) << kind;
        EXPECT_EQ(s.SweepKind, kind);
        EXPECT_TRUE(Sky().calls.empty()) << kind;
    }
    ResetSky();
    AppState s = FakeState();
    s.SweepKind = 4;
    const std::optional<SelectChartResult> r = RunSelectedSweep(s, 100, FakeCalls());
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->selection.visibleChart, 4);
}

// Besides the notice and six day result boxes to hide, ClearCharts lists the series to empty. The
// checks pin down that chart 7 series 5 and chart 5 series 2 are listed, while chart 7 series 0
// and chart 5 series 3 are not.
TEST(ChartSet, ClearChartsHidesTheSignalWidthBoxesAndTheNotice)
{
    const ClearChartsData cleared = ClearCharts();
    for (const ResultSlot box :
         {ResultSlot::SingleStationNotice, ResultSlot::DayHomeMinimum, ResultSlot::DayDxMinimum,
          ResultSlot::DayHomeMaximum, ResultSlot::DayDxMaximum, ResultSlot::DayPathMinimum,
          ResultSlot::DayPathMaximum})
        EXPECT_NE(std::find(cleared.hidden.begin(), cleared.hidden.end(), box),
                  cleared.hidden.end())
            << static_cast<int>(box);
    // Chart7's inactive line series 0 and 1 are left alone.
    const auto has = [&](int chart, int series) {
        return std::find(cleared.series.begin(), cleared.series.end(), SeriesRef{chart, series}) !=
               cleared.series.end();
    };
    EXPECT_FALSE(has(7, 0));
    EXPECT_TRUE(has(7, 5));
    EXPECT_TRUE(has(5, 2));
    EXPECT_FALSE(has(5, 3));
}
