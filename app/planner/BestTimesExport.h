// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "BestTimes.h"

// The ranked best times as a text table, JSON for scripts, one CSV line per
// window and an iCalendar file (one event per window), like the windows
// exports. Each takes the times in the order given (ranked, best first).

// The text table's heading and one window's line under it.
QString BestTimesHeading();
QString BestTimeRow(const BestTime& time);

// The run's title, the weights, a heading line and one line per window;
// a line saying so when there is none.
QString BestTimesText(const BestTimesResult& result, const std::vector<BestTime>& times);

// {"weights": {"width": 8, …}, "times": [{"rank": 1, "score": …,
// "node": "2026-12-14T03:12Z", "node_width_hz": …, "home_el": …, "dx_el": …,
// "spatial_deg": …, "db": …, "sun_moon_deg": …, "window_start": …,
// "window_end": …, "samples": …}]}
QByteArray BestTimesJson(const BestTimeWeights& weights, const std::vector<BestTime>& times);

// A header line, then one line per window; CR LF line ends.
QString BestTimesCsv(const std::vector<BestTime>& times);

// One VEVENT per window in UTC; the summary names the rank, the Dx call sign,
// the band and the node time; the time stamp is the run's first date at
// 00:00 UTC so that the same run gives the same file.
QByteArray BestTimesIcs(const std::vector<BestTime>& times, const PlannerRunSettings& run);
