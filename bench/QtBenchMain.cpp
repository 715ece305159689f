// The benchmarks' main: a Qt application on the offscreen platform (the engine's threads and
// the widgets need one), then every benchmark, then the engine released before Qt goes.

#include "engine/clsPDFRasterizationManager.h"

#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    clsPDFRasterizationManager::releaseSingletonInstance();
    return 0;
}
