#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "panels/VellPanelStandIn.h"
#include "panels/animation/PresetTryOrder.h"

class ovButton;
class ovCaption;
class ovEditField;
class ovMenu;
class ovPictureButton;
class ovTimeline;
class TimelinePanelHost;
class VellMultiTrackControl;
class VellTrackManager;

// The Animation Timeline panel: the frame range, the time ruler with its marker and work area, the transport
// buttons and loop modes, the frame-rate menu, the Start and Duration fields, the Track Commands menu and the
// pose placement. It keeps no timing of its own: every value lives in the scene's timing block, reached through
// the track manager, and every refresh reads it again.
//
// Playback runs on a 33 ms timer of the panel's own window and picks the frame from the elapsed ticks
// (ovTickCount), not from the number of ticks, so a slow evaluation skips frames instead of slowing the
// animation; a tick only sets the time and marks the track area for repaint. While the ruler is dragged
// (ovTimelineScrubbing) ticks are skipped and the first one after re-anchors the clock at the marker.
class VellAnimTimelinePanel : public VellPanelStandIn {
public:
    enum Command {
        kZoomIn = 10013,
        kZoomOut = 10014,
        kZoomFit = 10015,
        kTimeSync = 10016,
        kScrollFrames = 10018,
        kScrollRows = 10019,
        kTrackCommands = 10029,
        kMotionPaths = 10043,
        kAddPose = 10049,
        kAddTransition = 10050,
        kSetStartingPosition = 10053,
        kReverseArch = 10054,
        kFrameRate = 10059,
        kConvertTrack = 10072,
        kTypedTime = 10079,
        kStartField = 10080,
        kDurationField = 10081,
        kFirstFrame = 10082,
        kPreviousFrame = 10083,
        kPlayWhole = 10084,
        kNextFrame = 10085,
        kLastFrame = 10086,
        kLoopNoPause = 10087,
        kLoopWithPause = 10088,
        kPlayWorkArea = 10089,
        kSetWarpTarget = 10285,
        kObjectPresets = 10279,
        kObjectTry = 10280,
        kCameraPresets = 10281,
        kCameraTry = 10282,
    };
    // The items of the two preset menus: the fixed ones, then one per preset from each base.
    enum PresetItem {
        kSavePreset = 10290,
        kApplyPresetBase = 15000,
        kRenamePresetBase = 16000,
        kDeletePresetBase = 17000,
        kAppendPresetBase = 18000,
    };
    static constexpr int kPlayWholeCommand = kPlayWhole;
    static constexpr int kPlayWorkAreaCommand = kPlayWorkArea;
    // Also the Animation Controls panel's button for tracks of the old animation format.
    static constexpr int kConvertTrackCommand = kConvertTrack;
    // The frame-rate menu's items.
    enum FrameRateItem {
        kShowTimeCode = 10066,
        kShowFrames = 10067,
        kRate15 = 10060,
        kRate24 = 10061,
        kRate25 = 10062,
        kRate2997 = 10063,
        kRate30 = 10064,
        kRateCustom = 10065,
    };
    // The Track Commands menu's items; the two submenus number their rows from these.
    enum TrackItem {
        kAddCameraTrack = 10032,
        kAddWarpTrack = 10033,
        kNewObjectTrack = 10036,
        kDuplicateTrack = 10037,
        kResetTrack = 10038,
        kDeleteTrack = 10039,
        kSelectAllTracks = 10040,
        kFlipSegments = 10041,
        kMoveToTrackBase = 11000,
        kSelectSegmentsBase = 12000,
    };
    static constexpr unsigned kPlaybackIntervalMs = 33;
    static constexpr int kMinimumHeight = 143;
    enum class Playback { Stopped, Whole, WorkArea };

    // Without a host the panel keeps its timing in a track manager of its own.
    VellAnimTimelinePanel(const ovRect& bounds, ovWindow* parent, const char* title,
                          std::unique_ptr<TimelinePanelHost> host = nullptr);
    ~VellAnimTimelinePanel() override;

    // Builds the controls once the panel's window exists (the frame manager creates it after construction).
    void build();
    bool built() const { return built_; }

    bool onCommand(ovEvent& event) override;
    bool onSize(ovEvent& event) override;
    bool onKeyDown(ovEvent& event) override;
    bool onKeyUp(ovEvent& event) override;
    bool onOtherMessage(ovEvent& event) override;
    void onIdle() override;
    void resetState() override;
    void refreshFromModel() override;
    using VellPanelStandIn::selectionChanged;
    void selectionChanged(int mode) override;

    // ---- the time marker ----
    // A frame of 0 or more moves the marker; then the scene clock follows it (command 10016).
    void setTime(int frame, bool notify);
    int shownFrame() const;
    void jumpToSelectedSegment();
    // What the value sliders of the Animation Controls tell the timeline while the user drags one: it shows the
    // start of the selected segment, and holds back its refreshes until the drag ends, then shows what changed.
    void beginSliderDrag();
    void endSliderDrag();
    bool sliderDragInProgress() const { return sliderDrag_.dragging; }
    void revealSelectedSegment();
    VellMultiTrackControl* multiTrackControl() const { return tracks_.get(); }
    ovTimeline* ruler() const;
    VellTrackManager& trackManager() const { return *manager_; }

    // ---- playback ----
    void stopPlayback();
    bool isPlaying() const;
    bool isPlayingWorkArea() const { return playingWorkArea_; }
    Playback playback() const;
    bool isPausedAtEnd() const { return pausedAtEnd_; }
    bool isScrubbing() const;
    void beginScrub();
    void endScrub();
    // One step of the playback clock; false once playback stopped.
    bool playbackTick();
    uint32_t spaceDownTime() const { return spaceDownTime_; }
    void setSpaceDownTime(uint32_t ticks);
    // Set after a preset was applied: the work area plays from the next idle pass.
    void requestWorkAreaPlayback() { playWorkAreaPending_ = true; }

    // ---- animation presets ----
    // Both preset menus listed again from the presets' folders, and both TRY orders brought up to date.
    void rebuildPresetMenus();
    // Asks for a preset's name; false when cancelled or left empty (the name stays).
    virtual bool askPresetName(std::string& name);
    ovMenu* objectPresetsMenu() const { return objectPresets_.menu; }
    ovMenu* cameraPresetsMenu() const { return cameraPresets_.menu; }
    ovButton* objectTryButton() const { return objectTry_; }
    ovButton* cameraTryButton() const { return cameraTry_; }
    const PresetTryOrder& tryOrder(bool camera) const {
        return camera ? cameraPresets_.tryOrder : objectPresets_.tryOrder;
    }
    const std::vector<std::string>& presetPaths(bool camera) const {
        return camera ? cameraPresets_.paths : objectPresets_.paths;
    }

    // ---- display ----
    void rebuildRowLabels();
    void layout(bool initial);
    void refresh(bool selectionChanged);
    void rebuildTrackCommandsMenu();
    // Asks for a custom rate; false when cancelled (the value stays).
    virtual bool askFramesPerSecond(double& value);
    // While a control of another panel is pressed the timeline does not lay its rows out again.
    void beginControlPress() { controlPressed_ = true; }
    void endControlPress() { controlPressed_ = false; }
    bool controlPressed() const { return controlPressed_; }
    int trackLayouts() const { return trackLayouts_; }
    // How often another panel asked for the selected segment's frame.
    int segmentFrameRequests() const { return segmentFrameRequests_; }

    // The controls, for the program's wiring and its tests.
    ovMenu* frameRateMenu() const { return frameRateMenu_; }
    ovMenu* trackCommandsMenu() const { return trackCommandsMenu_; }
    ovEditField* startField() const { return startField_; }
    ovEditField* durationField() const { return durationField_; }
    ovPictureButton* transportButton(int command) const;
    ovButton* setWarpTargetButton() const { return setWarpTarget_; }

private:
    bool handleCommand(ovEvent& event);
    TimelinePanelHost* host() const { return host_.get(); }
    // The panel's commands, each in the file of its concern.
    void synchroniseTime(int value);
    void goToTypedTime();
    void applyFrameRange(bool recordUndo = true);
    void step(int command);
    void startPlayback(int command);
    void playingRange(bool workArea, int& first, int& last) const;
    void showPlaybackPictures();
    void changeFrameRate(int item);
    void convertControlsTimeFields(bool toFrames);
    void zoom(int command, bool shift);
    void scrollFrames(const ovEvent& event);
    void scrollRows(const ovEvent& event);
    void toggleMotionPaths();
    void trackCommand(int item);
    void moveObjectsToTrack(int targetRow);
    void addCameraTrack();
    void addWarpTrack();
    void refreshAfterTrackCommand();
    void addPose(int value);
    void addTransition();
    void setAsStartingPosition();
    void reverseArchDirection();
    void convertTrack();
    void setWarpTarget();
    // The preset menus and TRY buttons.
    struct PresetCategory {
        PresetCategory(const char* name, bool camera) : name(name), camera(camera) {}
        const char* name;
        bool camera;
        ovMenu* menu = nullptr;
        // One item per preset, in menu order: paths[i] is the file of items 15000 + i ... 18000 + i.
        std::vector<std::string> names;
        std::vector<std::string> paths;
        // The file of the preset last chosen from the menu; it is listed again under the fixed items.
        std::string recentPath;
        PresetTryOrder tryOrder;
    };
    void rebuildPresetMenu(PresetCategory& category);
    void handlePresetCommand(int item, PresetCategory& category);
    void presetFixedItem(int item, PresetCategory& category);
    void savePreset(PresetCategory& category);
    // The row a preset item works on (a camera track is added for the camera menu when there is none); -1 with
    // the message when there is none.
    int presetRow(PresetCategory& category, bool* cameraAdded);
    // Applies (replacing the row's segments) or appends preset i; with recordUndo one undo step of the tracks
    // (and the first camera) comes first. True when the preset was laid on.
    bool applyPreset(PresetCategory& category, int index, bool append, bool recordUndo);
    void playAppliedPreset(int row);
    void tryObjectPreset(bool stepBack);
    void tryCameraPreset(bool stepBack);
    void recordPresetUndo();
    // The time, Start and Duration fields as frames or time code.
    void showTimeFields(int current, int start, int duration);
    void showFrameRate();
    void selectFrameRateItem(double rate);
    void recordTimingUndo();
    void tellPanel(int kind, int mode);
    // With the 3D Preview open, the Light Editor's viewer looks from the scene camera of the new frame.
    void aimLightEditorAtNewFrame();
    void message(const char* text);
    int rulerValue() const;

    // The workspace kinds of the panels the timeline refreshes.
    static constexpr int kPreviewPanelKind = 1;
    static constexpr int kControlsPanelKind = 3;
    static constexpr int kObjectControlsPanelKind = 4;
    static constexpr int kLightEditorPanelKind = 9;
    static constexpr int kObjectDrawingPanelKind = 14;
    static constexpr int kObjectListPanelKind = 15;
    // The Light Editor's selectionChanged(true): it aims its lighting viewer again and keeps its light menu and
    // chosen light, which a new frame does not change.
    static constexpr int kLightEditorKeepsItsMenu = 1;

    std::unique_ptr<TimelinePanelHost> host_;
    std::unique_ptr<VellTrackManager> ownManager_;
    VellTrackManager* manager_ = nullptr;
    std::unique_ptr<VellMultiTrackControl> tracks_;
    bool built_ = false;

    ovMenu* trackCommandsMenu_ = nullptr;
    ovMenu* moveObjectsSubmenu_ = nullptr;
    ovMenu* selectSegmentsSubmenu_ = nullptr;
    PresetCategory objectPresets_{"Object Animations", false};
    ovButton* objectTry_ = nullptr;
    PresetCategory cameraPresets_{"Camera Animations", true};
    ovButton* cameraTry_ = nullptr;
    ovButton* setWarpTarget_ = nullptr;
    ovMenu* frameRateMenu_ = nullptr;
    ovCaption* startCaption_ = nullptr;
    ovEditField* startField_ = nullptr;
    ovCaption* durationCaption_ = nullptr;
    ovEditField* durationField_ = nullptr;
    static constexpr int kTransportCount = 9;
    ovPictureButton* transport_[kTransportCount] = {};

    uint32_t spaceDownTime_ = 0;
    bool playing_ = false;
    bool playingWorkArea_ = false;
    bool pausedAtEnd_ = false;
    double framesPerMillisecond_ = 0.03;
    uint32_t startTick_ = 0;
    int startFrame_ = 0;
    int rangeStart_ = 0;
    int rangeEnd_ = 0;
    int lastShownFrame_ = 0;
    UINT_PTR timerHandle_ = 0;
    bool playWorkAreaPending_ = false;
    struct SliderDrag {
        bool dragging = false;
        bool refreshHeldBack = false;
        bool heldSelectionChange = false;
    } sliderDrag_;
    // Scrolling records one undo step per gesture: a scroll this soon after the last one continues it.
    uint32_t lastScrollTick_ = 0;
    bool scrolledBefore_ = false;
    bool controlPressed_ = false;
    int trackLayouts_ = 0;
    int segmentFrameRequests_ = 0;
    // The frame the other panels were last told of: a synchronisation at the same frame has nothing new to show.
    int lastSyncedFrame_ = 0;
};
