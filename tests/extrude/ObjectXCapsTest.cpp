// Front and back caps: placement, texture coordinates, winding and tile numbers of the cap polygons, the cases
// that build nothing, and DejaVu glyphs whose caps must cover the face exactly once (areas from GEOS).
#include "DejavuGlyphs.h"
#include "extrude/ObjectXPorts.h"
#include "extrude/ObjectXSettings.h"
#include "extrude/ObjectXStyle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

using namespace polytest;

namespace {

using Caps = ObjectX::FrontBackGeometryPort;

ObjectX::FrontBackGeometrySettings solid(double depth) {
    ObjectX::FrontBackGeometrySettings s;
    s.parts = 3;
    s.buildEndCaps = 1;
    s.depth = depth;
    s.tileResolution[0] = s.tileResolution[1] = 1.0;
    s.frontMtlidx = 2;
    s.backMtlidx = 3;
    return s;
}

Ring polygonRing(const PackedObjDB& mesh, int polygon) {
    Ring ring;
    const PackedPolygon& p = mesh.polygons[polygon];
    for (int k = 0; k < p.vertexCount; ++k) {
        const PackedVertex& v = mesh.vertex(mesh.indices[p.firstIndex + k]);
        ring.push_back({v.x, v.y});
    }
    return ring;
}

TEST(ObjectXCaps, SquareCapsFaceOutwardWithMirroredBackCoordinates) {
    PolyShape2 front = weldedFaceOf({square(-1, -1, 1, 1)});
    PolyShape2 back = front;
    PackedObjDB mesh;
    Caps::buildCaps(solid(8.0), ObjectXStyle::kBevelled, front, back, mesh);
    ASSERT_EQ(mesh.polygons.count(), 2);
    const PackedPolygon& f = mesh.polygons[0];
    const PackedPolygon& b = mesh.polygons[1];
    EXPECT_EQ(f.vertexCount, 4);
    EXPECT_EQ(b.vertexCount, 4);
    EXPECT_EQ(f.group, 1);
    EXPECT_EQ(b.group, 10); // x0 = y0 = -1: three columns and three rows behind the front's numbers
    EXPECT_EQ(f.material, 2);
    EXPECT_EQ(b.altMaterial, 3);
    EXPECT_GT(signedArea(polygonRing(mesh, 0)), 0.0);
    EXPECT_LT(signedArea(polygonRing(mesh, 1)), 0.0); // wound the other way: it faces -z
    for (int k = 0; k < 4; ++k) {
        const PackedVertex& v = mesh.vertex(mesh.indices[f.firstIndex + k]);
        EXPECT_EQ(v.z, 4.0f);
        EXPECT_EQ(v.nz, 1.0f);
        EXPECT_FLOAT_EQ(v.u, (v.x + 1) / 2);
        EXPECT_FLOAT_EQ(v.v, (v.y + 1) / 2);
        const PackedVertex& w = mesh.vertex(mesh.indices[b.firstIndex + k]);
        EXPECT_EQ(w.z, -4.0f);
        EXPECT_EQ(w.nz, -1.0f);
        EXPECT_FLOAT_EQ(w.u, 1 - (w.x + 1) / 2);
    }
}

TEST(ObjectXCaps, MeshedCapsAreNumberedByTile) {
    ObjectX::FrontBackGeometrySettings s = solid(2.0);
    s.meshingOn = 1;
    PolyShape2 front = weldedFaceOf({square(0, 0, 4, 4)});
    front.sliceByGrid(1, 1, 0, 0, false);
    PolyShape2 back = front;
    PackedObjDB mesh;
    Caps::buildCaps(s, ObjectXStyle::kBevelled, front, back, mesh);
    std::map<int, double> frontTiles, backTiles;
    for (int i = 0; i < mesh.polygons.count(); ++i) {
        double area = std::fabs(signedArea(polygonRing(mesh, i)));
        if (mesh.vertex(mesh.indices[mesh.polygons[i].firstIndex]).z > 0)
            frontTiles[mesh.polygons[i].group] += area;
        else
            backTiles[mesh.polygons[i].group] += area;
    }
    // The 5 x 5 grid from (0, 0): the inner 4 x 4 tiles are covered, each by one unit of area.
    ASSERT_EQ(frontTiles.size(), 16u);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            EXPECT_NEAR(frontTiles[row * 5 + column + 1], 1.0, 1e-9) << row << " " << column;
            EXPECT_NEAR(backTiles[row * 5 + column + 1 + 25], 1.0, 1e-9) << row << " " << column;
        }
    }
}

TEST(ObjectXCaps, CasesThatBuildNothing) {
    struct Case {
        const char* what;
        int kind;
        double start, end;
        int parts;
    } cases[] = {
        {"equal build angles", ObjectXStyle::kBevelled, 0, 0, 3},
        {"a noodle", ObjectXStyle::kNoodle, 0, 360, 3},
        {"no cap part", ObjectXStyle::kBevelled, 0, 360, 12},
    };
    for (const Case& c : cases) {
        ObjectX::FrontBackGeometrySettings s = solid(8.0);
        s.buildAngleStart = c.start;
        s.buildAngleEnd = c.end;
        s.parts = c.parts;
        PolyShape2 front = weldedFaceOf({square(0, 0, 3, 3)});
        PolyShape2 back = front;
        PackedObjDB mesh;
        Caps::buildCaps(s, c.kind, front, back, mesh);
        EXPECT_EQ(mesh.polygons.count(), 0) << c.what;
    }
}

// The DejaVu glyph outlines and their GEOS areas (tools/make_polygon_reference.py).
std::map<int, std::pair<std::vector<Ring>, double>> dejavuGlyphs() {
    std::map<int, std::pair<std::vector<Ring>, double>> glyphs;
    for (auto& [code, loops] : dejavuGlyphLoops()) glyphs[code].first = loops;
    int code;
    std::ifstream reference(std::string(KINEMORA_TEST_DATA) + "/geometry/polygon_reference.txt");
    std::string line;
    while (std::getline(reference, line)) {
        double area;
        if (std::sscanf(line.c_str(), "glyph %d area %lf", &code, &area) == 2) glyphs[code].second = area;
    }
    return glyphs;
}

bool insideRing(const Ring& r, const Point2D& p) {
    bool inside = false;
    for (size_t i = 0, j = r.size() - 1; i < r.size(); j = i++) {
        if ((r[i].y > p.y) != (r[j].y > p.y) && p.x < (r[j].x - r[i].x) * (p.y - r[i].y) / (r[j].y - r[i].y) + r[i].x)
            inside = !inside;
    }
    return inside;
}

TEST(ObjectXCaps, GlyphCapsCoverTheFaceExactlyOnce) {
    auto glyphs = dejavuGlyphs();
    ASSERT_GT(glyphs.size(), 50u);
    for (const auto& [code, glyph] : glyphs) {
        const auto& [loops, area] = glyph;
        PolyShape2 front = weldedFaceOf(loops);
        PolyShape2 back = front;
        PackedObjDB mesh;
        ObjectX::FrontBackGeometrySettings s = solid(0.0);
        s.parts = 1;
        s.buildEndCaps = 0;
        Caps::buildCaps(s, ObjectXStyle::kBevelled, front, back, mesh);
        std::vector<Ring> pieces;
        double sum = 0;
        for (int i = 0; i < mesh.polygons.count(); ++i) {
            pieces.push_back(polygonRing(mesh, i));
            double piece = signedArea(pieces.back());
            EXPECT_GT(piece, 0.0) << "glyph " << code << " piece " << i;
            sum += piece;
        }
        // The caps drop points within 0.001 of the line through their neighbours: against the face so cleaned the
        // areas agree to rounding, against GEOS's area of the raw outline within what that cleaning can move.
        PolyShape2 cleaned = weldedFaceOf(loops);
        cleaned.removeCollinear(0.001);
        const double cleanedArea = totalArea(cleaned);
        EXPECT_NEAR(sum, cleanedArea, 1e-6 * cleanedArea) << "glyph " << code;
        double perimeter = 0;
        for (const Ring& r : loops) {
            for (size_t k = 0; k < r.size(); ++k)
                perimeter += std::sqrt((r[(k + 1) % r.size()] - r[k]).lengthSquared());
        }
        EXPECT_NEAR(sum, area, 0.001 * perimeter) << "glyph " << code;
        // The union of the pieces XOR the face: sample a lattice, every point inside the glyph in exactly one piece.
        Bounds2 box;
        for (const Ring& r : loops) {
            for (const Point2D& p : r) box.extendByPoint(p);
        }
        int wrong = 0;
        for (int i = 0; i < 23; ++i) {
            for (int j = 0; j < 23; ++j) {
                Point2D p(box.xmin + (i + 0.5137) * (box.xmax - box.xmin) / 23,
                          box.ymin + (j + 0.4721) * (box.ymax - box.ymin) / 23);
                bool inside = false;
                for (const Ring& r : loops) inside ^= insideRing(r, p);
                int covering = 0;
                for (const Ring& r : pieces) covering += insideRing(r, p) ? 1 : 0;
                wrong += covering != (inside ? 1 : 0);
            }
        }
        EXPECT_EQ(wrong, 0) << "glyph " << code;
    }
}

} // namespace

namespace {

TEST(ObjectXCaps, ALargeFaceIsCappedWhole) {
    PolyShape2 front = weldedFaceOf(toothedRing(20000));
    const double area = totalArea(front);
    PolyShape2 back = front;
    PackedObjDB mesh;
    Caps::buildCaps(solid(4.0), ObjectXStyle::kBevelled, front, back, mesh);
    double frontArea = 0, backArea = 0;
    for (int i = 0; i < mesh.polygons.count(); ++i) {
        double piece = signedArea(polygonRing(mesh, i));
        (mesh.vertex(mesh.indices[mesh.polygons[i].firstIndex]).z > 0 ? frontArea : backArea) += piece;
    }
    EXPECT_NEAR(frontArea, area, 1e-6 * area);
    EXPECT_NEAR(backArea, -area, 1e-6 * area);
}

} // namespace

TEST(ObjectXCaps, LatheCapsSitAtTheOpenEndsOfTheSection) {
    // The section is one open shape from (3, -2) to (1, 5): its lower end takes the front face fitted to 6, its
    // upper end the back face fitted to 2.
    Caps::OpenEnds ends;
    ends.lower.append(Point2D(3, -2));
    ends.upper.append(Point2D(1, 5));
    ObjectX::FrontBackGeometrySettings s = solid(8.0);
    s.buildAxis = 3;
    PolyShape2 front = weldedFaceOf({square(-1, -1, 1, 1)});
    PolyShape2 back = front;
    PackedObjDB mesh;
    Caps::buildCaps(s, ObjectXStyle::kLong, front, back, mesh, &ends);
    ASSERT_EQ(mesh.polygons.count(), 2);
    for (int p = 0; p < 2; ++p) {
        const PackedPolygon& polygon = mesh.polygons[p];
        // Both caps face out of the turned solid: the lower one down, the upper one up.
        const bool lower = mesh.vertex(mesh.indices[polygon.firstIndex]).nz < 0;
        EXPECT_EQ(signedArea(polygonRing(mesh, p)) < 0, lower); // wound to match
        for (int k = 0; k < polygon.vertexCount; ++k) {
            const PackedVertex& v = mesh.vertex(mesh.indices[polygon.firstIndex + k]);
            EXPECT_EQ(std::fabs(v.x), lower ? 3.0f : 1.0f);
            EXPECT_EQ(v.z, lower ? -2.0f : 5.0f);
            // The lower cap's u is mirrored, the upper cap's mirrored twice.
            EXPECT_NEAR(v.u, lower ? 1 - (v.x + 3) / 6 : (v.x + 1) / 2, 1e-6);
        }
    }
    // The part bits swap: the lower cap follows the back bit, the upper cap the front bit.
    for (int parts : {1, 2}) {
        s.parts = parts;
        PolyShape2 f = weldedFaceOf({square(-1, -1, 1, 1)}), b = f;
        PackedObjDB one;
        Caps::buildCaps(s, ObjectXStyle::kLong, f, b, one, &ends);
        ASSERT_EQ(one.polygons.count(), 1);
        EXPECT_EQ(one.vertex(one.indices[one.polygons[0].firstIndex]).nz, parts == 2 ? -1.0f : 1.0f);
    }
    // A section without open ends gives no caps; the flat preview of a lathe is one cap at z = 0 with mirrored u.
    Caps::OpenEnds none;
    PackedObjDB empty;
    PolyShape2 f = weldedFaceOf({square(-1, -1, 1, 1)}), b = f;
    Caps::buildCaps(s, ObjectXStyle::kLong, f, b, empty, &none);
    EXPECT_EQ(empty.vertexCount(), 0);
    ObjectX::FrontBackGeometrySettings flat;
    flat.parts = 1;
    PackedObjDB preview;
    Caps::buildCaps(flat, ObjectXStyle::kLong, f, b, preview, &none);
    ASSERT_EQ(preview.polygons.count(), 1);
    const PackedVertex& v = preview.vertex(preview.indices[0]);
    EXPECT_EQ(v.z, 0.0f);
    EXPECT_NEAR(v.u, 1 - (v.x + 1) / 2, 1e-6);
}
