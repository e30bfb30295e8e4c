// The view display state's defaults, its settings with rules of their own, and copies.
#include "foundation/NameTable.h"
#include "render/gl/ViewDisplayState.h"

#include <gtest/gtest.h>

namespace {

// The checks compare exactly, so a float default needs a float literal: 0.9f would not equal the
// double 0.9.
TEST(ViewDisplayState, NewStateHasTheDefaults) {
    ViewDisplayState state;
    EXPECT_EQ(state.renderMethod, 1);
    EXPECT_TRUE(state.usesSoftwareRoad());
    EXPECT_EQ(state.quality.antiAliasFactor, 3);
    EXPECT_EQ(state.quality.antiAliasSoftness, 0);
    EXPECT_EQ(state.viewWidth, 512);
    EXPECT_EQ(state.viewHeight, 512);
    EXPECT_EQ(state.quality.shadowQuality, 1024);
    EXPECT_TRUE(state.profileVertical);
    EXPECT_EQ(state.shadingMode, 2);
    EXPECT_EQ(state.sliderValue[4], -1);
    EXPECT_EQ(state.clearColor.r, 0.9f);
    EXPECT_EQ(state.clearColor.a, 1.0f);
    EXPECT_STREQ(state.backgroundPictureTransform.transformOrder(), "trs");
    EXPECT_EQ(state.setTimeCallback, nullptr);
    // Colours that follow others: the camera icon and slider bar take the first selection's, the outlines
    // derive from the wire and selection colours.
    const RGBAColor& first = state.color(ViewDisplayState::kFirstSelectionColor);
    EXPECT_EQ(state.color(ViewDisplayState::kCameraIconColor).r, first.r);
    EXPECT_EQ(state.color(ViewDisplayState::kSliderBarColor).g, first.g);
    // This channel is compared within a few rounding steps because it is derived by arithmetic and
    // 0.61875 has no exact binary form; 0.25 and 0.5 below do, so they can be compared exactly.
    EXPECT_FLOAT_EQ(state.color(ViewDisplayState::kOutlineSelectedOtherColor).g, 0.61875f);
    EXPECT_EQ(state.color(ViewDisplayState::kOutlineHighlightColor).b, 0.25f);
    EXPECT_EQ(state.color(ViewDisplayState::kSpareColor35).g, 0.5f);
}

TEST(ViewDisplayState, SettingsWithRulesOfTheirOwn) {
    ViewDisplayState state;
    struct Level {
        int level, factor;
        // Levels 18 and 0, just outside the rows 1 to 17, give factor 1 and softness 0, the same
        // as level 1. Level 5 keeps factor 2 and differs from level 2 only in its softness of 1.5.
        double softness;
    } levels[] = {{1, 1, 0}, {2, 2, 0}, {5, 2, 1.5}, {7, 3, 0.6}, {10, 4, 0}, {17, 5, 1.5}, {18, 1, 0}, {0, 1, 0}};
    // One state runs through all the rows, so each call has to write both fields: level 10 after
    // level 7 must bring the softness from 0.6 back to 0.
    for (const Level& l : levels) {
        state.setAntiAliasLevel(l.level);
        EXPECT_EQ(state.quality.antiAliasFactor, l.factor) << l.level;
        EXPECT_EQ(state.quality.antiAliasSoftness, l.softness) << l.level;
    }
    state.setPixelAspectPreset(5);
    EXPECT_EQ(state.pixelAspect, 1.42);
    // The order matters here: 11 is applied to a state already at 1.42 and must still read 1.42
    // afterwards, whereas -3 must bring it to 1.0.
    state.setPixelAspectPreset(11);
    EXPECT_EQ(state.pixelAspect, 1.42);
    state.setPixelAspectPreset(-3);
    EXPECT_EQ(state.pixelAspect, 1.0);
    // Method 0 ends up as 1, the software road; method 2 is kept and leaves that road.
    state.setRenderMethod(0);
    EXPECT_EQ(state.renderMethod, 1);
    state.setRenderMethod(2);
    EXPECT_FALSE(state.usesSoftwareRoad());
    state.setRenderFields(-1);
    EXPECT_EQ(state.renderFields, 4);
    // The shutter is stored as a fraction of a full turn: 180 / 360 = 0.5.
    state.setMotionBlurShutterDegrees(180);
    EXPECT_EQ(state.quality.motionBlurShutter, 0.5);
    // The alpha passed in is 0 but 1 is stored, so the background colour stays opaque whatever the
    // caller gives.
    state.setBackgroundColor(RGBAColor{0.1f, 0.2f, 0.3f, 0.0f});
    EXPECT_EQ(state.backgroundColor.a, 1.0f);
}

TEST(ViewDisplayState, CopiesShareNamedPicturesAndResetsEmptyLists) {
    NameTable names(64);
    // Only the address of this variable matters, as the target the name stands for; its value is
    // not read.
    int picture = 0;
    NameRef named(&names, "Sky", &picture);
    // The baseline already includes the reference held by named, so the later counts show only
    // what the states add.
    const int before = named.entry()->count;
    ViewDisplayState state;
    state.backgroundPicture = named;
    state.camera.name.assignCString("Cam");
    state.drawMembers.append(named);
    state.drawMemberNoPoints.append(1);
    state.editBoxCenter = Vector3(1, 2, 3);
    {
        ViewDisplayState copy;
        // Assignment goes into a state that already exists, while the copy constructor further
        // down is a separate path. The state holds two references, the picture and one list entry,
        // and the copy takes two more: before + 4.
        copy = state;
        EXPECT_EQ(copy.backgroundPicture.target(), &picture);
        EXPECT_EQ(named.entry()->count, before + 4);
        EXPECT_STREQ(copy.camera.name.cString(), "Cam");
        ASSERT_EQ(copy.drawMembers.count(), 1);
        EXPECT_EQ(copy.drawMemberNoPoints[0], 1);
        ViewDisplayState constructed(copy);
        EXPECT_EQ(constructed.drawMembers[0].target(), &picture);
    }
    // Both copies are gone at the end of the block and must have given back their references,
    // leaving the two of the first state.
    EXPECT_EQ(named.entry()->count, before + 2);
    state.reset();
    EXPECT_EQ(state.drawMembers.count(), 0);
    EXPECT_TRUE(state.backgroundPicture.isEmpty());
    EXPECT_EQ(state.editBoxCenter.y, 2); // the edit box is not reset
    EXPECT_EQ(named.entry()->count, before);
    // The reset emptied the list, so it is filled again to test clearLists alone; the count must
    // drop back by that one reference.
    state.drawMembers.append(named);
    state.clearLists();
    EXPECT_EQ(state.drawMembers.count(), 0);
    EXPECT_EQ(named.entry()->count, before);
}

} // namespace
