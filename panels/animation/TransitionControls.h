#pragma once

#include <map>
#include <string>
#include <vector>

#include "panels/animation/AnimSegmentKind.h"

class AnimSequenceParams;
class AnimSmoothingParams;
class AnimTransition;
class VellAnimPane;
class ovCaption;
class ovCheckbox;
class ovControl;
class ovDirectionKnob;
class ovEvent;
class ovMenu;
class ovSlider;

// The transition controls of the Animation Controls panel: the timing and paths columns of the object transition
// window (when each object sets off and how it eases; the arch, direction, overshoot, flattening and twist of its
// path, or the smoothing of keyframe-based paths), their easy twins in the transition strip, and the camera
// transition window that camera and warp transitions share. They show a transition's blocks and read them back;
// the panel owns the edit cycle around them.
class TransitionControls {
public:
    // The object transition window's timing column.
    static constexpr int kMinimizeRotations = 10107;
    static constexpr int kCascadeOrder = 10109;
    static constexpr int kKeyframeBased = 10120;
    static constexpr int kCascade = 10137;
    static constexpr int kStartGaps = 10139;
    static constexpr int kEndGaps = 10140;
    static constexpr int kClumpSize = 10141;
    static constexpr int kEase = 10142;
    static constexpr int kEaseAmount = 10145;
    // Its paths column.
    static constexpr int kStartSmoothing = 10121;
    static constexpr int kEndSmoothing = 10124;
    static constexpr int kArch = 10127;
    static constexpr int kArchCenter = 10129;
    static constexpr int kArchDirection = 10130;
    static constexpr int kOvershootStart = 10132;
    static constexpr int kOvershootEnd = 10133;
    static constexpr int kFlattenStart = 10134;
    static constexpr int kFlattenEnd = 10135;
    static constexpr int kTwist = 10136;
    static constexpr int kArchStyles = 10277;
    static constexpr int kDirectionStyles = 10278;
    // The easy strip's twins.
    static constexpr int kEasyCascadeOrder = 10110;
    static constexpr int kEasyStartSmoothing = 10122;
    static constexpr int kEasyEndSmoothing = 10125;
    static constexpr int kEasyArch = 10128;
    static constexpr int kEasyArchDirection = 10131;
    static constexpr int kEasyCascade = 10138;
    static constexpr int kEasyEase = 10143;
    // The camera transition window.
    static constexpr int kCameraStartSmoothing = 10123;
    static constexpr int kCameraEndSmoothing = 10126;
    static constexpr int kCameraEase = 10144;
    static constexpr int kCameraEaseAmount = 10146;
    // Cascade Order items: the item id less kBirthOrder is the stored launch type.
    static constexpr int kBirthOrder = 10111;
    static constexpr int kRandomOrder = 10113;
    static constexpr int kSelectionOrder = 10114;
    static constexpr int kReverseSelection = 10115;
    static constexpr int kRightToLeft = 10119;
    // Style items: the item id less one is the stored style.
    static constexpr int kSameForAll = 1;
    static constexpr int kRandomSpread = 6;
    // A spread style's second Arch value and second knob angle start this far from the first.
    static constexpr double kArchSpread = 20.0;
    static constexpr double kDirectionSpread = 90.0;

    TransitionControls(VellAnimPane* window, VellAnimPane* strip, VellAnimPane* cameraWindow,
                       std::vector<ovControl*>& owned);

    // The commands that write the sequence block and the path.
    static bool isSequenceOrPathCommand(int id);
    // Those applied at once by a click or a choice (one undo step each), as against the dragged controls.
    static bool isOneShot(int id) {
        return id == kMinimizeRotations || id == kCascadeOrder || id == kArchStyles || id == kDirectionStyles;
    }
    static bool isSmoothingCommand(int id) { return id == kStartSmoothing || id == kEndSmoothing; }
    static bool isEasyCommand(int id);
    static bool isCameraCommand(int id);

    // Fills every control from the transition: the camera window for any kind, the object transition controls
    // and the easy strip too, so that no control keeps values of a transition shown before.
    void load(const AnimTransition& transition);
    // Which of the paths column's and the strip's controls show: the smoothing ones for keyframe-based paths,
    // the arch ones otherwise; the easy cascade only for object transitions of keyframe-based paths.
    void showKeyframeBased(bool keyframeBased, bool objectTransition);
    // The camera window's captions, tool tips and right-hand part for a camera or a warp transition.
    void relabelCameraWindow(AnimSegmentKind kind);

    // The sequence fields the timing column shows, each slider value cut to a whole number.
    void readSequence(AnimSequenceParams& sequence) const;
    // The path's twelve values in the path's order, styles as stored (the item less one).
    void readPath(float values[12]) const;
    void readSmoothing(AnimSmoothingParams& smoothing) const;
    // The camera window's five values: start and end ease, ease amount, start and end smoothing.
    void readCameraTiming(AnimSequenceParams& sequence, AnimSmoothingParams& smoothing) const;
    // A style menu's choice: Arch shows two values exactly for a spread amount style, the knob two angles exactly
    // for a spread direction style; a value newly shown starts a step from the first one.
    void applyStyleChoice();
    // Copies an easy control into its advanced twin and turns the event into the twin's; false for an event that
    // has nothing to apply.
    bool mirrorEasy(ovEvent& event);
    bool keyframeBased() const;
    int cascadeOrderItem() const;

    // What the controls show, for the tests.
    ovSlider* slider(int id) const;
    ovMenu* menu(int id) const;
    ovDirectionKnob* knob(int id) const;
    ovCheckbox* checkbox(int id) const;
    bool isShown(const ovControl* control) const;
    std::string cameraTimingCaption() const;
    std::string cameraPathCaption() const;
    bool cameraRightPartShown() const;

private:
    void buildTiming(VellAnimPane* window);
    void buildPaths(VellAnimPane* window);
    void buildStrip(VellAnimPane* strip);
    void buildCameraWindow(VellAnimPane* window);
    ovSlider* addSlider(VellAnimPane* parent, int id, const char* title, int x, int y, int width, double minimum,
                        double maximum, double value, bool fields, bool twoValues);
    ovMenu* addMenu(VellAnimPane* parent, int id, const char* title, int x, int y, int width, bool styles);
    void setShown(ovControl* control, bool shown);
    template <class T>
    T* keep(T* control) {
        owned_.push_back(control);
        return control;
    }

    std::vector<ovControl*>& owned_;
    std::map<int, ovSlider*> sliders_;
    std::map<int, ovMenu*> menus_;
    std::map<int, ovDirectionKnob*> knobs_;
    std::map<const ovControl*, bool> shown_;
    ovCheckbox* minimizeRotations_ = nullptr;
    ovCheckbox* keyframeBased_ = nullptr;
    std::vector<ovControl*> archControls_;
    std::vector<ovControl*> smoothingControls_;
    ovCaption* cameraTiming_ = nullptr;
    ovCaption* cameraPath_ = nullptr;
    std::vector<ovControl*> cameraRightPart_;
};
