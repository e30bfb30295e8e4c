// A track's visibility and solo switches leave its objects out of final frames on both roads, decided by the
// track manager of the scene being rendered.
#include "TitleScene.h"

#include "animation/AnimTrack.h"
#include "animation/VellTrackManager.h"
#include "render/VellSceneRenderer.h"
#include "render/gl/TextureCacheGL.h"
#include "render/image/ImageBuffer.h"
#include "shading/MapTextureCache.h"

#include <gtest/gtest.h>
#include "platform/sys/Sanitizers.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;

#if defined(KINEMORA_ADDRESS_SANITIZER)
constexpr bool kOpenGLRoadRuns = false; // Mesa's fault on a fragment program's first draw, see TitleEndToEndTest
#else
constexpr bool kOpenGLRoadRuns = true;
#endif

// The share of the columns of the picture's left and right halves that hold a covered pixel.
struct Halves {
    // Each is a fraction from 0 to 1 of that half's own columns.
    double left = 0.0, right = 0.0;
};

Halves coveredHalves(const ImageBuffer& picture) {
    const auto* pixels = static_cast<const RGBAColor*>(picture.pixelData());
    int left = 0, right = 0;
    for (int x = 0; x < picture.width(); ++x) {
        bool covered = false;
        // The scan of a column stops at its first pixel with alpha above 0.5, so a column counts
        // once however tall the letter is. In a picture 320 wide, 40 such columns on the left give
        // 40 / 160 = 0.25.
        for (int y = 0; y < picture.height() && !covered; ++y) covered = pixels[y * picture.width() + x].a > 0.5f;
        (x < picture.width() / 2 ? left : right) += covered;
    }
    const double half = picture.width() / 2.0;
    return {left / half, right / half};
}

// Holds a title scene with its word split over two tracks, and installs its own texture cache and
// track manager as the application's for the length of a test.
class HiddenTrackRender : public ::testing::Test {
protected:
    void SetUp() override {
        title = titletest::buildTitleScene();
        // The skip leaves SetUp before anything is installed and the test body does not run, but
        // TearDown still does, so it must not touch the title.
        if (!title) GTEST_SKIP() << "DejaVu Sans Bold is not installed";
        MapTextureCache::install(&cache);
        tracks.attachScene(&title->scene);
        setApplicationTrackManager(&tracks);
        // "Kine" and "mora" on a track each.
        DynArray<SceneMember*> first, second;
        // Indices 0 to 3 go to the first track and the rest to the second, which matches the left
        // and right halves that the pictures are measured by.
        for (size_t i = 0; i < title->characters.size(); ++i) (i < 4 ? first : second).append(title->characters[i]);
        VellTrackManager::NewTrack options;
        left = tracks.addTrack("Kine", first, AnimTrack::kObjectTrack, options);
        right = tracks.addTrack("mora", second, AnimTrack::kObjectTrack, options);
    }
    void TearDown() override {
        // Both global pointers refer to members of this fixture, so they are taken back before
        // those members are destroyed.
        setApplicationTrackManager(nullptr);
        cache.clear(false);
        MapTextureCache::install(nullptr);
    }
    Halves render(int method) {
        ViewDisplayState state = titletest::titleOutputState(renderer, method, kWidth, kHeight);
        std::unique_ptr<ImageBuffer> picture = renderer.renderFrame(title->scene, state);
        // An ASSERT cannot be used in a function that returns a value, so a missing picture is
        // recorded as a failure and measured as empty halves.
        EXPECT_NE(picture, nullptr);
        return picture ? coveredHalves(*picture) : Halves{};
    }

    // Declared first and therefore destroyed last: the track manager attached to its scene goes
    // before it.
    std::unique_ptr<titletest::TitleScene> title;
    TextureCacheGL cache;
    VellTrackManager tracks;
    VellSceneRenderer renderer;
    AnimTrack* left = nullptr;
    AnimTrack* right = nullptr;
};

TEST_F(HiddenTrackRender, BothRoadsLeaveOutWhatTheTracksHide) {
    struct Case {
        const char* what;
        int leftVisibility, rightSolo;
        bool leftDrawn, rightDrawn;
    };
    // In the last case the first track is still visible by its own switch; the solo on the other
    // track alone leaves it out.
    const Case cases[] = {
        {"nothing hidden", AnimTrack::kOn, AnimTrack::kOff, true, true},
        {"the first track hidden", AnimTrack::kOff, AnimTrack::kOff, false, true},
        {"the second track soloed", AnimTrack::kOn, AnimTrack::kOn, false, true},
    };
    for (int method : {int(ViewDisplayState::kRenderSoftware), int(ViewDisplayState::kRenderOpenGL)}) {
        if (method == ViewDisplayState::kRenderOpenGL && !kOpenGLRoadRuns) continue;
        for (const Case& c : cases) {
            // Both switches are set for every case, so nothing carries over from the case or road
            // before.
            left->setVisibility(c.leftVisibility);
            right->setSolo(c.rightSolo);
            const Halves halves = render(method);
            // A half counts as drawn when more than a fifth of its columns are covered, which is
            // more than 32 of 160 here.
            EXPECT_EQ(halves.left > 0.2, c.leftDrawn) << c.what << " on road " << method << ": " << halves.left;
            EXPECT_EQ(halves.right > 0.2, c.rightDrawn) << c.what << " on road " << method << ": " << halves.right;
        }
    }
}

} // namespace
