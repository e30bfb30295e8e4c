// A spring system without motion of its own, for the drawing tests: the views only draw its particles and springs.
#pragma once

#include "effects/ovSpringSystem.h"

struct DrawnSpringSystem : ovSpringSystem {
    void applyFrame(int32_t, bool) override {}
    void computeForces(ovParticle&, int32_t) override {}
    void updateNormals() override {}
    bool mayCollide(int32_t, int32_t) const override { return false; }

    // A copied particle never carries its pin, so the pin is set on the system's own particle.
    void addParticle(const Vector3& at, bool locked) {
        particles.append(ovParticle(at, 1.0));
        particles[particles.count() - 1].locked = locked;
    }
    void addSpring(int32_t a, int32_t b) {
        ovSpring spring;
        spring.a = a;
        spring.b = b;
        springs.append(spring);
    }
};
