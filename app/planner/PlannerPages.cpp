// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlannerPages.h"

#include <algorithm>

std::vector<PlannerPage> PlannerPages(const PlannerTable& table, int rowsPerPage)
{
    // At least 2 rows are used, so a page that spends one row on a carried day label still holds
    // one table row and the loop always advances.
    rowsPerPage = std::max(2, rowsPerPage);
    const int last = std::min<int>(table.currentRow, static_cast<int>(table.rows.size()) - 1);
    std::vector<PlannerPage> pages;
    QString day; // the label of the latest day label row already placed
    // Row 0 is the heading, which every page repeats, so paging starts at row 1.
    int row = 1;
    while (row <= last) {
        PlannerPage page;
        page.firstRow = row;
        // With 10 rows per page, rows 1 to 10 fill page one. Page two starts at a data row, so it
        // carries the day label and takes rows 11 to 19.
        if (table.rows[row].kind != PlannerRowKind::DayLabel && !day.isEmpty())
            page.dayCarried = day;
        const int room = rowsPerPage - (page.dayCarried.isEmpty() ? 0 : 1);
        page.lastRow = std::min(last, row + room - 1);
        for (int r = row; r <= page.lastRow; ++r)
            if (table.rows[r].kind == PlannerRowKind::DayLabel)
                day = table.rows[r].cells[0].text;
        pages.push_back(page);
        row = page.lastRow + 1;
    }
    // An empty run still gives one page with no rows, since lastRow 0 lies below firstRow 1.
    if (pages.empty())
        pages.push_back(PlannerPage{1, 0, QString()});
    return pages;
}

QString PlannerPageFooter(int page, int pageCount)
{
    return QStringLiteral("page %1 of %2").arg(page).arg(pageCount);
}
