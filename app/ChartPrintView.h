// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

class QChartView;
class QPainter;

// Draws one chart onto a printer page as vectors: the chart's scene, its
// overlay texts (legend, result boxes, date labels) and a header line, laid
// out for the page. The view is laid out for the page meanwhile and put back.
struct ChartPage {
    QString header;
    bool mono = false;
    // Places the view's overlay boxes for its present size; run after each resize.
    std::function<void()> afterLayout;
};

// The property that marks a chart's legend texts (QLabel children of the view).
inline constexpr const char* ChartLegendProperty = "chartLegend";

void PaintChartPage(QPainter& painter, QChartView* view, const ChartPage& page);
