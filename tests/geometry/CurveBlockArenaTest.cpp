// Outline blocks carved from an arena: they keep their values and their owners' lifetimes, whichever outlives
// the arena, whichever thread frees them, and a copy never shares the arena's memory.

#include "geometry/CompositeCurve2.h"
#include "geometry/CurveBlockArena.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace {

CompositeCurve2 makePath(int curves, int salt) {
    CompositeCurve2 path;
    for (int c = 0; c < curves; ++c) {
        Curve2 curve;
        curve.type = c % 2 ? Curve2::Bezier : Curve2::Linear;
        for (int k = 0; k < 2 + c % 5; ++k) curve.appendPoint(c * 100 + k, salt);
        path.curves.append(curve);
    }
    return path;
}

bool matches(const CompositeCurve2& path, int curves, int salt) {
    if (path.curves.count() != curves) return false;
    for (int c = 0; c < curves; ++c) {
        const Curve2& curve = path.curves[c];
        if (curve.pointCount() != 2 + c % 5 || curve.type != (c % 2 ? Curve2::Bezier : Curve2::Linear)) return false;
        for (int k = 0; k < curve.pointCount(); ++k)
            if (curve.points[k].x != c * 100 + k || curve.points[k].y != salt) return false;
    }
    return true;
}

} // namespace

TEST(CurveBlockArena, BlocksOutliveTheArenaAndAreFreedAnywhere) {
    // Enough paths to fill many chunks; some freed while the arena is open, some after it closes on this thread,
    // the rest on a worker, and copies made under the arena outlive every original.
    std::vector<std::unique_ptr<CompositeCurve2>> built;
    std::vector<CompositeCurve2> copies;
    {
        CurveBlockArena arena;
        for (int i = 0; i < 3000; ++i) built.push_back(std::make_unique<CompositeCurve2>(makePath(1 + i % 23, i)));
        for (int i = 0; i < 3000; i += 3) built[size_t(i)].reset();
    }
    for (int i = 1; i < 3000; i += 3) copies.push_back(*built[size_t(i)]);
    for (int i = 1; i < 3000; i += 3) built[size_t(i)].reset();
    std::thread freer([&built] {
        for (int i = 2; i < 3000; i += 3) {
            EXPECT_TRUE(matches(*built[size_t(i)], 1 + i % 23, i)) << i;
            built[size_t(i)].reset();
        }
    });
    freer.join();
    for (size_t j = 0; j < copies.size(); ++j) {
        const int i = 1 + 3 * int(j);
        EXPECT_TRUE(matches(copies[j], 1 + i % 23, i)) << i;
    }
}

TEST(CurveBlockArena, NestedArenasAndEditsAfterwards) {
    // An inner arena closes while the outer one goes on; paths built under both are grown, shrunk and assigned
    // afterwards, each edit giving carved blocks up to ordinary ones.
    std::vector<CompositeCurve2> paths;
    {
        CurveBlockArena outer;
        paths.push_back(makePath(7, 1));
        {
            CurveBlockArena inner;
            paths.push_back(makePath(9, 2));
        }
        paths.push_back(makePath(11, 3));
    }
    for (CompositeCurve2& path : paths)
        for (Curve2& curve : path.curves) curve.appendPoint(-1, -1);
    for (CompositeCurve2& path : paths)
        for (Curve2& curve : path.curves) curve.removePoint(curve.pointCount() - 1);
    EXPECT_TRUE(matches(paths[0], 7, 1));
    EXPECT_TRUE(matches(paths[1], 9, 2));
    EXPECT_TRUE(matches(paths[2], 11, 3));
    paths[0] = paths[2];
    paths.erase(paths.begin() + 2);
    EXPECT_TRUE(matches(paths[0], 11, 3));
    EXPECT_TRUE(matches(paths[1], 9, 2));
}
