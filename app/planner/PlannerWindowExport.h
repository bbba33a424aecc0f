// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "PlannerWindows.h"

// The common windows of a run in three forms: JSON for scripts, one CSV line
// per window, and an iCalendar file (one event per window) for calendars.

// {"windows": [{"start": "2026-12-01T14:05Z", "end": …, "samples": 68,
// "home_max_el": …, "dx_max_el": …, "home_width_hz": [min, max],
// "dx_width_hz": …, "path_width_hz": …, "spatial_deg": …, "db_start": …}]};
// the Dx fields are null without a Dx station.
QByteArray PlannerWindowsJson(const std::vector<PlannerWindow>& windows);

// A header line, then one line per window; CR LF line ends.
QString PlannerWindowsCsv(const std::vector<PlannerWindow>& windows);

// An iCalendar file: one VEVENT per window in UTC, summary naming the Dx call
// sign and band, the figures in the description. The time stamp is the
// run's first date at 00:00 UTC so that the same run gives the same file.
QByteArray PlannerWindowsIcs(const std::vector<PlannerWindow>& windows,
                             const PlannerRunSettings& run);
