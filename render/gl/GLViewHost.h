// What the OpenGL views ask of the application around them: whether the timeline is playing, whether the
// scene manager works offline, and the current frame's time code and numbers for the view text. The renderer
// sits below the application, so the application installs its answers here; without one a view draws as if
// nothing plays, online, at frame 0 of 0.
#pragma once

#include <string>
#include <vector>

class AnimTrack;
class AnimTrackSegment;

// What the views read of one segment control of the timeline's rows: whether it shows its motion path, its
// segment and the frames it spans.
struct TimelineSegmentView {
    bool showPath = false;
    AnimTrackSegment* segment = nullptr; // not owned
    int firstFrame = 0;
    int length = 0;
};
// One row of the timeline: its track and, in segment order, its segments' controls (absent where a segment has
// no control yet).
struct TimelineRowView {
    AnimTrack* track = nullptr; // not owned
    std::vector<const TimelineSegmentView*> segments;
};

class GLViewHost {
public:
    virtual ~GLViewHost() = default;
    // The animation timeline panel is open and its playback runs.
    virtual bool timelinePlaying() const { return false; }
    // The rows of the animation timeline panel (none while it is closed).
    virtual std::vector<TimelineRowView> timelineRows() const { return {}; }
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
