// SPDX-License-Identifier: GPL-3.0-or-later
// tavrel-cli best: the libration nodes of a station pair's common Moon windows
// over the coming weeks, ranked; as text, JSON, CSV or an iCalendar file.

#include "SweepCommands.h"

#include "CliSupport.h"
#include "PlannerOptions.h"

#include "BestTimes.h"
#include "BestTimesExport.h"

#include <QDateTime>
#include <cmath>

namespace
{

// Names the command in this file's usage errors, including those reported by the option helpers
// below.
const QString Command = QStringLiteral("best");

// Leaves field at its default when the option is absent. Otherwise the value must parse within
// min..max and have no fraction: "--days 2.5" fails with "not a whole number", while "--days 400"
// fails with ParseNumber's own range error. After reporting, it returns false and the caller exits
// with ExitUsage.
bool WholeOption(const QCommandLineParser& parser, const char* option, int min, int max, int& field)
{
    if (!parser.isSet(option))
        return true;
    QString error;
    const auto value = ParseNumber(parser.value(option), min, max, error);
    if (!value || *value != std::trunc(*value)) {
        UsageError(Command, QStringLiteral("--%1: ").arg(option) +
                                (value ? QStringLiteral("not a whole number") : error));
        return false;
    }
    field = static_cast<int>(*value);
    return true;
}

// Same pattern for the score weights, which accept any number from 0 to 1000, fractions included.
bool WeightOption(const QCommandLineParser& parser, const char* option, double& field)
{
    if (!parser.isSet(option))
        return true;
    QString error;
    const auto value = ParseNumber(parser.value(option), 0, 1000, error);
    if (!value) {
        UsageError(Command, QStringLiteral("--%1: ").arg(option) + error);
        return false;
    }
    field = static_cast<double>(*value);
    return true;
}

} // namespace

int RunBestCommand(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "The best times of a station pair: for each common Moon window of the planner (the "
        "same stations, band and limits) at one-minute resolution, the libration node (the "
        "narrowest B@A path width), the elevations, spatial offset, path loss and Sun-Moon "
        "separation there, ranked by a score (see the manual for the formula)."));
    AddPlannerLimitOptions(parser);
    parser.addOptions({
        {"from", "First date, UTC (default: today).", "YYYY-MM-DD"},
        {"days", "Number of dates from the first (default 28, at most 366).", "N"},
        {"top", "Show the N best windows (default 10; 0 shows all).", "N"},
        {"ghz",
         "Frequency of the signal widths in GHz when it is not the band's own (e.g. 10.368).",
         "GHZ"},
        {"weight-width", "Weight of the node's path width (default 8).", "W"},
        {"weight-loss", "Weight of the path loss (default 4).", "W"},
        {"weight-elevation", "Weight of the lower elevation (default 2).", "W"},
        {"weight-sun", "Weight of the Sun-Moon separation (default 1).", "W"},
        {"json", "Write the ranked windows as JSON."},
        {"csv", "Write one comma-separated line per window."},
        {"ics", "Write an iCalendar file with one event per window."},
    });
    if (!ParseArguments(parser, arguments, Command))
        return ExitUsage;
    // Counting the set flags rejects any two output formats given together; with none set, the
    // output is text.
    if (int(parser.isSet("json")) + int(parser.isSet("csv")) + int(parser.isSet("ics")) > 1)
        return UsageError(Command, QStringLiteral("choose one of --json, --csv and --ics"));

    std::optional<AppState> state = PlannerStateFromOptions(parser, Command);
    if (!state)
        return ExitUsage;
    // Best times need a pair of stations. ShowStationB equal to 1 marks that the planner options
    // produced a Dx station.
    if (state->ShowStationB != 1)
        return UsageError(Command,
                          QStringLiteral("best times need a Dx station; give it with --dx"));

    // The default start is today's date in UTC, not local time, so near midnight it can differ
    // from the local calendar.
    QDate from = QDateTime::currentDateTimeUtc().date();
    if (parser.isSet("from")) {
        QString error;
        const auto date = ParseDate(parser.value("from"), error);
        if (!date)
            return UsageError(Command, "--from: " + error);
        from = QDate(date->Year, date->Month, date->Day);
    }
    int days = 28;
    int top = 10;
    // The || stops at the first bad option, so only one error is reported. --top 0 passes here and
    // later means no cut.
    if (!WholeOption(parser, "days", 1, 366, days) || !WholeOption(parser, "top", 0, 100000, top))
        return ExitUsage;
    // --ghz replaces the state's frequency for this run only, within 0.05 to 300 GHz; without it
    // the planner state's own frequency is used.
    if (parser.isSet("ghz")) {
        QString error;
        const auto ghz = ParseNumber(parser.value("ghz"), 0.05L, 300, error);
        if (!ghz)
            return UsageError(Command, "--ghz: " + error);
        state->FrequencyGHz = *ghz;
    }
    BestTimeWeights weights;
    if (!WeightOption(parser, "weight-width", weights.width) ||
        !WeightOption(parser, "weight-loss", weights.loss) ||
        !WeightOption(parser, "weight-elevation", weights.elevation) ||
        !WeightOption(parser, "weight-sun", weights.sun))
        return ExitUsage;

    const BestTimesResult result = FindBestTimes(*state, from, days, weights);
    if (!result.error.isEmpty())
        return UsageError(Command, result.error);
    std::vector<BestTime> shown = result.times;
    // With 25 windows and --top 10, the first ten of result.times stay. With --top 0, or fewer
    // windows than top, all stay.
    if (top > 0 && shown.size() > static_cast<std::size_t>(top))
        shown.resize(top);

    // JSON records result.weights, the weights the search returned with its result. The iCalendar
    // form takes result.run, and the text form gets the whole result plus the shown rows.
    if (parser.isSet("json"))
        PrintOut(QString::fromUtf8(BestTimesJson(result.weights, shown)));
    else if (parser.isSet("csv"))
        PrintOut(BestTimesCsv(shown));
    else if (parser.isSet("ics"))
        PrintOut(QString::fromUtf8(BestTimesIcs(shown, result.run)));
    else
        PrintOut(BestTimesText(result, shown));
    return ExitOk;
}
