// VellTrackManager: the application's single entry point to the animation of the current scene.
#include "animation/VellTrackManager.h"

#include "animation/MediaTime.h"
#include "animation/Timecode.h"
#include "foundation/NameTable.h"
#include "scene/SceneMember.h"

VellTrackManager::~VellTrackManager() = default;

int VellTrackManager::writeBody(CommandIO*) {
    return 0;
}

NameTable* VellTrackManager::keywordTable() {
    static KeywordTable keywords([](NameTable&) {});
    return keywords.table();
}

const char* VellTrackManager::className() const {
    return "VellTrackManager";
}

int VellTrackManager::setCurrentTime(double frame, bool force, int, bool skipUnchanged) {
    if (frame == -1.0) frame = currentFrame_;
    const bool unchanged = frame == currentFrame_;
    currentFrame_ = frame;
    setMediaTime(frame / framesPerSecond_);
    if (unchanged && skipUnchanged && !force) return 0;
    if (evaluation_) evaluation_(frame);
    return 0;
}

int VellTrackManager::formatTimecode(int frames, std::string& text, bool forceHours) const {
    char buffer[64];
    ::formatTimecode(frames, static_cast<float>(framesPerSecond_), forceHours, buffer, sizeof buffer);
    text = buffer;
    return 0;
}

namespace {
VellTrackManager* application = nullptr;
} // namespace

VellTrackManager* applicationTrackManager() {
    return application;
}

void setApplicationTrackManager(VellTrackManager* manager) {
    application = manager;
}
