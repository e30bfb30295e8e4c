#pragma once

// Rings the equality tests of the overlap searches share: random self-crossing polygons, stars, star polygons
// that cross themselves at every tip and plates with holes.

#include <cmath>
#include <cstdint>
#include <vector>

#include "PolyShapeTestSupport.h"

namespace polytest {

inline Ring randomRing(int n, uint32_t seed, double size) {
    Ring r;
    for (int i = 0; i < n; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const double x = (seed >> 8) / double(1 << 24) * size;
        seed = seed * 1664525u + 1013904223u;
        r.push_back({x, (seed >> 8) / double(1 << 24) * size});
    }
    return r;
}

inline Ring starRing(int vertices, double radius) {
    Ring r;
    for (int k = 0; k < vertices; ++k) {
        const double angle = 2.0 * M_PI * k / vertices, at = k % 2 == 0 ? radius : radius / 2;
        r.push_back({at * std::cos(angle), at * std::sin(angle)});
    }
    return r;
}

// A loop around the origin whose radius jumps at random between half the radius and the radius from vertex to
// vertex: about every other vertex is reflex, at no regular spacing.
inline Ring roughRing(int vertices, double radius) {
    Ring r;
    uint32_t state = 12345;
    for (int k = 0; k < vertices; ++k) {
        state = state * 1664525u + 1013904223u;
        const double angle = 2.0 * M_PI * k / vertices, at = radius * (1.0 - 0.5 * (state >> 8) / double(1 << 24));
        r.push_back({at * std::cos(angle), at * std::sin(angle)});
    }
    return r;
}

// A ring turned about the origin.
inline Ring turned(const Ring& ring, double angle) {
    Ring r;
    for (const Point2D& p : ring)
        r.push_back({p.x * std::cos(angle) - p.y * std::sin(angle), p.x * std::sin(angle) + p.y * std::cos(angle)});
    return r;
}

// The n points of a circle joined every `step` points: a loop whose every edge crosses the edges of the
// neighbouring tips.
inline Ring starPolygon(int n, int step, double radius) {
    Ring r;
    for (int k = 0; k < n; ++k) {
        const double angle = 2.0 * M_PI * ((k * step) % n) / n;
        r.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return r;
}

// A square plate with a grid of square holes, each hole clockwise, and a counter-clockwise island in some.
inline std::vector<Ring> plate(int holesPerSide) {
    std::vector<Ring> rings = {square(0, 0, 3.0 * holesPerSide + 1, 3.0 * holesPerSide + 1)};
    for (int i = 0; i < holesPerSide; ++i)
        for (int j = 0; j < holesPerSide; ++j) {
            rings.push_back(reversed(square(3.0 * i + 1, 3.0 * j + 1, 3.0 * i + 3, 3.0 * j + 3)));
            if ((i + j) % 3 == 0) rings.push_back(square(3.0 * i + 1.5, 3.0 * j + 1.5, 3.0 * i + 2.5, 3.0 * j + 2.5));
        }
    return rings;
}

} // namespace polytest
