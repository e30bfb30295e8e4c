// The profile view's editing state driven as the bevel canvas drives it: scripted press, drag and release
// sessions on a perim and a hole bevel, read back as the style's interval lists and the scene's undo steps.
#include "document/UndoSteps.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/ProfileI.h"
#include "geometry/InputProfile2.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"
#include "views/ProfileViewState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// A 200 x 200 pixel view on an orthographic camera 200 units wide aimed at (0, 50): one unit a pixel.
constexpr int kSize = 200;

struct Stretch {
    double start, end;
    int material;
};

ProfileI* straightBevel(SceneX& scene, const char* name, double x) {
    auto* profile = new ProfileI(&scene, name);
    InputProfile2 outline;
    CompositeCurve2 shape;
    Curve2 curve;
    curve.type = Curve2::Linear;
    curve.points.append(CurvePoint(x, 0.0));
    curve.points.append(CurvePoint(x, 100.0));
    curve.computeLength();
    shape.curves.append(curve);
    outline.shapes.append(shape);
    profile->profilePort().setProfile(outline);
    profile->refreshInputProfile();
    return profile;
}

class ProfileViewStateTest : public testing::Test {
protected:
    void SetUp() override {
        straightBevel(scene, "Perim", 0.0);
        straightBevel(scene, "Hole", 20.0);
        style = new ObjectXStyle(&scene, "Style", 15);
        style->setTrackProfile(false);
        style->setTrackProperties(false);
        style->setPerimProfileByName("Perim");
        style->setHoleProfileByName("Hole");
        camera = new CameraX(&scene, "|VectorEdgeCam");
        camera->setProjection(Camera::kOrthographic);
        camera->setOrthoWidth(200.0);
        camera->setAspect(1.0);
        camera->setTarget(Vector3(0.0, 50.0, 0.0));
        state.attach(camera, 0, kSize, kSize, 0);
        state.setEditedStyle(style, false);
        state.resetPick(ProfileViewState::kEditSplits);
    }

    // The pixel under a view point (the perim drawn mirrored at x = -33, the hole at x = 20).
    static double px(double x) { return x + 100.0; }
    static double py(double y) { return 150.0 - y; }
    void click(double x, double y) {
        state.press(px(x), py(y), false);
        state.release();
    }
    void gesture(double x, double y, const std::vector<std::pair<double, double>>& moves) {
        state.press(px(x), py(y), false);
        for (const auto& [mx, my] : moves) state.drag(px(mx), py(my));
        state.release();
    }
    int undoPosition() {
        int position = 0;
        undoPositionAndCount(&scene, &position, nullptr);
        return position;
    }
    void expectRow(bool perim, const std::vector<Stretch>& expected, const std::string& step) {
        const ProfileProperty::ShapeIntervals* row = state.propertyRow(perim, 0);
        ASSERT_NE(row, nullptr) << step;
        ASSERT_EQ(row->count(), static_cast<int>(expected.size())) << step;
        for (int i = 0; i < row->count(); ++i) {
            EXPECT_NEAR(row->intervals[i].start, expected[i].start, 1e-9) << step << " " << i;
            EXPECT_NEAR(row->intervals[i].end, expected[i].end, 1e-9) << step << " " << i;
            EXPECT_EQ(row->intervals[i].material, expected[i].material) << step << " " << i;
        }
    }

    SceneX scene{"Profiles"};
    ObjectXStyle* style = nullptr;
    CameraX* camera = nullptr;
    ProfileViewState state;
};

TEST_F(ProfileViewStateTest, ScreenPixelsMapThroughTheOrthographicFrame) {
    double unitsPerPixel = 0.0;
    const Point2D p = ProfileViewState::screenToProfile(*camera, 150, 25, kSize, kSize, &unitsPerPixel);
    EXPECT_DOUBLE_EQ(p.x, 50.0);
    EXPECT_DOUBLE_EQ(p.y, 125.0);
    EXPECT_DOUBLE_EQ(unitsPerPixel, 1.0);
}

TEST_F(ProfileViewStateTest, AScriptedSplitSessionGivesItsIntervalsWithOneUndoStepPerGesture) {
    const int start = undoPosition();
    // 31 pixels left of the perim and far from the hole: the press starts nothing.
    click(-64, 50);
    expectRow(true, {{0, 1, 0}}, "far press");
    EXPECT_EQ(undoPosition(), start);

    click(-33, 40);
    click(-33, 70);
    expectRow(true, {{0, 0.4, 0}, {0.4, 0.7, 0}, {0.7, 1, 0}}, "two clicks");
    EXPECT_EQ(undoPosition(), start + 2);
    style->perimPropertyAt(0)->intervals[1].material = 1;
    style->perimPropertyAt(0)->intervals[2].material = 2;

    // Caught 3 pixels beside the boundary; past the neighbour at 0.7 the boundary stays, then follows back.
    state.press(px(-30), py(41), false);
    EXPECT_EQ(state.pressState(), ProfileViewState::kBoundaryGrabbed);
    state.drag(px(-33), py(55));
    EXPECT_NEAR(state.boundaryParameter(), 0.55, 1e-9);
    state.drag(px(-33), py(80));
    EXPECT_NEAR(state.boundaryParameter(), 0.55, 1e-9) << "dragging past a neighbour moves nothing";
    state.drag(px(-33), py(60));
    state.release();
    expectRow(true, {{0, 0.6, 0}, {0.6, 0.7, 1}, {0.7, 1, 2}}, "dragged boundary");
    EXPECT_EQ(undoPosition(), start + 3);

    // Dragged off the curve and dropped there, the boundary goes; the merged interval keeps the drag's colour.
    gesture(-33, 70, {{-73, 70}});
    expectRow(true, {{0, 0.6, 0}, {0.6, 1, 1}}, "boundary dropped off the curve");
    EXPECT_EQ(undoPosition(), start + 4);

    // At the curve's end the split is refused: no boundary and no undo step.
    click(-33, 1);
    expectRow(true, {{0, 0.6, 0}, {0.6, 1, 1}}, "refused split");
    EXPECT_EQ(undoPosition(), start + 4);

    // The hole has its own row.
    click(20, 25);
    expectRow(false, {{0, 0.25, 0}, {0.25, 1, 0}}, "hole split");
    int row = 0, kind = 0, mark = 0;
    state.selectionInfo(&row, &kind, &mark);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(kind, ProfileViewState::kHoleRow);
    // Every drag step and every change at a release counted.
    EXPECT_EQ(style->changeSerial(1), 8);
}

TEST_F(ProfileViewStateTest, AHoleThatTracksThePerimIsNeverHit) {
    style->setTrackProfile(true);
    click(20, 50);
    expectRow(false, {{0, 1, 0}}, "tracked hole");
    EXPECT_EQ(state.changedRow(), -1);
    int row = 0, kind = 0, mark = 0;
    state.selectionInfo(&row, &kind, &mark);
    EXPECT_EQ(row, -1);
}

TEST_F(ProfileViewStateTest, MarkersTakeTheCurrentMaterial) {
    state.resetPick(ProfileViewState::kEditMarkers);
    state.setCurrentMaterial(3);
    // The interval marker of the hole's only interval: the badge the view draws 9.5 pixels off its middle,
    // 13 pixels square about that point. A press 8 pixels below the badge, outside it, finds nothing.
    Point2D direction;
    CompositeCurve2 hole = style->holeProfile()->inputProfile()->shapes[0];
    const Point2D middle = hole.pointAtParameter(true, 0.5, &direction);
    const double length = std::hypot(direction.x, direction.y);
    const Point2D marker(middle.x - 9.5 * direction.x / length, middle.y - 9.5 * direction.y / length);
    click(marker.x, marker.y - 8.0);
    expectRow(false, {{0, 1, 0}}, "below the badge");
    click(marker.x, marker.y);
    expectRow(false, {{0, 1, 3}}, "interval marker");
    // The face badges, drawn centred 9.5 pixels below the front and above the back.
    click(-16.5, 0.0 - 9.5 - 8.0);
    EXPECT_EQ(style->frontMtlidx(), 0) << "below the front badge";
    click(-16.5, 0.0 - 9.5);
    EXPECT_EQ(style->frontMtlidx(), 3);
    EXPECT_EQ(style->backMtlidx(), 0);
    click(-16.5, 100.0 + 9.5);
    EXPECT_EQ(style->backMtlidx(), 3);
    EXPECT_EQ(style->changeSerial(0), 2);
}

TEST_F(ProfileViewStateTest, ZoomToFitLeavesFifteenUnitsOrThirtyForALongExtrusion) {
    Bounds3 box = ProfileViewState::fitBox(*style);
    EXPECT_DOUBLE_EQ(box.xmin, -33.0);
    EXPECT_DOUBLE_EQ(box.xmax, 20.0);
    EXPECT_DOUBLE_EQ(box.ymin, -15.0);
    EXPECT_DOUBLE_EQ(box.ymax, 115.0);
    style->setKind(ObjectXStyle::kLong);
    box = ProfileViewState::fitBox(*style);
    EXPECT_DOUBLE_EQ(box.ymin, -30.0);
    EXPECT_DOUBLE_EQ(box.ymax, 130.0);

    style->setKind(ObjectXStyle::kBevelled);
    ProfileViewState fitted(camera, 0, kSize, kSize, 0);
    fitted.setEditedStyle(style, true);
    EXPECT_NEAR(camera->target().y, 50.0, 1e-9);
    EXPECT_NEAR(camera->target().x, -6.5, 1e-9);
}

TEST_F(ProfileViewStateTest, NoStyleEditsNothing) {
    ProfileViewState empty(camera, 0, kSize, kSize, 0);
    empty.resetPick(ProfileViewState::kEditSplits);
    empty.press(px(-33), py(50), false);
    empty.release();
    EXPECT_EQ(empty.changedRow(), -1);
    int row = 0, kind = 1, mark = 0;
    empty.selectionInfo(&row, &kind, &mark);
    EXPECT_EQ(row, -1);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(empty.setPartMaterial(2, NameRef()), -1);
    EXPECT_TRUE(empty.partMaterialName(2).isEmpty());
}

} // namespace
