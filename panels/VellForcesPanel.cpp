// VellForcesPanel: the wind and gravity that act on the flags, edited straight in the forces manager.
#include "panels/VellForcesPanel.h"

#include <cmath>

#include "effects/VellForcesManager.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovColor.h"
#include "toolkit/ovDirection.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovFill.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovSlider.h"

namespace {
constexpr int kDragStarts = -12345;
constexpr int kCaptionHeight = 15, kMenuHeight = 16, kSliderHeight = 28, kControlWidth = 135;
// The boxes' frame, grey 102 of 255.
constexpr int kBoxGrey = 102 * 257;

constexpr const char* kWindPresets[] = {"Use Wind Speed Slider", "Lazy - Variable",  "Lazy - Steady",
                                        "Breezy - Variable",     "Breezy - Steady",  "Windy - Variable",
                                        "Windy - Steady",        "Gusty - Variable", "Gusty - Steady"};

struct DirectionPreset {
    const char* text;
    // Degrees as the knob takes them, not the angle that the forces manager stores.
    double elevation, azimuth;
};
// The menu gives entry i the id i + 1, and onCommand indexes this table with the id less one, so
// the order here is the order of the menu. Left, with azimuth 95, is stored as a wind angle of 85;
// Right, with 265, as -85.
constexpr DirectionPreset kDirectionPresets[] = {{"Left", 5, 95},  {"Right", 5, 265}, {"Forward", 5, 5},
                                                 {"Back", 5, 185}, {"Up", 90, 185},   {"Down", -90, 185}};

ovRect at(int x, int y, int width, int height) {
    return ovRect(x, y, x + width, y + height);
}

// The wind angle the controls show: finite and within -180..180.
double wrappedAngle(double degrees) {
    // A value that is not finite becomes 0, so the controls are not handed one. Others wrap to the
    // nearest turn: 270 becomes -90 and 190 becomes -170.
    if (!std::isfinite(degrees)) return 0.0;
    return std::remainder(degrees, 360.0);
}
} // namespace

VellForcesPanel::VellForcesPanel(const ovRect& bounds, ovWindow* parent, const char* title, ForcesPanelContext context)
    : VellPanelStandIn(bounds, parent, title, "VellForcesPanel"), context_(std::move(context)) {
    setSecondText("Forces");
}

// The controls need the panel's window: they are made once it exists, at its first size or refresh.
bool VellForcesPanel::ensureBuilt() {
    // The wind menu serves as the mark that the controls exist. build() sets it before refresh()
    // runs below, so the nested call from refresh() returns here and does not build again.
    if (windMenu_ != nullptr) return true;
    // Without a window nothing is built and callers have to give up for now; a later size, refresh
    // or command tries again.
    if (nativeHandle() == nullptr) return false;
    build();
    refresh();
    return true;
}

bool VellForcesPanel::onSize(ovEvent&) {
    ensureBuilt();
    return true;
}

VellForcesPanel::~VellForcesPanel() {
    // The sliders leave the tab list as they go; the controls go before the panel's window.
    owned_.clear();
}

// The slider is owned by owned_; the returned pointer is for use only and is valid until the
// destructor clears that list. Tab stops follow the order of the calls: speed, angle, elevation,
// gravity.
ovSlider* VellForcesPanel::addSlider(const char* title, int id, int x, int y, double minimum, double maximum,
                                     double value) {
    ovSliderOptions options;
    options.minimum = minimum;
    options.maximum = maximum;
    options.value = value;
    auto* slider = new ovSlider(title, at(x, y, kControlWidth, kSliderHeight), this, id, options);
    owned_.emplace_back(slider);
    addTabStop(slider);
    return slider;
}

void VellForcesPanel::build() {
    const ovColor boxGrey(kBoxGrey, kBoxGrey, kBoxGrey);
    auto caption = [this](const char* text, int y) {
        owned_.emplace_back(new ovCaption(at(5, y, 100, kCaptionHeight), this, text, 0, 0));
    };
    auto box = [this, &boxGrey](int y, int height) {
        owned_.emplace_back(new ovFill(at(15, y, 160, height), this, boxGrey, true));
    };
    // The boxes go first: a control made later stands above them.
    box(20, 70);
    box(115, 165);
    box(300, 50);
    caption("Wind Speed", 5);
    windMenu_ = new ovMenu(at(27, 30, kControlWidth, kMenuHeight), this, kWindMenu, 0, nullptr, false);
    owned_.emplace_back(windMenu_);
    for (int i = 0; i < static_cast<int>(std::size(kWindPresets)); ++i) {
        // The id is also the preset number that refresh() selects and onCommand hands to
        // generateWindCurve, so reordering the texts would change which preset each one chooses.
        windMenu_->addItem(kWindPresets[i], i + 1);
        if (i == 0) windMenu_->addSeparator();
    }
    // The starting values here and below last only until the first refresh() with a forces
    // manager, which sets the stored ones.
    speed_ = addSlider("Wind Speed", kSpeedSlider, 27, 55, 0, 20, 11);
    caption("Wind Direction", 100);
    directionMenu_ = new ovMenu(at(27, 125, kControlWidth, kMenuHeight), this, kDirectionMenu, 0, nullptr, false);
    owned_.emplace_back(directionMenu_);
    for (int i = 0; i < static_cast<int>(std::size(kDirectionPresets)); ++i)
        directionMenu_->addItem(kDirectionPresets[i].text, i + 1);
    directionMenu_->setTitle("Presets", false, false);
    const ovRect knobRect(70, 145, 115, 190);
    // The knob goes into owned_ either way, so the hook has to return a newly made control and
    // give up its ownership.
    knob_ = context_.makeKnob ? context_.makeKnob(knobRect, this, kKnob)
                              : new ovDirection("", knobRect, this, kKnob, 0, 0, true);
    owned_.emplace_back(knob_);
    angle_ = addSlider("Wind Dir Angle", kAngleSlider, 27, 205, -180, 180, 0);
    elevation_ = addSlider("Wind Dir Elevation", kElevationSlider, 27, 240, -90, 90, 0);
    caption("Gravity", 285);
    gravity_ = addSlider("Gravity", kGravitySlider, 27, 310, 0, 15, 9.8);
}

// Null for the menus and the knob; onCommand relies on this to tell slider gestures from other
// commands.
ovSlider* VellForcesPanel::slider(int id) const {
    switch (id) {
    case kSpeedSlider: return speed_;
    case kAngleSlider: return angle_;
    case kElevationSlider: return elevation_;
    case kGravitySlider: return gravity_;
    default: return nullptr;
    }
}

// The same subtraction serves both directions: azimuth 95 gives angle 85, and 85 gives 95 again.
double VellForcesPanel::angleOfAzimuth(double azimuth) {
    return wrappedAngle(180.0 - azimuth);
}

void VellForcesPanel::refresh() {
    const VellForcesManager* forces = context_.forces;
    // Building may call refresh() once itself; the second pass merely sets the same values again.
    if (forces == nullptr || !ensureBuilt()) return;
    windMenu_->selectItem(forces->preset);
    // While a curve drives the wind, the slider only shows a speed and cannot be moved.
    const bool curve = forces->curveKeys.count() > 0;
    if (curve)
        speed_->disable();
    else
        speed_->enable();
    speed_->setValue(forces->windSpeedAt(curve ? -1.0 : 0.0));
    directionMenu_->setTitle("Presets", false, false);
    // The knob and the slider count differently from the stored angle: a stored 85 shows as
    // azimuth 95 on the knob and as -85 on the slider.
    const double angle = wrappedAngle(forces->windDirAngle);
    knob_->setAngles(forces->windDirElevation, 180.0 - angle);
    angle_->setValue(-angle);
    elevation_->setValue(forces->windDirElevation);
    gravity_->setValue(forces->gravity);
}

void VellForcesPanel::refreshFromModel() {
    VellPanelStandIn::refreshFromModel();
    refresh();
}

void VellForcesPanel::selectionChanged(int mode) {
    VellPanelStandIn::selectionChanged(mode);
    refresh();
}

// Moves the knob to match the sliders, the reverse of what the knob's command does: a slider at
// -85 gives azimuth 95.
void VellForcesPanel::directionFromSliders() {
    knob_->setAngles(elevation_->value(), angle_->value() + 180.0);
}

bool VellForcesPanel::onCommand(ovEvent& event) {
    VellPanelStandIn::onCommand(event);
    if (ovTabbedWindow::onCommand(event)) return true;
    if (!ensureBuilt()) return true;
    VellForcesManager* forces = context_.forces;
    const int id = event.commandId;
    const bool gesture = slider(id) != nullptr || id == kKnob;
    // The start of a gesture changes no value. It records the forces as they are and remembers the
    // control, so that the changes that follow from the same control add no further step.
    if (event.value == kDragStarts) {
        // A slider or knob gesture is one undo step, recorded as it starts; a menu that chose nothing sends this.
        if (gesture && forces != nullptr && context_.recordUndo) context_.recordUndo();
        gestureControl_ = gesture ? id : 0;
        return true;
    }
    if (forces == nullptr) return true;
    // A change that came without the gesture's first event (a click on the track, a typed value) is a step too.
    if (gesture && gestureControl_ != id && context_.recordUndo) context_.recordUndo();
    if (!gesture) gestureControl_ = 0;
    switch (id) {
    case kWindMenu: {
        // A choice outside the menu's range leaves before the undo step is recorded.
        if (event.value < VellForcesManager::kPresetWindSpeedSlider ||
            event.value > static_cast<int>(std::size(kWindPresets)))
            return true;
        if (context_.recordUndo) context_.recordUndo();
        // The seed is set before the curve is generated, so that the new curve can use it. Without
        // the hook the old seed stays.
        forces->seed = context_.tickCount ? context_.tickCount() : forces->seed;
        const int32_t last = context_.lastFrame ? context_.lastFrame() : VellForcesManager::kDefaultLastFrame;
        const double fps =
            context_.framesPerSecond ? context_.framesPerSecond() : VellForcesManager::kDefaultFramesPerSecond;
        forces->generateWindCurve(event.value, last, fps);
        break;
    }
    case kSpeedSlider: forces->windSpeed = speed_->value(); break;
    case kDirectionMenu: {
        const int preset = event.value;
        if (preset < 1 || preset > static_cast<int>(std::size(kDirectionPresets))) return true;
        if (context_.recordUndo) context_.recordUndo();
        // The preset writes nothing to the forces itself. It turns the knob, and the knob's
        // command stores the angles and calls changed(). For Left the knob stands at 5 and 95,
        // which stores an angle of 85 and an elevation of 5.
        knob_->setAngles(kDirectionPresets[preset - 1].elevation, kDirectionPresets[preset - 1].azimuth);
        // The knob's command belongs to the preset's step.
        gestureControl_ = kKnob;
        sendCommand(kKnob, 0, ovControl::kNotifyKind);
        // Returns here because the knob's command has already done the update that follows the
        // switch.
        return true;
    }
    case kKnob: {
        const double angle = angleOfAzimuth(knob_->angleB());
        const double elevation = knob_->angleA();
        // The sliders follow the knob before the values are stored, so directionFromSliders()
        // starts from the right pair when one of them is moved next.
        angle_->setValue(-angle);
        elevation_->setValue(elevation);
        forces->windDirAngle = angle;
        forces->windDirElevation = elevation;
        break;
    }
    case kAngleSlider:
        directionFromSliders();
        // Only the angle is written; the elevation stays as stored. A slider at 30 puts the knob
        // at 210 and stores -30, the same angle the knob's own command would work out.
        forces->windDirAngle = wrappedAngle(-angle_->value());
        break;
    case kElevationSlider:
        directionFromSliders();
        forces->windDirElevation = elevation_->value();
        break;
    case kGravitySlider: forces->gravity = gravity_->value(); break;
    default: return true;
    }
    changed();
    return true;
}

// The controls read the stored values back before the hook runs, so the panel is already up to
// date when the hook starts its work.
void VellForcesPanel::changed() {
    refresh();
    if (context_.forcesChanged) context_.forcesChanged();
}
