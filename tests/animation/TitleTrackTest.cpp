// The animation end to end: the typed title "Kinemora" in DejaVu Sans Bold, extruded with a round bevel and
// animated by character through pose, transition and pose, placed by the track manager at every frame 0..89
// against the independent numpy reference of tools/make_title_track_reference.py.
#include "tests/animation/TitleTrack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

TEST(TitleTrack, EveryLetterIsPlacedAsTheReferenceSaysAtEveryFrame) {
    std::unique_ptr<titletrack::TitleTrack> title = titletrack::buildTitleTrack();
    if (!title) GTEST_SKIP() << "DejaVu Sans Bold is not installed";
    const titletrack::Reference& reference = title->reference;
    ASSERT_EQ(reference.world.size(), 90u * title->glyphs.size());
    ASSERT_EQ(reference.pens.size(), title->glyphs.size());
    for (size_t i = 0; i < title->glyphs.size(); ++i) {
        // The block places the outline, the letter's own layout moves nothing and turns about its box's centre.
        EXPECT_NEAR(title->title->block->charAt(int(i))->profileOffset[0], reference.pens[i], 1e-9)
            << "the pen of letter " << i;
        EXPECT_EQ(title->finalTranslate[i].x, 0.0) << "letter " << i;
        EXPECT_EQ(title->finalTranslate[i].y, 0.0) << "letter " << i;
        EXPECT_EQ(title->finalTranslate[i].z, 0.0) << "letter " << i;
        const Vector3 pivot = title->glyphs[i]->transform().pivot();
        EXPECT_NEAR(pivot.x, reference.pivots[i][0], 1e-9) << "the pivot of letter " << i;
        EXPECT_NEAR(pivot.y, reference.pivots[i][1], 1e-9) << "the pivot of letter " << i;
        EXPECT_NEAR(pivot.z, reference.pivots[i][2], 1e-9) << "the pivot of letter " << i;
    }
    const DynArray<int>& order = title->transition->launchOrder();
    ASSERT_EQ(order.count(), int(title->glyphs.size()));
    for (int i = 0; i < order.count(); ++i) EXPECT_EQ(order[i], i) << "left to right";

    double worst = 0.0;
    for (int frame = 0; frame <= 89; ++frame) {
        title->manager.setCurrentTime(frame);
        ASSERT_EQ(title->manager.currentFrame(), frame);
        for (size_t i = 0; i < title->glyphs.size(); ++i) {
            const Matrix4& world = title->glyphs[i]->worldMatrix();
            const std::array<double, 16>& expected = reference.world[frame * title->glyphs.size() + i];
            for (int k = 0; k < 16; ++k) {
                const double error = std::fabs(world.m[k / 4][k % 4] - expected[k]);
                worst = std::max(worst, error);
                EXPECT_NEAR(world.m[k / 4][k % 4], expected[k], 1e-9)
                    << "frame " << frame << " letter " << i << " element " << k;
            }
        }
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", worst);
    RecordProperty("worstError", text);
}

TEST(TitleTrack, TheLettersArriveInClumps) {
    std::unique_ptr<titletrack::TitleTrack> title = titletrack::buildTitleTrack();
    if (!title) GTEST_SKIP() << "DejaVu Sans Bold is not installed";
    // The frame each letter first stands at its place in the title.
    std::vector<int> arrival(title->glyphs.size(), -1);
    for (int frame = 20; frame <= 60; ++frame) {
        title->manager.setCurrentTime(frame);
        for (size_t i = 0; i < title->glyphs.size(); ++i)
            if (arrival[i] < 0 && std::fabs(title->glyphs[i]->worldMatrix().m[3][2]) < 1e-9) arrival[i] = frame;
    }
    for (size_t i = 1; i < arrival.size(); ++i) EXPECT_GE(arrival[i], arrival[i - 1]) << "left to right";
    EXPECT_GT(arrival.back(), arrival.front()) << "they do not all land at once";
}

} // namespace
