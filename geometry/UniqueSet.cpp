// UniqueSet: the distinct values of a list of keys, in ascending key order.
#include "geometry/UniqueSet.h"

#include "geometry/Comparable.h"

#include "geometry/ParallelSort.h"

#include <numeric>
#include <vector>

UniqueSet::UniqueSet(const DynArray<const Comparable*>& keys) {
    const int n = keys.count();
    if (n == 0) return;
    std::vector<int> sorted(n);
    std::iota(sorted.begin(), sorted.end(), 0);
    // Equal keys keep their input order, so the first of a run is always the earliest input key.
    const Comparable* const* key = keys.data();
    parallelSort(sorted.begin(), sorted.end(), [key](int a, int b) {
        const int order = key[a]->compare(*key[b]);
        return order != 0 ? order < 0 : a < b;
    });

    uniques_.reserve(n);
    indexMap_.setCount(n);
    uniques_.append(key[sorted[0]]);
    indexMap_[sorted[0]] = 0;
    for (int i = 1; i < n; ++i) {
        if (key[sorted[i - 1]]->compare(*key[sorted[i]]) != 0)
            indexMap_[sorted[i]] = uniques_.append(key[sorted[i]]);
        else
            indexMap_[sorted[i]] = indexMap_[sorted[i - 1]];
    }
}
