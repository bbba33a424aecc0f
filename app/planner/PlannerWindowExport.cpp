// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlannerWindowExport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QStringList>
#include <cmath>

#include "FormatFixed.h"
#include "IcsText.h"

namespace
{

QJsonValue JsonValue(double value)
{
    // NaN and infinities are not valid JSON numbers, so they are written as null.
    if (!std::isfinite(value))
        return QJsonValue(QJsonValue::Null);
    // -0 compares equal to 0, so this comparison turns -0 into +0.
    return value == 0 ? 0.0 : value; // never -0
}

QJsonValue JsonValue(const std::optional<double>& value)
{
    return value ? JsonValue(*value) : QJsonValue(QJsonValue::Null);
}

QJsonValue JsonRange(const std::optional<PlannerRange>& range)
{
    if (!range)
        return QJsonValue(QJsonValue::Null);
    // A range is written as a two-element array, [min, max].
    return QJsonArray{JsonValue(range->min), JsonValue(range->max)};
}

// Shortest text that reads back as the same double; empty for none.
QString CsvNumber(const std::optional<double>& value)
{
    if (!value || !std::isfinite(*value))
        return QString();
    // FloatingPointShortest picks the shortest text that reads back as the same double; for
    // example, 0.1 gives "0.1". A non-finite value gives an empty field like an absent one.
    return QString::number(*value == 0 ? 0.0 : *value, 'g', QLocale::FloatingPointShortest);
}

QString Fixed(double value, int decimals)
{
    return FormatFixed(value, 15, decimals);
}

QString RangeText(const PlannerRange& r, int decimals, const QString& unit)
{
    // Produces "<min> to <max><unit>". The unit carries its own leading space, as in " Hz".
    return QStringLiteral("%1 to %2%3").arg(Fixed(r.min, decimals), Fixed(r.max, decimals), unit);
}

QString Description(const PlannerWindow& w)
{
    QStringList lines;
    // One line per figure. The Dx, B@A and spatial lines appear only when the window has those
    // values.
    lines << QStringLiteral("%1 samples, %2 to %3 UTC")
                 .arg(w.samples)
                 .arg(PlannerIsoMinute(w.start), PlannerIsoMinute(w.end));
    lines << QStringLiteral("Home Moon elevation max %1 deg").arg(Fixed(w.homeMaxElevation, 2));
    if (w.dxMaxElevation)
        lines << QStringLiteral("Dx Moon elevation max %1 deg").arg(Fixed(*w.dxMaxElevation, 2));
    lines << QStringLiteral("Home signal width %1").arg(RangeText(w.homeWidthHz, 0, " Hz"));
    if (w.dxWidthHz)
        lines << QStringLiteral("Dx signal width %1").arg(RangeText(*w.dxWidthHz, 0, " Hz"));
    if (w.pathWidthHz)
        lines << QStringLiteral("B@A signal width %1").arg(RangeText(*w.pathWidthHz, 0, " Hz"));
    if (w.spatialDeg)
        lines << QStringLiteral("Spatial offset %1").arg(RangeText(*w.spatialDeg, 0, " deg"));
    lines << QStringLiteral("Path loss change at start %1 dB").arg(Fixed(w.dbStart, 2));
    return lines.join(QLatin1Char('\n'));
}

} // namespace

QByteArray PlannerWindowsJson(const std::vector<PlannerWindow>& windows)
{
    // Written by hand to keep the fields in the order a reader expects
    // (QJsonObject sorts its keys); each value is serialised by QJsonDocument.
    auto text = [](const QJsonValue& value) {
        // Wrapping the value in a one-element array lets QJsonDocument serialise a bare number,
        // string or null. mid() then strips the outer brackets; for example, [[1,2]] becomes
        // [1,2].
        const QByteArray list = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        return list.mid(1, list.size() - 2);
    };
    QByteArray out = "{\"windows\": [";
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const PlannerWindow& w = windows[i];
        // An array rather than a QJsonObject, so the keys come out in exactly this order.
        const std::pair<const char*, QJsonValue> fields[] = {
            {"start", PlannerIsoMinute(w.start)},
            {"end", PlannerIsoMinute(w.end)},
            {"samples", w.samples},
            {"home_max_el", JsonValue(w.homeMaxElevation)},
            {"dx_max_el", JsonValue(w.dxMaxElevation)},
            {"home_width_hz", JsonRange(w.homeWidthHz)},
            {"dx_width_hz", JsonRange(w.dxWidthHz)},
            {"path_width_hz", JsonRange(w.pathWidthHz)},
            {"spatial_deg", JsonRange(w.spatialDeg)},
            {"db_start", JsonValue(w.dbStart)},
        };
        // Each window sits on its own line, indented two spaces. A comma goes before every window
        // except the first.
        out += i == 0 ? "\n  {" : ",\n  {";
        bool first = true;
        for (const auto& [key, value] : fields) {
            out += first ? "" : ", ";
            out += '"' + QByteArray(key) + "\": " + text(value);
            first = false;
        }
        out += '}';
    }
    // An empty list stays on one line as {"windows": []}.
    out += windows.empty() ? "]}\n" : "\n]}\n";
    return out;
}

QString PlannerWindowsCsv(const std::vector<PlannerWindow>& windows)
{
    QString out = QStringLiteral(
        "start (UTC ISO 8601),end (UTC ISO 8601),samples,home max el (deg),dx max el (deg),"
        "home width min (Hz),home width max (Hz),dx width min (Hz),dx width max (Hz),"
        "B@A width min (Hz),B@A width max (Hz),spatial min (deg),spatial max (deg),"
        "dB at start\r\n");
    // low and high split an optional range into two optional numbers. An absent range therefore
    // gives two empty CSV fields.
    auto low = [](const std::optional<PlannerRange>& r) {
        return r ? std::optional<double>(r->min) : std::nullopt;
    };
    auto high = [](const std::optional<PlannerRange>& r) {
        return r ? std::optional<double>(r->max) : std::nullopt;
    };
    for (const PlannerWindow& w : windows) {
        // homeWidthHz is always present; it is wrapped in an optional only so low and high can be
        // reused.
        const std::optional<PlannerRange> home = w.homeWidthHz;
        const QStringList fields = {PlannerIsoMinute(w.start),      PlannerIsoMinute(w.end),
                                    QString::number(w.samples),     CsvNumber(w.homeMaxElevation),
                                    CsvNumber(w.dxMaxElevation),    CsvNumber(low(home)),
                                    CsvNumber(high(home)),          CsvNumber(low(w.dxWidthHz)),
                                    CsvNumber(high(w.dxWidthHz)),   CsvNumber(low(w.pathWidthHz)),
                                    CsvNumber(high(w.pathWidthHz)), CsvNumber(low(w.spatialDeg)),
                                    CsvNumber(high(w.spatialDeg)),  CsvNumber(w.dbStart)};
        // Each line, the header included, ends in CR LF.
        out += fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return out;
}

QByteArray PlannerWindowsIcs(const std::vector<PlannerWindow>& windows,
                             const PlannerRunSettings& run)
{
    // The stamp comes from the run date, or a fixed date when that is invalid. Either way, the
    // same run yields identical output.
    const QDateTime stamp(run.from.isValid() ? run.from : QDate(2000, 1, 1), QTime(0, 0), Qt::UTC);
    // Blank call signs are replaced by generic words so the summary and uid never contain an empty
    // name.
    const QString home =
        run.homeCall.trimmed().isEmpty() ? QStringLiteral("home") : run.homeCall.trimmed();
    const QString dx =
        run.dxCall.trimmed().isEmpty() ? QStringLiteral("the Dx station") : run.dxCall.trimmed();
    const QString band = PlannerBandName(run.frequencyGHz);
    std::vector<IcsEvent> events;
    for (const PlannerWindow& w : windows) {
        const QString summary = run.withDx ? QStringLiteral("EME with %1, %2").arg(dx, band)
                                           : QStringLiteral("Moon up at %1, %2").arg(home, band);
        // The uid is built from the start stamp, the home call and, with a Dx station, the Dx
        // call, with spaces removed. Exporting the same window again gives the same uid; without
        // Dx the third part is empty.
        const QString uid = QStringLiteral("%1-%2-%3@tavrel")
                                .arg(IcsStamp(w.start), home, run.withDx ? dx : QString())
                                .remove(QLatin1Char(' '));
        events.push_back({uid, w.start, w.end, summary, Description(w)});
    }
    return IcsCalendar(QStringLiteral("-//Tavrel//Moon windows//EN"), stamp, events);
}
