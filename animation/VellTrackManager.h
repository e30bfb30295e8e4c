#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "animation/WarpGuides.h"
#include "foundation/CommandEnabler.h"
#include "foundation/DynArray.h"
#include "foundation/Matrix4.h"
#include "foundation/Transform.h"
#include "scene/WarpInstance.h"

class AnimGlobals;
class AnimTrack;
class Camera;
class Object;
class SceneClock;
class SceneMember;
class SceneX;
class VellMultiTrackControl;

// The application's single entry point to the animation of the current scene: the switches of the animation,
// the timing block's values, the track lookups, the timeline attachment and the change of the current time,
// which evaluates every track of the scene at the new frame.
//
// The manager never caches the current scene: every operation asks the scene source anew (the scene manager in
// the application). Without a scene, or a scene without a timing block, the manager keeps the frame, the range
// and the rate itself, so a render without animation still steps its time. The media time (the current time in
// seconds) is the manager's, so two scenes with a manager each never move each other's time.
class VellTrackManager : public CommandEnabler {
public:
    VellTrackManager();
    VellTrackManager(const VellTrackManager&) = delete;
    VellTrackManager& operator=(const VellTrackManager&) = delete;
    // The arrays free their storage with themselves.
    ~VellTrackManager() override;

    // The manager has no persistent form of its own.
    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override;

    // ---- the current scene ----
    using SceneSource = std::function<SceneX*()>;
    void setSceneSource(SceneSource source) { sceneSource_ = std::move(source); }
    SceneX* currentScene() const { return sceneSource_ ? sceneSource_() : nullptr; }
    // The scene becomes the current one and its members reach this manager as their clock.
    void attachScene(SceneX* scene);
    // What the scene's members that simulate over time ask of the manager.
    SceneClock& clock();

    // ---- switches ----
    VellMultiTrackControl* timeline() const { return timeline_; }
    VellMultiTrackControl* timelineControl() const { return timeline_; }
    // The timeline's multi-track control attaches; from then on time is no longer clamped.
    void setTimeline(VellMultiTrackControl* timeline) { timeline_ = timeline; }
    bool flagSimulation() const { return flagSimulation_; }
    // A changed value marks every flag object changed, so its geometry is simulated again.
    void setFlagSimulation(bool on);
    void markFlagClustersChanged();
    bool poseCapture() const { return poseCapture_; }
    bool compCameraLocked() const { return compCameraLocked_; }
    bool isCompCameraLocked() const { return compCameraLocked_; }
    void setCompCameraLocked(bool on) { compCameraLocked_ = on; }
    bool clampTime() const { return clampTime_; }
    void setClampTime(bool on) { clampTime_ = on; }
    // The scene manager's camera lock and the application's standalone flag, as the time change reads them.
    bool cameraLocked() const { return cameraLocked_; }
    void setCameraLocked(bool on) { cameraLocked_ = on; }
    bool standalone() const { return standalone_; }
    void setStandalone(bool on) { standalone_ = on; }
    using FrameCallback = void (*)(void* context, int frame);
    void setFrameCallback(FrameCallback callback, void* context) {
        frameCallback_ = callback;
        frameCallbackContext_ = context;
    }
    // Whether the background media is shown: only then does a time change call the frame callback.
    void setBackgroundMediaShown(bool on) { backgroundMediaShown_ = on; }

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

    // ---- the timing block ----
    int frameStart() const;
    void setFrameStart(int frame);
    int frameEnd() const;
    void setFrameEnd(int frame);
    double currentFrame() const;
    // Puts the frame number back without evaluating the scene at it.
    void storeCurrentFrame(double frame);
    double framesPerSecond() const;
    // A rate that is not a positive finite number is refused and the rate stays (30 without a scene).
    void setFramesPerSecond(double fps);
    int motionBlurPasses() const;
    double motionBlurShutter() const;
    // The time code of a whole number of frames at the frame rate: "ss:ff", "mm:ss:ff" from the first minute on,
    // "h:mm:ss:ff" from the first hour on or when hours are forced. Returns 0.
    int formatTimecode(int frames, std::string& text, bool forceHours) const;
    // The current time in seconds that image maps and the background media show.
    double mediaTime() const { return mediaTime_; }
    void setMediaTime(double seconds) { mediaTime_ = seconds; }

    // ---- tracks of the current scene ----
    int trackCount() const;
    // Null for an index outside the scene's tracks.
    AnimTrack* track(int index) const;
    // The first track when it is a camera track, else null.
    AnimTrack* cameraTrack() const;
    // A camera track locked through its node or by itself.
    bool isCameraTrackLocked() const;
    // The nearest object track before the warp track (its index through the out value); the scene's last object
    // track, the index untouched, for a warp track not in the scene.
    AnimTrack* objectTrackBefore(AnimTrack* warpTrack, int* index) const;
    bool hasPerSegmentTrack() const;
    // The object tracks' object (or node) that is the member, first track first; null when none animates it.
    AnimTrack* trackOfObject(SceneMember* member) const;
    // Whether some track is soloed, and whether some track is ghosted.
    void isAnySoloActive(bool* solo, bool* ghost) const;
    // Members of the selection that no track animates at the current frame leave it; true when any did.
    bool deselectUnanimated();
    // The last frame of any row's segments, at least frameEnd and 0.
    int animationEndFrame() const;
    // Takes the rows down; with deleteTracks the tracks and their nodes are destroyed as well (without a
    // timeline too: a dropped track is never left alive with nothing referring to it).
    void clearTrackControls(bool deleteTracks);

    // ---- objects on tracks ----
    // The object's lock as its track holds it: 0 locked, 1 unlocked (also without a track), 2 locked by the
    // track itself.
    int objectLockState(SceneMember* object) const;
    // Whether the object shows: its track visible, its opacity above 0 and, while a track is soloed, its track
    // soloed or ghosted. An object without a track shows.
    bool isObjectDrawn(Object* object) const;
    int trackIndexOfObject(SceneMember* object) const;
    // The track of the first selected object unless it is locked, with its index and the object that carries
    // the track (with walkUp the nearest ancestor the track animates, such as a text null); otherwise, with
    // useSelectedTracks, the first selected track that is not locked; otherwise null and index -1.
    AnimTrack* currentTrackControl(int* index, Object** carrier, bool useSelectedTracks, bool walkUp) const;
    // A new object track of that name made unique, with the objects; its index.
    int addTrack(const char* name, const DynArray<SceneMember*>& objects, int flags, bool select);
    // The scene's objects from that index on, on one new object track (or one each). 0.
    int createTracksForObjects(int firstObject, int flags, bool onePerObject);
    // The objects join the track (a new one for a negative index), first leaving their tracks unless keep is set
    // and a carrier is given. 0.
    int moveObjectsToTrack(int trackIndex, const DynArray<SceneMember*>& objects, Object* carrier, int flags,
                           bool keep);
    // The objects (and the children of groups among them) leave every track and go under the scene root.
    void removeObjectsFromTracks(const DynArray<SceneMember*>& objects, int flags);
    // Deletes the object tracks whose objects are all gone and the warp tracks whose node is gone. False.
    bool removeEmptyTracks(bool flags);
    // Every track of the scene, with their nodes when asked.
    void collectTracks(DynArray<SceneMember*>& out, bool withNodes) const;
    // The tracks of the selected objects become the selected tracks.
    void syncTimelineWithSelection();

    // ---- the current time ----
    // Until a scene's tracks evaluate it, a time change also runs the installed evaluation (what a scene that
    // moves with time does at a frame).
    using Evaluation = std::function<void(double frame)>;
    void setEvaluation(Evaluation evaluation) { evaluation_ = std::move(evaluation); }
    // Moves the scene to the frame (-1: the current frame) and evaluates every track there; see the
    // implementation for the order. With skipUnchanged and not forced, the current frame returns at once.
    // useStart passes to every object track's evaluation. Returns 0.
    int setCurrentTime(double frame, bool force = false, int useStart = 0, bool skipUnchanged = true);
    // Recomputes the parent matrices of a track's segments at their boundaries, then the tracks that depend on
    // it, each once. -1 for a null track.
    int rebuildTrack(AnimTrack* track, int segmentIndex);
    // The tracks met in a dependency cycle by the last evaluation or rebuild (each still evaluated once).
    const DynArray<AnimTrack*>& dependencyCycle() const { return cycle_; }
    // One track moved to a frame, the others left where they are (the flag simulation's steps).
    int setTimeForTrack(double frame, int trackIndex);
    // Places tracks parented to other tracks' objects after those tracks; see the implementation.
    void orderTracksByParent(double time, DynArray<AnimTrack*>& remaining, DynArray<AnimTrack*>& ordered,
                             DynArray<AnimTrack*>& placed) const;

    // ---- warp guides ----
    // The guide lines of the selected warp tracks at the time, rebuilt by every time change; none while the
    // scene is set up for a final render.
    void buildWarpGuides(double time);
    const WarpGuideOverlay& warpGuides() const { return warpGuides_; }
    void setFinalRenderSetUp(bool on) { finalRenderSetUp_ = on; }

    // ---- host camera samples ----
    void setHostFrameGeometry(int width, int height, double pixelAspect);
    void clearHostCameraSamples();
    void addHostCameraSample(Camera& camera, bool withFieldOfView, bool withLens);
    // The camera takes sample n (the last beyond the end); nothing for a negative n or without samples.
    void applyHostCameraSample(int frame, Camera* camera);

private:
    class Clock;
    AnimGlobals* timing() const;
    double clampedFrame(double frame) const;
    void placeSceneCamera(SceneX* scene);
    Camera* sceneCamera(SceneX* scene) const;
    void evaluationList(SceneX* scene, double time, DynArray<AnimTrack*>& list, bool* parented);
    void warpPass(const DynArray<AnimTrack*>& list, double time);
    void followParentPass(const DynArray<AnimTrack*>& list, double time, bool warpsOn, bool holding);
    void giveObjectsTheTime(SceneX* scene, double time);
    bool takeOffWarps(SceneX* scene);
    void settleHeldWarps(SceneX* scene);
    void putBackWarps(Object* object, bool hadWarps);
    int rebuildTrackOnce(AnimTrack* track, int segmentIndex, DynArray<AnimTrack*>& visited);

    SceneSource sceneSource_;
    std::unique_ptr<Clock> clock_;
    VellMultiTrackControl* timeline_ = nullptr; // not owned
    bool flagSimulation_ = true;
    bool poseCapture_ = true;
    DynArray<int> snapFrames_{0, 10};
    DynArray<Transform> transformSnapshot_{0, 10};
    double snapshotFrame_ = -1.0; // never taken
    bool snapshotMoved_ = true;
    bool compCameraLocked_ = false;
    int hostFrameWidth_ = 0;
    int hostFrameHeight_ = 0;
    double hostPixelAspect_ = 1.0;
    bool fieldOfViewSamplesUsed_ = false;
    DynArray<double> fieldOfViewSamples_{0, 10};
    bool lensSamplesUsed_ = false;
    DynArray<double> lensSamples_{0, 10};
    DynArray<Matrix4> cameraMatrixSamples_{0, 10};
    FrameCallback frameCallback_ = nullptr;
    void* frameCallbackContext_ = nullptr;
    bool clampTime_ = true;
    bool cameraLocked_ = false;
    bool standalone_ = false;
    bool backgroundMediaShown_ = false;
    // The timing of a manager without a scene timing block.
    double currentFrame_ = 0.0;
    double framesPerSecond_ = 30.0;
    int frameStart_ = 0;
    int frameEnd_ = 300;
    double mediaTime_ = 0.0;
    DynArray<AnimTrack*> cycle_{0, 10};
    WarpGuideOverlay warpGuides_;
    bool finalRenderSetUp_ = false;
    Evaluation evaluation_;
    // The warps a null object wore at the last frame, kept while this frame's are worked out: a null object
    // has no geometry for its warps to bend, so they can come off in memory only, and when the frame gives it
    // the very same warps again nothing is pushed or relinked. Entries are reused from frame to frame.
    struct HeldWarps {
        Object* object = nullptr;
        DynArray<WarpInstance> warps;
        Matrix4 space;
    };
    std::vector<HeldWarps> heldWarps_;
    int heldCount_ = 0;
    bool holdingWarps_ = false;
};

// The application's track manager, null when the program runs without one (tools, tests, a host's render
// without animation). Not owned.
VellTrackManager* applicationTrackManager();
void setApplicationTrackManager(VellTrackManager* manager);
