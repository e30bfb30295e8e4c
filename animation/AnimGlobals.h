#pragma once

#include "scene/SceneTiming.h"

// A scene's timing block: the animation's frame range, the current frame, the work and visible ranges of the
// timeline, the frame rate, how times are shown, and the motion-blur passes and shutter. The scene holds it
// directly and writes it only once something set or read a value (the modified flag). No field constrains
// another (a start after its end is kept), except that a frame rate must be a positive finite number: time
// code and media time divide by it.
class AnimGlobals : public SceneTiming {
public:
    static constexpr float kDefaultFramesPerSecond = 30.0f;

    AnimGlobals(SceneX* scene, const char* name);
    AnimGlobals(SceneX* scene, AnimGlobals* other, int mode);
    AnimGlobals(SceneX* scene, const char* name, AnimGlobals* other);

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    // The class's keyword table, made on the first call (the start-up makes it before any use).
    static NameTable& table();
    const char* className() const override;
    int memberKind() const override;
    void markUsed() override;

    // Every field, the modified flag included.
    AnimGlobals& assign(const AnimGlobals& other);
    void assignFrom(const AnimGlobals& other) { assign(other); }

    int frameStart() const { return frameStart_; }
    int frameEnd() const { return frameEnd_; }
    double currentFrame() const { return currFrame_; }
    int workFrameStart() const { return workFrameStart_; }
    int workFrameEnd() const { return workFrameEnd_; }
    int visibleFrameStart() const { return visibleFrameStart_; }
    int visibleFrameEnd() const { return visibleFrameEnd_; }
    float framesPerSecond() const { return framesPerSecond_; }
    bool displayAsFrames() const { return displayAsFrames_; }
    int motionBlurPasses() const { return motionBlurPasses_; }
    double motionBlurShutter() const { return motionBlurShutter_; }

    // Setters store the value, set the modified flag and answer 0. A work range that started with the
    // animation keeps doing so.
    int setFrameStart(int frame);
    int setFrameEnd(int frame);
    int setCurrentFrame(double frame);
    int setWorkFrameStart(int frame);
    int setWorkFrameEnd(int frame);
    int setVisibleFrameStart(int frame);
    int setVisibleFrameEnd(int frame);
    // Any rate that is a number is stored, zero and negative ones too (the time code and the timeline show what
    // they give); an undefined or infinite one is refused: -1, the rate stays and the last-error text says why.
    int setFramesPerSecond(float rate);
    int setDisplayAsFrames(bool on);
    int setMotionBlurPasses(int passes);
    int setMotionBlurShutter(double degrees);
    int setModified(bool on);
    bool isModified() const { return SceneTiming::isModified(); }

    static bool isUsableRate(double rate);

    // Time code at the block's rate; see Timecode.h. formatTimecode answers 0.
    int formatTimecode(int frames, char* out, int size, bool forceHours) const;
    int formatSecondsAsTimecode(double seconds, char* out, int size, bool forceHours) const;
    // The frame count a time code names; 0 for a text that names none (too long, a group too long to count).
    int parseTimecode(const char* text) const;
    double timecodeToSeconds(const char* text) const;

private:
    void copyFields(const AnimGlobals& other);
    void touch() { SceneTiming::setModified(true); }

    int frameStart_ = 0;
    int frameEnd_ = 300;
    double currFrame_ = 0.0;
    int workFrameStart_ = 0;
    int workFrameEnd_ = 0;
    int visibleFrameStart_ = 0;
    int visibleFrameEnd_ = 300;
    float framesPerSecond_ = kDefaultFramesPerSecond;
    bool displayAsFrames_ = false;
    int motionBlurPasses_ = 1;
    double motionBlurShutter_ = 180.0;
};
