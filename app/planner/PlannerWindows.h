// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "PlannerTable.h"

// The common Moon windows of a planner run: each maximal run of kept data
// rows whose sample times follow one another at the run's interval. A window
// starts at its first kept sample and ends at its last; the figures are the
// rows' numbers before formatting.

struct PlannerRange {
    double min = 0, max = 0;
};

struct PlannerWindow {
    QDateTime start, end; // UTC
    int samples = 0;
    double homeMaxElevation = 0;
    PlannerRange homeWidthHz;
    double dbStart = 0; // the path-loss change at the first sample
    // With a Dx station only.
    std::optional<double> dxMaxElevation;
    std::optional<PlannerRange> dxWidthHz, pathWidthHz, spatialDeg;
};

std::vector<PlannerWindow> PlannerWindows(const PlannerTable& table);

// "2026-12-01T14:05Z"
QString PlannerIsoMinute(const QDateTime& utc);

// One line for the window list: start and end, length, samples and figures.
QString PlannerWindowLine(const PlannerWindow& window);

// The window list's lines for a table: one per window; after a run without
// any window one line saying so; nothing before a run.
QStringList PlannerWindowLines(const PlannerTable& table);

// The band as the band selector names it, or the frequency in GHz.
QString PlannerBandName(long double frequencyGHz);

// The run described in one line: stations, band, dates, interval and limits.
QString PlannerTitle(const PlannerRunSettings& run);
