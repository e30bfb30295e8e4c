// VellGradientEditor: commands of its controls and its keys.
#include "panels/materials/VellGradientEditor.h"

#include <cmath>

#include "panels/materials/VellGradient.h"
#include "shading/Gradient.h"
#include "toolkit/ovButton.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovColorOpacityPicker.h"
#include "toolkit/ovControl.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovScrollbar.h"

namespace {

// Keys as the toolkit delivers them: navigation keys with 1000 added to their code, Ctrl+letter as the letter.
constexpr int kNavigation = 1000;
// Tab arrives as 1009 and Delete as 1046, while Backspace comes without the offset and is compared
// as the plain 8.
constexpr int kTab = kNavigation + 9, kDelete = kNavigation + 46;
constexpr int kLeft = kNavigation + 37, kUp = kNavigation + 38, kRight = kNavigation + 39, kDown = kNavigation + 40;
constexpr int kBackspace = 8;
// pickerStepped sends components 1 to 6 to the selected colour stops and this one to the selected
// opacity stops.
constexpr int kOpacityComponent = 7;

// Matches the letter in either case: for 'Z' that is 90 or 122. The argument has to be a capital,
// since the small letter is found by adding 32.
bool isLetter(int key, char upper) {
    return key == upper || key == upper + ('a' - 'A');
}

} // namespace

// The six boxes act as one choice: the box whose index equals the type is checked and the others
// are cleared, so the type must lie in 0 to 5. Undo is recorded before the first change, while the
// gradient still has its old type.
void VellGradientEditor::setType(int type) {
    recordUndo();
    for (int k = 0; k < 6; ++k) k == type ? typeBoxes_[k]->check() : typeBoxes_[k]->uncheck();
    shown_->type = type;
    refreshPreview(true);
    deselectPresets();
}

void VellGradientEditor::setBlend(int item) {
    recordUndo();
    deselectPresets();
    switch (item) {
    case kBlendColor: shown_->interpType = Gradient::kSpecialRGB; break;
    case kBlendColorWheel: shown_->interpType = Gradient::kColorWheel; break;
    case kBlendRGB: shown_->interpType = Gradient::kRGB; break;
    default: return;
    }
    followInterpolation();
    strip_->setGradient(shown_);
    refreshPreview(true);
}

// The picker serves one kind of stop at a time. With colour and opacity stops selected together,
// or with neither, there is no single value to show and both its parts are disabled.
void VellGradientEditor::showPickerForStrip() {
    const bool colors = shown_->firstSelected(false) >= 0, opacities = shown_->firstSelected(true) >= 0;
    if (colors && !opacities && strip_->hasCurrentStop(false)) {
        picker_->setEnabledParts(true, true);
        picker_->setColor(strip_->currentStop(false).color, true, true);
    } else if (opacities && !colors && strip_->hasCurrentStop(true)) {
        picker_->setEnabledParts(true, true);
        // An opacity stop keeps its level as a grey with 16-bit channels, so red alone gives it:
        // 32767 reads as about 0.5.
        picker_->setOpacity(ovColor(strip_->currentStop(true).color).red() / 65535.0);
    } else {
        picker_->setEnabledParts(false, false);
    }
}

// Records no undo itself, because onCommand does so when the picker's drag begins. Colour stops
// take precedence if both kinds are selected. The strip is told of the change whatever the value,
// the preview is rendered just for 0.
void VellGradientEditor::pickerChanged(int value) {
    if (shown_->firstSelected(false) >= 0) {
        shown_->setSelectedColor(picker_->getColor());
        strip_->stopsChanged();
    } else if (shown_->firstSelected(true) >= 0) {
        // Scales 0 to 1 up to 0 to 65535 and drops the fraction: 0.5 becomes 32767, and 1.0 gives
        // 65535.
        const int level = static_cast<int>(std::trunc(picker_->opacity() * 65535.0));
        for (ColorStop& s : shown_->opacityStops)
            if (s.selected) s.color = ovColor(level, level, level);
        strip_->stopsChanged();
    }
    if (value == 0) refreshPreview(false);
    deselectPresets();
}

void VellGradientEditor::pickerStepped() {
    recordUndo();
    const int component = picker_->pendingStep();
    const int step = static_cast<int>(picker_->stepAmount());
    if (component >= 1 && component <= 6 && shown_->firstSelected(false) >= 0) {
        shown_->adjustSelected(component, step, &strip_->currentStop(false));
        strip_->stopsChanged();
        // Reads the stop back into the picker, which then shows what the stop holds after the
        // step.
        picker_->setColor(strip_->currentStop(false).color, true, true);
        refreshPreview(false);
    } else if (component == kOpacityComponent && shown_->firstSelected(true) >= 0) {
        shown_->adjustSelectedOpacity(component, step, &strip_->currentStop(true));
        strip_->stopsChanged();
        picker_->setOpacity(ovColor(strip_->currentStop(true).color).red() / 65535.0);
        refreshPreview(false);
    }
    deselectPresets();
}

// Positions count rows of the bin, so a page is kBinRows. The swatch controls stay where they are
// and are handed other presets by fillPresetSwatches, which therefore has to follow the new
// position.
void VellGradientEditor::scrollBin(const ovEvent& event) {
    const int before = binScroll_->position();
    switch (event.eventKind) {
    case ovEvent::kLineDown: binScroll_->setPosition(before + 1); break;
    case ovEvent::kLineUp: binScroll_->setPosition(before - 1); break;
    case ovEvent::kPageDown: binScroll_->setPosition(before + kBinRows); break;
    case ovEvent::kPageUp: binScroll_->setPosition(before - kBinRows); break;
    case ovEvent::kThumbPosition: binScroll_->setPosition(event.value); break;
    default: return;
    }
    binScroll_->invalidate();
    fillPresetSwatches();
}

// Returns true for a command handled here. kChangeStarts is swallowed before the id is looked at,
// so no case below sees it.
bool VellGradientEditor::onCommand(ovEvent& event) {
    const int id = event.commandId, value = event.value;
    if (value == ovControl::kChangeStarts) return true;
    if (id >= kFirstSwatch && id < kFirstSwatch + kBinCells) return presetCommand(id, value);
    switch (id) {
    case kOK: close(true); return true;
    case kCancel: close(false); return true;
    case kHelp:
        if (showHelp_) showHelp_();
        ovSetFocus(this);
        helpButton_->redraw();
        return true;
    case kBlendMenu: {
        // A value that is itself a blend item is taken as it stands; otherwise the menu is asked
        // for its selection.
        const int item = value >= kBlendColor && value <= kBlendRGB ? value : blendMenu_->selectedValue();
        setBlend(item);
        return true;
    }
    case kPickerColor:
        if (value == VellGradient::kDragBegins)
            recordUndo();
        else
            pickerChanged(value);
        return true;
    case kPickerStep: pickerStepped(); return true;
    case kPresetsMenu: {
        const int item = value >= 1 && value <= 4 ? value : presetsMenu_->selectedValue();
        presetsMenu(item);
        return true;
    }
    case kPresetName: renamePreset(); return true;
    case kBinScroll: scrollBin(event); return true;
    case kStrip:
        // Undo is taken where the drag begins, before the stops move. Later notices bring the
        // picker and the preview up to date, and the preset stays selected unless the gesture is
        // reported as a change.
        if (value == VellGradient::kDragBegins) {
            recordUndo();
            return true;
        }
        showPickerForStrip();
        refreshPreview(false);
        if (value == VellGradient::kGestureChanged) deselectPresets();
        return true;
    default: break;
    }
    if (id >= kFirstType && id <= kLastType) {
        // The type ids lie two apart: kFirstType + 4 gives type 2, and so does kFirstType + 5.
        setType((id - kFirstType) / 2);
        return true;
    }
    return false;
}

bool VellGradientEditor::onKeyDown(ovEvent& event) {
    const int key = event.key;
    // One pixel of the strip as a fraction of its width: 0.0025 on a strip 400 pixels wide.
    const double step = 1.0 / strip_->controlWidth();
    if (event.control && isLetter(key, 'Z')) {
        undo();
        ovSetFocus(this);
    } else if (event.control && isLetter(key, 'Y')) {
        redo();
        ovSetFocus(this);
    } else if (event.control && isLetter(key, 'F')) {
        recordUndo();
        strip_->reverse();
    } else if (event.control && isLetter(key, 'A')) {
        recordUndo();
        strip_->selectAll();
    } else if (key == kTab) {
        event.shift ? strip_->selectPreviousStop() : strip_->selectNextStop();
    } else if (key == kDelete || key == kBackspace) {
        // Deleting is undone like every other change of the stops.
        recordUndo();
        strip_->deleteSelectedStops();
    } else if (key == kLeft || key == kUp) {
        strip_->nudgeSelectedLeft(step, event.shift);
    } else if (key == kRight || key == kDown) {
        strip_->nudgeSelectedRight(step, event.shift);
    } else {
        // Keys without a meaning here go on to the base window, whose answer is returned; the
        // handled ones return false.
        return ovWindow::onKeyDown(event);
    }
    return false;
}
