#pragma once
// Side-by-side timing of our implementation of a job and a peer's: both run in one process on one core, in
// pairs whose order is drawn at random, so that drift of the clock, the caches or the machine's load falls
// on both alike. The figure that counts is the median of the per-pair ratios own / peer.

#include <benchmark/benchmark.h>

#include <sched.h>
#ifdef _OPENMP
#include <omp.h>
#endif

#include <algorithm>
#include <chrono>
#include <functional>
#include <random>
#include <vector>

namespace pairedtiming {

// Keeps the calling thread (and the threads it starts later) on the core it runs on now, and parallel loops
// to one thread, since a team sharing one core would only wait on itself.
inline void pinToCurrentCore() {
    const int cpu = sched_getcpu();
    if (cpu < 0) return;
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    sched_setaffinity(0, sizeof set, &set);
#ifdef _OPENMP
    omp_set_num_threads(1);
#endif
}

// A timed run: returns the seconds of the part that counts (set-up outside it is left out).
using TimedRun = std::function<double()>;

// Seconds that a plain callable takes.
template <class Work>
double secondsOf(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : 0.5 * (values[middle - 1] + values[middle]);
}

// Runs own and peer `pairs` times each per benchmark iteration in random order, and reports the medians in
// milliseconds and the median ratio as counters.
inline void runPaired(benchmark::State& state, const TimedRun& own, const TimedRun& peer, int pairs) {
    pinToCurrentCore();
    std::mt19937 coin(20261217u);
    std::vector<double> ownTimes, peerTimes, ratios;
    for (auto _ : state) {
        for (int k = 0; k < pairs; ++k) {
            double ownSeconds, peerSeconds;
            if (coin() & 1) {
                ownSeconds = own();
                peerSeconds = peer();
            } else {
                peerSeconds = peer();
                ownSeconds = own();
            }
            ownTimes.push_back(ownSeconds);
            peerTimes.push_back(peerSeconds);
            ratios.push_back(ownSeconds / peerSeconds);
        }
    }
    state.counters["own_ms"] = 1e3 * median(ownTimes);
    state.counters["peer_ms"] = 1e3 * median(peerTimes);
    state.counters["ratio"] = median(ratios);
}

} // namespace pairedtiming
