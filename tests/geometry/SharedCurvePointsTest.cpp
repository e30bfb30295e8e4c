// Curves whose points are spans of one shared block: they keep their points however the path, its curve list or
// the curves themselves are copied, moved, edited and freed, on whichever thread, and the block goes with the last.
#include "geometry/CompositeCurve2.h"
#include "geometry/CurveBlockArena.h"
#include "geometry/SharedCurvePoints.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <thread>
#include <utility>

namespace {

// A path of `curves` curves of 2 + c % 3 points each (x = 100 c + k, y = salt), all of them spans of one block.
std::unique_ptr<CompositeCurve2> makeSharedPath(int curves, int salt) {
    auto path = std::make_unique<CompositeCurve2>();
    path->curves.setCount(curves);
    int room = 0;
    for (int c = 0; c < curves; ++c) room += 2 + c % 3;
    SharedElementBlock* block = makeSharedCurvePoints(room, uint32_t(curves));
    int at = 0;
    for (int c = 0; c < curves; ++c) {
        const int count = 2 + c % 3;
        for (int k = 0; k < count; ++k) new (block->elements<CurvePoint>() + at + k) CurvePoint(100 * c + k, salt);
        path->curves[c].points.lendSpan(block, at, count, count);
        at += count;
    }
    return path;
}

bool holds(const CurveList2& curves, int count, int salt) {
    if (curves.count() != count) return false;
    for (int c = 0; c < count; ++c) {
        const Curve2& curve = curves[c];
        if (curve.pointCount() != 2 + c % 3) return false;
        for (int k = 0; k < curve.pointCount(); ++k)
            if (curve.points[k].x != 100 * c + k || curve.points[k].y != salt) return false;
    }
    return true;
}

} // namespace

TEST(SharedCurvePoints, CurvesKeepTheirPointsThroughCopiesMovesEditsAndFreesAnywhere) {
    CurveBlockArena arena;
    // The path freed first, its curve list moved out beforehand: the list keeps the block alive.
    auto path = makeSharedPath(7, 1);
    CurveList2 taken(std::move(path->curves));
    path.reset();
    EXPECT_TRUE(holds(taken, 7, 1));

    // A copy of a path takes blocks of its own and outlives the original.
    auto original = makeSharedPath(9, 2);
    auto copy = std::make_unique<CompositeCurve2>(*original);
    EXPECT_EQ(copy->curves[0].points.lender(), nullptr);
    original.reset();
    EXPECT_TRUE(holds(copy->curves, 9, 2));

    // Edits: a point added past a span moves that curve into a block of its own, the others stay spans; curves
    // removed or inserted shift the rest through copies.
    auto edited = makeSharedPath(6, 3);
    SharedElementBlock* block = edited->curves[0].points.lender();
    edited->curves[4].appendPoint(-1, -1);
    EXPECT_EQ(edited->curves[4].points.lender(), nullptr);
    EXPECT_EQ(edited->curves[3].points.lender(), block);
    edited->curves[4].removePoint(edited->curves[4].pointCount() - 1);
    Curve2 extra;
    edited->curves.insertAfter(extra, 2);
    edited->curves.removeAt(3, 1);
    EXPECT_TRUE(holds(edited->curves, 6, 3));
    edited->clear();
    EXPECT_EQ(edited->curves.count(), 0);

    // Paths freed on another thread, one of them after a curve of it was copied here.
    auto left = makeSharedPath(11, 4);
    auto right = makeSharedPath(5, 5);
    Curve2 kept(left->curves[10]);
    std::thread freer([&] {
        EXPECT_TRUE(holds(left->curves, 11, 4));
        left.reset();
        right.reset();
    });
    freer.join();
    EXPECT_EQ(kept.pointCount(), 2 + 10 % 3);
    EXPECT_EQ(kept.points[0].x, 1000);
    EXPECT_TRUE(holds(taken, 7, 1));
}
