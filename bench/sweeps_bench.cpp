// SPDX-License-Identifier: GPL-3.0-or-later
// The chart sweeps and the planner table against the evaluations they make:
// each sweep reports how many library calls and own-ephemeris runs it made,
// and the unit benchmarks here give the cost of one of each, so a sweep's
// time can be set beside calls × unit cost. Each runs clean (dirty:0) and
// with every library call and ephemeris run entered from a dirty upper vector
// state (dirty:1), as a caller's 256-bit code may leave it; the two should
// cost the same.

#include <benchmark/benchmark.h>

#include "AppState.h"
#include "BandTable.h"
#include "ChartSweeps.h"
#include "EphemerisCalls.h"
#include "EvaluationCounts.h"
#include "OwnEphemeris.h"
#include "Pellor_sunmoon.h"
#include "PlannerTable.h"
#include "VectorStateSupport.h"

namespace
{

// Every sweep and unit benchmark starts from this one state, so the call and run counts they
// report can be compared: a home and a Dx station, band 1 applied, the date 2010-05-16, station B
// shown, above-horizon only, refraction on, and planner limits opened to 90 with a one-minute
// step.
AppState BothStations()
{
    AppState s;
    s.HomeLatitude = 52.2L;
    s.HomeLongitude = 0.1L;
    s.HomeHeightM = 50;
    s.DxLatitude = 40.7L;
    s.DxLongitude = -74;
    s.DxHeightM = 10;
    ApplyBand(s, 1);
    s.CalcYear = 2010;
    s.CalcMonth = 5;
    s.CalcDay = 16;
    s.ShowStationB = 1;
    s.AboveHorizonOnly = 1;
    s.RefractionFlag = 1;
    s.PlannerMaxHomeElevation = 90;
    s.PlannerMaxDxElevation = 90;
    s.PlannerSpatialLimit = 90;
    s.PlannerDecimals = 2;
    s.PlannerIntervalMinutes = 1;
    return s;
}

// The real calls, each entered with the upper vector state dirty.
void DirtyDataToDLL(uint16_t y, uint16_t mo, uint16_t d, uint16_t h, uint16_t mi, uint16_t sec,
                    double height, double lat, double lon, uint8_t refraction, uint8_t body,
                    double mhz)
{
    // The state is made dirty first, so the library call itself is what runs from it. The
    // signature matches DataToDLL, so this function fits the DataToDLL slot of EphemerisCalls.
    DirtyUpperVectorState();
    DataToDLL(y, mo, d, h, mi, sec, height, lat, lon, refraction, body, mhz);
}
// Each getter gets its own instantiation, which is a plain function with no captured state, so
// Dirty<GetElevation> and the others can be stored in the EphemerisCalls slots.
template <double (*Getter)()> double Dirty()
{
    DirtyUpperVectorState();
    return Getter();
}
void DirtyEphemeris(AppState& s)
{
    DirtyUpperVectorState();
    ComputeOwnEphemeris(s);
}

// Every slot is wrapped, so in a dirty:1 sweep no library call or ephemeris run escapes the dirty
// state. RealEphemerisCalls gives the same slots unwrapped for dirty:0.
EphemerisCalls DirtyEphemerisCalls()
{
    EphemerisCalls c;
    c.DataToDLL = DirtyDataToDLL;
    c.GetElevation = Dirty<GetElevation>;
    c.GetAzimuth = Dirty<GetAzimuth>;
    c.GetDecTopo = Dirty<GetDecTopo>;
    c.GetGHA = Dirty<GetGHA>;
    c.GetDoppler = Dirty<GetDoppler>;
    c.GetPolarity = Dirty<GetPolarity>;
    c.GetDB = Dirty<GetDB>;
    c.ComputeEphemeris = DirtyEphemeris;
    return c;
}

// This is the shared body of the five sweep benchmarks. The argument picks dirty or clean calls.
// The state is built once, outside the timed loop, and each iteration gets it by reference. The
// reported counts come from the last iteration's result.
template <SweepResult (*Sweep)(AppState&, const EphemerisCalls&)>
void RunSweep(benchmark::State& state)
{
    const bool dirty = state.range(0) == 1;
    // When SkipWithoutAvx returns true, the dirty run returns before the loop and times nothing.
    if (dirty && SkipWithoutAvx(state))
        return;
    const EphemerisCalls calls = dirty ? DirtyEphemerisCalls() : RealEphemerisCalls();
    AppState s = BothStations();
    SweepResult r;
    for (auto _ : state) {
        r = Sweep(s, calls);
        benchmark::DoNotOptimize(r);
    }
    // These are the counts of one sweep, taken from the last iteration. They stand for every
    // iteration only if each sweep of the same state makes the same calls.
    ReportEvaluations(state, {r.libraryCalls, r.ephemerisRuns});
}

void Sweeps_LibrationDay(benchmark::State& state)
{
    RunSweep<SweepLibrationDay>(state);
}
void Sweeps_SevenDays(benchmark::State& state)
{
    RunSweep<SweepSevenDays>(state);
}
void Sweeps_Doppler(benchmark::State& state)
{
    RunSweep<SweepDoppler>(state);
}
void Sweeps_SpatialOffset(benchmark::State& state)
{
    RunSweep<SweepSpatialOffset>(state);
}
void Sweeps_ElevationWindow(benchmark::State& state)
{
    RunSweep<SweepElevationWindow>(state);
}

// The library and the ephemeris with counters, for the planner, which
// returns a table rather than counts.
long plannerLibraryCalls = 0;
long plannerEphemerisRuns = 0;
long plannerDopplerReads = 0;

// Counts each library evaluation, then forwards it unchanged.
void CountedDataToDLL(uint16_t y, uint16_t mo, uint16_t d, uint16_t h, uint16_t mi, uint16_t sec,
                      double height, double lat, double lon, uint8_t refraction, uint8_t body,
                      double mhz)
{
    ++plannerLibraryCalls;
    DataToDLL(y, mo, d, h, mi, sec, height, lat, lon, refraction, body, mhz);
}

double CountedGetDoppler()
{
    ++plannerDopplerReads;
    return GetDoppler();
}

void CountedEphemeris(AppState& s)
{
    ++plannerEphemerisRuns;
    ComputeOwnEphemeris(s);
}

// Only three slots are swapped for counting ones; the other getters stay real and uncounted. The
// plan runs from 2010-05-16 to 2010-05-22, the seven days of the name, and there is no dirty
// variant.
void Sweeps_Planner7Days1Minute(benchmark::State& state)
{
    EphemerisCalls calls = RealEphemerisCalls();
    calls.DataToDLL = CountedDataToDLL;
    calls.ComputeEphemeris = CountedEphemeris;
    calls.GetDoppler = CountedGetDoppler;
    AppState s = BothStations();
    long rows = 0;
    for (auto _ : state) {
        plannerLibraryCalls = 0;
        plannerEphemerisRuns = 0;
        plannerDopplerReads = 0;
        // A fresh table each iteration keeps rows from piling up across iterations. Its headers
        // are set before PlanTable fills it.
        PlannerTable table;
        SetPlannerHeaders(s, table);
        PlanTable(s, table, QDate(2010, 5, 16), QDate(2010, 5, 22), calls);
        rows = table.currentRow;
        benchmark::DoNotOptimize(table);
    }
    ReportEvaluations(state, {plannerLibraryCalls, plannerEphemerisRuns});
    // ReportEvaluations takes only library calls and ephemeris runs, so the Doppler reads and the
    // last table's row count are added as extra counters.
    state.counters["doppler_reads"] = static_cast<double>(plannerDopplerReads);
    state.counters["rows"] = static_cast<double>(rows);
}

// Unit costs: one library evaluation as the sweeps make it, and one run of
// the own ephemeris.
void Sweeps_UnitDataToDLLElevation(benchmark::State& state)
{
    // Measures the unit cost of one DataToDLL plus one elevation read, the pair each sweep sample
    // makes. In the dirty case the state is dirtied before the call, as the wrappers do.
    const bool dirty = state.range(0) == 1;
    if (dirty && SkipWithoutAvx(state))
        return;
    int minute = 0;
    for (auto _ : state) {
        if (dirty)
            DirtyUpperVectorState();
        DataToDLL(2010, 5, 16, 0, static_cast<uint16_t>(minute), 0, 50, 52.2, 0.1, 1, 0, 1296);
        benchmark::DoNotOptimize(GetElevation());
        // Steps five minutes and wraps at 1440, so the iterations cycle through 288 different
        // times and the value always fits the uint16_t cast.
        minute = (minute + 5) % 1440;
    }
}

// Works like the elevation unit but adds a GetDoppler read. The state is dirtied again before that
// read, as the wrapper does before every getter. Minutes step by one.
void Sweeps_UnitDataToDLLDoppler(benchmark::State& state)
{
    const bool dirty = state.range(0) == 1;
    if (dirty && SkipWithoutAvx(state))
        return;
    int minute = 0;
    for (auto _ : state) {
        if (dirty)
            DirtyUpperVectorState();
        DataToDLL(2010, 5, 16, 0, static_cast<uint16_t>(minute), 1, 50, 52.2, 0.1, 1, 0, 1300);
        benchmark::DoNotOptimize(GetElevation());
        if (dirty)
            DirtyUpperVectorState();
        benchmark::DoNotOptimize(GetDoppler());
        minute = (minute + 1) % 1440;
    }
}

// The same pattern, with a polarity read in place of the Doppler read.
void Sweeps_UnitDataToDLLPolarity(benchmark::State& state)
{
    const bool dirty = state.range(0) == 1;
    if (dirty && SkipWithoutAvx(state))
        return;
    int minute = 0;
    for (auto _ : state) {
        if (dirty)
            DirtyUpperVectorState();
        DataToDLL(2010, 5, 16, 0, static_cast<uint16_t>(minute), 0, 50, 52.2, 0.1, 1, 0, 1296);
        benchmark::DoNotOptimize(GetElevation());
        if (dirty)
            DirtyUpperVectorState();
        benchmark::DoNotOptimize(GetPolarity());
        minute = (minute + 1) % 1440;
    }
}

// The observer fields are set to the home station in both degrees and radians before any run. The
// minute then steps by two through 0 to 1438.
void Sweeps_UnitOwnEphemeris(benchmark::State& state)
{
    AppState s = BothStations();
    s.ObserverLatitudeDeg = 52.2L;
    s.ObserverLatitudeRad = 52.2L * DegToRad;
    s.ObserverLongitudeDeg = 0.1L;
    s.ObserverLongitudeRad = 0.1L * DegToRad;
    const bool dirty = state.range(0) == 1;
    if (dirty && SkipWithoutAvx(state))
        return;
    int minute = 0;
    for (auto _ : state) {
        s.CalcMinute = static_cast<uint16_t>(minute);
        if (dirty)
            DirtyUpperVectorState();
        ComputeOwnEphemeris(s);
        benchmark::DoNotOptimize(s.TopoLibrationLongitude);
        minute = (minute + 2) % 1440;
    }
}

} // namespace

// Sweeps report in milliseconds; the unit benchmarks keep the library's default unit. Each "dirty"
// registration runs once clean (0) and once dirty (1).
BENCHMARK(Sweeps_LibrationDay)->ArgName("dirty")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Sweeps_SevenDays)->ArgName("dirty")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Sweeps_Doppler)->ArgName("dirty")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Sweeps_SpatialOffset)->ArgName("dirty")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Sweeps_ElevationWindow)->ArgName("dirty")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Sweeps_Planner7Days1Minute)->Unit(benchmark::kMillisecond);
BENCHMARK(Sweeps_UnitDataToDLLElevation)->ArgName("dirty")->Arg(0)->Arg(1);
BENCHMARK(Sweeps_UnitDataToDLLDoppler)->ArgName("dirty")->Arg(0)->Arg(1);
BENCHMARK(Sweeps_UnitDataToDLLPolarity)->ArgName("dirty")->Arg(0)->Arg(1);
BENCHMARK(Sweeps_UnitOwnEphemeris)->ArgName("dirty")->Arg(0)->Arg(1);
