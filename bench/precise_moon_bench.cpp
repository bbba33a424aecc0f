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
