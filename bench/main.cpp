// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmarks run as the program runs: the application object exists
// before the first one, as it does in Tavrel and tavrel-cli. Creating it
// (and what the windows do afterwards) is what left the processor in the
// state that once made every library call ten times its cost, a state that
// a benchmark in a bare process never sees.

#include <benchmark/benchmark.h>

#ifdef QT_WIDGETS_LIB
#include <QApplication>
using BenchApplication = QApplication;
#else
#include <QCoreApplication>
using BenchApplication = QCoreApplication;
#endif

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt reads and removes its own options; the benchmark library gets the rest.
    BenchApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
