#pragma once

#include <QCommandLineParser>
#include <QString>
#include <optional>

#include "PlannerTable.h"

// The options `planner` and `windows` share: the stations and band (as every
// report), the date range, interval, limits, local-time offsets and the call
// signs and grid squares the output names.
void AddPlannerOptions(QCommandLineParser& parser);

// Runs the planner table the options describe, as the planner window would.
// After a usage error (reported on stderr) returns nothing.
std::optional<PlannerTable> PlannerTableFromOptions(const QCommandLineParser& parser,
                                                    const QString& command);
