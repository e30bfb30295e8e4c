// GEOS as the outside oracle of the face and the caps, on the DejaVu glyphs: the face offset against GEOS's
// mitred buffer of the same loops (Hausdorff distance of the boundaries), the offset loops simple, and the front
// cap's pieces against GEOS's polygon of the face (equal area, union XOR face empty).
#include "DejavuGlyphs.h"
#include "extrude/FaceOutline.h"
#include "extrude/ObjectXPorts.h"
#include "extrude/ObjectXSettings.h"
#include "extrude/ObjectXStyle.h"

#include <geos_c.h>
#include <gtest/gtest.h>

#include <cstdarg>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace polytest;

namespace {

void geosMessage(const char*, void*) {}

// One GEOS context for the test; geometries are freed by their owners below.
struct Geos {
    GEOSContextHandle_t h = GEOS_init_r();
    Geos() {
        GEOSContext_setNoticeMessageHandler_r(h, geosMessage, nullptr);
        GEOSContext_setErrorMessageHandler_r(h, geosMessage, nullptr);
    }
    ~Geos() { GEOS_finish_r(h); }

    GEOSGeometry* ringPolygon(const Ring& ring) const {
        GEOSCoordSequence* s = GEOSCoordSeq_create_r(h, static_cast<unsigned>(ring.size() + 1), 2);
        for (size_t i = 0; i <= ring.size(); ++i) {
            const Point2D& p = ring[i % ring.size()];
            GEOSCoordSeq_setXY_r(h, s, static_cast<unsigned>(i), p.x, p.y);
        }
        return GEOSGeom_createPolygon_r(h, GEOSGeom_createLinearRing_r(h, s), nullptr, 0);
    }
    // The region inside an odd number of the loops, as the face and the caps read loops.
    GEOSGeometry* region(const std::vector<Ring>& loops) const {
        GEOSGeometry* result = nullptr;
        for (const Ring& ring : loops) {
            GEOSGeometry* polygon = ringPolygon(ring);
            GEOSGeometry* fixed = GEOSMakeValid_r(h, polygon);
            GEOSGeom_destroy_r(h, polygon);
            if (!result) {
                result = fixed;
                continue;
            }
            GEOSGeometry* next = GEOSSymDifference_r(h, result, fixed);
            GEOSGeom_destroy_r(h, result);
            GEOSGeom_destroy_r(h, fixed);
            result = next;
        }
        return result;
    }
    double area(const GEOSGeometry* g) const {
        double a = 0;
        GEOSArea_r(h, g, &a);
        return a;
    }
    GEOSGeometry* mitredBuffer(const GEOSGeometry* g, double d) const {
        return GEOSBufferWithStyle_r(h, g, d, 8, GEOSBUF_CAP_FLAT, GEOSBUF_JOIN_MITRE, 1e4);
    }
    void expectSimple(const std::vector<Ring>& loops, const std::string& what) const {
        for (const Ring& r : loops) {
            GEOSGeometry* polygon = ringPolygon(r);
            EXPECT_TRUE(GEOSisSimple_r(h, GEOSGetExteriorRing_r(h, polygon))) << what;
            GEOSGeom_destroy_r(h, polygon);
        }
    }
    // The Hausdorff distance between the boundaries of the loops' region and of the other region.
    double boundaryDistance(const std::vector<Ring>& loops, const GEOSGeometry* other) const {
        GEOSGeometry* ours = region(loops);
        GEOSGeometry* ourBoundary = GEOSBoundary_r(h, ours);
        GEOSGeometry* theirBoundary = GEOSBoundary_r(h, other);
        double distance = 1e9;
        GEOSHausdorffDistanceDensify_r(h, ourBoundary, theirBoundary, 0.05, &distance);
        for (GEOSGeometry* g : {ours, ourBoundary, theirBoundary}) GEOSGeom_destroy_r(h, g);
        return distance;
    }
};

bool hasHole(const std::vector<Ring>& loops) {
    for (const Ring& r : loops)
        if (signedArea(r) * signedArea(loops[0]) < 0) return true;
    return false;
}

} // namespace

TEST(GeosOracle, FaceOffsetsFollowTheMitredBuffer) {
    Geos geos;
    int compared = 0;
    for (const auto& [code, loops] : dejavuGlyphLoops()) {
        if (!hasHole(loops)) continue;
        GEOSGeometry* glyph = geos.region(loops);
        ASSERT_NE(glyph, nullptr);
        const double glyphArea = geos.area(glyph);
        for (double d : {0.03, 0.2, 0.5}) {
            GEOSGeometry* buffer = geos.mitredBuffer(glyph, d);
            // A notch or a hole narrower than 2d closes in the buffer: the closing differs from the glyph there, and
            // the mitred offset legitimately parts from the buffer. Those glyphs are left to the repair tests.
            GEOSGeometry* closing = geos.mitredBuffer(buffer, -d);
            const bool narrow = std::fabs(geos.area(closing) - glyphArea) > 1e-6 * glyphArea;
            GEOSGeom_destroy_r(geos.h, closing);
            if (!narrow) {
                PolyShape2 face = weldedFaceOf(loops);
                faceoutline::offsetFaceShape(face, d, 30.0, 2);
                const std::string what = "glyph " + std::to_string(code) + " offset " + std::to_string(d);
                geos.expectSimple(loopsOf(face), what);
                EXPECT_LT(geos.boundaryDistance(loopsOf(face), buffer), 1e-3) << what;
                ++compared;
            }
            GEOSGeom_destroy_r(geos.h, buffer);
        }
        GEOSGeom_destroy_r(geos.h, glyph);
    }
    EXPECT_GT(compared, 40);
}

// Faces grown and drawn in with their corners passed twice, as the flattened outline of a profile hands them
// over: at the sharp corners the offset along one edge is drawn back onto the other moved edge, so every loop
// stays simple, and within a small cut of GEOS's mitred buffer wherever no notch or stroke is narrower than 2d.
TEST(GeosOracle, OffsetsOfTwicePassedCornersStaySimple) {
    Geos geos;
    int compared = 0;
    for (const auto& [code, loops] : dejavuGlyphLoops()) {
        GEOSGeometry* glyph = geos.region(loops);
        ASSERT_NE(glyph, nullptr);
        const double glyphArea = geos.area(glyph);
        std::vector<Ring> doubled = loopsOf(weldedFaceOf(loops));
        for (Ring& ring : doubled) {
            Ring passedTwice;
            const size_t n = ring.size();
            for (size_t i = 0; i < n; ++i) {
                const Point2D a = ring[i] - ring[(i + n - 1) % n], b = ring[(i + 1) % n] - ring[i];
                passedTwice.push_back(ring[i]);
                if (a.x * b.x + a.y * b.y < std::cos(M_PI / 6) * std::sqrt(a.lengthSquared() * b.lengthSquared()))
                    passedTwice.push_back(ring[i]);
            }
            ring = passedTwice;
        }
        for (double d : {-0.8, -0.5, -0.2, 0.2, 0.5, 0.8}) {
            PolyShape2 face;
            for (const Ring& ring : doubled) addRing(face, ring);
            faceoutline::offsetFaceShape(face, d, 30.0, 2);
            const std::string what = "glyph " + std::to_string(code) + " offset " + std::to_string(d);
            geos.expectSimple(loopsOf(face), what);
            GEOSGeometry* buffer = geos.mitredBuffer(glyph, d);
            // Where the buffer and its way back differ from the glyph, a notch closed or a stroke vanished.
            GEOSGeometry* back = geos.mitredBuffer(buffer, -d);
            if (std::fabs(geos.area(back) - glyphArea) <= 1e-6 * glyphArea) {
                // The point drawn back is found by bisection from the neighbour before it, which may cut the
                // corner a little where that neighbour lies on a curve.
                EXPECT_LT(geos.boundaryDistance(loopsOf(face), buffer), 0.1) << what;
                ++compared;
            }
            GEOSGeom_destroy_r(geos.h, back);
            GEOSGeom_destroy_r(geos.h, buffer);
        }
        GEOSGeom_destroy_r(geos.h, glyph);
    }
    EXPECT_GT(compared, 200);
}

TEST(GeosOracle, FrontCapsCoverTheFaceExactlyOnce) {
    Geos geos;
    int compared = 0;
    for (const auto& [code, loops] : dejavuGlyphLoops()) {
        PolyShape2 front = weldedFaceOf(loops), back = front;
        ObjectX::FrontBackGeometrySettings s;
        s.parts = 1;
        PackedObjDB mesh;
        ObjectX::FrontBackGeometryPort::buildCaps(s, ObjectXStyle::kBevelled, front, back, mesh);
        // The caps cover the face as the cap builder cleans it (points within 0.001 of their neighbours' line go).
        PolyShape2 cleaned = weldedFaceOf(loops);
        cleaned.removeCollinear(0.001);
        GEOSGeometry* face = geos.region(loopsOf(cleaned));
        std::vector<GEOSGeometry*> pieces;
        double sum = 0;
        for (int i = 0; i < mesh.polygons.count(); ++i) {
            const PackedPolygon& p = mesh.polygons[i];
            Ring ring;
            for (int k = 0; k < p.vertexCount; ++k) {
                // Vertex i of the front cap is point i of the cleaned face: its double-precision position.
                ring.push_back(cleaned.points[mesh.indices[p.firstIndex + k]]);
            }
            sum += signedArea(ring);
            pieces.push_back(geos.ringPolygon(ring));
        }
        const double faceArea = geos.area(face);
        EXPECT_NEAR(sum, faceArea, 1e-6 * faceArea) << "glyph " << code;
        GEOSGeometry* all = GEOSGeom_createCollection_r(geos.h, GEOS_GEOMETRYCOLLECTION, pieces.data(),
                                                        static_cast<unsigned>(pieces.size()));
        GEOSGeometry* united = GEOSUnaryUnion_r(geos.h, all);
        GEOSGeometry* xored = GEOSSymDifference_r(geos.h, united, face);
        EXPECT_LT(geos.area(xored), 1e-6 * faceArea) << "glyph " << code;
        // Pieces that overlap would cover the union with more area than it has.
        EXPECT_NEAR(geos.area(united), sum, 1e-6 * faceArea) << "glyph " << code;
        for (GEOSGeometry* g : {all, united, xored, face}) GEOSGeom_destroy_r(geos.h, g);
        ++compared;
    }
    EXPECT_GT(compared, 50);
}
