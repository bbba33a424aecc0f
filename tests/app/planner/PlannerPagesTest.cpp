// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "PlannerPages.h"

namespace
{

// Heading, then per day: a label and `rows` data rows; returns the table.
PlannerTable Days(std::initializer_list<int> rowsPerDay)
{
    PlannerTable table;
    table.rows.emplace_back();
    table.rows[0].kind = PlannerRowKind::Heading;
    int day = 1;
    for (int rows : rowsPerDay) {
        PlannerRow label;
        label.kind = PlannerRowKind::DayLabel;
        label.cells[0].text = QStringLiteral("Tuesday %1/12/2026").arg(day++);
        table.rows.push_back(label);
        for (int i = 0; i < rows; ++i) {
            PlannerRow data;
            data.kind = PlannerRowKind::Data;
            table.rows.push_back(data);
        }
    }
    table.currentRow = static_cast<int>(table.rows.size()) - 1;
    table.rows.resize(table.rows.size() + 3); // the empty rows after the last
    return table;
}

struct Expected {
    int first, last;
    const char* carried;
};

} // namespace

TEST(PlannerPages, PagesCarryTheDayTheyStartIn)
{
    struct Case {
        const char* name;
        PlannerTable table;
        int rowsPerPage;
        std::vector<Expected> pages;
    };
    const Case cases[] = {
        {"fits on one page", Days({3}), 10, {{1, 4, ""}}},
        // Rows 1–10 (label + 9), then the day's label again and 9 more rows.
        {"one long day",
         Days({20}),
         10,
         {{1, 10, ""}, {11, 19, "Tuesday 1/12/2026"}, {20, 21, "Tuesday 1/12/2026"}}},
        // Page 2 starts with the second day's label: nothing carried.
        {"page starts on a label", Days({9, 4}), 10, {{1, 10, ""}, {11, 15, ""}}},
        // Page 2 starts inside the second day.
        {"carries the latest day",
         Days({3, 8}),
         6,
         {{1, 6, ""}, {7, 11, "Tuesday 2/12/2026"}, {12, 13, "Tuesday 2/12/2026"}}},
        {"an empty table still prints its heading", Days({}), 10, {{1, 0, ""}}},
        {"at least two rows a page", Days({2}), 0, {{1, 2, ""}, {3, 3, "Tuesday 1/12/2026"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<PlannerPage> pages = PlannerPages(c.table, c.rowsPerPage);
        ASSERT_EQ(pages.size(), c.pages.size());
        for (std::size_t i = 0; i < pages.size(); ++i) {
            EXPECT_EQ(pages[i].firstRow, c.pages[i].first) << i;
            EXPECT_EQ(pages[i].lastRow, c.pages[i].last) << i;
            EXPECT_EQ(pages[i].dayCarried, c.pages[i].carried) << i;
        }
    }
    EXPECT_EQ(PlannerPageFooter(2, 54), "page 2 of 54");
}
