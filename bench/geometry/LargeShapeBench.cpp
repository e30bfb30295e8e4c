// Shapes far larger than a glyph, from 10k to 1M elements: welding vertices that share one x, filing
// segments into the segment tree in order, taking combs and stars apart into convex pieces, resolving the
// overlaps of stars and rough rings and finding long loops. Each reports the time per element.

#include "geometry/PolyShape2.h"
#include "geometry/SegmentTree.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

namespace {

void perElement(benchmark::State& state, int64_t elements) {
    state.SetItemsProcessed(state.iterations() * elements);
    state.counters["per_element"] = benchmark::Counter(
        static_cast<double>(elements), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetComplexityN(elements);
}

// One loop whose vertices lie on two vertical lines, in pairs 0.0005 apart that weld.
PolyShape2 wall(int64_t vertices) {
    const int64_t rows = vertices / 4;
    DynArray<Point2D> ring;
    for (int64_t k = 0; k < rows; ++k) {
        ring.append(Point2D(0.0, 2.0 * k));
        ring.append(Point2D(0.0, 2.0 * k + 0.0005));
    }
    for (int64_t k = rows - 1; k >= 0; --k) {
        ring.append(Point2D(1.0, 2.0 * k + 0.0005));
        ring.append(Point2D(1.0, 2.0 * k));
    }
    PolyShape2 shape;
    shape.addLoop(ring);
    return shape;
}

void BM_WeldVerticesSharingOneX(benchmark::State& state) {
    const PolyShape2 original = wall(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        PolyShape2 shape = original;
        state.ResumeTiming();
        shape.weldVertices(0.001, 0);
        benchmark::DoNotOptimize(shape.prec.data());
    }
    perElement(state, original.prec.count());
}

void BM_SegmentTreeFiledInOrder(benchmark::State& state) {
    const int64_t n = state.range(0);
    for (auto _ : state) {
        SegmentTree tree;
        for (int64_t i = 0; i < n; ++i) tree.insert(static_cast<int32_t>(i), Point2D(i, 0), Point2D(i, 1));
        int32_t id = -1, found = 0;
        for (int64_t q = 0; q < 1000; ++q) found += tree.nearest(Point2D((q * 7919) % n + 0.3, 0.5), 1e9, &id);
        benchmark::DoNotOptimize(found);
    }
    perElement(state, n);
}

// A comb of n / 4 teeth on a base, counter-clockwise: every tooth's foot needs a diagonal.
PolyShape2 comb(int64_t vertices) {
    const int64_t teeth = vertices / 4;
    DynArray<Point2D> ring;
    ring.append(Point2D(0, 0));
    ring.append(Point2D(2.0 * teeth, 0));
    for (int64_t t = teeth - 1; t >= 0; --t) {
        ring.append(Point2D(2.0 * t + 2, 8));
        ring.append(Point2D(2.0 * t + 1, 8));
        ring.append(Point2D(2.0 * t + 1, 2));
        ring.append(Point2D(2.0 * t, 2));
    }
    PolyShape2 shape;
    shape.addLoop(ring);
    return shape;
}

// A star of n / 2 tips, counter-clockwise.
PolyShape2 star(int64_t vertices) {
    DynArray<Point2D> ring;
    for (int64_t k = 0; k < vertices; ++k) {
        const double angle = 2.0 * M_PI * k / vertices, radius = k % 2 == 0 ? 1.0 : 0.5;
        ring.append(Point2D(radius * std::cos(angle), radius * std::sin(angle)));
    }
    PolyShape2 shape;
    shape.addLoop(ring);
    return shape;
}

// A loop around the origin whose radius jumps at random between 0.5 and 1 from vertex to vertex, as a finely
// flattened outline of a rough edge: about every other vertex is reflex, at no regular spacing.
PolyShape2 roughRing(int64_t vertices) {
    DynArray<Point2D> ring;
    uint32_t state = 12345;
    for (int64_t k = 0; k < vertices; ++k) {
        state = state * 1664525u + 1013904223u;
        const double angle = 2.0 * M_PI * k / vertices, radius = 1.0 - 0.5 * (state >> 8) / double(1 << 24);
        ring.append(Point2D(radius * std::cos(angle), radius * std::sin(angle)));
    }
    PolyShape2 shape;
    shape.addLoop(ring);
    return shape;
}

// Times the work on a fresh copy of the shape in every iteration, the copy left out.
template <class Work>
void onFreshCopies(benchmark::State& state, PolyShape2 (*make)(int64_t), Work work) {
    const PolyShape2 original = make(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        PolyShape2 shape = original;
        state.ResumeTiming();
        benchmark::DoNotOptimize(work(shape));
    }
    perElement(state, original.prec.count());
}

void decompose(benchmark::State& state, PolyShape2 (*make)(int64_t)) {
    onFreshCopies(state, make, [](PolyShape2& shape) {
        shape.buildVertexGrid();
        DynArray<int32_t> out;
        int64_t pieces = 0;
        while (shape.extractConvexPiece(out, 4096) == 1) ++pieces;
        while (shape.extractNextChain(out, 4096) == 1) ++pieces;
        return pieces;
    });
}

void BM_DecomposeComb(benchmark::State& state) {
    decompose(state, comb);
}
void BM_DecomposeStar(benchmark::State& state) {
    decompose(state, star);
}
void BM_DecomposeRoughRing(benchmark::State& state) {
    decompose(state, roughRing);
}

// The overlap resolution at the scale of font units (a radius of 1000), where even a million vertices lie
// farther apart than the resolution's tolerances: a lone star, a rough ring, and a star crossed by a copy of
// itself turned by half a tip, whose every edge crosses edges of the other.
PolyShape2 scaled(PolyShape2 shape) {
    for (Point2D& p : shape.points) p = p * 1000.0;
    return shape;
}
PolyShape2 largeStar(int64_t vertices) {
    return scaled(star(vertices));
}
PolyShape2 largeRoughRing(int64_t vertices) {
    return scaled(roughRing(vertices));
}
PolyShape2 crossingStars(int64_t vertices) {
    PolyShape2 shape = largeStar(vertices / 2);
    const PolyShape2 other = largeStar(vertices / 2);
    const double turn = M_PI / (vertices / 2);
    DynArray<Point2D> ring;
    for (const Point2D& p : other.points)
        ring.append(Point2D(p.x * std::cos(turn) - p.y * std::sin(turn), p.x * std::sin(turn) + p.y * std::cos(turn)));
    shape.addLoop(ring);
    return shape;
}

void resolve(benchmark::State& state, PolyShape2 (*make)(int64_t)) {
    onFreshCopies(state, make, [](PolyShape2& shape) {
        shape.resolveOverlaps();
        return shape.prec.count();
    });
}

// The winding classification alone, on the shape as the resolution hands it over: split at its crossings.
PolyShape2 splitCrossingStars(int64_t vertices) {
    PolyShape2 shape = crossingStars(vertices);
    shape.splitAtIntersections();
    return shape;
}
void classify(benchmark::State& state, PolyShape2 (*make)(int64_t)) {
    DynArray<int32_t> values;
    onFreshCopies(state, make, [&values](PolyShape2& shape) { return shape.classifyEdges(values); });
}

void BM_ResolveOverlapsStar(benchmark::State& state) {
    resolve(state, largeStar);
}
void BM_ResolveOverlapsRoughRing(benchmark::State& state) {
    resolve(state, largeRoughRing);
}
void BM_ResolveOverlapsCrossingStars(benchmark::State& state) {
    resolve(state, crossingStars);
}

void BM_ClassifyEdgesStar(benchmark::State& state) {
    classify(state, largeStar);
}
void BM_ClassifyEdgesCrossingStars(benchmark::State& state) {
    classify(state, splitCrossingStars);
}

void BM_OrientLongLoops(benchmark::State& state) {
    const int64_t n = state.range(0);
    PolyShape2 original;
    for (double radius : {3.0, 2.0, 1.0}) {
        // Clockwise circles: every one is turned or kept by its depth.
        DynArray<Point2D> ring;
        for (int64_t k = 0; k < n / 3; ++k) {
            const double angle = -2.0 * M_PI * k / (n / 3);
            ring.append(Point2D(radius * std::cos(angle), radius * std::sin(angle)));
        }
        original.addLoop(ring);
    }
    for (auto _ : state) {
        state.PauseTiming();
        PolyShape2 shape = original;
        state.ResumeTiming();
        shape.orientLoopsByNesting();
        benchmark::DoNotOptimize(shape.prec.data());
    }
    perElement(state, original.prec.count());
}

} // namespace

BENCHMARK(BM_WeldVerticesSharingOneX)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_SegmentTreeFiledInOrder)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
// Sizes from glyph-sized shapes (where the decomposition walks its grid) through the sizes where it switches to
// its tree, up to `largest` vertices.
void decompositionSizes(benchmark::internal::Benchmark* b, int largest) {
    for (int vertices : {100, 300, 1000, 3000, 10000, 100000, 1000000})
        if (vertices <= largest) b->Arg(vertices);
    b->Unit(benchmark::kMillisecond)->Complexity();
}
// On these shapes the decomposition cuts fans of long, thin triangles whose boxes hold most of the shape, so
// it grows faster than linearly: a million vertices would take hours, and these stop at 100k.
BENCHMARK(BM_DecomposeComb)->Apply([](benchmark::internal::Benchmark* b) { decompositionSizes(b, 1000000); });
BENCHMARK(BM_DecomposeStar)->Apply([](benchmark::internal::Benchmark* b) { decompositionSizes(b, 1000000); });
BENCHMARK(BM_DecomposeRoughRing)->Apply([](benchmark::internal::Benchmark* b) { decompositionSizes(b, 100000); });
// The perturbation and the crossing search walk every pair of edges whose x ranges meet, which on these
// shapes is most pairs: the resolution stops at 100k, and only the classification goes on to a million.
BENCHMARK(BM_ResolveOverlapsStar)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_ResolveOverlapsRoughRing)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_ResolveOverlapsCrossingStars)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_ClassifyEdgesStar)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ClassifyEdgesCrossingStars)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_OrientLongLoops)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond)->Complexity();
