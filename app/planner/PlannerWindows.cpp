// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlannerWindows.h"

#include <algorithm>
#include <cmath>

#include "BandTable.h"
#include "FormatFixed.h"

namespace
{

void Widen(std::optional<PlannerRange>& range, const std::optional<double>& value)
{
    if (!value)
        return;
    // The first value seeds both ends of the range.
    if (!range)
        range = PlannerRange{*value, *value};
    range->min = std::min(range->min, *value);
    range->max = std::max(range->max, *value);
}

void Raise(std::optional<double>& highest, const std::optional<double>& value)
{
    // An absent value leaves the highest value unchanged.
    if (value)
        highest = highest ? std::max(*highest, *value) : *value;
}

PlannerWindow Open(const PlannerRowValues& v)
{
    PlannerWindow w;
    w.start = w.end = v.utc;
    // samples starts at 0 because the caller passes the same row to Add at once, which brings it
    // to 1.
    w.samples = 0;
    w.homeMaxElevation = v.homeElevation;
    // The home figures are seeded from the opening row. The Dx, path and spatial figures start
    // empty and are filled only by Add.
    w.homeWidthHz = {v.homeWidthHz, v.homeWidthHz};
    w.dbStart = v.db;
    return w;
}

void Add(PlannerWindow& w, const PlannerRowValues& v)
{
    ++w.samples;
    w.end = v.utc;
    w.homeMaxElevation = std::max(w.homeMaxElevation, v.homeElevation);
    w.homeWidthHz.min = std::min(w.homeWidthHz.min, v.homeWidthHz);
    w.homeWidthHz.max = std::max(w.homeWidthHz.max, v.homeWidthHz);
    Raise(w.dxMaxElevation, v.dxElevation);
    Widen(w.dxWidthHz, v.dxWidthHz);
    Widen(w.pathWidthHz, v.pathWidthHz);
    Widen(w.spatialDeg, v.spatialDeg);
}

QString Number(double value, int decimals)
{
    return FormatFixed(value, 15, decimals);
}

QString Limit(long double value)
{
    // Whole values get no decimals and others get one; for example, 10.0 gives 0 decimals and
    // 10.25 gives 1.
    return FormatFixed(value, 15, value == std::trunc(value) ? 0 : 1);
}

} // namespace

std::vector<PlannerWindow> PlannerWindows(const PlannerTable& table)
{
    std::vector<PlannerWindow> windows;
    // The step is in seconds, with an interval below 1 minute treated as 1. For example, 5 minutes
    // gives 300.
    const long long step = 60LL * std::max(1, table.run.intervalMinutes);
    // Rows past currentRow are not yet written. The index is also clamped to the last row that
    // exists.
    const int last = std::min<int>(table.currentRow, static_cast<int>(table.rows.size()) - 1);
    for (int i = 1; i <= last; ++i) {
        const PlannerRow& row = table.rows[i];
        // Non-data rows such as day labels do not close a window themselves; only the time gap
        // checked below does.
        if (row.kind != PlannerRowKind::Data || !row.values.utc.isValid())
            continue;
        const PlannerRowValues& v = row.values;
        // A new window opens when the gap from the last window's end is not exactly one step. For
        // example, with a step of 300, an end of 14:05 and a next row at 14:15, the gap is 600 and
        // a new window opens. Repeated or backward times also open one.
        if (windows.empty() || windows.back().end.secsTo(v.utc) != step)
            windows.push_back(Open(v));
        Add(windows.back(), v);
    }
    return windows;
}

QString PlannerIsoMinute(const QDateTime& utc)
{
    // The time is converted to UTC first, so "Z" is correct whatever zone the value carries.
    return utc.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm")) + QLatin1Char('Z');
}

QString PlannerWindowLine(const PlannerWindow& w)
{
    // Whole minutes, rounded down.
    const long long minutes = w.start.secsTo(w.end) / 60;
    // The end date is shown only when it differs from the start date.
    const QString endText = w.end.date() == w.start.date()
                                ? w.end.toString(QStringLiteral("HH:mm"))
                                : w.end.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    QString line = QStringLiteral("%1\u2013%2 UTC (%3 h %4 min, %5 samples)  max el home %6\u00B0")
                       .arg(w.start.toString(QStringLiteral("yyyy-MM-dd HH:mm")), endText)
                       .arg(minutes / 60)
                       .arg(minutes % 60, 2, 10, QLatin1Char('0'))
                       .arg(w.samples)
                       .arg(Number(w.homeMaxElevation, 1));
    if (w.dxMaxElevation)
        line += QStringLiteral(", Dx %1\u00B0").arg(Number(*w.dxMaxElevation, 1));
    auto widths = [](const PlannerRange& r) {
        return QStringLiteral("%1\u2013%2").arg(Number(r.min, 0), Number(r.max, 0));
    };
    line += QStringLiteral("  width Hz home %1").arg(widths(w.homeWidthHz));
    if (w.dxWidthHz)
        line += QStringLiteral(", Dx %1").arg(widths(*w.dxWidthHz));
    if (w.pathWidthHz)
        line += QStringLiteral(", B@A %1").arg(widths(*w.pathWidthHz));
    // "to" rather than a dash: spatial offsets may be negative.
    if (w.spatialDeg)
        line += QStringLiteral("  spatial %1 to %2\u00B0")
                    .arg(Number(w.spatialDeg->min, 0), Number(w.spatialDeg->max, 0));
    line += QStringLiteral("  dB %1").arg(Number(w.dbStart, 2));
    return line;
}

QStringList PlannerWindowLines(const PlannerTable& table)
{
    QStringList lines;
    for (const PlannerWindow& w : PlannerWindows(table))
        lines << PlannerWindowLine(w);
    // The "no window" message appears only when a run has a valid first date. Otherwise the list
    // stays empty.
    if (lines.isEmpty() && table.run.from.isValid())
        lines << QStringLiteral("No common Moon window within the limits.");
    return lines;
}

QString PlannerBandName(long double frequencyGHz)
{
    // A frequency inside a known band shows that band's caption. Any other frequency shows the
    // number with three decimals and "GHz".
    const int band = BandIndexForFrequency(frequencyGHz);
    if (band >= 0)
        return QString::fromLatin1(Bands[band].Caption);
    return FormatFixed(frequencyGHz, 15, 3) + QStringLiteral(" GHz");
}

QString PlannerTitle(const PlannerRunSettings& run)
{
    auto station = [](const QString& call, const QString& grid) {
        // A blank call becomes "(no call)". The grid is appended only when it is not blank.
        const QString c = call.trimmed().isEmpty() ? QStringLiteral("(no call)") : call.trimmed();
        return grid.trimmed().isEmpty() ? c : c + QLatin1Char(' ') + grid.trimmed();
    };
    QString title = QStringLiteral("Home %1").arg(station(run.homeCall, run.homeGrid));
    title += run.withDx ? QStringLiteral(" \u2013 Dx %1").arg(station(run.dxCall, run.dxGrid))
                        : QStringLiteral(" \u2013 no Dx station");
    // A single date is shown when both dates are the same or the end date is invalid.
    const QString dates = run.from == run.to || !run.to.isValid()
                              ? run.from.toString(QStringLiteral("yyyy-MM-dd"))
                              : QStringLiteral("%1 to %2")
                                    .arg(run.from.toString(QStringLiteral("yyyy-MM-dd")),
                                         run.to.toString(QStringLiteral("yyyy-MM-dd")));
    title += QStringLiteral("  |  %1  |  %2 UTC  |  every %3 min  |  home el %4\u2013%5\u00B0")
                 .arg(PlannerBandName(run.frequencyGHz), dates)
                 .arg(run.intervalMinutes)
                 .arg(Limit(run.minHomeElevation), Limit(run.maxHomeElevation));
    // The Dx limits are shown with a Dx station. The below-the-horizon note is shown only without
    // one.
    if (run.withDx)
        title +=
            QStringLiteral(", Dx el %1\u2013%2\u00B0, spatial \u2264 %3\u00B0")
                .arg(Limit(run.minDxElevation), Limit(run.maxDxElevation), Limit(run.spatialLimit));
    else if (run.belowHorizon)
        title += QStringLiteral(", below the horizon too");
    return title;
}
