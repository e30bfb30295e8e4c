#pragma once

#include <cstdint>

#include "animation/AnimPath.h"
#include "animation/AnimPathAction.h"
#include "animation/AnimSequenceParams.h"
#include "animation/AnimTrackSegment.h"
#include "animation/AnimVis.h"
#include "animation/PathActionInputs.h"
#include "animation/TransitionTiming.h"
#include "foundation/AnimSmoothingParams.h"
#include "foundation/BezierCurve3.h"
#include "foundation/Transform.h"
#include "geometry/Curve2.h"

class Camera;
class WarpInstance;

// A transition: the change of its elements from the pose before it to the pose after it. Its blocks shape the
// change (launch sequence and easing, smoothing, motion path, path action, visibility fade); evaluate rebuilds
// the per-element working arrays from the neighbouring poses while the segment is marked modified, and
// prepareAtTime places every element at a frame from those arrays alone.
//
// The neighbouring segments are reached only through the segment base (their placements at a frame, their
// warp and their caches), so any kind of pose serves. Everything runs on the thread that owns the scene.
class AnimTransition : public AnimTrackSegment {
public:
    // Where the launch order takes its seed when the stored one is 0 or 1: the millisecond tick count, or a
    // clock a test hands in.
    using TickClock = uint32_t (*)();
    // Channels of an object element's smooth curves.
    enum SmoothChannel : int { PivotChannel, TranslateChannel, RotateChannel, ScaleChannel, kObjectChannels };

    AnimTransition(SceneX* scene, AnimTrack* track);
    ~AnimTransition() override;

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    // The class's keyword table, made on the first call (the start-up makes it before any use).
    static NameTable& table();
    const char* className() const override;
    bool isTransition() const override { return true; }
    WarpInstance* warpInstance() override { return warpCurrent_; }
    WarpInstance* setWarpInstance(const WarpInstance&) override { return nullptr; }
    // "begin" of the transition's blocks besides the common ones; -1 for any other class.
    int beginBlock(CommandIO* io, const char* name);
    // A "launchOrder" line: the lines of one block read replace the list, so the first line after the block's
    // start (or an earlier block's end) empties it, and reading a block twice does not double it.
    void takeLaunchOrderLine(int entry);
    // The end of the block: only the stored entries that name elements of this segment stay, each once.
    void finishRead();

    // Rebuilds the working arrays while the segment is modified: 0, or -1 (nothing changed) for a transition first
    // or last in its track or beside another transition. The flag is not used.
    int evaluate(const DynArray<AnimTrackSegment*>& segments, int index, int flag = 1) override;
    // Places every element at a (real) frame from the arrays of the last rebuild.
    void prepareAtTime(double time, bool holdAtStart, bool applyTweaks) override;

    // ---- copies and editing ----
    void copyParametersFrom(const AnimTransition& other);
    // A whole copy of another transition, span included (the kind does not matter to a transition); a segment
    // of another kind copies nothing.
    int copyFrom(int kind, const AnimTrackSegment& source) override;
    // The other transition's groups, caches and parameters; the span stays.
    int copySettingsFrom(const AnimTrackSegment& source) override;
    void resetToDefaults();
    void clearLaunchOrder();
    void reverseLaunchOrder();
    // Inverts reverseArch of every cache whose object is listed; true when any changed.
    bool toggleReverseArch(const DynArray<SceneMember*>& objects);
    void assignPath(const AnimPath& other) { path.assign(other); }
    void assignPathAction(const AnimPathAction& other) { pathAction.copyFrom(other); }
    void assignVis(const AnimVis& other) { vis = other; }
    void assignSmoothing(const AnimSmoothingParams& other) { copySmoothing(other); }
    void assignSequence(const AnimSequenceParams& other) { sequence = other; }
    void setTickClock(TickClock clock) { tickClock_ = clock; }

    // ---- what evaluation computes, for the editors and tests ----
    // Progress of element i at a time: linear, eased, action and visibility fractions.
    struct Progress {
        double linear = 0.0;
        double eased = 0.0;
        double action = 0.0;
        double vis = 0.0;
    };
    Progress elementProgress(double time, int element) const;
    // The progress of the priming pass: eased progress e mapped back through the ease curve into the element's
    // window.
    Progress primingProgress(double eased, int element) const;
    const Curve2& easeCurve() const { return easeCurve_; }
    const DynArray<int>& launchOrder() const { return launchOrder_; }
    DynArray<int>& launchOrderList() { return launchOrder_; }
    const DynArray<int>& processingOrder() const { return processingOrder_; }
    const DynArray<double>& startTimes() const { return startTimes_; }
    const DynArray<double>& endTimes() const { return endTimes_; }
    const DynArray<int>& launchSlots() const { return launchSlots_; }
    int launchCount() const { return launchCount_; }
    const DynArray<uint8_t>& onPath() const { return onPath_; }
    const DynArray<Transform>& startTransforms() const { return startTransforms_; }
    const DynArray<Transform>& endTransforms() const { return endTransforms_; }
    const DynArray<BezierCurve3*>& smoothCurvesOf(int element) const;
    int smoothCurveListCount() const { return smoothCurves_.count(); }
    bool isWarpTransition() const { return warpFrom_ != nullptr; }

    bool doAutoSmooth = false;
    AnimSmoothingParams smoothing;
    AnimPath path;
    AnimSequenceParams sequence;
    AnimPathAction pathAction;
    AnimVis vis;
    double followAmount = 1.0;

private:
    struct ElementState;
    void copySmoothing(const AnimSmoothingParams& other) {
        smoothing.startSmooth = other.startSmooth;
        smoothing.endSmooth = other.endSmooth;
    }
    void freeSmoothCurves();
    void resizeWorkingArrays(int count);

    // ---- rebuild (AnimTransitionRebuild.cpp) ----
    void buildEaseCurve();
    void computeLaunchOrder();
    void sortLaunchOrderByBoxes();
    void takeStartPlacements(AnimTrackSegment& prev);
    void takeEndPlacements(AnimTrackSegment& next, DynArray<Transform>& ends);
    void markPathElements();
    void buildProcessingOrder();
    void prepareElements(const DynArray<Transform>& ends);
    void cleanRotations(int z);
    void timeLaunch(int z, int position, int slot, int& clumpCounter, double& clumpStart);
    void probeFollowRotations(int z, bool reverse);
    bool isLaunchingElement(const AnimElementCache& cache) const;
    int warpRebuild(AnimTrackSegment& prev, AnimTrackSegment& next, const DynArray<AnimTrackSegment*>& segments,
                    int index);

    // ---- smoothing (AnimTransitionSmoothing.cpp) ----
    void buildSmoothCurves(const DynArray<AnimTrackSegment*>& segments, int index);
    void collectChannels(AnimTrackSegment& pose, double frame, DynArray<DynArray<Vector3>>& out);
    void smoothTransforms(int element, Transform& start, Transform& end) const;

    // ---- placement (AnimTransitionPlacement.cpp) ----
    Progress progressAt(double t, int element) const;
    void pathPoint(Transform& out, int element, double x, Vector3& first, Vector3& second, bool follow2D,
                   bool reverse) const;
    void evaluateElement(Transform& target, double time, AnimElementCache& cache, int element, bool holdAtStart,
                         bool applyTweaks, bool withVisibility);
    void applyVisibility(AnimElementCache& cache, double visProgress, bool isTopLevel);
    void placeCameraOnCurves(Camera& camera, int element, double eased);
    void applyCommonCentre(double time, bool holdAtStart);
    void evaluateWarp(double time);
    bool isProcessed(AnimElementCache& cache);
    bool movesWithHardAncestor(const AnimElementCache& cache) const;

    Curve2 easeCurve_;
    EaseLookup ease_;
    DynArray<DynArray<BezierCurve3*>*> smoothCurves_{0, 10};
    WarpInstance* warpCurrent_ = nullptr;
    WarpInstance* warpFrom_ = nullptr;
    WarpInstance* warpTo_ = nullptr;
    DynArray<int> launchOrder_{0, 10};
    int launchCount_ = 0;
    TickClock tickClock_ = nullptr;
    bool launchOrderRun_ = false;

    DynArray<AnimPath> elementPaths_{0, 10};
    DynArray<double> elementDirections_{0, 10};
    DynArray<int> processingOrder_{0, 10};
    DynArray<double> startTimes_{0, 10};
    DynArray<double> endTimes_{0, 10};
    DynArray<Transform> startTransforms_{0, 10};
    DynArray<Transform> endTransforms_{0, 10};
    DynArray<uint8_t> onPath_{0, 10};
    DynArray<int> launchSlots_{0, 10};
    DynArray<Transform> travelFrames_{0, 10};
    DynArray<Transform> pathFrames_{0, 10};
    DynArray<PathActionBlendState> actionStates_{0, 10};
    DynArray<uint8_t> animatedHere_{0, 10};
    // Taken once per rebuild, so that the frames only read them: whether each element is a top-level element,
    // and the placements its smooth curves start and end with.
    DynArray<uint8_t> topLevel_{0, 10};
    DynArray<Transform> curveStarts_{0, 10};
    DynArray<Transform> curveEnds_{0, 10};
};
