// Motion paths of a 40-letter title flying in over 300 frames. Recording them steps the scene through the
// segment's frames: beside the track manager's own time changes over the same frames without recording, it
// should cost little more. Drawing the recorded paths from the caches beside one client-array draw of the same
// points on the same context: the device's own limit for those points.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "animation/AnimElementCache.h"
#include "animation/AnimTrack.h"
#include "animation/AnimTransition.h"
#include "animation/VellTrackManager.h"
#include "bench/glview/BenchGLWindow.h"
#include "bench/support/PairedTiming.h"
#include "document/MemberKinds.h"
#include "platform/gl/OpenGL.h"
#include "render/gl/GLViewHost.h"
#include "render/gl/MotionPathsGL.h"
#include "render/gl/ViewDisplayState.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"

namespace {

// The flight covers frames 10 to 309. The heap pose before it holds frames 0 to 9 and the row pose
// after it frames 310 to 319, so the segments meet without gap or overlap.
constexpr int kLetters = 40;
constexpr int kFlightStart = 10;
constexpr int kFlightFrames = 300;

// Letters waiting in a heap behind the camera, then flying to their places in a row.
struct FlyingTitle {
    // Declared before the manager, which is attached to it, so it is destroyed after the manager.
    SceneX scene;
    VellTrackManager manager;
    AnimTrack* track = nullptr;
    AnimTrackSegment* flight = nullptr;

    // The order matters: the letters are placed before each pose segment is inserted, first in the
    // heap, then in the row, and the transition goes in last, when both of its neighbours exist.
    FlyingTitle() {
        new CameraX(&scene, "dflt_cam");
        ObjectP* node = ObjectP::createNullObject(&scene, "Title", 0);
        DynArray<SceneMember*> letters;
        std::vector<Object*> objects;
        for (int i = 0; i < kLetters; ++i) {
            ObjectP* letter = ObjectP::createCubeObject(&scene, ("Letter" + std::to_string(i)).c_str(), 8, 12, 2);
            // Parenting goes by name, so the null object has to be in the scene before the first
            // letter.
            letter->setParentByName(node->name());
            letters.append(letter);
            objects.push_back(letter);
        }
        manager.attachScene(&scene);
        manager.setFrameStart(0);
        // 10 + 300 + 9 = 319, the last frame of the closing pose.
        manager.setFrameEnd(kFlightStart + kFlightFrames + 9);
        track = new AnimTrack(&scene, "Title_AnimTrack", AnimTrack::kObjectTrack);
        track->setTrackNode(node);
        track->setAssociatedObjects(letters);
        // Letter 7 waits at (2, -293, 400) and lands at (70, 0, 0).
        place(objects, [](int i) { return Vector3(i % 5, -300.0 + i, 400.0); });
        track->insertSegment(letters, {}, AnimTrack::kPoseSegment, 0, kFlightStart - 1);
        place(objects, [](int i) { return Vector3(10.0 * i, 0, 0); });
        const int last = kFlightStart + kFlightFrames;
        track->insertSegment(letters, {}, AnimTrack::kPoseSegment, last, last + 9);
        const int at = track->insertSegment(letters, {}, AnimTrack::kTransitionSegment, kFlightStart, last - 1);
        flight = track->segment(at);
        flight->setModified(true);
        track->updateSegments(-1);
        manager.setCurrentTime(0.0, true);
    }
    // Calls at with each letter's index and pushes the settings after every move.
    template <class Place>
    static void place(const std::vector<Object*>& letters, Place at) {
        for (size_t i = 0; i < letters.size(); ++i) {
            letters[i]->transform().setTranslate(at(static_cast<int>(i)));
            letters[i]->pushSettings();
        }
    }
};

// Hands the path drawing one row whose third segment is the flight. The row points into this
// object, so it must outlive every use of the row.
struct FlightTimeline : GLViewHost {
    TimelineSegmentView flight;
    AnimTrack* track = nullptr;
    std::vector<TimelineRowView> timelineRows() const override {
        TimelineRowView row;
        row.track = track;
        row.segments = {nullptr, nullptr, &flight};
        return {row};
    }
};

// Runs body once between installing and clearing the global timeline host and track manager; the
// repetitions happen inside body. The window is declared first, so its context is still current
// while the title is destroyed.
template <class Body>
void withFlyingTitle(benchmark::State& state, Body body) {
    registerMemberKinds();
    const benchgl::BenchGLWindow gl(256, 256);
    if (!gl.current()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    FlyingTitle title;
    FlightTimeline timeline;
    timeline.track = title.track;
    // The last value is the number of frames, 300, not the last frame, 309.
    timeline.flight = TimelineSegmentView{true, title.flight, kFlightStart, kFlightFrames};
    GLViewHost::install(&timeline);
    setApplicationTrackManager(&title.manager);
    ViewDisplayState view;
    view.showMotionPaths = view.showTextNullAids = true;
    view.camera.name = AString::fromCString("dflt_cam");
    body(title, view);
    // Both globals point at locals of this function, so they are cleared before those go out of
    // scope.
    setApplicationTrackManager(nullptr);
    GLViewHost::install(nullptr);
}

void BM_PathRecordingVsSetCurrentTime(benchmark::State& state) {
    withFlyingTitle(state, [&](FlyingTitle& title, ViewDisplayState& view) {
        pairedtiming::runPaired(
            state,
            [&] {
                // Emptied outside the timed part, so that every run records the paths anew instead
                // of drawing cached ones.
                title.flight->clearPathPoints();
                return pairedtiming::secondsOf([&] {
                    glDrawMotionPaths(title.scene, view);
                    glFinish();
                });
            },
            [&] {
                return pairedtiming::secondsOf([&] {
                    // 300 steps and the return to frame 0 make 301 time changes, and each run
                    // leaves the scene at the frame where the constructor put it.
                    for (int f = kFlightStart; f < kFlightStart + kFlightFrames; ++f)
                        title.manager.setCurrentTime(f, true);
                    title.manager.setCurrentTime(0.0, true);
                });
            },
            5);
    });
}

void BM_CachedPathsVsDrawArrays(benchmark::State& state) {
    withFlyingTitle(state, [&](FlyingTitle& title, ViewDisplayState& view) {
        view.motionPathMode = 1;
        // This untimed draw fills the caches, so the points can be copied below and no timed run
        // pays for recording.
        glDrawMotionPaths(title.scene, view);
        std::vector<float> points;
        for (const AnimElementCache* cache : title.flight->elementCaches())
            for (const Vector3& p : cache->pathPoints())
                points.insert(points.end(), {float(p.x), float(p.y), float(p.z)});
        pairedtiming::runPaired(
            state,
            [&] {
                return pairedtiming::secondsOf([&] {
                    glDrawMotionPaths(title.scene, view);
                    glFinish();
                });
            },
            [&] {
                return pairedtiming::secondsOf([&] {
                    glPointSize(2.0f);
                    glEnableClientState(GL_VERTEX_ARRAY);
                    // GL keeps only the pointer and reads the floats at the draw call, so points
                    // must not change or go away before then.
                    glVertexPointer(3, GL_FLOAT, 0, points.data());
                    // Three floats make one point: 36,000 floats would draw 12,000 points.
                    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(points.size() / 3));
                    glDisableClientState(GL_VERTEX_ARRAY);
                    glFinish();
                });
            },
            50);
        state.counters["points"] = static_cast<double>(points.size() / 3);
    });
}

// A fixed iteration count keeps the library from rerunning the whole setup while it searches for
// one.
BENCHMARK(BM_PathRecordingVsSetCurrentTime)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_CachedPathsVsDrawArrays)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
