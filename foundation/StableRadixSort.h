#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

// Sorts items by the bits from firstBit up to endBit of their unsigned keys, items of equal keys keeping their
// order: passes of 11 bits, each a count of the buckets and a stable scatter into room the size of the items, so
// that large arrays sort in a few linear passes where a comparison sort takes log n of them.
template <class Item, class KeyOf>
void stableRadixSort(std::vector<Item>& items, int firstBit, int endBit, KeyOf keyOf) {
    constexpr int kBits = 11;
    constexpr std::size_t kBuckets = std::size_t(1) << kBits;
    std::vector<Item> scratch(items.size());
    std::vector<std::size_t> start(kBuckets);
    for (int shift = firstBit; shift < endBit; shift += kBits) {
        std::fill(start.begin(), start.end(), 0);
        for (const Item& item : items) ++start[(keyOf(item) >> shift) & (kBuckets - 1)];
        std::size_t sum = 0;
        for (std::size_t& s : start) sum += std::exchange(s, sum);
        for (const Item& item : items) scratch[start[(keyOf(item) >> shift) & (kBuckets - 1)]++] = item;
        items.swap(scratch);
    }
}
