// The flattened outline kept shape by shape: after each edit of a table (moved points in one or several
// shapes, an added and a deleted point, an undo, a removed shape, new tolerance or corner angle) the
// flattened form equals a fresh flattening of the whole outline bit for bit, and only the changed shapes were
// flattened anew.
#include "ProfileTestSupport.h"
#include "extrude/FlattenedProfileSettings.h"
#include "extrude/ProfileGeometry.h"
#include "extrude/ProfilePorts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

using namespace profiletest;

namespace {

using Settings = Profile::FlattenedProfileSettings;

// The whole outline flattened in one go, with every loop's length, as the flattened form was built before it
// kept shapes.
ProfileGeometry fullFlattening(InputProfile2 outline, const Settings& s) {
    ProfileGeometry geometry;
    // The outline comes in by value, so whatever flattening does to it never reaches the caller's
    // shapes. Only point modification, mirroring, tolerance and corner angle are passed on;
    // settings that act after the flattening have no effect here.
    EXPECT_EQ(outline.flattenByTolerance(s.applyPointModification != 0, s.applyMirror != 0, s.tolerance, s.cornerAngle,
                                         &geometry),
              0);
    for (int i = 0; i < geometry.loopCount(); ++i) geometry.computeLoopLength(i);
    return geometry;
}

// Compares the representation instead of the value: 0.0 and -0.0 count as different, and two NaNs
// with the same bits count as equal, the reverse of == on doubles.
bool sameBits(const Point2D& a, const Point2D& b) {
    return std::memcmp(&a, &b, sizeof(Point2D)) == 0;
}

// Empty when the two stores hold the same bits, else the first difference.
std::string difference(ProfileGeometry& a, ProfileGeometry& b) {
    // Equal counts come first because the loops below index both stores up to the count of a.
    if (a.positionCount() != b.positionCount() || a.normalCount() != b.normalCount() ||
        a.texCoordCount() != b.texCoordCount() || a.loopCount() != b.loopCount())
        return "counts differ";
    for (int i = 0; i < a.positionCount(); ++i)
        if (!sameBits(a.position(i), b.position(i))) return "position " + std::to_string(i);
    for (int i = 0; i < a.normalCount(); ++i)
        if (!sameBits(a.normal(i), b.normal(i))) return "normal " + std::to_string(i);
    for (int i = 0; i < a.texCoordCount(); ++i)
        if (!sameBits(a.texCoord(i), b.texCoord(i))) return "texture coordinate " + std::to_string(i);
    for (int i = 0; i < a.loopCount(); ++i) {
        const Shape2DB::Loop& x = a.loopRecord(i);
        const Shape2DB::Loop& y = b.loopRecord(i);
        // The counts of the index lists are compared before their entries: once same is false,
        // none of the three loops below runs, so no shorter list is read past its end.
        bool same = x.kind == y.kind && x.material == y.material && x.positions.count() == y.positions.count() &&
                    x.normals.count() == y.normals.count() && x.texCoords.count() == y.texCoords.count() &&
                    std::memcmp(&x.length, &y.length, sizeof(double)) == 0;
        for (int k = 0; same && k < x.positions.count(); ++k) same = x.positions[k] == y.positions[k];
        for (int k = 0; same && k < x.normals.count(); ++k) same = x.normals[k] == y.normals[k];
        for (int k = 0; same && k < x.texCoords.count(); ++k) same = x.texCoords[k] == y.texCoords[k];
        if (!same) return "loop " + std::to_string(i);
    }
    return "";
}

CompositeCurve2 placed(CompositeCurve2 shape, double x, double y) {
    shape.translate(x, y);
    return shape;
}

// The edits address these shapes by index: 0 ellipse, 1 star, 2 gear, 3 square, 4 rounded
// rectangle. Changing the order changes which shape each edit touches.
InputProfile2 fiveShapes() {
    CompositeCurve2 ellipse, star, gear, round;
    ellipse.makeEllipse(30, 20);
    star.makeStar(40, 40, 5, 0.4, 0.3, 0.2);
    gear.makeGear(50, 50, 12, 0.3, 0.4, 0.2);
    round.makeRoundRect(30, 20, 0.5);
    return outlineOf(
        {placed(ellipse, 0, 0), placed(star, 60, 0), placed(gear, 120, 0), square(0, 60, 10), placed(round, 60, 60)});
}

// Only the point index is checked, so the shape and curve must exist. A bad point index records a
// failure and leaves the outline as it was, while the test runs on.
void movePoint(InputProfile2& outline, int shape, int curve, int point, double dx, double dy) {
    DynArray<CurvePoint>& points = outline.shapes[shape].curves[curve].points;
    if (point >= points.count()) {
        ADD_FAILURE() << "shape " << shape << " curve " << curve << " has " << points.count() << " points";
        return;
    }
    CurvePoint& p = points[point];
    p.x += dx;
    p.y += dy;
}

// Keeps one profile, and so one port with its kept shapes, alive through all edits of a test.
// Outline and settings are changed in place between requests.
class FlattenedShapes : public ::testing::Test {
protected:
    SceneX scene{"profiles"};
    ProfileI* profile = nullptr;
    Settings settings = Settings::initial(kVariantPreview2D);

    void SetUp() override {
        profile = new ProfileI(&scene, "face");
        profile->profilePort().setProfile(fiveShapes());
    }
    InputProfile2& outline() { return profile->profilePort().outline(); }
    Profile::FlattenedProfilePort* port() {
        return static_cast<Profile::FlattenedProfilePort*>(profile->findPort("PreviewFlattenedProfile"));
    }
    ProfileGeometry* flattened() { return static_cast<ProfileGeometry*>(port()->getWith(&settings)); }
};

TEST_F(FlattenedShapes, EveryEditGivesTheFullFlatteningAndFlattensOnlyTheChangedShapes) {
    InputProfile2 beforeMoves;
    struct Edit {
        const char* name;
        std::function<void()> apply;
        int reflattened;
    };
    // The edits build on each other, so each expected count depends on the rows before it. The
    // undo expects 4: shapes 0, 1, 2 and 4 differ from the saved outline, while shape 3 already
    // got its old points back. Removing the first shape also expects 4, since every remaining
    // shape moves down one index and is flattened anew.
    const Edit edits[] = {
        {"first flattening", [] {}, 5},
        {"nothing changed", [] {}, 0},
        {"one point of one shape",
         [&] {
             // Saved before the first move, so the later undo reverts the moves of every row in
             // between.
             beforeMoves.assign(outline());
             movePoint(outline(), 1, 0, 1, 0, -0.5);
         },
         1},
        {"points of three shapes",
         [&] {
             movePoint(outline(), 0, 0, 0, 1.0 / 3.0, 0);
             movePoint(outline(), 2, 1, 1, -2, 2);
             movePoint(outline(), 4, 0, 1, 0.001, 0.001);
         },
         3},
        {"a point moved by the smallest step",
         [&] {
             // The next representable double above x, a change that any comparison with a
             // tolerance would miss.
             double& x = outline().shapes[2].curves[0].points[0].x;
             x = std::nextafter(x, 1e9);
         },
         1},
        {"an added point",
         [&] {
             Curve2& c = outline().shapes[3].curves[0];
             c.points.insertAfter(CurvePoint(12, 63), 1);
         },
         1},
        {"the added point deleted",
         [&] {
             // The point inserted after index 1 sits at index 2, so removing one element there
             // restores the earlier points.
             Curve2& c = outline().shapes[3].curves[0];
             c.points.removeAt(2, 1);
         },
         1},
        {"undo of the moves", [&] { outline().assign(beforeMoves); }, 4},
        {"tolerance", [&] { settings.tolerance = 0.05; }, 5},
        {"corner angle", [&] { settings.cornerAngle = 10; }, 5},
        {"an open shape",
         [&] {
             outline().shapes[3].closed = 0;
             outline().shapes[3].curves[0].flags &= ~Curve2::closedCurve;
         },
         1},
        {"the first shape removed", [&] { outline().shapes.removeAt(0, 1); }, 4},
        {"small loops dropped and box corners",
         [&] {
             // Both settings act on the flattened result, so no shape needs flattening again and
             // the expected count is 0.
             settings.minLoopArea = 150;
             settings.addInputBounds = 1;
         },
         0},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        edit.apply();
        // The edits write straight into the outline without setProfile, so a new serial is taken
        // before the port is asked again, even when nothing changed.
        profile->profilePort().takeSerial();
        ProfileGeometry* kept = flattened();
        ASSERT_NE(kept, nullptr);
        // Read after the request above, as the count belongs to the latest one and does not add up
        // over the edits.
        EXPECT_EQ(port()->reflattenedShapes(), edit.reflattened);
        ProfileGeometry fresh = fullFlattening(outline(), settings);
        if (settings.addInputBounds || settings.minLoopArea != 0) {
            // The port's own steps after the flattening, run the same way on the fresh store by a port
            // that never flattened this outline before.
            auto* other = new ProfileI(&scene, "fresh");
            other->profilePort().setProfile(outline());
            auto* whole = static_cast<ProfileGeometry*>(other->findPort("PreviewFlattenedProfile")->getWith(&settings));
            ASSERT_NE(whole, nullptr);
            fresh = *whole;
        }
        EXPECT_EQ(difference(*kept, fresh), "");
        // Two empty stores would also compare equal, so the result must hold at least one loop.
        EXPECT_GT(kept->loopCount(), 0);
    }
}

} // namespace
