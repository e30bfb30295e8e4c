#pragma once

// Cloths for the solver tests: a flag from settings, pinned and placed as its owner does it, and a bare system
// whose particles fall under a constant acceleration.

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "effects/FlagUnit.h"
#include "effects/ovFlag.h"

struct PinnedFlag {
    std::unique_ptr<FlagUnit> unit;
    std::unique_ptr<ovFlag> flag;
};

// A flag of the given grid, pinned by its settings, its rest state saved and placed.
inline PinnedFlag pinnedFlag(int32_t nu, int32_t nv, double width = 100, double height = 80) {
    PinnedFlag made;
    made.unit = std::make_unique<FlagUnit>("Flag", width, height, 1.0);
    made.unit->Nu = nu;
    made.unit->Nv = nv;
    made.flag = std::make_unique<ovFlag>(*made.unit);
    made.flag->applyLocks();
    return made;
}

inline std::vector<double> positionsOf(const ovSpringSystem& system) {
    std::vector<double> values;
    for (const ovParticle& p : system.particles)
        values.insert(values.end(), {p.position.x, p.position.y, p.position.z});
    return values;
}

// Particles without springs or normals of their own, pulled by a constant acceleration.
struct FallingParticles : ovSpringSystem {
    Vector3 pull{0, -1, 0};
    std::vector<int32_t> framesApplied;

    void applyFrame(int32_t frame, bool) override { framesApplied.push_back(frame); }
    void computeForces(ovParticle& particle, int32_t) override { particle.gravityAcceleration = pull; }
    void updateNormals() override {}
    bool mayCollide(int32_t a, int32_t b) const override { return a != b; }

    void addParticle(const Vector3& at) { particles.append(ovParticle(at, 1.0)); }
};
