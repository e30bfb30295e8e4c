#pragma once

#include "panels/animation/ActionTabs.h"

#include <map>
#include <vector>

class AnimPathAction;
class AnimVis;
class VellAnimPane;
class ovCheckbox;
class ovControl;
class ovDirectionKnob;
class ovMenu;
class ovPictureButton;
class ovSlider;

// The path actions of the object transition window: the motion tab (a secondary motion the objects make while
// they travel their paths: a spin, a banking follow, an offset) and the visibility tab (shown, hidden or faded
// during the transition). They show a transition's path action and visibility blocks and read staging blocks
// back; the panel owns the edit cycle.
class PathActionControls {
public:
    static constexpr int kMotionTab = 10147;
    static constexpr int kVisibilityTab = 10148;
    static constexpr int kAction = 10149;
    static constexpr int kTiming = 10159;
    static constexpr int kRotation = 10160;
    static constexpr int kLean = 10161;
    static constexpr int kOffsetY = 10162;
    static constexpr int kOffsetX = 10163;
    static constexpr int kCommonCenter = 10164;
    static constexpr int kFace = 10165;
    static constexpr int kMotionTabBack = 10176;
    static constexpr int kVisibilityTabShown = 10177;
    static constexpr int kVisibility = 10178;
    static constexpr int kVisibilityTiming = 10183;
    // Action items; the item id stands for a stored action type (actionTypeOfItem).
    static constexpr int kNone = 10150;
    static constexpr int kPitchX = 10151;
    static constexpr int kFreeTumble = 10154;
    static constexpr int kFollow2D = 10155;
    static constexpr int kFollow3D = 10156;
    static constexpr int kFollow3DRollZ = 10157;
    static constexpr int kFaceCamera = 10158;
    static constexpr int kOffset = 10172;
    static constexpr int kFreeOffset = 10173;
    static constexpr int kFreeOffsetTumble = 10174;
    // Face items; the item id less kFront is the stored face.
    static constexpr int kFront = 10166;
    static constexpr int kRight = 10171;
    // Visibility items; the item id less kVisible is the stored visibility type.
    static constexpr int kVisible = 10179;
    static constexpr int kFadeOff = 10182;
    // The tab buttons' pictures: motion released and pressed, visibility released and pressed.
    static constexpr int kMotionPicture = 1188;
    static constexpr int kMotionPressedPicture = 1189;
    static constexpr int kVisibilityPicture = 1190;
    static constexpr int kVisibilityPressedPicture = 1191;

    PathActionControls(VellAnimPane* window, std::vector<ovControl*>& owned);

    static bool isTabCommand(int id) {
        return id == kMotionTab || id == kVisibilityTab || id == kMotionTabBack || id == kVisibilityTabShown;
    }
    static bool isActionCommand(int id) { return id == kAction || (id >= kTiming && id <= kFace); }
    static bool isVisibilityCommand(int id) { return id == kVisibility || id == kVisibilityTiming; }
    // The menus and the check box apply at once, one undo step each; sliders and the knob record at their press.
    static bool isOneShot(int id) { return id == kAction || id == kFace || id == kCommonCenter || id == kVisibility; }
    static int actionTypeOfItem(int item);
    static int itemOfActionType(int actionType);

    // `readPathActionControls`: every field from the controls; an action choice asks for a new random seed.
    void readAction(AnimPathAction& staging, int command) const;
    // `readPathVisibilityControls`.
    void readVisibility(AnimVis& staging) const;
    void load(const AnimPathAction& action, const AnimVis& vis);
    // `updatePathActionControls`: the controls of the action the menu shows; `chosen` applies the resets of a
    // fresh choice.
    void update(bool chosen);
    void showTab(bool visibility);

    ovMenu* actionMenu() const { return action_; }
    ovMenu* faceMenu() const { return face_; }
    ovMenu* visibilityMenu() const { return visibility_; }
    ovSlider* slider(int id) const;
    ovDirectionKnob* knob() const { return knob_; }
    ovCheckbox* commonCenterBox() const { return commonCenter_; }
    ovPictureButton* tabButton(int id) const;
    bool isShown(const ovControl* control) const;
    bool showsVisibilityTab() const { return tabs_.showsVisibilityTab(); }

private:
    void buildMotion(VellAnimPane* window);
    void buildVisibility(VellAnimPane* window);
    void addTabButtons(VellAnimPane* window, int tab, int motionId, int visibilityId);
    void setShown(ovControl* control, bool shown);
    void relabelLean(const char* label, const char* tip, double minimum, double maximum);
    template <class T>
    T* keep(T* control) {
        owned_.push_back(control);
        return control;
    }

    std::vector<ovControl*>& owned_;
    std::map<int, ovPictureButton*> tabButtons_;
    // Each tab's controls, shown together in the window's right part.
    ActionTabs tabs_;
    ovMenu* action_ = nullptr;
    ovMenu* face_ = nullptr;
    ovSlider* timing_ = nullptr;
    ovDirectionKnob* knob_ = nullptr;
    ovControl* knobBox_ = nullptr;
    ovSlider* lean_ = nullptr;
    ovSlider* offsetY_ = nullptr;
    ovSlider* offsetX_ = nullptr;
    ovCheckbox* commonCenter_ = nullptr;
    ovMenu* visibility_ = nullptr;
    ovSlider* visibilityTiming_ = nullptr;
};
