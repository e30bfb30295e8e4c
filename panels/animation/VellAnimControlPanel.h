#pragma once

#include <memory>
#include <string>
#include <vector>

#include "panels/VellPanelStandIn.h"
#include "panels/animation/AnimSegmentKind.h"
#include "panels/animation/PathActionControls.h"
#include "panels/animation/PoseActionControls.h"
#include "panels/animation/PosePositioningControls.h"
#include "panels/animation/SegmentPresetMenus.h"
#include "panels/animation/TransitionControls.h"
#include "panels/animation/WarpPoseControls.h"

class AnimTrack;
class AnimTrackSegment;
class AnimTransition;
class SceneMember;
class VellAnimPane;
class VellTrackManager;
class ovButton;
class ovCaption;
class ovCheckbox;
class ovControl;
class ovEditField;
class ovFill;
class ovMenu;
class VellAnimTimelinePanel;

// What the Animation Controls panel needs of the program around it: the track manager, the mode setting kept
// with the scene manager's settings, the scene's camera and the refreshes of the other panels, each skipped by
// the program while that panel is closed.
class VellAnimControlHost {
public:
    virtual ~VellAnimControlHost() = default;
    virtual VellTrackManager* trackManager() = 0;
    virtual bool advancedMode() = 0;
    virtual void setAdvancedMode(bool advanced) = 0;
    virtual SceneMember* sceneCamera() = 0;
    // The 3D Preview shows the edited segment again.
    virtual void refreshPreview() = 0;
    // The timeline moves its marker to the frame without telling the panels.
    virtual void setTimelineTime(int frame) = 0;
    // A command for the Animation Timeline panel (Convert Track, Set Warp Target).
    virtual void sendTimelineCommand(int command, int value) = 0;
    // The maker of the move's direction pointer; none gives the toolkit's bare control.
    virtual PoseDirectionFactory directionFactory() { return nullptr; }
    // A warp changed: the 3D Preview, the Object Drawing and the Object List show it again.
    virtual void refreshWarpViews() { refreshPreview(); }
    // The open Animation Timeline panel, which the value sliders tell of their drags; null while it is closed.
    virtual VellAnimTimelinePanel* openTimeline() { return nullptr; }
    // The open Object List fills a parenting menu from its rows, leaving out the excluded track's, and gives the
    // member each item from the first candidate on stands for, in order; false while it is closed.
    virtual bool fillParentMenuFromObjectList(ovMenu* menu, const AnimTrack* excluded,
                                              std::vector<SceneMember*>& members) {
        (void)menu, (void)excluded, (void)members;
        return false;
    }
};

// "Animation Controls": the panel that shows and edits the segment current in the timeline. Easy mode shows one
// strip of controls for the kind of segment; advanced mode shows a left column (caption, Start and End, parenting
// menu and reset buttons) and the section window of that kind. The panel keeps no model data: every refresh
// reads the current segment, every edit writes it back as one undo step of all tracks.
class VellAnimControlPanel : public VellPanelStandIn {
public:
    // Command ids of the mode boxes and the left column.
    static constexpr int kEasyBox = 1;
    static constexpr int kAdvancedBox = 2;
    static constexpr int kStartField = 10069;
    static constexpr int kEndField = 10071;
    static constexpr int kConvertTrack = 10072;
    static constexpr int kResetTweaks = 10073;
    static constexpr int kPoseParentMenu = 10074;
    static constexpr int kTransitionParentMenu = 10075;
    static constexpr int kResetPose = 10076;
    static constexpr int kResetTransition = 10077;
    static constexpr int kResetAll = 10078;
    static constexpr int kSetWarpTarget = 10285;
    // The value of the first event of a drag, and of a pop-up closed without a choice.
    static constexpr int kDragStart = -12345;
    // The parenting menus' fixed items; the candidates follow from kFirstCandidateItem on.
    static constexpr int kNoParentItem = 1;
    static constexpr int kCameraItem = 2;
    static constexpr int kFirstCandidateItem = 3;
    static constexpr int kPanelWidth = 950;
    static constexpr int kModeBoxHeight = 16;
    static constexpr int kAdvancedHeight = 220;
    static constexpr int kEasyHeight = 65;

    // The containers, each shown only for the segments it serves.
    enum Container {
        kMainPane,
        kConvertStrip,
        kObjectPoseStrip,
        kCameraPoseStrip,
        kWarpPoseStrip,
        kTransitionStrip,
        kConvertWindow,
        kObjectPoseWindow,
        kCameraPoseWindow,
        kWarpPoseWindow,
        kObjectTransitionWindow,
        kCameraTransitionWindow,
        kContainerCount
    };
    // The buttons and menus of the left column whose visibility follows the segment shown.
    enum ColumnControl {
        kPoseParentControl,
        kResetTweaksControl,
        kResetPoseControl,
        kResetAllControl,
        kTransitionParentControl,
        kResetTransitionControl,
        kConvertWindowButton,
        kColumnControlCount
    };

    VellAnimControlPanel(const ovRect& bounds, ovWindow* parent, const char* title);
    ~VellAnimControlPanel() override;

    void setHost(std::unique_ptr<VellAnimControlHost> host) { host_ = std::move(host); }
    VellAnimControlHost* host() const { return host_.get(); }

    // The four segment preset menus listed again from their folders; the track manager asks for it after
    // every save, rename and delete of a preset.
    void rebuildPresetMenus();
    // Asks for a preset's name; false when cancelled or left empty (the name stays).
    virtual bool askPresetName(std::string& name);
    ovMenu* presetMenu(int command) const { return presetMenus_ ? presetMenus_->menu(command) : nullptr; }

    void refreshFromModel() override {}
    void resetState() override {}
    // The current segment, the selection or the frame may have changed; the type is not used.
    void selectionChanged(int type) override;
    bool onCommand(ovEvent& event) override;
    bool onSize(ovEvent& event) override;

    int preferredHeight() const;
    void layoutPanes();
    void refreshSegment();
    void showSegmentTimes();
    // The time display switched to time code, or back to frames.
    void showTimesAsTimecode();
    void readTimesFromTimecode();
    void fillParentMenus();

    // What the panel shows, for the tests and the program's sessions.
    bool isAdvanced() const;
    bool isContainerShown(Container container) const;
    bool isColumnControlShown(ColumnControl control) const;
    std::string captionText() const;
    std::string startText() const;
    std::string endText() const;
    std::string resetPoseLabel() const;
    // The parenting menu of poses (or of transitions): its shown title, its items' texts in order and the number
    // of its current item.
    std::string parentMenuTitle(bool transitionMenu) const;
    std::vector<std::string> parentMenuItems(bool transitionMenu) const;
    int parentMenuItem(bool transitionMenu) const;
    ovMenu* parentMenu(bool transitionMenu) const { return transitionMenu ? transitionParentMenu_ : poseParentMenu_; }
    // The Start or End field as the user leaves it: the text typed, then committed as Enter commits it.
    void typeTime(bool endField, const char* text);

    // The title a parenting menu shows for a parent's name: the name while it is shorter than 12 characters,
    // else three dots and its last 11 characters (characters, not bytes).
    static std::string parentTitle(const char* name);

    // The pose positioning controls, built with the panel's controls (null before).
    PosePositioningControls* positioning() const { return positioning_.get(); }
    WarpPoseControls* warpControls() const { return warp_.get(); }
    PoseActionControls* actionControls() const { return actions_.get(); }
    TransitionControls* transitionControls() const { return transitions_.get(); }
    PathActionControls* pathActionControls() const { return pathActions_.get(); }

private:
    // The panel's own fill, while the Object List is closed: each other object track's node and its subtree,
    // indented by their depth; members gets the candidates in the items' order.
    void fillParentMenusFromTracks(VellTrackManager& manager, const AnimTrack* excluded,
                                   std::vector<SceneMember*>& members);
    // ---- building (VellAnimControlPanel.cpp)
    void ensureBuilt();
    void buildModeBoxes();
    void buildContainers();
    void buildLeftColumn();
    void buildConvertNotice();
    void buildStripButtons();
    void buildCameraPoseWindow();
    void buildTransitionControls();
    void addBarPair(ovWindow* parent, int x);
    void addLinePair(ovWindow* parent, int x);
    void setModeBoxes(bool advanced);

    // ---- showing (VellAnimControlPanelShow.cpp)
    void showNoSegment();
    void showPoseNeedsConversion();
    void showTransitionNeedsConversion();
    void showPoseSection(AnimSegmentKind kind);
    void showTransitionSection(AnimSegmentKind kind);
    void loadPose(AnimTrackSegment& segment);
    void loadTransition(AnimTrackSegment& segment);
    void showOnly(std::initializer_list<Container> shown);
    void showColumnControls(std::initializer_list<ColumnControl> shown);
    void setColumnControlShown(ColumnControl control, bool shown);
    void setCaption(const char* text, int colour);
    void setCaptionTips(AnimSegmentKind kind);
    void clearTimeFields();

    // ---- times (VellAnimControlPanelTimes.cpp)
    void writeFrame(ovEditField* field, int frame);
    bool readFrame(ovEditField* field, int* frame) const;
    void handleTimeField(bool endField);

    // ---- parenting (VellAnimControlPanelParents.cpp)
    void showParentInMenu(ovMenu* menu, AnimTrackSegment& segment);
    void handleParenting(const ovEvent& event, bool transitionMenu);

    // ---- the edit cycle and the resets (VellAnimControlPanelResets.cpp)
    struct SelectedSegment {
        AnimTrack* track;
        int row;
        int index;
    };
    // Every selected segment of every track, tracks in order; poses only when asked.
    std::vector<SelectedSegment> selectedSegments(bool posesOnly) const;
    VellTrackManager* tracks() const;
    // The first track with a selected segment and that segment; false without one.
    bool findTarget(AnimTrack** track, int* row, int* index) const;
    void recordUndoStep();
    void handlePresetCommand(const ovEvent& event);
    // The segment was written: the track re-links it with its neighbours and is evaluated again.
    void segmentChanged(AnimTrack* track, int row, int index);
    void refreshAfterEdit(bool setTimelineTime);
    void resetTweaks();
    void resetPose();
    void resetAll();
    void resetTransition();

    // ---- routing (VellAnimControlPanel.cpp)
    bool handleModeAndTimeCommand(ovEvent& event);
    bool handlePoseCommand(ovEvent& event);
    bool handleTransitionCommand(ovEvent& event);

    // ---- pose positioning (VellAnimControlPanelPositioning.cpp)
    // The first selected segment when it is a pose of an object track, else null.
    AnimTrackSegment* positioningTarget(AnimTrack** track, int* row, int* index) const;
    void handlePositioningCommand(ovEvent& event, bool oneShot);
    void applyPositioning(int command, bool recordFirst);

    // ---- pose actions (VellAnimControlPanelActions.cpp)
    void handleActionCommand(ovEvent& event);
    void applyAction(int command, bool recordFirst);

    // ---- transitions (VellAnimControlPanelTransitions.cpp)
    // The first selected segment when it is a transition, else null.
    AnimTransition* transitionTarget(AnimTrack** track, int* row, int* index) const;
    bool handleTransitionControlCommand(ovEvent& event);
    void applySequenceAndPath(int command, bool recordFirst);
    void applyKeyframeBased();
    void applySmoothing();
    void handleCameraTransitionCommand(ovEvent& event);
    // The scene's current frame evaluated again: how every transition command ends, whatever it did.
    void evaluateAtCurrentFrame();

    // ---- path actions (VellAnimControlPanelPathActions.cpp)
    void handlePathActionCommand(ovEvent& event);
    void applyPathAction(int command, bool recordFirst);

    // ---- warp poses (VellAnimControlPanelWarp.cpp)
    // The first selected segment when it is a pose of a warp track, else null.
    AnimTrackSegment* warpTarget(AnimTrack** track, int* row, int* index) const;
    void handleWarpCommand(ovEvent& event, bool oneShot);
    void applyWarp(int command, bool recordFirst);

    std::unique_ptr<VellAnimControlHost> host_;
    std::unique_ptr<PosePositioningControls> positioning_;
    std::unique_ptr<WarpPoseControls> warp_;
    std::unique_ptr<PoseActionControls> actions_;
    std::unique_ptr<TransitionControls> transitions_;
    std::unique_ptr<PathActionControls> pathActions_;
    std::unique_ptr<SegmentPresetMenus> presetMenus_;
    bool built_ = false;
    // Set while the panel writes a segment, so that the timeline's redraw of its rows does not refresh the panel
    // in the middle of the edit; the edit refreshes it at its end.
    bool editing_ = false;
    ovCheckbox* easyBox_ = nullptr;
    ovCheckbox* advancedBox_ = nullptr;
    VellAnimPane* containers_[kContainerCount] = {};
    bool containerShown_[kContainerCount] = {};
    ovControl* columnControls_[kColumnControlCount] = {};
    bool columnShown_[kColumnControlCount] = {};
    ovCaption* caption_ = nullptr;
    ovEditField* startField_ = nullptr;
    ovEditField* endField_ = nullptr;
    ovMenu* poseParentMenu_ = nullptr;
    ovMenu* transitionParentMenu_ = nullptr;
    ovButton* resetPoseButton_ = nullptr;
    // The member each parenting item from kFirstCandidateItem on stands for, and its name when the menu was filled:
    // the member is only compared, never followed, since it may be gone by the time the user chooses.
    struct ParentItem {
        const SceneMember* member;
        std::string name;
    };
    std::vector<ParentItem> parentItems_;
    // Every control and separator the panel made, deleted before the containers.
    std::vector<ovControl*> controls_;
};
