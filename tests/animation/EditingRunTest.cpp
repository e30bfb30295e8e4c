// A scripted editing session: after each step every track's segments lie where the editing rules put them and the
// saved text, read into a new scene, places the objects where the poses hold them (worked out by hand from the
// edits) and everywhere exactly where the live scene does.
#include "tests/animation/AnimationFileSupport.h"
#include "tests/animation/TimelineFixture.h"

#include <cmath>
#include <functional>

namespace {

// The largest difference between the world matrices of the objects and cameras of two scenes at a frame.
double largestDifference(TimelineScene& live, SceneX& saved, VellTrackManager& savedTracks, double frame) {
    live.manager.setCurrentTime(frame, true);
    savedTracks.setCurrentTime(frame, true);
    double largest = 0.0;
    auto compare = [&largest](DAGNode* a, DAGNode* b) {
        if (!a || !b) {
            largest = INFINITY;
            return;
        }
        const Matrix4 ma = a->worldMatrix(), mb = b->worldMatrix();
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) largest = std::max(largest, std::fabs(ma.m[r][c] - mb.m[r][c]));
    };
    for (int i = 0; i < live.scene.objectCount(); ++i)
        compare(live.scene.objectAt(i), saved.findObject(live.scene.objectAt(i)->name()));
    for (int i = 0; i < live.scene.cameraCount(); ++i)
        compare(live.scene.cameraAt(i), saved.findCamera(live.scene.cameraAt(i)->name()));
    return largest;
}

void moveBy(DAGNode* node, double dx, double dy) {
    Transform moved = node->transform();
    moved.setTranslate(moved.translate() + Vector3(dx, dy, 0.0));
    node->transform() = moved;
}

// Every track's segments, rows in order, as "name:P0-29 T30-39 ..." joined by " | ".
std::string layouts(VellTrackManager& manager) {
    std::string out;
    for (int i = 0; i < manager.trackCount(); ++i) {
        if (!out.empty()) out += " | ";
        out += std::string(manager.track(i)->displayName()) + ":" + TimelineScene::layout(manager.track(i));
    }
    return out;
}

// Where a step's poses hold the two objects: K moved 40 along x and M 25 down y at the edited pose, both at
// the origin at the others. Frames on a transition carry both by the same eased share of the way.
struct Held {
    double frame;
    double kx, my;
};
constexpr double kTransition = -1.0;

void expectPlacements(SceneX& saved, VellTrackManager& tracks, const std::vector<Held>& held, const char* step) {
    DAGNode* k = saved.findObject("K");
    DAGNode* m = saved.findObject("M");
    ASSERT_TRUE(k && m) << step;
    for (const Held& h : held) {
        tracks.setCurrentTime(h.frame, true);
        const double kx = k->worldMatrix().m[3][0], my = m->worldMatrix().m[3][1];
        if (h.kx == kTransition) {
            const double share = kx / 40.0;
            EXPECT_GT(share, 0.0) << step << " at " << h.frame;
            EXPECT_LT(share, 1.0) << step << " at " << h.frame;
            EXPECT_NEAR(my / -25.0, share, 1e-6) << step << " at " << h.frame;
            continue;
        }
        EXPECT_NEAR(kx, h.kx, 1e-9) << step << " at " << h.frame;
        EXPECT_NEAR(my, h.my, 1e-9) << step << " at " << h.frame;
    }
}

} // namespace

TEST(EditingRun, EveryStepLaysOutItsSegmentsAndReadsBackToTheSamePlacements) {
    TimelineScene t;
    ObjectP* k = t.object("K");
    ObjectP* m = t.object("M");
    VellTrackManager::NewTrack withPose;
    withPose.firstPose = true;
    int logo = -1;
    AnimTrack* logoTrack = nullptr;
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"add a camera track", [&] { t.manager.addTrack("Camera", {}, AnimTrack::kCameraTrack, withPose); }},
        {"add an object track",
         [&] {
             logoTrack = t.manager.addTrack("Logo", t.list({k, m}), AnimTrack::kObjectTrack, withPose);
             logo = t.indexOf(logoTrack);
         }},
        {"add a warp track behind it",
         [&] {
             VellTrackManager::NewTrack warp = withPose;
             warp.insertAfter = logo;
             t.manager.addTrack("Bend", {}, AnimTrack::kWarpTrack, warp);
         }},
        {"insert a pose and a transition",
         [&] {
             ASSERT_EQ(t.manager.insertPose(logo, 40, 69, -1, false), 0);
             ASSERT_EQ(t.manager.insertTransition(logo, 30, 39, logoTrack->segment(0)), 0);
         }},
        {"move the objects at the second pose",
         [&] {
             t.manager.setCurrentTime(50, true);
             t.scene.selectOnly(k, false);
             t.scene.addToSelection(m, SelectionOptions{});
             moveBy(k, 40.0, 0.0);
             moveBy(m, 0.0, -25.0);
             t.manager.applyPoseEdit(VellTrackManager::PoseEdit{});
         }},
        {"insert a third pose and delete the middle one",
         [&] {
             ASSERT_EQ(t.manager.insertPose(logo, 90, 119, -1, false), 0);
             ASSERT_EQ(t.manager.insertTransition(logo, 70, 89, logoTrack->segment(2)), 0);
             logoTrack->segment(2)->setSelected(true);
             t.manager.deleteSelectedSegments(false);
             t.manager.clearTimelineSelection();
         }},
        {"flip the whole track",
         [&] {
             TimelineScene::select(logoTrack, {0, 1, 2});
             ASSERT_EQ(t.manager.flipSelectedSegments(), 0);
             for (AnimTrackSegment* segment : logoTrack->segments()) segment->setSelected(false);
         }},
        {"drag the first pose's end",
         [&] {
             VellTrackManager::EdgeDrag drag;
             drag.target.frame = 45;
             drag.attached = true;
             drag.push = true;
             ASSERT_EQ(t.manager.moveSegmentEnd(logoTrack->segment(0), drag), 0);
             t.manager.reevaluateTracks();
         }},
        {"rescale from 30 to 25 frames a second",
         [&] {
             t.manager.scaleSegmentFrames(25.0 / 30.0);
             t.manager.setFramesPerSecond(25.0);
             t.manager.reevaluateTracks();
         }},
    };
    // Worked out by hand: a new pose lasts one second (frames 0 .. 29 at 30 a second); deleting the middle pose
    // merges the transitions around it; the flip of a symmetric run keeps the spans and swaps the poses; the
    // end drag to the first frame 45 pushes the attached transition; the rescale by 25/30 rounds each end.
    const struct {
        const char* layout;
        std::vector<Held> held;
    } expected[] = {
        {"Camera:P0-29", {}},
        {"Camera:P0-29 | Logo:P0-29", {{10, 0, 0}}},
        {"Camera:P0-29 | Logo:P0-29 | Bend:P0-29", {{10, 0, 0}}},
        {"Camera:P0-29 | Logo:P0-29 T30-39 P40-69 | Bend:P0-29", {{10, 0, 0}, {55, 0, 0}}},
        {"Camera:P0-29 | Logo:P0-29 T30-39 P40-69 | Bend:P0-29",
         {{10, 0, 0}, {35, kTransition, 0}, {55, 40, -25}, {100, 40, -25}}},
        {"Camera:P0-29 | Logo:P0-29 T30-89 P90-119 | Bend:P0-29",
         {{10, 0, 0}, {35, kTransition, 0}, {55, kTransition, 0}, {100, 40, -25}}},
        {"Camera:P0-29 | Logo:P0-29 T30-89 P90-119 | Bend:P0-29", {{10, 40, -25}, {100, 0, 0}}},
        {"Camera:P0-29 | Logo:P0-44 T45-89 P90-119 | Bend:P0-29", {{35, 40, -25}, {100, 0, 0}}},
        {"Camera:P0-24 | Logo:P0-37 T38-74 P75-99 | Bend:P0-24", {{35, 40, -25}, {100, 0, 0}}},
    };
    static_assert(sizeof expected / sizeof expected[0] == 9);
    for (size_t step = 0; step < steps.size(); ++step) {
        steps[step].second();
        for (int i = 0; i < t.manager.trackCount(); ++i) {
            std::string fault;
            EXPECT_TRUE(trackShapeIsValid(*t.manager.track(i), &fault)) << steps[step].first << ": " << fault;
        }
        EXPECT_EQ(layouts(t.manager), expected[step].layout) << steps[step].first;
        const std::string text = sceneTextIn(&t.scene, StreamMode::Scene);
        SceneX saved;
        VellTrackManager savedTracks;
        savedTracks.attachScene(&saved);
        ASSERT_EQ(readSceneText(&saved, text).status, 0) << steps[step].first;
        // As the scene manager does after reading a scene.
        savedTracks.reevaluateTracks();
        for (double frame : {0.0, 17.0, 35.5, 52.0, 100.0})
            EXPECT_LE(largestDifference(t, saved, savedTracks, frame), 1e-12) << steps[step].first << " at " << frame;
        expectPlacements(saved, savedTracks, expected[step].held, steps[step].first);
    }
}
