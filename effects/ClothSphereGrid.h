// The particles of a cloth filed by their step-start positions in cells as wide as the collision radius, so that
// the particles whose spheres can hold a point are found among the 27 cells around it instead of among all.
#pragma once

#include <cstdint>
#include <vector>

#include "effects/ovParticle.h"
#include "foundation/DynArray.h"

class ClothSphereGrid {
public:
    // Files every particle; a radius that is not positive, or positions too far out for cells, leave the grid
    // unusable and candidatesNear answers false.
    void fill(const DynArray<ovParticle>& particles, double radius);

    // The indexes, in ascending order, of every particle whose step-start position lies within the radius of
    // the point, and possibly a few more; false when the grid cannot answer (the caller tests all).
    bool candidatesNear(const Vector3& point, std::vector<int32_t>& candidates) const;

private:
    struct Cell {
        int64_t x, y, z;
    };
    bool cellOf(const Vector3& point, Cell& cell) const;
    static uint64_t keyOf(const Cell& cell);

    double radius_ = 0;
    bool usable_ = false;
    // Particle indexes sorted by cell key (then index), and the sorted keys beside them.
    std::vector<uint64_t> keys_;
    std::vector<int32_t> indexes_;
};
