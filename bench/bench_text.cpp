// Micro benches: text measuring and drawing.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
