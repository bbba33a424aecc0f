// SPDX-License-Identifier: GPL-3.0-or-later
#include "SweepSupport.h"

#include <algorithm>
#include <cmath>

#include "AppState.h"
#include "ChartSet.h"

SweepResult StartSweep(int progressMaximum)
{
    SweepResult result;
    // ClearCharts supplies the emptied series and the boxes to hide.
    const ClearChartsData cleared = ClearCharts();
    result.clearedSeries = cleared.series;
    for (const ResultSlot box : cleared.hidden)
        result.shown[box] = false;
    result.progress = {progressMaximum, 0};
    // Kept hidden until the sweep itself marks completion.
    result.shown[ResultSlot::CalculationComplete] = false;
    return result;
}

void Plot(SweepResult& result, int chart, int series, int minute, long double value,
          PointColour colour)
{
    // A non-finite value is dropped, leaving a gap in a series that still exists.
    if (!std::isfinite(value))
        return;
    result.points[SeriesRef{chart, series}].push_back(
        ChartPoint{minute, static_cast<double>(value), colour});
}

void SampleStation(const EphemerisCalls& calls, const AppState& state, Station station,
                   uint16_t minute, uint16_t second, SweepResult& result)
{
    CallStationAt(calls, state, station, minute, second);
    // Each DataToDLL is counted in the result.
    ++result.libraryCalls;
}

LibrationPoint RunEphemeris(const EphemerisCalls& calls, AppState& state, SweepResult& result)
{
    calls.ComputeEphemeris(state);
    ++result.ephemerisRuns;
    // Reads back the two fields ComputeEphemeris has just filled.
    return {state.TopoLibrationLatitude, state.TopoLibrationLongitude};
}

int AdvanceProgress(const ProgressState& progress, int steps)
{
    // Clamped to 0..maximum: 1395 + 10 with a maximum of 1400 gives 1400.
    return std::max(0, std::min(progress.maximum, progress.position + steps));
}
