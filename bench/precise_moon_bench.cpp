// SPDX-License-Identifier: GPL-3.0-or-later
#include "precise/PreciseMoon.h"

#include <benchmark/benchmark.h>

// One evaluation of the precise Moon as the live figures and tracking make
// it: direction, distance, range rates, own-echo Doppler and delay. The
// second steps on so that no evaluation repeats the last one.
static void BM_PreciseMoonAt(benchmark::State& bench)
{
    precise::PreciseInstant t{2026, 12, 13, 1, 0, 0.0};
    const precise::PreciseStation home{52.1, 5.1, 10.0};
    double second = 0.0;
    for (auto _ : bench) {
        t.Second = second;
        second = second >= 59.0 ? 0.0 : second + 1.0;
        const auto r = precise::PreciseMoonAt(t, home, 0.0, true, 10368.0);
        benchmark::DoNotOptimize(r.OwnEchoDopplerHz);
    }
}
BENCHMARK(BM_PreciseMoonAt)->Unit(benchmark::kMicrosecond);

#include "NowFigures.h"

// One refresh of the Now panel: both stations, the Dx-to-home path and the
// Sun-Moon angle; with the rise and set search (once a minute) and without.
static void BM_NowFigures(benchmark::State& bench)
{
    NowRequest q;
    q.UtcSeconds = 1797123600; // 2026-12-13 00:20 UTC
    q.Home = {52.1, 5.1, 10.0, 1.0};
    q.Dx = {-33.9, 18.4, 0.0, 2.0};
    q.FrequencyMHz = 10368.0;
    q.WithRiseSet = bench.range(0) != 0;
    for (auto _ : bench) {
        ++q.UtcSeconds;
        const NowFigures f = ComputeNowFigures(q);
        benchmark::DoNotOptimize(f.PathDopplerHz);
    }
}
BENCHMARK(BM_NowFigures)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
