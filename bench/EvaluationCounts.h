// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a benchmark's work costs in evaluations: library DataToDLL calls and
// runs of the own ephemeris, reported as counters with the time per
// evaluation, so a benchmark's time can be set beside the unit benchmarks.

#include <benchmark/benchmark.h>

#include <QDate>

#include "AppState.h"

struct EvaluationCounts {
    long libraryCalls = 0;
    long ephemerisRuns = 0;
};

// library_calls, ephemeris_runs and per_evaluation (the benchmark's time
// divided by both together).
void ReportEvaluations(benchmark::State& state, const EvaluationCounts& counts);

// The evaluations of one planner run over these dates for this state (the
// state is copied; the run is made here, with the real library).
EvaluationCounts CountPlannerRun(AppState state, const QDate& from, const QDate& to);
