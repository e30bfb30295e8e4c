#pragma once

// The DejaVu Sans glyphs 33..126 as flattened outlines (tests/data/geometry/dejavu_glyphs.txt), and the way the
// decomposition tests and the decomposition benchmark put one into a shape. Shared by both, so that the pieces
// the tests pin are the pieces the benchmark times.

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "geometry/PolyShape2.h"

namespace glyphrings {

using Ring = std::vector<Point2D>;
using Glyph = std::vector<Ring>;

inline std::vector<Glyph> loadDejaVuGlyphs() {
    std::vector<Glyph> out;
    std::ifstream in(std::string(KINEMORA_TEST_DATA) + "/geometry/dejavu_glyphs.txt");
    std::string word;
    int code, loops, n;
    while (in >> word >> code >> loops) {
        Glyph g;
        for (int l = 0; l < loops; ++l) {
            in >> word >> n;
            Ring r(n);
            for (Point2D& p : r) in >> p.x >> p.y;
            g.push_back(r);
        }
        out.push_back(g);
    }
    return out;
}

// The glyph's loops, welded and oriented by nesting, ready to be taken apart.
inline void loadIntoShape(PolyShape2& shape, const Glyph& glyph) {
    shape.clear();
    // Room for every loop at once, and one array to hand each loop over in.
    size_t total = 0;
    for (const Ring& r : glyph) total += r.size();
    shape.prec.ensureRoom(static_cast<int>(total));
    shape.points.ensureRoom(static_cast<int>(total));
    DynArray<Point2D> points;
    for (const Ring& r : glyph) {
        points.setCount(static_cast<int>(r.size()));
        std::copy(r.begin(), r.end(), points.begin());
        shape.addLoop(points);
    }
    shape.weldVertices(0.001, 0);
    shape.orientLoopsByNesting();
}

} // namespace glyphrings
