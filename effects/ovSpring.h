// A distance constraint between two particles of a cloth. Its tolerance is a dead band, not a stiffness: the
// spring acts only when the particles are further than the tolerance from the rest length.
#pragma once

#include <cstdint>

#include "effects/ovParticle.h"
#include "foundation/DynArray.h"

class ovSpring : public CommandEnabler {
public:
    static constexpr double kDefaultTolerance = 0.1;

    ovSpring() = default;
    // A rest length of exactly 0 takes the particles' present distance.
    ovSpring(const DynArray<ovParticle>& particles, int32_t first, int32_t second, double toleranceIn,
             double restLengthIn);

    int writeBody(CommandIO*) override { return 0; }
    NameTable* keywordTable() override;
    const char* className() const override { return "ovSpring"; }

    // One application of the constraint; true when it acted (a spring between two pinned particles acts
    // without moving either).
    bool satisfy(DynArray<ovParticle>& particles, double timeStep) const;

    int32_t a = 0;
    int32_t b = 0;
    double restLength = 0;
    double tolerance = kDefaultTolerance;
};
