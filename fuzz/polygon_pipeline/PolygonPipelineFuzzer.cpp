// Runs arbitrary outlines through the whole face pipeline: welding, orientation, overlap resolution, grid
// cuts, the sector cut, spike blunting and the convex decomposition. Degenerate input (repeated points,
// collinear runs, touching and crossing loops) must end in pieces or chains, never in a crash or a hang.

#include <cstddef>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "foundation/Bounds2.h"
#include "geometry/LoopList.h"
#include "geometry/PolyShape2.h"

namespace {

struct Reader {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    int byte() { return at < size ? data[at++] : 0; }
    // Coordinates on a coarse lattice make coincident and collinear points common.
    double coordinate() { return static_cast<int16_t>(byte() | (byte() << 8)) / 64.0; }
};

// Outlines as long as a finely flattened title face: each loop winds once around its own centre with a radius
// that the input's bytes, read again and again, pull in and out, so the loops stay simple or nearly so while
// they overlap, nest and touch each other. Up to 100,000 points in all.
void addLongLoops(Reader& in, int loops, PolyShape2& shape) {
    const size_t patternStart = in.at;
    for (int l = 0; l < loops; ++l) {
        const int n = 3 + int(int64_t(in.byte() | (in.byte() << 8)) * (100000 / loops) / 65536);
        const Point2D centre(in.coordinate() / 16, in.coordinate() / 16);
        const double radius = 1 + in.byte();
        // Roughness of at most a sixty-fourth of the radius, as a rough edge has.
        const double depth = radius * in.byte() / (256.0 * 64);
        DynArray<Point2D> points;
        for (int i = 0; i < n; ++i) {
            const size_t at = in.size > patternStart ? patternStart + size_t(i) % (in.size - patternStart) : 0;
            const double pull = at < in.size ? in.data[at] / 255.0 : 0.5;
            const double angle = 2 * M_PI * i / n;
            const double r = radius - depth * pull;
            points.append(Point2D(centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)));
        }
        shape.addLoop(points);
    }
}

// The convex decomposition of a long, rough outline grows faster than linearly (the geometry benchmark times
// it at 100,000 points, under a second). Under the sanitizers and coverage counters it runs twenty times
// slower, and one outline of 7,500 edges, taken apart three times here, took 15 s: outlines beyond
// kLongestDecomposed edges are handed out as chains only, after every other stage ran whole.
constexpr int32_t kLongestDecomposed = 2000;
// The overlap resolution pairs every two edges whose x-ranges meet; on rough outlines (whose steep edges near
// the leftmost and rightmost points all meet) and on loops stacked over one another that grows with the square
// of the edges, so beyond this many edges it is left out.
constexpr int32_t kLongestResolved = 4000;

void takeApart(PolyShape2& shape) {
    DynArray<int32_t> out;
    if (shape.prec.count() <= kLongestDecomposed) {
        shape.buildVertexGrid();
        while (shape.extractConvexPiece(out, 4096) == 1) {}
    }
    while (shape.extractNextChain(out, 4096) == 1) {}
}

} // namespace

// The decomposition reports the inconsistencies of degenerate input on standard output, which fuzzing would
// flood; the target's verdict comes from the sanitizers and its own checks, so that output goes nowhere.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!std::freopen("/dev/null", "w", stdout)) return 1;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Reader in{data, size};
    const int flags = in.byte();
    const int loops = in.byte() % 9;
    PolyShape2 shape;
    if (flags & 16) addLongLoops(in, loops, shape);
    for (int l = 0; !(flags & 16) && l < loops; ++l) {
        DynArray<Point2D> points;
        const int n = in.byte() % 49;
        for (int i = 0; i < n; ++i) {
            const double x = in.coordinate();
            points.append(Point2D(x, in.coordinate()));
        }
        shape.addLoop(points);
    }
    shape.weldVertices(0.001, 0);
    shape.orientLoopsByNesting();

    PolyShape2 sector = shape;
    sector.cutSector(in.byte() * 2.0, in.byte() * 2.0);
    takeApart(sector);

    PolyShape2 spiky = shape;
    spiky.bluntSpikes(30.0, 0.1);
    takeApart(spiky);

    if ((flags & 1) && shape.prec.count() <= kLongestResolved) shape.resolveOverlaps();
    shape.orientLoopsByNesting();
    if (flags & 2) {
        // At most 16 lines per axis: the cost of a grid (and of the pieces it makes) grows with lines times
        // edges, which is the tile setting's business, not a question of robustness.
        Bounds2 box;
        for (int32_t i = 0; i < shape.points.count(); ++i) box.extendByPoint(shape.points[i]);
        const double xStep = (box.xmax - box.xmin) / (1 + in.byte() % 16) + 0.001;
        const double yStep = (box.ymax - box.ymin) / (1 + in.byte() % 16) + 0.001;
        shape.sliceByGrid(xStep, yStep, 0.0, 0.0, (flags & 4) != 0);
    }
    takeApart(shape);

    LoopList list(shape);
    list.removeClosePoints(0.01, (flags & 8) != 0);
    return 0;
}
