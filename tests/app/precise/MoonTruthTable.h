// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "precise/PreciseMoon.h"

#include <string>
#include <vector>

// One row of tests/data/precise/moon-truth-de405.csv (JPL DE405 through ERFA;
// the file's header says what each column is and what was assumed).
struct MoonTruthRow {
    std::string Utc;
    precise::PreciseInstant Instant;
    precise::PreciseStation Station;
    double ElevationDeg = 0.0, AzimuthDeg = 0.0, DistanceKm = 0.0, RangeRateKmS = 0.0;
    double DopplerAtInstantHz = 0.0, EchoDopplerHz = 0.0;
};

inline constexpr double kTruthFrequencyMHz = 10368.0;

// Reads the table; an unreadable or malformed file gives an empty vector and
// `error` says which line failed.
std::vector<MoonTruthRow> ReadMoonTruth(const std::string& path, std::string& error);
