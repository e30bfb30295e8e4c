// The warp pose controls: where they stand, how each maps onto the warp instance (the limits shown doubled, the
// smoothing and the propagation in hundredths), and which of them a warp style uses.
#include "panels/animation/WarpPoseControls.h"

#include "panels/animation/AnimControlColours.h"
#include "panels/animation/VellAnimPane.h"
#include "panels/animation/AnimValueSlider.h"
#include "scene/WarpInstance.h"
#include "toolkit/ovCapEd.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovFill.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovSlider.h"

#include <cmath>
#include <cstdlib>

namespace {

// The slider shows twice the stored limits, and a hundred times the stored smoothing and propagation.
constexpr double kLimitsShown = 2.0;
// Stored 0.25 is shown as 25, and write() divides by the same constant that load() multiplies by.
constexpr double kHundredths = 100.0;
// An event with this value announces a gesture and carries no new setting; from a pop-up menu it
// means that no choice was made.
constexpr int kDragStart = -12345;

// ovRect takes edges, not sizes: at(10, 46, 126, 17) becomes the rectangle from 10, 46 to 136, 63.
ovRect at(int x, int y, int width, int height) {
    return ovRect(x, y, x + width, y + height);
}

// One menu line. The value is the item's id in the menu and also the number that write() stores in
// the warp instance, so changing it would change the meaning of stored warps.
struct Item {
    const char* text;
    int value;
};

// Sorted by name after None, which is why the values jump about. An entry can be moved without
// harm to stored warps as long as it keeps its number, but the first one is also the initial
// choice.
constexpr Item kStyles[] = {{"None", 1},
                            {"Adventure", 17},
                            {"Bend From Center", 2},
                            {"Bend One Side", 3},
                            {"Bulge", 8},
                            {"Fold From Center", 4},
                            {"Fold One Side", 5},
                            {"Hump", 9},
                            {"Spherify", 14},
                            {"Spherify With Clipping", 16},
                            {"Taper 2D", 10},
                            {"Taper 3D", 11},
                            {"Twist From Center", 6},
                            {"Twist One Side", 7},
                            {"Wave Linear", 12},
                            {"Wave Radial", 13}};
constexpr Item kAxes[] = {{"X Axis", 1}, {"Y Axis", 2}, {"Z Axis", 3}};
// A warp can hold one more space value, kWarpSpaceAsUnit, which has no entry here; load() shows it
// as the local choice.
constexpr Item kSpaces[] = {{"Warp Locally", 1}, {"Warp Globally", 2}};
constexpr Item kTargets[] = {
    {"Warp Geometry", 1}, {"Warp Position", 2}, {"Warp Pos+Rot", 3}, {"Warp Pos+Rot+Scale", 4}};

constexpr const char* kStyleTip = "Choose the type of warp.";
constexpr const char* kAxisTip = "Set the axis around which the warp will\rhappen.";
constexpr const char* kAxisHelp = "When the pose is selected this axis appears\ras a yellow line in the 3D Preview "
                                  "window.";
constexpr const char* kAmountTip = "Sets how much a warp affects the\robjects.";
constexpr const char* kLimitsTip = "Sets the size of a warp's area\rof influence.";
constexpr const char* kSmoothingTip = "Smooths the transition between warped\rand unwarped geometry.";
constexpr const char* kSmoothingHelp = "Without smoothing there is often a hard\redge where the warp ends. Like at "
                                       "the edge\rof a ripple or the end of a twist.";
constexpr const char* kCenterTip = "Sets where the center of a warp is located.";
constexpr const char* kCenterHelp = "Animating this makes it look like a warp is\rtraveling through an object, like "
                                    "how a bend\rwarp moves onto a plane to make it roll up\rinto a scroll.";
constexpr const char* kClipHelp = "Use the Warp Center Offset controls to\rchoose which part of the sphere is "
                                  "created.";

// The array's length is deduced, so a longer table needs no other change. Selecting the first item
// gives currentId() a real choice to return before any warp has been loaded.
template <size_t N>
void fill(ovMenu* menu, const Item (&items)[N]) {
    for (const Item& item : items) menu->addItem(item.text, item.value);
    menu->selectItem(items[0].value);
}

// Refuses blank text, text that does not begin with a number, and infinite or NaN results, so
// "1e999" fails. Reading stops at the first character that does not fit: "12 cm" gives 12. On
// failure the value is left as it was.
bool readFinite(ovEditField* field, double* value) {
    char buffer[ovEditField::kTextSize] = {};
    field->getText(buffer, sizeof buffer);
    char* end = nullptr;
    const double parsed = std::strtod(buffer, &end);
    if (end == buffer || !std::isfinite(parsed)) return false;
    *value = parsed;
    return true;
}

} // namespace

// The window gets the full set and the strip a second copy of five of them. Both have to be built
// before load() runs, since it sets the two copies together.
WarpPoseControls::WarpPoseControls(VellAnimPane* window, VellAnimPane* strip, std::vector<ovControl*>& owned)
    : owned_(owned) {
    buildMenus(window);
    buildSliders(window);
    buildStrip(strip);
}

// Tells choices and typed centres, which are complete in one event, from sliders, which send a
// series of events. The range test needs the four menu ids to stay in one unbroken run from kStyle
// to kWhatToWarp.
bool WarpPoseControls::isOneShot(int id) {
    return (id >= kStyle && id <= kWhatToWarp) || isCenterField(id) || id == kUseRipple || id == kEasyStyle ||
           id == kEasyAxis;
}

// Makes a slider and files it under its id, where write(), load() and mirrorEasy() look it up; a
// second slider with the same id would take the first one's place. The order of calls is also the
// order in which the tab stops are added. The slider is returned so that the caller can add a help
// text.
ovSlider* WarpPoseControls::addSlider(VellAnimPane* parent, int id, const char* title, int x, int y, double minimum,
                                      double maximum, double value, int decimals, bool fields, const char* tip) {
    ovSliderOptions options;
    options.minimum = minimum;
    options.maximum = maximum;
    options.value = value;
    options.decimals = decimals;
    options.editFields = fields;
    options.labelMode = ovSlider::kTitleAbove;
    auto* slider = keep(makeAnimValueSlider(title, at(x, y, 128, 28), parent, id, options));
    slider->setToolTip(tip);
    parent->addTabStop(slider);
    sliders_[id] = slider;
    return slider;
}

void WarpPoseControls::buildMenus(VellAnimPane* window) {
    const ovColor colour = animControlColour(AnimControlColour::Warp);
    auto* caption = keep(new ovCaption(at(3, 5, 481, 26), window, "     Warp Controls", 1, 0, &colour, true));
    caption->setToolTip("These controls let you set up\rthe look of the warp.");
    caption->setHelpText("ATTENTION:\rNone of the menu choices in the\rwarp controls can be animated.\rChanging a "
                         "menu choice for any\rsegment will change that menu\ritem for the entire track.\r\rTo "
                         "create Multi-Warp effects,\radd multiple Warp Tracks to the\rsame Object Track, then set "
                         "each\rwarp track to use a different\rwarp style.");
    // One row for each menu, 46 apart from top to bottom. A null help text means that the tooltip
    // is all there is, as for the style menu.
    struct MenuPlace {
        int id, y;
        const char* tip;
        const char* help;
    } places[] = {{kStyle, 46, kStyleTip, nullptr},
                  {kAxis, 92, kAxisTip, kAxisHelp},
                  {kSpace, 138, "Warps the geometry in local or global space.",
                   "Local warping is locked to the objects.\r\rGlobal warping is locked to the world space."},
                  {kWhatToWarp, 184, "Choose how a warp will affect the objects.",
                   "Warp Geometry changes the shape of the\robjects.\r\rThe other options will change the object's\r"
                   "location and orientation but leaves the base\rgeometry unwarped."}};
    for (const MenuPlace& place : places) {
        auto* menu = keep(new ovMenu(at(10, place.y, 126, 17), window, place.id, 0, nullptr, false));
        menu->setToolTip(place.tip);
        if (place.help != nullptr) menu->setHelpText(place.help);
        menus_[place.id] = menu;
    }
    // Needs the loop above to have run: indexing menus_ with an id not yet filed would yield a
    // null menu.
    fill(menus_[kStyle], kStyles);
    fill(menus_[kAxis], kAxes);
    fill(menus_[kSpace], kSpaces);
    fill(menus_[kWhatToWarp], kTargets);
}

void WarpPoseControls::buildSliders(VellAnimPane* window) {
    addSlider(window, kAmount, "Warp Amount", 150, 54, -100, 100, 25, 1, true, kAmountTip);
    // The range is in shown units, twice the stored ones: 0 to 2000 here is 0 to 1000 in the warp,
    // and the initial 600 stands for 300.
    addSlider(window, kLimits, "Warp Limits", 150, 112, 0, 2000, 600, 0, true, kLimitsTip);
    addSlider(window, kSmoothing, "Limit Smoothing", 150, 170, -100, 100, 0, 0, true, kSmoothingTip)
        ->setHelpText(kSmoothingHelp);
    auto* centerCaption = keep(new ovCaption(at(297, 38, 180, 12), window, "Warp Center Offset", 0, 0));
    centerCaption->setToolTip(kCenterTip);
    centerCaption->setHelpText(kCenterHelp);
    const char* names[] = {"X", "Y", "Z"};
    // The fields start at x 307, 369 and 431. Their ids are counted up from kCenterX, so the X, Y
    // and Z ids must follow one another, and center_ keeps the same order for write() and load().
    for (int axis = 0; axis < 3; ++axis) {
        ovCapEdLayout layout;
        layout.x = 295 + axis * 62 + 12;
        layout.y = 68;
        layout.captionWidth = 10;
        layout.editWidth = 44;
        center_[axis] = keep(new ovCapEd(window, kCenterX + axis, names[axis], layout, 0, 10, 100));
        center_[axis]->setPartsToolTip(kCenterTip);
    }
    addSlider(window, kDirection, "Warp Direction", 319, 113, -360, 360, 0, 1, true,
              "Rotates the warp's axis so it's pointing in\ra different direction.");
    addSlider(window, kRotation, "Warp Rotation", 319, 167, -360, 360, 0, 1, true,
              "Rotates the warp's axis in a different way\rthan the Warp Direction control.");

    const ovColor colour = animControlColour(AnimControlColour::Warp);
    keep(new ovCaption(at(503, 5, 155, 26), window, "Wave Controls", 1, 0, &colour, true))
        ->setToolTip("These controls are for both the\rlinear and radial wave types.");
    addSlider(window, kWaveLength, "Warp Length", 512, 47, 1, 500, 100, 1, true,
              "Sets the distance between wave peaks.");
    // Shown in hundredths of a wave length: 100 is stored as 1, and the ends of the range as -10
    // and 10.
    addSlider(window, kPropagation, "Propagation", 512, 80, -1000, 1000, 0, 0, true,
              "Moves the wave in the direction\rof the yellow line.")
        ->setHelpText("A value of 100 moves the wave\rone wave length.\r\rUse this control to smoothly keep\ra wave "
                      "going without having to\ranimate the Warp Center Offsets.");
    ripple_ = keep(new ovCheckbox(at(522, 120, 128, 17), window, "Use Ripple Controls", kUseRipple, {}));
    ripple_->setToolTip("Makes the wave die out.");
    ripple_->setHelpText("If turned off, the waves won't ever die out.");
    // Both wave counts are whole numbers in the warp although the slider works in doubles; write()
    // rounds them.
    addSlider(window, kNumWaves, "Num Waves", 512, 145, 0, 10, 5, 0, true,
              "Sets the total number of\rwaves in the ripple.");
    addSlider(window, kFadeWaves, "Num Fade Waves", 512, 178, 0, 10, 3, 0, true,
              "Sets how many waves it takes\rfor the ripple to die out.\r\rThis number must be lower\rthan the "
              "Num Waves value.");

    keep(new ovCaption(at(677, 5, 156, 26), window, "Spherify Clipping", 1, 0, &colour, true))
        ->setToolTip("Spherify Clipping lets you create\rarcs and sections of spheres.");
    // The clip sizes are stored just as they are shown, without the doubling that the limits have.
    addSlider(window, kClipWidth, "Clip Width", 686, 47, 1, 2000, 800, 1, true, "Creates only part of a sphere.")
        ->setHelpText(kClipHelp);
    addSlider(window, kClipHeight, "Clip Height", 686, 80, 1, 2000, 600, 0, true, "Creates only part of a sphere.")
        ->setHelpText(kClipHelp);
    // Multiplying by 257 spreads an 8-bit level over 16 bits, so that 255 would give 65535; 117
    // becomes 30069.
    const ovColor grey(117 * 257, 117 * 257, 117 * 257);
    for (int x : {490, 664}) keep(new ovFill(at(x, 5, 2, 210), window, grey, false));
}

// The strip's sliders have no edit fields, but their ranges and decimals must match those of their
// twins in the window, because mirrorEasy() copies the values across unchanged.
void WarpPoseControls::buildStrip(VellAnimPane* strip) {
    auto* style = keep(new ovMenu(at(164, 20, 128, 17), strip, kEasyStyle, 0, nullptr, false));
    fill(style, kStyles);
    style->setToolTip(kStyleTip);
    menus_[kEasyStyle] = style;
    auto* axis = keep(new ovMenu(at(320, 20, 128, 17), strip, kEasyAxis, 0, nullptr, false));
    fill(axis, kAxes);
    axis->setToolTip(kAxisTip);
    axis->setHelpText(kAxisHelp);
    menus_[kEasyAxis] = axis;
    addSlider(strip, kEasyAmount, "Warp Amount", 476, 20, -100, 100, 25, 1, false, kAmountTip);
    addSlider(strip, kEasyLimits, "Warp Limits", 632, 20, 0, 2000, 600, 0, false, kLimitsTip);
    addSlider(strip, kEasySmoothing, "Limit Smoothing", 788, 20, -100, 100, 0, 0, false, kSmoothingTip)
        ->setHelpText(kSmoothingHelp);
    const ovColor light(153 * 257, 153 * 257, 153 * 257);
    const ovColor dark(102 * 257, 102 * 257, 102 * 257);
    // Each divider is a light line with a dark one right beside it, halfway between two controls:
    // the style menu ends at 292, the line stands at 306 and the axis menu begins at 320.
    for (int x : {306, 462, 618, 774}) {
        keep(new ovFill(at(x, 5, 1, 46), strip, light, false));
        keep(new ovFill(at(x + 1, 5, 1, 46), strip, dark, false));
    }
}

// Reads the window's controls only, so a change made in the strip must pass through mirrorEasy()
// first. The centre fields are the one part that can fail, and they are read into a local vector
// before anything is stored: on false the warp is exactly as it was passed in.
bool WarpPoseControls::write(WarpInstance& warp) const {
    Vector3 center;
    double* components[3] = {&center.x, &center.y, &center.z};
    for (int axis = 0; axis < 3; ++axis)
        if (!readFinite(center_[axis]->field(), components[axis])) return false;
    warp.style = menus_.at(kStyle)->currentId();
    warp.axis = menus_.at(kAxis)->currentId();
    warp.globLoc = menus_.at(kSpace)->currentId();
    warp.whatToWarp = menus_.at(kWhatToWarp)->currentId();
    warp.amount = sliders_.at(kAmount)->value();
    // With 600 shown, 300 is stored; on the next line, 50 shown becomes 0.5.
    warp.limits = sliders_.at(kLimits)->value() / kLimitsShown;
    warp.smoothing = sliders_.at(kSmoothing)->value() / kHundredths;
    warp.center = center;
    warp.direction = sliders_.at(kDirection)->value();
    warp.rotation = sliders_.at(kRotation)->value();
    warp.waveLength = sliders_.at(kWaveLength)->value();
    warp.propagation = sliders_.at(kPropagation)->value() / kHundredths;
    warp.useRippleControls = ripple_->isChecked();
    // Rounds to the nearest whole number; the cast alone would cut a slider value of 4.99 down to
    // 4.
    warp.numWaves = static_cast<int>(std::lround(sliders_.at(kNumWaves)->value()));
    warp.fadeWaves = static_cast<int>(std::lround(sliders_.at(kFadeWaves)->value()));
    warp.spherifyCustomWidth = sliders_.at(kClipWidth)->value();
    warp.spherifyCustomHeight = sliders_.at(kClipHeight)->value();
    return true;
}

// The reverse of write(), with the same two factors, but it also fills the strip's copies so that
// both views agree. A warp whose space is kWarpSpaceAsUnit is shown as local, and the next write()
// stores what the menu then shows.
void WarpPoseControls::load(const WarpInstance& warp) {
    for (int id : {kStyle, kEasyStyle}) menus_[id]->selectItem(warp.style);
    for (int id : {kAxis, kEasyAxis}) menus_[id]->selectItem(warp.axis);
    // "As the unit" is no choice of the menu: it works locally.
    menus_[kSpace]->selectItem(warp.globLoc == kWarpSpaceAsUnit ? static_cast<int>(kWarpSpaceLocal) : warp.globLoc);
    menus_[kWhatToWarp]->selectItem(warp.whatToWarp);
    // These three pairs share one value each, so neither copy may be set without the other.
    for (int id : {kAmount, kEasyAmount}) sliders_[id]->setValue(warp.amount);
    for (int id : {kLimits, kEasyLimits}) sliders_[id]->setValue(warp.limits * kLimitsShown);
    for (int id : {kSmoothing, kEasySmoothing}) sliders_[id]->setValue(warp.smoothing * kHundredths);
    center_[0]->setValue(warp.center.x);
    center_[1]->setValue(warp.center.y);
    center_[2]->setValue(warp.center.z);
    sliders_[kDirection]->setValue(warp.direction);
    sliders_[kRotation]->setValue(warp.rotation);
    sliders_[kWaveLength]->setValue(warp.waveLength);
    sliders_[kPropagation]->setValue(warp.propagation * kHundredths);
    if (warp.useRippleControls)
        ripple_->check();
    else
        ripple_->uncheck();
    sliders_[kNumWaves]->setValue(warp.numWaves);
    sliders_[kFadeWaves]->setValue(warp.fadeWaves);
    sliders_[kClipWidth]->setValue(warp.spherifyCustomWidth);
    sliders_[kClipHeight]->setValue(warp.spherifyCustomHeight);

    // What is enabled follows from the style and the ripple box, so load() has to run again after
    // either of them changes. For a linear wave with the box off, the length, the propagation and
    // the box itself are enabled, but the two wave counts are not.
    const bool wave = warp.style == kWarpLinearWave || warp.style == kWarpRadialWave;
    sliders_[kWaveLength]->setEnabled(wave);
    sliders_[kPropagation]->setEnabled(wave);
    ripple_->setEnabled(wave);
    sliders_[kNumWaves]->setEnabled(wave && warp.useRippleControls);
    sliders_[kFadeWaves]->setEnabled(wave && warp.useRippleControls);
    // Only the style with clipping uses the two sizes. They are still loaded and written for other
    // styles, so the numbers survive a change of style.
    const bool clipped = warp.style == kWarpSpherifyCustom;
    sliders_[kClipWidth]->setEnabled(clipped);
    sliders_[kClipHeight]->setEnabled(clipped);
}

// Turns a command from the strip into the same command from the window: it copies the setting to
// the twin control and puts the twin's id into the event, so the caller can go on as if the window
// had sent it. False means that neither the event nor any control was changed.
bool WarpPoseControls::mirrorEasy(ovEvent& event) {
    switch (event.commandId) {
    case kEasyStyle:
    case kEasyAxis: {
        // A menu closed without a choice has nothing to copy, and its event keeps the strip's id.
        if (event.value == kDragStart) return false;
        const int twin = event.commandId == kEasyStyle ? kStyle : kAxis;
        menus_[twin]->selectItem(menus_[event.commandId]->currentId());
        event.commandId = twin;
        return true;
    }
    case kEasyAmount:
    case kEasyLimits:
    case kEasySmoothing: {
        // Works only while the amount, limits and smoothing ids run in the same order in both
        // groups: kEasyLimits lies one past kEasyAmount, so its twin is one past kAmount. The
        // start of a drag is passed on as well, since the caller needs it to record the undo step.
        // The number copied is the slider's own, not the event's value.
        const int twin = kAmount + (event.commandId - kEasyAmount);
        sliders_[twin]->setValue(sliders_[event.commandId]->value());
        event.commandId = twin;
        return true;
    }
    default: return false;
    }
}

// Null for an id that has no slider. A lookup with find adds no empty entry to the map, which
// indexing would do.
ovSlider* WarpPoseControls::slider(int id) const {
    const auto found = sliders_.find(id);
    return found != sliders_.end() ? found->second : nullptr;
}

// Covers the strip's two menus as well as the window's four. The centre fields and the ripple box
// are kept in members of their own and are found by neither lookup.
ovMenu* WarpPoseControls::menu(int id) const {
    const auto found = menus_.find(id);
    return found != menus_.end() ? found->second : nullptr;
}
