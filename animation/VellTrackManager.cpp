// VellTrackManager: the application's single entry point to the animation of the current scene: its switches,
// the timing block, the track lookups and the timeline's rows.
#include "animation/VellTrackManager.h"

#include "animation/AnimGlobals.h"
#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "animation/Timecode.h"
#include "foundation/NameTable.h"
#include "scene/DAGNode.h"
#include "scene/Object.h"
#include "scene/SceneClock.h"
#include "scene/SceneX.h"

#include <algorithm>
#include <cmath>

namespace {
// The class code of the objects of flag clusters.
constexpr int kFlagClusterClassCode = 3;
} // namespace

// The manager as its scene's clock: the flag simulation steps the scene's time through it.
class VellTrackManager::Clock : public SceneClock {
public:
    explicit Clock(VellTrackManager& manager) : manager_(manager) {}
    int frameStart() const override { return manager_.frameStart(); }
    int frameEnd() const override { return manager_.frameEnd(); }
    double framesPerSecond() const override { return manager_.framesPerSecond(); }
    double currentFrame() const override { return manager_.currentFrame(); }
    bool flagSimulation() const override { return manager_.flagSimulation(); }
    bool hasTrack(Object* object) override { return manager_.trackOfObject(object) != nullptr; }
    void evaluateTrack(Object* object, double frame) override {
        // Only this object's track is moved to the frame; an object without a track is passed
        // over.
        if (AnimTrack* track = manager_.trackOfObject(object)) track->evaluateAt(frame, false, false);
    }
    // Forced, so the scene is evaluated even when the frame is already the current one.
    void setCurrentTime(double frame) override { manager_.setCurrentTime(frame, true, 0, true); }
    VellTrackManager& manager() const { return manager_; }

private:
    // Not owned, and always valid while the clock exists, because the manager holds the clock as a
    // member.
    VellTrackManager& manager_;
};

VellTrackManager::VellTrackManager() : clock_(std::make_unique<Clock>(*this)) {}

// Defaulted here rather than in the header because destroying the clock's unique_ptr needs the
// complete Clock type.
VellTrackManager::~VellTrackManager() = default;

VellTrackManager* VellTrackManager::ofScene(SceneX* scene) {
    // A scene whose clock is of another class, or that has none, gives null instead of a wrong
    // cast.
    auto* clock = scene ? dynamic_cast<Clock*>(scene->services().clock) : nullptr;
    return clock ? &clock->manager() : nullptr;
}

SceneClock& VellTrackManager::clock() {
    return *clock_;
}

int VellTrackManager::writeBody(CommandIO*) {
    return 0;
}

NameTable* VellTrackManager::keywordTable() {
    // Built on the first call and shared by all managers; its filling function registers no
    // keywords.
    static KeywordTable keywords([](NameTable&) {});
    return keywords.table();
}

const char* VellTrackManager::className() const {
    return "VellTrackManager";
}

void VellTrackManager::attachScene(SceneX* scene) {
    if (!scene) {
        sceneSource_ = nullptr;
        return;
    }
    sceneSource_ = [scene]() { return scene; };
    // The scene receives a plain pointer while the manager keeps ownership, so the manager must
    // outlive the scene's use of the clock.
    scene->services().clock = clock_.get();
}

// ---- switches ----

void VellTrackManager::setFlagSimulation(bool on) {
    // Marking the clusters makes them simulate again, so setting the same value must not reach it.
    if (on == flagSimulation_) return;
    flagSimulation_ = on;
    markFlagClustersChanged();
}

void VellTrackManager::markFlagClustersChanged() {
    SceneX* scene = currentScene();
    if (!scene) return;
    for (int i = 0; i < scene->objectCount(); ++i)
        if (Object* object = scene->objectAt(i); object && object->classCode() == kFlagClusterClassCode)
            object->markChanged(kObjectChangedWarps);
}

// ---- the timing block ----

AnimGlobals* VellTrackManager::timing() const {
    SceneX* scene = currentScene();
    // A timing object of another class counts as no block, which sends the getters and setters
    // below to the manager's own fields.
    return scene ? dynamic_cast<AnimGlobals*>(scene->timing()) : nullptr;
}

int VellTrackManager::frameStart() const {
    const AnimGlobals* block = timing();
    return block ? block->frameStart() : frameStart_;
}

// Writes to one place only: the block when there is one, else the manager's field. A value set
// without a block is therefore not carried into a block that appears later. The other timing
// setters here follow the same pattern.
void VellTrackManager::setFrameStart(int frame) {
    if (AnimGlobals* block = timing())
        block->setFrameStart(frame);
    else
        frameStart_ = frame;
}

int VellTrackManager::frameEnd() const {
    const AnimGlobals* block = timing();
    return block ? block->frameEnd() : frameEnd_;
}

void VellTrackManager::setFrameEnd(int frame) {
    if (AnimGlobals* block = timing())
        block->setFrameEnd(frame);
    else
        frameEnd_ = frame;
}

double VellTrackManager::currentFrame() const {
    const AnimGlobals* block = timing();
    return block ? block->currentFrame() : currentFrame_;
}

void VellTrackManager::storeCurrentFrame(double frame) {
    if (AnimGlobals* block = timing())
        block->setCurrentFrame(frame);
    else
        currentFrame_ = frame;
}

double VellTrackManager::framesPerSecond() const {
    const AnimGlobals* block = timing();
    return block ? block->framesPerSecond() : framesPerSecond_;
}

void VellTrackManager::setFramesPerSecond(double fps) {
    if (AnimGlobals* block = timing()) {
        // The block takes a float, so a double rate loses precision here; the fallback field below
        // keeps the full double.
        block->setFramesPerSecond(static_cast<float>(fps));
        return;
    }
    // Zero, negative, infinite and NaN rates all fail this test and give 30, replacing whatever
    // rate was held before.
    framesPerSecond_ = fps > 0.0 && fps <= kMostFramesPerSecond ? fps : 30.0;
}

int VellTrackManager::motionBlurPasses() const {
    const AnimGlobals* block = timing();
    // Without a block the answer is a single pass, and the shutter getter below answers 180.
    return block ? block->motionBlurPasses() : 1;
}

double VellTrackManager::motionBlurShutter() const {
    const AnimGlobals* block = timing();
    return block ? block->motionBlurShutter() : 180.0;
}

int VellTrackManager::formatTimecode(int frames, std::string& text, bool forceHours) const {
    char buffer[64];
    ::formatTimecode(frames, static_cast<float>(framesPerSecond()), forceHours, buffer, sizeof buffer);
    text = buffer;
    return 0;
}

// ---- tracks ----

int VellTrackManager::trackCount() const {
    SceneX* scene = currentScene();
    return scene ? scene->trackCount() : 0;
}

AnimTrack* VellTrackManager::track(int index) const {
    SceneX* scene = currentScene();
    if (!scene || index < 0 || index >= scene->trackCount()) return nullptr;
    // The cast is unchecked and relies on the scene's track list holding nothing but AnimTrack
    // objects.
    return static_cast<AnimTrack*>(scene->trackAt(index));
}

AnimTrack* VellTrackManager::cameraTrack() const {
    // Only index 0 is looked at, so a camera track anywhere else in the list is not found.
    AnimTrack* first = track(0);
    return first && first->trackType() == AnimTrack::kCameraTrack ? first : nullptr;
}

bool VellTrackManager::isCameraTrackLocked() const {
    AnimTrack* camera = cameraTrack();
    return camera && camera->lockState() != AnimTrack::kOff;
}

AnimTrack* VellTrackManager::objectTrackBefore(AnimTrack* warpTrack, int* index) const {
    AnimTrack* remembered = nullptr;
    int rememberedIndex = -1;
    // Remembers the latest object track while walking forward. With object, warp, object, warp at
    // 0 to 3, asking for the warp track at 3 gives track 2, and for the one at 1 gives track 0. A
    // warp track with no object track before it gives null and index -1.
    for (int i = 0; i < trackCount(); ++i) {
        AnimTrack* current = track(i);
        if (current->trackType() == AnimTrack::kObjectTrack) {
            remembered = current;
            rememberedIndex = i;
        } else if (current->trackType() == AnimTrack::kWarpTrack && current == warpTrack) {
            if (index) *index = rememberedIndex;
            return remembered;
        }
    }
    return remembered;
}

bool VellTrackManager::hasPerSegmentTrack() const {
    for (int i = 0; i < trackCount(); ++i)
        if (track(i)->animType() == AnimTrack::kPerSegment) return true;
    return false;
}

AnimTrack* VellTrackManager::trackOfObject(SceneMember* member, int* index) const {
    // Reset before any early return, so a caller never reads an old index after a null answer.
    if (index) *index = -1;
    SceneX* scene = currentScene();
    if (!member || !scene) return nullptr;
    // The search uses the selection target, not the member itself, so a member that selects as
    // part of something else finds the track of that whole.
    SceneMember* target = scene->selectionTargetOf(member);
    if (!dynamic_cast<Object*>(target)) return nullptr;
    const double time = currentFrame();
    for (int i = 0; i < trackCount(); ++i) {
        AnimTrack* candidate = track(i);
        // Camera and warp tracks are skipped even if they would claim the target.
        if (candidate->trackType() != AnimTrack::kObjectTrack) continue;
        if (candidate->animatesObject(target, index, time)) return candidate;
    }
    return nullptr;
}

// Either pointer may be null. The two answers are independent, so one can be asked for without the
// other, and both are false without tracks.
void VellTrackManager::isAnySoloActive(bool* solo, bool* ghost) const {
    bool anySolo = false, anyGhost = false;
    for (int i = 0; i < trackCount(); ++i) {
        const int state = track(i)->soloState();
        anySolo = anySolo || state == AnimTrack::kOn;
        anyGhost = anyGhost || state == AnimTrack::kSoloGhost;
    }
    if (solo) *solo = anySolo;
    if (ghost) *ghost = anyGhost;
}

bool VellTrackManager::deselectUnanimated() {
    SceneX* scene = currentScene();
    if (!scene) return false;
    const double time = currentFrame();
    bool changed = false;
    // Runs from the end because taking a member out of the selection shifts those after it; going
    // forward would skip one.
    for (int i = scene->selectionCount() - 1; i >= 0; --i) {
        SceneMember* member = scene->selectionAt(i);
        bool animated = false;
        // Stops at the first track that animates the member, and every kind of track counts here,
        // unlike in trackOfObject.
        for (int k = 0; k < trackCount() && !animated; ++k) animated = track(k)->animatesObject(member, nullptr, time);
        if (animated) continue;
        scene->toggleSelected(member, false);
        changed = true;
    }
    return changed;
}

int VellTrackManager::animationEndFrame() const {
    // Rows exist only with the timeline; without it the segments do not widen the range.
    const int end = std::max(0, frameEnd());
    if (!timeline_) return end;
    int last = 0;
    for (int i = 0; i < trackCount(); ++i) {
        const AnimTrack* row = track(i);
        // Reading the last segment is enough because a track keeps its segments in frame order.
        // With a range end of 300 and rows ending at 120 and 340, the result is 340.
        if (row->segmentCount() > 0) last = std::max(last, row->segment(row->segmentCount() - 1)->frameEnd());
    }
    return std::max(end, last);
}

void VellTrackManager::clearTrackControls(bool deleteTracks) {
    SceneX* scene = currentScene();
    if (!deleteTracks || !scene) return;
    // Each deletion shortens the scene's list, so going from the end keeps the remaining indices
    // valid.
    for (int i = scene->trackCount() - 1; i >= 0; --i) {
        auto* dropped = static_cast<AnimTrack*>(scene->trackAt(i));
        // The node is reached through the track, so it has to be deleted while the track still
        // exists.
        if (SceneMember* node = dropped->trackNodeMember()) delete node;
        // The track's destructor takes it out of the scene's list.
        delete dropped;
    }
}

namespace {
// Borrowed: whoever sets it must set null or another manager before destroying this one, since
// nothing here follows the manager's lifetime.
VellTrackManager* application = nullptr;
} // namespace

VellTrackManager* applicationTrackManager() {
    return application;
}

void setApplicationTrackManager(VellTrackManager* manager) {
    application = manager;
}
