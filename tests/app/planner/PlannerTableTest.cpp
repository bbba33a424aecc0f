// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "../sweeps/FakeSky.h"
#include "PlannerTable.h"

namespace
{

const QDate May16(2010, 5, 16);

// SetUp opens every elevation and spatial limit fully. This way only the fake elevations decide
// which samples are kept.
class Planner : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clearing the fake sky drops the stubs and the recorded calls from any earlier case.
        ResetSky();
        state = FakeState();
        state.PlannerIntervalMinutes = 10;
        state.PlannerMinHomeElevation = 0;
        state.PlannerMaxHomeElevation = 90;
        state.PlannerMinDxElevation = 0;
        state.PlannerMaxDxElevation = 90;
        state.PlannerSpatialLimit = 90;
        state.PlannerDecimals = 2;
        state.LiveSecond = 0;
    }

    // Home Moon elevations of the first samples of 16 May (one per 10
    // minutes), -10 afterwards and on other days; the Dx station and the Sun
    // as given.
    void HomeElevations(std::vector<double> sequence, double dx = 30, double sun = -10)
    {
        // Body 1 is the Sun. Any call that is not for the home station gets `dx`.
        Sky().elevation = [sequence, dx, sun](const LibraryCall& c) {
            if (c.body == 1)
                return sun;
            if (!IsHome(c))
                return dx;
            // One entry covers each 10 minutes of the day, so 00:50 reads sequence[5]. Days other
            // than 16 May, and samples past the end of the sequence, read -10.
            const std::size_t i = static_cast<std::size_t>(c.Minutes() / 10);
            return c.day == 16 && i < sequence.size() ? sequence[i] : -10.0;
        };
    }

    PlannerTable Run(const QDate& from, const QDate& to)
    {
        PlannerTable table;
        SetPlannerHeaders(state, table);
        // FakeCalls sends the run's library calls to the fake sky, so tests can stub the results
        // and inspect the recorded calls.
        PlanTable(state, table, from, to, FakeCalls());
        return table;
    }

    AppState state;
};

// Row kinds after the heading, up to the current row; data rows by their UTC text.
std::vector<std::string> Outline(const PlannerTable& table)
{
    std::vector<std::string> out;
    // Row 0 is the heading and is skipped. The current row is included.
    for (int i = 1; i <= table.currentRow; ++i) {
        const PlannerRow& row = table.rows[i];
        switch (row.kind) {
        case PlannerRowKind::DayLabel:
            out.push_back("label " + row.cells[0].text.toStdString());
            break;
        case PlannerRowKind::Data:
            out.push_back(row.cells[0].text.toStdString());
            break;
        case PlannerRowKind::Separator:
            out.push_back("separator");
            break;
        // A heading or empty row within the range shows up as "?" so the comparison fails visibly.
        default:
            out.push_back("?");
        }
    }
    return out;
}

using Lines = std::vector<std::string>;

} // namespace

TEST_F(Planner, HeadingsWithAndWithoutDxStation)
{
    struct Case {
        uint8_t showStationB;
        std::array<const char*, PlannerColumnCount> texts;
        CellColour col8, col10, col15;
    };
    const Case cases[] = {
        {1,
         {"UTC", "Local", "HmAz", "HmEl", "Dec", "GHA", "HM-HM", "HmLib", "Spatial", "DxLocal",
          "DxAz", "DxEl", "HM-DX", "DxLib", "B@A", "dB"},
         CellColour::LightYellow,
         CellColour::MoneyGreen,
         CellColour::White},
        {0,
         {"UTC", "Local", "HmAz", "HmEl", "Dec", "GHA", "HM-HM", "LibHm", "dB", "", "SunAz",
          "SunEl", "", "", "", ""},
         CellColour::White,
         CellColour::Cream,
         CellColour::ButtonFace},
    };
    for (const Case& c : cases) {
        state.ShowStationB = c.showStationB;
        PlannerTable table;
        // Stale rows with old text check that SetPlannerHeaders cuts the table back to the heading
        // and three empty rows.
        table.rows.resize(9);
        table.rows[5].cells[3].text = "old";
        SetPlannerHeaders(state, table);
        ASSERT_EQ(table.rows.size(), 4u);
        for (int col = 0; col < PlannerColumnCount; ++col)
            EXPECT_EQ(table.rows[0].cells[col].text, c.texts[col]) << int(c.showStationB) << col;
        EXPECT_EQ(table.rows[0].cells[0].background, CellColour::SkyBlue);
        EXPECT_EQ(table.rows[0].cells[3].textColour, CellColour::Blue);
        EXPECT_EQ(table.rows[0].cells[4].textColour, CellColour::Default);
        // Columns 8, 10 and 15 change colour with the mode. The widths of columns 6 and 9 are the
        // same in both modes.
        EXPECT_EQ(table.rows[0].cells[8].background, c.col8);
        EXPECT_EQ(table.rows[0].cells[10].background, c.col10);
        EXPECT_EQ(table.rows[0].cells[11].textColour, CellColour::Red);
        EXPECT_EQ(table.rows[0].cells[15].background, c.col15);
        EXPECT_EQ(table.columnWidths[6], 57);
        EXPECT_EQ(table.columnWidths[9], 53);
        for (int r = 1; r < 4; ++r)
            EXPECT_EQ(table.rows[r].kind, PlannerRowKind::Empty);
    }
}

TEST_F(Planner, HomeOnlySeparatorsFollowTheMinimumElevation)
{
    state.ShowStationB = 0;
    state.PlannerMinHomeElevation = 5;
    // Exactly at the minimum is kept; the first sample below it after one at
    // or above gives one separator, further low samples none.
    HomeElevations({5, 10, 3, -2, -5, 8, 9, 4, 4});
    // With a minimum of 5: 0000 (5) and 0010 (10) are kept. 0020 (3) gives a separator, while 0030
    // and 0040 give nothing. 0050 (8) and 0100 (9) are kept. 0110 (4) gives the second separator,
    // and 0120 and the -10 samples after it give none.
    const PlannerTable table = Run(May16, May16);
    EXPECT_EQ(Outline(table), (Lines{"label Sunday 16/5/2010", "0000", "0010", "separator", "0050",
                                     "0100", "separator"}));
    // The grid keeps two empty rows after the current one.
    ASSERT_EQ(static_cast<int>(table.rows.size()), table.currentRow + 3);
    for (int r = table.currentRow + 1; r < static_cast<int>(table.rows.size()); ++r)
        EXPECT_EQ(table.rows[r].kind, PlannerRowKind::Empty);
    // Row 4 is the first separator. Rows 0 to 3 are the heading, the label, 0000 and 0010.
    const PlannerRow& separator = table.rows[4];
    EXPECT_EQ(separator.cells[0].span, 3);
    EXPECT_EQ(separator.cells[0].background, CellColour::White);
    EXPECT_EQ(separator.cells[0].textColour, CellColour::Blue);
    EXPECT_TRUE(separator.cells[0].text.isEmpty());
}

TEST_F(Planner, BelowHorizonKeepsEverySampleAndEmptiesTheDopplerOfLowOnes)
{
    state.ShowStationB = 0;
    state.PlannerBelowHorizon = 1;
    state.PlannerMinHomeElevation = 5;
    HomeElevations({5, 0, -2, 0.5, -30});
    const PlannerTable table = Run(May16, May16);
    // All 144 ten-minute samples become data rows after the label, including those below the
    // minimum of 5.
    ASSERT_EQ(table.currentRow, 1 + 144);
    for (int r = 2; r <= table.currentRow; ++r)
        ASSERT_EQ(table.rows[r].kind, PlannerRowKind::Data) << r;
    // The Doppler cell empties at 0 and below, not at the minimum of 5. Elevation 0.5 still shows
    // it while 0 does not.
    const bool dopplerShown[] = {true, false, false, true, false};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(!table.rows[2 + i].cells[6].text.isEmpty(), dopplerShown[i]) << i;
    EXPECT_EQ(table.rows[2].cells[6].text, "100");
}

TEST_F(Planner, PairSeparatorsFollowTheHorizon)
{
    state.PlannerMinHomeElevation = 10;
    // With a minimum of 10, 0000 (15) is kept. 0010, 0020 and 0030 are dropped and give one
    // separator. 0040 (12) is kept, and the -10 samples after it give the closing separator.
    HomeElevations({15, 5, -1, -3, 12});
    const PlannerTable table = Run(May16, May16);
    EXPECT_EQ(Outline(table),
              (Lines{"label Sunday 16/5/2010", "0000", "separator", "0040", "separator"}));
}

TEST_F(Planner, PairLimitsOnDxElevationAndSpatialOffset)
{
    struct Case {
        const char* name;
        double homePolarity, dxPolarity, dxElevation;
        long double spatialLimit, minDx;
        bool kept;
        const char* spatialText;
    };
    // The offset is the home polarity minus the Dx polarity, folded into -90..90. 95 gives 95 -
    // 180 = -85, 100 - (-175) = 275 gives 275 - 360 = -85, and -30 - 60 = -90 gives 90. The
    // spatial limit and the Dx minimum are inclusive.
    const Case cases[] = {
        {"95 folds to -85", 95, 0, 30, 90, 0, true, "-85"},
        {"275 folds to -85", 100, -175, 30, 90, 0, true, "-85"},
        {"90 stays", 90, 0, 30, 90, 0, true, "90"},
        {"-90 becomes 90", -30, 60, 30, 90, 0, true, "90"},
        {"beyond the spatial limit", 90, 0, 30, 89, 0, false, ""},
        {"at the spatial limit", 45, 0, 30, 45, 0, true, "45"},
        {"Dx at its minimum", 0, 0, 12, 90, 12, true, "0"},
        {"Dx below its minimum", 0, 0, 11.99, 90, 12, false, ""},
        {"Dx above its maximum", 0, 0, 90.5, 90, 0, false, ""},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh state and fake sky.
        SetUp();
        state.PlannerSpatialLimit = c.spatialLimit;
        state.PlannerMinDxElevation = c.minDx;
        HomeElevations({40}, c.dxElevation);
        Sky().polarity = [c](const LibraryCall& call) {
            return IsHome(call) ? c.homePolarity : c.dxPolarity;
        };
        const PlannerTable table = Run(May16, May16);
        // A kept pair sample is the first data row after the label, which is row 2.
        const bool kept = table.currentRow >= 2 && table.rows[2].kind == PlannerRowKind::Data;
        EXPECT_EQ(kept, c.kept) << c.name;
        if (kept)
            EXPECT_EQ(table.rows[2].cells[8].text, c.spatialText) << c.name;
    }
}

TEST_F(Planner, PairRowCells)
{
    HomeElevations({40}, 25.5);
    Sky().azimuth = [](const LibraryCall& c) { return IsHome(c) ? 123.456 : 234.5; };
    Sky().decTopo = [](const LibraryCall&) { return -12.345678; };
    Sky().gha = [](const LibraryCall&) { return 123.456; };
    Sky().doppler = [](const LibraryCall& c) { return IsHome(c) ? -1234.4 : 567.5; };
    Sky().db = [](const LibraryCall& c) { return IsHome(c) ? -1.0 : -2.125; };
    state.HomeUtcOffset = 10;
    state.DxUtcOffset = -5;
    state.PlannerDecimals = 3;
    const PlannerTable table = Run(May16, May16);
    const PlannerRow& row = table.rows[2];
    // Azimuth and elevation follow PlannerDecimals (3). Declination, GHA and dB keep 2 decimals.
    // Doppler is rounded to whole numbers: -1234.4 gives -1234 and 567.5 gives 568. A local time
    // of 0000 UTC at +10 gives 1000, and at -5 gives 1900 with no day mark.
    const char* expected[PlannerColumnCount] = {
        "0000", "1000", "123.456", "40.000", "-12.35", "123.46", "-1234", "12",
        "0",    "1900", "234.500", "25.500", "568",    "12",     "12",    "-2.13"};
    for (int col = 0; col < PlannerColumnCount; ++col)
        EXPECT_EQ(row.cells[col].text, expected[col]) << col;
    EXPECT_EQ(row.cells[0].background, CellColour::SkyBlue);
    EXPECT_EQ(row.cells[1].background, CellColour::ButtonFace);
    EXPECT_EQ(row.cells[5].background, CellColour::Cream);
    EXPECT_EQ(row.cells[5].textColour, CellColour::Black);
}

TEST_F(Planner, HomeRowCellsAndTheSun)
{
    state.ShowStationB = 0;
    struct Case {
        double sun;
        const char* azimuth;
        const char* elevation;
    };
    // The Sun columns are filled only when the Sun's elevation is 0 or more, so -0.01 leaves them
    // empty.
    const Case cases[] = {{0, "180.00", "0.00"}, {-0.01, "", ""}, {12.5, "180.00", "12.50"}};
    for (const Case& c : cases) {
        SetUp();
        state.ShowStationB = 0;
        HomeElevations({40}, 30, c.sun);
        const PlannerTable table = Run(May16, May16);
        const PlannerRow& row = table.rows[2];
        EXPECT_EQ(row.cells[7].text, "12") << c.sun;
        EXPECT_EQ(row.cells[8].text, "-1.00") << c.sun;
        EXPECT_EQ(row.cells[10].text, c.azimuth) << c.sun;
        EXPECT_EQ(row.cells[11].text, c.elevation) << c.sun;
        if (*c.azimuth)
            EXPECT_EQ(row.cells[11].textColour, CellColour::Red);
        for (int col : {9, 12, 13, 14, 15})
            EXPECT_TRUE(row.cells[col].text.isEmpty()) << col;
        // Home-only rows leave the target set away from the Sun.
        EXPECT_EQ(state.TargetIsSun, 0);
    }
    // Each kept home row looks the Sun up for the home station.
    int sunCalls = 0;
    // SetUp clears the recorded calls, so only the last case is counted. Its one kept row makes
    // exactly one Sun call.
    for (const LibraryCall& call : Sky().calls)
        if (call.body == 1) {
            ++sunCalls;
            EXPECT_TRUE(IsHome(call));
        }
    EXPECT_EQ(sunCalls, 1);
}

TEST_F(Planner, FrequencyPassedToTheLibrary)
{
    struct Case {
        long double ghz, mhz;
        uint8_t showStationB;
    };
    // 2.3 and 48 GHz are passed to the library as ×1000 MHz. 76 and 122 GHz are passed as a
    // quarter of that: 76000 / 4 = 19000 and 122000 / 4 = 30500. This holds in both modes.
    const Case cases[] = {{48, 48000, 1}, {76, 19000, 1},  {48, 48000, 0},
                          {76, 19000, 0}, {2.3L, 2300, 1}, {122, 30500, 0}};
    for (const Case& c : cases) {
        SetUp();
        state.FrequencyGHz = c.ghz;
        state.ShowStationB = c.showStationB;
        HomeElevations({40, 40});
        Run(May16, May16);
        EXPECT_EQ(state.FrequencyMHz, c.mhz);
        for (const LibraryCall& call : Sky().calls)
            ASSERT_EQ(call.frequencyMHz, static_cast<double>(c.mhz)) << static_cast<double>(c.ghz);
    }
}

TEST_F(Planner, LocalTimes)
{
    struct Case {
        int hour, minute;
        long double offset;
        bool daylight;
        const char* text;
    };
    // A sign marks a change of day. 22:00 at +10 is 08:00 the next day, giving "+0800", and 02:00
    // at -5 gives "-2100". Daylight adds one hour, so 23:30 gives "+0030". A NaN offset acts as 0.
    // 00:10 at -0.25 h gives "-2355".
    const Case cases[] = {
        {22, 0, 10, false, "+0800"},  {2, 0, -5, false, "-2100"},      {10, 0, -5, false, "0500"},
        {10, 0, 5.5L, false, "1530"}, {23, 30, 0, true, "+0030"},      {9, 30, 0, false, "0930"},
        {12, 0, NAN, false, "1200"},  {0, 10, -0.25L, false, "-2355"},
    };
    for (const Case& c : cases) {
        const QDateTime utc(May16, QTime(c.hour, c.minute), Qt::UTC);
        EXPECT_EQ(PlannerLocalTime(utc, c.offset, c.daylight), c.text)
            << c.hour << ":" << c.minute << " " << static_cast<double>(c.offset);
    }
}

TEST_F(Planner, OnlyTheHomeLocalTimeCarriesADayMark)
{
    struct Case {
        int sample; // index of the one kept 10-minute sample of 16 May
        long double homeOffset, dxOffset;
        const char *home, *dx;
    };
    const Case cases[] = {
        {132, 10, 10, "+0800", "0800"}, // 22:00 UTC, next local day at both
        {0, -5, -5, "-1900", "1900"},   // 00:00 UTC, previous local day at both
        {132, -5, 10, "1700", "0800"},  // only the Dx station in the next day
        {0, 10, -0.5L, "1000", "2330"}, // only the Dx station in the previous day
        {60, 0, 0, "1000", "1000"},     // no offset
    };
    for (const Case& c : cases) {
        SetUp();
        // Every entry except the chosen one is -10, so exactly one sample is kept. Index 132 × 10
        // minutes is 22:00.
        std::vector<double> sequence(c.sample + 1, -10.0);
        sequence[c.sample] = 40;
        HomeElevations(sequence);
        state.HomeUtcOffset = c.homeOffset;
        state.DxUtcOffset = c.dxOffset;
        const PlannerTable table = Run(May16, May16);
        int dataRows = 0;
        for (int i = 1; i <= table.currentRow; ++i) {
            if (table.rows[i].kind != PlannerRowKind::Data)
                continue;
            ++dataRows;
            EXPECT_EQ(table.rows[i].cells[1].text, c.home) << c.sample;
            EXPECT_EQ(table.rows[i].cells[9].text, c.dx) << c.sample;
        }
        EXPECT_EQ(dataRows, 1) << c.sample;
    }
}

TEST_F(Planner, DaysWithoutRowsKeepTheirLabels)
{
    HomeElevations({});
    const PlannerTable table = Run(May16, QDate(2010, 5, 18));
    // Each date of the run gets its label even when it keeps no rows.
    EXPECT_EQ(Outline(table), (Lines{"label Sunday 16/5/2010", "label Monday 17/5/2010",
                                     "label Tuesday 18/5/2010"}));
    const PlannerRow& label = table.rows[2];
    EXPECT_EQ(label.cells[0].span, 3);
    EXPECT_EQ(label.cells[0].background, CellColour::Yellow);
    EXPECT_EQ(label.cells[5].background, CellColour::White);
    EXPECT_EQ(label.cells[0].textColour, CellColour::Blue);
}

TEST_F(Planner, SamplingInterval)
{
    struct Case {
        int32_t interval;
        QDate end;
        int samples, used;
    };
    // One day at 10 minutes gives 144 samples. Two days at 1 minute give 2880. A 7-minute step
    // gives 206. A 2880-minute step over 16 to 21 May lands on the 16th, 18th and 20th.
    const Case cases[] = {
        {10, May16, 144, 10},
        {1, QDate(2010, 5, 17), 2880, 1},
        {0, May16, 288, 5}, // a stored interval below 1 becomes 5
        {-3, May16, 288, 5},
        {7, May16, 206, 7},
        {10, QDate(2010, 5, 15), 1, 10}, // an end before the start: the first sample only
        {2880, QDate(2010, 5, 21), 3, 2880},
    };
    for (const Case& c : cases) {
        SetUp();
        state.PlannerIntervalMinutes = c.interval;
        HomeElevations({});
        PlannerTable table;
        SetPlannerHeaders(state, table);
        const PlannerRun run = PlanTable(state, table, May16, c.end, FakeCalls());
        EXPECT_EQ(run.samples, c.samples) << c.interval;
        EXPECT_EQ(run.intervalMinutes, c.used) << c.interval;
        // Every library call of the run is made at second 0.
        for (const LibraryCall& call : Sky().calls)
            ASSERT_EQ(call.second, 0);
    }
    // Samples two days apart fall on different dates and each gets its label.
    SetUp();
    state.PlannerIntervalMinutes = 2880;
    HomeElevations({});
    EXPECT_EQ(
        Outline(Run(May16, QDate(2010, 5, 21))),
        (Lines{"label Sunday 16/5/2010", "label Tuesday 18/5/2010", "label Thursday 20/5/2010"}));
}

TEST_F(Planner, SignalWidthsEvaluateHomeThenDxTwoMinutesApart)
{
    state.CalcYear = 2010;
    state.CalcMonth = 5;
    state.CalcDay = 16;
    state.CalcHour = 6;
    state.CalcMinute = 30;
    state.HomeSignalWidth = 1;
    state.DxSignalWidth = 2;
    state.PathSignalWidth = 3;
    // Home rate 0.002, Dx rate 0.004 °/min at 1 GHz.
    Sky().libration = [](long double latitude, int m) {
        // The fake libration scales with `m` at a rate set by the station's latitude, so the Dx
        // rate is twice the home rate.
        return LibrationPoint{0, (latitude == DxLat ? 0.004L : 0.002L) * m};
    };
    PlannerSignalWidths(state, FakeCalls());
    ASSERT_EQ(Sky().runs.size(), 4u);
    // The calculation time of 06:30 is minute 390. The home station is evaluated at 390 and 392,
    // and the Dx station two minutes later at 392 and 394.
    const int minutes[] = {390, 392, 392, 394};
    const long double latitudes[] = {HomeLat, HomeLat, DxLat, DxLat};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Sky().runs[i].minutes, minutes[i]) << i;
        EXPECT_EQ(Sky().runs[i].observerLatitude, latitudes[i]) << i;
    }
    EXPECT_NEAR(static_cast<double>(state.HomeSignalWidth), 12, 1e-9);
    EXPECT_NEAR(static_cast<double>(state.DxSignalWidth), 24, 1e-9);
    // The path width, 18, is the mean of the home width (12) and the Dx width (24). The four
    // minutes used move CalcMinute from 30 to 34.
    EXPECT_NEAR(static_cast<double>(state.PathSignalWidth), 18, 1e-9);
    EXPECT_EQ(state.CalcMinute, 34);

    // 10000 Hz or more leaves the previous value; without a Dx station only
    // the home width is evaluated.
    ResetSky();
    // At this rate the width reaches 10000 Hz or more, so the home width of 12 from before stays.
    Sky().libration = [](long double, int m) { return LibrationPoint{0, 4.0L * m}; };
    state.ShowStationB = 0;
    PlannerSignalWidths(state, FakeCalls());
    EXPECT_NEAR(static_cast<double>(state.HomeSignalWidth), 12, 1e-9);
    EXPECT_EQ(Sky().runs.size(), 2u);
}

TEST_F(Planner, StateAfterARun)
{
    struct Case {
        uint8_t showStationB;
        int hour, minute;
    };
    // A two-station sample always takes its time as the calculation time; a
    // home-only one only when kept. A kept row adds the widths' minutes.
    const Case cases[] = {{1, 23, 50}, {0, 0, 20 + 2}};
    for (const Case& c : cases) {
        SetUp();
        state.ShowStationB = c.showStationB;
        HomeElevations({40, 40, 40});
        Run(May16, May16);
        EXPECT_EQ(state.CalcHour, c.hour) << int(c.showStationB);
        EXPECT_EQ(state.CalcMinute, c.minute) << int(c.showStationB);
        EXPECT_EQ(state.CalcDay, 16);
        EXPECT_EQ(state.TargetIsSun, 0);
        // The last sample's elevation of -10 remains as the previous home elevation.
        EXPECT_EQ(state.PrevHomeElevation, -10);
        EXPECT_EQ(state.WasAboveMin, 0);
    }
}

TEST_F(Planner, StationWithoutPositionEnds)
{
    state.DxLatitude = NAN;
    state.HomeUtcOffset = NAN;
    // NaN coordinates make the fake return a NaN elevation. The home UTC offset is NaN as well.
    Sky().elevation = [](const LibraryCall& c) { return std::isnan(c.latitude) ? NAN : 20.0; };
    const PlannerTable table = Run(May16, May16);
    // Every Dx elevation test fails, so no two-station row is kept.
    EXPECT_EQ(table.currentRow, 1);
}
