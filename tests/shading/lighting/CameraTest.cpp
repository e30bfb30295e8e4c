// The camera's placement modes, file form, snapshots and fitting.
#include "../ShadingTestSupport.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"

#include <gtest/gtest.h>

#include "foundation/LastErrorText.h"

#include <cmath>

namespace {

// The tolerance is absolute and applies to each component separately; results of the fitting calls
// are given a looser one.
void expectNear(const Vector3& got, const Vector3& expected, double tolerance = 1e-9) {
    EXPECT_NEAR(got.x, expected.x, tolerance);
    EXPECT_NEAR(got.y, expected.y, tolerance);
    EXPECT_NEAR(got.z, expected.z, tolerance);
}

TEST(Camera, NewCameraOrbitsTheOriginFromDistance100) {
    SceneX scene;
    CameraX camera(&scene, "C");
    EXPECT_EQ(camera.mode(), Camera::kOrbit);
    EXPECT_EQ(camera.memberKind(), kMemberCamera);
    EXPECT_STREQ(camera.lensType(), "3");
    EXPECT_EQ(camera.lens(), 50);
    EXPECT_EQ(camera.aperture(), 35);
    EXPECT_EQ(camera.nearClip(), 0.1);
    EXPECT_EQ(camera.farClip(), 30000);
    EXPECT_STREQ(camera.DAGNode::transform().rotationOrder(), "zyx");
    const Matrix4& world = camera.worldMatrix();
    // Matrices are row-vector, so the rows hold the camera's axes and row 2 points backwards, away
    // from what the camera looks at.
    expectNear(world.translation(), Vector3(0, 0, 100));
    expectNear(world.row(2), Vector3(0, 0, 1)); // looking down -z
}

TEST(Camera, EveryModePlacesTheCameraLookingAtItsTarget) {
    SceneX scene;
    CameraX camera(&scene, "C");
    // The orbit mode computes the position from target, distance and angles. Non-zero values
    // throughout make a wrong sign or a wrong order of rotations visible.
    camera.setTarget(Vector3(5, -3, 2));
    camera.setDistance(50);
    camera.setTumbleLeftRight(30);
    camera.setTumbleUpDown(20);
    camera.setRoll(15);
    Matrix4 world = camera.worldMatrix();
    // The target lies on the camera's -z axis at the orbit distance.
    expectNear(world.translation() - world.row(2) * 50, Vector3(5, -3, 2));

    // Now the eye is given and the orbit distance no longer matters. The roll of 15 is still set,
    // but it turns the camera about row 2 and so cannot change that row.
    camera.setMode(Camera::kLookAt);
    camera.setEye(Vector3(10, 20, 30));
    world = camera.worldMatrix();
    expectNear(world.translation(), Vector3(10, 20, 30));
    expectNear(world.row(2), Vector3::normalized(Vector3(10, 20, 30) - Vector3(5, -3, 2)));

    // A handheld camera keeps the eye and takes its direction from the angles instead of the
    // target. They are zeroed because the orbit values would still apply, and the result looks
    // down -z although the target lies elsewhere.
    camera.setMode(Camera::kHandheld);
    camera.setTumbleLeftRight(0);
    camera.setTumbleUpDown(0);
    camera.setRoll(0);
    world = camera.worldMatrix();
    expectNear(world.translation(), Vector3(10, 20, 30));
    expectNear(world.row(2), Vector3(0, 0, 1));

    // TRANSFORM keeps whatever the node transform holds.
    camera.setMode(Camera::kTransform);
    camera.DAGNode::transform().setTranslate(Vector3(1, 2, 3));
    expectNear(camera.worldMatrix().translation(), Vector3(1, 2, 3));
}

TEST(Camera, LookAtFallsBackOnDegenerateAxes) {
    SceneX scene;
    CameraX camera(&scene, "C");
    camera.setMode(Camera::kLookAt);
    // With eye and target in one place there is no direction to normalize; the camera is expected
    // to look down -z rather than to yield NaN.
    camera.setEye(Vector3(4, 4, 4));
    camera.setTarget(Vector3(4, 4, 4));
    expectNear(camera.worldMatrix().row(2), Vector3(0, 0, 1));
    // The view direction is parallel to the y axis here, so a sideways axis built from the two
    // would have length zero. The world's x axis is expected in its place, and the backward axis
    // is (0, 14, 0) normalized.
    camera.setTarget(Vector3(4, -10, 4)); // looking straight down
    const Matrix4& world = camera.worldMatrix();
    expectNear(world.row(0), Vector3(1, 0, 0));
    expectNear(world.row(2), Vector3(0, 1, 0));
}

TEST(Camera, LensAndApertureRefuseNonPositiveValues) {
    SceneX scene;
    CameraX camera(&scene, "C");
    EXPECT_EQ(camera.setLens(0), -1);
    EXPECT_EQ(camera.setAperture(-2), -1);
    // NaN compares false with everything, so a plain test for values of zero or less would let it
    // through.
    EXPECT_EQ(camera.setLens(std::nan("")), -1);
    EXPECT_EQ(camera.lens(), 50);
    EXPECT_EQ(camera.aperture(), 35);
    // Seven characters are kept of a longer lens type, without an error.
    camera.setLensType("telephoto-zoom");
    EXPECT_STREQ(camera.lensType(), "telepho");
}

TEST(Camera, BlockRoundTripsByteForByte) {
    SceneX scene;
    CameraX camera(&scene, "Cam");
    // Most of these values are known to differ from a new camera's, such as lens 85 against 50. A
    // line the reader skipped would leave the default in the copy and show up in the second text.
    // Numbers are written with six decimals, which the values chosen here fit, so nothing is lost
    // to rounding.
    camera.setMode(Camera::kLookAt);
    camera.setProjection(Camera::kOrthographic);
    camera.setLensType("7");
    camera.setAspect(1.777778);
    camera.setLens(85);
    camera.setAperture(36);
    camera.setClip(0.5, 12000);
    camera.setEye(Vector3(1.5, -2.25, 300));
    camera.setTarget(Vector3(3, 4, -5));
    camera.setDistance(123.5);
    camera.setTumbleLeftRight(12);
    camera.setTumbleUpDown(-8);
    camera.setRoll(3);
    camera.setOrthoWidth(640);
    camera.setUnderScan(0.05);
    camera.setScaleVertically(true);
    camera.setDepthOfField(true);
    camera.setFocusDistance(250);
    camera.setFocusBlur(0.75);
    const std::string text = blockText(camera);
    ASSERT_NE(text.find("begin CameraX"), std::string::npos);
    EXPECT_NE(text.find("focus-blur 0.750000"), std::string::npos);

    SceneX other;
    // The copy starts under another name and in another scene; equal texts at the end show that
    // neither finds its way into what is written.
    CameraX copy(&other, "Other");
    ASSERT_EQ(readBlock(copy, text), 0);
    EXPECT_TRUE(copy.depthOfField());
    EXPECT_EQ(copy.focusDistance(), 250);
    EXPECT_EQ(copy.focusBlur(), 0.75);
    // Comparing the texts covers the settings that have no expectation of their own above.
    std::string again = blockText(copy);
    EXPECT_EQ(again, text);
}

TEST(Camera, ReaderRefusesBadValuesAndKeepsTheOldOnes) {
    SceneX scene;
    // Bad input ends in one of three ways. An unreadable value is skipped and reported while the
    // read succeeds, a readable but unsuitable one is left to the setter without a report, and a
    // missing one makes the whole read fail.
    struct Case {
        const char* line;
        bool damaged; // the read goes on and reports the unreadable value
    } cases[] = {
        {"mode SIDEWAYS", true},
        {"mode orbit", true}, // the texts are case-sensitive
        {"projection FISHEYE", true},
        {"aspect wide", true},
        {"aspect nan", true},
        {"clip 1 near", true},
        {"eye 1 2 x", true},
        {"eye 1 inf 2", true},
        {"lens -5", false}, // refused by the setter, the line itself is sound
        {"lens-type abcdefghijk", false},
    };
    // Lines cut before their values end: the "end" line in their place fails the read.
    for (const char* cut : {"clip 1", "eye 1 2", "mode"}) {
        CameraX camera(&scene, "C");
        EXPECT_NE(readBlock(camera, std::string("begin CameraX\n") + cut + "\nend CameraX\n"), 0) << cut;
        // The 1 in "clip 1" was readable, yet the near clip must not take it without its partner.
        EXPECT_EQ(camera.nearClip(), 0.1) << cut;
    }
    for (const Case& c : cases) {
        CameraX camera(&scene, "C");
        const std::string text = std::string("begin CameraX\n") + c.line + "\nend CameraX\n";
        EXPECT_EQ(readBlock(camera, text), 0) << c.line;
        // The warning must stand at the start for damaged lines and be absent for sound ones. The
        // sound lines come last in the table, so a warning left over from an earlier read would be
        // noticed as well.
        EXPECT_EQ(std::string(lastErrorText()).find("Warning: 1 unreadable value") == 0, c.damaged)
            << c.line << ": " << lastErrorText();
        EXPECT_EQ(camera.mode(), Camera::kOrbit) << c.line;
        EXPECT_EQ(camera.aspect(), 1) << c.line;
        EXPECT_EQ(camera.lens(), 50) << c.line;
        EXPECT_EQ(camera.nearClip(), 0.1) << c.line;
        // A vector is taken whole or not at all: "eye 1 2 x" must not leave 1 and 2 behind in the
        // first two components.
        expectNear(camera.eye(), Vector3(0, 0, 100));
        EXPECT_LE(std::strlen(camera.lensType()), 7u) << c.line;
    }
}

TEST(Camera, FocusBlurIsHeldToWhatDepthOfFieldCanTake) {
    SceneX scene;
    CameraX camera(&scene, "C");
    // Blur values out of range are moved to the nearest limit, unlike lens and aperture, which
    // refuse them. The limit holds for values from a file as well as for the setter.
    EXPECT_EQ(readBlock(camera, "begin CameraX\nfocus-blur 400\nend CameraX\n"), 0);
    EXPECT_EQ(camera.focusBlur(), Camera::kLargestFocusBlur);
    camera.setFocusBlur(-3);
    EXPECT_EQ(camera.focusBlur(), 0);
    camera.setFocusBlur(2.5);
    // NaN has no nearest limit, so it is ignored and the 2.5 stays.
    camera.setFocusBlur(std::nan(""));
    EXPECT_EQ(camera.focusBlur(), 2.5);
}

TEST(Camera, SnapshotsCarryPlacementAndOptionallyProjection) {
    SceneX scene;
    CameraX camera(&scene, "C");
    camera.setEye(Vector3(1, 2, 3));
    camera.setRoll(9);
    camera.setFocusBlur(0.5);
    camera.setProjection(Camera::kOrthographic);
    camera.setOrthoWidth(77);
    CameraState full;
    // The flag asks for the projection settings to be stored besides the placement.
    camera.saveState(full, true);
    EXPECT_EQ(full.projection, Camera::kOrthographic);
    EXPECT_EQ(full.orthoWidth, 77);

    CameraState placementOnly;
    // These differ from what a full copy would bring, such as 5 against the ortho width of 77, so
    // the check shows that they were kept and not overwritten.
    placementOnly.mode = 2;
    placementOnly.orthoWidth = 5;
    placementOnly = full; // assignment keeps the destination's projection part
    EXPECT_EQ(placementOnly.mode, 2);
    EXPECT_EQ(placementOnly.orthoWidth, 5);
    EXPECT_EQ(placementOnly.roll, 9);
    EXPECT_EQ(placementOnly.focusBlur, 0.5);

    CameraX other(&scene, "D");
    // Without the flag the projection part is passed over even though the snapshot holds it, and
    // the camera stays at perspective with the default ortho width of 400.
    other.restoreState(full, false);
    expectNear(other.eye(), Vector3(1, 2, 3));
    EXPECT_EQ(other.projection(), Camera::kPerspective);
    EXPECT_EQ(other.orthoWidth(), 400);
    other.restoreState(full, true);
    EXPECT_EQ(other.projection(), Camera::kOrthographic);
    EXPECT_EQ(other.orthoWidth(), 77);
}

TEST(Camera, CopiesTakeSettingsButNotDepthOfField) {
    SceneX scene;
    CameraX source(&scene, "S");
    source.setLens(35);
    source.setDepthOfField(true);
    source.DAGNode::transform().setTranslate(Vector3(9, 9, 9));
    CameraX target(&scene, "T");
    // The destination comes first. This route leaves depth of field behind, whereas the
    // constructor further down takes it along.
    CameraX::copyCameraMember(&target, &source);
    EXPECT_EQ(target.lens(), 35);
    EXPECT_FALSE(target.depthOfField());
    CameraX copy(&scene, "U", &source); // a copy made by construction is whole
    EXPECT_TRUE(copy.depthOfField());
    EXPECT_EQ(copy.lens(), 35);
}

TEST(Camera, FittingAnOrbitCameraCentresAndPullsBack) {
    SceneX scene;
    auto* cube = ObjectP::createCubeObject(&scene, "Box", 20, 20, 20);
    cube->transform().setTranslate(Vector3(30, 10, 0));
    CameraX camera(&scene, "C");
    // A distance this short leaves the cube far outside the frame, so the fit has to move the
    // camera back and not just turn it to the target.
    camera.setDistance(1);
    DynArray<DAGNode*> nodes;
    nodes.append(cube);
    camera.fitToMembers(nodes, 0.1, false, false, nullptr);
    expectNear(camera.target(), cube->worldBounds().center(), 1e-6);
    EXPECT_GT(camera.distance(), 1);
    // Every corner of the box now lies inside the frame.
    Matrix4 view;
    // The inverse of the world matrix takes points into camera space, where what lies in front has
    // negative z.
    Matrix4::inverse(view, camera.worldMatrix());
    Vector3 corners[8];
    cube->worldBounds().corners(corners);
    // Half the frame width per unit of depth, 35 / 100 = 0.35: at depth 100 the frame reaches 35
    // from the axis. With the default aspect of 1 the same limit serves for x and y.
    const double halfTan = camera.aperture() / (2 * camera.lens());
    for (const Vector3& corner : corners) {
        const Vector3 q = view.transformPoint(corner);
        // This has to stop the test, because the limits below would be negative for a point behind
        // the camera.
        ASSERT_LT(q.z, 0);
        EXPECT_LE(std::fabs(q.x), -q.z * halfTan * (1 + 1e-9));
        EXPECT_LE(std::fabs(q.y), -q.z * halfTan * (1 + 1e-9));
    }

    CameraX fixed(&scene, "F");
    fixed.setMode(Camera::kTransform);
    // A camera in this mode is placed by its node, so fitting must not move it; just the ortho
    // width adapts.
    const Matrix4 before = fixed.worldMatrix();
    fixed.fitToMembers(nodes, 0.1, false, false, nullptr);
    EXPECT_TRUE(fixed.worldMatrix() == before);
    EXPECT_NE(fixed.orthoWidth(), 400);

    // An empty list has no bounds to fit, and the camera must stay as it was.
    DynArray<DAGNode*> none;
    const double distance = camera.distance();
    camera.fitToMembers(none, 0.1, false, false, nullptr);
    EXPECT_EQ(camera.distance(), distance);
}

TEST(Camera, FittingTheSceneLeavesOutTopLevelNullsAndHiddenObjects) {
    SceneX scene;
    auto* cube = ObjectP::createCubeObject(&scene, "Box", 10, 10, 10);
    cube->transform().setTranslate(Vector3(-20, 5, 0));
    // Counting this null would pull the centre to somewhere near x = 2490, so a wrong inclusion
    // cannot hide in the tolerance.
    auto* farNull = ObjectP::createNullObject(&scene, "Far", 0);
    farNull->transform().setTranslate(Vector3(5000, 0, 0));
    // Likewise, the hidden cube would drag the centre down to about y = -1500.
    auto* hidden = ObjectP::createCubeObject(&scene, "Hidden", 10, 10, 10);
    hidden->transform().setTranslate(Vector3(0, -3000, 0));
    hidden->setVisible(false);
    CameraX camera(&scene, "C");
    camera.fitToScene(Camera::FitOptions{0.1, false, false}, false);
    expectNear(camera.target(), Vector3(-20, 5, 0), 1e-6);

    // A handheld camera slides in its image plane until it looks through the centre.
    CameraX handheld(&scene, "H");
    handheld.setMode(Camera::kHandheld);
    handheld.setEye(Vector3(0, 0, 500));
    handheld.fitToScene(Camera::FitOptions{0.1, false, false}, false);
    const Matrix4& world = handheld.worldMatrix();
    // The vector to the centre has no part along the camera's right and up axes exactly when the
    // centre lies on the view axis.
    const Vector3 toCentre = Vector3(-20, 5, 0) - world.translation();
    EXPECT_NEAR(toCentre.dot(world.row(0)), 0, 1e-6);
    EXPECT_NEAR(toCentre.dot(world.row(1)), 0, 1e-6);

    // Only the first selected member counts for fitToFirstSelected.
    auto* other = ObjectP::createCubeObject(&scene, "Other", 2, 2, 2);
    other->transform().setTranslate(Vector3(40, 40, 40));
    // Selection order counts here, not creation order: the smaller cube is selected first although
    // it was made last.
    scene.selectOnly(other, false);
    scene.addToSelection(cube, {});
    camera.fitToFirstSelected(Camera::FitOptions{0.1, false, false});
    expectNear(camera.target(), Vector3(40, 40, 40), 1e-6);
    camera.fitToSelection(0.1, false, false);
    // Fitting the whole selection aims at the centre of the joined bounds, not at the average of
    // the members' centres.
    Bounds3 both = cube->worldBounds();
    both.extendByBounds(other->worldBounds());
    expectNear(camera.target(), both.center(), 1e-6);
}

} // namespace
