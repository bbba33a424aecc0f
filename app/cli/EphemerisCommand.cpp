// SPDX-License-Identifier: GPL-3.0-or-later
// tavrel-cli ephemeris: every quantity of the program's own Moon ephemeris for
// one instant and observer, as the result panels show it.

#include "CliCommands.h"
#include "CliSupport.h"

#include "AppState.h"
#include "EphemerisPanels.h"
#include "FormatFixed.h"
#include "OwnEphemeris.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <QRegularExpression>

#include <algorithm>

namespace
{

// The subcommand's name, used as the prefix of every usage error and help hint below.
const QString Command = QStringLiteral("ephemeris");

// Follows the panel structure: each panel has a title and rows, and each row has a caption and two
// parallel arrays, values and texts, with one entry per box. A box without a value gives null in
// values, while its text is still kept. The topocentric librations belong to no panel, so they are
// added beside the panels.
QJsonObject PanelsJson(const EphemerisPanelSet& panels, const AppState& s)
{
    QJsonArray panelArray;
    for (const EphemerisPanel& panel : panels) {
        QJsonArray rows;
        for (const EphemerisRow& row : panel.Rows) {
            QJsonArray values, texts;
            for (const EphemerisBox& box : row.Boxes) {
                values.append(box.HasValue ? JsonNumber(box.Value) : QJsonValue(QJsonValue::Null));
                texts.append(box.Text);
            }
            rows.append(
                QJsonObject{{"caption", row.Caption}, {"values", values}, {"texts", texts}});
        }
        panelArray.append(QJsonObject{{"title", panel.Title}, {"rows", rows}});
    }
    return QJsonObject{{"panels", panelArray},
                       {"TopoLibrationLatitude", JsonNumber(s.TopoLibrationLatitude)},
                       {"TopoLibrationLongitude", JsonNumber(s.TopoLibrationLongitude)}};
}

QString PanelsText(const EphemerisPanelSet& panels, const AppState& s)
{
    // One caption width is taken across all panels, so the boxes line up down the whole output and
    // not just within one panel.
    qsizetype captionWidth = 0;
    for (const EphemerisPanel& panel : panels)
        for (const EphemerisRow& row : panel.Rows)
            captionWidth = std::max(captionWidth, row.Caption.size());

    QString out;
    for (const EphemerisPanel& panel : panels) {
        out += panel.Title.trimmed() + u'\n';
        for (const EphemerisRow& row : panel.Rows) {
            // Line rows have no columns, so LineText supplies their whole text after the indent.
            if (row.IsLine) {
                out += QStringLiteral("  ") + LineText(row) + u'\n';
                continue;
            }
            QString line = QStringLiteral("  ") + row.Caption.leftJustified(captionWidth);
            for (const EphemerisBox& box : row.Boxes)
                line += QStringLiteral("  ") + box.Text.rightJustified(22);
            // A row whose caption and boxes are all blank becomes an empty line. Other rows lose
            // the trailing spaces left by padding, so no line ends in whitespace.
            out += line.trimmed().isEmpty() ? QString() : line.remove(QRegularExpression("\\s+$"));
            out += u'\n';
        }
        out += u'\n';
    }
    // Both librations are written by FormatFixed with 18 and 15. Their labels are padded so the
    // two values start in the same column.
    out += QStringLiteral("TopoLibrationLatitude   %1\n")
               .arg(FormatFixed(s.TopoLibrationLatitude, 18, 15));
    out += QStringLiteral("TopoLibrationLongitude  %1\n")
               .arg(FormatFixed(s.TopoLibrationLongitude, 18, 15));
    return out;
}

} // namespace

int RunEphemerisCommand(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("The program's own Moon ephemeris for one UTC instant and observer: "
                       "time, Sun, Moon, sub-Earth and sub-solar points, illumination, bright "
                       "limb, rotation axis, topocentric corrections and numerical results."));
    parser.addOptions({
        {"date", "UTC date of the calculation.", "YYYY-MM-DD"},
        {"time", "UTC time of the calculation.", "HH:MM"},
        {"lon", "Observer longitude in degrees, east positive (-180 to 180).", "DEG"},
        {"lat", "Observer latitude in degrees, north positive (-90 to 90).", "DEG"},
        {"json", "Write JSON instead of aligned text."},
    });
    // When parsing fails, only the exit code is returned from here.
    if (!ParseArguments(parser, arguments, Command))
        return ExitUsage;

    // All four options are required and are checked in this order, so only the first missing one
    // is reported.
    const auto dateText = RequiredValue(parser, "date", Command);
    if (!dateText)
        return ExitUsage;
    const auto timeText = RequiredValue(parser, "time", Command);
    if (!timeText)
        return ExitUsage;
    const auto lonText = RequiredValue(parser, "lon", Command);
    if (!lonText)
        return ExitUsage;
    const auto latText = RequiredValue(parser, "lat", Command);
    if (!latText)
        return ExitUsage;

    // The parsers share one error string. Each parser fills it just before its result is tested,
    // so the message always belongs to the option named in front of it.
    QString error;
    const auto date = ParseDate(*dateText, error);
    if (!date)
        return UsageError(Command, "--date: " + error);
    const auto time = ParseTime(*timeText, error);
    if (!time)
        return UsageError(Command, "--time: " + error);
    const auto lon = ParseNumber(*lonText, -180, 180, error);
    if (!lon)
        return UsageError(Command, "--lon: " + error);
    const auto lat = ParseNumber(*latText, -90, 90, error);
    if (!lat)
        return UsageError(Command, "--lat: " + error);

    // The parsed values go into a fresh state, with the observer in both degrees and radians. The
    // uint16_t casts keep their values, because years have at most four digits (up to 9999) and
    // the other fields are small.
    AppState s;
    s.CalcYear = static_cast<uint16_t>(date->Year);
    s.CalcMonth = static_cast<uint16_t>(date->Month);
    s.CalcDay = static_cast<uint16_t>(date->Day);
    s.CalcHour = static_cast<uint16_t>(time->Hour);
    s.CalcMinute = static_cast<uint16_t>(time->Minute);
    s.ObserverLongitudeDeg = *lon;
    s.ObserverLongitudeRad = *lon * DegToRad;
    s.ObserverLatitudeDeg = *lat;
    s.ObserverLatitudeRad = *lat * DegToRad;
    // The ephemeris is computed from the state just filled. The panels and the two librations
    // written below are then read from that same state.
    ComputeOwnEphemeris(s);

    const EphemerisPanelSet panels = BuildEphemerisPanels(s.Ephemeris);
    // --json writes the indented Qt JSON of the panels; without it the output is the aligned text.
    if (parser.isSet("json"))
        PrintOut(QString::fromUtf8(
            QJsonDocument(PanelsJson(panels, s)).toJson(QJsonDocument::Indented)));
    else
        PrintOut(PanelsText(panels, s));
    return ExitOk;
}
