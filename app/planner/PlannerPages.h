// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <vector>

#include "PlannerTable.h"

// How a printout splits the table's rows into pages. Every page repeats the
// title and the heading row; a page that starts inside a day first repeats
// that day's label (which takes one of its rows).
struct PlannerPage {
    int firstRow = 0, lastRow = -1; // table rows, inclusive; none when lastRow < firstRow
    QString dayCarried;             // the label of the day the page starts in, or empty
};

// rowsPerPage counts the rows below the heading; at least 2 are used.
std::vector<PlannerPage> PlannerPages(const PlannerTable& table, int rowsPerPage);

// "page n of m"
QString PlannerPageFooter(int page, int pageCount);
