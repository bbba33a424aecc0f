// SPDX-License-Identifier: GPL-3.0-or-later
// Best times of a pair over 28 days at one-minute resolution, in the program's
// context (the application object made by main.cpp) and through the real
// command, start-up and output included.

#include <benchmark/benchmark.h>

#include <QDate>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/resource.h>

#include "AppState.h"
#include "BestTimes.h"

namespace
{

// Melbourne and Boston on 3 cm with open limits: the most windows a pair gets.
AppState PairState()
{
    AppState s;
    s.HomeLatitude = -37.81L;
    s.HomeLongitude = 144.96L;
    s.DxLatitude = 42.36L;
    s.DxLongitude = -71.06L;
    s.ShowStationB = 1;
    s.FrequencyGHz = 10.368L;
    s.PlannerMinHomeElevation = 0;
    s.PlannerMaxHomeElevation = 90;
    s.PlannerMinDxElevation = 0;
    s.PlannerMaxDxElevation = 90;
    s.PlannerSpatialLimit = 90;
    s.PlannerDecimals = 2;
    return s;
}

void BM_BestTimes28Days(benchmark::State& state)
{
    const AppState pair = PairState();
    // Kept outside the loop so the last run's window count is reported as a counter.
    std::size_t windows = 0;
    for (auto _ : state) {
        const BestTimesResult r = FindBestTimes(pair, QDate(2027, 1, 1), 28);
        windows = r.times.size();
        // Stops the compiler from dropping the search whose result would otherwise go unused.
        benchmark::DoNotOptimize(windows);
    }
    state.counters["windows"] = static_cast<double>(windows);
}

#ifdef TAVREL_CLI_PATH
// RUSAGE_CHILDREN gives user plus system time of children that have ended and been waited for; 1 s
// 200000 µs user and 0 s 300000 µs system give 1.5 s.
double ChildrenCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           1e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

void Cli_Best28Days(benchmark::State& state)
{
    const QStringList arguments = {"best",
                                   "--home",
                                   "-37.81,144.96,0",
                                   "--dx",
                                   "42.36,-71.06,0",
                                   "--band",
                                   "10.4",
                                   "--ghz",
                                   "10.368",
                                   "--from",
                                   "2027-01-01",
                                   "--days",
                                   "28",
                                   "--min-dx-el",
                                   "0",
                                   "--max-dx-el",
                                   "90",
                                   "--spatial-limit",
                                   "90",
                                   "--json"};
    QTemporaryDir dir; // no set-up file: only the options count
    // The children's totals grow over the whole process, earlier benchmarks included, so only the
    // difference is reported.
    const double cpuBefore = ChildrenCpuSeconds();
    for (auto _ : state) {
        QProcess process;
        process.setWorkingDirectory(dir.path());
        // Output goes to the null device, so the JSON never has to be read from a pipe here.
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(QStringLiteral(TAVREL_CLI_PATH), arguments);
        // waitForFinished(-1) waits with no timeout; a start failure, crash or nonzero exit skips
        // the benchmark and leaves before the CPU counter is set.
        if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0) {
            state.SkipWithError("tavrel-cli best did not finish cleanly");
            return;
        }
    }
    // kAvgIterations divides the total by the iterations: 20 runs using 6 s give 0.3 s per run.
    state.counters["command_cpu_s"] =
        benchmark::Counter(ChildrenCpuSeconds() - cpuBefore, benchmark::Counter::kAvgIterations);
}
#endif

} // namespace

BENCHMARK(BM_BestTimes28Days)->Unit(benchmark::kMillisecond)->UseRealTime();
#ifdef TAVREL_CLI_PATH
// Real time is needed because the work happens in the child process, whose CPU time this process's
// own clock would not see.
BENCHMARK(Cli_Best28Days)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif
