// Motion blur by sub-frames: pass k of N moves the scene to start + offset + k x shutter / N, so that the
// average holds N equally weighted moments of the shutter. After the last pass the scene goes back to the
// frame it started at, evaluated there, so that a render leaves the scene as it found it.
#pragma once

#include "render/gl/MultiPassGL.h"

class MotionBlurMultiPassGL : public MultiPassGL {
public:
    using MultiPassGL::MultiPassGL;

    // The start frame: the state's frame callback when it has a progress callback, else the track manager's
    // current frame, else 0.
    void begin(SceneX& scene, ViewDisplayState& state) override;
    // The time of the pass into the track manager (and the media time), and to the progress callback.
    void pass(SceneX& scene, ViewDisplayState& state, int column, int row) override;
    // The scene back at the start frame; the progress callback told the start time.
    void end(SceneX& scene, ViewDisplayState& state) override;

    double startFrame() const { return startFrame_; }
    // The frame of pass `column` with the state's shutter and offset.
    double passFrame(const ViewDisplayState& state, int column) const;

private:
    double startFrame_ = 0.0;
};
