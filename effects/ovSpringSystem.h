// The particles and springs of an object's flag simulation, as the views draw them. The simulation owns the
// system and attaches it to the object it moves; an object without one answers null.
#pragma once

#include <vector>

#include "foundation/Vector3.h"

class Object;

class ovSpringSystem {
public:
    struct Particle {
        Vector3 position;
        // Held in place by the simulation (a pole's edge).
        bool fixed = false;
    };
    struct Spring {
        int first = 0;
        int second = 0;
    };

    std::vector<Particle> particles;
    std::vector<Spring> springs;
    // Set while the simulation marks its particles itself; fixed particles then lose their own colour.
    bool marking = false;

    // The system attached to an object, or null. Attaching null takes the object's system away; neither
    // call takes ownership.
    static ovSpringSystem* of(const Object* object);
    static void attach(const Object* object, ovSpringSystem* system);
};
