// How much processor time the application loop takes while nothing happens: it must sleep.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>

#include "platform/win/WinUser.h"
#include "toolkit/ovMessageLoop.h"

namespace {

// Runs the application loop with nothing to do but wait for a 250 ms timer that ends it, and
// reports user plus system time as a percentage of wall time. A loop that spins comes near 100,
// one that sleeps near 0.
double processorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

void endLoop(HWND, UINT, UINT_PTR id, DWORD) {
    // A timer repeats until killed, so without this it could fire into the next iteration's loop.
    KillTimer(nullptr, id);
    ovQuit();
}

void idleApplicationLoop(benchmark::State& state) {
    double busy = 0, wall = 0;
    for (auto _ : state) {
        const double cpu0 = processorSeconds();
        const auto t0 = std::chrono::steady_clock::now();
        SetTimer(nullptr, 0, 250, endLoop);
        ovRunAppLoop(nullptr);
        busy += processorSeconds() - cpu0;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["cpu_share_percent"] = wall > 0 ? 100.0 * busy / wall : 0;
}
BENCHMARK(idleApplicationLoop)->Iterations(4)->Unit(benchmark::kMillisecond);

} // namespace
