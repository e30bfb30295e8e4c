// The track manager's forwarders to the rest of the current scene's timing block, and the track queries that
// answer for the whole scene.
#include "animation/AnimGlobals.h"
#include "animation/AnimTrack.h"
#include "animation/Timecode.h"
#include "animation/VellTrackManager.h"

#include <cmath>

namespace {

// Timing reads and writes go through timing(), which can give null. A getter then answers with a
// fixed default and a setter drops the value without notice. The timecode methods turn text or
// seconds into whole frames at framesPerSecond(), so they depend on the scene's current rate.
constexpr int kDefaultVisibleFrameEnd = 300;
constexpr int kUnlocked = 1;

} // namespace

int VellTrackManager::workFrameStart() const {
    const AnimGlobals* block = timing();
    return block ? block->workFrameStart() : 0;
}

void VellTrackManager::setWorkFrameStart(int frame) {
    if (AnimGlobals* block = timing()) block->setWorkFrameStart(frame);
}

int VellTrackManager::workFrameEnd() const {
    const AnimGlobals* block = timing();
    return block ? block->workFrameEnd() : 0;
}

void VellTrackManager::setWorkFrameEnd(int frame) {
    if (AnimGlobals* block = timing()) block->setWorkFrameEnd(frame);
}

int VellTrackManager::visibleFrameStart() const {
    const AnimGlobals* block = timing();
    return block ? block->visibleFrameStart() : 0;
}

void VellTrackManager::setVisibleFrameStart(int frame) {
    if (AnimGlobals* block = timing()) block->setVisibleFrameStart(frame);
}

int VellTrackManager::visibleFrameEnd() const {
    const AnimGlobals* block = timing();
    // With no block the visible range reads 0 to 300, while the work range reads 0 to 0.
    return block ? block->visibleFrameEnd() : kDefaultVisibleFrameEnd;
}

void VellTrackManager::setVisibleFrameEnd(int frame) {
    if (AnimGlobals* block = timing()) block->setVisibleFrameEnd(frame);
}

bool VellTrackManager::displayAsFrames() const {
    const AnimGlobals* block = timing();
    return block ? block->displayAsFrames() : false;
}

void VellTrackManager::setDisplayAsFrames(bool on) {
    if (AnimGlobals* block = timing()) block->setDisplayAsFrames(on);
}

void VellTrackManager::setMotionBlurPasses(int passes) {
    if (AnimGlobals* block = timing()) block->setMotionBlurPasses(passes);
}

void VellTrackManager::setMotionBlurShutter(double degrees) {
    if (AnimGlobals* block = timing()) block->setMotionBlurShutter(degrees);
}

int VellTrackManager::parseTimecode(const char* text) const {
    int frames = 0;
    // Text that does not parse gives frame 0, the same answer as a real zero. The leading :: is
    // needed because this member hides the free function of the same name.
    return ::parseTimecode(text, static_cast<float>(framesPerSecond()), &frames) ? frames : 0;
}

double VellTrackManager::timecodeToSeconds(const char* text) const {
    // The text is reduced to whole frames first, so the result falls on a frame boundary.
    return parseTimecode(text) / framesPerSecond();
}

int VellTrackManager::formatSecondsAsTimecode(double seconds, std::string& text, bool forceHours) const {
    // Adding a half before truncating rounds times from zero upward to the nearest frame: at 24
    // frames per second, 1.03 s is 24.72, plus 0.5 is 25.22, giving frame 25.
    const double frames = std::trunc(framesPerSecond() * seconds + 0.5);
    // Converting NaN, infinity or a value beyond int's range to int is undefined behaviour, so
    // those are formatted as frame 0.
    const int whole = std::isfinite(frames) && std::fabs(frames) < 2147483647.0 ? static_cast<int>(frames) : 0;
    return formatTimecode(whole, text, forceHours);
}

int VellTrackManager::trackLockState(AnimTrack* track) const {
    return track ? track->lockState() : kUnlocked;
}

bool VellTrackManager::anyTrackHasObjectTweaks(const DynArray<SceneMember*>& objects) const {
    for (int i = 0; i < trackCount(); ++i)
        if (AnimTrack* candidate = track(i); candidate && candidate->hasObjectTweaks(objects)) return true;
    return false;
}
