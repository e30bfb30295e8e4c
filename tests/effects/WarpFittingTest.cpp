// Warp fitting: limits, spherify size and local fits.
#include <gtest/gtest.h>

#include "effects/WarpFitting.h"
#include "effects/WarpTrackObjects.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "scene/WarpInstance.h"

namespace {

// A track that animates one object.
class OneObjectTrack : public WarpTrackObjects {
public:
    // The pointer is borrowed, never deleted here, so the object must outlive the track.
    explicit OneObjectTrack(Object* object) : object_(object) {}
    // A null object is appended as well, so the fit can meet a list whose single entry is null.
    void collectObjects(DynArray<Object*>& out) override { out.append(object_); }
    Object* nodeObject() override { return object_; }
    int boundsVariant() override { return 0; }

private:
    Object* object_;
};

// Smoothing, center and direction start away from zero, so a caller can see that the fit resets
// them. The track lives only for the call, and the fitted warp is returned by value.
WarpInstance fitted(int style, int axis, Object* object) {
    WarpInstance warp;
    warp.style = style;
    warp.axis = axis;
    warp.smoothing = 0.5;
    warp.center = Vector3(1, 2, 3);
    warp.direction = 30;
    OneObjectTrack track(object);
    fitWarpToTrack(warp, track);
    return warp;
}

// A box of 300 x 200 x 100: the limits are half the extent the style works along.
TEST(WarpFitting, LimitsAreHalfTheMeasuredExtent) {
    SceneX scene;
    // Three different extents give half extents of 150, 100 and 50, so each limit also shows which
    // direction was measured: a twist on X gives 150 from x, a hump on X gives 100 from y.
    ObjectP* box = ObjectP::createCubeObject(&scene, "Box", 300, 200, 100);
    struct Case {
        int style, axis;
        double limits;
    } cases[] = {
        {kWarpTwistFromCenter, kWarpAxisX, 150},
        {kWarpTaper, kWarpAxisZ, 50},
        {kWarpHump, kWarpAxisX, 100},
        {kWarpHump, kWarpAxisZ, 150},
        {kWarpLinearWave, kWarpAxisY, 100},
        {kWarpRadialWave, kWarpAxisX, 100},
        {kWarpRadialWave, kWarpAxisY, 150},
        {kWarpBendFromCenter, kWarpAxisX, 100},
        {kWarpFoldOneSide, kWarpAxisY, 150},
        {kWarpSpherify800x600, kWarpAxisZ, 150},
    };
    for (const Case& c : cases) {
        const WarpInstance warp = fitted(c.style, c.axis, box);
        EXPECT_NEAR(warp.limits, c.limits, 1e-3) << c.style << " axis " << c.axis;
        EXPECT_EQ(warp.amount, 25);
        EXPECT_EQ(warp.smoothing, 0);
        EXPECT_FALSE(Vector3::differs(warp.center, Vector3()));
        EXPECT_EQ(warp.direction, 0);
    }
    const WarpInstance adventure = fitted(kWarpAdventure, kWarpAxisY, box);
    EXPECT_NEAR(adventure.limits, 150, 1e-3);
    EXPECT_EQ(adventure.amount, 25);
}

TEST(WarpFitting, SpherifySetsItsSizeWhateverTheBounds) {
    SceneX scene;
    ObjectP* box = ObjectP::createCubeObject(&scene, "Box", 300, 200, 100);
    // Gives the box a warp for the fit to remove. The fit changes the object itself: the list is
    // empty afterwards.
    box->addWarp(WarpInstance());
    const WarpInstance sphere = fitted(kWarpSpherify, kWarpAxisZ, box);
    // Limits and amount are fixed for this style; the box shows only in the custom size, as full
    // extents and not halves.
    EXPECT_EQ(sphere.limits, 50);
    EXPECT_EQ(sphere.amount, 100);
    EXPECT_NEAR(sphere.spherifyCustomWidth, 300, 1e-3);
    EXPECT_NEAR(sphere.spherifyCustomHeight, 100, 1e-3);
    EXPECT_EQ(box->warps().count(), 0); // measured without the warps it had

    const WarpInstance custom = fitted(kWarpSpherifyCustom, kWarpAxisX, box);
    // The axis picks the pair of extents: on X the width is y (200) and the height x (300), while
    // on Z above they are x (300) and z (100).
    EXPECT_NEAR(custom.spherifyCustomWidth, 200, 1e-3);
    EXPECT_NEAR(custom.spherifyCustomHeight, 300, 1e-3);
}

TEST(WarpFitting, LocalFitMeasuresInTheTargetFrame) {
    SceneX scene;
    ObjectP* box = ObjectP::createCubeObject(&scene, "Box", 300, 200, 100);
    WarpInstance warp;
    warp.style = kWarpTwistFromCenter;
    warp.axis = kWarpAxisX;
    Matrix4 turn;
    turn.makeEulerRotation(0, 0, 90);
    warp.setTargetMatrix(turn, 0); // its inverse turns the box back by 90 degrees: x spans 200
    OneObjectTrack track(box);
    fitWarpToTrack(warp, track);
    // Half of 200. Measured without the target matrix, the same twist on X gives 150.
    EXPECT_NEAR(warp.limits, 100, 1e-3);

    OneObjectTrack none(nullptr);
    WarpInstance untouched;
    // A value that the fit has no reason to produce, so finding it again shows that a track
    // without an object leaves the limits alone.
    untouched.limits = 77;
    fitWarpToTrack(untouched, none);
    EXPECT_EQ(untouched.limits, 77);
}

} // namespace
