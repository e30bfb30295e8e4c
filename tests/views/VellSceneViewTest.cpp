// The scene view's camera, frame, background, colour schemes and canvas geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "SceneViewFixture.h"
#include "shading/ImageFile.h"
#include "shading/ImageMap.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovPoint.h"
#include "views/VellToolShelf.h"
#include "views/ViewManipulator.h"

using viewtest::SceneViewFixture;

namespace {
// Gives these tests a suite name of their own and is the base that the background image tests
// extend.
class SceneViewTest : public SceneViewFixture {};
} // namespace

// The same missing name set twice gives two messages, so the view must not skip a call because the
// name is unchanged. Painting without a camera still counts as a paint. Once a camera is found,
// the manipulator follows it and the camera takes the aspect of the client area.
TEST_F(SceneViewTest, AMissingCameraIsReportedOncePerCallAndPaintsWithoutError) {
    VellSceneView& view = makeView("|Nowhere");
    EXPECT_EQ(view.cameraMember(), nullptr);
    EXPECT_TRUE(messages.empty()) << "construction reports nothing";
    view.setCameraName(&scene, "|Gone");
    view.setCameraName(&scene, "|Gone");
    EXPECT_EQ(messages, (std::vector<std::string>{"Missing Camera: |Gone", "Missing Camera: |Gone"}));
    EXPECT_EQ(view.manipulator()->camera(), nullptr);
    ovEvent event;
    EXPECT_FALSE(view.onPaint(event));
    EXPECT_EQ(view.paintCount(), 1);
    view.setCameraName(&scene, "|CamTop");
    EXPECT_EQ(view.cameraMember(), top);
    EXPECT_EQ(view.manipulator()->camera(), top);
    EXPECT_DOUBLE_EQ(top->aspect(), double(kWidth) / kHeight);
}

// Slot 1 shows the main camera with the output frame; other slots a square-pixel frame of the client area.
TEST_F(SceneViewTest, CameraSlotsChooseTheFrame) {
    // Slots 1 and 4 name these cameras, so they must be in the scene before the slots are chosen;
    // otherwise the check for no messages at the end could not hold.
    new CameraX(&scene, "dflt_cam");
    new CameraX(&scene, "|CamFront");
    VellSceneView& view = makeView("|CamTop");
    struct Case {
        int slot;
        const char* camera;
        double frameWidth, frameHeight, pixelAspect;
        bool mainMarks;
    } cases[] = {{1, "dflt_cam", 720, 486, 0.9, true},
                 {4, "|CamFront", kWidth, kHeight, 1.0, false},
                 {8, "|CamTop", kWidth, kHeight, 1.0, false}};
    for (const Case& c : cases) {
        view.setCameraSlot(c.slot);
        // The bounds are set again after the slot, so the frame checked below is the one that slot
        // and client size give together.
        view.setBounds(ovRect(0, 0, kWidth, kHeight));
        if (c.slot == 1) {
            EXPECT_EQ(view.displayState().frameWidth, 720);
        }
        EXPECT_STREQ(view.cameraName(), c.camera);
        EXPECT_EQ(view.displayState().frameWidth, c.frameWidth) << c.slot;
        EXPECT_EQ(view.displayState().frameHeight, c.frameHeight) << c.slot;
        EXPECT_EQ(view.displayState().pixelAspect, c.pixelAspect) << c.slot;
        EXPECT_EQ(view.showsMainCamera(), c.mainMarks) << c.slot;
        EXPECT_EQ(view.mainCameraView(), c.mainMarks) << c.slot;
    }
    // The loop ended on slot 8, so 1.0 is the pixel aspect already in place and a slot outside the
    // table must not change it. Had slot 1 come last, the value in place would be 0.9.
    view.setCameraSlot(12);
    EXPECT_EQ(view.displayState().pixelAspect, 1.0) << "another slot resets only the marks";
    EXPECT_FALSE(view.showsMainCamera());
    EXPECT_TRUE(messages.empty());
}

TEST_F(SceneViewTest, AWindowlessViewAlwaysUsesTheOutputFrame) {
    VellSceneView& view = makeView("|CamTop");
    // Set before the bounds, so that the frame worked out for them is already the windowless one:
    // 720 x 486 at 0.9, although the camera is not the main one.
    view.setWindowless(true);
    view.setBounds(ovRect(0, 0, kWidth, kHeight));
    EXPECT_EQ(view.displayState().frameWidth, 720);
    EXPECT_EQ(view.displayState().pixelAspect, 0.9);
    EXPECT_EQ(view.paintState().frameHeight, 486);
}

// Three things decide the outcome: whether the view has a top menu, whether its camera is
// orthographic, and whether the view is the active one. The refresh has to be called after each
// change, as the setters alone are not relied on here.
TEST_F(SceneViewTest, OrthographicCamerasOutsideTheUserCamerasOnlyTrack) {
    VellToolShelf shelf(ovRect(0, 0, 300, 36), parent.get(), 1, {});
    shelf.addTool(VellToolShelf::kToolTumble);
    VellSceneView& view = makeView("|CamTop");
    view.setToolShelf(&shelf);
    view.refreshCameraTools();
    EXPECT_FALSE(view.manipulator()->trackOnly()) << "without a top menu nothing changes";
    view.setHasTopMenu(true);
    view.refreshCameraTools();
    EXPECT_TRUE(view.manipulator()->trackOnly());
    // One selection in total over both refreshes, so the refresh that restricts the view also
    // changes the shelf's tool, and does it once.
    EXPECT_EQ(shelf.selectCount(), 1);
    top->setProjection(Camera::kPerspective);
    // Disabled by hand, so that the last check can pass only if the refresh enables the button
    // again.
    shelf.findButton(VellToolShelf::kToolTumble)->disable();
    view.setActiveMark(true);
    view.refreshCameraTools();
    EXPECT_FALSE(view.manipulator()->trackOnly());
    EXPECT_TRUE(shelf.isToolEnabled(VellToolShelf::kToolTumble));
}

// The fourth argument does not reach the colour: 0.4 goes to the picture opacity while the
// colour's alpha stays 1.0.
TEST_F(SceneViewTest, TheBackgroundColourIsOpaqueAndItsFourthValueIsTheImageOpacity) {
    VellSceneView& view = makeView("|CamTop");
    view.setBackground(0.2f, 0.3f, 0.4f, 0.4f);
    const RGBAColor c = view.backgroundColor();
    EXPECT_EQ(c.r, 0.2f);
    EXPECT_EQ(c.g, 0.3f);
    EXPECT_EQ(c.b, 0.4f);
    EXPECT_EQ(c.a, 1.0f);
    EXPECT_FLOAT_EQ(view.displayState().backgroundPictureOpacity, 0.4f);
}

// One channel stands in for each colour: background is read from green, grid and entry0r from red,
// entry24b from blue. The last serves for both outline colours, which must agree.
struct SchemeCase {
    int scheme;
    float background, selected, unselected, grid, entry0r, entry24b;
};

TEST_F(SceneViewTest, LineColourSchemesWriteTheirColours) {
    VellSceneView& view = makeView("|CamTop");
    const SchemeCase cases[] = {{1, 0.63f, 0.5f, 0.2f, 0.73f, 0.66f, 0.67f},
                                {2, 0.93f, 0.8f, 0.3f, 0.77f, 0.82f, 0.87f},
                                {3, 0.1f, 0.5f, 0.17f, 0.28f, 0.41f, 0.42f},
                                {7, 0.63f, 0.5f, 0.2f, 0.73f, 0.66f, 0.67f}};
    // One view runs through all the schemes, so each must overwrite what the one before left:
    // after scheme 3 the background is 0.1, and scheme 7 must bring it back to 0.63. Scheme 7 gets
    // the colours of scheme 1 but is still reported as 7.
    for (const SchemeCase& c : cases) {
        view.setLineColorScheme(c.scheme);
        const ViewDisplayState& s = view.displayState();
        EXPECT_EQ(view.lineColorScheme(), c.scheme);
        EXPECT_EQ(s.backgroundColor.g, c.background) << c.scheme;
        EXPECT_EQ(s.backgroundColor.a, 1.0f);
        EXPECT_FLOAT_EQ(s.editorSelectedOpacity, c.selected) << c.scheme;
        EXPECT_FLOAT_EQ(s.editorOpacity, c.unselected) << c.scheme;
        EXPECT_EQ(s.color(ViewDisplayState::kGrid2DColor).r, c.grid) << c.scheme;
        EXPECT_EQ(s.color(ViewDisplayState::kCameraIconColor).r, c.entry0r) << c.scheme;
        EXPECT_EQ(s.color(ViewDisplayState::kOutlineColor).b, c.entry24b) << c.scheme;
        EXPECT_EQ(s.color(ViewDisplayState::kOutlineHighlightColor).b, c.entry24b) << "entry 27 as 24";
    }
    EXPECT_EQ(view.displayState().color(ViewDisplayState::kHandleLineSelectedColor).r, 0.14f);
}

TEST_F(SceneViewTest, TheSameOverlayPictureTwiceIsKeptAndRepaintsEachTime) {
    VellSceneView& view = makeView("|CamTop");
    // Handed to the view and not deleted here. Setting the same pointer again must not free it
    // first, or the view would be left with a dead picture and the width read below would touch
    // freed memory.
    auto* picture = new ovPicture(8, 8, 32);
    // The flag is cleared before each call, so that every check sees only what that one call asked
    // for.
    view.setNeedsRedraw(false);
    view.setOverlayPicture(picture);
    EXPECT_TRUE(view.needsRedraw());
    view.setNeedsRedraw(false);
    view.setOverlayPicture(picture);
    EXPECT_TRUE(view.needsRedraw());
    EXPECT_EQ(view.overlayPicture(), picture);
    EXPECT_EQ(picture->width(), 8) << "still alive";
    view.setNeedsRedraw(false);
    view.setOverlayPicture(nullptr);
    EXPECT_TRUE(view.needsRedraw());
    view.setNeedsRedraw(false);
    view.setOverlayPicture(nullptr);
    EXPECT_FALSE(view.needsRedraw()) << "null to null asks for nothing";
}

// The angle is taken from the centre of the rectangle, here 50, 30, and in pixels, not scaled to
// the rectangle's sides. The point 100, -20 lies outside, 50 to the right and 50 up, and gives 45.
// The centre itself has no direction and must give 90, the same as straight right.
TEST_F(SceneViewTest, DirectionAnglesGoClockwiseFromUp) {
    const ovRect rect(0, 0, 100, 60);
    struct Case {
        int x, y;
        double angle;
    } cases[] = {{50, 0, 0.0}, {100, 30, 90.0}, {50, 60, 180.0}, {0, 30, 270.0}, {50, 30, 90.0}, {100, -20, 45.0}};
    for (const Case& c : cases)
        EXPECT_NEAR(VellSceneView::directionAngle(ovPoint(c.x, c.y), rect), c.angle, 1e-5) << c.x << "," << c.y;
}

TEST_F(SceneViewTest, APerspectiveCameraHasNoCanvas) {
    top->setProjection(Camera::kPerspective);
    VellSceneView& view = makeView("|CamTop");
    // A start value no conversion would give, to tell an untouched out value from one set to 0.
    // The way back to pixels behaves differently: it does write its out values, turning the 5s
    // below into 0.
    double units = -7.0;
    const Vector3 p = view.screenToCanvas(10, 10, &units);
    EXPECT_EQ(p.x, 0.0);
    EXPECT_EQ(p.y, 0.0);
    EXPECT_EQ(p.z, 0.0);
    EXPECT_EQ(units, -7.0) << "the out value is left alone";
    int px = 5, py = 5;
    view.canvasToScreen(Vector3(3, 4, 0), px, py, nullptr);
    EXPECT_EQ(px, 0);
    EXPECT_EQ(py, 0);
}

// Against the formula written out independently: the canvas is the camera's orthographic width across the
// client width, centred on the camera, y upwards; back to pixels within truncation.
TEST_F(SceneViewTest, ScreenAndCanvasRoundTripOnOrthographicCameras) {
    top->setMode(Camera::kTransform);
    // Off the origin on both axes and with different signs, so that a lost offset or a swapped
    // sign shows.
    top->transform().setTranslate(Vector3(13.5, -7.25, 100));
    VellSceneView& view = makeView("|CamTop");
    // A fixed seed gives the same pixels on every run, so a failure can be repeated.
    std::mt19937 random(71);
    for (double width : {100.0, 37.0, 640.0}) {
        top->setOrthoWidth(width);
        // Canvas units per pixel, the same on both axes. At a width of 100 the left edge lies at
        // 13.5 - 50 = -36.5, and each pixel to the right adds s.
        const double s = width / kWidth;
        for (int i = 0; i < 50; ++i) {
            const int px = int(random() % kWidth), py = int(random() % kHeight);
            double units = 0.0;
            const Vector3 p = view.screenToCanvas(px, py, &units);
            EXPECT_DOUBLE_EQ(units, s);
            EXPECT_NEAR(p.x, 13.5 - width / 2 + px * s, 1e-9);
            EXPECT_NEAR(p.y, -7.25 - width * kHeight / kWidth / 2 + (kHeight - py) * s, 1e-9);
            int qx = 0, qy = 0;
            // Half a pixel is added on both axes because the way back truncates; without it a
            // result a hair under a whole number would land one pixel off. The y part works
            // upwards too: counted from the bottom the row is kHeight - py + 0.5, which truncates
            // to kHeight - py and so gives py again.
            view.canvasToScreen(Vector3(p.x + s / 2, p.y + s / 2, 0), qx, qy, nullptr);
            EXPECT_EQ(qx, px);
            EXPECT_EQ(qy, py);
        }
    }
}

// The view's image map is found in the scene by the camera's name with a suffix, so map() serves
// only views on |CamTop. It returns null when the scene has no such map.
class BackgroundImageTest : public SceneViewTest {
protected:
    std::string picturePath(const char* name) { return std::string(KINEMORA_TEST_DATA) + "/" + name; }
    ImageMap* map() { return static_cast<ImageMap*>(scene.findImageMap("|CamTop_BKGDIMG")); }
};

TEST_F(BackgroundImageTest, TheSamePathKeepsTheMapAndAnotherReplacesItWithoutTouchingTheFile) {
    VellSceneView& view = makeView("|CamTop");
    const std::string first = picturePath("pictures/rgb.png");
    view.setBackgroundImage(first.c_str(), nullptr, true, false);
    ImageMap* created = map();
    ASSERT_NE(created, nullptr);
    EXPECT_STREQ(view.backgroundImagePath(), first.c_str());
    EXPECT_FALSE(view.displayState().backgroundPicture.isEmpty());
    EXPECT_GT(view.displayState().backgroundPictureWidth, 0);
    EXPECT_TRUE(renderer.outputSettings().showBackgroundPicture);

    // The pointer comparison below shows that the map was neither deleted nor built anew for a
    // path it already has.
    view.setBackgroundImage(first.c_str(), nullptr, true, false);
    EXPECT_EQ(map(), created) << "the same path keeps the map";

    // From here on the earlier pointer may be stale, so the checks look the map up again. A file
    // that can't be read still gets a map and keeps its path, but the picture and size of the
    // previous image must be gone.
    const std::string missing = picturePath("pictures/no-such-picture.png");
    view.setBackgroundImage(missing.c_str(), nullptr, true, false);
    ASSERT_NE(map(), nullptr);
    EXPECT_STREQ(view.backgroundImagePath(), missing.c_str());
    EXPECT_EQ(view.displayState().backgroundPictureWidth, 0) << "no stale size";
    EXPECT_EQ(view.displayState().backgroundPictureHeight, 0);
    EXPECT_TRUE(view.displayState().backgroundPicture.isEmpty()) << "no stale background";
    EXPECT_TRUE(map()->imageFile()->isMissing()) << "reported as a missing picture";
    // Dropping the old map must not delete the file it was loaded from.
    FILE* still = fopen(first.c_str(), "rb");
    EXPECT_NE(still, nullptr) << "the user's picture file stays";
    if (still) fclose(still);
}

TEST_F(BackgroundImageTest, AnEmptyPathDetachesTheMapAndANullPathDeletesIt) {
    VellSceneView& view = makeView("|CamTop");
    const std::string path = picturePath("pictures/rgb.png");
    view.setBackgroundImage(path.c_str(), nullptr, true, false);
    // The empty path clears the picture in both the view's state and the renderer's output
    // settings but leaves the map in the scene. That leaves the null path something to delete,
    // along with the path and the thumbnail.
    view.setBackgroundImage("", new ovPicture(4, 4, 32), false, false);
    EXPECT_NE(map(), nullptr) << "kept in the scene";
    EXPECT_TRUE(view.displayState().backgroundPicture.isEmpty());
    EXPECT_TRUE(renderer.outputSettings().backgroundPicture.isEmpty());
    EXPECT_FALSE(view.displayState().showBackgroundPicture);
    view.setBackgroundImage(nullptr, nullptr, false, false);
    EXPECT_EQ(map(), nullptr);
    EXPECT_EQ(view.backgroundImagePath(), nullptr);
    EXPECT_EQ(view.backgroundImageThumbnail(), nullptr);
}

TEST_F(SceneViewTest, ANewViewsSwitchesAndTheirResets) {
    // Set before the view is made, as its starting state is expected to show the floor. The reset
    // at the end must bring the floor back from here as well.
    renderer.outputSettings().shadingMode = 0;
    renderer.outputSettings().showFloor = true;
    VellSceneView& view = makeView("|CamTop");
    EXPECT_EQ(view.insetLeft(), 0.65);
    EXPECT_EQ(view.insetBottom(), 1.0);
    EXPECT_TRUE(view.keyboardEnabled());
    EXPECT_EQ(view.lineColorScheme(), VellSceneView::kMedium);
    EXPECT_TRUE(view.displayState().useMemberLists);
    EXPECT_STREQ(view.displayState().camera.name.cString(), "|CamTop");
    // With true the floor survives the clearing; with false it goes, together with the grid mark
    // set in between.
    view.clearViewOverlays(true);
    EXPECT_TRUE(view.displayState().showFloor) << "kept";
    view.displayState().gridTitleSafe = true;
    view.clearViewOverlays(false);
    EXPECT_FALSE(view.displayState().showFloor);
    EXPECT_FALSE(view.displayState().gridTitleSafe);
    // Differs from the 0 in the output settings, so a reset that copied those settings whole would
    // be noticed.
    view.displayState().shadingMode = 1;
    view.resetDisplayState();
    EXPECT_EQ(view.displayState().shadingMode, 1) << "the view's own shading mode stays";
    EXPECT_TRUE(view.displayState().showFloor);
    EXPECT_STREQ(view.displayState().camera.name.cString(), "dflt_cam");
}
