#pragma once
// Unit normals filed in a grid of cells, so that the normals within a crease angle of a given one (a cap of the
// sphere) are found by looking at a few cells instead of at every normal. Normals can be taken out as they are
// used up, so repeated queries over one set stay linear in its size.

#include "foundation/Vector3.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class NormalCapIndex {
public:
    // Files normals[0..count) for queries against the crease limit (a cosine). Returns false, having filed
    // nothing, when the limit lies too close to 1 for the grid or a normal is zero or not finite; callers then
    // compare pairs themselves.
    bool build(const std::vector<Vector3>& normals, double limit);

    // Takes the filed normal seed out of the index together with every filed normal j > seed whose dot
    // product, computed as normals[seed].dot(normals[j]), is at or above the limit; those j are appended to
    // found in ascending order.
    void takeCap(int seed, std::vector<int>& found);

private:
    int64_t keyOf(const Vector3& n) const;

    const std::vector<Vector3>* normals_ = nullptr;
    double limit_ = 1.0;
    double cell_ = 1.0;
    std::unordered_map<int64_t, std::vector<int>> cells_;
    std::vector<bool> taken_;
};
