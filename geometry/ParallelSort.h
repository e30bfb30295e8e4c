#pragma once
// Sorting of large working arrays on the OpenMP team; small ones are sorted in place on the calling thread,
// where starting the team would cost more than it saves.

#include <parallel/algorithm>

#include <algorithm>

// Loops over fewer items than this run on the calling thread.
constexpr int kParallelThreshold = 20000;

template <class Iterator, class Less>
void parallelSort(Iterator first, Iterator last, Less less) {
    if (last - first < 4 * kParallelThreshold)
        std::sort(first, last, less);
    else
        __gnu_parallel::sort(first, last, less);
}
