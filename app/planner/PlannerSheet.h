// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "PlannerTable.h"

// The planner table for a spreadsheet: one header line naming each column
// with its unit, then one line per data row (no day labels or separators).
// Times are ISO 8601 date-times (UTC with "Z", local ones with their offset),
// numbers are plain numbers with a decimal point at the table's precision,
// and a value the table leaves empty is an empty field. CR LF line ends.
QString PlannerSheet(const PlannerTable& table);

// Writes PlannerSheet as UTF-8 to `path`, replacing an existing file only once
// the new one is complete. On failure the old file stays and `errorText`
// receives the system's message.
bool WritePlannerSheet(const PlannerTable& table, const QString& path, QString& errorText);
