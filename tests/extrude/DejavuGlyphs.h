#pragma once

#include "../geometry/PolyShapeTestSupport.h"

#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

// The DejaVu glyph outlines of the geometry fixture (tools/dump_glyph_outlines.cpp), by character code; loops of
// fewer than three points are left out.
inline std::map<int, std::vector<polytest::Ring>> dejavuGlyphLoops() {
    std::map<int, std::vector<polytest::Ring>> glyphs;
    std::ifstream in(std::string(KINEMORA_TEST_DATA) + "/geometry/dejavu_glyphs.txt");
    std::string word;
    int code, count;
    while (in >> word >> code >> count) {
        for (int i = 0; i < count; ++i) {
            int n;
            in >> word >> n;
            polytest::Ring ring(n);
            for (auto& p : ring) in >> p.x >> p.y;
            if (n >= 3) glyphs[code].push_back(ring);
        }
    }
    return glyphs;
}

// The loops as one face the way the face builder hands it on: welded, outer contours counter-clockwise and holes
// clockwise.
inline PolyShape2 weldedFaceOf(const std::vector<polytest::Ring>& loops) {
    PolyShape2 face;
    for (const polytest::Ring& r : loops) polytest::addRing(face, r);
    face.weldVertices(0.001, 0);
    face.orientLoopsByNesting();
    return face;
}

// A ring of radius 100 with a hole of radius 40, n points each, every other point 0.003 further out: no point
// lies on the line through its neighbours, so the cleaning of faces keeps them all.
inline std::vector<polytest::Ring> toothedRing(int n) {
    polytest::Ring circle(n), hole(n);
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n;
        const double r = i % 2 ? 100.003 : 100.0;
        circle[i] = Point2D(r * std::cos(a), r * std::sin(a));
        hole[i] = Point2D((r - 60) * std::cos(-a), (r - 60) * std::sin(-a));
    }
    return {circle, hole};
}
