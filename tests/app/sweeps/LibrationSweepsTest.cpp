// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "ChartSweeps.h"
#include "FakeSky.h"

namespace
{

// Each test starts from an empty sky and a fresh FakeState with both stations, every sample
// plotted and 1296 MHz.
class LibrationSweeps : public ::testing::Test
{
protected:
    void SetUp() override { ResetSky(); }
    AppState state = FakeState();
};

// Home up from minute 100 to 999, Dx from 300 to 699 (by the minute of the call).
double WindowedElevation(const LibraryCall& c)
{
    // Unlike the horizon tests' ramp, the answer is a flat 20 or −20 judged by the call minute.
    // For home that minute is the step minute M; for Dx it is M + 2.
    const int m = c.Minutes();
    if (IsHome(c))
        return m >= 100 && m < 1000 ? 20 : -20;
    return m >= 300 && m < 700 ? 20 : -20;
}

} // namespace

// With both stations, the day is stepped every 5 minutes from 0 to 1440, 289 steps. Home points
// are plotted at M + 2, Dx and B-at-A points at M + 4, so they start at 2 and 4. Library calls are
// 2 × 289 + 4 = 582. Ephemeris runs are two per station and step, 4 × 289 = 1156.
TEST_F(LibrationSweeps, SampleMinutesAndCounts)
{
    struct Case {
        const char* name;
        SweepResult (*run)(AppState&);
        uint8_t stationAOnly;
        int chart, series, first, step, count;
        long libraryCalls, ephemerisRuns;
        std::vector<int> emptySeries;
    };
    auto day = [](AppState& s) { return SweepLibrationDay(s, FakeCalls()); };
    auto window = [](AppState& s) { return SweepTimeWindow(s, 290, FakeCalls()); };
    auto week = [](AppState& s) { return SweepSevenDays(s, FakeCalls()); };
    // Library calls: one per station and step, plus four result lookups per day chart.
    const Case cases[] = {
        {"day home rate", day, 0, 1, 2, 2, 5, 289, 582, 1156, {}},
        {"day home width", day, 0, 2, 2, 2, 5, 289, 582, 1156, {}},
        {"day Dx width", day, 0, 2, 3, 4, 5, 289, 582, 1156, {}},
        {"day B at A rate", day, 0, 1, 5, 4, 5, 289, 582, 1156, {}},
        {"day B at A width", day, 0, 2, 5, 4, 5, 289, 582, 1156, {}},
        {"day station A only", day, 1, 2, 2, 2, 3, 481, 485, 962, {3, 5}},
        {"window home", window, 0, 5, 0, 2, 5, 289, 582, 1156, {}},
        {"window Dx", window, 0, 5, 1, 4, 5, 289, 582, 1156, {}},
        {"window B at A", window, 0, 5, 2, 4, 5, 289, 582, 1156, {}},
        {"window station A only", window, 1, 5, 0, 2, 3, 481, 485, 962, {1, 2}},
        {"week home", week, 0, 7, 2, 2, 5, 2016, 4032, 8064, {}},
        {"week Dx", week, 0, 7, 3, 4, 5, 2016, 4032, 8064, {}},
        {"week B at A", week, 0, 7, 5, 4, 5, 2016, 4032, 8064, {}},
        {"week station A only", week, 1, 7, 2, 2, 3, 3360, 3360, 6720, {3, 5}},
    };
    // With station A only the step is 3 minutes: 481 home points at 2, 5, … 1442, with 485 calls
    // and 962 runs. The week has 2016 steps, seven days of 288, and no result lookups: 4032 calls
    // and 8064 runs. With station A only it has 3360 points and calls and 6720 runs.
    for (const Case& c : cases) {
        ResetSky();
        AppState s = FakeState();
        s.StationAOnly = c.stationAOnly;
        const SweepResult r = c.run(s);
        const std::vector<int> minutes = Minutes(r.Points(c.chart, c.series));
        ASSERT_EQ(static_cast<int>(minutes.size()), c.count) << c.name;
        for (int i = 0; i < c.count; ++i)
            ASSERT_EQ(minutes[i], c.first + i * c.step) << c.name << " point " << i;
        EXPECT_EQ(r.libraryCalls, c.libraryCalls) << c.name;
        EXPECT_EQ(static_cast<long>(Sky().calls.size()), c.libraryCalls) << c.name;
        EXPECT_EQ(r.ephemerisRuns, c.ephemerisRuns) << c.name;
        EXPECT_EQ(static_cast<long>(Sky().runs.size()), c.ephemerisRuns) << c.name;
        // With station A only, the series listed here, Dx and path, must stay empty.
        for (int series : c.emptySeries)
            EXPECT_TRUE(r.Points(c.chart, series).empty()) << c.name << " series " << series;
    }
}

// CalcHour 3 and LiveSecond 7 must reach the library call unchanged. The minute is the step's own,
// home at M and Dx at M + 2, so the next home call is at minute 5. Refraction 1 comes from
// FakeState, and body 0 is the Moon's.
TEST_F(LibrationSweeps, StepsCallTheLibraryAndTheEphemerisPerStationTwoMinutesApart)
{
    state.CalcHour = 3; // passed on unchanged; plotted times come from the sweep minute
    SweepLibrationDay(state, FakeCalls());

    const LibraryCall& home = Sky().calls[0];
    EXPECT_EQ(home.year, 2010);
    EXPECT_EQ(home.month, 5);
    EXPECT_EQ(home.day, 16);
    EXPECT_EQ(home.hour, 3);
    EXPECT_EQ(home.minute, 0);
    EXPECT_EQ(home.second, 7);
    EXPECT_EQ(home.heightM, 100);
    EXPECT_EQ(home.latitude, 10);
    EXPECT_EQ(home.longitude, 20);
    EXPECT_EQ(home.refraction, 1);
    EXPECT_EQ(home.body, 0);
    EXPECT_EQ(home.frequencyMHz, 1296);
    const LibraryCall& dx = Sky().calls[1];
    EXPECT_EQ(dx.minute, 2);
    EXPECT_EQ(dx.heightM, 200);
    EXPECT_EQ(dx.latitude, -30);
    EXPECT_EQ(dx.longitude, 40);
    EXPECT_EQ(Sky().calls[2].minute, 5);

    struct Run {
        long double latitude, longitude;
        int minutes;
    };
    // Runs are recorded at CalcHour × 60 + minute, so hour 3 puts the first step at 180. Home is
    // run at M and M + 2 (180, 182), Dx at M + 2 and M + 4 (182, 184), and the next step's home at
    // 185 and 187. Each run carries the observer of its station.
    const Run expected[] = {{10, 20, 180},  {10, 20, 182}, {-30, 40, 182},
                            {-30, 40, 184}, {10, 20, 185}, {10, 20, 187}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Sky().runs[i].observerLatitude, expected[i].latitude) << i;
        EXPECT_EQ(Sky().runs[i].observerLongitude, expected[i].longitude) << i;
        EXPECT_EQ(Sky().runs[i].minutes, expected[i].minutes) << i;
    }
}

// Dx calls at M + 2 are up for M = 300 … 695, plotted at M + 4: 304 … 699, (695 − 300) / 5 + 1 =
// 80 points. A home point at M needs Dx up at the previous step's call, minute M − 3, so M = 305 …
// 700, plotted 307 … 702, again 80. With station A only the step is 3 and home's own window keeps
// M = 102 … 999, plotted 104 … 1001: 300 points.
TEST_F(LibrationSweeps, HorizonModeTable)
{
    struct Case {
        const char* name;
        uint8_t stationAOnly, aboveHorizonOnly;
        int series, count, first, last;
    };
    // Home points need the Dx elevation of the previous step: they start one
    // step after the Dx station first sees the Moon and end one step after it
    // last did.
    const Case cases[] = {
        {"both, home", 0, 1, 2, 80, 307, 702},
        {"both, Dx", 0, 1, 3, 80, 304, 699},
        {"both, B at A", 0, 1, 5, 80, 304, 699},
        {"station A only", 1, 1, 2, 300, 104, 1001},
        {"all samples, home", 0, 0, 2, 289, 2, 1442},
        {"all samples, Dx", 0, 0, 3, 289, 4, 1444},
        {"all samples, station A only", 1, 0, 2, 481, 2, 1442},
    };
    for (const Case& c : cases) {
        ResetSky();
        Sky().elevation = WindowedElevation;
        AppState s = FakeState();
        s.StationAOnly = c.stationAOnly;
        s.AboveHorizonOnly = c.aboveHorizonOnly;
        const SweepResult r = SweepLibrationDay(s, FakeCalls());
        const std::vector<int> minutes = Minutes(r.Points(2, c.series));
        ASSERT_EQ(static_cast<int>(minutes.size()), c.count) << c.name;
        EXPECT_EQ(minutes.front(), c.first) << c.name;
        EXPECT_EQ(minutes.back(), c.last) << c.name;
        // The rate chart 1 and the width chart 2 must plot each series at exactly the same
        // minutes.
        EXPECT_EQ(Minutes(r.Points(1, c.series)), minutes) << c.name;
    }
}

// Widths here are the rate times 6000, as PathCombines checks. In the growing case the home rate
// at M = 0 is 0.001002, or 6.012 Hz, printed 6.0. At M = 1440 it is 0.003882, or 23.292 Hz,
// printed 23.3. Dx gives 0.001006 (6.036 Hz) and 0.003886 (23.316 Hz). Minute 1442 prints as
// 24:02z, not wrapped to the next day.
TEST_F(LibrationSweeps, ExtremesAndTheirBoxTexts)
{
    struct Case {
        const char* name;
        LibrationPoint (*libration)(long double, int);
        const char* homeMin;
        const char* homeMax;
        const char* dxMin;
        const char* dxMax;
        const char* pathMin;
        const char* pathMax;
    };
    const Case cases[] = {
        // Rate 0.001 + 2e-6 (M + 1) over [M, M + 2]: smallest first, largest at
        // the last home sample, 24:02, and the last Dx sample, 24:04.
        {"growing width",
         [](long double, int m) {
             return LibrationPoint{0, 0.001L * m + 1e-6L * m * m};
         },
         "Occurs at 00:02z with a signal width of 6.0 Hz",
         "Occurs at 24:02z with a signal width of 23.3 Hz",
         "Occurs at 00:04z with a signal width of 6.0 Hz",
         "Occurs at 24:04z with a signal width of 23.3 Hz",
         "Minimum received Libration from Dx Station occurs at 00:04z with a signal width of 6.0 "
         "Hz",
         "Maximum received Libration from Dx Station occurs at 24:04z with a signal width of 23.3 "
         "Hz"},
        // Equal widths keep the earliest sample for both trackers; m / 512 is
        // exact, so every width is exactly 11.71875 Hz.
        {"constant width",
         [](long double, int m) {
             // A rate of 1 / 512 per minute gives 6000 / 512 = 11.71875 Hz at every step, printed
             // to one decimal as 11.7.
             return LibrationPoint{0, m / 512.0L};
         },
         "Occurs at 00:02z with a signal width of 11.7 Hz",
         "Occurs at 00:02z with a signal width of 11.7 Hz",
         "Occurs at 00:04z with a signal width of 11.7 Hz",
         "Occurs at 00:04z with a signal width of 11.7 Hz",
         "Minimum received Libration from Dx Station occurs at 00:04z with a signal width of 11.7 "
         "Hz",
         "Maximum received Libration from Dx Station occurs at 00:04z with a signal width of 11.7 "
         "Hz"},
        // Above a thousand hertz four significant digits leave whole hertz:
        // 1234.86328125 Hz reads 1235.0.
        {"wide",
         [](long double, int m) {
             // 843 / 4096 = 0.205810546875 per minute; times 6000 that is the 1234.86328125 Hz
             // above.
             return LibrationPoint{0, m * 843 / 4096.0L};
         },
         "Occurs at 00:02z with a signal width of 1235.0 Hz",
         "Occurs at 00:02z with a signal width of 1235.0 Hz",
         "Occurs at 00:04z with a signal width of 1235.0 Hz",
         "Occurs at 00:04z with a signal width of 1235.0 Hz",
         "Minimum received Libration from Dx Station occurs at 00:04z with a signal width of "
         "1235.0 Hz",
         "Maximum received Libration from Dx Station occurs at 00:04z with a signal width of "
         "1235.0 Hz"},
        // 12000 Hz is plotted but never becomes an extreme.
        {"too wide",
         [](long double, int m) {
             // A rate of 2 per minute is 12000 Hz. The trackers keep their starting minimum of
             // 5000.0 Hz and maximum of 0.0 Hz at 00:00z, and the texts report those.
             return LibrationPoint{0, 2.0L * m};
         },
         "Occurs at 00:00z with a signal width of 5000.0 Hz",
         "Occurs at 00:00z with a signal width of 0.0 Hz",
         "Occurs at 00:00z with a signal width of 5000.0 Hz",
         "Occurs at 00:00z with a signal width of 0.0 Hz",
         "Minimum received Libration from Dx Station occurs at 00:00z with a signal width of "
         "5000.0 Hz",
         "Maximum received Libration from Dx Station occurs at 00:00z with a signal width of 0.0 "
         "Hz"},
    };
    for (const Case& c : cases) {
        ResetSky();
        Sky().libration = c.libration;
        AppState s = FakeState();
        const SweepResult r = SweepLibrationDay(s, FakeCalls());
        EXPECT_EQ(r.Text(ResultSlot::DayHomeMinimumWhen), c.homeMin) << c.name;
        EXPECT_EQ(r.Text(ResultSlot::DayHomeMaximumWhen), c.homeMax) << c.name;
        EXPECT_EQ(r.Text(ResultSlot::DayDxMinimumWhen), c.dxMin) << c.name;
        EXPECT_EQ(r.Text(ResultSlot::DayDxMaximumWhen), c.dxMax) << c.name;
        EXPECT_EQ(r.Text(ResultSlot::DayPathMinimum), c.pathMin) << c.name;
        EXPECT_EQ(r.Text(ResultSlot::DayPathMaximum), c.pathMax) << c.name;
        // All 289 home width points must be plotted in every case, the too-wide one included.
        EXPECT_EQ(r.Points(2, 2).size(), 289u) << c.name;

        // The time-window chart tracks the same extremes into its own boxes.
        ResetSky();
        Sky().libration = c.libration;
        AppState w = FakeState();
        // The time window is given 290, the day sweep's progress maximum, and its boxes must read
        // exactly as the day chart's.
        const SweepResult tw = SweepTimeWindow(w, 290, FakeCalls());
        EXPECT_EQ(tw.Text(ResultSlot::WindowHomeMinimumWhen), c.homeMin) << c.name;
        EXPECT_EQ(tw.Text(ResultSlot::WindowHomeMaximumWhen), c.homeMax) << c.name;
        EXPECT_EQ(tw.Text(ResultSlot::WindowDxMinimumWhen), c.dxMin) << c.name;
        EXPECT_EQ(tw.Text(ResultSlot::WindowDxMaximumWhen), c.dxMax) << c.name;
        EXPECT_EQ(tw.Text(ResultSlot::WindowPathMinimum), c.pathMin) << c.name;
        EXPECT_EQ(tw.Text(ResultSlot::WindowPathMaximum), c.pathMax) << c.name;
    }
}

// Widths grow through the day, as in the growing case above. Home extremes fall at minutes 2 and
// 1442 and Dx extremes at 4 and 1444. The constant answers make every position text the same.
TEST_F(LibrationSweeps, ResultLookupsAtTheExtremeTimes)
{
    Sky().libration = [](long double, int m) {
        return LibrationPoint{0, 0.001L * m + 1e-6L * m * m};
    };
    Sky().decTopo = [](const LibraryCall&) { return 12.5; };
    Sky().gha = [](const LibraryCall&) { return 200.25; };
    Sky().azimuth = [](const LibraryCall&) { return 90.125; };
    Sky().elevation = [](const LibraryCall&) { return 3.75; };
    state.CalcHour = 5;
    const SweepResult r = SweepLibrationDay(state, FakeCalls());

    // The four result lookups are the last four library calls, so they are read from the end.
    const std::size_t n = Sky().calls.size();
    struct Lookup {
        bool home;
        int hour, minute;
    };
    // Home minimum, home maximum, Dx minimum, Dx maximum; the hour is the
    // extreme's own, not CalcHour.
    const Lookup expected[] = {{true, 0, 2}, {true, 24, 2}, {false, 0, 4}, {false, 24, 4}};
    // Each lookup uses the extreme's own time split into hour and minute, so 1442 becomes hour 24
    // minute 2. The second and day stay the state's 7 and 16.
    for (int i = 0; i < 4; ++i) {
        const LibraryCall& c = Sky().calls[n - 4 + i];
        EXPECT_EQ(IsHome(c), expected[i].home) << i;
        EXPECT_EQ(c.hour, expected[i].hour) << i;
        EXPECT_EQ(c.minute, expected[i].minute) << i;
        EXPECT_EQ(c.second, 7) << i;
        EXPECT_EQ(c.day, 16) << i;
    }
    // Each value prints with two decimals, so 90.125 is expected as 90.13 and 12.5 as 12.50, with
    // two spaces between fields.
    const QString position = "Dec 12.50°  GHA 200.25°  Azimuth 90.13°  Elevation 3.75°";
    for (const ResultSlot label : {ResultSlot::DayHomeMinimumWhere, ResultSlot::DayHomeMaximumWhere,
                                   ResultSlot::DayDxMinimumWhere, ResultSlot::DayDxMaximumWhere})
        EXPECT_EQ(r.Text(label), position) << static_cast<int>(label);
}

// Home is always up and Dx never, in horizon mode, so no day series on either chart gets a point.
// The trackers keep their starting 5000 Hz minimum and 0 Hz maximum at 00:00.
TEST_F(LibrationSweeps, MoonUpAtOnlyOneStationLeavesTheInitialTrackers)
{
    Sky().elevation = [](const LibraryCall& c) { return IsHome(c) ? 40.0 : -10.0; };
    state.AboveHorizonOnly = 1;
    const SweepResult r = SweepLibrationDay(state, FakeCalls());
    for (int chart : {1, 2})
        for (int series : {2, 3, 5})
            EXPECT_TRUE(r.Points(chart, series).empty()) << chart << "/" << series;
    EXPECT_EQ(r.Text(ResultSlot::DayHomeMinimumWhen),
              "Occurs at 00:00z with a signal width of 5000.0 Hz");
    EXPECT_EQ(r.Text(ResultSlot::DayHomeMaximumWhen),
              "Occurs at 00:00z with a signal width of 0.0 Hz");
    EXPECT_EQ(r.Text(ResultSlot::DayDxMaximumWhen),
              "Occurs at 00:00z with a signal width of 0.0 Hz");
    // With the trackers unmoved, all four lookups must be at hour 0 minute 0.
    const std::size_t n = Sky().calls.size();
    for (std::size_t i = n - 4; i < n; ++i) {
        EXPECT_EQ(Sky().calls[i].hour, 0);
        EXPECT_EQ(Sky().calls[i].minute, 0);
    }
    // The day boxes must still be shown even though nothing was plotted.
    for (const ResultSlot box :
         {ResultSlot::DayHomeMinimum, ResultSlot::DayDxMinimum, ResultSlot::DayHomeMaximum,
          ResultSlot::DayDxMaximum, ResultSlot::DayPathMinimum, ResultSlot::DayPathMaximum})
        EXPECT_TRUE(r.IsShown(box)) << static_cast<int>(box);
}

TEST_F(LibrationSweeps, PathCombinesHomeAtMAndMPlus2WithDxAtMPlus2AndMPlus4)
{
    // Home still, Dx longitude c·m²: over a step the Dx station moves
    // c((M+4)² − (M+2)²) = c(4M + 12), a rate of c(2M + 6); the mid-point moves
    // half of that. Dx samples at M and M + 2 would give c(2M + 2) instead.
    constexpr long double c = 1e-6L;
    Sky().libration = [](long double latitude, int m) {
        return latitude == DxLat ? LibrationPoint{0, c * m * m} : LibrationPoint{0, 0};
    };
    const SweepResult r = SweepLibrationDay(state, FakeCalls());
    const std::vector<ChartPoint>& path = r.Points(1, 5);
    ASSERT_EQ(path.size(), 289u);
    // Home's rate is 0, Dx's is c(2M + 6) and the path's is half of that, each point plotted at M
    // + 4. At M = 5 (i = 1) the path reads c × 16 / 2 = 8e-6. Chart 2 holds the same path rate
    // times 6000.
    for (int i : {0, 1, 100, 288}) {
        const int M = 5 * i;
        EXPECT_EQ(path[i].minute, M + 4);
        EXPECT_NEAR(path[i].value, static_cast<double>(c * (2 * M + 6) / 2), 1e-15) << i;
        EXPECT_NEAR(r.Points(1, 3)[i].value, static_cast<double>(c * (2 * M + 6)), 1e-15) << i;
        EXPECT_NEAR(r.Points(1, 2)[i].value, 0.0, 1e-15) << i;
        EXPECT_NEAR(r.Points(2, 5)[i].value, static_cast<double>(c * (2 * M + 6) / 2 * 6000), 1e-10)
            << i;
    }
}

TEST_F(LibrationSweeps, LongitudeWrapGivesNoSpike)
{
    // The unreduced longitude jumps by a whole turn part way through the day.
    Sky().libration = [](long double, int m) {
        // Before minute 700 the longitude is 359 + 0.002 m; afterwards it is 0.002 m − 1, 360
        // lower. The rate is 0.002 per minute throughout, so every width must be 0.002 × 6000 = 12
        // Hz, including the step across the jump.
        return LibrationPoint{0, m < 700 ? 359.0L + 0.002L * m : -1.0L + 0.002L * m};
    };
    const SweepResult r = SweepLibrationDay(state, FakeCalls());
    // The home, Dx and path width series are all checked.
    for (int series : {2, 3, 5})
        for (const ChartPoint& p : r.Points(2, series))
            ASSERT_NEAR(p.value, 12.0, 1e-6) << series << " at " << p.minute;
}

TEST_F(LibrationSweeps, SunSelectedDecidesTheHorizonTestsAndLookups)
{
    state.TargetIsSun = 1;
    state.AboveHorizonOnly = 1;
    // Only calls for body 1 are above the horizon, so every plotted point shows that the horizon
    // tests used body 1.
    Sky().elevation = [](const LibraryCall& c) { return c.body == 1 ? 30.0 : -30.0; };
    const SweepResult r = SweepLibrationDay(state, FakeCalls());
    EXPECT_EQ(r.Points(2, 2).size(), 288u); // the first home sample needs an earlier Dx one
    EXPECT_EQ(r.Points(2, 3).size(), 289u);
    // Every library call, the four lookups included, must ask for body 1.
    for (const LibraryCall& c : Sky().calls)
        ASSERT_EQ(c.body, 1);
    // The libration still comes from the own Moon ephemeris.
    EXPECT_NEAR(r.Points(2, 2).front().value, 12.0, 1e-9);
}

// With station A only, each chart must keep its home boxes and completion text and hide its Dx and
// path boxes. The signal-width case also expects the single-station notice hidden.
TEST_F(LibrationSweeps, StationAOnlyHidesTheDxBoxes)
{
    struct Case {
        const char* name;
        bool timeWindow;
        std::vector<ResultSlot> shown, hidden;
    };
    const Case cases[] = {
        {"signal width",
         false,
         {ResultSlot::DayHomeMinimum, ResultSlot::DayHomeMaximum, ResultSlot::CalculationComplete},
         {ResultSlot::DayDxMinimum, ResultSlot::DayDxMaximum, ResultSlot::DayPathMinimum,
          ResultSlot::DayPathMaximum, ResultSlot::SingleStationNotice}},
        {"time window",
         true,
         {ResultSlot::WindowHomeMinimum, ResultSlot::WindowHomeMaximum,
          ResultSlot::CalculationComplete},
         {ResultSlot::WindowDxMinimum, ResultSlot::WindowDxMaximum, ResultSlot::WindowPathMinimum,
          ResultSlot::WindowPathMaximum}},
    };
    for (const Case& c : cases) {
        ResetSky();
        AppState s = FakeState();
        s.StationAOnly = 1;
        // The time window is given 290, the day chart's progress maximum.
        const SweepResult r =
            c.timeWindow ? SweepTimeWindow(s, 290, FakeCalls()) : SweepLibrationDay(s, FakeCalls());
        for (const ResultSlot box : c.shown)
            EXPECT_TRUE(r.IsShown(box)) << c.name << " " << static_cast<int>(box);
        for (const ResultSlot box : c.hidden)
            EXPECT_FALSE(r.IsShown(box)) << c.name << " " << static_cast<int>(box);
    }
}

// Each libration sweep, started at CalcMinute 33, must reset CalcMinute to 0 and leave the
// observer on the last station it handled: Dx with both stations, home with station A only.
// ObserverLatitudeRad must equal the degrees times π / 180. FrequencyMHz must stay the fixture's
// 1296, whereas DopplerFrequency expects SweepDoppler to set it from FrequencyGHz.
TEST_F(LibrationSweeps, StateAfterwards)
{
    struct Case {
        const char* name;
        uint8_t stationAOnly;
        long double observerLatitude, observerLongitude;
    };
    const Case cases[] = {{"both", 0, DxLat, DxLon}, {"station A only", 1, HomeLat, HomeLon}};
    for (const Case& c : cases) {
        // Sweep 0, 1 and 2 choose the day, the time window and the week; the number follows the
        // case name in failure messages.
        for (int sweep = 0; sweep < 3; ++sweep) {
            ResetSky();
            AppState s = FakeState();
            s.StationAOnly = c.stationAOnly;
            s.CalcMinute = 33;
            if (sweep == 0)
                SweepLibrationDay(s, FakeCalls());
            else if (sweep == 1)
                SweepTimeWindow(s, 100, FakeCalls());
            else
                SweepSevenDays(s, FakeCalls());
            EXPECT_EQ(s.CalcMinute, 0) << c.name << sweep;
            EXPECT_EQ(s.ObserverLatitudeDeg, c.observerLatitude) << c.name << sweep;
            EXPECT_EQ(s.ObserverLongitudeDeg, c.observerLongitude) << c.name << sweep;
            EXPECT_NEAR(static_cast<double>(s.ObserverLatitudeRad),
                        static_cast<double>(c.observerLatitude) * M_PI / 180, 1e-15);
            EXPECT_EQ(s.FrequencyMHz, 1296) << c.name << sweep;
        }
    }
}

// At 10.4 GHz the width maximum must be 280 and the Doppler minimum −30000, the band index 5
// values in BandAxisRanges. Progress ends at 290 for the day and 2060 for the week.
TEST_F(LibrationSweeps, AxesAndProgress)
{
    state.FrequencyGHz = 10.4L;
    const SweepResult day = SweepLibrationDay(state, FakeCalls());
    EXPECT_EQ(day.FinalAxis(1, ChartAxis::Bottom).caption, "UTC Hour 16/5/2010");
    EXPECT_EQ(day.FinalAxis(2, ChartAxis::Bottom).caption, "UTC Hour 16/5/2010");
    EXPECT_EQ(day.FinalAxis(2, ChartAxis::Left).maximum, 280.0);
    EXPECT_EQ(day.FinalAxis(6, ChartAxis::Left).minimum, -30000.0);
    EXPECT_EQ(day.progress.maximum, 290);
    EXPECT_EQ(day.progress.position, 290);

    const SweepResult week = SweepSevenDays(state, FakeCalls());
    EXPECT_EQ(week.FinalAxis(7, ChartAxis::Bottom).caption, "Hours since Start Day 16 / 5 / 2010");
    EXPECT_EQ(week.FinalAxis(7, ChartAxis::Left).maximum, 280.0);
    EXPECT_EQ(week.progress.maximum, 2060);
    EXPECT_EQ(week.progress.position, 2060);
    EXPECT_TRUE(week.IsShown(ResultSlot::CalculationComplete));

    // The time window keeps the previous maximum and adds 1000.
    state.StartHour = 6;
    state.EndHour = 9;
    // Given 2060, the window keeps that maximum and ends at position 1000; given 290, it ends at
    // 290. In neither case does the position pass the maximum it was given.
    const SweepResult window = SweepTimeWindow(state, 2060, FakeCalls());
    EXPECT_EQ(window.progress.maximum, 2060);
    EXPECT_EQ(window.progress.position, 1000);
    EXPECT_EQ(SweepTimeWindow(state, 290, FakeCalls()).progress.position, 290);
    // Start and end hours are labelled with a space and "z", and the bottom axis spans just
    // StartHour to EndHour.
    EXPECT_EQ(window.Text(ResultSlot::WindowStartHour), "6 z");
    EXPECT_EQ(window.Text(ResultSlot::WindowEndHour), "9 z");
    const AxisSetting bottom = window.FinalAxis(5, ChartAxis::Bottom);
    EXPECT_EQ(bottom.caption, "UTC Hour 16/5/2010");
    EXPECT_EQ(bottom.minimum, 6.0);
    EXPECT_EQ(bottom.maximum, 9.0);
    // It does not rescale the left axes itself, and the day is still swept whole.
    EXPECT_FALSE(window.FinalAxis(5, ChartAxis::Left).maximum.has_value());
    // Points must still run from minute 2 to 1442, although the axis shows only hours 6 to 9.
    EXPECT_EQ(window.Points(5, 0).front().minute, 2);
    EXPECT_EQ(window.Points(5, 0).back().minute, 1442);
}

// The cases cross month and year ends: 28 February 2011 rolls to 1 March, leap 2012 passes 29
// February, 30 April rolls to 1 May, and 29 December crosses into the next year. Labels put spaces
// around each slash, unlike the unspaced day-chart caption.
TEST_F(LibrationSweeps, SevenDayLabels)
{
    struct Case {
        int year, month, day;
        std::array<const char*, 7> labels;
    };
    const Case cases[] = {
        {2011,
         2,
         27,
         {"27 / 2 / 2011", "28 / 2 / 2011", "1 / 3 / 2011", "2 / 3 / 2011", "3 / 3 / 2011",
          "4 / 3 / 2011", "5 / 3 / 2011"}},
        {2012,
         2,
         27,
         {"27 / 2 / 2012", "28 / 2 / 2012", "29 / 2 / 2012", "1 / 3 / 2012", "2 / 3 / 2012",
          "3 / 3 / 2012", "4 / 3 / 2012"}},
        {2010,
         4,
         30,
         {"30 / 4 / 2010", "1 / 5 / 2010", "2 / 5 / 2010", "3 / 5 / 2010", "4 / 5 / 2010",
          "5 / 5 / 2010", "6 / 5 / 2010"}},
        {2010,
         5,
         16,
         {"16 / 5 / 2010", "17 / 5 / 2010", "18 / 5 / 2010", "19 / 5 / 2010", "20 / 5 / 2010",
          "21 / 5 / 2010", "22 / 5 / 2010"}},
        // Past December into January of the next year.
        {2010,
         12,
         29,
         {"29 / 12 / 2010", "30 / 12 / 2010", "31 / 12 / 2010", "1 / 1 / 2011", "2 / 1 / 2011",
          "3 / 1 / 2011", "4 / 1 / 2011"}},
    };
    for (const Case& c : cases) {
        ResetSky();
        AppState s = FakeState();
        // Station A only shortens the run to 3360 calls instead of 4032.
        s.StationAOnly = 1;
        s.CalcYear = c.year;
        s.CalcMonth = c.month;
        s.CalcDay = c.day;
        const SweepResult r = SweepSevenDays(s, FakeCalls());
        // WeekDateSlots[k] must hold the label for the start day plus k days.
        for (int k = 0; k < 7; ++k)
            EXPECT_EQ(r.Text(WeekDateSlots[size_t(k)]), c.labels[k])
                << c.year << "-" << c.month << " day " << k;
    }
}

TEST_F(LibrationSweeps, UndrawableValuesAreNotPlotted)
{
    // A station with no position gives no elevation and no libration rate;
    // the sweep still ends, with nothing to draw and the initial extremes.
    state.DxLatitude = NAN;
    // A NaN Dx latitude makes the Dx elevation and libration NaN, while home answers stay normal.
    Sky().elevation = [](const LibraryCall& c) { return std::isnan(c.latitude) ? NAN : 10.0; };
    Sky().libration = [](long double latitude, int m) {
        return std::isnan(latitude) ? LibrationPoint{NAN, NAN} : LibrationPoint{0, 0.002L * m};
    };
    // Horizon mode is off in FakeState, so all 289 home points are plotted, while the Dx and path
    // series get none.
    const SweepResult r = SweepLibrationDay(state, FakeCalls());
    EXPECT_EQ(r.Points(2, 2).size(), 289u);
    EXPECT_TRUE(r.Points(2, 3).empty());
    EXPECT_TRUE(r.Points(2, 5).empty());
    // The Dx trackers never move, so the minimum stays at 5000 Hz and 00:00. Its lookup prints the
    // NaN elevation as "NAN" next to the fixture's defaults of 10, 20 and 180.
    EXPECT_EQ(r.Text(ResultSlot::DayDxMinimumWhen),
              "Occurs at 00:00z with a signal width of 5000.0 Hz");
    EXPECT_EQ(r.Text(ResultSlot::DayDxMinimumWhere),
              "Dec 10.00°  GHA 20.00°  Azimuth 180.00°  Elevation NAN°");
}
