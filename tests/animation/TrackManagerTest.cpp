// The track manager over a real scene: the segment list's insertions, the clamp, the evaluation order of parented
// tracks and cycles, warp tracks, host camera samples, track lookups and two scenes that keep their own time.
#include "animation/AnimGlobals.h"
#include "animation/AnimPose.h"
#include "animation/AnimTrack.h"
#include "animation/MediaTime.h"
#include "animation/VellTrackManager.h"
#include "scene/ObjectP.h"
#include "scene/ObjectSettings.h"
#include "scene/OutputPort.h"
#include "scene/SceneClock.h"
#include "scene/SceneX.h"
#include "scene/WarpInstance.h"
#include "shading/CameraX.h"
#include "tests/animation/AnimationTestSupport.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// A segment that counts how often its track places it.
class CountingSegment : public TestSegment {
public:
    // The log may be null, in which case placements go uncounted.
    CountingSegment(SceneX* scene, AnimTrack* track, int start, int duration, std::vector<std::string>* log)
        : TestSegment(scene, track, start, duration), log_(log) {}
    // Writes the track's name instead of placing anything, so the log's order is the order in
    // which the manager evaluated the tracks.
    void prepareAtTime(double, bool, bool) override {
        if (log_) log_->push_back(owner()->name());
    }

private:
    // Borrowed from the test; it has to stay alive for as long as the manager may still place the
    // segment.
    std::vector<std::string>* log_;
};

// Keeps the order of the list, which matters to remapCopy below: old and new objects are matched
// by position.
DynArray<SceneMember*> members(std::initializer_list<SceneMember*> list) {
    DynArray<SceneMember*> out;
    for (SceneMember* member : list) out.append(member);
    return out;
}

// The members are destroyed in reverse order, so the manager goes before the scene it is attached
// to.
struct ManagedScene {
    SceneX scene;
    VellTrackManager manager;
    std::vector<std::string> log;

    ManagedScene() { manager.attachScene(&scene); }
    ObjectP* object(const char* name) { return ObjectP::createNullObject(&scene, name, 0); }
    // An object track animating the object, with one segment over [0, 99], hung under the parent when given.
    AnimTrack* objectTrack(const char* name, ObjectP* animated, ObjectP* parent = nullptr) {
        // Constructing a track with the scene is enough to make it known to the scene's manager,
        // and the manager numbers tracks in that order. The order of these calls is therefore part
        // of each test's setup.
        auto* track = new AnimTrack(&scene, name, AnimTrack::kObjectTrack);
        track->setTrackNode(animated);
        // The list starts out empty; a test that needs further objects, such as glyphs under the
        // node, sets it again afterwards.
        track->setAssociatedObjects({});
        auto* segment = new CountingSegment(&scene, track, 0, 100, &log);
        if (parent) {
            // The parent is referred to by name through the scene's name table, not by pointer.
            NameRef ref(&scene.nameTable(), parent->name());
            segment->setParentNode(&ref, Matrix4(), false);
        }
        track->appendSegment(segment);
        return track;
    }
};

TEST(TrackSegments, APoseInsertedInsideAPoseSplitsIt) {
    SceneX scene;
    auto* track = new AnimTrack(&scene, "T", AnimTrack::kObjectTrack);
    track->appendSegment(new AnimPose(&scene, track));
    track->segment(0)->setFrames(0, 30);
    AnimTrack::InsertReport report;
    EXPECT_EQ(track->insertSegment({}, {}, AnimTrack::kPoseSegment, 10, 19, &report), 1);
    ASSERT_EQ(track->segmentCount(), 3);
    // The old pose covers [0, 29]. The new one takes 10 frames from frame 10, the head keeps [0,
    // 9], and the remaining 20 frames move behind the new pose to [20, 49]. Nothing is
    // overwritten: the track grows from 30 to 50 frames.
    const int spans[3][2] = {{0, 9}, {10, 19}, {20, 49}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(track->segment(i)->frameStart(), spans[i][0]) << i;
        EXPECT_EQ(track->segment(i)->frameEnd(), spans[i][1]) << i;
    }
    EXPECT_EQ(report.splitSegment, track->segment(2));
    EXPECT_EQ(report.splitIndex, 1) << "where the copy stood before the new pose went in";
}

// The spans that would have ended before they start are refused and change nothing; an exact match is a
// marker of duration 0 and names the segment it matches.
TEST(TrackSegments, NoInsertionLeavesANegativeDuration) {
    // A span's length is end - start + 1, so 30..39 gives 10 frames, while 20..10 would give -9. A
    // result of -1 means refused, and a splitIndex of -1 means that no segment was split or
    // matched. The newDuration of a refused case is not looked at.
    struct Case {
        int start, end, result, count, newDuration, splitIndex;
    } cases[] = {
        {5, 40, -1, 1, 0, -1},  // starts inside [0, 29] and runs past it
        {20, 10, -1, 1, 0, -1}, // runs backwards
        {0, 29, 0, 2, 0, 0},    // matches [0, 29]: shown through the split index, which the caller removes
        {30, 39, 1, 2, 10, -1}, // after it
    };
    for (const Case& c : cases) {
        SceneX scene;
        auto* track = new AnimTrack(&scene, "T", AnimTrack::kObjectTrack);
        track->appendSegment(new AnimPose(&scene, track));
        track->segment(0)->setFrames(0, 30);
        AnimTrack::InsertReport report;
        const int result = track->insertSegment({}, {}, AnimTrack::kPoseSegment, c.start, c.end, &report);
        EXPECT_EQ(result, c.result) << c.start << ".." << c.end;
        EXPECT_EQ(track->segmentCount(), c.count) << c.start << ".." << c.end;
        EXPECT_EQ(report.splitIndex, c.splitIndex) << c.start << ".." << c.end;
        for (int i = 0; i < track->segmentCount(); ++i) EXPECT_GE(track->segment(i)->duration(), 0);
        // A refused insertion returns -1, which must not be used as an index.
        if (result >= 0) {
            EXPECT_EQ(track->segment(result)->duration(), c.newDuration);
        }
        // The marker from the exact match goes in at index 0 and pushes the old pose to 1. In the
        // other cases the old pose is still at 0, either alone or with the new one behind it.
        EXPECT_EQ(track->segment(c.result == 0 ? 1 : 0)->frameStart(), 0) << "the old pose keeps its place";
    }
}

TEST(TrackSegments, ADuplicatedTrackIsRemappedOntoNewObjects) {
    SceneX scene;
    ObjectP* a = ObjectP::createNullObject(&scene, "A", 0);
    ObjectP* b = ObjectP::createNullObject(&scene, "B", 0);
    ObjectP* a2 = ObjectP::createNullObject(&scene, "A2", 0);
    ObjectP* b2 = ObjectP::createNullObject(&scene, "B2", 0);
    auto* source = new AnimTrack(&scene, "S", AnimTrack::kObjectTrack);
    source->setTrackNode(a);
    source->setAssociatedObjects(members({a, b}));
    auto* pose = new AnimPose(&scene, source);
    source->appendSegment(pose);
    pose->setFrames(0, 10);
    pose->addObjectCaches(members({a, b}));
    auto* copy = new AnimTrack(&scene, "C", AnimTrack::kObjectTrack);
    // After the assignment the copy still refers to a and b; remapCopy then exchanges them pair by
    // pair, a for a2 and b for b2, in the track node, the object list and the segments' caches.
    copy->assign(source);
    copy->remapCopy(source, members({a, b}), members({a2, b2}));
    EXPECT_EQ(copy->trackNodeMember(), a2);
    DynArray<SceneMember*> animated;
    copy->collectObjects(animated, 0.0);
    ASSERT_EQ(animated.count(), 2);
    EXPECT_EQ(animated[0], a2);
    EXPECT_EQ(animated[1], b2);
    ASSERT_EQ(copy->segment(0)->elementCaches().count(), 2);
    EXPECT_EQ(copy->segment(0)->elementCaches()[1]->object(), b2);
    // The remap must work on the copy's own segments and caches; if they were shared with the
    // source, b2 would show up here as well.
    DynArray<SceneMember*> original;
    source->collectObjects(original, 0.0);
    EXPECT_EQ(original[1], b) << "the source keeps its own objects";

    // Re-linking walks on while the following segments take something from their predecessors.
    auto* second = new AnimPose(&scene, copy);
    copy->appendSegment(second);
    second->setFrames(10, 10);
    // Starting from -1, ahead of the first segment, the walk has to end by itself and leave both
    // segments in place.
    copy->relinkSegmentsFrom(-1);
    EXPECT_EQ(copy->segmentCount(), 2);
}

TEST(TrackManagerTime, TheClampStoresFramesInsideTheRange) {
    // In the reversed range 10..5 the end wins: 7 is raised to 10 by the start and then lowered to
    // 5 by the end, and 0 and 99 finish at 5 too. The end therefore has to be applied last.
    struct Case {
        int start, end;
        double frame, stored;
    } cases[] = {{0, 100, 150, 100}, {0, 100, -5, 0}, {0, 100, 42.5, 42.5},
                 {10, 5, 7, 5},      {10, 5, 0, 5},   {10, 5, 99, 5}};
    for (const Case& c : cases) {
        ManagedScene m;
        m.manager.setFrameStart(c.start);
        m.manager.setFrameEnd(c.end);
        m.manager.setCurrentTime(c.frame, true);
        EXPECT_EQ(m.manager.currentFrame(), c.stored) << c.start << ".." << c.end << " at " << c.frame;
        // Media time keeps the fraction at the default 30 frames per second, so 42.5 is about
        // 1.4167 seconds, while the scene's sequence clock below truncates it to frame 42.
        EXPECT_DOUBLE_EQ(m.manager.mediaTime(), c.stored / 30.0);
        EXPECT_EQ(m.scene.sequenceClock().frame, static_cast<int>(c.stored));
    }
    ManagedScene loose;
    // With the clamp off the requested frame is stored just as it is given.
    loose.manager.setClampTime(false);
    loose.manager.setCurrentTime(450.0);
    EXPECT_EQ(loose.manager.currentFrame(), 450.0);
}

TEST(TrackManagerTime, FrameMinusOneEvaluatesTheCurrentFrameAgain) {
    ManagedScene m;
    m.objectTrack("A", m.object("a"));
    m.manager.setCurrentTime(12.0);
    m.log.clear();
    // Frame 12 is already current. Asking for it again is skipped only when skip is set and force
    // is not; -1 gets past the skip because it differs from 12, and it leaves the current frame at
    // 12. The last step evaluates because 13 is new.
    struct Step {
        double frame;
        bool force, skip;
        size_t evaluations;
    } steps[] = {
        {-1, false, true, 1}, {12, false, true, 0}, {12, true, true, 1}, {12, false, false, 1}, {13, false, true, 1}};
    for (const Step& s : steps) {
        m.log.clear();
        m.manager.setCurrentTime(s.frame, s.force, 0, s.skip);
        EXPECT_EQ(m.log.size(), s.evaluations) << s.frame << " force " << s.force << " skip " << s.skip;
    }
    EXPECT_EQ(m.manager.currentFrame(), 13.0);
}

TEST(TrackManagerTime, ParentedTracksEvaluateAfterTheirParentsWhateverTheSceneOrder) {
    ManagedScene m;
    ObjectP* a = m.object("a");
    ObjectP* b = m.object("b");
    ObjectP* c = m.object("c");
    // The tracks are created children first, C before B before A, so evaluating in scene order
    // would place each child ahead of its parent.
    m.objectTrack("C", c, b);
    m.objectTrack("B", b, a);
    // It has no segments and so never appears in the log; it matters only for the ordering further
    // down.
    auto* warp = new AnimTrack(&m.scene, "W", AnimTrack::kWarpTrack);
    m.objectTrack("A", a);
    m.manager.setCurrentTime(5.0);
    EXPECT_EQ(m.log, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(m.manager.dependencyCycle().count(), 0);

    DynArray<AnimTrack*> remaining, ordered, placed;
    for (int i = 0; i < m.manager.trackCount(); ++i) remaining.append(m.manager.track(i));
    // The warp stands right behind B in the scene's order.
    remaining.removeAt(remaining.indexOf(warp), 1);
    // Index 1 is B, the second track created. The list handed over is thus C, B, W, A.
    remaining.insertAfter(warp, remaining.indexOf(m.manager.track(1)));
    placed.append(nullptr);
    m.manager.orderTracksByParent(5.0, remaining, ordered, placed);
    // A has no parent and comes first, B follows its parent A and brings W along, and C has to
    // wait for B. The call moves the tracks over, which is why remaining ends up empty.
    ASSERT_EQ(ordered.count(), 4);
    EXPECT_STREQ(ordered[0]->name(), "A");
    EXPECT_STREQ(ordered[1]->name(), "B");
    EXPECT_STREQ(ordered[2]->name(), "W") << "a warp track follows the track before it";
    EXPECT_STREQ(ordered[3]->name(), "C");
    EXPECT_EQ(remaining.count(), 0);
}

TEST(TrackManagerTime, TracksParentedToEachOtherAreEvaluatedOnceAndReported) {
    ManagedScene m;
    ObjectP* a = m.object("a");
    ObjectP* b = m.object("b");
    AnimTrack* ta = m.objectTrack("A", a, b);
    AnimTrack* tb = m.objectTrack("B", b, a);
    m.objectTrack("Free", m.object("f"));
    m.manager.setCurrentTime(3.0);
    // The log is reduced to counts because neither track of a cycle has a rightful place before
    // the other; what matters is that both are evaluated, and only once.
    std::map<std::string, int> times;
    for (const std::string& name : m.log) ++times[name];
    EXPECT_EQ(times, (std::map<std::string, int>{{"A", 1}, {"B", 1}, {"Free", 1}}));
    ASSERT_EQ(m.manager.dependencyCycle().count(), 2);
    EXPECT_GE(m.manager.dependencyCycle().indexOf(ta), 0);
    EXPECT_GE(m.manager.dependencyCycle().indexOf(tb), 0);

    EXPECT_EQ(m.manager.rebuildTrack(ta, -1), 0) << "the rebuild ends";
    // Only a lower bound is checked here: the rebuild has to report the cycle, but the exact
    // length of the list afterwards is left open.
    EXPECT_GE(m.manager.dependencyCycle().count(), 2);
    EXPECT_EQ(m.manager.currentFrame(), 3.0) << "the rebuild puts the frame back";
    // A null track is refused with -1 instead of being rebuilt.
    EXPECT_EQ(m.manager.rebuildTrack(nullptr, -1), -1);
}

TEST(TrackManagerTime, ARebuildGivesSegmentsUnderOneParentTheFirstParentMatrix) {
    ManagedScene m;
    ObjectP* parent = m.object("parent");
    parent->transform().setTranslate(Vector3{5, 0, 0});
    auto* track = new AnimTrack(&m.scene, "K", AnimTrack::kObjectTrack);
    track->setTrackNode(m.object("k"));
    NameRef ref(&m.scene.nameTable(), "parent");
    Matrix4 never;
    // The segments are given an all-zero parent matrix, whose translation is 0. An x of 5 found
    // later can only come from the parent node's real position during the rebuild.
    std::memset(never.m, 0, sizeof never.m);
    for (int i = 0; i < 3; ++i) {
        auto* segment = new CountingSegment(&m.scene, track, 10 * i, 10, nullptr);
        segment->setParentNode(&ref, never, false);
        track->appendSegment(segment);
    }
    m.manager.setCurrentTime(17.0);
    // Frame 17 lies in segment 1, the one named here, yet the segments on both sides of it must
    // receive the parent's matrix as well.
    EXPECT_EQ(m.manager.rebuildTrack(track, 1), 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(track->segment(i)->parentMatrix().translation().x, 5.0) << i;
    EXPECT_EQ(m.manager.currentFrame(), 17.0);
}

TEST(TrackManagerTime, AWarpTrackAppliesOnlyToTheObjectTrackBeforeIt) {
    for (bool warpFirst : {true, false}) {
        ManagedScene m;
        ObjectP* node = m.object("node");
        ObjectP* glyph = m.object("glyph");
        glyph->setParentByName("node");
        // The warp track's place in the scene is decided by when this lambda is called, before or
        // after the object track is created.
        auto addWarp = [&] {
            auto* warp = new AnimTrack(&m.scene, "W", AnimTrack::kWarpTrack);
            warp->setTrackNode(m.object("warpnode"));
            warp->appendSegment(new TestSegment(&m.scene, warp, 0, 100));
            warp->ensureWarp();
        };
        if (warpFirst) addWarp();
        AnimTrack* track = m.objectTrack("A", node);
        // The glyph has to be among the track's objects as well as under its node, since it is the
        // glyph's warps that are counted below.
        track->setAssociatedObjects(members({node, glyph}));
        if (!warpFirst) addWarp();
        m.manager.setCurrentTime(4.0);
        EXPECT_EQ(glyph->warps().count(), warpFirst ? 0 : 1) << (warpFirst ? "before every object track" : "after");
        // A second frame tells replacing from adding: if warps piled up, the glyph would have two
        // of them by now.
        m.manager.setCurrentTime(5.0);
        EXPECT_EQ(glyph->warps().count(), warpFirst ? 0 : 1) << "each frame's warps replace the last frame's";
    }
}

// The warps a glyph's geometry is bent with: the settings its preview warp port holds.
const DynArray<WarpInstance>* pushedWarps(ObjectP* glyph) {
    OutputPort* port = glyph->findPort("PreviewPrimitiveDyn");
    // The cast is unchecked, so it relies on this port holding ObjectDynSettings. A glyph without
    // the port gives null.
    auto* settings = port ? static_cast<Object::ObjectDynSettings*>(port->settings()) : nullptr;
    // The result points into the port's own settings, so callers fetch it again after each time
    // change instead of keeping it.
    return settings ? &settings->warps : nullptr;
}

// A warp that stays the same from frame to frame stays on the glyph; one that changes, even by less than the
// warps' own equality notices, reaches the glyph and its geometry's settings; a hidden warp node takes it off.
TEST(TrackManagerTime, AGlyphsWarpFollowsTheWarpTrackFromFrameToFrame) {
    ManagedScene m;
    ObjectP* node = m.object("node");
    ObjectP* glyph = m.object("glyph");
    glyph->setParentByName("node");
    AnimTrack* track = m.objectTrack("A", node);
    track->setAssociatedObjects(members({node, glyph}));
    auto* warpTrack = new AnimTrack(&m.scene, "W", AnimTrack::kWarpTrack);
    ObjectP* warpNode = m.object("warpnode");
    warpTrack->setTrackNode(warpNode);
    warpTrack->appendSegment(new TestSegment(&m.scene, warpTrack, 0, 100));
    // The reference stays in use through all steps: the test edits the track's warp in place and
    // lets the next time change carry it to the glyph.
    WarpInstance& warp = warpTrack->ensureWarp();

    // Frames 5 and 8 repeat the warp before them, 6 changes the amount, 7 moves only the centre by
    // 1e-9, 9 hides the node and 10 shows it again with the values unchanged. The warp has to come
    // back at 10 although nothing in it differs from frame 8.
    struct Step {
        double frame;
        double amount;
        double centerX;
        bool warpShown;
        int expectedWarps;
    } steps[] = {{4, 25.0, 0.0, true, 1},  {5, 25.0, 0.0, true, 1},  {6, 40.0, 0.0, true, 1},
                 {7, 40.0, 1e-9, true, 1}, {8, 40.0, 1e-9, true, 1}, {9, 40.0, 1e-9, false, 0},
                 {10, 40.0, 1e-9, true, 1}};
    for (const Step& step : steps) {
        warp.amount = step.amount;
        warp.center.x = step.centerX;
        warpNode->setVisible(step.warpShown);
        m.manager.setCurrentTime(step.frame);
        ASSERT_EQ(glyph->warps().count(), step.expectedWarps) << step.frame;
        const DynArray<WarpInstance>* pushed = pushedWarps(glyph);
        // Even with the warp node hidden the settings must exist and hold an empty list; a missing
        // port would not prove that the warp was taken off.
        ASSERT_NE(pushed, nullptr);
        ASSERT_EQ(pushed->count(), step.expectedWarps) << step.frame;
        if (step.expectedWarps == 0) continue;
        EXPECT_EQ(glyph->warps()[0].amount, step.amount) << step.frame;
        EXPECT_EQ((*pushed)[0].amount, step.amount) << step.frame;
        // Compared exactly, because a tolerance would hide the very change of 1e-9 that this step
        // is about.
        EXPECT_EQ((*pushed)[0].center.x, step.centerX) << step.frame;
    }
}

TEST(TrackManagerHost, TheCameraFollowsTheHostSamples) {
    ManagedScene m;
    auto* camera = new CameraX(&m.scene, "dflt_cam");
    CameraX source(&m.scene, "host");
    source.setMode(Camera::kTransform);
    // Sample i has x = i and a lens of 20 + i, so the camera's values tell which sample was
    // applied.
    for (int i = 0; i < 10; ++i) {
        source.transform().setTranslate(Vector3{double(i), 0, 0});
        source.setLens(20.0 + i);
        m.manager.addHostCameraSample(source, false, true);
    }
    m.manager.setCompCameraLocked(true);
    // There are ten samples, 0 to 9. Frame 25 lies past them and takes the last one, with x 9 and
    // lens 29; going back to frame 3 must pick sample 3 again.
    struct Case {
        double frame;
        double x, lens;
    } cases[] = {{25, 9, 29}, {3, 3, 23}, {9, 9, 29}};
    for (const Case& c : cases) {
        // Without this a frame range could alter the requested frame before it reaches the
        // samples.
        m.manager.setClampTime(false);
        m.manager.setCurrentTime(c.frame, true);
        EXPECT_EQ(camera->mode(), Camera::kTransform);
        EXPECT_NEAR(camera->transform().matrix().translation().x, c.x, 1e-12) << c.frame;
        EXPECT_DOUBLE_EQ(camera->lens(), c.lens) << c.frame;
    }
    // Clearing the samples releases the camera lock too, as the next check shows.
    m.manager.clearHostCameraSamples();
    EXPECT_FALSE(m.manager.isCompCameraLocked());
    // Sample 2 would have put the camera at x 2; it stays at 9, where the last case left it.
    m.manager.applyHostCameraSample(2, camera);
    EXPECT_NEAR(camera->transform().matrix().translation().x, 9.0, 1e-12) << "no samples: nothing changes";
}

TEST(TrackManagerLookups, TracksCameraTrackAndItsLock) {
    // A camera track counts only as the first track of the scene. In the fourth case it stands
    // second, so it is not found and its lock has no effect. Locked by hand and locked by the
    // track both count as locked.
    struct Case {
        std::vector<int> types;
        int cameraLock;
        bool hasCameraTrack, locked;
    } cases[] = {
        {{AnimTrack::kCameraTrack, AnimTrack::kObjectTrack}, AnimTrack::kOff, true, false},
        {{AnimTrack::kCameraTrack}, AnimTrack::kOn, true, true},
        {{AnimTrack::kCameraTrack}, AnimTrack::kLockedByTrack, true, true},
        {{AnimTrack::kObjectTrack, AnimTrack::kCameraTrack}, AnimTrack::kOn, false, false},
        {{}, AnimTrack::kOn, false, false},
    };
    for (const Case& c : cases) {
        ManagedScene m;
        int n = 0;
        for (int type : c.types) {
            auto* track = new AnimTrack(&m.scene, ("t" + std::to_string(n++)).c_str(), type);
            if (type == AnimTrack::kCameraTrack) track->setLock(c.cameraLock);
        }
        EXPECT_EQ(m.manager.track(-1), nullptr);
        EXPECT_EQ(m.manager.track(int(c.types.size())), nullptr);
        if (!c.types.empty()) {
            EXPECT_NE(m.manager.track(0), nullptr);
        }
        EXPECT_EQ(m.manager.cameraTrack() != nullptr, c.hasCameraTrack);
        EXPECT_EQ(m.manager.isCameraTrackLocked(), c.locked);
    }
}

TEST(TrackManagerLookups, TheObjectTrackBeforeAWarpTrack) {
    ManagedScene m;
    auto* first = new AnimTrack(&m.scene, "o0", AnimTrack::kObjectTrack);
    auto* second = new AnimTrack(&m.scene, "o1", AnimTrack::kObjectTrack);
    auto* warp = new AnimTrack(&m.scene, "w", AnimTrack::kWarpTrack);
    // 77 is a value no lookup here returns, so it shows whether the index was written at all.
    int index = 77;
    EXPECT_EQ(m.manager.objectTrackBefore(warp, &index), second);
    EXPECT_EQ(index, 1);
    SceneX other;
    auto* stranger = new AnimTrack(&other, "x", AnimTrack::kWarpTrack);
    index = 77;
    // A track the manager does not know is answered with the scene's last object track, and the
    // index stays untouched. Callers cannot take the index as set just because a track came back.
    EXPECT_EQ(m.manager.objectTrackBefore(stranger, &index), second);
    EXPECT_EQ(index, 77);
    (void)first;

    ManagedScene lone;
    auto* only = new AnimTrack(&lone.scene, "w", AnimTrack::kWarpTrack);
    // This object track comes after the warp track, so it does not qualify: the result is null
    // and, unlike for the unknown track, the index is set to -1.
    new AnimTrack(&lone.scene, "o", AnimTrack::kObjectTrack);
    EXPECT_EQ(lone.manager.objectTrackBefore(only, &index), nullptr);
    EXPECT_EQ(index, -1);
}

TEST(TrackManagerLookups, ClearingTheRowsWithoutATimelineDestroysTheDroppedTracks) {
    ManagedScene m;
    m.objectTrack("A", m.object("a"));
    m.objectTrack("B", m.object("b"));
    // With false the call leaves the tracks alone; only true drops them, and their nodes with
    // them.
    m.manager.clearTrackControls(false);
    EXPECT_EQ(m.manager.trackCount(), 2);
    m.manager.clearTrackControls(true);
    EXPECT_EQ(m.manager.trackCount(), 0);
    EXPECT_EQ(m.scene.findMember("a"), nullptr) << "the node goes with its track";
    EXPECT_EQ(m.manager.animationEndFrame(), 300);
}

TEST(TrackManagerTime, TwoScenesKeepTheirOwnTime) {
    ManagedScene first, second;
    ObjectP* a = first.object("a");
    first.objectTrack("A", a);
    second.objectTrack("B", second.object("b"));
    first.manager.setCurrentTime(30.0);
    second.manager.setCurrentTime(60.0);
    EXPECT_EQ(first.manager.currentFrame(), 30.0);
    EXPECT_EQ(second.manager.currentFrame(), 60.0);
    EXPECT_DOUBLE_EQ(first.manager.mediaTime(), 1.0);
    EXPECT_DOUBLE_EQ(second.manager.mediaTime(), 2.0);
    EXPECT_EQ(first.log, (std::vector<std::string>{"A"}));
    EXPECT_EQ(second.log, (std::vector<std::string>{"B"}));
    // The free function mediaTime() reads through this application-wide pointer. It is reset below
    // because the manager is local to the test and the pointer would otherwise outlive it.
    setApplicationTrackManager(&second.manager);
    EXPECT_DOUBLE_EQ(mediaTime(), 2.0) << "the renderer reads the time of the manager it renders for";
    setApplicationTrackManager(nullptr);

    // The scene's clock is its manager: a flag stepping the time moves only its own scene.
    ASSERT_EQ(first.scene.services().clock, &first.manager.clock());
    // The time is set through the scene's clock service rather than the manager, and the manager's
    // frame must follow.
    first.scene.services().clock->setCurrentTime(10.0);
    EXPECT_EQ(first.manager.currentFrame(), 10.0);
    EXPECT_EQ(second.manager.currentFrame(), 60.0);
    EXPECT_TRUE(first.scene.services().clock->hasTrack(a));
}

// A selected warp track behind an object track whose node stands at (10, 20, 0): its guide lines in the
// overlay, straight while the warp bends by nothing.
struct GuideCase {
    int style;
    bool hidden;
    double amount;
};

// Compares with a small distance because the points are computed in steps of 600 / 98, which are
// not exact in floating point.
bool closeTo(const Vector3& a, const Vector3& b) {
    return (a - b).length() < 1e-9;
}

// Fills the scene given, so each call needs a fresh one. The returned overlay belongs to that
// scene's manager and is valid only while the scene lives.
const WarpGuideOverlay& guidesFor(ManagedScene& m, const GuideCase& c) {
    ObjectP* node = m.object("node");
    node->transform().setTranslate(Vector3{10, 20, 0});
    if (c.hidden) node->setVisible(false);
    // The object track has to be created before the warp track, since a warp applies to the object
    // track ahead of it.
    m.objectTrack("A", node);
    auto* track = new AnimTrack(&m.scene, "W", AnimTrack::kWarpTrack);
    track->setTrackNode(m.object("warpnode"));
    track->appendSegment(new TestSegment(&m.scene, track, 0, 100));
    track->setSelected(true);
    WarpInstance& warp = track->ensureWarp();
    warp.style = c.style;
    warp.axis = kWarpAxisY;
    warp.amount = c.amount;
    warp.limits = 300.0;
    warp.center = Vector3();
    warp.direction = warp.rotation = 0.0;
    warp.globLoc = kWarpSpaceLocal;
    // Guides are built by a time change, so the warp must be fully set up before it; frame 7 lies
    // inside both tracks' segments.
    m.manager.setCurrentTime(7.0);
    return m.manager.warpGuides();
}

TEST(WarpGuides, MainLineSecondLineAndCrossAsTheirFormulasGiveThem) {
    // Axis Y: a bulge's main line runs along y with its ticks along x; a bend's runs along x, ticked along y,
    // and its second line runs along y.
    struct Case {
        GuideCase guide;
        Vector3 along, across;
    } cases[] = {{{kWarpBulge, false, 0.0}, {0, 1, 0}, {1, 0, 0}},
                 {{kWarpBendFromCenter, false, 0.0}, {1, 0, 0}, {0, 1, 0}},
                 {{kWarpBulge, true, 0.0}, {0, 1, 0}, {1, 0, 0}}};
    for (const Case& c : cases) {
        ManagedScene m;
        const WarpGuideOverlay& overlay = guidesFor(m, c.guide);
        // Each line is 102 segments of two points, 204 in all, and the cross is 3 segments. A
        // bulge thus gives 204 + 6 = 210 points, a bend 204 + 204 + 6 = 414, and a hidden node
        // none.
        const int main = 2 * 102, cross = 6, second = c.guide.style == kWarpBendFromCenter ? 2 * 102 : 0;
        ASSERT_EQ(overlay.points.count(), c.guide.hidden ? 0 : main + second + cross) << c.guide.style;
        ASSERT_EQ(overlay.colours.count(), overlay.points.count());
        if (c.guide.hidden) continue;
        const Vector3 at(10, 20, 0);
        const Vector3 A = c.along, B = c.across;
        // The first segment is the tick at the line's lower end, 5 to each side. For the bulge it
        // runs from (15, -280, 0) to (5, -280, 0).
        EXPECT_TRUE(closeTo(overlay.points[0], at + A * -300.0 + B * 5.0));
        EXPECT_TRUE(closeTo(overlay.points[1], at + A * -300.0 - B * 5.0));
        // The line has 99 points in 98 equal steps: i = 0 reads points[4] and expects -300 along
        // the axis, i = 98 reads points[200] and expects +300. The final pair after them is the
        // closing tick.
        for (int i = 0; i < 99; ++i) {
            // Segment i + 1 starts at point i of the line.
            const Vector3 expected = at + A * (-300.0 + i * (600.0 / 98.0));
            EXPECT_TRUE(closeTo(overlay.points[2 * (i + 2)], expected)) << i;
        }
        EXPECT_TRUE(closeTo(overlay.points[main - 1], at + A * 300.0 - B * 5.0));
        EXPECT_EQ(overlay.colours[0].r, overlay.lineColours[WarpGuideOverlay::kMainLine].r);
        if (second) {
            // Along the second axis at the warp's centre: no part of it strays along the main axis.
            for (int i = 2; i < 101; ++i) EXPECT_NEAR(overlay.points[main + 2 * i].dot(A), at.dot(A), 1e-9) << i;
            EXPECT_EQ(overlay.colours[main].b, overlay.lineColours[WarpGuideOverlay::kSecondLine].b);
        }
        // The cross comes last, at index 204 behind a single line or 408 behind two.
        const int c0 = main + second;
        // Three pairs, one for each axis, reach 10 to either side of the node's position.
        const Vector3 crossPoints[6] = {{-10, 0, 0}, {10, 0, 0}, {0, -10, 0}, {0, 10, 0}, {0, 0, -10}, {0, 0, 10}};
        for (int k = 0; k < 6; ++k) EXPECT_TRUE(closeTo(overlay.points[c0 + k], at + crossPoints[k])) << k;
    }
}

TEST(WarpGuides, ABulgeBendsItsMainLine) {
    // Two scenes are needed because each overlay is a reference into its own manager, and both are
    // read side by side below.
    ManagedScene straight, bent;
    const WarpGuideOverlay& a = guidesFor(straight, {kWarpTwistFromCenter, false, 0.0});
    const WarpGuideOverlay& b = guidesFor(bent, {kWarpTwistFromCenter, false, 90.0});
    // The loop indexes both lists with one counter, so a difference in length has to stop the test
    // first.
    ASSERT_EQ(a.points.count(), b.points.count());
    double moved = 0.0;
    for (int i = 0; i < a.points.count(); ++i) moved += (a.points[i] - b.points[i]).length();
    EXPECT_GT(moved, 1.0) << "the twist turns the main line's ticks";
}

} // namespace

// Every other segment takes the elements of the segment governing the time, and the track's associated objects
// become that segment's objects; a track without segments stays as it is.
TEST(TrackSegments, SyncingToTheSegmentAtATimeGivesEverySegmentItsElements) {
    SceneX scene;
    ObjectP* a = ObjectP::createNullObject(&scene, "a", 0);
    ObjectP* b = ObjectP::createNullObject(&scene, "b", 0);
    auto* track = new AnimTrack(&scene, "T", AnimTrack::kObjectTrack);
    track->syncToSegmentAt(5.0);
    EXPECT_EQ(track->segmentCount(), 0);
    // The two poses cover [0, 29] and [30, 59], so time 12 below falls into the first.
    for (int start : {0, 30}) {
        auto* pose = new AnimPose(&scene, track);
        pose->setFrames(start, 30);
        track->appendSegment(pose);
    }
    for (ObjectP* object : {a, b}) track->segment(0)->addElementCache()->setObject(object);
    // The second pose starts with a alone; the b it holds after the sync can only come from the
    // first pose.
    track->segment(1)->addElementCache()->setObject(a);
    track->syncToSegmentAt(12.0);
    ASSERT_EQ(track->segment(1)->elementCaches().count(), 2);
    EXPECT_EQ(track->segment(1)->elementCaches()[0]->object(), a);
    EXPECT_EQ(track->segment(1)->elementCaches()[1]->object(), b);
    ASSERT_EQ(track->associatedObjects().count(), 2);
    EXPECT_STREQ(track->associatedObjects()[0].name(), "a");
    EXPECT_STREQ(track->associatedObjects()[1].name(), "b");
}

// The panels that follow the frame are refreshed when a time change moved it: -1 differs from the current
// frame, a forced call at the current frame does not move it.
TEST(TrackManagerTime, TheFramePanelsFollowOnlyAMovedFrame) {
    ManagedScene m;
    m.objectTrack("A", m.object("a"));
    int refreshes = 0;
    m.manager.setFrameChangeRefresh([&] { ++refreshes; });
    m.manager.setCurrentTime(10.0);
    EXPECT_EQ(refreshes, 1);
    m.manager.setCurrentTime(10.0, true);
    EXPECT_EQ(refreshes, 1) << "forced at the same frame";
    // The comparison uses the -1 as it was passed in, before it is resolved to frame 10. The
    // panels are therefore refreshed although the stored frame stays the same.
    m.manager.setCurrentTime(-1.0, true);
    EXPECT_EQ(refreshes, 2) << "-1 differs from the current frame";
    EXPECT_EQ(m.manager.currentFrame(), 10.0);
    m.manager.setCurrentTime(11.0);
    EXPECT_EQ(refreshes, 3);
}
