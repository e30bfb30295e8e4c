#include "animation/VellTrackManager.h"

#include <cstdio>

#include "animation/MediaTime.h"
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
    // The rate is kept as a float, and the hours come from whole minutes of whole seconds before the rate divides.
    const auto rate = static_cast<float>(framesPerSecond_);
    const int wholeHours = frames / 60 / 60;
    const auto hours = static_cast<int>(wholeHours / rate);
    const double afterHours = frames - hours * 3600.0 * rate;
    const auto minutes = static_cast<int>(afterHours / 60.0 / rate);
    const double afterMinutes = afterHours - minutes * 60.0 * rate;
    const auto seconds = static_cast<int>(afterMinutes / rate);
    const auto frame = static_cast<int>(afterMinutes - seconds * static_cast<double>(rate));
    char buffer[64];
    if (forceHours || hours != 0)
        std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d:%02d", hours, minutes, seconds, frame);
    else if (minutes != 0)
        std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", minutes, seconds, frame);
    else
        std::snprintf(buffer, sizeof buffer, "%02d:%02d", seconds, frame);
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
