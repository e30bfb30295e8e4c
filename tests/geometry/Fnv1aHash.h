#pragma once

#include <concepts>
#include <cstdint>
#include <cstring>

// FNV-1a over the values handed to it, each as its eight bytes, lowest first: the fingerprints that pin exact
// outputs of the geometry.
struct Fnv1aHash {
    uint64_t hash = 1469598103934665603ull;

    // Any integer, widened to 64 bits.
    template <std::integral Integer>
    void add(Integer value) {
        const auto bits = static_cast<uint64_t>(value);
        for (int b = 0; b < 8; ++b) {
            hash ^= (bits >> (8 * b)) & 0xff;
            hash *= 1099511628211ull;
        }
    }
    // A double bit for bit.
    void add(double value) {
        uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        add(bits);
    }
};
