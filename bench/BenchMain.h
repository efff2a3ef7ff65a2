#pragma once

// The main of the benchmarks that draw: a GUI application on the offscreen
// platform with the program's font substitutes, the benchmark's own figures
// printed first, then the Google Benchmark runs.
int RunDrawingBenchmarks(int argc, char** argv, void (*printFigures)());
