// SPDX-License-Identifier: GPL-3.0-or-later
#include "EvaluationCounts.h"

#include "EphemerisCalls.h"
#include "OwnEphemeris.h"
#include "Pellor_sunmoon.h"
#include "PlannerTable.h"

namespace
{

// Shared tally for one planner run: the counting wrappers below are plain functions put into
// EphemerisCalls, so they cannot carry state of their own and add into this instead.
EvaluationCounts counting;

void CountedDataToDLL(uint16_t y, uint16_t mo, uint16_t d, uint16_t h, uint16_t mi, uint16_t sec,
                      double height, double lat, double lon, uint8_t refraction, uint8_t body,
                      double mhz)
{
    ++counting.libraryCalls;
    DataToDLL(y, mo, d, h, mi, sec, height, lat, lon, refraction, body, mhz);
}

void CountedEphemeris(AppState& s)
{
    ++counting.ephemerisRuns;
    ComputeOwnEphemeris(s);
}

} // namespace

void ReportEvaluations(benchmark::State& state, const EvaluationCounts& counts)
{
    state.counters["library_calls"] = static_cast<double>(counts.libraryCalls);
    state.counters["ephemeris_runs"] = static_cast<double>(counts.ephemerisRuns);
    // kIsIterationInvariantRate multiplies the evaluations by the iteration count and divides by
    // the time, and kInvert turns that into time per evaluation: 1000 evaluations in a 2 ms
    // iteration give 2 µs.
    state.counters["per_evaluation"] = benchmark::Counter(
        static_cast<double>(counts.libraryCalls + counts.ephemerisRuns),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

EvaluationCounts CountPlannerRun(AppState state, const QDate& from, const QDate& to)
{
    EphemerisCalls calls = RealEphemerisCalls();
    calls.DataToDLL = CountedDataToDLL;
    calls.ComputeEphemeris = CountedEphemeris;
    // Reset before the run so the returned copy holds only this run's calls and runs.
    counting = EvaluationCounts{};
    PlannerTable table;
    SetPlannerHeaders(state, table);
    PlanTable(state, table, from, to, calls);
    return counting;
}
