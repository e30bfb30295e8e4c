// The transition controls: where they stand in the object transition window, the easy strip and the camera window,
// how each maps onto the transition's sequence, smoothing and path blocks, and what a style choice makes of the
// Arch slider and the Arch Direction knob.
#include "panels/animation/TransitionControls.h"

#include "animation/AnimTransition.h"
#include "panels/animation/AnimControlColours.h"
#include "panels/animation/AnimUiText.h"
#include "panels/animation/VellAnimPane.h"
#include "panels/animation/AnimValueSlider.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovDirectionKnob.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovFill.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovSlider.h"

#include <algorithm>
#include <cmath>

namespace {

// mirrorEasy() compares an event's value with this and does not pass such an event of the cascade
// menu on to the window.
constexpr int kDragStart = -12345;
constexpr double kFullTurn = 360.0;
constexpr int kBarGrey = 117;
constexpr int kLineLight = 153;
constexpr int kLineDark = 102;
constexpr int kGroupGrey = 170;

ovRect at(int x, int y, int width, int height) {
    // For example, at(287, 41, 142, 69) spans 287 to 429 across and 41 to 110 down.
    return ovRect(x, y, x + width, y + height);
}

ovColor grey(int level) {
    // Multiplying by 257 stretches 0..255 over the full 16 bits: 255 becomes 65535 and 117 becomes
    // 30069.
    return ovColor(level * 257, level * 257, level * 257);
}

// Slider values are stored as whole numbers, cut toward zero.
double whole(double value) {
    // A slider at 49.9 is stored as 49. The smoothing and path values do not pass through here and
    // keep their fractions.
    return std::trunc(value);
}

// An angle of the knob, which counts whole turns, brought into 0..360.
double wrapped(double degrees) {
    // fmod keeps the sign of its first argument, hence the second step: 810 gives 90 at once,
    // while -90 stays -90 and needs a full turn added to become 270.
    const double turned = std::fmod(degrees, kFullTurn);
    return turned < 0 ? turned + kFullTurn : turned;
}

// One menu entry. The number only looks up the text, with the English wording passed along; the
// menu id comes from the entry's place in its table.
struct Item {
    int number;
    const char* text;
};

// The order is part of the stored data: an entry's position is the launchType that load() and
// readSequence() convert to and from. Random stands third and so is launchType 2. Moving an entry
// would change what existing transitions mean.
constexpr Item kCascadeItems[] = {{449, "Birth Order"},     {450, "Reverse Birth"},     {451, "Random"},
                                  {452, "Selection Order"}, {453, "Reverse Selection"}, {454, "Top to Bottom"},
                                  {455, "Bottom to Top"},   {456, "Left to Right"},     {457, "Right to Left"}};
// Used by both the arch and the direction menu. The position is the style number kept in the path,
// and position 0 is the one style with a single value; the others show two arrows.
constexpr Item kStyleItems[] = {{503, "Same For All"},     {504, "Even Spread"},        {505, "Reverse Spread"},
                                {506, "Two Point Spread"}, {507, "Three Point Spread"}, {508, "Random Spread"}};

// The short tip and the longer help of one control. A null help leaves the control's help text
// untouched.
struct Tips {
    const char* tip;
    const char* help;
};

// The texts from here on are shared between controls, so that a control and its twin in another
// window read the same. Each \r starts a new line.
constexpr const char* kOvershootHelp = "This value will change based on other\rsettings. It is best to look at the "
                                       "path while\ryou are adjusting it and stop when the path\rlooks right to you.";
constexpr const char* kFlattenHelp = "A value of 100 will completely flatten the\rcurve. A value of 200 will bend it "
                                     "in the\ropposite direction.";
constexpr const char* kSmoothingHelp = "A value of 0 gives you linear interpolation.\rHigher values give you curved "
                                       "interpolation.";
constexpr const char* kEaseTip = "Sets the start ease and end ease for the\rselected transition.";
constexpr const char* kEaseAmountTip = "Sets how extreme the ease is.";
constexpr const char* kStartSmoothingTip = "Adds smoothing to the beginning of the\rtransition segment.";
constexpr const char* kEndSmoothingTip = "Adds smoothing to the end of the\rtransition segment.";
constexpr const char* kCascadeOrderTip = "Cascade is a sequenced animation where\reach object moves at a different "
                                         "time.";
constexpr const char* kCascadeOrderHelp =
    "This menu sets the order in which objects\rwill move during a cascade.\r\rTo use the Selection Order option, "
    "first\rselect the objects in the order you want\rthem to cascade, then choose Selection\rOrder from the menu.";
constexpr const char* kCascadeTip = "Sets the amount of time delay between\reach object on the track.";
constexpr const char* kCascadeHelp =
    "0 means no delay so all objects move at the\rsame time.\r\r100 means each object will fully complete its\r"
    "motion before the next object starts to\rmove.\r\rLower values create a \"rope\" or \"chain\" type \rof "
    "animation.  Higher values create a \"type-\ron\" style of animation.";
constexpr const char* kEaseHelp =
    "The line represents the duration of the\rtransition segment.\r\rThe white arrow sets how long it takes the\r"
    "objects to ramp up to full speed.\r\rThe black arrow sets how long it takes the\robjects to slow down from "
    "full speed as they\rhit their next pose.";
constexpr const char* kEaseAmountHelp =
    "0 produces no ease.  Objects start and stop\rwith no acceleration.\r\r100 produces a lot of ease, where "
    "objects\rstart and stop moving very slowly.\r\r50 is a typical, gentle ease.";
constexpr const char* kArchTip = "Sets how much arch a path is given.";
constexpr const char* kDirectionTip = "Controls whether a path arches up, down\ror to the side.";
constexpr const char* kDirectionHelp = "An arch begins life pointing up.";
// The camera window's counterpart of kEaseHelp, which speaks of one move where the object window
// speaks of many objects.
constexpr const char* kMoveEaseHelp =
    "The line represents the duration of the\rtransition segment.\r\rThe white arrow sets how long it takes the\r"
    "move to ramp up to full speed.\r\rThe black arrow sets how long it takes the\rmove to slow down from full "
    "speed as it gets\rto the next pose.";
constexpr const char* kMoveEaseAmountHelp =
    "0 produces no ease. The move starts and\rstops with no acceleration.\r\r100 produces a lot of ease, where "
    "the move\rstarts and stops very slowly.\r\r50 is a typical, gentle ease.";

void setTips(ovControl* control, const Tips& tips) {
    control->setToolTip(tips.tip);
    if (tips.help != nullptr) control->setHelpText(tips.help);
}

template <size_t N>
void fill(ovMenu* menu, const Item (&items)[N], int firstId) {
    // Ids run on from firstId without gaps, so the chosen id minus firstId is the table index. The
    // other methods rely on this to turn a menu choice into a stored number and back.
    for (size_t i = 0; i < N; ++i) menu->addItem(animUiText(items[i].number, items[i].text), firstId + int(i));
    menu->selectItem(firstId);
}

void setChecked(ovCheckbox* box, bool checked) {
    if (checked)
        box->check();
    else
        box->uncheck();
}

// The second value goes to the slider even when only one arrow is wanted, and readPath() asks for
// it in either mode, so a transition's second arch amount is not left out while the style is Same
// For All.
void showTwoValues(ovSlider* slider, double first, double second, bool two) {
    slider->setRangeMode(two);
    slider->setValue(first);
    slider->setValue2(second);
}

// The angles are the knob's own, with the opposite sign to the path's. Callers that start from
// path data negate them first.
void showTwoAngles(ovDirectionKnob* knob, double first, double second, bool two) {
    knob->setTwoArrows(two);
    knob->setAngle1(first);
    knob->setAngle2(second);
}

} // namespace

// Builds the controls of all three panes before setting what is visible, because
// showKeyframeBased() looks controls up by id with at(), which throws for an id that has not been
// added yet.
TransitionControls::TransitionControls(VellAnimPane* window, VellAnimPane* strip, VellAnimPane* cameraWindow,
                                       std::vector<ovControl*>& owned)
    : owned_(owned) {
    buildTiming(window);
    buildPaths(window);
    buildStrip(strip);
    buildCameraWindow(cameraWindow);
    // Starts with the arch controls and the strip's cascade pair visible and the smoothing sliders
    // hidden.
    showKeyframeBased(false, true);
}

// Tells whether an id belongs to the object transition window's timing or path controls. The
// ranges also take in whatever is numbered between their ends, so a control given such an id is
// accepted without a change here.
bool TransitionControls::isSequenceOrPathCommand(int id) {
    return (id >= kMinimizeRotations && id <= kCascadeOrder) || id == kArch || id == kArchCenter ||
           id == kArchDirection || (id >= kOvershootStart && id <= kCascade) || (id >= kStartGaps && id <= kEase) ||
           id == kEaseAmount || id == kArchStyles || id == kDirectionStyles;
}

// These are the seven ids mirrorEasy() has cases for. An id added here needs a case there as well,
// or its change never reaches the full window's control.
bool TransitionControls::isEasyCommand(int id) {
    return id == kEasyCascadeOrder || id == kEasyStartSmoothing || id == kEasyEndSmoothing || id == kEasyArch ||
           id == kEasyArchDirection || id == kEasyCascade || id == kEasyEase;
}

// The four controls whose values readCameraTiming() collects.
bool TransitionControls::isCameraCommand(int id) {
    return id == kCameraStartSmoothing || id == kCameraEndSmoothing || id == kCameraEase || id == kCameraEaseAmount;
}

// Creates a slider with its title above and files it under its id, which is how the rest of the
// class finds it. Ids have to be unique across the window, the strip and the camera window: they
// share one map, and a second slider with the same id would take the first one's place.
ovSlider* TransitionControls::addSlider(VellAnimPane* parent, int id, const char* title, int x, int y, int width,
                                        double minimum, double maximum, double value, bool fields, bool twoValues) {
    ovSliderOptions options;
    options.minimum = minimum;
    options.maximum = maximum;
    options.value = value;
    options.editFields = fields;
    options.rangeMode = twoValues;
    options.labelMode = ovSlider::kTitleAbove;
    auto* slider = keep(makeAnimValueSlider(title, at(x, y, width, 28), parent, id, options));
    // Only sliders with edit fields become tab stops. The strip's sliders have none, so they are
    // left out.
    if (fields) parent->addTabStop(slider);
    sliders_[id] = slider;
    return slider;
}

// Creates either a style menu or a cascade order menu. The flag picks the table and its first id
// together, as the two must match for the id arithmetic in load() and the read methods.
ovMenu* TransitionControls::addMenu(VellAnimPane* parent, int id, const char* title, int x, int y, int width,
                                    bool styles) {
    auto* menu = keep(new ovMenu(at(x, y, width, 17), parent, id, 0, nullptr, false));
    menu->setTitle(title, true, false);
    if (styles)
        fill(menu, kStyleItems, kSameForAll);
    else
        fill(menu, kCascadeItems, kBirthOrder);
    menus_[id] = menu;
    return menu;
}

// Fills the left part of the window in two columns, at x = 4 and x = 139, with slider rows 32
// pixels apart. The values given here stand until load() puts in those of a transition.
void TransitionControls::buildTiming(VellAnimPane* window) {
    const ovColor colour = animControlColour(AnimControlColour::ObjectTransition);
    auto* caption = keep(new ovCaption(at(3, 5, 269, 26), window, animUiText(423, "   Timing"), 1, 0, &colour, true));
    caption->setToolTip("These settings control when objects\rstart moving within their transition.");
    ovCheckbox::Style box;
    minimizeRotations_ = keep(
        new ovCheckbox(at(142, 43, 127, 17), window, animUiText(447, "Minimize Rotations"), kMinimizeRotations, box));
    minimizeRotations_->check();
    setTips(minimizeRotations_, {"Reduces object rotations to the minimum\rneeded to move to the next pose.",
                                 "Used when objects are rotating too wildly."});
    setTips(addMenu(window, kCascadeOrder, animUiText(448, "Cascade Order"), 4, 65, 130, false),
            {kCascadeOrderTip, kCascadeOrderHelp});
    setTips(addSlider(window, kCascade, animUiText(460, "Cascade"), 4, 88, 130, 0, 100, 100, true, false),
            {kCascadeTip, kCascadeHelp});
    // The one timing slider with two arrows: the first is the start ease, the second marks where
    // the end ease begins.
    setTips(addSlider(window, kEase, animUiText(464, "Ease"), 4, 120, 130, 0, 100, 0, true, true),
            {kEaseTip, kEaseHelp});
    setTips(addSlider(window, kEaseAmount, animUiText(465, "Ease Amount"), 4, 152, 130, 0, 100, 0, true, false),
            {kEaseAmountTip, kEaseAmountHelp});
    setTips(addSlider(window, kStartGaps, animUiText(461, "Start Gaps"), 139, 88, 130, 0, 100, 0, true, false),
            {"Adds random timing irregularities.",
             "Used at the beginning of a cascade so\robjects don't begin moving in an overly-\rcomputed manner.\r\r"
             "Makes some objects leave a little later\rthan others."});
    setTips(addSlider(window, kEndGaps, animUiText(462, "End Gaps"), 139, 120, 130, 0, 100, 0, true, false),
            {"Adds random timing irregularities.",
             "Used to put a little randomness into the end\rof a cascading transition.\r\rMakes some objects arrive "
             "a little quicker\rthan others."});
    // Stops at 25 where the other timing sliders go to 100, as the value is a number of objects
    // and not a percentage.
    setTips(addSlider(window, kClumpSize, animUiText(463, "Clump Size"), 139, 152, 130, 0, 25, 0, true, false),
            {"Makes objects cascade in little groups.",
             "Used to make cascades less regular.\r\rThe Clump Size value is the maximum\rnumber of objects that "
             "will move as a clump."});
    keep(new ovFill(at(278, 5, 2, 210), window, grey(kBarGrey), false));
}

// Builds two sets of controls that share the same area: the arch set and the two smoothing
// sliders. Each set is gathered in its own list so that showKeyframeBased() can show one and hide
// the other.
void TransitionControls::buildPaths(VellAnimPane* window) {
    const ovColor colour = animControlColour(AnimControlColour::ObjectTransition);
    auto* caption = keep(new ovCaption(at(286, 5, 299, 26), window, animUiText(459, "   Paths"), 1, 0, &colour, true));
    caption->setToolTip("These settings control the curve and\rdirection of the motion paths.");
    keyframeBased_ = keep(
        new ovCheckbox(at(450, 10, 100, 17), window, animUiText(466, "Keyframe-Based"), kKeyframeBased, {}, &colour));
    setTips(keyframeBased_, {"When this is on, the shape of the path is\rcreated based on an object's position "
                             "at\reach pose.",
                             "When doing keyframe-based animation,\rposes are typically a single frame long.\r\rIt "
                             "takes at least 3 poses to get a curved\rpath."});
    // The grey backgrounds behind the arch and direction groups join the arch list too; otherwise
    // empty boxes would remain when the arch controls are hidden.
    archControls_.push_back(keep(new ovFill(at(287, 41, 142, 69), window, grey(kGroupGrey), false)));
    archControls_.push_back(keep(new ovFill(at(443, 41, 142, 69), window, grey(kGroupGrey), false)));
    ovSlider* arch = addSlider(window, kArch, animUiText(469, "Arch"), 288, 49, 139, 0, 100, 0, true, false);
    arch->setToolTip(kArchTip);
    ovMenu* archStyles = addMenu(window, kArchStyles, animUiText(501, "Arch Styles"), 294, 85, 128, true);
    setTips(archStyles, {"Choose how the arches are applied to\reach object on the track.",
                         "Same For All gives the same amount of arch\rto every object on the track.\r\rA Spread Style "
                         "gives each object a different\ramount of arch.\r\rWhen a Spread Style is selected the "
                         "Arch\rslider will show two arrows for you to set\rthe range of arches."});
    // Unlike the other sliders this one goes below zero, since the belly of the arch can move
    // toward either pose.
    ovSlider* center =
        addSlider(window, kArchCenter, animUiText(470, "Arch Center"), 287, 114, 143, -100, 100, 0, true, false);
    setTips(center, {"Moves the \"belly\" of the arch.",
                     "Negative values move the belly toward the\rstart pose.  Positive values move the belly\rtoward "
                     "the end pose."});
    ovSlider* overshootStart =
        addSlider(window, kOvershootStart, animUiText(472, "Overshoot Start"), 287, 146, 143, 0, 360, 0, true, false);
    setTips(overshootStart,
            {"Makes the path bend in the opposite\rdirection at the beginning of the transition.", kOvershootHelp});
    ovSlider* flattenStart =
        addSlider(window, kFlattenStart, animUiText(474, "Flatten Start"), 287, 178, 143, 0, 200, 0, true, false);
    setTips(flattenStart, {"Removes the curve at the beginning of\rthe path.", kFlattenHelp});
    auto* knob = keep(new ovDirectionKnob(animUiText(471, "Arch Direction"), at(450, 43, 128, 40), window,
                                          kArchDirection, 0, 0, false, false));
    setTips(knob, {kDirectionTip, kDirectionHelp});
    // Knobs have no add helper, so they are entered in the map by hand. Without this, load() and
    // readPath() would throw when they look the knob up.
    knobs_[kArchDirection] = knob;
    ovMenu* directionStyles =
        addMenu(window, kDirectionStyles, animUiText(502, "Direction Styles"), 450, 85, 128, true);
    setTips(directionStyles,
            {"Choose how the direction angles are\rapplied to each object on the track.",
             "Same For All uses the same arch direction\rfor every object on the track.\r\rA Spread Style gives "
             "each object a different\rarch direction.\r\rWhen a Spread Style is selected the Arch\rDirection knob "
             "will show two arrows for you\rto set the range of directions."});
    ovSlider* twist = addSlider(window, kTwist, animUiText(476, "Twist"), 443, 114, 143, 0, 360, 0, true, false);
    setTips(twist, {"Turns a path into a corkscrew.", "There must be some amount of Arch in\rorder to see the "
                                                      "twisting."});
    ovSlider* overshootEnd =
        addSlider(window, kOvershootEnd, animUiText(473, "Overshoot End"), 443, 146, 143, 0, 360, 0, true, false);
    setTips(overshootEnd,
            {"Makes the path bend in the opposite\rdirection at the end of the transition.", kOvershootHelp});
    ovSlider* flattenEnd =
        addSlider(window, kFlattenEnd, animUiText(475, "Flatten End"), 443, 178, 143, 0, 200, 0, true, false);
    setTips(flattenEnd, {"Removes the curve at the end of the path.", kFlattenHelp});
    // The list type is spelled out because the pointers are of different control classes and no
    // common type could be deduced. A new control that only makes sense for arches belongs in this
    // list, or it would stay visible among the smoothing sliders.
    for (ovControl* control : std::initializer_list<ovControl*>{arch, archStyles, center, overshootStart, flattenStart,
                                                                knob, directionStyles, twist, overshootEnd, flattenEnd})
        archControls_.push_back(control);
    // Stands exactly where Arch Center does, and End Smoothing where Twist does, so the two sets
    // must never be shown together.
    ovSlider* startSmoothing =
        addSlider(window, kStartSmoothing, animUiText(467, "Start Smoothing"), 287, 114, 143, 0, 100, 100, true, false);
    setTips(startSmoothing, {kStartSmoothingTip, kSmoothingHelp});
    ovSlider* endSmoothing =
        addSlider(window, kEndSmoothing, animUiText(468, "End Smoothing"), 443, 114, 143, 0, 100, 100, true, false);
    setTips(endSmoothing, {kEndSmoothingTip, kSmoothingHelp});
    smoothingControls_ = {startSmoothing, endSmoothing};
    for (int bar = 0; bar < 2; ++bar) keep(new ovFill(at(591 + bar * 5, 5, 2, 210), window, grey(kBarGrey), false));
}

// Builds the easy strip, a short selection of the window's controls under ids of their own. Arch
// and Start Smoothing both stand at x = 650, and the direction knob overlaps End Smoothing;
// showKeyframeBased() decides which pair is seen.
void TransitionControls::buildStrip(VellAnimPane* strip) {
    // Each divider is a light line with a dark one directly to its right, at 311 and 312 and again
    // at 632 and 633.
    for (int x : {311, 632}) {
        keep(new ovFill(at(x, 5, 1, 46), strip, grey(kLineLight), false));
        keep(new ovFill(at(x + 1, 5, 1, 46), strip, grey(kLineDark), false));
    }
    setTips(addSlider(strip, kEasyEase, "Ease", 158, 20, 143, 0, 100, 0, false, true), {kEaseTip, kEaseHelp});
    setTips(addSlider(strip, kEasyCascade, "Cascade", 320, 20, 143, 0, 100, 100, false, false),
            {kCascadeTip, kCascadeHelp});
    ovMenu* order = addMenu(strip, kEasyCascadeOrder, animUiText(448, "Cascade Order"), 486, 20, 128, false);
    setTips(order, {kCascadeOrderTip, kCascadeOrderHelp});
    ovSlider* arch = addSlider(strip, kEasyArch, "Arch", 650, 20, 139, 0, 100, 0, false, false);
    arch->setToolTip(kArchTip);
    auto* knob = keep(
        new ovDirectionKnob("Arch Direction", at(810, 10, 128, 40), strip, kEasyArchDirection, 0, 0, false, false));
    setTips(knob, {kDirectionTip, kDirectionHelp});
    knobs_[kEasyArchDirection] = knob;
    ovSlider* start = addSlider(strip, kEasyStartSmoothing, "Start Smoothing", 650, 20, 139, 0, 100, 100, false, false);
    setTips(start, {kStartSmoothingTip, kSmoothingHelp});
    ovSlider* end = addSlider(strip, kEasyEndSmoothing, "End Smoothing", 805, 20, 139, 0, 100, 100, false, false);
    setTips(end, {kEndSmoothingTip, kSmoothingHelp});
}

// Builds the window used for both camera and warp transitions. It starts with camera wording; the
// two captions are kept in members because relabelCameraWindow() changes their text and colour.
void TransitionControls::buildCameraWindow(VellAnimPane* window) {
    const ovColor colour = animControlColour(AnimControlColour::CameraTransition);
    cameraTiming_ =
        keep(new ovCaption(at(3, 5, 269, 26), window, animUiText(424, "   Camera Timing"), 1, 0, &colour, true));
    cameraTiming_->setToolTip("The length of the transition segment sets\rthe time to move between poses.");
    setTips(addSlider(window, kCameraEase, animUiText(464, "Ease"), 4, 41, 130, 0, 100, 0, true, true),
            {kEaseTip, kMoveEaseHelp});
    setTips(addSlider(window, kCameraEaseAmount, animUiText(465, "Ease Amount"), 139, 41, 130, 0, 100, 0, true, false),
            {kEaseAmountTip, kMoveEaseAmountHelp});
    cameraPath_ =
        keep(new ovCaption(at(286, 5, 299, 26), window, animUiText(425, "   Camera Path"), 1, 0, &colour, true));
    cameraPath_->setToolTip("Sets the smoothing for how the\rparameters change.");
    setTips(addSlider(window, kCameraStartSmoothing, animUiText(467, "Start Smoothing"), 287, 41, 143, 0, 100, 100,
                      true, false),
            {kStartSmoothingTip, kSmoothingHelp});
    setTips(addSlider(window, kCameraEndSmoothing, animUiText(468, "End Smoothing"), 443, 41, 143, 0, 100, 100, true,
                      false),
            {kEndSmoothingTip, kSmoothingHelp});
    keep(new ovFill(at(278, 5, 2, 210), window, grey(kBarGrey), false));
    // The two bars and the empty caption to their right are collected so that they can be hidden
    // together for a warp transition.
    for (int bar = 0; bar < 2; ++bar)
        cameraRightPart_.push_back(keep(new ovFill(at(591 + bar * 5, 5, 2, 210), window, grey(kBarGrey), false)));
    cameraRightPart_.push_back(keep(new ovCaption(at(604, 5, 229, 26), window, "", 1, 0, &colour, true)));
}

// Notes the state as well as applying it, because isShown() answers from this record. A control
// shown or hidden directly would leave the record out of step.
void TransitionControls::setShown(ovControl* control, bool shown) {
    shown_[control] = shown;
    if (shown)
        control->show();
    else
        control->hide();
}

bool TransitionControls::isShown(const ovControl* control) const {
    const auto found = shown_.find(control);
    // A control that never went through setShown() has no entry and counts as shown.
    return found == shown_.end() || found->second;
}

// Swaps the smoothing sliders for the arch controls, or back, in the window and the strip at once.
// It goes by its arguments and neither reads nor sets the Keyframe-Based box, so the caller keeps
// the two in agreement.
void TransitionControls::showKeyframeBased(bool keyframe, bool objectTransition) {
    setShown(sliders_.at(kEasyStartSmoothing), keyframe);
    setShown(sliders_.at(kEasyEndSmoothing), keyframe);
    setShown(sliders_.at(kEasyArch), !keyframe);
    setShown(knobs_.at(kEasyArchDirection), !keyframe);
    for (ovControl* control : smoothingControls_) setShown(control, keyframe);
    for (ovControl* control : archControls_) setShown(control, !keyframe);
    // The strip's cascade pair disappears in one case only: keyframe-based and not an object
    // transition. The Cascade controls in the full window are not touched.
    const bool easyCascade = !keyframe || objectTransition;
    setShown(sliders_.at(kEasyCascade), easyCascade);
    setShown(menus_.at(kEasyCascadeOrder), easyCascade);
}

// Turns the shared window over to warp or camera transitions. The same controls serve both, so
// whatever the warp branch changes the camera branch has to set again, or warp wording would
// linger on a camera transition. Any kind other than WarpTransition gets the camera texts.
void TransitionControls::relabelCameraWindow(AnimSegmentKind kind) {
    ovSlider* ease = sliders_.at(kCameraEase);
    ovSlider* amount = sliders_.at(kCameraEaseAmount);
    ovSlider* start = sliders_.at(kCameraStartSmoothing);
    ovSlider* end = sliders_.at(kCameraEndSmoothing);
    const bool warp = kind == AnimSegmentKind::WarpTransition;
    const ovColor colour =
        animControlColour(warp ? AnimControlColour::WarpTransition : AnimControlColour::CameraTransition);
    cameraTiming_->setColor(&colour);
    cameraPath_->setColor(&colour);
    // The part right of the double bar is there for camera transitions only.
    for (ovControl* control : cameraRightPart_) setShown(control, !warp);
    if (warp) {
        cameraTiming_->setText("  Warp Timing");
        cameraTiming_->setToolTip("Controls how the warp blending speeds\rup or slows down between warp poses.");
        cameraTiming_->setHelpText("");
        cameraPath_->setText("  Warp Interpolation");
        cameraPath_->setToolTip("Sets how smoothly the warp\rparameters change.\r\rA setting of 0 creates "
                                "linear\rblending from pose to pose.\r\rA setting of 100 creates smooth\rtransitions "
                                "between poses.");
        cameraPath_->setHelpText("");
        ease->setHelpText("The line represents the duration\rof the transition segment.\r\rThe white arrow sets how "
                          "long\rit takes the warp to start changing.\r\rThe black arrow sets how long\rit takes the "
                          "warp to finish changing\ras it gets to the next pose.");
        amount->setHelpText("0 produces no Ease. Warp blending\rstarts and stops abruptly.\r\r100 produces a lot of "
                            "Ease, where\r the warp blending starts and stops\rvery slowly, but changes "
                            "quickly\rin the center of the transition.\r\r50 is a typical, gentle ease.");
        start->setToolTip("Adds smoothing to the beginning\rof the transition segment.");
        end->setToolTip("Adds smoothing to the end\rof the transition segment.");
        return;
    }
    cameraTiming_->setText("  Camera Timing");
    cameraTiming_->setToolTip("These controls adjust how the\rcamera speeds up and slows down\rduring the transition.");
    cameraTiming_->setHelpText("Set poses to control the\rmovement of the camera.\r\rThe length of the camera "
                               "transition\rsets the time it takes for the\rcamera to move between poses.\r\rIf you "
                               "need the camera to move\rfaster, make the transition shorter.");
    cameraPath_->setText("  Camera Path");
    cameraPath_->setToolTip("These controls adjust the shape\rof the camera's path.");
    cameraPath_->setHelpText("Changes will affect only the\rselected transition segment,\rnot the entire path.");
    ease->setToolTip(kEaseTip);
    ease->setHelpText(kMoveEaseHelp);
    amount->setToolTip(kEaseAmountTip);
    amount->setHelpText(kMoveEaseAmountHelp);
    start->setToolTip(kStartSmoothingTip);
    end->setToolTip(kEndSmoothingTip);
    for (ovSlider* smoothing : {start, end})
        smoothing->setHelpText("A value of 0 gives you straight path.\rHigher values give you curved path.");
}

// Copies one transition into the window, the strip and the camera window together, so that twins
// start out equal. It ticks the Keyframe-Based box to match but leaves visibility alone; that
// takes a separate call to showKeyframeBased().
void TransitionControls::load(const AnimTransition& transition) {
    const AnimSequenceParams& sequence = transition.sequence;
    const AnimSmoothingParams& smoothing = transition.smoothing;
    // The end ease is measured back from the end of the segment, while the slider measures from
    // the start. An endEase of 30 puts the second arrow at 70, and readSequence() turns 70 back
    // into 30.
    const double easeEnd = 100.0 - sequence.endEase;
    for (int id : {kEase, kEasyEase, kCameraEase}) showTwoValues(sliders_.at(id), sequence.startEase, easeEnd, true);
    // Only two sliders here, as the strip has no Ease Amount.
    for (int id : {kEaseAmount, kCameraEaseAmount}) sliders_.at(id)->setValue(sequence.easeAmount);
    for (int id : {kStartSmoothing, kEasyStartSmoothing, kCameraStartSmoothing})
        sliders_.at(id)->setValue(smoothing.startSmooth);
    for (int id : {kEndSmoothing, kEasyEndSmoothing, kCameraEndSmoothing})
        sliders_.at(id)->setValue(smoothing.endSmooth);
    setChecked(minimizeRotations_, sequence.minimizeRotations);
    // Guards against a launchType the menu has no entry for: 2 selects Random, -1 is raised to 0
    // and selects Birth Order, and a number past the end selects Right to Left.
    const int order = kBirthOrder + std::clamp(static_cast<int>(sequence.launchType), 0, kRightToLeft - kBirthOrder);
    for (int id : {kCascadeOrder, kEasyCascadeOrder}) menus_.at(id)->selectItem(order);
    // What the user sees as Cascade is stored as overlap; likewise Clump Size is stored as clumps
    // and Flatten as pinch.
    for (int id : {kCascade, kEasyCascade}) sliders_.at(id)->setValue(sequence.overlap);
    sliders_.at(kStartGaps)->setValue(sequence.startGaps);
    sliders_.at(kEndGaps)->setValue(sequence.endGaps);
    sliders_.at(kClumpSize)->setValue(sequence.clumps);

    const AnimPath& path = transition.path;
    setChecked(keyframeBased_, transition.doAutoSmooth);
    // A spread needs the two ends of a range, so any style but Same puts the second arrow on the
    // slider.
    const bool twoValues = path.bowAmountStyle != AnimPath::Same;
    for (int id : {kArch, kEasyArch}) showTwoValues(sliders_.at(id), path.bowAmount, path.bowAmount2, twoValues);
    // The style number is the offset into the menu: style 2 selects the third entry, Reverse
    // Spread.
    menus_.at(kArchStyles)->selectItem(kSameForAll + path.bowAmountStyle);
    sliders_.at(kArchCenter)->setValue(path.bowCenter);
    const bool twoAngles = path.bowDirectionStyle != AnimPath::Same;
    // Path and knob turn in opposite directions: a bowDirection of 45 is shown as -45. readPath()
    // negates again, so both places must change together.
    for (int id : {kArchDirection, kEasyArchDirection})
        showTwoAngles(knobs_.at(id), -path.bowDirection, -path.bowDirection2, twoAngles);
    menus_.at(kDirectionStyles)->selectItem(kSameForAll + path.bowDirectionStyle);
    sliders_.at(kOvershootStart)->setValue(path.startOvershoot);
    sliders_.at(kOvershootEnd)->setValue(path.endOvershoot);
    sliders_.at(kFlattenStart)->setValue(path.startPinch);
    sliders_.at(kFlattenEnd)->setValue(path.endPinch);
    sliders_.at(kTwist)->setValue(path.twist);
}

// Collects the timing settings from the full window only. A change made on the strip counts here
// only after mirrorEasy() has copied it over.
void TransitionControls::readSequence(AnimSequenceParams& sequence) const {
    sequence.minimizeRotations = minimizeRotations_->isChecked();
    // cascadeOrderItem() never returns an id outside the menu's range, so the difference always
    // matches an entry of the cascade table.
    sequence.launchType = static_cast<AnimSequenceParams::LaunchType>(cascadeOrderItem() - kBirthOrder);
    sequence.overlap = whole(sliders_.at(kCascade)->value());
    sequence.startGaps = whole(sliders_.at(kStartGaps)->value());
    sequence.endGaps = whole(sliders_.at(kEndGaps)->value());
    sequence.clumps = whole(sliders_.at(kClumpSize)->value());
    sequence.startEase = whole(sliders_.at(kEase)->value());
    // The cut comes before the subtraction, which matters for fractions: a second arrow at 69.6
    // becomes 69 and gives an end ease of 31, where subtracting first would give 30.
    sequence.endEase = 100.0 - whole(sliders_.at(kEase)->value2());
    sequence.easeAmount = whole(sliders_.at(kEaseAmount)->value());
}

// Writes the path settings of the full window into an array that must have room for twelve floats.
// Whoever reads the array depends on the order below.
void TransitionControls::readPath(float values[12]) const {
    const ovSlider* arch = sliders_.at(kArch);
    const ovDirectionKnob* knob = knobs_.at(kArchDirection);
    // Slots 0 to 2 hold the arch amounts and style, 3 the center, 4 to 6 the directions and their
    // style, 7 and 8 the overshoots, 9 and 10 the flattening and 11 the twist, with start before
    // end in each pair.
    const double all[12] = {arch->value(),
                            arch->value2(),
                            static_cast<double>(menus_.at(kArchStyles)->currentId() - kSameForAll),
                            sliders_.at(kArchCenter)->value(),
                            -knob->angle1(),
                            -knob->angle2(),
                            static_cast<double>(menus_.at(kDirectionStyles)->currentId() - kSameForAll),
                            sliders_.at(kOvershootStart)->value(),
                            sliders_.at(kOvershootEnd)->value(),
                            sliders_.at(kFlattenStart)->value(),
                            sliders_.at(kFlattenEnd)->value(),
                            sliders_.at(kTwist)->value()};
    // Everything is worked out in double first and narrowed in this one place, the style numbers
    // included.
    for (int i = 0; i < 12; ++i) values[i] = static_cast<float>(all[i]);
}

void TransitionControls::readSmoothing(AnimSmoothingParams& smoothing) const {
    smoothing.startSmooth = sliders_.at(kStartSmoothing)->value();
    smoothing.endSmooth = sliders_.at(kEndSmoothing)->value();
}

// Fills only what the camera window has controls for. Launch order, overlap, gaps, clumps and
// rotation handling stay as the caller passed them in.
void TransitionControls::readCameraTiming(AnimSequenceParams& sequence, AnimSmoothingParams& smoothing) const {
    const ovSlider* ease = sliders_.at(kCameraEase);
    sequence.startEase = whole(ease->value());
    sequence.endEase = 100.0 - whole(ease->value2());
    sequence.easeAmount = whole(sliders_.at(kCameraEaseAmount)->value());
    smoothing.startSmooth = sliders_.at(kCameraStartSmoothing)->value();
    smoothing.endSmooth = sliders_.at(kCameraEndSmoothing)->value();
}

// Brings the arch sliders and direction knobs in line with the two style menus. The menus exist
// only in the full window, but the strip's twins are adjusted too, so that they offer the same
// number of arrows.
void TransitionControls::applyStyleChoice() {
    const bool twoValues = menus_.at(kArchStyles)->currentId() > kSameForAll;
    const bool twoAngles = menus_.at(kDirectionStyles)->currentId() > kSameForAll;
    for (int id : {kArch, kEasyArch}) {
        ovSlider* arch = sliders_.at(id);
        // Has to be asked before the mode is set, as afterwards the two would always agree. Going
        // from Even Spread to Reverse Spread is no change, so the second value the user has set
        // survives; only a switch between one and two arrows places it anew.
        const bool changed = arch->isRangeMode() != twoValues;
        arch->setRangeMode(twoValues);
        // The second value stays on the slider, however near its end the first one stands.
        if (changed) arch->setValue2(std::min(arch->value() + kArchSpread, arch->maximum()));
    }
    for (int id : {kArchDirection, kEasyArchDirection}) {
        ovDirectionKnob* knob = knobs_.at(id);
        const bool changed = knob->hasTwoArrows() != twoAngles;
        knob->setTwoArrows(twoAngles);
        // The first angle may include whole turns, so the sum is brought back into one turn: 400
        // becomes 40. The first arrow itself is left as it stands.
        if (changed) knob->setAngle2(wrapped(knob->angle1() + kDirectionSpread));
    }
}

// Carries a change on the strip over to the matching control in the full window, then rewrites the
// event's command id to that control's. The caller can go on as if the window had been used, and
// the read methods find the new value. False means that nothing was copied and the event is
// unchanged.
bool TransitionControls::mirrorEasy(ovEvent& event) {
    switch (event.commandId) {
    case kEasyCascadeOrder:
        // This event comes without a choice to copy, so it keeps its strip id and the window's
        // menu stays as it is.
        if (event.value == kDragStart) return false;
        menus_.at(kCascadeOrder)->selectItem(menus_.at(kEasyCascadeOrder)->currentId());
        event.commandId = kCascadeOrder;
        return true;
    case kEasyStartSmoothing:
    case kEasyEndSmoothing:
    // These three have a single value each, so copying the first value is enough.
    case kEasyCascade: {
        const int twin = event.commandId == kEasyStartSmoothing ? kStartSmoothing
                         : event.commandId == kEasyEndSmoothing ? kEndSmoothing
                                                                : kCascade;
        sliders_.at(twin)->setValue(sliders_.at(event.commandId)->value());
        event.commandId = twin;
        return true;
    }
    case kEasyArch:
    // Both arrows are copied but not the range mode: the ease sliders always have two arrows, and
    // load() and applyStyleChoice() set the mode of both arch sliders together.
    case kEasyEase: {
        const ovSlider* easy = sliders_.at(event.commandId);
        ovSlider* twin = sliders_.at(event.commandId == kEasyArch ? kArch : kEase);
        twin->setValue(easy->value());
        twin->setValue2(easy->value2());
        event.commandId = twin->id();
        return true;
    }
    case kEasyArchDirection: {
        const ovDirectionKnob* easy = knobs_.at(kEasyArchDirection);
        // No sign change here, unlike in load(), because both sides are knob angles.
        showTwoAngles(knobs_.at(kArchDirection), easy->angle1(), easy->angle2(), easy->hasTwoArrows());
        event.commandId = kArchDirection;
        return true;
    }
    default: return false;
    }
}

// The state of the box itself, which may differ from what is visible until showKeyframeBased() has
// been called with it.
bool TransitionControls::keyframeBased() const {
    return keyframeBased_->isChecked();
}

int TransitionControls::cascadeOrderItem() const {
    const int item = menus_.at(kCascadeOrder)->currentId();
    // An id outside the cascade entries falls back to Birth Order, so readSequence() never stores
    // a negative or too large launchType.
    return item >= kBirthOrder && item <= kRightToLeft ? item : kBirthOrder;
}

// Finds sliders of all three panes, as they share the map. An unknown id gives null, where the
// at() calls elsewhere in the class would throw.
ovSlider* TransitionControls::slider(int id) const {
    const auto found = sliders_.find(id);
    return found != sliders_.end() ? found->second : nullptr;
}

// Covers the cascade and style menus of the window and the cascade menu of the strip; null for
// other ids.
ovMenu* TransitionControls::menu(int id) const {
    const auto found = menus_.find(id);
    return found != menus_.end() ? found->second : nullptr;
}

// Knows two ids, the window's direction knob and the strip's; null for the rest.
ovDirectionKnob* TransitionControls::knob(int id) const {
    const auto found = knobs_.find(id);
    return found != knobs_.end() ? found->second : nullptr;
}

// The two boxes live in members and not in a map, so a further checkbox needs a line here.
ovCheckbox* TransitionControls::checkbox(int id) const {
    if (id == kMinimizeRotations) return minimizeRotations_;
    if (id == kKeyframeBased) return keyframeBased_;
    return nullptr;
}

// Returns the caption as it is at present, with its leading spaces; relabelCameraWindow() switches
// it between camera and warp wording.
std::string TransitionControls::cameraTimingCaption() const {
    return cameraTiming_->text();
}

std::string TransitionControls::cameraPathCaption() const {
    return cameraPath_->text();
}

bool TransitionControls::cameraRightPartShown() const {
    // One control can speak for the whole group because relabelCameraWindow() shows or hides them
    // together. The list is never empty here, since the constructor puts three controls into it.
    return isShown(cameraRightPart_.front());
}
