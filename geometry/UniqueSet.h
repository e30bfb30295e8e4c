#pragma once
// The distinct values of a list of keys, in ascending key order, and for every input key the position of its
// equal key among them.

#include "foundation/DynArray.h"

class Comparable;

class UniqueSet {
public:
    // The keys are not owned and must outlive the set.
    explicit UniqueSet(const DynArray<const Comparable*>& keys);

    const DynArray<const Comparable*>& uniques() const { return uniques_; }
    const DynArray<int>& indexMap() const { return indexMap_; }

private:
    DynArray<const Comparable*> uniques_;
    DynArray<int> indexMap_;
};
