// What the OpenGL views ask of the application around them: whether the timeline is playing, whether the
// scene manager works offline, and the current frame's time code and numbers for the view text. The renderer
// sits below the application, so the application installs its answers here; without one a view draws as if
// nothing plays, online, at frame 0 of 0.
#pragma once

#include <string>

class GLViewHost {
public:
    virtual ~GLViewHost() = default;
    // The animation timeline panel is open and its playback runs.
    virtual bool timelinePlaying() const { return false; }
    // The scene manager's offline flag.
    virtual bool offlineMode() const { return false; }
    // The time code of the current frame, the current frame and the last frame of the animation.
    virtual std::string currentTimecode() const { return "00:00:00:00"; }
    virtual int currentFrame() const { return 0; }
    virtual int frameEnd() const { return 0; }

    // The host the views ask (not owned; null puts back the one that answers the defaults).
    static void install(GLViewHost* host);
    static const GLViewHost& current();
};
