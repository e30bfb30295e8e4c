#pragma once

#include <functional>
#include <string>

#include "foundation/CommandEnabler.h"
#include "foundation/DynArray.h"
#include "foundation/Matrix4.h"
#include "foundation/Transform.h"

class VellMultiTrackControl;

// The application's single entry point to the animation of the current scene. This is the manager's life
// cycle and the state its later duties share; it owns no scene member and never caches the current scene.
class VellTrackManager : public CommandEnabler {
public:
    VellTrackManager() = default;
    VellTrackManager(const VellTrackManager&) = delete;
    VellTrackManager& operator=(const VellTrackManager&) = delete;
    // The arrays free their storage with themselves.
    ~VellTrackManager() override;

    // The manager has no persistent form of its own.
    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override;

    VellMultiTrackControl* timeline() const { return timeline_; }
    void setTimeline(VellMultiTrackControl* timeline) { timeline_ = timeline; }
    bool flagSimulation() const { return flagSimulation_; }
    void setFlagSimulation(bool on) { flagSimulation_ = on; }
    bool poseCapture() const { return poseCapture_; }
    bool compCameraLocked() const { return compCameraLocked_; }
    bool clampTime() const { return clampTime_; }
    void setClampTime(bool on) { clampTime_ = on; }

    DynArray<int>& snapFrames() { return snapFrames_; }
    DynArray<Transform>& transformSnapshot() { return transformSnapshot_; }
    double snapshotFrame() const { return snapshotFrame_; }
    bool snapshotMoved() const { return snapshotMoved_; }
    bool fieldOfViewSamplesUsed() const { return fieldOfViewSamplesUsed_; }
    bool lensSamplesUsed() const { return lensSamplesUsed_; }
    DynArray<double>& fieldOfViewSamples() { return fieldOfViewSamples_; }
    DynArray<double>& lensSamples() { return lensSamples_; }
    DynArray<Matrix4>& cameraMatrixSamples() { return cameraMatrixSamples_; }

    static constexpr double kMostFramesPerSecond = 1e300;

    // ---- the current time ----
    // Until the tracks evaluate the scene themselves, a time change runs the installed evaluation (what a
    // scene that moves with time does at a frame); without one only the frame number and the media time move.
    using Evaluation = std::function<void(double frame)>;
    void setEvaluation(Evaluation evaluation) { evaluation_ = std::move(evaluation); }
    double currentFrame() const { return currentFrame_; }
    double framesPerSecond() const { return framesPerSecond_; }
    // Media time divides by the rate: one that is not a positive finite number counts as 30.
    void setFramesPerSecond(double fps) { framesPerSecond_ = fps > 0.0 && fps <= kMostFramesPerSecond ? fps : 30.0; }
    // Moves the scene to the frame (-1 stands for the current frame): the frame number, the media time
    // (frame / frames per second) and the scene's evaluation. With skipUnchanged and not forced, a frame equal
    // to the current one evaluates nothing. Returns 0.
    int setCurrentTime(double frame, bool force = false, int flags = 0, bool skipUnchanged = true);
    // Puts the frame number back without evaluating the scene at it.
    void storeCurrentFrame(double frame) { currentFrame_ = frame; }
    // The last frame of the animation.
    int frameEnd() const { return frameEnd_; }
    void setFrameEnd(int frame) { frameEnd_ = frame; }
    // The time code of a whole number of frames at the frame rate: "ss:ff", "mm:ss:ff" from the first minute on,
    // "h:mm:ss:ff" from the first hour on or when hours are forced. Returns 0.
    int formatTimecode(int frames, std::string& text, bool forceHours) const;

private:
    VellMultiTrackControl* timeline_ = nullptr; // not owned
    bool flagSimulation_ = true;
    bool poseCapture_ = true;
    DynArray<int> snapFrames_{0, 10};
    DynArray<Transform> transformSnapshot_{0, 10};
    double snapshotFrame_ = -1.0; // never taken
    bool snapshotMoved_ = true;
    bool compCameraLocked_ = false;
    bool fieldOfViewSamplesUsed_ = false;
    DynArray<double> fieldOfViewSamples_{0, 10};
    bool lensSamplesUsed_ = false;
    DynArray<double> lensSamples_{0, 10};
    DynArray<Matrix4> cameraMatrixSamples_{0, 10};
    bool clampTime_ = true;
    double currentFrame_ = 0.0;
    double framesPerSecond_ = 30.0;
    int frameEnd_ = 300;
    Evaluation evaluation_;
};

// The application's track manager, null when the program runs without one (tools, tests, a host's render
// without animation). Not owned.
VellTrackManager* applicationTrackManager();
void setApplicationTrackManager(VellTrackManager* manager);
