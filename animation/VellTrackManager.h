#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "animation/TimelineHost.h"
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
class SceneTextBlock;
class SceneX;
class AnimElementCache;
class AnimTrackSegment;
class TimelineHost;
class VellFlagUnitManager;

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
    TimelineHost* timeline() const { return timeline_; }
    TimelineHost* timelineControl() const { return timeline_; }
    // The timeline attaches; from then on time is no longer clamped and edits keep its rows in step.
    void setTimeline(TimelineHost* timeline) { timeline_ = timeline; }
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
    // Keeps the transforms of the scene's first camera and of every object with the frame they were taken at, and
    // answers whether anything moved since the last snapshot: a transform that changed by more than 0.1 in any
    // component, an object with changes pending, or a flag object while flags are simulated. Every scene
    // evaluation takes one, so a caller can tell a frame that changes the picture from one that does not.
    bool takeTransformSnapshot(double frame);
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
    // The rest of the timing block, read and set through the current scene's block (VellTrackManagerTiming.cpp);
    // without a scene the getters give the block's defaults and the setters have nothing to set.
    int workFrameStart() const;
    void setWorkFrameStart(int frame);
    int workFrameEnd() const;
    void setWorkFrameEnd(int frame);
    int visibleFrameStart() const;
    void setVisibleFrameStart(int frame);
    int visibleFrameEnd() const;
    void setVisibleFrameEnd(int frame);
    bool displayAsFrames() const;
    void setDisplayAsFrames(bool on);
    void setMotionBlurPasses(int passes);
    void setMotionBlurShutter(double degrees);
    // Time code at the scene's rate: the frame count a text names, that count in seconds, and the time code of
    // a time in seconds (rounded to the nearest frame). Returns 0.
    int parseTimecode(const char* text) const;
    double timecodeToSeconds(const char* text) const;
    int formatSecondsAsTimecode(double seconds, std::string& text, bool forceHours) const;
    // The track's lock state (AnimTrack::lockState); 1, unlocked, for no track.
    int trackLockState(AnimTrack* track) const;
    // Whether any track, in scene order, has tweaks on the elements of the given objects.
    bool anyTrackHasObjectTweaks(const DynArray<SceneMember*>& objects) const;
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
    // The first object track animating the member's selection target (its node or one of its objects), with the
    // target's index in the track (-1 for the node); null when the target is no object or none animates it.
    AnimTrack* trackOfObject(SceneMember* member, int* index = nullptr) const;
    // Whether some track is soloed, and whether some track is ghosted.
    void isAnySoloActive(bool* solo, bool* ghost) const;
    // Members of the selection that no track animates at the current frame leave it; true when any did.
    bool deselectUnanimated();
    // The last frame of any row's segments, at least frameEnd and 0.
    int animationEndFrame() const;
    // Takes the rows down; with deleteTracks the tracks and their nodes are destroyed as well (without a
    // timeline too: a dropped track is never left alive with nothing referring to it).
    void clearTrackControls(bool deleteTracks);

    // ---- the current time ----
    // Until a scene's tracks evaluate it, a time change also runs the installed evaluation (what a scene that
    // moves with time does at a frame).
    using Evaluation = std::function<void(double frame)>;
    void setEvaluation(Evaluation evaluation) { evaluation_ = std::move(evaluation); }
    // Told after every time change that reached a scene, once its tracks are evaluated (the panels that show
    // the objects' placement follow the time with it).
    using TimeChanged = std::function<void()>;
    void setTimeChanged(TimeChanged timeChanged) { timeChanged_ = std::move(timeChanged); }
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
    // The current flag unit's recorded wind at the frame into the wind display; nothing without a unit.
    void showFlagWindAt(double time);
    const WarpGuideOverlay& warpGuides() const { return warpGuides_; }
    void setFinalRenderSetUp(bool on) { finalRenderSetUp_ = on; }

    // ---- host camera samples ----
    void setHostFrameGeometry(int width, int height, double pixelAspect);
    void clearHostCameraSamples();
    void addHostCameraSample(Camera& camera, bool withFieldOfView, bool withLens);
    // The camera takes sample n (the last beyond the end); nothing for a negative n or without samples.
    void applyHostCameraSample(int frame, Camera* camera);
    // The recorder as the effect's set-up window drives it: recording on makes every time change place the
    // scene camera from the samples; clearing also switches it off.
    void setCompCameraRecording(bool on) { setCompCameraLocked(on); }
    void setCompFrameFormat(int width, int height, double pixelAspect) {
        setHostFrameGeometry(width, height, pixelAspect);
    }
    void clearCompCameraSamples() { clearHostCameraSamples(); }
    void addCompCameraSample(Camera& camera, bool withFieldOfView, bool withLens) {
        addHostCameraSample(camera, withFieldOfView, withLens);
    }
    // Two counter words of the recorder, reset when the window closes.
    void setCompCameraCounters(int32_t first, int32_t second) {
        compCameraCounters_[0] = first;
        compCameraCounters_[1] = second;
    }
    int32_t compCameraCounter(int which) const { return compCameraCounters_[which & 1]; }
    const DynArray<double>& lensSamples() const { return lensSamples_; }
    const DynArray<double>& fieldOfViewSamples() const { return fieldOfViewSamples_; }
    const DynArray<Matrix4>& cameraMatrixSamples() const { return cameraMatrixSamples_; }

    // Four state bytes; the first is 1 from construction until the effect's application creation clears it.
    uint8_t* stateBytes() { return stateBytes_; }

    // ---- older scenes ----
    // Animation groups of object tracks become null objects named "Updated <group>" that parent their members;
    // each object track becomes per track when its segments list the same objects in the same order. 0.
    int replaceOldGroupsWithNulls();
    // Every track without a node takes the name "<name>_AnimTrack" and a null object of its old name carrying
    // its switches; every element without a parent (or under the scene root) then hangs under the track's node.
    void giveTracksNodes();
    // The old-format segments of the track (of every track for null) measure their elements as the current
    // format does; every track is evaluated again. 0.
    int convertTracksToNewFormat(AnimTrack* track);
    // Whether an edit of the track (-1: the timeline's only row, else its first row with a selection; none without
    // a timeline) may go on: an object track of the old format is converted first when the user agrees.
    bool ensureNewAnimationFormat(int trackIndex);
    // The track the user picked: the only track of the scene, else the first that is selected or holds a
    // selected segment; null when none is. With `single`, null also when a later track holds a selection.
    AnimTrack* firstSelectedTrack(bool single) const;

    // ---- animation presets ----
    // Presets are files named by the preset under "Animator Presets/<category>" in the product's documents
    // library. A name is a name, never a path: names that could leave the folder are refused with a message.
    // Saves return 0, or -1 when refused, cancelled or not written (said to the user).
    int saveTrackPreset(const char* name, const char* category);
    // 0, -1 when refused or unreadable, or the reader's error. A full path (of a listed entry) replaces the path
    // of the name; it must lie inside the preset tree.
    // How a track preset is laid on. `beforeApply` runs only once the file was read, so a caller that replaces
    // the track's animation clears it there and an unreadable preset leaves the track as it was; with
    // wholeFileOnly a file cut short is refused (the user is told) instead of applying what was read.
    struct TrackPresetLoad {
        bool wholeFileOnly = false;
        std::function<void()> beforeApply;
    };
    int loadTrackPreset(const char* name, const char* category, const char* fullPath, const TrackPresetLoad& how);
    int loadTrackPreset(const char* name, const char* category, const char* fullPath) {
        return loadTrackPreset(name, category, fullPath, TrackPresetLoad());
    }
    // The preset track's segments laid onto the destination track from the current frame, not yet evaluated:
    // the caller reevaluates the tracks once they all stand. 0.
    int applyTrackPreset(AnimTrack* preset);
    int savePosePreset(AnimTrack* row, const char* name);
    int savePoseActionPreset(AnimTrack* row, const char* name);
    int saveTransitionPreset(AnimTrack* row, const char* name);
    int savePathActionPreset(AnimTrack* row, const char* name);
    // Loads a segment preset into the row's first selected segment of the matching kind: 0, -1 for a null row
    // or a file that cannot be opened, or the reader's error (nothing applied).
    int loadPosePreset(AnimTrack* row, const char* name);
    int loadPoseActionPreset(AnimTrack* row, const char* name);
    int loadTransitionPreset(AnimTrack* row, const char* name);
    int loadPathActionPreset(AnimTrack* row, const char* name);
    // Moves the preset (its file, or its folder of presets) to the user's trash, after asking when `ask`. 0, or
    // -1 when refused or the trash did not take it.
    int deletePreset(const char* category, const char* name, bool ask, const char* fullPath);
    // 0 when renamed or when the names are equal; -1 when refused or the move failed. An existing preset of
    // the new name in the category goes to the trash first, without a question; a folder is never replaced.
    int renamePreset(const char* category, const char* oldName, const char* newName, const char* fullPath);
    // The category's presets (its folder made when missing), names and full paths in listing order, sub-folders
    // listed recursively after their own entry; names starting with '.' or '(' are left out. 0, -1 without a
    // documents folder.
    int listPresets(const char* category, std::vector<std::string>* names, std::vector<std::string>* paths);
    // Told whenever the preset menus must be built again (the animation controls panel while it is open).
    using PresetMenusChanged = std::function<void()>;
    void setPresetMenusChanged(PresetMenusChanged callback) { presetMenusChanged_ = std::move(callback); }

    // ---- the timeline's rows and selection ----
    // Row i is the scene's track i and a row's segment controls are its track's segments: the selection is the
    // tracks' and segments' own selected and current flags, so a scene file keeps it. The row lookups answer
    // null or -1 while no timeline is built.
    AnimTrack* trackControl(int row) const;
    // Whether the row's track is selected or holds a selected segment.
    bool rowHasSelection(int row) const;
    // The first (last) row with a selection; with single, 0 when the timeline holds exactly one row.
    int firstSelectedTrackIndex(bool single = false) const;
    int lastSelectedTrackIndex(bool single = false) const;
    // The first row holding a selected segment, and that segment's index; -1 when none.
    int firstRowWithSelectedSegment(int* segmentIndex) const;
    // The first segment, rows in order, that is selected and current.
    AnimTrackSegment* currentSegmentControl(int* row = nullptr) const;
    int trackControlOfSegment(const AnimTrackSegment* segment) const;
    // The first row whose track animates the member (its node, or an object at any time).
    int trackControlOfObject(SceneMember* member) const;
    int trackIndexByName(const char* name) const;
    int trackIndexOfObject(SceneMember* member) const;
    // The smallest start and the largest end over every row's segments; both -1 without segments.
    void segmentFrameSpan(int* first, int* last) const;
    void selectedSegmentControls(DynArray<AnimTrackSegment*>& out) const;
    // The track's selected run of segments (also without a timeline); false when none is selected.
    bool selectedRun(int row, int* first, int* last) const;

    int selectTrackControl(int row, bool range, bool selectNodes);
    int selectTrackAt(int index) { return selectTrackControl(index, false, true); }
    int selectSegmentControl(AnimTrackSegment* segment, bool exclusive, bool extend);
    // Row -1: every segment of every row selected (all) or none; a row: that row's segments, all selected.
    int selectTrackSegments(int row, bool all);
    // Row -1: every row and segment.
    int clearTimelineSelection(int row = -1);
    // The next (previous) segment of at least one frame becomes the only selection; past the end none.
    int selectNextSegment(int row, bool extend);
    int selectPreviousSegment(int row, bool extend);
    // The timeline selects the rows of the scene's selected members and their segments under the time marker.
    int syncTimelineWithSelection();
    // The current segment's label editor opens; without a current segment the user is told how to pick one.
    int editCurrentSegmentLabel();
    // The row animating the member regroups the member's text elements.
    void updateObjectGrouping(SceneMember* member, bool rebuild);
    // The objects the track animates at the current frame join the scene selection (the first only with
    // includeFirst); without keep the selection is emptied first.
    int selectObjectsOfTrack(AnimTrack* track, bool keep, bool includeFirst);

    // ---- the rows' own operations, by row (a null row answers the failure value and touches nothing) ----
    // The row's segment at the index (null out of range), and a segment's index in its row (-1 when absent).
    AnimTrackSegment* segmentControl(AnimTrack* row, int index) const;
    int indexOfSegmentControl(AnimTrack* row, const AnimTrackSegment* segment) const;
    // The first (last) selected segment's index; -1 when none is selected.
    int firstSelectedSegment(AnimTrack* row) const;
    int lastSelectedSegment(AnimTrack* row) const;
    // The segment's start edge to the frame (its end edge to just before the frame), its neighbours attached
    // and pushed aside; nothing when the edge is already there. -1 for no row or a bad index.
    int setSegmentStart(AnimTrack* row, int index, int frame);
    int setSegmentEnd(AnimTrack* row, int index, int firstFrameAfter);
    // The rows relabelled and laid out again (null: every row). -1 without a timeline.
    int refreshTrackControl(AnimTrack* row);
    // The row (null: every row, while a scene is current) places its bars for the scene's visible and whole
    // frame ranges; 0.
    int updateTimelineRanges(AnimTrack* row);
    // The track at from and its row go before the track at to (after it with after), as the track names' drag
    // and drop moves them; nothing without a timeline.
    void moveTrackRow(int from, int to, bool after, bool recordUndo);
    // The track names beside the rows are built again; nothing without a timeline.
    void refreshTimelineLayers();
    // The pose holding the frame (or the one after the transitions holding it) puts every element at its start
    // placement; nothing for a row that is no object track or a frame no segment holds.
    void preparePoseAt(AnimTrack* row, int frame);
    // The row's segments lying within first .. last go, once the pose there has put its elements back.
    int clearSegmentRange(AnimTrack* row, int first, int last);
    // The objects leave every segment of the row's track and its object list; false for no row.
    bool removeObjectsFromTrackControl(const DynArray<SceneMember*>& objects, AnimTrack* row);

    // ---- what is drawn ----
    // The track states of the member's track: visible 0 and solo 1, lock 1 without a track.
    int objectVisibilityState(SceneMember* member) const;
    int objectSoloState(SceneMember* member) const;
    int objectLockState(SceneMember* member) const;
    // Whether an editing view draws the object, and whether a render does.
    bool isObjectShownInView(Object* object) const;
    bool isObjectDrawn(Object* object) const;
    // Every object hidden by its track, or left out by a solo, carries the animation-hidden flag that both render
    // roads honour; the others lose it. The number of scene objects.
    int markHiddenObjects();
    // The manager whose clock the scene carries: the one animating the scene being drawn; null for a scene
    // without one.
    static VellTrackManager* ofScene(SceneX* scene);

    // ---- track editing ----
    struct NewTrack {
        bool create = true;
        bool select = false;
        bool firstPose = false;
        bool removeFromOtherTracks = false;
        // A warp track goes after this index; -1 last.
        int insertAfter = -1;
    };
    // Makes the track (or takes the existing one of the name without create) and attaches it; see the
    // implementation. The track, or null when none of the name exists.
    AnimTrack* addTrack(const char* name, const DynArray<SceneMember*>& members, int trackType,
                        const NewTrack& options);
    // The scene's objects from the index on, on one new track or one each.
    int createTracksForObjects(int firstIndex, bool onePerObject);
    // The listed objects, on one new track or one each; a caller that made other members since the index (a
    // track's node) names only its own objects.
    int createTracksForObjects(const DynArray<SceneMember*>& objects, bool onePerObject);
    // The objects on the object track at the index (a new one for a negative index, with a timeline), after the
    // given object; see the implementation for the parents they take.
    int moveObjectsToTrack(int trackIndex, const DynArray<SceneMember*>& objects, SceneMember* insertAfter, bool insert,
                           bool keepParent);
    // One object next to the scene's object at index B (the last, inserted, when B names none).
    int moveObjectToTrackAt(SceneMember* object, int objectIndexA, int trackIndex, int objectIndexB, bool insert);
    // Every object that selects as a unit and no track animates, on one new track.
    int createTracksForUntrackedObjects();
    // The objects (their descendants and fragments first), taken off every track.
    int removeObjectsFromTracks(const DynArray<SceneMember*>& objects);
    // The same, each object keeping its parent (a cluster's members, listed again after the cluster is rebuilt);
    // expanded receives every object taken off.
    void takeObjectsOffTracks(const DynArray<SceneMember*>& objects, DynArray<SceneMember*>& expanded);
    // Row -1: the selected rows (with the warp rows behind a selected object row), their nodes and objects;
    // a row: that track alone, its objects stay. With ask the one question is asked; No deletes nothing.
    int deleteTracks(int row, bool force, bool ask);
    // False when the user answers No to removing a track the objects would empty.
    bool confirmTrackRemoval(int skipRow, const DynArray<SceneMember*>& objects, bool ask);
    // Object tracks left with nothing to animate, and the warp tracks behind them, are deleted. Always false.
    bool removeEmptyTracks(bool ask);
    void relinkSegments();
    // The selected object track (with the warp tracks behind it) or warp track, copied after its source; -1
    // without a timeline or when several top-level members are selected.
    int duplicateSelectedTrack();
    // What the object manager lends the duplication: a copy of the objects under the name, made with a new object
    // track, the scene's last (false when nothing was copied); and the selection's undo step, recorded first.
    using ObjectDuplicator = std::function<bool(const DynArray<SceneMember*>& objects, const char* name)>;
    void setObjectDuplicator(ObjectDuplicator duplicator) { objectDuplicator_ = std::move(duplicator); }
    using SelectionUndoRecorder = std::function<void(SceneX& scene)>;
    void setSelectionUndoRecorder(SelectionUndoRecorder recorder) { selectionUndoRecorder_ = std::move(recorder); }
    // Run at the end of a time change that moved the frame: the panels that show the current object's
    // time-dependent values follow it. A forced evaluation at the same frame runs nothing.
    void setFrameChangeRefresh(std::function<void()> refresh) { frameChangeRefresh_ = std::move(refresh); }

    // ---- the flag's wind at the current frame ----
    // The flag-unit manager whose current unit's recorded wind the time change shows; null for none.
    void setFlagUnits(VellFlagUnitManager* units) { flagUnits_ = units; }
    // What the views show of the wind: the recorded speed and the point the wind blows towards at the frame.
    // A value the current unit never recorded keeps what the last frame that had one showed.
    struct FlagWindDisplay {
        double speed = 0.0;
        Vector3 target;
        // Whether the current flag holds recorded wind at the last time change: the editing views then show it.
        bool recorded = false;
    };
    const FlagWindDisplay& flagWindDisplay() const { return flagWind_; }

    // ---- segment editing ----
    // The last frame of a new pose starting at the frame: one second at the scene's rate, or up to the end of the
    // animation when that comes first (never before the start).
    int newPoseEnd(int start) const;
    // A pose or transition over start .. end in the row's track; -1 when refused (a pose over another segment
    // that is not a transition holding the whole span). With a source its settings are copied.
    int insertSegment(int row, bool transition, int start, int end, AnimTrackSegment* source, bool select,
                      bool keepLabel, AnimTrackSegment* parentSource);
    int insertPose(int row, int start, int end, int sourceIndex, bool select);
    int insertTransition(int row, int start, int end, AnimTrackSegment* poseBefore);
    // The selected segments of every row go and the tracks are repaired; refused with the message when a row's
    // selection is a lone transition. A row left empty gets a new pose at the current frame.
    int deleteSelectedSegments(bool recordUndo);
    // Restores every track's shape after deletions; true when a transition was added, deleted or merged.
    bool repairTrackStructure();
    // Row -1: every selected row.
    int clearTrackSegments(int row);
    // Every segment of the row goes and its objects are left where its first pose holds them; the row stays
    // empty (a preset is laid onto it next). 0, -1 for a row that does not exist.
    int clearTrackAnimation(int row);
    // The timeline's Reset Track: the row's animation starts over with one pose at the current frame, its objects
    // where they stand. Row -1: every selected row.
    int resetTracks(int row) { return clearTrackSegments(row); }
    // Each row's selection from its first to its last selected segment runs backward; -1 (with the message)
    // when a selection is one segment or starts and ends with segments of different kinds.
    int flipSelectedSegments();
    // Row -1: every track. Keeps the scene's selection and, under the camera lock, the camera's view.
    void reevaluateTracks(int row = -1);
    int evaluateTrackControl(int row, int segmentIndex);

    // ---- pose edits from the scene ----
    struct PoseEdit {
        bool camera = false;
        bool objects = true;
        // Every object of a track (or every camera), not only the selected ones.
        bool allObjects = false;
        // The objects to capture instead of the selection; null for the selection.
        const DynArray<SceneMember*>* objectList = nullptr;
        int passValue = 0;
        // The "only at poses" message is shown (once) for a track whose time marker stands on no pose.
        bool showMessage = true;
    };
    // The current placements are written into the pose under the time marker of every track the edit concerns.
    int applyPoseEdit(const PoseEdit& edit);
    // Every track's pose at the current frame re-bases on its objects' current transforms.
    int resetPosesAtCurrentFrame();
    // The object's element is marked animated (or not) in the segment at the current frame, or in all.
    void setObjectAnimated(SceneMember* object, bool animated, bool everySegment);
    void reevaluateTrackOfObject(SceneMember* object);

    // ---- dragging, snapping and frame scaling ----
    // Where a dragged edge goes: a given frame, or the frame under the pointer with the frames under the
    // pointer 5 pixels either side (the timeline's conversion), which catch the time marker.
    struct DragTarget {
        int frame = 0;
        bool fromPointer = false;
        int pointerLow = 0;
        int pointerHigh = 0;
    };
    struct EdgeDrag {
        DragTarget target;
        // The neighbour touched the segment when the drag began, and whether neighbours give way when met.
        bool attached = false;
        bool push = false;
        bool snap = false;
        // The edge scales the row's selected run about its other end instead of moving one segment's edge.
        bool blockScaling = false;
    };
    // The segment's start (end) edge to the target; its neighbour gives way as far as it can. -1 when the
    // segment is in no row.
    int moveSegmentStart(AnimTrackSegment* segment, const EdgeDrag& drag);
    // The target is the first frame after the segment.
    int moveSegmentEnd(AnimTrackSegment* segment, const EdgeDrag& drag);
    // The row's selected run moves by whole frames, keeping lengths; it never overlaps its neighbours. -1 when
    // the segment is in no row or nothing is selected.
    int moveSelectedRun(AnimTrackSegment* segment, int offset);
    // A drag of the selected runs of several rows at once: each row's run moves by the least offset any row
    // allows, then the rows' tracks are evaluated again. The offset moved by.
    int moveSelectedRunsTogether(int offset);
    // A drag that began on a selected segment, in frames (the timeline turns the pointer into frames). It
    // moves the clicked segment's edge (kDragStartEdge, kDragEndEdge) or its row's selected run (kDragRun);
    // with severalRows, or for a run, the selected run of every row with a selection moves by one common
    // offset, the least any row allows. Beginning commits every label being edited; ending evaluates the moved
    // rows' tracks again and then the scene at the current frame.
    static constexpr int kDragStartEdge = 1;
    static constexpr int kDragEndEdge = 2;
    static constexpr int kDragRun = 3;
    int beginGroupDrag(AnimTrackSegment* clicked, int dragMode, bool severalRows);
    // The pointer's offset in frames since the drag began; the frames actually moved since then.
    int continueGroupDrag(int offsetSinceBegin);
    int endGroupDrag();
    // Every segment label being edited is stored into its segment's description.
    void commitSegmentLabels();
    // A copy drag ended: the dragged segment goes back to where it began and a segment of its kind, with its
    // settings, goes where the drag ended.
    struct DraggedRange {
        int initialStart = 0, initialEnd = 0;
        int endedStart = 0, endedEnd = 0;
    };
    int reinsertDraggedSegment(AnimTrackSegment* segment, const DraggedRange& range, bool keepLabel);
    // The snap frames of a drag: the extra frame, the animation's ends and every segment's edges.
    int buildSnapFrames(int extraFrame, bool addExtra, bool skipSelected, const AnimTrackSegment* excluded);
    int snapFrame(int frame);
    // Every segment rescaled by the factor (new rate / old rate); touching segments stay touching and a pose
    // keeps at least one frame.
    int scaleSegmentFrames(double factor);

    // ---- more of the timeline's lookups ----
    // The row of the track whose display name is the text, exactly.
    AnimTrack* trackControlByName(const char* name) const;
    // Row 0's one segment when it is an object track holding exactly one.
    AnimTrackSegment* soleSegmentOfFirstObjectTrack() const;
    // Every track in scene order, with a timeline or without; with nodes, every track's node follows.
    void listTracks(DynArray<AnimTrack*>& out) const;
    void collectTracks(DynArray<SceneMember*>& out, bool withNodes) const;
    // Among the objects the track animates now, the last one directly under the track's node.
    SceneMember* topObjectOfTrack(int index) const;
    // The object's element in the pose that governs the current frame on its track.
    AnimElementCache* elementCacheOfObject(SceneMember* object) const;
    // The row of the scene selection's first member (as its track's top object or its text block), else with
    // preferSelected the first selected row that is not a camera track; the member through the out value.
    AnimTrack* currentTrackControl(int* index, SceneMember** object, bool preferSelected, bool walkUp) const;
    // The members in the order of their rows, and within a row in the order of the scene's object list.
    int sortByTrackOrder(DynArray<SceneMember*>& members) const;
    // The scene selection becomes the objects of the rows with a selection, less the member given.
    int selectObjectsOfSelectedTracks(SceneMember* deselected);

    // ---- more of track editing ----
    // The object takes the position among the objects the track animates now, in every segment (or in the one
    // at the current frame for a track that animates per segment). -1 when the position names no object.
    int moveObjectWithinTrack(int trackIndex, int from, int to);
    void removeObjectFromItsTrack(SceneMember* object);
    // After a scene is read: the scene's objects follow the tracks' order, and each segment's elements follow
    // its track's objects. -1 without a timeline.
    int rebuildTrackControlsFromScene();
    // The scene selection survives the rows being taken down and built again.
    void clearTrackControlsKeepingSelection(bool deleteTracks);

    // ---- what the layer lists' hierarchy edits ask ----
    // The index of the track whose node bears the name, -1 when none does (with a timeline or without).
    int findTrackIndexByNodeName(const char* name) const;
    // The track at from goes to index to; -1 when either index names no track.
    int moveTrack(int from, int to);
    // The track animating the new group takes it as the parent of the children's elements at the current frame,
    // and is evaluated again; -1 when no track animates the group.
    int insertGroupNode(SceneMember* group, const DynArray<SceneMember*>& children);
    // The element caches of the object and its fragments follow the new animate-fragments mode.
    void setAnimateFragments(SceneMember* object, bool animateObject);
    // The object's group type again on its track, which is then evaluated again.
    void applyObjectGrouping(SceneMember* object);

    // ---- more of the pose edits ----
    // In every pose of every track, the object's element takes the transform as start or as tweak.
    struct ObjectPlacement {
        bool asStart = false;
        bool markGroup = false;
        bool asTweak = false;
        bool resetTweak = false;
    };
    int setObjectTransformInPoses(SceneMember* object, const Transform& transform, const ObjectPlacement& placement);
    // The object's element turns about the point, and the listed members' elements hang under it, taking their
    // members' current placements as starts.
    void setElementOrigin(SceneMember* object, const Vector3& point, const DynArray<SceneMember*>* members);
    // Every character of the block turns about the centre of its flat preview box on the track animating it; then
    // the track of the block's null is evaluated again. Nothing when no track animates the null.
    void recentreTextCharacters(SceneTextBlock* block);
    // After the block's characters changed: the track animating its text null regroups the characters' elements
    // and is evaluated again. Nothing when no track animates the null.
    void updateTextBlockElements(SceneTextBlock* block);
    // The element's group type comes from the object again.
    void updateElementGroupType(SceneMember* object);
    // With fromFirst the object's tweak becomes its first fragment's; without, every fragment's tweak becomes the
    // object's tweak turned about the fragment's pivot.
    void propagateFragmentTweaks(SceneMember* object, bool fromFirst);

private:
    class Clock;
    // A pose of one second (up to the animation's end) at the current frame, as the timeline's Add Pose makes
    // one while no timeline is built.
    void addPoseAtCurrentFrame(int row);
    // The first segment, rows in order, that carries the current flag, selected or not.
    AnimTrackSegment* firstCurrentSegment() const;
    // The drag's frame: the time marker when the pointer's bracket holds it, else the target, snapped.
    int dragFrame(const DragTarget& target, bool snap, int offset);
    int snapTolerance() const;
    // The block-scaling edge drag: the selected run of the segment's row scaled to the frame.
    int scaleSelectedRun(AnimTrack& row, bool startEdge, int frame);
    // How far the row's run from first to last may move toward the offset, and the move itself.
    int allowedRunOffset(AnimTrack& row, int first, int last, int offset) const;
    void shiftRun(AnimTrack& row, int first, int last, int offset);
    // The selected runs of every row moved by the least offset any row allows toward the given one; that offset.
    int shiftSelectedRunsTogether(int offset);
    int indexOfTrack(const AnimTrack* track) const;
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
    TimelineHost* timeline_ = nullptr; // not owned
    bool flagSimulation_ = true;
    bool poseCapture_ = true;
    DynArray<int> snapFrames_{0, 10};
    // The drag begun by beginGroupDrag: the clicked segment, what it drags, and how far it has moved.
    struct GroupDrag {
        AnimTrackSegment* clicked = nullptr;
        int mode = 0;
        bool severalRows = false;
        int initialStart = 0, initialEnd = 0;
        bool attachedBefore = false, attachedAfter = false;
        int moved = 0;
        bool changed = false;
    };
    GroupDrag groupDrag_;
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
    int32_t compCameraCounters_[2] = {0, 0};
    uint8_t stateBytes_[4] = {1, 0, 0, 0};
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
    TimeChanged timeChanged_;
    ObjectDuplicator objectDuplicator_;
    SelectionUndoRecorder selectionUndoRecorder_;
    std::function<void()> frameChangeRefresh_;
    VellFlagUnitManager* flagUnits_ = nullptr;
    FlagWindDisplay flagWind_;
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
    PresetMenusChanged presetMenusChanged_;
};

// The application's track manager, null when the program runs without one (tools, tests, a host's render
// without animation). Not owned.
VellTrackManager* applicationTrackManager();
void setApplicationTrackManager(VellTrackManager* manager);
