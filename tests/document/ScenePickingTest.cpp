// Picking objects in a view: the object under a pixel agrees with an OSMesa render of the same camera in which
// each object has its own flat colour; empty space picks nothing; a view one pixel wide picks through its middle.
#include "animation/AnimTrack.h"
#include "animation/VellTrackManager.h"
#include "document/BuiltInResources.h"
#include "tests/document/PickingScene.h"
#include "document/MemberCopying.h"
#include "document/PlacementOperations.h"
#include "document/ScenePicking.h"
#include "foundation/AString.h"
#include "geometry/PackedObjDB.h"
#include "render/gl/ViewDisplayState.h"
#include "scene/BuiltInScene.h"
#include "scene/Object.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"
#include "tests/support/FlatMeshGL.h"

#include <GL/gl.h>
#include <GL/osmesa.h>
#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// The flat render and the picks compared with it share this size, so x and y name the same pixel
// in both.
constexpr int kWidth = 160, kHeight = 120;

// Each object of the scene in the colour of its index + 1 (red channel), looked at through the camera with the
// frame's edges on the pixel centres of the first and last columns and rows, as the pick sees them.
std::vector<uint8_t> flatRender(SceneX& scene, Camera& camera) {
    // Four bytes a pixel, with row 0 at the bottom as OSMesa stores it by default, so the y given
    // to the picks counts upward too.
    std::vector<uint8_t> pixels(static_cast<size_t>(kWidth) * kHeight * 4);
    OSMesaContext context = OSMesaCreateContextExt(OSMESA_RGBA, 24, 0, 0, nullptr);
    // An empty result stands for a failed context; the tests assert against it before they index
    // the pixels.
    if (context == nullptr || !OSMesaMakeCurrent(context, pixels.data(), GL_UNSIGNED_BYTE, kWidth, kHeight)) return {};
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // Unlit, glColor reaches the pixel unchanged; shading would alter the red byte and it would no
    // longer decode to an object index.
    glDisable(GL_LIGHTING);
    const double n = camera.nearClip(), f = camera.farClip();
    // Half the aperture over the lens length is the slope of the frame's side edge, scaled here to
    // the near plane, where glFrustum takes its limits.
    const double halfWidth = camera.aperture() * n / (2.0 * camera.lens()), halfHeight = halfWidth / camera.aspect();
    // Half a pixel on each side. The unpadded frame spans 159 pixel steps of 2 * halfWidth / 159,
    // so widening it by halfWidth / 159 at both ends makes 160 whole pixels and puts the centre of
    // column 0 exactly at -halfWidth.
    const double padX = halfWidth / (kWidth - 1), padY = halfHeight / (kHeight - 1);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-halfWidth - padX, halfWidth + padX, -halfHeight - padY, halfHeight + padY, n, f);
    Matrix4 view;
    Matrix4::inverse(view, camera.worldMatrix());
    glMatrixMode(GL_MODELVIEW);
    // Matrix4 keeps its translation in m[3], which is the memory order OpenGL reads, so no
    // transpose is needed.
    glLoadMatrixd(&view.m[0][0]);
    for (int i = 0; i < scene.objectCount(); ++i) {
        Object* object = scene.objectAt(i);
        uint32_t serial = 0;
        PackedObjDB* mesh = object->evaluateGeometry(0, &serial);
        // A skipped object still uses up its index, so the colours of those after it stay right.
        if (mesh == nullptr) continue;
        glPushMatrix();
        glMultMatrixd(&object->worldMatrix().m[0][0]);
        // Red 0 is left for the background, hence the + 1: object 2 is drawn as 3. A byte holds
        // indices up to 254; 255 would wrap to 0 and read as empty space.
        glColor3ub(static_cast<GLubyte>(i + 1), 0, 0);
        drawFlatPolygons(*mesh);
        glPopMatrix();
    }
    glFinish();
    OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0);
    OSMesaDestroyContext(context);
    return pixels;
}

// GoogleTest builds a new fixture for each test, so a ball hidden or moved in one is back in place
// for the next.
struct Picking : ::testing::Test, PickingScene {
    static void SetUpTestSuite() { ASSERT_EQ(createBuiltInResources(), 0); }

    Picking() : PickingScene("picks", kWidth, kHeight) {}
    void SetUp() override {
        // The order fixes the indices used below: the third place becomes objectAt(2) and colour
        // 3.
        for (const Vector3& place : {Vector3(-40, 0, 0), Vector3(30, 15, -60), Vector3(5, -25, 40), Vector3(20, 5, 20)})
            ASSERT_NE(addBall(place), nullptr);
    }
};

TEST_F(Picking, AgreesWithAFlatColourRenderAwayFromSilhouettes) {
    const std::vector<uint8_t> pixels = flatRender(scene, *camera);
    ASSERT_FALSE(pixels.empty());
    auto id = [&](int x, int y) { return pixels[(static_cast<size_t>(y) * kWidth + x) * 4]; };
    // The fixed seed repeats the same pixels on each run, so a failure can be reproduced.
    std::mt19937 random(54);
    int compared = 0, hits = 0;
    // The cap ends the loop if too few pixels qualify; compared then stays short of 1000 and the
    // check after the loop fails.
    for (int tries = 0; compared < 1000 && tries < 20000; ++tries) {
        // x runs from 1 to 158 and y from 1 to 118, so the 3 by 3 neighbourhood read below stays
        // inside the buffer.
        const int x = 1 + static_cast<int>(random() % (kWidth - 2)), y = 1 + static_cast<int>(random() % (kHeight - 2));
        bool silhouette = false;
        // Next to an edge, rasterising and picking may round to different objects, so a pixel
        // counts only if all nine colours agree.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) silhouette = silhouette || id(x + dx, y + dy) != id(x, y);
        if (silhouette) continue;
        ++compared;
        Object* picked = pickObjectAt(view, camera, kWidth, kHeight, x, y, PickOptions{});
        // Undoes the + 1 of the render: colour 3 gives object 2, and the background's 0 gives -1.
        const int expected = id(x, y) - 1;
        if (expected < 0) {
            EXPECT_EQ(picked, nullptr) << x << "," << y;
        } else {
            ++hits;
            EXPECT_EQ(picked, scene.objectAt(expected)) << x << "," << y;
        }
    }
    EXPECT_EQ(compared, 1000);
    // Without this, a picture of almost nothing but empty space could satisfy the comparison.
    EXPECT_GT(hits, 200);
}

TEST_F(Picking, EmptySpaceAndHiddenObjects) {
    const std::vector<uint8_t> pixels = flatRender(scene, *camera);
    ASSERT_FALSE(pixels.empty());
    // A pixel of empty space, and one inside the third ball.
    int emptyX = -1, emptyY = -1, x = -1, y = -1;
    for (int py = 2; py < kHeight - 2; ++py)
        for (int px = 2; px < kWidth - 2; ++px) {
            const uint8_t id = pixels[(static_cast<size_t>(py) * kWidth + px) * 4];
            if (id == 0 && emptyX < 0) emptyX = px, emptyY = py;
            // Overwritten at each match, so x and y end at the last pixel of colour 3 in the scan,
            // while the empty pixel is the first one found.
            if (id == 3) x = px, y = py;
        }
    ASSERT_GE(emptyX, 0);
    ASSERT_GE(x, 0);
    Object* hit = nullptr;
    // Starts at a value other than -1, so the check below proves that a miss writes the element.
    int element = 7;
    EXPECT_FALSE(pickAtViewPoint(view, camera, kWidth, kHeight, emptyX, emptyY, &hit, &element, PickOptions{}));
    EXPECT_EQ(hit, nullptr);
    EXPECT_EQ(element, -1);
    EXPECT_EQ(pickMaterialPartAt(view, camera, kWidth, kHeight, emptyX, emptyY, PickOptions{}), -1);
    // The third ball is hit with a part; hidden, it is not.
    Object* front = pickObjectAt(view, camera, kWidth, kHeight, x, y, PickOptions{});
    ASSERT_EQ(front, scene.objectAt(2));
    EXPECT_GE(pickMaterialPartAt(view, camera, kWidth, kHeight, x, y, PickOptions{}), 0);
    front->setVisible(false);
    // Another ball may lie behind this pixel, so the test rules out only the hidden one and does
    // not expect null.
    EXPECT_NE(pickObjectAt(view, camera, kWidth, kHeight, x, y, PickOptions{}), front);
    // Only the listed objects count.
    DynArray<Object*> only;
    // The first ball is not under this pixel, so a pick limited to it finds nothing.
    only.append(scene.objectAt(0));
    PickOptions listed;
    listed.objects = &only;
    EXPECT_EQ(pickObjectAt(view, camera, kWidth, kHeight, x, y, listed), nullptr);
}

TEST_F(Picking, TheScenesTracksHideWhatTheirSwitchesLeaveOut) {
    const std::vector<uint8_t> pixels = flatRender(scene, *camera);
    ASSERT_FALSE(pixels.empty());
    int x = -1, y = -1;
    for (int py = 2; py < kHeight - 2 && x < 0; ++py)
        for (int px = 2; px < kWidth - 2; ++px)
            if (pixels[(static_cast<size_t>(py) * kWidth + px) * 4] == 3) {
                x = px, y = py;
                break;
            }
    ASSERT_GE(x, 0);
    Object* front = scene.objectAt(2);
    VellTrackManager manager;
    manager.attachScene(&scene);
    // Gives an object a track of its own, as both the track's node and its single associated
    // object.
    auto trackOf = [&](Object* object, const char* name) {
        auto* track = new AnimTrack(&scene, name, AnimTrack::kObjectTrack);
        track->setTrackNode(object);
        DynArray<SceneMember*> objects;
        objects.append(object);
        track->setAssociatedObjects(objects);
        return track;
    };
    AnimTrack* frontTrack = trackOf(front, "front_AnimTrack");
    AnimTrack* otherTrack = trackOf(scene.objectAt(0), "other_AnimTrack");
    // The baseline: with both tracks' switches untouched the ball is picked, so the later misses
    // come from the switches.
    ASSERT_EQ(pickObjectAt(view, camera, kWidth, kHeight, x, y, PickOptions{}), front);
    frontTrack->setVisibility(AnimTrack::kOff);
    EXPECT_NE(pickObjectAt(view, camera, kWidth, kHeight, x, y, PickOptions{}), front);
    // Switched back on first, so that the next miss can only be due to the other track's solo.
    frontTrack->setVisibility(AnimTrack::kOn);
    otherTrack->setSolo(AnimTrack::kOn);
    EXPECT_NE(pickObjectAt(view, camera, kWidth, kHeight, x, y, PickOptions{}), front) << "another track is solo";
    // Beside a ghosted track the views still draw the others.
    otherTrack->setSolo(AnimTrack::kSoloGhost);
    EXPECT_EQ(pickObjectAt(view, camera, kWidth, kHeight, x, y, PickOptions{}), front);
    // The local manager is destroyed before the fixture's scene, so the two are parted while both
    // exist.
    manager.attachScene(nullptr);
}

TEST_F(Picking, AViewOnePixelWideLooksThroughItsMiddle) {
    scene.objectAt(3)->transform().setTranslate(Vector3(0, 0, 0));
    // With the frame's edges on the first and last pixel centres, a width of 1 leaves 1 - 1 = 0
    // steps between them, so this size cannot be placed by dividing by the steps.
    view.viewWidth = 1, view.viewHeight = 1;
    camera->setAspect(1.0);
    EXPECT_NE(pickObjectAt(view, camera, 1, 1, 0, 0, PickOptions{}), nullptr);
}

TEST_F(Picking, GroupSetNamesAndCentring) {
    AString name;
    EXPECT_STREQ(setGroupName(0, name).cString(), "Default Set");
    EXPECT_STREQ(setGroupName(3, name).cString(), "Set 3");
    EXPECT_EQ(recentreSetGroup(&scene, 8), -1);
    EXPECT_EQ(recentreSetGroup(&scene, 2), -1);
    // The number is read after the first 11 characters, the length of "|VELL_GROUP", whatever they
    // are: "ABCDEFGHIJK12" gives 12 yet is no set name. Text that is no number gives 0, as does a
    // name that is too short, so the number alone does not tell whether a name belongs to a set.
    struct Case {
        const char* name;
        int number;
        bool isSet;
    } cases[] = {{"|VELL_GROUP5", 5, true},
                 {"|VELL_GROUP -3", -3, true},
                 {"|VELL_GRO", 0, false},
                 {"|VELL_GROUPx", 0, true},
                 {"ABCDEFGHIJK12", 12, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(groupSetNumber(c.name), c.number) << c.name;
        EXPECT_EQ(isGroupSetName(c.name), c.isSet) << c.name;
    }
    DynArray<Object*> two;
    two.append(scene.objectAt(0));
    two.append(scene.objectAt(1));
    // The two balls start at (-40, 0, 0) and (30, 15, -60), midway at (-5, 7.5, -30), so the
    // centre has to move on all three axes.
    centreObjectsOnOrigin(two, false);
    DynArray<SceneMember*> members;
    members.append(scene.objectAt(0));
    members.append(scene.objectAt(1));
    const Vector3 centre = scene.membersCenter(members, nullptr);
    EXPECT_NEAR(centre.x, 0.0, 1e-6);
    EXPECT_NEAR(centre.y, 0.0, 1e-6);
    EXPECT_NEAR(centre.z, 0.0, 1e-6);
    // A pivot moved to a point carries the object with it.
    Object* ball = scene.objectAt(2);
    ball->moveWorldPivotTo(10, 20, 30);
    const Vector3 pivot = ball->worldPivot();
    EXPECT_NEAR(pivot.x, 10, 1e-9);
    EXPECT_NEAR(pivot.y, 20, 1e-9);
    EXPECT_NEAR(pivot.z, 30, 1e-9);
}

} // namespace
