// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <vector>

#include "EphemerisCalls.h"
#include "PlannerTable.h"

struct AppState;

// The best times of a station pair: for each common Moon window of a planner
// run at one-minute resolution, the libration node (the minute of the
// narrowest B@A path width inside the window), the figures at that minute,
// and a score that ranks the windows.
//
// Score, 0 to 100, higher is better:
//   score = 100 × (Ww·Fw + Wl·Fl + We·Fe + Ws·Fs) / (Ww + Wl + We + Ws)
//   Fw = 1 / (1 + W / (10 Hz × f))   W the node's B@A width (Hz), f in GHz
//   Fl = clamp(1 + L / 2.5 dB, 0, 1) L the path-loss figure (dB, 0 at perigee)
//   Fe = clamp(E, 0°, 30°) / 30°     E the lower of the two elevations
//   Fs = clamp(S, 0°, 30°) / 30°     S the Sun-Moon separation at home
// The width is taken per GHz so that one weight serves every band.

struct BestTimeWeights {
    double width = 8;
    double loss = 4;
    double elevation = 2;
    double sun = 1;
};

// Why the weights cannot rank (negative, not a number, or all zero); empty
// when they can.
QString BestTimeWeightsError(const BestTimeWeights& weights);

struct BestTime {
    QDateTime windowStart, windowEnd;          // UTC, first and last kept minute
    int samples = 0;                           // kept minutes in the window
    QDateTime node;                            // UTC minute of the narrowest B@A width
    double nodeWidthHz = 0;                    // B@A path width at the node
    double homeElevation = 0, dxElevation = 0; // degrees, at the node
    double spatialDeg = 0;                     // spatial offset at the node, -90..90
    double db = 0;                             // path-loss figure at the node (GetDB), dB
    double sunMoonDeg = 0;                     // Sun-Moon separation on the home sky at the node
    double score = 0;
    int rank = 0; // 1 = best
};

// The windows of a planner table made with a Dx station and their nodes, in
// time order; the Sun separation, score and rank are left at 0. A window is
// an unbroken run of kept rows at the run's interval, as the planner's
// window list has it; of equal widths the earliest minute is the node.
std::vector<BestTime> BestTimeNodes(const PlannerTable& table);

// The score above for one window at the band's frequency.
double BestTimeScore(const BestTime& time, long double frequencyGHz,
                     const BestTimeWeights& weights);

// Sorts by score, best first (the earlier node first among equal scores),
// and numbers the ranks from 1.
void RankBestTimes(std::vector<BestTime>& times);

struct BestTimesResult {
    QString error;          // non-empty: nothing was computed
    PlannerRunSettings run; // as the planner table records it (interval 1 minute)
    BestTimeWeights weights;
    std::vector<BestTime> times; // ranked, best first
};

// Runs the planner for the pair over `days` dates from `from` at one-minute
// resolution with the state's limits, finds each window's node, the Sun
// separation there, and ranks. Needs a Dx station (ShowStationB = 1) and
// 1 to 366 days. The state is taken by value: a run leaves the caller's
// calculation date alone.
BestTimesResult FindBestTimes(AppState state, const QDate& from, int days,
                              const BestTimeWeights& weights = BestTimeWeights(),
                              const EphemerisCalls& calls = RealEphemerisCalls());
