/*
 * Sets up the offscreen GUI application the drawing benchmarks need, prints their own figures,
 * then hands argc and argv to Google Benchmark.
 */
#include "BenchMain.h"

#include "platform/Canvas.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>

int RunDrawingBenchmarks(int argc, char** argv, void (*printFigures)()) {
    // The last argument 0 keeps any platform already chosen in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    InstallFontSubstitutes();
    printFigures();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
