// Flattened glyph outlines against cairo's flattening of the same FreeType-decomposed paths.

#include "CurveTestSupport.h"
#include "GlyphOutlines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace curvetest;

namespace {

// Returns the distance from q to the nearest segment of the line. An empty line has no segment, so
// 1e300 comes back and the tolerance check in the caller fails instead of passing by accident.
double distanceToPolyline(const Point2D& q, const std::vector<Point2D>& line, bool closed) {
    double best = 1e300;
    size_t n = line.size();
    // With closed set the index runs one step further and the modulo wraps it: four points give
    // segments 0-1, 1-2, 2-3 and 3-0. Open, the last one is left out.
    for (size_t i = 0; i + 1 < n + (closed ? 1 : 0); ++i) {
        Point2D foot;
        best = std::min(best, q.distanceToSegment(line[i], line[(i + 1) % n], foot));
    }
    return best;
}

// Symmetric distance of two closed polylines, measured at the vertices and the segment midpoints of each.
double hausdorff(const std::vector<Point2D>& a, const std::vector<Point2D>& b) {
    double worst = 0;
    // The distance is taken both ways, because one direction alone is blind to missing parts: a
    // short polyline lying on a longer one measures 0 from its own side.
    for (int pass = 0; pass < 2; ++pass) {
        const auto& from = pass == 0 ? a : b;
        const auto& to = pass == 0 ? b : a;
        for (size_t i = 0; i < from.size(); ++i) {
            const Point2D& p = from[i];
            // Vertices alone would miss a long segment that cuts across a bend of the other
            // outline, so its middle is measured too.
            const Point2D mid = (p + from[(i + 1) % from.size()]) * 0.5;
            worst = std::max({worst, distanceToPolyline(p, to, true), distanceToPolyline(mid, to, true)});
        }
    }
    return worst;
}

const std::string kGlyphCodes = "ABCDGJOQRSabcdefgmos@&%8035?";

// Simpson's rule on the speed of a cubic.
double cubicLengthByIntegration(const Curve2& c) {
    const Point2D p0 = c.points[0].position(), p1 = c.points[1].position();
    const Point2D p2 = c.points[2].position(), p3 = c.points[3].position();
    auto speed = [&](double t) {
        const double s = 1 - t;
        // The derivative of the cubic, which needs exactly the four points read above; callers
        // filter out curves with other counts.
        const Point2D d = (p1 - p0) * (3 * s * s) + (p2 - p1) * (6 * s * t) + (p3 - p2) * (3 * t * t);
        return std::sqrt(d.lengthSquared());
    };
    // Simpson's rule pairs up the intervals, so n must stay even. The ends weigh 1, odd samples 4,
    // inner even samples 2, and the step 1/n turns the usual h/3 into the division by 3n.
    const int n = 2000;
    double sum = speed(0) + speed(1);
    for (int i = 1; i < n; ++i) sum += speed(static_cast<double>(i) / n) * (i % 2 ? 4 : 2);
    return sum / (3.0 * n);
}

} // namespace

TEST(CurveFlattenReference, GlyphsMatchCairoWithinTolerance) {
    std::vector<glyphs::Glyph> glyphList = glyphs::loadGlyphs(kGlyphCodes);
    ASSERT_EQ(glyphList.size(), kGlyphCodes.size()) << "DejaVu Sans (fonts-dejavu-core) is needed";
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    for (double tolerance : {4.0, 1.0, 0.25}) {
        for (const glyphs::Glyph& glyph : glyphList) {
            InputProfile2 profile = glyphs::profileOf(glyph);
            RecordingShape ours;
            ASSERT_EQ(profile.flattenByTolerance(false, false, tolerance, 30, &ours), 0);
            auto reference = glyphs::cairoFlatten(cr, glyph, tolerance);
            // Contours are compared by index, so the counts have to agree before the loop below
            // reads ours.loops[i].
            ASSERT_EQ(ours.loops.size(), reference.size()) << glyph.code;
            for (size_t i = 0; i < reference.size(); ++i) {
                EXPECT_EQ(ours.loops[i].kind, 0);
                double d = hausdorff(ours.loops[i].points, reference[i]);
                // Each flattening may stray by its tolerance, on either side of the curve.
                EXPECT_LE(d, 2 * tolerance)
                    << "glyph " << static_cast<char>(glyph.code) << " contour " << i << " tolerance " << tolerance;
            }
        }
    }
    // The context holds its own reference to the surface, so each needs its own destroy call.
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

TEST(CurveFlattenReference, GlyphAreasAgreeWithCairo) {
    std::vector<glyphs::Glyph> glyphList = glyphs::loadGlyphs("O8g");
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    // Signed shoelace area: the unit square sums to 0 + 1 + 1 + 0 = 2 and halves to 1, and
    // reversing the direction flips the sign. The comparison therefore checks winding as well as
    // size.
    auto area = [](const std::vector<Point2D>& p) {
        double a = 0;
        for (size_t i = 0; i < p.size(); ++i) a += p[i].cross(p[(i + 1) % p.size()]);
        return a / 2;
    };
    for (const glyphs::Glyph& glyph : glyphList) {
        InputProfile2 profile = glyphs::profileOf(glyph);
        RecordingShape ours;
        profile.flattenByTolerance(false, false, 0.05, 30, &ours);
        auto reference = glyphs::cairoFlatten(cr, glyph, 0.05);
        ASSERT_EQ(ours.loops.size(), reference.size());
        for (size_t i = 0; i < reference.size(); ++i) {
            double expected = area(reference[i]);
            // The bound is relative, and takes the absolute value because a contour wound the
            // other way has a negative area.
            EXPECT_NEAR(area(ours.loops[i].points), expected, std::fabs(expected) * 1e-4) << glyph.code;
        }
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

TEST(CurveFlattenReference, GlyphCurveLengthsMatchIntegration) {
    int measured = 0;
    for (const glyphs::Glyph& glyph : glyphs::loadGlyphs(kGlyphCodes)) {
        InputProfile2 profile = glyphs::profileOf(glyph);
        for (const CompositeCurve2& path : profile.shapes)
            for (const Curve2& c : path.curves) {
                // Segments with two or three points are skipped, since the integration reads
                // points 0 to 3.
                if (c.type != Curve2::Bezier || c.pointCount() != 4) continue;
                const double reference = cubicLengthByIntegration(c);
                // The length is read as it arrives from profileOf; nothing here calls
                // computeLength.
                EXPECT_NEAR(c.length, reference, reference * 0.005) << "glyph " << static_cast<char>(glyph.code);
                ++measured;
            }
    }
    // Guards against an empty pass: with no glyphs or no cubics the loops above would check
    // nothing.
    EXPECT_GT(measured, 100);
}
