// Rounded and bevelled corners against cairo: the outline a corner treatment derives, filled by cairo (which
// flattens its curves far finer), has the area of the front caps the extrusion builds over its flattening.
#include "../geometry/PolyShapeTestSupport.h"
#include "ProfileTestSupport.h"
#include "extrude/ObjectXPorts.h"
#include "extrude/ObjectXSettings.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/ProfileGeometry.h"
#include "geometry/PackedObjDB.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>

using namespace profiletest;

namespace {

// The side of the square: large beside the cap builder's fixed cleaning distance (0.001), so that the caps'
// area differs from the curves' only by the flattening.
constexpr double kSide = 1e5;
constexpr double kFlattening = 0.01;

// cairo's filled area of the curves: the device is scaled so that its fixed-point coordinates stay in range
// and its flattening far below ours.
double cairoFilledArea(const CurveList2& curves) {
    constexpr double kScale = 50.0;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, kScale, kScale);
    cairo_translate(cr, kSide / 2, kSide / 2);
    cairo_set_tolerance(cr, 0.01);
    for (int c = 0; c < curves.count(); ++c) {
        const DynArray<CurvePoint>& p = curves[c].points;
        if (c == 0) cairo_move_to(cr, p[0].x, p[0].y);
        if (curves[c].type == Curve2::Linear) {
            for (int i = 1; i < p.count(); ++i) cairo_line_to(cr, p[i].x, p[i].y);
        } else {
            for (int i = 1; i + 2 < p.count(); i += 3)
                cairo_curve_to(cr, p[i].x, p[i].y, p[i + 1].x, p[i + 1].y, p[i + 2].x, p[i + 2].y);
        }
    }
    cairo_close_path(cr);
    cairo_path_t* path = cairo_copy_path_flat(cr);
    polytest::Ring ring;
    for (int i = 0; i < path->num_data; i += path->data[i].header.length)
        if (path->data[i].header.type != CAIRO_PATH_CLOSE_PATH)
            ring.emplace_back(path->data[i + 1].point.x, path->data[i + 1].point.y);
    cairo_path_destroy(path);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return std::fabs(polytest::signedArea(ring));
}

// The area of the front caps built over the profile's outline flattened at the tolerance, taken at the points'
// double-precision positions.
double capArea(Profile& profile, double tolerance) {
    ProfileGeometry* outline = profile.flattenedProfile({.tolerance = tolerance}, nullptr);
    if (outline == nullptr) return 0;
    PolyShape2 face;
    for (int32_t row = 0; row < outline->loopCount(); ++row) {
        DynArray<Point2D> loop;
        for (int32_t index : outline->loopRecord(row).positions) loop.append(outline->position(index));
        face.addLoop(loop);
    }
    face.weldVertices(0.001, 0);
    face.orientLoopsByNesting();
    // The caps' corners are the points of the face as the cap builder cleans it.
    PolyShape2 front = face, back = face, cleaned = face;
    cleaned.removeCollinear(0.001);
    ObjectX::FrontBackGeometrySettings settings;
    settings.parts = 1;
    PackedObjDB mesh;
    ObjectX::FrontBackGeometryPort::buildCaps(settings, ObjectXStyle::kBevelled, front, back, mesh);
    double area = 0;
    for (int i = 0; i < mesh.polygons.count(); ++i) {
        const PackedPolygon& polygon = mesh.polygons[i];
        polytest::Ring ring;
        for (int k = 0; k < polygon.vertexCount; ++k)
            ring.push_back(cleaned.points[mesh.indices[polygon.firstIndex + k]]);
        area += polytest::signedArea(ring);
    }
    return std::fabs(area);
}

TEST(CornerCapArea, CornersFilledByCairoHaveTheCapsArea) {
    struct Case {
        int corner;
        double radius; // of the side
    } cases[] = {
        {CurvePoint::CORNER_BEVEL, 0.1}, {CurvePoint::CORNER_BEVEL, 0.3},  {CurvePoint::CORNER_ROUND, 0.1},
        {CurvePoint::CORNER_ROUND, 0.3}, {CurvePoint::CORNER_ROUND2, 0.1}, {CurvePoint::CORNER_ROUND2, 0.3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "corner " << k.corner << " radius " << k.radius);
        SceneX scene("corners");
        InputProfile2 outline = outlineOf({square(-kSide / 2, -kSide / 2, kSide)});
        Curve2& sides = outline.shapes[0].curves[0];
        for (int i = 0; i < 4; ++i) {
            sides.points[i].pCornerType = int16_t(k.corner);
            sides.points[i].pCornerRadius = k.radius * kSide;
        }
        outline.updatePointModification();
        auto* profile = new ProfileI(&scene, "face");
        profile->profilePort().setProfile(outline);
        profile->refreshInputProfile();
        CompositeCurve2 derived = profile->inputProfile()->shapes[0];
        ASSERT_TRUE(derived.applyPointModification());
        const double cairo = cairoFilledArea(derived.outlineCurves());
        // The corners took area away or added it.
        EXPECT_GT(std::fabs(cairo - kSide * kSide), 1e-3 * kSide * kSide);
        EXPECT_NEAR(capArea(*profile, kFlattening), cairo, 1e-6 * cairo);
    }
}

} // namespace
