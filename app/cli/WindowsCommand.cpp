// SPDX-License-Identifier: GPL-3.0-or-later
// tavrel-cli windows: the common Moon windows of a planner run, as text,
// JSON, CSV or an iCalendar file.

#include "SweepCommands.h"

#include "CliSupport.h"
#include "PlannerOptions.h"

#include "PlannerWindowExport.h"
#include "PlannerWindows.h"

namespace
{

const QString Command = QStringLiteral("windows");

} // namespace

int RunWindowsCommand(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "The common Moon windows of the planner table (the same options as 'planner'): each "
        "unbroken run of kept samples, with its start and end (UTC), samples, highest "
        "elevations, signal-width and spatial-offset ranges and the path-loss change at "
        "its start."));
    AddPlannerOptions(parser);
    parser.addOptions({
        {"json", "Write the windows as JSON."},
        {"csv", "Write one comma-separated line per window."},
        {"ics", "Write an iCalendar file with one event per window."},
    });
    if (!ParseArguments(parser, arguments, Command))
        return ExitUsage;
    // Counts the format flags that are set; two or more is a usage error, and none gives the plain
    // text list.
    if (int(parser.isSet("json")) + int(parser.isSet("csv")) + int(parser.isSet("ics")) > 1)
        return UsageError(Command, QStringLiteral("choose one of --json, --csv and --ics"));
    // An empty result ends the command with ExitUsage; no message is added here.
    const std::optional<PlannerTable> table = PlannerTableFromOptions(parser, Command);
    if (!table)
        return ExitUsage;
    // The windows are worked out once and shared by every output format.
    const std::vector<PlannerWindow> windows = PlannerWindows(*table);
    if (parser.isSet("json")) {
        // The JSON and the iCalendar text come as bytes and are read as UTF-8 before they are
        // printed.
        PrintOut(QString::fromUtf8(PlannerWindowsJson(windows)));
    } else if (parser.isSet("csv")) {
        PrintOut(PlannerWindowsCsv(windows));
    } else if (parser.isSet("ics")) {
        PrintOut(QString::fromUtf8(PlannerWindowsIcs(windows, table->run)));
    } else {
        // The text form is the run's title, then one line per window, with a closing note when
        // there is no window, so the output is never only the title.
        QString out = PlannerTitle(table->run) + u'\n';
        for (const PlannerWindow& w : windows)
            out += PlannerWindowLine(w) + u'\n';
        if (windows.empty())
            out += QStringLiteral("No common window within the limits.\n");
        PrintOut(out);
    }
    return ExitOk;
}
