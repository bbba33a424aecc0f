// SPDX-License-Identifier: GPL-3.0-or-later
#include "BestTimesExport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QStringList>
#include <cmath>

#include "FormatFixed.h"
#include "IcsText.h"
#include "PlannerWindows.h"

namespace
{

// Writes ranked best times in four forms: a fixed-width text table, JSON with keys in a set order,
// CSV with shortest round-trip numbers and CR LF ends, and an iCalendar file built through
// IcsCalendar. Small helpers normalise the figures first: Fixed pads to a set number of decimals,
// while JsonValue and CsvNumber turn non-finite values into null or an empty field and negative
// zero into zero. BestTimesText reuses the same heading and row functions the view lists. The JSON
// writer encodes each value through a one-element QJsonArray, so Qt does the value encoding while
// the key order stays as listed.
QString Fixed(double value, int decimals)
{
    return FormatFixed(value, 15, decimals);
}

QJsonValue JsonValue(double value)
{
    // NaN and infinities are written as an explicit JSON null.
    if (!std::isfinite(value))
        return QJsonValue(QJsonValue::Null);
    return value == 0 ? 0.0 : value; // never -0
}

// Shortest text that reads back as the same double.
QString CsvNumber(double value)
{
    // A non-finite figure leaves its CSV field empty, so the row still has all twelve columns.
    if (!std::isfinite(value))
        return QString();
    // FloatingPointShortest gives the fewest digits that read back to the same double, so 0.1 is
    // written as "0.1".
    return QString::number(value == 0 ? 0.0 : value, 'g', QLocale::FloatingPointShortest);
}

// A JSON object with its keys in the order given (QJsonObject sorts them).
QByteArray OrderedObject(const std::vector<std::pair<const char*, QJsonValue>>& fields)
{
    QByteArray out = "{";
    bool first = true;
    for (const auto& [key, value] : fields) {
        // The compact form of a one-element array is "[value]", and mid(1, size - 2) strips the
        // brackets, e.g. "[3.5]" becomes "3.5".
        const QByteArray list = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        // The separator goes before every field but the first, giving {"a": 1, "b": 2}.
        out += first ? "" : ", ";
        out += '"' + QByteArray(key) + "\": " + list.mid(1, list.size() - 2);
        first = false;
    }
    return out + '}';
}

QString WindowText(const BestTime& t)
{
    // The end shows only the time when the window stays within one date, and the month and day too
    // when it crosses midnight, e.g. "12-14 23:30–12-15 00:40".
    const QString end = t.windowEnd.date() == t.windowStart.date()
                            ? t.windowEnd.toString(QStringLiteral("HH:mm"))
                            : t.windowEnd.toString(QStringLiteral("MM-dd HH:mm"));
    return QStringLiteral("%1\u2013%2 (%3 min)")
        .arg(t.windowStart.toString(QStringLiteral("MM-dd HH:mm")), end)
        .arg(t.samples);
}

QString Description(const BestTime& t)
{
    QStringList lines;
    // The lines are joined with LF; IcsText later turns each LF into an escaped \n inside the
    // DESCRIPTION value.
    lines << QStringLiteral("Rank %1, score %2").arg(t.rank).arg(Fixed(t.score, 1));
    lines << QStringLiteral("Node %1: B@A signal width %2 Hz")
                 .arg(PlannerIsoMinute(t.node), Fixed(t.nodeWidthHz, 1));
    lines << QStringLiteral("Moon elevation home %1 deg, Dx %2 deg")
                 .arg(Fixed(t.homeElevation, 1), Fixed(t.dxElevation, 1));
    lines << QStringLiteral("Spatial offset %1 deg").arg(Fixed(t.spatialDeg, 0));
    lines << QStringLiteral("Path loss %1 dB").arg(Fixed(t.db, 2));
    lines << QStringLiteral("Sun-Moon separation %1 deg").arg(Fixed(t.sunMoonDeg, 1));
    lines << QStringLiteral("Window %1 to %2 UTC, %3 min")
                 .arg(PlannerIsoMinute(t.windowStart), PlannerIsoMinute(t.windowEnd))
                 .arg(t.samples);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

QString BestTimesHeading()
{
    return QStringLiteral("Rank  Score  Node (UTC)        B@A Hz  Home el  Dx el  Spatial     dB  "
                          "Sun-Moon  Window (UTC)");
}

QString BestTimeRow(const BestTime& t)
{
    // Each figure is right-aligned to its heading column. The node time's negative width -16 pads
    // it on the right. The window text comes last, so its varying length shifts no other column.
    return QStringLiteral("%1  %2  %3  %4  %5  %6  %7  %8  %9  %10")
        .arg(t.rank, 4)
        .arg(Fixed(t.score, 1), 5)
        .arg(t.node.toString(QStringLiteral("yyyy-MM-dd HH:mm")), -16)
        .arg(Fixed(t.nodeWidthHz, 1), 6)
        .arg(Fixed(t.homeElevation, 1), 7)
        .arg(Fixed(t.dxElevation, 1), 5)
        .arg(Fixed(t.spatialDeg, 0), 7)
        .arg(Fixed(t.db, 2), 5)
        .arg(Fixed(t.sunMoonDeg, 1), 8)
        .arg(WindowText(t));
}

QString BestTimesText(const BestTimesResult& r, const std::vector<BestTime>& times)
{
    QString out = PlannerTitle(r.run) + u'\n';
    out += QStringLiteral("Weights: width %1, loss %2, elevation %3, Sun %4\n")
               .arg(r.weights.width)
               .arg(r.weights.loss)
               .arg(r.weights.elevation)
               .arg(r.weights.sun);
    // With no windows the heading is left out, and a single explanatory line ends the text.
    if (times.empty())
        return out + QStringLiteral("No common window within the limits.\n");
    out += BestTimesHeading() + u'\n';
    for (const BestTime& t : times)
        out += BestTimeRow(t) + u'\n';
    return out;
}

QByteArray BestTimesJson(const BestTimeWeights& w, const std::vector<BestTime>& times)
{
    QByteArray out = "{\"weights\": " + OrderedObject({{"width", JsonValue(w.width)},
                                                       {"loss", JsonValue(w.loss)},
                                                       {"elevation", JsonValue(w.elevation)},
                                                       {"sun", JsonValue(w.sun)}});
    out += ", \"times\": [";
    for (std::size_t i = 0; i < times.size(); ++i) {
        const BestTime& t = times[i];
        // Each entry starts on its own line indented two spaces, with the comma placed before
        // every entry but the first.
        out += i == 0 ? "\n  " : ",\n  ";
        out += OrderedObject({
            {"rank", t.rank},
            {"score", JsonValue(t.score)},
            {"node", PlannerIsoMinute(t.node)},
            {"node_width_hz", JsonValue(t.nodeWidthHz)},
            {"home_el", JsonValue(t.homeElevation)},
            {"dx_el", JsonValue(t.dxElevation)},
            {"spatial_deg", JsonValue(t.spatialDeg)},
            {"db", JsonValue(t.db)},
            {"sun_moon_deg", JsonValue(t.sunMoonDeg)},
            {"window_start", PlannerIsoMinute(t.windowStart)},
            {"window_end", PlannerIsoMinute(t.windowEnd)},
            {"samples", t.samples},
        });
    }
    // An empty list closes as "times": []} on the same line. Otherwise the bracket goes on a new
    // line after the last entry, and both forms end with LF.
    out += times.empty() ? "]}\n" : "\n]}\n";
    return out;
}

QString BestTimesCsv(const std::vector<BestTime>& times)
{
    QString out = QStringLiteral(
        "rank,score,node (UTC ISO 8601),B@A width at node (Hz),home el (deg),dx el (deg),"
        "spatial (deg),dB,sun-moon (deg),window start (UTC ISO 8601),window end (UTC ISO 8601),"
        "samples\r\n");
    for (const BestTime& t : times) {
        // The fields follow the header's columns in order. Rank and samples are written as
        // integers, the times through PlannerIsoMinute and every other figure through CsvNumber.
        const QStringList fields = {QString::number(t.rank),       CsvNumber(t.score),
                                    PlannerIsoMinute(t.node),      CsvNumber(t.nodeWidthHz),
                                    CsvNumber(t.homeElevation),    CsvNumber(t.dxElevation),
                                    CsvNumber(t.spatialDeg),       CsvNumber(t.db),
                                    CsvNumber(t.sunMoonDeg),       PlannerIsoMinute(t.windowStart),
                                    PlannerIsoMinute(t.windowEnd), QString::number(t.samples)};
        out += fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return out;
}

QByteArray BestTimesIcs(const std::vector<BestTime>& times, const PlannerRunSettings& run)
{
    // An invalid first date falls back to a fixed day, so the stamp is still a valid UTC instant.
    const QDateTime stamp(run.from.isValid() ? run.from : QDate(2000, 1, 1), QTime(0, 0), Qt::UTC);
    // Blank call signs are replaced by wording, so an empty Dx call gives the summary "EME with
    // the Dx station, …".
    const QString home =
        run.homeCall.trimmed().isEmpty() ? QStringLiteral("home") : run.homeCall.trimmed();
    const QString dx =
        run.dxCall.trimmed().isEmpty() ? QStringLiteral("the Dx station") : run.dxCall.trimmed();
    const QString band = PlannerBandName(run.frequencyGHz);
    std::vector<IcsEvent> events;
    for (const BestTime& t : times) {
        const QString summary = QStringLiteral("EME with %1, %2: #%3, node %4Z")
                                    .arg(dx, band)
                                    .arg(t.rank)
                                    .arg(t.node.toString(QStringLiteral("HH:mm")));
        // Keyed by the window, not the rank, so a new ranking replaces events.
        const QString uid = QStringLiteral("best-%1-%2-%3@tavrel")
                                .arg(IcsStamp(t.windowStart), home, dx)
                                .remove(QLatin1Char(' '));
        // Spaces are removed from the UID, so with blank calls it reads "best-<window start
        // stamp>-home-theDxstation@tavrel". The description carries every figure, while the
        // summary names only the rank and node time.
        events.push_back({uid, t.windowStart, t.windowEnd, summary, Description(t)});
    }
    // IcsCalendar adds the calendar header, stamps every event with this same instant, escapes the
    // text and folds the lines.
    return IcsCalendar(QStringLiteral("-//Tavrel//Best times//EN"), stamp, events);
}
