// A scripted editing session: after each step the scene's text equals its reviewed golden, and the saved text,
// read into a new scene, evaluates to the same world placements as the live scene.
#include "tests/animation/TickSeeds.h"
#include "tests/animation/AnimationFileSupport.h"
#include "tests/animation/TimelineFixture.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

std::string goldenPath(int step) {
    return std::string(KINEMORA_TEST_DATA) + "/animation/editing_run/step_" + std::to_string(step) + ".txt";
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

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

// A launch seed of 0 takes the millisecond tick count when first needed: the goldens hold "tick" instead.
void moveBy(DAGNode* node, double dx, double dy) {
    Transform moved = node->transform();
    moved.setTranslate(moved.translate() + Vector3(dx, dy, 0.0));
    node->transform() = moved;
}

} // namespace

// Set KINEMORA_WRITE_GOLDEN=1 to write the step files after a reviewed change of the editing rules.
TEST(EditingRun, EveryStepWritesItsGoldenAndReadsBackToTheSamePlacements) {
    const bool writeGolden = std::getenv("KINEMORA_WRITE_GOLDEN") != nullptr;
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
    for (size_t step = 0; step < steps.size(); ++step) {
        steps[step].second();
        for (int i = 0; i < t.manager.trackCount(); ++i) {
            std::string fault;
            EXPECT_TRUE(trackShapeIsValid(*t.manager.track(i), &fault)) << steps[step].first << ": " << fault;
        }
        const std::string text = sceneTextIn(&t.scene, StreamMode::Scene);
        if (writeGolden) {
            std::ofstream(goldenPath(int(step)), std::ios::binary) << withTickSeeds(text);
        } else {
            EXPECT_EQ(withTickSeeds(text), fileText(goldenPath(int(step)))) << steps[step].first;
        }
        SceneX saved;
        VellTrackManager savedTracks;
        savedTracks.attachScene(&saved);
        ASSERT_EQ(readSceneText(&saved, text).status, 0) << steps[step].first;
        // As the scene manager does after reading a scene.
        savedTracks.reevaluateTracks();
        for (double frame : {0.0, 17.0, 35.5, 52.0, 100.0})
            EXPECT_LE(largestDifference(t, saved, savedTracks, frame), 1e-12) << steps[step].first << " at " << frame;
    }
}
