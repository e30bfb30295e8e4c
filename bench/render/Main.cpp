// The render benchmarks' entry point: the renderer's threads wait as they do in the program.
#include "bench/support/PassiveThreadWaits.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    threadwaits::startWithProgramWaitPolicy(argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
