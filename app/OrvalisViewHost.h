// The application's answers to what the OpenGL views ask around them: the scene manager's offline flag and the
// track manager's frame, time code and last frame.
#pragma once

#include "render/gl/GLViewHost.h"

class VellSceneManager;
class VellTrackManager;

class OrvalisViewHost : public GLViewHost {
public:
    OrvalisViewHost(const VellSceneManager& scenes, const VellTrackManager& tracks)
        : scenes_(scenes), tracks_(tracks) {}

    // No timeline panel plays in this build, so views never hide their aids for playback.
    bool timelinePlaying() const override { return false; }
    bool offlineMode() const override;
    std::string currentTimecode() const override;
    int currentFrame() const override;
    int frameEnd() const override;

private:
    const VellSceneManager& scenes_;
    const VellTrackManager& tracks_;
};
