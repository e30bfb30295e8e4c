#pragma once

#include "panels/animation/ActionTabs.h"

#include <map>
#include <vector>

class AnimPathAction;
class AnimVis;
class VellAnimPane;
class ovButton;
class ovCheckbox;
class ovControl;
class ovDirectionKnob;
class ovMenu;
class ovSlider;

// The pose actions of the object pose window: the motion tab (an action the objects make while they sit at the
// pose, with its timing, rotation and amounts) and the visibility tab (shown, hidden or faded during the pose).
// They show a pose's action and visibility blocks and read staging blocks back; the panel owns the edit cycle.
class PoseActionControls {
public:
    static constexpr int kMotionTab = 10236;
    static constexpr int kVisibilityTab = 10237;
    static constexpr int kAction = 10239;
    static constexpr int kTiming = 10253;
    static constexpr int kRotation = 10254;
    static constexpr int kAmount = 10255;
    static constexpr int kOffsetY = 10256;
    static constexpr int kOffsetX = 10257;
    static constexpr int kCommonCenter = 10258;
    static constexpr int kMotionTabBack = 10259;
    static constexpr int kVisibilityTabShown = 10260;
    static constexpr int kVisibility = 10262;
    static constexpr int kFadeTiming = 10267;
    // Action items; the item id is the value a pose's action stores for the panel.
    static constexpr int kHoldStill = 10240;
    static constexpr int kTitleRollUp = 10241;
    static constexpr int kTitleCrawlLeft = 10244;
    static constexpr int kPitchX = 10245;
    static constexpr int kFreeTumble = 10248;
    static constexpr int kOffset = 10249;
    static constexpr int kFreeOffset = 10250;
    static constexpr int kFreeOffsetTumble = 10251;
    static constexpr int kFreeArches = 10252;
    static constexpr int kVisibleItem = 10263;

    PoseActionControls(VellAnimPane* window, std::vector<ovControl*>& owned);

    static bool isActionCommand(int id) { return id >= kAction && id <= kCommonCenter; }
    static bool isVisibilityCommand(int id) { return id == kVisibility || id == kFadeTiming; }
    static bool isTabCommand(int id) {
        return id == kMotionTab || id == kVisibilityTab || id == kMotionTabBack || id == kVisibilityTabShown;
    }
    // The menus and the check box apply at once, one undo step each; sliders and the knob record at their press.
    static bool isOneShot(int id) { return id == kAction || id == kCommonCenter || id == kVisibility; }
    // The menu item of a stored action type (the transitions' "None" shows as "Hold Still"), and back.
    static int itemOfActionType(int actionType);
    static int actionTypeOfItem(int item);

    // The staging blocks from the controls; `command` tells an action choice (a new random seed) from the rest.
    void readAction(AnimPathAction& staging, int command);
    void readVisibility(AnimVis& staging) const;
    void load(const AnimPathAction& action, const AnimVis& vis);
    // The action's controls for the action the menu shows; `chosen` applies the resets of a fresh choice.
    void update(bool chosen);
    void showTab(bool visibility);

    ovMenu* actionMenu() const { return action_; }
    ovMenu* visibilityMenu() const { return visibility_; }
    ovSlider* slider(int id) const;
    ovDirectionKnob* knob() const { return knob_; }
    ovCheckbox* commonCenterBox() const { return commonCenter_; }
    bool isShown(const ovControl* control) const;
    bool showsVisibilityTab() const { return tabs_.showsVisibilityTab(); }

private:
    void buildMotion(VellAnimPane* window);
    void buildVisibility(VellAnimPane* window);
    void addTabButtons(VellAnimPane* window, int tab, int motionId, int visibilityId);
    void setShown(ovControl* control, bool shown);
    void relabelAmount(const char* label, double minimum, double maximum, bool enabled);
    template <class T>
    T* keep(T* control) {
        owned_.push_back(control);
        return control;
    }

    std::vector<ovControl*>& owned_;
    // Each tab's controls, shown together in the window's right part.
    ActionTabs tabs_;
    ovMenu* action_ = nullptr;
    ovSlider* timing_ = nullptr;
    ovDirectionKnob* knob_ = nullptr;
    ovControl* knobBox_ = nullptr;
    ovSlider* amount_ = nullptr;
    ovSlider* offsetY_ = nullptr;
    ovSlider* offsetX_ = nullptr;
    ovCheckbox* commonCenter_ = nullptr;
    ovMenu* visibility_ = nullptr;
    ovSlider* fadeTiming_ = nullptr;
};
