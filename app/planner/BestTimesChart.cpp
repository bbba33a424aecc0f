// SPDX-License-Identifier: GPL-3.0-or-later
#include "BestTimesChart.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

// Turns ranked best times into chart data. Each time becomes a mark at its node instant and node
// width, filed into one of four series by path loss. The chart gets an x range of whole UTC days
// and a y range rounded above the widest mark. BestTimesChartDay maps a clicked x value back to
// its UTC date.
const std::array<BestTimesLossClass, BestTimesLossClassCount> BestTimesLossClasses = {{
    {-0.5, "0 to -0.5 dB", {0, 160, 0}},
    {-1.0, "-0.5 to -1 dB", {150, 170, 0}},
    {-1.5, "-1 to -1.5 dB", {230, 130, 0}},
    {-1e9, "below -1.5 dB", {210, 0, 0}},
}};

int BestTimesLossClassOf(double db)
{
    // Classes are tried from least loss down, so -0.7 dB fails -0.5, passes -1.0 and lands in
    // class 1.
    for (int i = 0; i < BestTimesLossClassCount - 1; ++i)
        if (db >= BestTimesLossClasses[i].lowestDb)
            return i;
    return BestTimesLossClassCount - 1;
}

BestTimesChartData BestTimesChart(const std::vector<BestTime>& times, const QDate& from, int days)
{
    BestTimesChartData chart;
    chart.fromMsecs = QDateTime(from, QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
    // A day count below 1 still spans one whole day.
    chart.toMsecs =
        QDateTime(from.addDays(std::max(1, days)), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
    double widest = 0;
    for (std::size_t i = 0; i < times.size(); ++i) {
        const BestTime& t = times[i];
        chart.series[BestTimesLossClassOf(t.db)].push_back(
            {t.node.toMSecsSinceEpoch(), t.nodeWidthHz, static_cast<int>(i)});
        widest = std::max(widest, t.nodeWidthHz);
    }
    // Room above the widest mark, rounded up to a whole 10 Hz.
    chart.widthAxisMaxHz = std::max(10.0, std::ceil(widest * 1.1 / 10.0) * 10.0);
    return chart;
}

QDate BestTimesChartDay(double msecs)
{
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround(msecs)), Qt::UTC).date();
}
