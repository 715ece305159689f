// The benchmarks' main: a Qt application on the offscreen platform (the engine's threads and
// the widgets need one), then every benchmark, then, in the benchmarks built over the engine
// (QV_BENCH_ENGINE), the engine released before Qt goes.

#if QV_BENCH_ENGINE
#include "engine/clsPDFRasterizationManager.h"
#endif

#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
#if QV_BENCH_ENGINE
    clsPDFRasterizationManager::releaseSingletonInstance();
#endif
    return 0;
}
