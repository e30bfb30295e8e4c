// A bevel that bulges from inside a glyph's outline out past it (the quarter-round title bevel of the end-to-end
// render) overruns on both sides: inside, where a stroke is narrower than the bevel, and outside, where a counter
// is. Each side stops where its rings would meet, so seen from the front a counter of a bold glyph shows neither
// the front cap (as with flat sides) nor walls folded over it.
#include "ProfileTestSupport.h"
#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/ProfileI.h"
#include "geometry/InputProfile2.h"
#include "geometry/PackedObjDB.h"
#include "scene/SceneX.h"
#include "text/Font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// The title's proportions: 100 units to the em, a quarter of an em deep.
constexpr double kEm = 100.0, kDepth = 25.0;

// One glyph extruded with the bulge (100 wide and 100 high, so it runs from half the depth inside the outline
// to half the depth outside) or with flat sides.
struct BulgeExtrusion {
    std::unique_ptr<SceneX> scene = std::make_unique<SceneX>("counters");
    ProfileI* bevel = new ProfileI(scene.get(), "Round");
    ObjectXStyle* style = new ObjectXStyle(scene.get(), "Title Bevel", 15);
    ProfileI* face = new ProfileI(scene.get(), "Face");
    ObjectX* object = new ObjectX(scene.get(), "glyph");

    explicit BulgeExtrusion(bool flat) {
        if (flat) {
            InputProfile2 cross;
            cross.shapes.append(profiletest::openPolyline({{0, 0}, {0, 100}}));
            bevel->profilePort().setProfile(cross);
        } else {
            bevel->setShape(1, 100, 100);
        }
        bevel->refreshInputProfile();
        style->setDepth(kDepth);
        style->setPerimProfileByName("Round");
        object->setFaceByName("Face");
        object->setStyleByName("Title Bevel");
    }
    const PackedObjDB* build(const InputProfile2& glyph) { return profiletest::extrudeGlyph(face, object, glyph, kEm); }
};

// The middle of the smallest contour's box: a point inside the counter of o, e and a.
Point2D counterCentre(const InputProfile2& glyph) {
    double bestArea = 1e300;
    Point2D centre(0, 0);
    for (const CompositeCurve2& shape : glyph.shapes) {
        double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
        for (const Curve2& curve : shape.curves)
            for (const CurvePoint& p : curve.points) {
                x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
                y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
            }
        if (x1 < x0 || (x1 - x0) * (y1 - y0) >= bestArea) continue;
        bestArea = (x1 - x0) * (y1 - y0);
        centre = Point2D((x0 + x1) / 2 * kEm, (y0 + y1) / 2 * kEm);
    }
    return centre;
}

// What covers a point of the outline seen along the depth from the front: the front cap polygons, and the
// polygons whose normals face the front while their winding faces away (walls folded over, drawn dark).
struct Cover {
    int frontCap = 0;
    int folded = 0;
};

Cover coverAt(const PackedObjDB& mesh, const Point2D& at) {
    Cover cover;
    for (int p = 0; p < mesh.polygons.count(); ++p) {
        const PackedPolygon& poly = mesh.polygons[p];
        const int* list = &mesh.indices[poly.firstIndex];
        const auto side = [&](const PackedVertex& a, const PackedVertex& b) {
            return (b.x - a.x) * (at.y - a.y) - (b.y - a.y) * (at.x - a.x);
        };
        for (int k = 1; k + 1 < poly.vertexCount; ++k) {
            const PackedVertex &a = mesh.vertex(list[0]), &b = mesh.vertex(list[k]), &c = mesh.vertex(list[k + 1]);
            const double s0 = side(a, b), s1 = side(b, c), s2 = side(c, a);
            if (!((s0 > 0 && s1 > 0 && s2 > 0) || (s0 < 0 && s1 < 0 && s2 < 0))) continue;
            const double facing = a.nz + b.nz + c.nz;
            if (a.nz > 0.999f && b.nz > 0.999f && c.nz > 0.999f)
                ++cover.frontCap;
            else if (facing > 0.0 && s0 < 0)
                ++cover.folded;
        }
    }
    return cover;
}

TEST(BulgingBevelCounters, NeitherTheFrontCapNorFoldedWallsCoverTheCountersOfBoldGlyphs) {
    orvalis::Font font(false, orvalis::TrueType, "DejaVu Sans Bold", kBoldFont, nullptr);
    if (font.status != 0 || font.slotCount() == 0) GTEST_SKIP() << "DejaVu Sans Bold is not installed";
    BulgeExtrusion flat(true), bulge(false);
    for (const char code : std::string("oeadpbqg")) {
        const InputProfile2& glyph = font.outlineFor(uint16_t(code));
        const Point2D centre = counterCentre(glyph);
        const PackedObjDB* plain = flat.build(glyph);
        ASSERT_TRUE(plain != nullptr) << code;
        ASSERT_GT(plain->polygons.count(), 0) << code;
        ASSERT_EQ(coverAt(*plain, centre).frontCap, 0) << code << ": the point is not in the counter";
        const PackedObjDB* round = bulge.build(glyph);
        ASSERT_TRUE(round != nullptr) << code;
        ASSERT_GT(round->polygons.count(), 0) << code;
        const Cover cover = coverAt(*round, centre);
        EXPECT_EQ(cover.frontCap, 0) << code;
        EXPECT_EQ(cover.folded, 0) << code;
    }
}

} // namespace
