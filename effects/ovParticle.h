// One point mass of a cloth: where it is, where it was, its mass and the forces of the current frame.
#pragma once

#include <cstdint>

#include "foundation/CommandEnabler.h"
#include "foundation/Vector3.h"

class ovParticle : public CommandEnabler {
public:
    ovParticle() = default;
    ovParticle(const Vector3& at, double massIn);
    // A copy carries the state of the point but not its pin nor the collision sums of the step in progress:
    // the destination keeps those, so a snapshot never changes which particles are pinned.
    ovParticle(const ovParticle& other) { *this = other; }
    ovParticle& operator=(const ovParticle& other);

    // Nothing of the simulation state is stored: a cloth is rebuilt from its settings.
    int writeBody(CommandIO*) override { return 0; }
    NameTable* keywordTable() override;
    const char* className() const override { return "ovParticle"; }

    Vector3 position;
    // The position at the start of the previous step; with position it carries the velocity.
    Vector3 previousPosition;
    Vector3 stepStartPosition;
    // Pinned particles are moved by the placement only.
    bool locked = false;
    double mass = 1.0;
    Vector3 normal{0, 0, 1};
    double inverseMass = 1.0;
    // Enters a step multiplied by the time step once.
    Vector3 windAcceleration;
    // Enters a step multiplied by the time step squared.
    Vector3 gravityAcceleration;
    Vector3 correctionSum;
    int32_t correctionCount = 0;
};
