// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <map>

#include "AppState.h"
#include "BestTimes.h"
#include "PlannerTable.h"

namespace
{

struct Site {
    const char* name;
    long double latitude, longitude, heightM;
};

const Site Melbourne{"Melbourne", -37.81L, 144.96L, 50};
const Site Boston{"Boston", 42.36L, -71.06L, 20};
const Site Bremen{"Bremen", 53.08L, 8.8L, 10};
const Site Tokyo{"Tokyo", 35.68L, 139.69L, 40};
const Site CapeTown{"Cape Town", -33.92L, 18.42L, 30};
const Site Seattle{"Seattle", 47.61L, -122.33L, 60};

// Builds a state with both stations shown, Moon elevation limits of 5–90 degrees for each and two
// decimals. The frequency comes from the argument.
AppState PairState(const Site& home, const Site& dx, long double ghz)
{
    AppState s;
    s.HomeLatitude = home.latitude;
    s.HomeLongitude = home.longitude;
    s.HomeHeightM = home.heightM;
    s.DxLatitude = dx.latitude;
    s.DxLongitude = dx.longitude;
    s.DxHeightM = dx.heightM;
    s.ShowStationB = 1;
    s.FrequencyGHz = ghz;
    // A coarse stored interval: the best times must still look at every minute.
    s.PlannerIntervalMinutes = 10;
    s.PlannerMinHomeElevation = 5;
    s.PlannerMaxHomeElevation = 90;
    s.PlannerMinDxElevation = 5;
    s.PlannerMaxDxElevation = 90;
    s.PlannerSpatialLimit = 60; // breaks some windows inside the mutual Moon time
    s.PlannerDecimals = 2;
    return s;
}

// One window found by the brute search: its first and last minutes, the node minute with the
// narrowest width, the count of minutes, and the row values at the node.
struct BruteNode {
    QDateTime start, end, node;
    int minutes = 0;
    PlannerRowValues at;
};

// Every minute of the range in turn: a minute with a kept row extends the
// current window (or opens one), a minute without closes it; the narrowest
// B@A width wins, the earliest among equals.
std::vector<BruteNode> BruteForceNodes(const PlannerTable& table, const QDate& from, int days)
{
    // Data rows are indexed by their UTC time, and separators and other row kinds are dropped.
    // This makes a time with no kept row end the current window.
    std::map<QDateTime, PlannerRowValues> kept;
    for (const PlannerRow& row : table.rows)
        if (row.kind == PlannerRowKind::Data)
            kept[row.values.utc] = row.values;
    std::vector<BruteNode> nodes;
    bool open = false;
    // The walk starts at midnight UTC of the first day and goes in whole minutes, so only rows on
    // exact minutes can be found.
    const QDateTime first(from, QTime(0, 0), Qt::UTC);
    for (int m = 0; m < days * 1440; ++m) {
        const QDateTime t = first.addSecs(60LL * m);
        const auto it = kept.find(t);
        if (it == kept.end()) {
            open = false;
            continue;
        }
        // A new window starts with this minute as its start, end and node, and with its values.
        // The count starts at 0 and becomes 1 just below.
        if (!open)
            nodes.push_back(BruteNode{t, t, t, 0, it->second});
        open = true;
        BruteNode& n = nodes.back();
        n.end = t;
        ++n.minutes;
        // The comparison is strict, so among equal widths the earliest minute stays the node. Each
        // Data row is taken to carry a path width and the Dx values.
        if (*it->second.pathWidthHz < *n.at.pathWidthHz) {
            n.node = t;
            n.at = it->second;
        }
    }
    return nodes;
}

// The planner table is built at one-minute steps and searched by brute force. FindBestTimes is
// given the coarse 10-minute state but must report a one-minute run and the same windows, node
// minutes and node values.
TEST(BestTimesTest, NodesMatchAMinuteByMinuteSearchOverThePlannerRows)
{
    struct Case {
        Site home, dx;
        long double spatialLimit;
    };
    // Bremen-Tokyo's one mutual window of these days has a spatial offset of
    // about -83 degrees.
    const Case pairs[] = {{Melbourne, Boston, 60}, {Bremen, Tokyo, 90}, {CapeTown, Seattle, 60}};
    const long double bands[] = {1.296L, 10.368L};
    const QDate from(2026, 12, 14);
    const int days = 2;
    for (const Case& pair : pairs) {
        for (const long double ghz : bands) {
            SCOPED_TRACE(QStringLiteral("%1-%2 at %3 GHz")
                             .arg(pair.home.name, pair.dx.name)
                             .arg(static_cast<double>(ghz))
                             .toStdString());
            AppState state = PairState(pair.home, pair.dx, ghz);
            // Bremen–Tokyo uses a limit of 90, so its window at about −83 degrees is not cut away.
            state.PlannerSpatialLimit = pair.spatialLimit;
            AppState minuteByMinute = state;
            minuteByMinute.PlannerIntervalMinutes = 1;
            PlannerTable table;
            SetPlannerHeaders(minuteByMinute, table);
            // The last date is from plus days−1, so the table covers the same two days of 1440
            // minutes that the brute search walks.
            PlanTable(minuteByMinute, table, from, from.addDays(days - 1));
            const std::vector<BruteNode> brute = BruteForceNodes(table, from, days);

            const BestTimesResult best = FindBestTimes(state, from, days);
            ASSERT_TRUE(best.error.isEmpty()) << best.error.toStdString();
            EXPECT_EQ(best.run.intervalMinutes, 1);
            ASSERT_FALSE(brute.empty());
            ASSERT_EQ(best.times.size(), brute.size());

            // The results come in rank order, so they are matched to brute windows by their start
            // time rather than by position.
            std::map<QDateTime, BestTime> byStart;
            for (const BestTime& t : best.times)
                byStart[t.windowStart] = t;
            for (const BruteNode& b : brute) {
                SCOPED_TRACE(b.start.toString(Qt::ISODate).toStdString());
                const auto it = byStart.find(b.start);
                ASSERT_NE(it, byStart.end());
                const BestTime& t = it->second;
                EXPECT_EQ(t.windowEnd, b.end);
                EXPECT_EQ(t.samples, b.minutes);
                EXPECT_EQ(t.node, b.node);
                EXPECT_DOUBLE_EQ(t.nodeWidthHz, *b.at.pathWidthHz);
                EXPECT_DOUBLE_EQ(t.homeElevation, b.at.homeElevation);
                EXPECT_DOUBLE_EQ(t.dxElevation, *b.at.dxElevation);
                EXPECT_DOUBLE_EQ(t.spatialDeg, *b.at.spatialDeg);
                EXPECT_DOUBLE_EQ(t.db, b.at.db);
                // The Sun–Moon angle is not in the planner rows, so only its range of 0–180
                // degrees is checked.
                EXPECT_GE(t.sunMoonDeg, 0.0);
                EXPECT_LE(t.sunMoonDeg, 180.0);
            }
        }
    }
}

// Ranks run 1, 2, 3… in list order. Each score equals BestTimeScore with default weights at the
// run's frequency, and no score exceeds the one before it.
TEST(BestTimesTest, RanksByScoreBestFirst)
{
    const BestTimesResult best =
        FindBestTimes(PairState(Melbourne, Boston, 10.368L), QDate(2026, 12, 14), 3);
    ASSERT_TRUE(best.error.isEmpty());
    ASSERT_GE(best.times.size(), 2u);
    for (std::size_t i = 0; i < best.times.size(); ++i) {
        EXPECT_EQ(best.times[i].rank, static_cast<int>(i) + 1);
        EXPECT_DOUBLE_EQ(best.times[i].score,
                         BestTimeScore(best.times[i], 10.368L, BestTimeWeights()));
        if (i > 0) {
            EXPECT_GE(best.times[i - 1].score, best.times[i].score);
        }
    }
}

// A hand-made table: two windows split by a missing minute, equal widths in
// the second (the earliest minute is its node), a separator row between.
TEST(BestTimesTest, NodesOfAHandMadeTable)
{
    PlannerTable table;
    table.run.intervalMinutes = 1;
    auto data = [](int minute, double path) {
        PlannerRow row;
        row.kind = PlannerRowKind::Data;
        row.values.utc = QDateTime(QDate(2026, 12, 14), QTime(3, minute), Qt::UTC);
        row.values.pathWidthHz = path;
        row.values.dxElevation = 20.0 + minute;
        row.values.spatialDeg = -minute;
        row.values.homeElevation = 10.0 + minute;
        row.values.db = -0.1 * minute;
        return row;
    };
    PlannerRow separator;
    separator.kind = PlannerRowKind::Separator;
    // First window: 03:00–03:02 with widths 9, 4 and 6, so the node is 03:01 (width 4, home 11, Dx
    // 21, spatial −1, dB −0.1). The separator ends it. Second window: 03:04–03:06 with widths 3, 3
    // and 5, where the tie leaves 03:04 as node. The empty rows at both ends hold no data.
    table.rows = {PlannerRow{}, data(0, 9), data(1, 4), data(2, 6),  separator,
                  data(4, 3),   data(5, 3), data(6, 5), PlannerRow{}};
    // currentRow names the last filled row, index 7 here, which holds the 03:06 data row.
    table.currentRow = 7;

    const std::vector<BestTime> nodes = BestTimeNodes(table);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0].node.time(), QTime(3, 1));
    EXPECT_EQ(nodes[0].windowStart.time(), QTime(3, 0));
    EXPECT_EQ(nodes[0].windowEnd.time(), QTime(3, 2));
    EXPECT_EQ(nodes[0].samples, 3);
    EXPECT_DOUBLE_EQ(nodes[0].nodeWidthHz, 4);
    EXPECT_DOUBLE_EQ(nodes[0].homeElevation, 11);
    EXPECT_DOUBLE_EQ(nodes[0].dxElevation, 21);
    EXPECT_DOUBLE_EQ(nodes[0].spatialDeg, -1);
    EXPECT_DOUBLE_EQ(nodes[0].db, -0.1);
    EXPECT_EQ(nodes[1].node.time(), QTime(3, 4));
    EXPECT_EQ(nodes[1].samples, 3);
}

TEST(BestTimesTest, ScoreFollowsEachFactorInItsOrder)
{
    BestTime base;
    base.nodeWidthHz = 50;
    base.db = -1;
    base.homeElevation = 15;
    base.dxElevation = 20;
    base.sunMoonDeg = 10;
    const BestTimeWeights w;
    // The base case is the reference, and each change below must move the score away from it in
    // the stated direction, never leave it equal.
    const double b = BestTimeScore(base, 10.368L, w);

    struct Case {
        const char* what;
        void (*change)(BestTime&);
        bool better;
    };
    const Case cases[] = {
        {"narrower", [](BestTime& t) { t.nodeWidthHz = 20; }, true},
        {"wider", [](BestTime& t) { t.nodeWidthHz = 200; }, false},
        {"nearer perigee", [](BestTime& t) { t.db = -0.2; }, true},
        {"lower Dx Moon", [](BestTime& t) { t.dxElevation = 5; }, false},
        {"lower home Moon", [](BestTime& t) { t.homeElevation = 8; }, false},
        {"Sun farther", [](BestTime& t) { t.sunMoonDeg = 25; }, true},
        {"Sun nearer", [](BestTime& t) { t.sunMoonDeg = 2; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BestTime t = base;
        c.change(t);
        const double s = BestTimeScore(t, 10.368L, w);
        EXPECT_EQ(s > b, c.better) << s << " vs " << b;
        EXPECT_NE(s, b);
    }

    // The order of the weights: the same gain in each factor counts most for
    // the width and least for the Sun.
    BestTime perfect = base;
    perfect.nodeWidthHz = 0;
    perfect.db = 0;
    perfect.homeElevation = perfect.dxElevation = 45;
    perfect.sunMoonDeg = 90;
    // With zero width, zero loss, both Moons at 45 degrees and the Sun 90 degrees away, the score
    // reaches its top of 100.
    EXPECT_DOUBLE_EQ(BestTimeScore(perfect, 10.368L, w), 100);
    BestTime worst = base;
    worst.nodeWidthHz = 1e12;
    worst.db = -3;
    worst.homeElevation = -1;
    worst.sunMoonDeg = 0;
    // A huge width, 3 dB of loss, the home Moon below the horizon and the Sun on the Moon bring
    // the score to within 1e-6 of 0.
    EXPECT_NEAR(BestTimeScore(worst, 10.368L, w), 0, 1e-6);
    // With only the width weighted, a zero width alone still gives the full 100, so scores keep
    // the 0–100 scale whatever the weights.
    const double onlyWidth = BestTimeScore(perfect, 10.368L, {1, 0, 0, 0});
    EXPECT_DOUBLE_EQ(onlyWidth, 100);
    // The width term is per GHz: 12.96 Hz at 1.296 GHz scores as 103.68 Hz
    // does at 10.368 GHz.
    BestTime low = base, high = base;
    low.nodeWidthHz = 12.96;
    high.nodeWidthHz = 103.68;
    // Both widths are 10 Hz per GHz: 12.96 / 1.296 = 10 and 103.68 / 10.368 = 10.
    EXPECT_NEAR(BestTimeScore(low, 1.296L, w), BestTimeScore(high, 10.368L, w), 1e-9);
}

TEST(BestTimesTest, RefusesWhatCannotBeRanked)
{
    AppState homeOnly = PairState(Melbourne, Boston, 1.296L);
    // ShowStationB 0 leaves no Dx station, which the ranking refuses.
    homeOnly.ShowStationB = 0;
    const AppState pair = PairState(Melbourne, Boston, 1.296L);
    const QDate day(2026, 12, 14);
    struct Case {
        const char* what;
        AppState state;
        QDate from;
        int days;
        BestTimeWeights weights;
        const char* message;
    };
    // The four weights are, in order, width, loss, elevation and Sun, judging by the messages for
    // the second and third entries. Days must lie within 1–366, and each refusal returns its
    // message with no times.
    const Case cases[] = {
        {"no Dx", homeOnly, day, 28, {}, "best times need a Dx station"},
        {"no date", pair, QDate(), 28, {}, "the first date is not a valid date"},
        {"no days", pair, day, 0, {}, "the number of days must be 1 to 366"},
        {"too many days", pair, day, 367, {}, "the number of days must be 1 to 366"},
        {"negative weight",
         pair,
         day,
         1,
         {8, -1, 2, 1},
         "the loss weight must be a number of 0 or more"},
        {"NaN weight",
         pair,
         day,
         1,
         {8, 4, std::nan(""), 1},
         "the elevation weight must be a number of 0 or more"},
        {"all zero", pair, day, 1, {0, 0, 0, 0}, "at least one weight must be above 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BestTimesResult r = FindBestTimes(c.state, c.from, c.days, c.weights);
        EXPECT_EQ(r.error.toStdString(), c.message);
        EXPECT_TRUE(r.times.empty());
    }
}

} // namespace
