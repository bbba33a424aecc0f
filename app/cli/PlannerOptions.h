// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCommandLineParser>
#include <QString>
#include <optional>

#include "AppState.h"
#include "PlannerTable.h"

// The options `planner` and `windows` share: the stations and band (as every
// report), the date range, interval, limits, local-time offsets and the call
// signs and grid squares the output names.
void AddPlannerOptions(QCommandLineParser& parser);

// The same without the date range and interval, for reports that choose their
// own (`best`).
void AddPlannerLimitOptions(QCommandLineParser& parser);

// The state the limit options describe, as the planner window leaves it when
// it opens. After a usage error (reported on stderr) returns nothing.
std::optional<AppState> PlannerStateFromOptions(const QCommandLineParser& parser,
                                                const QString& command);

// Runs the planner table the options describe, as the planner window would.
// After a usage error (reported on stderr) returns nothing.
std::optional<PlannerTable> PlannerTableFromOptions(const QCommandLineParser& parser,
                                                    const QString& command);
