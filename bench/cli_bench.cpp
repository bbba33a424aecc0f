// SPDX-License-Identifier: GPL-3.0-or-later
// The real commands end to end: tavrel-cli started as a process, its start-up
// and output included, as an operator or a script runs it. Beside the Doppler
// report stand the very library calls it makes, replayed in a bare loop, so a
// gap between the program and its calculations shows.
//
// Counters: the library calls and own-ephemeris runs of one report (counted
// in this process over the same stations and dates), and the command's CPU
// seconds (the machine may be busy; wall time alone would hide that).

#include <benchmark/benchmark.h>

#include <QDate>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <vector>

#include "AppState.h"
#include "BandTable.h"
#include "ChartSweeps.h"
#include "EphemerisCalls.h"
#include "EvaluationCounts.h"
#include "OwnEphemeris.h"
#include "Pellor_sunmoon.h"
#include "PlannerTable.h"
#include "UpperVectorState.h"

namespace
{

const QStringList Stations = {"--band", "1.3", "--home", "52.2,0.1,50", "--dx", "40.7,-74,10"};

// The state the commands build from those options (no set-up file).
AppState CommandState()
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
    s.PlannerMinHomeElevation = 0;
    s.PlannerMaxHomeElevation = 90;
    s.PlannerMinDxElevation = 0;
    s.PlannerMaxDxElevation = 90;
    s.PlannerSpatialLimit = 90;
    s.PlannerDecimals = 2;
    s.PlannerIntervalMinutes = 1;
    return s;
}

// --- the library calls of a run, counted and (for the Doppler report) kept ---

enum class Op : uint8_t { Data, Elevation, Azimuth, DecTopo, Gha, Doppler, Polarity, Db };

struct RecordedCall {
    Op op;
    uint16_t year, month, day, hour, minute, second;
    double height, latitude, longitude;
    uint8_t refraction, body;
    double mhz;
};

struct Recorder {
    bool keep = false;
    std::vector<RecordedCall> calls;
    EvaluationCounts counts;
};
Recorder recorder;

void RecordData(uint16_t y, uint16_t mo, uint16_t d, uint16_t h, uint16_t mi, uint16_t sec,
                double height, double lat, double lon, uint8_t refraction, uint8_t body, double mhz)
{
    ++recorder.counts.libraryCalls;
    if (recorder.keep)
        recorder.calls.push_back(
            {Op::Data, y, mo, d, h, mi, sec, height, lat, lon, refraction, body, mhz});
    DataToDLL(y, mo, d, h, mi, sec, height, lat, lon, refraction, body, mhz);
}

template <Op op, double (*Getter)()> double RecordGetter()
{
    if (recorder.keep)
        recorder.calls.push_back({op, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    return Getter();
}

void RecordEphemeris(AppState& s)
{
    ++recorder.counts.ephemerisRuns;
    ComputeOwnEphemeris(s);
}

EphemerisCalls RecordingCalls()
{
    EphemerisCalls c;
    c.DataToDLL = RecordData;
    c.GetElevation = RecordGetter<Op::Elevation, GetElevation>;
    c.GetAzimuth = RecordGetter<Op::Azimuth, GetAzimuth>;
    c.GetDecTopo = RecordGetter<Op::DecTopo, GetDecTopo>;
    c.GetGHA = RecordGetter<Op::Gha, GetGHA>;
    c.GetDoppler = RecordGetter<Op::Doppler, GetDoppler>;
    c.GetPolarity = RecordGetter<Op::Polarity, GetPolarity>;
    c.GetDB = RecordGetter<Op::Db, GetDB>;
    c.ComputeEphemeris = RecordEphemeris;
    return c;
}

// The Doppler report's calls, recorded once.
const Recorder& DopplerCalls()
{
    static const Recorder kept = [] {
        recorder = Recorder{};
        recorder.keep = true;
        AppState s = CommandState();
        SweepDoppler(s, RecordingCalls());
        Recorder r = std::move(recorder);
        recorder = Recorder{};
        return r;
    }();
    return kept;
}

// The month planner's evaluations, counted once.
const EvaluationCounts& MonthPlannerCounts()
{
    static const EvaluationCounts counted =
        CountPlannerRun(CommandState(), QDate(2010, 5, 16), QDate(2010, 6, 14));
    return counted;
}

// --- the commands as processes ---

double ChildrenCpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

void RunCommand(benchmark::State& state, const QStringList& arguments,
                const EvaluationCounts& counts)
{
    // An empty folder: no set-up file, only the options count.
    QTemporaryDir dir;
    const double cpuBefore = ChildrenCpuSeconds();
    for (auto _ : state) {
        QProcess process;
        process.setWorkingDirectory(dir.path());
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(QStringLiteral(TAVREL_CLI_PATH), arguments);
        if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0) {
            state.SkipWithError("tavrel-cli did not finish cleanly");
            return;
        }
    }
    state.counters["command_cpu_s"] =
        benchmark::Counter(ChildrenCpuSeconds() - cpuBefore, benchmark::Counter::kAvgIterations);
    ReportEvaluations(state, counts);
}

void Cli_Doppler(benchmark::State& state)
{
    const QStringList arguments = QStringList{"doppler", "--date", "2010-05-16"} + Stations;
    RunCommand(state, arguments, DopplerCalls().counts);
}

// The same library calls as Cli_Doppler, in a bare loop from a clean state.
void Cli_DopplerBareCalls(benchmark::State& state)
{
    const Recorder& r = DopplerCalls();
    double sink = 0;
    for (auto _ : state) {
        pellor::ClearUpperVectorState();
        for (const RecordedCall& c : r.calls) {
            switch (c.op) {
            case Op::Data:
                DataToDLL(c.year, c.month, c.day, c.hour, c.minute, c.second, c.height, c.latitude,
                          c.longitude, c.refraction, c.body, c.mhz);
                break;
            case Op::Elevation:
                sink += GetElevation();
                break;
            case Op::Azimuth:
                sink += GetAzimuth();
                break;
            case Op::DecTopo:
                sink += GetDecTopo();
                break;
            case Op::Gha:
                sink += GetGHA();
                break;
            case Op::Doppler:
                sink += GetDoppler();
                break;
            case Op::Polarity:
                sink += GetPolarity();
                break;
            case Op::Db:
                sink += GetDB();
                break;
            }
        }
        benchmark::DoNotOptimize(sink);
    }
    ReportEvaluations(state, r.counts);
}

// 30 days at one minute, two stations, open limits.
void Cli_PlannerMonth(benchmark::State& state)
{
    const QStringList arguments =
        QStringList{"planner",    "--from",        "2010-05-16", "--to",
                    "2010-06-14", "--interval",    "1",          "--min-home-el",
                    "0",          "--max-home-el", "90",         "--min-dx-el",
                    "0",          "--max-dx-el",   "90",         "--spatial-limit",
                    "90",         "--csv"} +
        Stations;
    RunCommand(state, arguments, MonthPlannerCounts());
}

} // namespace

BENCHMARK(Cli_Doppler)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Cli_DopplerBareCalls)->Unit(benchmark::kMillisecond);
BENCHMARK(Cli_PlannerMonth)->Unit(benchmark::kMillisecond)->UseRealTime();
