// OrvalisViewHost: the application's answers to what the OpenGL views ask around them.
#include "app/OrvalisViewHost.h"

#include "animation/VellTrackManager.h"
#include "document/VellSceneManager.h"

bool OrvalisViewHost::offlineMode() const {
    return scenes_.offlineMode();
}

std::string OrvalisViewHost::currentTimecode() const {
    std::string text;
    tracks_.formatTimecode(currentFrame(), text, false);
    return text;
}

int OrvalisViewHost::currentFrame() const {
    return static_cast<int>(tracks_.currentFrame());
}

int OrvalisViewHost::frameEnd() const {
    return tracks_.frameEnd();
}
