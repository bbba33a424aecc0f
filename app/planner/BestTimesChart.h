// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <vector>

#include "BestTimes.h"
#include "PlannerTable.h"

// What the best-times chart shows: one mark per window at its node time
// (x, milliseconds since 1970 UTC) and node width (y, Hz), in one series per
// class of path loss so that the colour tells the loss.

inline constexpr int BestTimesLossClassCount = 4;

struct BestTimesLossClass {
    double lowestDb; // a figure at or above it belongs here (the last class: any)
    const char* name;
    Rgb colour;
};

// Near perigee (green) to near apogee (red).
extern const std::array<BestTimesLossClass, BestTimesLossClassCount> BestTimesLossClasses;

// The class of a path-loss figure, 0 = least loss.
int BestTimesLossClassOf(double db);

struct BestTimesMark {
    qint64 msecs = 0; // node time
    double widthHz = 0;
    int timeIndex = 0; // into the times the chart was made from
};

struct BestTimesChartData {
    std::array<std::vector<BestTimesMark>, BestTimesLossClassCount> series;
    qint64 fromMsecs = 0, toMsecs = 0; // the date range, 00:00 of the first to 00:00 after the last
    double widthAxisMaxHz = 1;         // a little above the widest node
};

BestTimesChartData BestTimesChart(const std::vector<BestTime>& times, const QDate& from, int days);

// The UTC date of a chart x value.
QDate BestTimesChartDay(double msecs);
