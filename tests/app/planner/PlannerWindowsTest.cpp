// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <map>

#include "../sweeps/FakeSky.h"
#include "PlannerTable.h"
#include "PlannerWindowExport.h"
#include "PlannerWindows.h"

namespace
{

// The day every planner fixture test runs on; Utc below builds instants in the same month and
// year, so expected window times compare directly.
const QDate May16(2010, 5, 16);

// Builds a UTC instant in May 2010, so Utc(17, 0, 20) is twenty past midnight on the day after
// May16.
QDateTime Utc(int day, int hour, int minute)
{
    return QDateTime(QDate(2010, 5, day), QTime(hour, minute), Qt::UTC);
}

class PlannerWindowsTest : public ::testing::Test
{
protected:
    // Each test starts from a reset fake sky and a state set to 10-minute samples, home elevations
    // 0 to 90 degrees, Dx elevations 10 to 90 and a spatial limit of 90; the Dx minimum of 10 is
    // what splits the windows in the first test.
    void SetUp() override
    {
        ResetSky();
        state = FakeState();
        state.PlannerIntervalMinutes = 10;
        state.PlannerMinHomeElevation = 0;
        state.PlannerMaxHomeElevation = 90;
        state.PlannerMinDxElevation = 10;
        state.PlannerMaxDxElevation = 90;
        state.PlannerSpatialLimit = 90;
        state.LiveSecond = 0;
        // Libration grows with the square of the minute, twice as fast at the
        // Dx station: the home width at minute m is 1.2 (m + 1) Hz, the Dx
        // width (evaluated 2 minutes later) 2.4 (m + 3) Hz at 1 GHz.
        Sky().libration = [](long double latitude, int minutes) {
            const long double k = latitude == HomeLat ? 0.0001L : 0.0002L;
            return LibrationPoint{0, k * minutes * minutes};
        };
    }

    // Runs the whole pipeline under test: headers are set on the fixture's table, PlanTable fills
    // it for the inclusive day range with the fake calls, and PlannerWindows reads the windows
    // back out of that same table.
    std::vector<PlannerWindow> Windows(const QDate& from, const QDate& to)
    {
        SetPlannerHeaders(state, table);
        PlanTable(state, table, from, to, FakeCalls());
        return PlannerWindows(table);
    }

    AppState state;
    PlannerTable table;
};

} // namespace

TEST_F(PlannerWindowsTest, RunsOfKeptSamplesWithBothStations)
{
    // Minute → home elevation, Dx elevation. 40 min: the Moon sets at home (a
    // separator row); 60 min: the Dx station is below its 10° minimum (no
    // row, no separator) and so splits the windows too.
    const std::map<int, std::pair<double, double>> sky = {
        {0, {5, 12}},   {10, {30, 15}}, {20, {50, 35}}, {30, {40, 20}},
        {40, {-1, 30}}, {50, {20, 11}}, {60, {25, 5}},  {70, {25, 40}},
    };
    // Day-16 minutes in the map get their listed elevation; every other minute or day falls to -10
    // degrees, below both minimums, so only these eight samples can be kept.
    Sky().elevation = [sky](const LibraryCall& c) {
        const auto it = sky.find(c.day == 16 ? c.Minutes() : -1);
        if (it == sky.end())
            return -10.0;
        // The first number of each pair is the home elevation, the second the Dx one.
        return IsHome(c) ? it->second.first : it->second.second;
    };
    // Spatial offset = home parallactic angle: 0, 3, 6, 9 … degrees.
    Sky().polarity = [](const LibraryCall& c) { return IsHome(c) ? c.Minutes() * 0.3 : 0.0; };
    // dB falls by 0.01 per minute from -0.5, so minute 50 gives -1.0, the start value checked for
    // the second window.
    Sky().db = [](const LibraryCall& c) { return -0.5 - c.Minutes() / 100.0; };

    const std::vector<PlannerWindow> w = Windows(May16, May16);
    // Minutes 0 to 30 form one window, 40 is dropped for the home elevation, 50 stands alone, 60
    // is dropped for the Dx minimum and 70 stands alone: three windows.
    ASSERT_EQ(w.size(), 3u);

    EXPECT_EQ(w[0].start, Utc(16, 0, 0));
    EXPECT_EQ(w[0].end, Utc(16, 0, 30));
    EXPECT_EQ(w[0].samples, 4);
    EXPECT_DOUBLE_EQ(w[0].homeMaxElevation, 50);
    ASSERT_TRUE(w[0].dxMaxElevation);
    EXPECT_DOUBLE_EQ(*w[0].dxMaxElevation, 35);
    // Minute 0 gives 1.2 × (0 + 1) Hz at home; the window's last sample, minute 30, gives 1.2 ×
    // 31.
    EXPECT_NEAR(w[0].homeWidthHz.min, 1.2, 1e-6);
    EXPECT_NEAR(w[0].homeWidthHz.max, 1.2 * 31, 1e-6);
    ASSERT_TRUE(w[0].dxWidthHz && w[0].pathWidthHz && w[0].spatialDeg);
    // At the Dx station minute 0 gives 2.4 × 3 and minute 30 gives 2.4 × 33.
    EXPECT_NEAR(w[0].dxWidthHz->min, 2.4 * 3, 1e-6);
    EXPECT_NEAR(w[0].dxWidthHz->max, 2.4 * 33, 1e-6);
    // The B@A width lies between the two stations' widths.
    EXPECT_GT(w[0].pathWidthHz->min, w[0].homeWidthHz.min);
    EXPECT_LT(w[0].pathWidthHz->max, w[0].dxWidthHz->max);
    EXPECT_LT(w[0].pathWidthHz->min, w[0].pathWidthHz->max);
    // The offset follows the home polarity at 0.3 degrees per minute: 0 at minute 0 and 9 at
    // minute 30.
    EXPECT_NEAR(w[0].spatialDeg->min, 0, 1e-9);
    EXPECT_NEAR(w[0].spatialDeg->max, 9, 1e-9);
    EXPECT_NEAR(w[0].dbStart, -0.5, 1e-12);

    EXPECT_EQ(w[1].start, Utc(16, 0, 50));
    // A one-sample window ends where it starts.
    EXPECT_EQ(w[1].end, w[1].start);
    EXPECT_EQ(w[1].samples, 1);
    EXPECT_NEAR(w[1].dbStart, -1.0, 1e-12);
    EXPECT_EQ(w[2].start, Utc(16, 1, 10));
    EXPECT_EQ(w[2].samples, 1);
    // Minute 70's Dx elevation, from the only sample of the last window.
    EXPECT_DOUBLE_EQ(*w[2].dxMaxElevation, 40);
}

TEST_F(PlannerWindowsTest, AWindowRunsOnAcrossMidnight)
{
    // Both stations see 30 degrees from 23:40 on the 16th through 00:20 on the 17th and -10
    // otherwise, so the kept samples are 23:40, 23:50, 00:00, 00:10 and 00:20.
    Sky().elevation = [](const LibraryCall& c) {
        const bool up =
            (c.day == 16 && c.Minutes() >= 23 * 60 + 40) || (c.day == 17 && c.Minutes() <= 20);
        return up ? 30.0 : -10.0;
    };
    const std::vector<PlannerWindow> w = Windows(May16, QDate(2010, 5, 17));
    // One window of five samples shows that the change of date does not end a run.
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0].start, Utc(16, 23, 40));
    EXPECT_EQ(w[0].end, Utc(17, 0, 20));
    EXPECT_EQ(w[0].samples, 5);
    // Times are written as ISO minutes in UTC with a Z suffix.
    EXPECT_EQ(PlannerIsoMinute(w[0].end), "2010-05-17T00:20Z");
}

TEST_F(PlannerWindowsTest, HomeOnlyWindowsHaveNoDxFigures)
{
    // With ShowStationB at 0 only the home station's figures are filled.
    state.ShowStationB = 0;
    Sky().elevation = [](const LibraryCall& c) {
        // Calls for body 1 stay below the horizon; the others see 10 degrees plus the minute up to
        // minute 20, giving samples at 10, 20 and 30 degrees.
        if (c.body == 1)
            return -5.0;
        return c.day == 16 && c.Minutes() <= 20 ? 10.0 + c.Minutes() : -10.0;
    };
    const std::vector<PlannerWindow> w = Windows(May16, May16);
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0].samples, 3);
    EXPECT_DOUBLE_EQ(w[0].homeMaxElevation, 30);
    EXPECT_FALSE(w[0].dxMaxElevation || w[0].dxWidthHz || w[0].pathWidthHz || w[0].spatialDeg);

    const QJsonObject json =
        QJsonDocument::fromJson(PlannerWindowsJson(w)).object()["windows"].toArray()[0].toObject();
    // Each unset optional figure is written as a JSON null, not left out, since a missing key
    // would not read as null.
    for (const char* key : {"dx_max_el", "dx_width_hz", "path_width_hz", "spatial_deg"})
        EXPECT_TRUE(json[key].isNull()) << key;
    EXPECT_EQ(json["start"].toString(), "2010-05-16T00:00Z");
    EXPECT_EQ(json["end"].toString(), "2010-05-16T00:20Z");
    EXPECT_EQ(json["samples"].toInt(), 3);
    EXPECT_DOUBLE_EQ(json["home_max_el"].toDouble(), 30);
    // Minute 20, the last and widest sample, gives 1.2 × 21 Hz for the second element of the pair.
    EXPECT_NEAR(json["home_width_hz"].toArray()[1].toDouble(), 1.2 * 21, 1e-6);

    // With nothing kept there is no window, and the JSON still has its list.
    table = PlannerTable{};
    // An empty table yields no windows.
    EXPECT_TRUE(PlannerWindows(table).empty());
    EXPECT_TRUE(QJsonDocument::fromJson(PlannerWindowsJson({})).object()["windows"].isArray());
}

TEST(PlannerWindowExports, CsvLinesAndCalendarText)
{
    PlannerWindow pair;
    pair.start = QDateTime(QDate(2026, 12, 1), QTime(14, 5), Qt::UTC);
    pair.end = QDateTime(QDate(2026, 12, 1), QTime(19, 40), Qt::UTC);
    pair.samples = 34;
    pair.homeMaxElevation = 41.25;
    pair.dxMaxElevation = 23.5;
    pair.homeWidthHz = {50, 80};
    pair.dxWidthHz = PlannerRange{40, 70};
    pair.pathWidthHz = PlannerRange{45, 75};
    pair.spatialDeg = PlannerRange{-12, -0.0};
    pair.dbStart = -0.88;
    PlannerWindow single = pair;
    single.end = single.start;
    single.samples = 1;

    // Every CSV line, the last included, ends with CRLF.
    const QStringList csv = PlannerWindowsCsv({pair}).split(QStringLiteral("\r\n"));
    ASSERT_EQ(csv.size(), 3); // header, one window, the empty rest after the last line end
    EXPECT_EQ(csv[0].split(u',').size(), 14);
    // Ranges appear as min then max, and a spatial maximum of -0.0 is written as 0.
    EXPECT_EQ(csv[1], "2026-12-01T14:05Z,2026-12-01T19:40Z,34,41.25,23.5,50,80,40,70,45,75,-12,0,"
                      "-0.88");

    PlannerRunSettings run;
    run.withDx = true;
    run.homeCall = "VK3ABC";
    run.dxCall = "W1XYZ";
    run.frequencyGHz = 1.3L;
    run.from = QDate(2026, 12, 1);
    // One multi-sample window and one single-sample window, so their event lines can be told
    // apart.
    const QByteArray ics = PlannerWindowsIcs({pair, single}, run);
    const QList<QByteArray> lines = ics.split('\n');
    for (const QByteArray& line : lines) {
        if (line.isEmpty())
            continue;
        // Every calendar line ends with CRLF, so splitting on LF leaves a trailing CR on each
        // non-empty piece.
        EXPECT_TRUE(line.endsWith('\r')) << line.toStdString();
        // The size minus one leaves that CR out of the count.
        EXPECT_LE(line.size() - 1, 75) << line.toStdString(); // folded at 75 octets
    }
    EXPECT_TRUE(ics.contains("DTSTART:20261201T140500Z\r\nDTEND:20261201T194000Z\r\n"));
    // The comma in the summary is escaped with a backslash, as iCalendar text requires.
    EXPECT_TRUE(ics.contains("SUMMARY:EME with W1XYZ\\, 1.3 GHz\r\n"));
    // The stamp matches run.from at midnight UTC, not either window's time.
    EXPECT_TRUE(ics.contains("DTSTAMP:20261201T000000Z"));
    EXPECT_EQ(ics.count("BEGIN:VEVENT"), 2);
    // A window of one sample is an instant: no DTEND.
    EXPECT_EQ(ics.count("DTEND:"), 1);
}
