// SPDX-License-Identifier: GPL-3.0-or-later
// tavrel-cli day, window, week, elevation, doppler, spatial: the main window's
// charts as reports — the texts of their result boxes, or with --csv every
// plotted point.

#include "SweepCommands.h"

#include "CliSupport.h"
#include "StationOptions.h"

#include "AppState.h"
#include "ChartSet.h"
#include "FormatFixed.h"

#include <algorithm>
#include <cmath>

namespace
{

// command names the report and its options, kind is the chart number passed to SelectChart and
// used by ReportText, and title heads the text report.
struct ChartReport {
    const char* command;
    const char* description;
    int kind;
    const char* title;
};

// The day, window and week reports print result boxes or dates; elevation, doppler and spatial
// print only the summary lines their kinds add.
const ChartReport Reports[] = {
    {"day", "Libration rate and signal width over the UTC day, with their minima and maxima.", 1,
     "Libration Rate / Signal Width"},
    {"window",
     "Signal width over the UTC day with its own minima and maxima, shown between the start "
     "and end hours.",
     5, "Signal Width - Time Window"},
    {"week", "Signal width over the calculation day and the six days after it.", 7,
     "Libration over 7 days"},
    {"elevation", "Moon elevation at both stations every 10 minutes.", 3, "Elevation Window"},
    {"doppler", "Each station's own echo Doppler every minute while the Moon is up.", 6, "Doppler"},
    {"spatial", "Spatial offset of both stations every minute while both see the Moon.", 4,
     "Spatial Offset"},
};

// A result box: heading, then its lines; a B-at-A line has no heading.
struct Box {
    // The box prints only while this slot is shown; lineCount says how many entries of lines are
    // printed.
    ResultSlot shown;
    const char* heading;
    ResultSlot lines[2];
    int lineCount;
};

// Each of the four extreme boxes has a heading and two indented lines, its time and its place. The
// two path boxes have no heading and print their single slot as one line; their second entry is
// filled but never read.
std::vector<Box> Boxes(const ExtremeResultSlots& slots)
{
    auto extreme = [](const ExtremeSlots& e, const char* heading) {
        return Box{e.box, heading, {e.when, e.where}, 2};
    };
    return {extreme(slots.homeMinimum, "Home Station Minimum Libration"),
            extreme(slots.homeMaximum, "Home Station Maximum Libration"),
            extreme(slots.dxMinimum, "Dx Station Minimum Libration"),
            extreme(slots.dxMaximum, "Dx Station Maximum Libration"),
            Box{slots.pathMinimum, nullptr, {slots.pathMinimum, slots.pathMinimum}, 1},
            Box{slots.pathMaximum, nullptr, {slots.pathMaximum, slots.pathMaximum}, 1}};
}

// Series 2, 3 and 5 of a libration chart map to roles 0, 1 and 2; in other charts the series
// number is capped at 2. So chart 7 series 5 is "B at A width" and chart 3 series 0 is "Station A
// elevation".
QString SeriesName(const SeriesRef& ref)
{
    static const char* const who[] = {"Station A", "Station B", "B at A"};
    // Charts 1, 2 and 7 keep home, Dx and B at A in series 2, 3 and 5.
    const bool libration = ref.chart == 1 || ref.chart == 2 || ref.chart == 7;
    const int role = libration ? (ref.series == 2   ? 0
                                  : ref.series == 3 ? 1
                                                    : 2)
                               : std::min(ref.series, 2);
    const char* what = ref.chart == 1   ? "rate"
                       : ref.chart == 3 ? "elevation"
                       : ref.chart == 4 ? "spatial offset"
                       : ref.chart == 6 ? "Doppler"
                                        : "width";
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(who[role]), QString::fromLatin1(what));
}

// Minutes count from 00:00, so 605 prints as "10:05" and 1440 as "24:00".
QString Clock(int minute)
{
    return QStringLiteral("%1:%2")
        .arg(minute / 60, 2, 10, QLatin1Char('0'))
        .arg(minute % 60, 2, 10, QLatin1Char('0'));
}

// A zero, negative zero included, prints as "0"; other values get up to 15 significant digits.
QString CsvNumber(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    return QString::number(value, 'g', 15);
}

// One line per point, series after series in the order of r.points, under a single header line.
QString Csv(const SweepResult& r)
{
    QString out = QStringLiteral("chart,series,minute,value\n");
    for (const auto& [ref, points] : r.points)
        for (const ChartPoint& p : points)
            out += QStringLiteral("%1,%2,%3,%4\n")
                       .arg(ref.chart)
                       .arg(ref.series)
                       .arg(p.minute)
                       .arg(CsvNumber(p.value));
    return out;
}

// Boxes whose slot is not shown are skipped entirely, heading included.
QString BoxesText(const SweepResult& r, const ExtremeResultSlots& slots)
{
    QString out;
    for (const Box& box : Boxes(slots)) {
        if (!r.IsShown(box.shown))
            continue;
        if (box.heading)
            out += QString::fromLatin1(box.heading) + u'\n';
        for (int i = 0; i < box.lineCount; ++i)
            out += (box.heading ? QStringLiteral("  ") : QString()) + r.Text(box.lines[i]) + u'\n';
    }
    return out;
}

// Each series prints its point count, and when it has points also the times of its first and last
// one.
QString PointsText(const SweepResult& r)
{
    QString out;
    for (const auto& [ref, points] : r.points) {
        out += QStringLiteral("%1: %2 points").arg(SeriesName(ref)).arg(points.size());
        if (!points.empty())
            out += QStringLiteral(", %1 to %2")
                       .arg(Clock(points.front().minute), Clock(points.back().minute));
        out += u'\n';
    }
    return out;
}

QString ReportText(const ChartReport& report, const AppState& s, const SweepResult& r)
{
    QString out = StateSummary(s);
    out += QString::fromLatin1(report.title);
    // The day report takes its bottom axis caption from chart 2; every other report uses its own
    // chart.
    const int captionChart = report.kind == 1 ? 2 : report.kind;
    if (const auto caption = r.FinalAxis(captionChart, ChartAxis::Bottom).caption)
        out += QStringLiteral(", ") + *caption;
    out += u'\n';
    switch (report.kind) {
    case 1:
        out += BoxesText(r, DayResultSlots);
        break;
    case 5:
        out += QStringLiteral("Window %1 to %2\n")
                   .arg(r.Text(ResultSlot::WindowStartHour), r.Text(ResultSlot::WindowEndHour));
        out += BoxesText(r, WindowResultSlots);
        break;
    case 7:
        for (const ResultSlot label : WeekDateSlots)
            out += r.Text(label) + u'\n';
        break;
    case 6:
        out += QStringLiteral("Library frequency %1 MHz\n").arg(FormatFixed(s.FrequencyMHz, 18, 0));
        break;
    case 4:
        if (r.IsShown(ResultSlot::SingleStationNotice))
            out += QStringLiteral("Only one Station Selected ... No Spatial off set\n");
        break;
    default:
        break;
    }
    out += PointsText(r);
    return out;
}

int RunReport(const ChartReport& report, const QStringList& arguments)
{
    const QString command = QString::fromLatin1(report.command);
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(report.description));
    AddStationOptions(parser);
    parser.addOption({"csv", "Write every plotted point as chart,series,minute,value."});
    if (report.kind == 5)
        parser.addOptions({
            {"start-hour", "First hour shown, 0 to 24 (default: the set-up file).", "H"},
            {"end-hour", "Last hour shown, 0 to 24 (default: the set-up file).", "H"},
        });
    // ParseArguments reports its own errors, so a false return only needs the usage exit code.
    if (!ParseArguments(parser, arguments, command))
        return ExitUsage;

    AppState s;
    // The state is prepared before the hour options are read, so --start-hour and --end-hour
    // replace the set-up file's hours.
    if (!PrepareState(s, parser, command))
        return ExitUsage;
    if (report.kind == 5) {
        QString error;
        for (const char* option : {"start-hour", "end-hour"}) {
            if (!parser.isSet(option))
                continue;
            const auto hour = ParseNumber(parser.value(option), 0, 24, error);
            // Hours must be whole and within 0 to 24; "7.5" is rejected as not a whole hour.
            if (!hour || *hour != std::trunc(*hour))
                return UsageError(command, QStringLiteral("--%1: ").arg(option) +
                                               (hour ? QStringLiteral("not a whole hour") : error));
            (QLatin1String(option) == QLatin1String("start-hour") ? s.StartHour : s.EndHour) =
                static_cast<int32_t>(*hour);
        }
    }

    // SelectChart gives nothing for a chart kind it does not know, which is reported as a usage
    // error.
    const std::optional<SelectChartResult> r = SelectChart(s, report.kind);
    if (!r)
        return UsageError(command, QStringLiteral("no such chart"));
    // With --csv the point list replaces the whole text report, the station summary included.
    PrintOut(parser.isSet("csv") ? Csv(r->sweep) : ReportText(report, s, r->sweep));
    return ExitOk;
}

// A name missing from Reports falls back to the first entry, the day report.
const ChartReport& ReportNamed(const char* name)
{
    for (const ChartReport& r : Reports)
        if (qstrcmp(r.command, name) == 0)
            return r;
    return Reports[0];
}

} // namespace

// Each command wrapper only picks its table entry; options and output all come from RunReport.
int RunDayCommand(const QStringList& arguments)
{
    return RunReport(ReportNamed("day"), arguments);
}

int RunWindowCommand(const QStringList& arguments)
{
    return RunReport(ReportNamed("window"), arguments);
}

int RunWeekCommand(const QStringList& arguments)
{
    return RunReport(ReportNamed("week"), arguments);
}

int RunElevationCommand(const QStringList& arguments)
{
    return RunReport(ReportNamed("elevation"), arguments);
}

int RunDopplerCommand(const QStringList& arguments)
{
    return RunReport(ReportNamed("doppler"), arguments);
}

int RunSpatialCommand(const QStringList& arguments)
{
    return RunReport(ReportNamed("spatial"), arguments);
}
