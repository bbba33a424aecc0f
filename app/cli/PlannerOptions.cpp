// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlannerOptions.h"

#include "CliSupport.h"
#include "StationOptions.h"

#include "AppState.h"

#include <cmath>

namespace
{

// Longest run a report makes: a year of one-minute samples.
constexpr long long MaxSamples = 366LL * 1440;

// An absent option leaves the field unchanged, so a value already in the state stands. A present
// value must parse within [min, max], bounds included; otherwise the usage error names the option
// and the function returns false.
bool LimitOption(const QCommandLineParser& parser, const QString& command, const char* option,
                 long double& field, long double min, long double max)
{
    if (!parser.isSet(option))
        return true;
    QString error;
    const auto value = ParseNumber(parser.value(option), min, max, error);
    if (!value) {
        UsageError(command, QStringLiteral("--%1: ").arg(option) + error);
        return false;
    }
    field = *value;
    return true;
}

// The value is trimmed before its length is counted in QString units, so surrounding spaces do not
// count; for example, " AB1CD " counts as 5. Text longer than capacity is refused rather than cut.
bool TextOption(const QCommandLineParser& parser, const QString& command, const char* option,
                QString& field, int capacity)
{
    if (!parser.isSet(option))
        return true;
    const QString text = parser.value(option).trimmed();
    if (text.size() > capacity) {
        UsageError(command, QStringLiteral("--%1: '%2' is longer than %3 characters")
                                .arg(option, text)
                                .arg(capacity));
        return false;
    }
    field = text;
    return true;
}

} // namespace

// The station options come first, so any command that adds the limit options also accepts the
// stations.
void AddPlannerLimitOptions(QCommandLineParser& parser)
{
    AddStationOptions(parser);
    parser.addOptions({
        {"min-home-el", "Lowest home elevation kept, degrees (default 0).", "DEG"},
        {"max-home-el", "Highest home elevation kept, degrees (default 90).", "DEG"},
        {"min-dx-el", "Lowest Dx elevation kept (default: the set-up file).", "DEG"},
        {"max-dx-el", "Highest Dx elevation kept (default: the set-up file).", "DEG"},
        {"spatial-limit", "Largest spatial offset kept (default: the set-up file).", "DEG"},
        {"below-horizon", "Without a Dx station, keep every sample whatever the elevation."},
        {"home-offset", "Home UTC offset in hours (default: the set-up file).", "H"},
        {"dx-offset", "Dx UTC offset in hours (default: the set-up file).", "H"},
        {"daylight-saving", "Add an hour of daylight saving to the local times."},
        {"decimals", "Decimals of the azimuth and elevation columns (default 2).", "N"},
        {"home-call", "Home call sign (default: the set-up file).", "CALL"},
        {"dx-call", "Dx call sign (default: the set-up file).", "CALL"},
        {"home-grid", "Home grid square (default: the set-up file).", "LOCATOR"},
        {"dx-grid", "Dx grid square (default: the set-up file).", "LOCATOR"},
    });
}

// Adds the limit options, then the date range and the interval that a full planner table needs.
void AddPlannerOptions(QCommandLineParser& parser)
{
    AddPlannerLimitOptions(parser);
    parser.addOptions({
        {"from", "First date, UTC.", "YYYY-MM-DD"},
        {"to", "Last date, UTC (default: the first).", "YYYY-MM-DD"},
        {"interval", "Minutes between samples (default: the set-up file; 5 when below 1).", "MIN"},
    });
}

std::optional<AppState> PlannerStateFromOptions(const QCommandLineParser& parser,
                                                const QString& command)
{
    // The state is prepared first, so every option handled below overrides what that preparation
    // set.
    AppState s;
    if (!PrepareState(s, parser, command))
        return std::nullopt;
    QString error;
    // As the planner window leaves them when it opens.
    s.TargetIsSun = 0;
    s.PlannerBelowHorizon = parser.isSet("below-horizon") ? 1 : 0;
    // The home elevation limits always start at 0 and 90. The Dx limits and the spatial limit keep
    // their earlier values unless they are given.
    s.PlannerMinHomeElevation = 0;
    s.PlannerMaxHomeElevation = 90;
    // The options are checked in this order, and the chain stops at the first bad one, so only one
    // error is printed. Call signs may have up to 8 characters and grid squares up to 6.
    if (!LimitOption(parser, command, "min-home-el", s.PlannerMinHomeElevation, -90, 90) ||
        !LimitOption(parser, command, "max-home-el", s.PlannerMaxHomeElevation, -90, 90) ||
        !LimitOption(parser, command, "min-dx-el", s.PlannerMinDxElevation, -90, 90) ||
        !LimitOption(parser, command, "max-dx-el", s.PlannerMaxDxElevation, -90, 90) ||
        !LimitOption(parser, command, "spatial-limit", s.PlannerSpatialLimit, 0, 90) ||
        !LimitOption(parser, command, "home-offset", s.HomeUtcOffset, -24, 24) ||
        !LimitOption(parser, command, "dx-offset", s.DxUtcOffset, -24, 24) ||
        !TextOption(parser, command, "home-call", s.HomeCallSign, 8) ||
        !TextOption(parser, command, "dx-call", s.DxCallSign, 8) ||
        !TextOption(parser, command, "home-grid", s.HomeGridSquare, 6) ||
        !TextOption(parser, command, "dx-grid", s.DxGridSquare, 6))
        return std::nullopt;
    // Decimals must be a whole number from 0 to 18. A value such as 2.5 passes ParseNumber but
    // fails the trunc test and gets its own message.
    if (parser.isSet("decimals")) {
        const auto decimals = ParseNumber(parser.value("decimals"), 0, 18, error);
        if (!decimals || *decimals != std::trunc(*decimals)) {
            UsageError(command,
                       "--decimals: " + (decimals ? QStringLiteral("not a whole number") : error));
            return std::nullopt;
        }
        s.PlannerDecimals = static_cast<int32_t>(*decimals);
    }
    s.DaylightSaving = parser.isSet("daylight-saving") ? 1 : 0;
    return s;
}

std::optional<PlannerTable> PlannerTableFromOptions(const QCommandLineParser& parser,
                                                    const QString& command)
{
    // Any failure in the state or limit options ends here before the dates are read.
    std::optional<AppState> state = PlannerStateFromOptions(parser, command);
    if (!state)
        return std::nullopt;
    AppState& s = *state;

    // --from is required. --to defaults to the same day, which gives a range of one day.
    const auto fromText = RequiredValue(parser, "from", command);
    if (!fromText)
        return std::nullopt;
    QString error;
    const auto from = ParseDate(*fromText, error);
    if (!from) {
        UsageError(command, "--from: " + error);
        return std::nullopt;
    }
    auto to = from;
    if (parser.isSet("to")) {
        to = ParseDate(parser.value("to"), error);
        if (!to) {
            UsageError(command, "--to: " + error);
            return std::nullopt;
        }
    }
    // The interval must be a whole number of minutes from 1 to 100000; a fraction fails the same
    // way as for --decimals.
    if (parser.isSet("interval")) {
        const auto interval = ParseNumber(parser.value("interval"), 1, 100000, error);
        if (!interval || *interval != std::trunc(*interval)) {
            UsageError(command,
                       "--interval: " +
                           (interval ? QStringLiteral("not a whole number of minutes") : error));
            return std::nullopt;
        }
        s.PlannerIntervalMinutes = static_cast<int32_t>(*interval);
    }

    const QDate start(from->Year, from->Month, from->Day);
    const QDate end(to->Year, to->Month, to->Day);
    // A set-up interval below 1 counts as 5, both here and in the message. For example, 366 days
    // at 1 minute give 527040 samples, exactly MaxSamples, which passes, while 367 days fail. An
    // end before the start gives a negative count and passes this check.
    const int interval = s.PlannerIntervalMinutes < 1 ? 5 : s.PlannerIntervalMinutes;
    if ((start.daysTo(end) + 1) * 1440 / interval > MaxSamples) {
        UsageError(command, QStringLiteral("the range holds more than %1 samples; "
                                           "shorten it or widen --interval")
                                .arg(MaxSamples));
        return std::nullopt;
    }

    // The headers are set from the state before PlanTable fills the rows for the dates from start
    // to end.
    PlannerTable table;
    SetPlannerHeaders(s, table);
    PlanTable(s, table, start, end);
    return table;
}
