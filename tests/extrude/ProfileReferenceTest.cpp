// Profiles against outside oracles: DejaVu Sans glyphs read by our font reader and flattened by a profile
// against cairo's flattening of FreeType's decomposition of the same glyphs, and the inside test of outlines
// against GEOS (table made by tools/make_innermost_reference.py).
#include "../geometry/GlyphOutlines.h"
#include "ProfileTestSupport.h"
#include "extrude/ProfileGeometry.h"
#include "text/Font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

using namespace profiletest;

namespace {

using Polyline = std::vector<Point2D>;

// Compares profile results with two independent sources. For the glyph test, outlines from the
// font reader are flattened by a profile, turned into closed polylines and measured against
// cairo's polylines by distance, area and loop count. For the inside test, loops from a data file
// become straight closed curves, and innermostShapeAt has to agree with a table of points.
// Polylines here do not store a closing edge; the helpers take the edge from last point to first
// by wrapping the index.
double distanceToLoops(const Point2D& q, const std::vector<Polyline>& loops) {
    // The start value also answers for an empty set, so comparing with a side that has no loops
    // gives a huge distance, not zero.
    double best = 1e300;
    for (const Polyline& loop : loops) {
        size_t n = loop.size();
        for (size_t i = 0; i < n; ++i) {
            Point2D foot;
            best = std::min(best, q.distanceToSegment(loop[i], loop[(i + 1) % n], foot));
        }
    }
    return best;
}

// Symmetric distance of two sets of closed polylines, measured at the vertices and segment midpoints of each.
double hausdorff(const std::vector<Polyline>& a, const std::vector<Polyline>& b) {
    double worst = 0.0;
    // One direction is not enough: a piece present in only one set shows up only when measuring
    // from that set.
    for (int pass = 0; pass < 2; ++pass) {
        const auto& from = pass == 0 ? a : b;
        const auto& to = pass == 0 ? b : a;
        for (const Polyline& loop : from) {
            for (size_t i = 0; i < loop.size(); ++i) {
                // Vertices may all lie on the other outline while the chord between them cuts a
                // bend, so the middle is measured too.
                Point2D mid = (loop[i] + loop[(i + 1) % loop.size()]) * 0.5;
                worst = std::max({worst, distanceToLoops(loop[i], to), distanceToLoops(mid, to)});
            }
        }
    }
    return worst;
}

double signedArea(const std::vector<Polyline>& loops) {
    double sum = 0.0;
    for (const Polyline& loop : loops) {
        // The cross products add up to twice the enclosed area, signed by direction. A square of
        // side 2 from the origin gives 0 + 4 + 4 + 0 = 8, hence 4. Holes running the other way are
        // subtracted.
        for (size_t i = 0; i < loop.size(); ++i) sum += loop[i].cross(loop[(i + 1) % loop.size()]);
    }
    return sum * 0.5;
}

double perimeter(const std::vector<Polyline>& loops) {
    double sum = 0.0;
    for (const Polyline& loop : loops) {
        for (size_t i = 0; i < loop.size(); ++i)
            sum += std::sqrt((loop[(i + 1) % loop.size()] - loop[i]).lengthSquared());
    }
    return sum;
}

std::vector<Polyline> loopsOf(ProfileGeometry& geometry) {
    std::vector<Polyline> loops;
    for (int i = 0; i < geometry.loopCount(); ++i) {
        const Shape2DB::Loop& loop = geometry.loopRecord(i);
        Polyline line;
        // A loop holds indices into the positions of the whole geometry, so each point is looked
        // up through them.
        for (int k = 0; k < loop.positions.count(); ++k) line.push_back(geometry.position(loop.positions[k]));
        loops.push_back(line);
    }
    return loops;
}

TEST(ProfileReference, DejaVuGlyphsFlattenLikeCairo) {
    const std::string codes = "ABDOQRSabegos&@8%";
    std::vector<glyphs::Glyph> reference = glyphs::loadGlyphs(codes);
    if (reference.empty()) GTEST_SKIP() << "DejaVu Sans is not installed";
    orvalis::Font font(false, orvalis::TrueType, "DejaVu Sans", glyphs::dejaVuSansPath(), nullptr);
    ASSERT_EQ(font.status, 0);
    // cairo needs a target surface to create a context, and the smallest one will do.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    SceneX scene("reference");
    auto* profile = new ProfileI(&scene, "glyph");
    for (const glyphs::Glyph& glyph : reference) {
        InputProfile2 outline(font.outlineFor(static_cast<uint16_t>(glyph.code)));
        // The outline is brought to font units first, so both sides have the same size and the
        // tolerances mean the same length.
        outline.scale(font.unitsPerEm);
        profile->profilePort().setProfile(outline);
        for (double tolerance : {0.5, 2.0}) {
            ProfileGeometry* geometry = profile->flattenedProfile({.tolerance = tolerance, .cornerAngle = 30}, nullptr);
            ASSERT_NE(geometry, nullptr);
            std::vector<Polyline> ours = loopsOf(*geometry);
            std::vector<Polyline> theirs = glyphs::cairoFlatten(cr, glyph, tolerance);
            ASSERT_EQ(ours.size(), theirs.size()) << char(glyph.code);
            // Each side may stray from the true curve by the tolerance, so the two may lie twice
            // that apart: 1 unit at 0.5, 4 units at 2.
            EXPECT_LE(hausdorff(ours, theirs), 2 * tolerance) << char(glyph.code) << " at " << tolerance;
            // Chords cut at most the tolerance off along the outline, on either side.
            EXPECT_NEAR(std::fabs(signedArea(ours)), std::fabs(signedArea(theirs)), 2 * tolerance * perimeter(theirs))
                << char(glyph.code);
            // Two collapsed outlines would agree with each other in area; this floor makes sure
            // there is something to compare.
            EXPECT_GT(std::fabs(signedArea(ours)), 10000.0);
        }
    }
    // The context holds its own reference to the surface, so both need their destroy call.
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

std::map<int, std::vector<Polyline>> readGlyphLoops() {
    std::map<int, std::vector<Polyline>> glyphs;
    std::ifstream in(KINEMORA_TEST_DATA "/geometry/dejavu_glyphs.txt");
    std::string word;
    while (in >> word) {
        // Anything before the next glyph keyword is skipped. After it come the code and the loop
        // count, then for each loop a word, a point count and that many pairs.
        if (word != "glyph") continue;
        int code = 0, loops = 0;
        in >> code >> loops;
        for (int l = 0; l < loops; ++l) {
            int n = 0;
            in >> word >> n;
            Polyline loop(n);
            for (Point2D& p : loop) in >> p.x >> p.y;
            glyphs[code].push_back(loop);
        }
    }
    return glyphs;
}

TEST(ProfileReference, InnermostShapeAgreesWithGeosContains) {
    std::map<int, std::vector<Polyline>> glyphs = readGlyphLoops();
    std::ifstream table(KINEMORA_TEST_DATA "/extrude/innermost_reference.txt");
    ASSERT_TRUE(table.good());
    SceneX scene("reference");
    auto* profile = new ProfileI(&scene, "glyph");
    std::string word;
    int checked = 0;
    while (table >> word) {
        int code = 0, count = 0;
        table >> code >> count;
        // Checked before the subscript below, which would quietly add an empty glyph for an
        // unknown code.
        ASSERT_TRUE(glyphs.count(code)) << code;
        InputProfile2 outline;
        for (const Polyline& loop : glyphs[code]) {
            // Fewer than three points enclose nothing.
            if (loop.size() < 3) continue;
            CompositeCurve2 shape;
            Curve2 curve;
            curve.type = Curve2::Linear;
            for (const Point2D& p : loop) curve.points.append(CurvePoint(p));
            // Repeating the first point closes the curve, which must be done before
            // detectClosedCurves looks at it.
            curve.points.append(CurvePoint(loop[0]));
            shape.curves.append(curve);
            shape.detectClosedCurves();
            outline.shapes.append(shape);
        }
        profile->profilePort().setProfile(outline);
        for (int i = 0; i < count; ++i) {
            Point2D p;
            int inside = 0;
            table >> p.x >> p.y >> inside;
            double distance = 0;
            CompositeCurve2* shape = profile->innermostShapeAt(p, &distance);
            // Points in a hole count as outside: no shape may be answered there.
            EXPECT_EQ(shape != nullptr, inside == 1) << "glyph " << code << " at " << p.x << " " << p.y;
            ++checked;
        }
    }
    // A table that ends early or cannot be read would pass with few or no comparisons, so the
    // count is fixed.
    EXPECT_EQ(checked, 300);
}

} // namespace
