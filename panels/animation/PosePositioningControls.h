#pragma once

#include <map>
#include <vector>

#include "foundation/Vector3.h"

class AnimPoseSettings;
class VellAnimPane;
class ovPictureButton;
class ovCapEd;
class ovCaption;
class ovCheckbox;
class ovControl;
class ovDirection;
class ovEvent;
class ovMenu;
class ovRect;
class ovRotation;
class ovScale;
class ovSlider;
class ovWindow;

// Makes the direction pointer of the move; the program hands in its shaded arrow, tests take the bare control.
using PoseDirectionFactory = ovDirection* (*)(const ovRect& rect, ovWindow* parent, int id);

// The controls of the object pose window that arrange a track's objects at a pose (start at the centre, bunch or
// spread, randomise, shuffle, distribute over a shape, scale, rotate, move along a direction) and their easy twins
// in the object pose strip. They show a pose's settings block and read a staging block back; the panel owns the
// edit cycle around them.
class PosePositioningControls {
public:
    // Advanced controls.
    static constexpr int kStartAtCenter = 10184;
    static constexpr int kSpread = 10185;
    static constexpr int kShuffle = 10187;
    static constexpr int kDistribute = 10195;
    static constexpr int kSliderA = 10210;
    static constexpr int kSliderB = 10211;
    static constexpr int kSliderC = 10212;
    static constexpr int kBendMenu = 10213;
    static constexpr int kSlideBox = 10214;
    static constexpr int kRandomize = 10217;
    static constexpr int kLocalScale = 10219;
    static constexpr int kGlobalScale = 10220;
    static constexpr int kXyzBox = 10221;
    static constexpr int kMoveX = 10222;
    static constexpr int kMoveY = 10223;
    static constexpr int kMoveZ = 10224;
    static constexpr int kMoveSlider = 10225;
    static constexpr int kDirection = 10227;
    static constexpr int kCommonRotation = 10233;
    static constexpr int kLocalRotation = 10234;
    // Easy twins.
    static constexpr int kEasySpread = 10186;
    static constexpr int kEasyShuffle = 10188;
    static constexpr int kEasyRandomize = 10218;
    static constexpr int kEasyMove = 10226;
    static constexpr int kUpArrow = 10228;
    static constexpr int kLeftArrow = 10229;
    static constexpr int kDownArrow = 10230;
    static constexpr int kRightArrow = 10231;
    static constexpr int kForwardBackward = 10232;
    static constexpr int kEasyRotation = 10235;
    // Menu items.
    static constexpr int kShuffleNone = 10189;
    static constexpr int kMixItUp = 10194;
    static constexpr int kShuffleItemBase = 10188;
    static constexpr int kHorizontalBend = 10216;
    static constexpr int kVerticalBend = 10215;
    // The spin buttons of the X, Y, Z fields report their field's id plus this.
    static constexpr int kSpinOffset = 10000;

    PosePositioningControls(VellAnimPane* window, VellAnimPane* strip, std::vector<ovControl*>& owned,
                            PoseDirectionFactory makeDirection);

    static bool isAdvancedCommand(int id);
    static bool isEasyCommand(int id);
    // Commands applied at once by a click or a choice (one undo step each), as against dragged controls, whose
    // drag start records the step.
    static bool isOneShot(int id);

    // The staging block from the controls; for a command of the X, Y, Z fields the move is derived from them
    // first. False when a field holds no finite number: nothing is read then.
    bool read(AnimPoseSettings& staging, int command);
    // Shows the pose's settings. The pose is not written: a type of 0 shows as "None".
    void load(const AnimPoseSettings& settings);
    void reset();
    // The distribution's sliders and bend controls for the type shown; with `chosen` the menu's choice becomes the
    // type shown, and one that differs from the type shown before gets its defaults.
    void updateDistribution(bool chosen);
    // Copies an easy control into its advanced twin and turns the event into the twin's; false for an event
    // that has nothing to apply.
    bool mirrorEasy(ovEvent& event);

    // What the controls show, for the tests.
    ovSlider* slider(int id) const;
    ovMenu* menu(int id) const;
    ovCheckbox* checkbox(int id) const;
    ovCapEd* moveField(int id) const;
    ovDirection* direction() const { return direction_; }
    ovRotation* rotation(int id) const;
    ovScale* scale(int id) const;
    bool isShown(const ovControl* control) const;
    int pressedArrow() const { return pressedArrow_; }
    ovPictureButton* arrow(int id) const {
        return id >= kUpArrow && id <= kForwardBackward ? arrows_[id - kUpArrow] : nullptr;
    }
    bool showsBackward() const { return backward_; }

private:
    void buildWindow(VellAnimPane* window);
    void buildDistribution(VellAnimPane* window);
    void buildMove(VellAnimPane* window);
    void buildStrip(VellAnimPane* strip);
    void setShown(ovControl* control, bool shown);
    void showXyzFields(bool shown);
    void deriveMoveFromFields(const Vector3& typed);
    void showArrowsFor(double elevation, double azimuth);
    void pressArrow(int id, bool backward);
    template <class T>
    T* keep(T* control) {
        owned_.push_back(control);
        return control;
    }

    std::vector<ovControl*>& owned_;
    PoseDirectionFactory makeDirection_;
    std::map<const ovControl*, bool> shown_;
    ovCheckbox* startAtCenter_ = nullptr;
    ovSlider* spread_ = nullptr;
    ovSlider* randomize_ = nullptr;
    ovMenu* shuffle_ = nullptr;
    ovMenu* distribute_ = nullptr;
    ovSlider* sliderA_ = nullptr;
    ovSlider* sliderB_ = nullptr;
    ovSlider* sliderC_ = nullptr;
    ovMenu* bendMenu_ = nullptr;
    ovCheckbox* slideBox_ = nullptr;
    ovCaption* bendCaptions_[2] = {};
    ovScale* globalScale_ = nullptr;
    ovScale* localScale_ = nullptr;
    ovCheckbox* xyzBox_ = nullptr;
    ovCapEd* moveFields_[3] = {};
    ovSlider* moveSlider_ = nullptr;
    ovDirection* direction_ = nullptr;
    ovRotation* commonRotation_ = nullptr;
    ovRotation* localRotation_ = nullptr;
    ovSlider* easySpread_ = nullptr;
    ovSlider* easyRandomize_ = nullptr;
    ovMenu* easyShuffle_ = nullptr;
    ovRotation* easyRotation_ = nullptr;
    ovSlider* easyMove_ = nullptr;
    ovPictureButton* arrows_[5] = {};
    // The distribution type shown: the menu's choice, or a type the menu does not offer that a pose holds.
    int shownType_ = 10196;
    int pressedArrow_ = kForwardBackward;
    bool backward_ = false;
};
