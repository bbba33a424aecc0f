// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "../sweeps/FakeSky.h"
#include "LibrationMemo.h"
#include "PlannerTable.h"

namespace
{

// The seven inputs the memo is keyed on: calculation year, month, day, hour and minute, observer
// longitude in degrees and latitude in radians.
AppState AtInputs()
{
    AppState s;
    s.CalcYear = 2010;
    s.CalcMonth = 5;
    s.CalcDay = 16;
    s.CalcHour = 6;
    s.CalcMinute = 30;
    s.ObserverLongitudeDeg = 20;
    s.ObserverLatitudeRad = 0.2L;
    return s;
}

} // namespace

// A kept point is found only when every input matches exactly. A change of 0.0000001 degrees
// misses, as does the same instant written as 5:90 instead of 6:30, and so does a NaN latitude.
TEST(LibrationMemo, FindsAPointOnlyForTheSameInputs)
{
    LibrationMemo memo;
    const LibrationPoint kept{1.25L, -3.5L};
    memo.Keep(AtInputs(), kept);

    const auto found = memo.Find(AtInputs());
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->latitude, kept.latitude);
    EXPECT_EQ(found->longitude, kept.longitude);

    struct Case {
        const char* changed;
        void (*change)(AppState&);
    };
    const Case cases[] = {
        {"year", [](AppState& s) { s.CalcYear = 2011; }},
        {"month", [](AppState& s) { s.CalcMonth = 6; }},
        {"day", [](AppState& s) { s.CalcDay = 17; }},
        {"hour", [](AppState& s) { s.CalcHour = 7; }},
        {"minute", [](AppState& s) { s.CalcMinute = 32; }},
        // The same instant written another way is another input.
        {"minute past the hour", [](AppState& s) { s.CalcHour = 5, s.CalcMinute = 90; }},
        {"longitude", [](AppState& s) { s.ObserverLongitudeDeg = 20.0000001L; }},
        {"latitude", [](AppState& s) { s.ObserverLatitudeRad = -0.2L; }},
        {"latitude NaN", [](AppState& s) { s.ObserverLatitudeRad = NAN; }},
    };
    for (const Case& c : cases) {
        AppState s = AtInputs();
        c.change(s);
        EXPECT_FALSE(memo.Find(s).has_value()) << c.changed;
    }
}

// After nine keeps the first one, minute 0, is gone, while minutes 1–8 are still found with their
// own longitudes. So the memo holds eight points and drops the oldest.
TEST(LibrationMemo, KeepsTheLastEightAndForgetsTheOldest)
{
    LibrationMemo memo;
    AppState s = AtInputs();
    for (int minute = 0; minute < 9; ++minute) {
        s.CalcMinute = static_cast<uint16_t>(minute);
        memo.Keep(s, LibrationPoint{0, static_cast<long double>(minute)});
    }
    s.CalcMinute = 0;
    EXPECT_FALSE(memo.Find(s).has_value());
    for (int minute = 1; minute < 9; ++minute) {
        s.CalcMinute = static_cast<uint16_t>(minute);
        const auto found = memo.Find(s);
        ASSERT_TRUE(found.has_value()) << minute;
        EXPECT_EQ(found->longitude, minute);
    }
}

// Rows at one-minute steps with and without the memo: the same cells, and
// each evaluation the rows repeat made once.
TEST(LibrationMemo, OneMinuteRowsMatchRowsWithoutItWithFewerEphemerisRuns)
{
    // Sky().runs counts the ephemeris evaluations. Without the memo each row costs 4 with a Dx
    // station and 2 without. With it, the counts fall to 124 and 62 per hour.
    struct Case {
        uint8_t showStationB;
        std::size_t runsWithMemo; // over the day
    };
    // Per hour, home minutes 0 … 61 and Dx minutes 2 … 63 (both 62) with a Dx
    // station, home minutes 0 … 61 alone.
    const Case cases[] = {{1, 24 * 124}, {0, 24 * 62}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.showStationB));
        PlannerTable tables[2];
        std::size_t runs[2] = {};
        for (int withMemo = 0; withMemo < 2; ++withMemo) {
            // The fake sky is reset before each pass, so run counts and the libration function
            // start fresh for both passes.
            ResetSky();
            // A libration that is not a straight line, so a wrong point shows.
            Sky().libration = [](long double latitude, int m) {
                return LibrationPoint{0.3L * std::sin(m / 37.0L),
                                      latitude / 7 + 0.002L * m + 0.01L * std::cos(m / 11.0L)};
            };
            AppState s = FakeState();
            s.ShowStationB = c.showStationB;
            s.PlannerBelowHorizon = 1;
            s.PlannerMaxHomeElevation = 90;
            s.PlannerMaxDxElevation = 90;
            s.PlannerSpatialLimit = 90;
            s.PlannerDecimals = 2;
            s.PrevHomeElevation = -1;
            PlannerTable& table = tables[withMemo];
            SetPlannerHeaders(s, table);
            table.currentRow = 1;
            LibrationMemo memo;
            const QDateTime start(QDate(2010, 5, 16), QTime(0, 0), Qt::UTC);
            for (int minute = 0; minute < 1440; ++minute) {
                const QDateTime t = start.addSecs(minute * 60);
                // A null memo makes the row functions evaluate every point afresh, which gives the
                // reference pass.
                LibrationMemo* m = withMemo ? &memo : nullptr;
                if (c.showStationB == 1)
                    PlanRowPair(s, table, t, FakeCalls(), m);
                else
                    PlanRowHome(s, table, t, FakeCalls(), m);
            }
            runs[withMemo] = Sky().runs.size();
        }
        EXPECT_EQ(runs[0], (c.showStationB ? 4u : 2u) * 1440);
        EXPECT_EQ(runs[1], c.runsWithMemo);
        // currentRow starts at 1 and ends at 1441 in both passes, so the 1440 minutes fill rows
        // 2–1441.
        ASSERT_EQ(tables[0].currentRow, tables[1].currentRow);
        ASSERT_EQ(tables[0].currentRow, 1441);
        // Every cell of every planned row must have the same text with and without the memo.
        for (int i = 2; i <= tables[0].currentRow; ++i)
            for (int col = 0; col < PlannerColumnCount; ++col)
                ASSERT_EQ(tables[1].rows[i].cells[col].text, tables[0].rows[i].cells[col].text)
                    << "row " << i << " column " << col;
    }
}
