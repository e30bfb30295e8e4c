// The pose positioning controls: where they stand in the object pose window and the easy strip, what they read
// into a staging settings block and how they show a pose's block.
#include "panels/animation/PosePositioningControls.h"

#include "animation/AnimPoseSettings.h"
#include "panels/animation/AnimControlColours.h"
#include "panels/animation/AnimUiText.h"
#include "panels/animation/VellAnimPane.h"
#include "panels/animation/AnimValueSlider.h"
#include "panels/animation/PoseControlResources.h"
#include "toolkit/ovCapEd.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovDirection.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovFill.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovPictureButton.h"
#include "toolkit/ovRotation.h"
#include "toolkit/ovScrollButton.h"
#include "toolkit/ovScale.h"
#include "toolkit/ovSlider.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr const char* kCaptionTip = "Puts objects into position.";
constexpr const char* kCaptionHelp =
    "A Pose is like a keyframe but it\rworks on any number of objects.\r\rUse the Pose controls when you\rwant to "
    "make multiple versions\rof an animation.\r\rMoving objects by dragging in\rthe preview window is called\r"
    "Tweaking, and will prevent you\rfrom reusing an animation.\r\rObjects move from one Pose\rto the next, based "
    "on the\rTransition between the Poses.\r\rThe Pose controls do NOT animate,\rthey are only used to position\r"
    "objects. For instance if you set\rtwo poses 360 apart the object\rwon't move because 0 and 360\rare the same "
    "position.";
constexpr const char* kStartTip = "Moves all objects on the track to the\rcenter of the world";
constexpr const char* kStartHelp =
    "This option is used to establish a\rcommon starting point for all objects.\r\rIf you are creating animation "
    "templates\rwhich will be reused in the future, be\rsure to have this option turned ON.\r\rObjects are rarely "
    "created right at the\rcenter of the world.  This feature moves\rthem to the center so no matter where\rthey "
    "were created, they will be at a\rstandard starting point for the rest of\rthe Posing.";
constexpr const char* kSpreadTip = "Moves objects closer together\ror farther apart";
constexpr const char* kSpreadHelp = "This control doesn't work if you\rare also using a Distribution.";
constexpr const char* kRandomizeTip = "Moves objects away from their\rstarting position.";
constexpr const char* kRandomizeHelp = "The Randomize value sets the max\rdistance the objects will be moved.";
constexpr const char* kShuffleTip = "Exchanges object positions";
constexpr const char* kShuffleHelp =
    "Mix 2 shuffles objects in pairs of 2.\rMix 3 shuffles objects in groups of 3.\rMix It Up randomly shuffles all "
    "objects.\r\rHint: use low numbers to keep words sort of\rreadable. Use Mix It Up to totally scramble\rwords.";
constexpr const char* kDistributeTip = "Spreads objects across a base shape.";
constexpr const char* kDistributeHelp =
    "Cylinder Wrap acts a little differently than\rthe others.  It's best to start with a page of\rtext or a page "
    "of Illustrator objects. Cylinder\rWrap then distributes the positions of these\robjects around a cylinder.  "
    "It doesn't bend\rthe individual objects, it rotates them to\rform an arc or a cylinder.";
constexpr const char* kSlideTip = "When using a Pose Action this option will\rmake the objects appear to slide "
                                  "along\rthe surface of the cylinder.";
constexpr const char* kScaleHelp =
    "Drag the Red lines for X scaling.\r\rDrag the Green lines for Y scaling.\r\rDrag the Blue lines for Z "
    "scaling.\r\rDrag the center crosshair to scale\rproportionally.\r\rDouble click the box to Reset the "
    "values.\r\rYou can also drag in the number fields to\rscrub the values.";
constexpr const char* kMoveTip = "Sets how far objects will be moved away\rfrom their starting positions.";
constexpr const char* kMoveHelp =
    "The slider sets the amount, the pointer sets\rthe direction.\r\rClick the XYZ box to move by number.\r\rDrag "
    "the white circle to set the direction of\rthe move. Double click to point backward.\r\rIf you are setting up "
    "animation presets be\rsure to use the controls in the Pose\rPositioning window, instead of dragging\robjects "
    "in the 3D preview window.\r\rIf you don't use these controls, Kinemora\rwon't be able to position new objects "
    "in a\rrepeatable way.";
// The strip has arrows in place of the XYZ box and the draggable pointer, so its help differs from
// kMoveHelp in those paragraphs.
constexpr const char* kEasyMoveHelp =
    "The slider sets the amount, the pointer sets\rthe direction.\r\rClick the directional arrow to set the "
    "direction\rof the move.\r\rIf you are setting up animation presets be\rsure to use the controls in the Pose\r"
    "Positioning window, instead of dragging\robjects in the 3D preview window.\r\rIf you don't use these "
    "controls, Kinemora\rwon't be able to position new objects in a\rrepeatable way.";
constexpr const char* kDirectionHelp =
    "Drag inside the circle to rotate the direction\rpointer.\r\rDouble click to point the arrow backwards.\r\r"
    "Click on the edge of the circle to point the\rarrow directly to the side.";
constexpr const char* kRotationHelp =
    "Drag the Red oval for X rotation.\r\rDrag the Green oval for Y rotation.\r\rDrag the Blue circle for Z "
    "rotation.\r\rDrag the center crosshair to rotate randomly.\r\rDouble click the control to Reset the "
    "values.\r\rYou can also drag in the number fields to\rscrub the values.";
// Leaves out the paragraph on the number fields that kRotationHelp ends with.
constexpr const char* kEasyRotationHelp =
    "Drag the Red oval for X rotation.\r\rDrag the Green oval for Y rotation.\r\rDrag the Blue circle for Z "
    "rotation.\r\rDrag the center crosshair to rotate randomly.\r\rDouble click the control to Reset the values.";

// An 8-bit grey. Times 257 it fills 16 bits, so 170 becomes 43690, hex AAAA.
constexpr int kGroupGrey = 170;

// Works in the pane's own coordinates, with no origin added: at(538, 42, 45, 45) gives left 538,
// top 42, right 583 and bottom 87.
ovRect at(int x, int y, int width, int height) {
    return ovRect(x, y, x + width, y + height);
}

// Builds a slider with one value and its title above. Slider C starts this way as well;
// updateDistribution() gives it a second end when a round shape needs one.
ovSlider* makeSlider(ovWindow* parent, const char* title, const ovRect& rect, int id, double minimum, double maximum,
                     double value, bool fields) {
    ovSliderOptions options;
    options.minimum = minimum;
    options.maximum = maximum;
    options.value = value;
    options.editFields = fields;
    options.labelMode = ovSlider::kTitleAbove;
    return makeAnimValueSlider(title, rect, parent, id, options);
}

// The window's menu and the strip's menu are both filled here, so they share item ids. load()
// selects the same id in both, and mirrorEasy() passes the current id from one to the other, which
// works only while the two lists stay alike.
void fillShuffle(ovMenu* menu) {
    menu->setTitle(animUiText(354, "Shuffle"), true, false);
    const char* names[] = {"None", "Mix 2", "Mix 3", "Mix 4", "Mix 5", "Mix It Up"};
    for (int i = 0; i < 6; ++i) menu->addItem(animUiText(355 + i, names[i]), PosePositioningControls::kShuffleNone + i);
    menu->selectItem(PosePositioningControls::kShuffleNone);
}

// A typed number, or false for a text that holds no finite number.
bool readFinite(ovEditField* field, double* value) {
    // strtod takes the number at the start of the text, so "12abc" reads as 12. An empty text
    // leaves `end` at the start and is refused. "inf", "nan" and an overflowing "1e999" do parse,
    // and the finite test refuses them. On failure `value` is not written.
    char buffer[ovEditField::kTextSize] = {};
    field->getText(buffer, sizeof buffer);
    char* end = nullptr;
    const double parsed = std::strtod(buffer, &end);
    if (end == buffer || !std::isfinite(parsed)) return false;
    *value = parsed;
    return true;
}

struct ArrowPlace {
    int id;
    int x, y;
    int releasedPicture, pressedPicture;
    const char* tip;
    // The pointer angles the arrow stands for. mirrorEasy() sets them on a click, and
    // showArrowsFor() compares them exactly to find the arrow to press.
    double elevation, azimuth;
};
// The forward / backward button pressed after a double click shows the arrow coming out of the screen.
constexpr int kBackwardPicture = 1066;

// The order has to follow the ids from kUpArrow on, since mirrorEasy() finds an entry by the
// command id less kUpArrow. arrows_ uses the same indices, so a button and its entry here belong
// together.
constexpr ArrowPlace kArrows[] = {
    {PosePositioningControls::kUpArrow, 916, 5, 1044, 1045, "Click this arrow to move objects up.", 90, 0},
    {PosePositioningControls::kLeftArrow, 902, 19, 1046, 1055, "Click this arrow to move objects to the left.", 0, 90},
    {PosePositioningControls::kDownArrow, 916, 33, 1056, 1057, "Click this arrow to move objects down.", -90, 0},
    {PosePositioningControls::kRightArrow, 930, 19, 1058, 1059, "Click this arrow to move objects to the right.", 0,
     -90},
    {PosePositioningControls::kForwardBackward, 916, 19, 1051, 1052,
     "Click this arrow to move objects forwards and\rbackwards.\r\rSingle click to move objects forward.\r\rDouble "
     "click to move objects backwards.",
     0, 0},
};

} // namespace

// The window and the strip put their controls into the same `owned` list. The factory is stored
// before buildWindow(), because buildMove() calls it, and the pictures are registered before the
// strip's arrow buttons name them.
PosePositioningControls::PosePositioningControls(VellAnimPane* window, VellAnimPane* strip,
                                                 std::vector<ovControl*>& owned, PoseDirectionFactory makeDirection)
    : owned_(owned), makeDirection_(makeDirection) {
    registerPoseControlResources();
    buildWindow(window);
    buildStrip(strip);
}

// The range tests lean on the numeric order of the ids: whatever lies between kSliderA and
// kSlideBox, or between kLocalScale and kMoveSlider, counts as a command of the window. A new id
// placed inside one of these ranges is accepted without a change here.
bool PosePositioningControls::isAdvancedCommand(int id) {
    return id == kStartAtCenter || id == kSpread || id == kShuffle || id == kDistribute ||
           (id >= kSliderA && id <= kSlideBox) || id == kRandomize || (id >= kLocalScale && id <= kMoveSlider) ||
           id == kDirection || id == kCommonRotation || id == kLocalRotation;
}

// The commands of the strip. mirrorEasy() turns them into the window's commands before read() can
// use them.
bool PosePositioningControls::isEasyCommand(int id) {
    return id == kEasySpread || id == kEasyShuffle || id == kEasyRandomize || id == kEasyMove ||
           (id >= kUpArrow && id <= kForwardBackward) || id == kEasyRotation;
}

// Commands that apply at once, with no drag to wait for. The arrows are listed by their own ids,
// and mirrorEasy() renames them to kDirection, which is not listed, so an arrow has to be tested
// before it is renamed. The strip's shuffle menu is the other way round: it counts under kShuffle,
// the id it has after mirrorEasy().
bool PosePositioningControls::isOneShot(int id) {
    return id == kStartAtCenter || id == kShuffle || id == kDistribute || id == kBendMenu || id == kSlideBox ||
           (id >= kXyzBox && id <= kMoveZ) || (id >= kUpArrow && id <= kForwardBackward);
}

void PosePositioningControls::buildWindow(VellAnimPane* window) {
    const ovColor colour = animControlColour(AnimControlColour::ObjectPose);
    auto* caption =
        keep(new ovCaption(at(3, 5, 582, 26), window, animUiText(348, "     Pose Positioning"), 1, 0, &colour, true));
    caption->setToolTip(kCaptionTip);
    caption->setHelpText(kCaptionHelp);
    const ovColor group(kGroupGrey * 257, kGroupGrey * 257, kGroupGrey * 257);
    // The four grey groups are made before the controls that stand on them: general placing,
    // distribution, scale, and move with rotation.
    for (const ovRect& box : {at(4, 34, 128, 182), at(144, 34, 126, 182), at(282, 34, 98, 182), at(390, 34, 195, 182)})
        keep(new ovFill(box, window, group, false));

    startAtCenter_ = keep(
        new ovCheckbox(at(8, 40, 120, 17), window, animUiText(352, "Start At Center"), kStartAtCenter, {}, &group));
    startAtCenter_->setToolTip(kStartTip);
    startAtCenter_->setHelpText(kStartHelp);
    // The range has to equal that of the strip's slider, because values are copied between the two
    // unscaled. The same holds for Randomize and Move.
    spread_ =
        keep(makeSlider(window, animUiText(353, "Bunch/Spread"), at(6, 66, 124, 34), kSpread, -200, 300, 0, true));
    spread_->setToolTip(kSpreadTip);
    spread_->setHelpText(kSpreadHelp);
    randomize_ =
        keep(makeSlider(window, animUiText(388, "Randomize"), at(6, 110, 124, 34), kRandomize, 0, 100, 0, true));
    randomize_->setToolTip(kRandomizeTip);
    randomize_->setHelpText(kRandomizeHelp);
    shuffle_ = keep(new ovMenu(at(8, 160, 120, 17), window, kShuffle, 0, nullptr, false));
    fillShuffle(shuffle_);
    shuffle_->setToolTip(kShuffleTip);
    shuffle_->setHelpText(kShuffleHelp);
    window->addTabStop(spread_);
    window->addTabStop(randomize_);

    // Called at this point so that the tab stops are added from left to right: sliders A to C come
    // after Randomize and before the scales. buildMove() further down is placed for the same
    // reason.
    buildDistribution(window);

    globalScale_ = keep(
        new ovScale(animUiText(390, "Global Scale"), at(284, 38, 94, 86), window, kGlobalScale, 100, 100, 100, true));
    globalScale_->setToolTip("Scales all objects on the track as though\rthey were one big group.");
    globalScale_->setHelpText(kScaleHelp);
    localScale_ = keep(
        new ovScale(animUiText(389, "Local Scale"), at(284, 128, 94, 86), window, kLocalScale, 100, 100, 100, true));
    localScale_->setToolTip("Scales each object individually around its\rown center.");
    localScale_->setHelpText(kScaleHelp);
    window->addTabStop(globalScale_);
    window->addTabStop(localScale_);

    buildMove(window);

    // The common rotation is stored as globalCenterRotation and the local one as
    // localCenterRotation. The strip has a counterpart for the local one alone.
    commonRotation_ = keep(new ovRotation(animUiText(396, "Rotate\rAround\rCommon\rCenter"), at(392, 112, 95, 102),
                                          window, kCommonRotation, 0, 0, 0, 45, true));
    commonRotation_->setToolTip("Rotates all objects on the track as though\rthey were one big group.");
    commonRotation_->setHelpText(kRotationHelp);
    localRotation_ = keep(new ovRotation(animUiText(397, "Rotate\rAround\rLocal\rCenters"), at(489, 112, 95, 102),
                                         window, kLocalRotation, 0, 0, 0, 45, true));
    localRotation_->setToolTip("Rotates each object individually around its\rown center.");
    localRotation_->setHelpText(kRotationHelp);
    window->addTabStop(commonRotation_);
    window->addTabStop(localRotation_);
}

void PosePositioningControls::buildDistribution(VellAnimPane* window) {
    distribute_ = keep(new ovMenu(at(154, 51, 110, 17), window, kDistribute, 0, nullptr, false));
    distribute_->setTitle(animUiText(361, "Distribute"), true, false);
    // The item ids are the stored distribution types themselves, so currentId() needs no
    // conversion. The text numbers are written out, as they do not run on without gaps: 355, then
    // 363 to 368, then 372.
    struct Item {
        int number;
        const char* text;
        int id;
    } items[] = {{355, "None", AnimPoseSettings::None},
                 {363, "Horizontal Line", AnimPoseSettings::HorizontalLine},
                 {364, "Vertical Line", AnimPoseSettings::VerticalLine},
                 {365, "Circle X", AnimPoseSettings::CircleX},
                 {366, "Circle Y", AnimPoseSettings::CircleY},
                 {367, "Circle Z", AnimPoseSettings::CircleZ},
                 {368, "Square", AnimPoseSettings::Square},
                 {372, "Cylinder Wrap", AnimPoseSettings::Cylinder}};
    for (const Item& item : items) distribute_->addItem(animUiText(item.number, item.text), item.id);
    distribute_->selectItem(AnimPoseSettings::None);
    distribute_->setToolTip(kDistributeTip);
    distribute_->setHelpText(kDistributeHelp);

    sliderA_ = keep(makeSlider(window, "", at(146, 74, 122, 34), kSliderA, 100, 1000, 100, true));
    sliderA_->setCurve(true, 0.0);
    sliderB_ = keep(makeSlider(window, "", at(146, 112, 122, 34), kSliderB, 0, 100, 50, true));
    sliderC_ = keep(makeSlider(window, "", at(146, 150, 122, 34), kSliderC, 1, 10, 1, true));
    // Disabled because the menu starts at None, which gives the three sliders no meaning.
    // updateDistribution() enables them once a shape is shown.
    for (ovSlider* slider : {sliderA_, sliderB_, sliderC_}) {
        slider->disable();
        window->addTabStop(slider);
    }
    // Stands on the place of slider B, as the check box and its captions stand on that of slider
    // C. updateDistribution() shows one set or the other.
    bendMenu_ = keep(new ovMenu(at(150, 114, 114, 17), window, kBendMenu, 0, nullptr, false));
    bendMenu_->addItem("Horizontal Bend", kHorizontalBend);
    bendMenu_->addItem("Vertical Bend", kVerticalBend);
    bendMenu_->selectItem(kHorizontalBend);
    bendMenu_->setToolTip("The Bend Direction");
    const ovColor group(kGroupGrey * 257, kGroupGrey * 257, kGroupGrey * 257);
    slideBox_ = keep(new ovCheckbox(at(150, 170, 17, 17), window, "", kSlideBox, {}, &group));
    slideBox_->check();
    slideBox_->setToolTip(kSlideTip);
    // The check box has no text of its own; these two captions beside it are its label, on two
    // lines.
    bendCaptions_[0] = keep(new ovCaption(at(170, 166, 96, 12), window, animUiText(386, "Rotate Around"), 0, 0));
    bendCaptions_[1] = keep(new ovCaption(at(170, 180, 96, 12), window, animUiText(387, "Cylinder Center"), 0, 0));
    // These belong to the cylinder alone, so they start hidden.
    for (ovControl* control : {static_cast<ovControl*>(bendMenu_), static_cast<ovControl*>(slideBox_),
                               static_cast<ovControl*>(bendCaptions_[0]), static_cast<ovControl*>(bendCaptions_[1])})
        setShown(control, false);
}

// The move can be given in two ways that share one place: a slider with a pointer, or the X, Y and
// Z fields. The XYZ box chooses between them, and load() shows the chosen set.
void PosePositioningControls::buildMove(VellAnimPane* window) {
    keep(new ovCaption(at(400, 40, 30, 17), window, animUiText(395, "Move"), 0, 0));
    const ovColor group(kGroupGrey * 257, kGroupGrey * 257, kGroupGrey * 257);
    xyzBox_ = keep(new ovCheckbox(at(439, 38, 40, 17), window, animUiText(391, "XYZ"), kXyzBox, {}, &group));
    xyzBox_->setToolTip("Reveals the XYZ value fields.");
    const char* names[] = {"X", "Y", "Z"};
    const char* tips[] = {"Moves objects along the X-axis.", "Moves objects along the Y-axis.",
                          "Moves objects along the Z-axis."};
    // The three ids and the three text numbers run on in axis order, and moveField() turns an id
    // back into an index the same way. The fields stand 58 apart, at 412, 470 and 528.
    for (int axis = 0; axis < 3; ++axis) {
        ovCapEdLayout layout;
        layout.x = 412 + axis * 58;
        layout.y = 72;
        layout.captionWidth = 10;
        layout.editWidth = 44;
        moveFields_[axis] =
            keep(new ovCapEd(window, kMoveX + axis, animUiText(392 + axis, names[axis]), layout, 0, 1, 10));
        moveFields_[axis]->setPartsToolTip(tips[axis]);
    }
    // Needs the three fields to exist. They overlap the slider made next, which is the one shown
    // while the XYZ box is off.
    showXyzFields(false);
    moveSlider_ = keep(makeSlider(window, "", at(391, 55, 141, 28), kMoveSlider, 0, 2000, 0, true));
    moveSlider_->setToolTip(kMoveTip);
    moveSlider_->setHelpText(kMoveHelp);
    window->addTabStop(moveSlider_);
    const ovRect pointer = at(538, 42, 45, 45);
    // The caller may supply its own kind of pointer; without a factory a plain ovDirection is
    // made. Either one goes into `owned` through keep().
    direction_ = keep(makeDirection_ != nullptr ? makeDirection_(pointer, window, kDirection)
                                                : new ovDirection("", pointer, window, kDirection, 0, 0, true));
    direction_->setToolTip("Direction pointer.");
    direction_->setHelpText(kDirectionHelp);
}

// The strip repeats some of the window's controls in short form. read() does not look at them:
// mirrorEasy() carries a change over to the window's control first, and load() fills both.
void PosePositioningControls::buildStrip(VellAnimPane* strip) {
    ovSlider* sliders[3] = {};
    // Ids, titles and ranges of the three strip sliders. Their order matters, as the results are
    // assigned to the members by index below. Move is the one with number fields.
    struct StripSlider {
        int id;
        const char* title;
        int x;
        double minimum, maximum;
        bool fields;
    } places[] = {{kEasySpread, animUiText(353, "Bunch/Spread"), 158, -200, 300, false},
                  {kEasyRandomize, animUiText(388, "Randomize"), 320, 0, 100, false},
                  {kEasyMove, animUiText(395, "Move"), 758, 0, 2000, true}};
    for (int i = 0; i < 3; ++i) {
        sliders[i] = keep(makeSlider(strip, places[i].title, at(places[i].x, 20, i == 2 ? 141 : 143, 28), places[i].id,
                                     places[i].minimum, places[i].maximum, 0, places[i].fields));
        strip->addTabStop(sliders[i]);
    }
    easySpread_ = sliders[0];
    easySpread_->setToolTip(kSpreadTip);
    easySpread_->setHelpText(kSpreadHelp);
    easyRandomize_ = sliders[1];
    easyRandomize_->setToolTip(kRandomizeTip);
    easyRandomize_->setHelpText(kRandomizeHelp);
    easyMove_ = sliders[2];
    easyMove_->setToolTip(kMoveTip);
    easyMove_->setHelpText(kEasyMoveHelp);
    easyShuffle_ = keep(new ovMenu(at(486, 20, 128, 17), strip, kEasyShuffle, 0, nullptr, false));
    fillShuffle(easyShuffle_);
    easyShuffle_->setToolTip(kShuffleTip);
    easyShuffle_->setHelpText(kShuffleHelp);
    // A counterpart of the window's local rotation, without number fields.
    easyRotation_ = keep(new ovRotation(animUiText(397, "Rotate\rAround\rLocal\rCenters"), at(652, 2, 87, 50), strip,
                                        kEasyRotation, 0, 0, 0, 45, false));
    easyRotation_->setToolTip("Rotates each object individually around its\rown center.");
    easyRotation_->setHelpText(kEasyRotationHelp);
    for (int i = 0; i < 5; ++i) {
        arrows_[i] = keep(new ovPictureButton(at(kArrows[i].x, kArrows[i].y, 14, 14), strip, kArrows[i].id, 0));
        arrows_[i]->setNormalPicture(kArrows[i].releasedPicture);
        // The middle arrow alone reports a double click, which mirrorEasy() reads as a backward
        // move.
        arrows_[i]->setDoubleClickNotifies(kArrows[i].id == kForwardBackward);
        arrows_[i]->setToolTip(kArrows[i].tip);
    }
}

// ---- shown and enabled states, kept here since a window inside a hidden frame reports itself hidden

void PosePositioningControls::setShown(ovControl* control, bool shown) {
    // Records the wish and applies it to the control, so isShown() can answer without asking the
    // window. A direct show() or hide() elsewhere would leave the record out of date.
    shown_[control] = shown;
    if (shown)
        control->show();
    else
        control->hide();
}

bool PosePositioningControls::isShown(const ovControl* control) const {
    const auto found = shown_.find(control);
    // A control never passed to setShown() has no entry and counts as shown, as the spread slider
    // does.
    return found == shown_.end() || found->second;
}

// The caption, the edit field and the spin button are set one by one along with the field, so
// isShown() also gives the right answer for the parts.
void PosePositioningControls::showXyzFields(bool shown) {
    for (ovCapEd* field : moveFields_) {
        setShown(field, shown);
        setShown(field->caption(), shown);
        setShown(field->field(), shown);
        setShown(field->spinButton(), shown);
    }
}

// ---- reading

bool PosePositioningControls::read(AnimPoseSettings& staging, int command) {
    // The block stores a move as a distance and a direction, so a typed field is first turned into
    // the slider and pointer that are read further down. The three fields are parsed whichever one
    // was changed. If one holds no finite number, the read stops before the controls or `staging`
    // are touched.
    if (command == kMoveX || command == kMoveY || command == kMoveZ) {
        Vector3 typed;
        double* components[3] = {&typed.x, &typed.y, &typed.z};
        for (int axis = 0; axis < 3; ++axis)
            if (!readFinite(moveFields_[axis]->field(), components[axis])) return false;
        deriveMoveFromFields(typed);
    }
    staging.moveToCenter = startAtCenter_->isChecked();
    staging.spread = spread_->value();
    staging.shuffleSeed = command == kShuffle ? 0 : 1;
    const int shuffleItem = shuffle_->currentId();
    // The way back from load(): Mix It Up is stored as -1, None as 0 and the others as the item id
    // less kShuffleItemBase. Both places have to change together.
    staging.shuffleType = shuffleItem == kMixItUp       ? -1
                          : shuffleItem <= kShuffleNone ? 0
                                                        : shuffleItem - kShuffleItemBase;
    // Taken from shownType_ and not from the menu, so a loaded type that the menu does not offer
    // survives an edit of another control.
    staging.distributeType = shownType_;
    staging.distributeSize = sliderA_->value();
    staging.distributeParam1 = sliderB_->value();
    staging.distributeParam2 = sliderC_->value();
    // The second end of slider C, which has a meaning for the round shapes.
    staging.distributeParam2b = sliderC_->value2();
    staging.distributeMenu1 = bendMenu_->currentId();
    staging.distributeCheck1 = slideBox_->isChecked();
    staging.randomizeSeed = command == kRandomize ? 0 : 1;
    staging.randomizeDistance = randomize_->value();
    // Stored so that load() knows which of the two sets of move controls to show.
    staging.moveXYZ = xyzBox_->isChecked();
    staging.moveDistance = moveSlider_->value();
    double a = 0.0, b = 0.0;
    direction_->getAngles(&a, &b);
    // x holds the elevation and y the azimuth, in the order in which load() hands them back to
    // setAngles(); z is not used. The same direction is stored as a vector below.
    staging.moveDirection = {a, b, 0.0};
    direction_->getVector(&staging.moveDirectionVector.x, &staging.moveDirectionVector.y,
                          &staging.moveDirectionVector.z);
    staging.localScale = localScale_->values();
    staging.globalScale = globalScale_->values();
    staging.globalCenterRotation = commonRotation_->values();
    staging.localCenterRotation = localRotation_->values();
    return true;
}

// The fields give the move as a vector: its length is the distance and the pointer points along it. The pointer
// takes X negated, the pointer's own handedness; loading negates it back, so a typed X comes back unchanged.
void PosePositioningControls::deriveMoveFromFields(const Vector3& typed) {
    // A typed move of (3, 4, 0) becomes (-3, 4, 0) with length 5, so the slider shows 5. On
    // loading, a pointer vector of (-0.6, 0.8, 0) times 5, with X negated, gives 3 and 4 again.
    const Vector3 pointed{-typed.x, typed.y, typed.z};
    const double length = std::sqrt(pointed.x * pointed.x + pointed.y * pointed.y + pointed.z * pointed.z);
    moveSlider_->setValue(length);
    easyMove_->setValue(length);
    // A zero vector has no direction, so the pointer goes back to straight ahead.
    if (length > 0.0)
        direction_->putVector(pointed.x, pointed.y, pointed.z);
    else
        direction_->setAngles(0.0, 0.0);
}

// ---- showing

void PosePositioningControls::load(const AnimPoseSettings& settings) {
    if (settings.moveToCenter)
        startAtCenter_->check();
    else
        startAtCenter_->uncheck();
    spread_->setValue(settings.spread);
    easySpread_->setValue(settings.spread);
    randomize_->setValue(settings.randomizeDistance);
    easyRandomize_->setValue(settings.randomizeDistance);
    // The way back from read(): a negative type selects Mix It Up, a positive one is added to
    // kShuffleItemBase, and 0 selects None.
    const int shuffleItem = settings.shuffleType < 0   ? kMixItUp
                            : settings.shuffleType > 0 ? kShuffleItemBase + settings.shuffleType
                                                       : kShuffleNone;
    shuffle_->selectItem(shuffleItem);
    easyShuffle_->selectItem(shuffleItem);
    // A type never set shows as "None"; the pose keeps its 0, which the evaluation reads as "None" too.
    shownType_ = settings.distributeType <= 0 ? static_cast<int>(AnimPoseSettings::None) : settings.distributeType;
    distribute_->selectItem(shownType_);
    // Has to follow shownType_ and come before the values. It sets the titles, ranges and range
    // mode for the shape and zeroes sliders for None and the cylinder, which would wipe values set
    // earlier.
    updateDistribution(false);
    sliderA_->setValue(settings.distributeSize);
    sliderB_->setValue(settings.distributeParam1);
    sliderC_->setValue(settings.distributeParam2);
    sliderC_->setValue2(settings.distributeParam2b);
    bendMenu_->selectItem(settings.distributeMenu1);
    if (settings.distributeCheck1)
        slideBox_->check();
    else
        slideBox_->uncheck();

    if (settings.moveXYZ)
        xyzBox_->check();
    else
        xyzBox_->uncheck();
    // The slider and pointer on one side and the fields on the other take turns on the same place.
    setShown(moveSlider_, !settings.moveXYZ);
    setShown(direction_, !settings.moveXYZ);
    showXyzFields(settings.moveXYZ);
    // Set even when the slider is hidden, because read() takes the distance and the direction from
    // the slider and the pointer in both modes.
    moveSlider_->setValue(settings.moveDistance);
    easyMove_->setValue(settings.moveDistance);
    direction_->setAngles(settings.moveDirection.x, settings.moveDirection.y);
    if (settings.moveXYZ) {
        double x = 0.0, y = 0.0, z = 0.0;
        // Depends on setAngles() just above: the vector comes from the pointer as now loaded and
        // not from the block's stored vector.
        direction_->getVector(&x, &y, &z);
        // The pointer took X negated (see deriveMoveFromFields): the field shows it back the right way round.
        const double vector[3] = {-x, y, z};
        // Scaling the direction by the distance gives the amount along the axis. This takes the
        // pointer's vector to have length 1.
        for (int axis = 0; axis < 3; ++axis) moveFields_[axis]->setValue(vector[axis] * settings.moveDistance);
    }
    localScale_->setValues(settings.localScale);
    globalScale_->setValues(settings.globalScale);
    commonRotation_->setValues(settings.globalCenterRotation);
    localRotation_->setValues(settings.localCenterRotation);
    // The strip follows the local rotation; the common one has no counterpart there.
    easyRotation_->setValues(settings.localCenterRotation);
    showArrowsFor(settings.moveDirection.x, settings.moveDirection.y);
}

void PosePositioningControls::reset() {
    startAtCenter_->uncheck();
    for (ovSlider* slider : {spread_, easySpread_, randomize_, easyRandomize_, moveSlider_, easyMove_})
        slider->setValue(0.0);
    shuffle_->selectItem(kShuffleNone);
    easyShuffle_->selectItem(kShuffleNone);
    distribute_->selectItem(AnimPoseSettings::None);
    // Set by hand along with the menu, since read() takes the type from here.
    shownType_ = AnimPoseSettings::None;
    bendMenu_->selectItem(kHorizontalBend);
    // The three values equal the ones buildDistribution() creates the sliders with.
    sliderA_->setValue(100.0);
    sliderB_->setValue(50.0);
    sliderC_->setValue(1.0);
    slideBox_->check();
    xyzBox_->uncheck();
    showXyzFields(false);
    direction_->setAngles(0.0, 0.0);
    for (ovRotation* rotation : {commonRotation_, localRotation_, easyRotation_}) rotation->setValues({0.0, 0.0, 0.0});
}

// ---- the arrows of the easy strip

void PosePositioningControls::showArrowsFor(double elevation, double azimuth) {
    for (const ArrowPlace& arrow : kArrows) {
        if (arrow.elevation == elevation && arrow.azimuth == azimuth) {
            pressArrow(arrow.id, false);
            return;
        }
    }
    // Backward has no entry in the table; it is the middle arrow in its second state.
    if (elevation == 0.0 && azimuth == 180.0) {
        pressArrow(kForwardBackward, true);
        return;
    }
    // No arrow has the id 0, so this releases the five of them.
    pressArrow(0, false);
}

// Draws one arrow pressed and the others released. The normal picture itself is swapped, so the
// arrow stays pressed after the mouse button is let go.
void PosePositioningControls::pressArrow(int id, bool backward) {
    pressedArrow_ = id;
    backward_ = backward;
    for (int i = 0; i < 5; ++i) {
        const ArrowPlace& arrow = kArrows[i];
        // The middle arrow has two pressed pictures, one for forward and one for backward.
        const int pressedPicture = arrow.id == kForwardBackward && backward ? kBackwardPicture : arrow.pressedPicture;
        arrows_[i]->setNormalPicture(arrow.id == id ? pressedPicture : arrow.releasedPicture);
        arrows_[i]->refresh();
    }
}

// Copies a strip control's value to its counterpart in the window and renames the event to that
// control's command. The copy is needed because read() looks at the window's controls alone. True
// means the event now carries a window command; on false it is unchanged.
bool PosePositioningControls::mirrorEasy(ovEvent& event) {
    switch (event.commandId) {
    case kEasySpread:
        spread_->setValue(easySpread_->value());
        event.commandId = kSpread;
        return true;
    case kEasyRandomize:
        randomize_->setValue(easyRandomize_->value());
        event.commandId = kRandomize;
        return true;
    case kEasyMove:
        moveSlider_->setValue(easyMove_->value());
        event.commandId = kMoveSlider;
        return true;
    case kEasyRotation:
        // Goes to the local rotation, the one the strip's control stands for.
        localRotation_->setValues(easyRotation_->values());
        event.commandId = kLocalRotation;
        return true;
    case kEasyShuffle:
        // A pop-up closed without a choice leaves the advanced menu as it is.
        if (event.value == -12345) return false;
        shuffle_->selectItem(easyShuffle_->currentId());
        event.commandId = kShuffle;
        return true;
    default: break;
    }
    // After the switch, arrow ids are what is left to handle. The test also guards the table index
    // below.
    if (event.commandId < kUpArrow || event.commandId > kForwardBackward) return false;
    const ArrowPlace& arrow = kArrows[event.commandId - kUpArrow];
    // The value 1 is the double click that buildStrip() switches on for the middle arrow. On the
    // other arrows it makes no difference.
    const bool backward = arrow.id == kForwardBackward && event.value == 1;
    // Sets the direction alone; how far the objects move still comes from the move slider. For a
    // backward click, 0 and 180 are the same angles that showArrowsFor() recognises when the pose
    // is loaded again.
    direction_->setAngles(arrow.elevation, backward ? 180.0 : arrow.azimuth);
    pressArrow(arrow.id, backward);
    event.commandId = kDirection;
    return true;
}

// ---- for the tests

ovSlider* PosePositioningControls::slider(int id) const {
    switch (id) {
    case kSpread: return spread_;
    case kRandomize: return randomize_;
    case kSliderA: return sliderA_;
    case kSliderB: return sliderB_;
    case kSliderC: return sliderC_;
    case kMoveSlider: return moveSlider_;
    case kEasySpread: return easySpread_;
    case kEasyRandomize: return easyRandomize_;
    case kEasyMove: return easyMove_;
    default: return nullptr;
    }
}

ovMenu* PosePositioningControls::menu(int id) const {
    switch (id) {
    case kShuffle: return shuffle_;
    case kEasyShuffle: return easyShuffle_;
    case kDistribute: return distribute_;
    case kBendMenu: return bendMenu_;
    default: return nullptr;
    }
}

ovCheckbox* PosePositioningControls::checkbox(int id) const {
    switch (id) {
    case kStartAtCenter: return startAtCenter_;
    case kSlideBox: return slideBox_;
    case kXyzBox: return xyzBox_;
    default: return nullptr;
    }
}

ovCapEd* PosePositioningControls::moveField(int id) const {
    // The index is the id less kMoveX, so the three ids must stay consecutive in axis order.
    return id >= kMoveX && id <= kMoveZ ? moveFields_[id - kMoveX] : nullptr;
}

ovRotation* PosePositioningControls::rotation(int id) const {
    // Unlike slider(), menu() and checkbox(), this does not return null: an id that is neither of
    // the window's rotations gives the strip's one.
    return id == kCommonRotation ? commonRotation_ : id == kLocalRotation ? localRotation_ : easyRotation_;
}

ovScale* PosePositioningControls::scale(int id) const {
    // Likewise, an id other than kGlobalScale gives the local scale.
    return id == kGlobalScale ? globalScale_ : localScale_;
}
