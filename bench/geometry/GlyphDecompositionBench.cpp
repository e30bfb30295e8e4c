// Convex decomposition and overlap resolution of the outlines of DejaVu Sans glyphs 33..126, beside GLU's
// tessellator on the same outlines. Reports time per glyph.
#include <benchmark/benchmark.h>

#include <GL/glu.h>

#include <vector>

#include "bench/support/PairedTiming.h"
#include "geometry/PolyShape2.h"
#include "tests/geometry/GlyphRings.h"

namespace {

using glyphrings::Glyph;
using glyphrings::Ring;

const std::vector<Glyph>& glyphs() {
    static const std::vector<Glyph> all = glyphrings::loadDejaVuGlyphs();
    return all;
}

// Time per glyph, shown in the counter's own unit (us).
void reportPerGlyph(benchmark::State& state) {
    state.counters["per_glyph"] =
        benchmark::Counter(static_cast<double>(glyphs().size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

int decompose(PolyShape2& shape) {
    shape.buildVertexGrid();
    DynArray<int32_t> out;
    int triangles = 0;
    while (shape.extractConvexPiece(out, 4096) == 1) triangles += out.count() - 2;
    while (shape.extractNextChain(out, 4096) == 1) triangles += out.count() > 2 ? out.count() - 2 : 0;
    return triangles;
}

void ConvexDecomposition(benchmark::State& state) {
    for (auto _ : state) {
        for (const Glyph& g : glyphs()) {
            PolyShape2 shape;
            glyphrings::loadIntoShape(shape, g);
            benchmark::DoNotOptimize(decompose(shape));
        }
    }
    reportPerGlyph(state);
}

void OverlapResolutionAndDecomposition(benchmark::State& state) {
    for (auto _ : state) {
        for (const Glyph& g : glyphs()) {
            PolyShape2 shape;
            glyphrings::loadIntoShape(shape, g);
            shape.resolveOverlaps();
            shape.orientLoopsByNesting();
            benchmark::DoNotOptimize(decompose(shape));
        }
    }
    reportPerGlyph(state);
}

struct TessellationCount {
    int vertices = 0;
};

void GLAPIENTRY onVertex(void*, void* polygonData) {
    ++static_cast<TessellationCount*>(polygonData)->vertices;
}
void GLAPIENTRY onBegin(GLenum, void*) {}
void GLAPIENTRY onEnd(void*) {}
void GLAPIENTRY onCombine(GLdouble coords[3], void* [4], GLfloat[4], void** out, void* polygonData) {
    // The combined vertex only has to exist while the tessellation runs; the count keeps it simple.
    static thread_local std::vector<std::vector<GLdouble>> store;
    store.push_back({coords[0], coords[1], coords[2]});
    *out = store.back().data();
    ++static_cast<TessellationCount*>(polygonData)->vertices;
}

GLUtesselator* newTessellator() {
    GLUtesselator* tess = gluNewTess();
    gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<_GLUfuncptr>(onBegin));
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(onVertex));
    gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<_GLUfuncptr>(onEnd));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(onCombine));
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
    gluTessNormal(tess, 0, 0, 1);
    return tess;
}

int tessellateAll(GLUtesselator* tess, std::vector<std::vector<GLdouble>>& coords) {
    TessellationCount count;
    for (const Glyph& g : glyphs()) {
        gluTessBeginPolygon(tess, &count);
        for (const Ring& r : g) {
            gluTessBeginContour(tess);
            coords.resize(r.size());
            for (size_t i = 0; i < r.size(); ++i) {
                coords[i] = {r[i].x, r[i].y, 0.0};
                gluTessVertex(tess, coords[i].data(), coords[i].data());
            }
            gluTessEndContour(tess);
        }
        gluTessEndPolygon(tess);
    }
    return count.vertices;
}

void GluTessellator(benchmark::State& state) {
    GLUtesselator* tess = newTessellator();
    std::vector<std::vector<GLdouble>> coords;
    for (auto _ : state) benchmark::DoNotOptimize(tessellateAll(tess, coords));
    gluDeleteTess(tess);
    reportPerGlyph(state);
}

// Our pieces of all glyphs (with or without overlap resolution) against GLU's triangles of the same
// outlines, in random pairs on one core; the ratio own / GLU is the median of the pairs'.
void versusGlu(benchmark::State& state, bool resolve) {
    GLUtesselator* tess = newTessellator();
    std::vector<std::vector<GLdouble>> coords;
    // Both sides take the outlines from the same rings: GLU through its vertex calls, ours into a shape.
    auto own = [&] {
        return pairedtiming::secondsOf([&] {
            for (const Glyph& g : glyphs()) {
                PolyShape2 shape;
                glyphrings::loadIntoShape(shape, g);
                if (resolve) {
                    shape.resolveOverlaps();
                    shape.orientLoopsByNesting();
                }
                benchmark::DoNotOptimize(decompose(shape));
            }
        });
    };
    auto peer = [&] { return pairedtiming::secondsOf([&] { benchmark::DoNotOptimize(tessellateAll(tess, coords)); }); };
    pairedtiming::runPaired(state, own, peer, 41);
    gluDeleteTess(tess);
}

void OverlapResolutionAndDecompositionVsGlu(benchmark::State& state) {
    versusGlu(state, true);
}
void ConvexDecompositionVsGlu(benchmark::State& state) {
    versusGlu(state, false);
}

BENCHMARK(OverlapResolutionAndDecompositionVsGlu)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ConvexDecompositionVsGlu)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ConvexDecomposition)->Unit(benchmark::kMillisecond);
BENCHMARK(OverlapResolutionAndDecomposition)->Unit(benchmark::kMillisecond);
BENCHMARK(GluTessellator)->Unit(benchmark::kMillisecond);

} // namespace
