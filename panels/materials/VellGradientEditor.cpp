// VellGradientEditor: the window, its controls and what it shows.
#include "panels/materials/VellGradientEditor.h"

#include <filesystem>

#include "document/VellPresetStyle.h"
#include "foundation/BusyCursor.h"
#include "render/image/ImageBuffer.h"
#include "panels/materials/VellGradient.h"
#include "shading/Gradient.h"
#include "toolkit/ovBrush.h"
#include "toolkit/ovButton.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovColorOpacityPicker.h"
#include "toolkit/ovDivider.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovMessageLoop.h"
#include "toolkit/ovPaintDevice.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovPictureButton.h"
#include "toolkit/ovScrollbar.h"

namespace {

// Must agree with the size of typeBoxes_ and with the command ids: two for each type, from
// kFirstType 5 to kLastType 16.
constexpr int kTypeCount = 6;
// The type buttons' pictures in type order: Linear, Radial, MirrorWrap, Circle, Square, Triangle.
constexpr int kTypePictures[kTypeCount] = {1155, 1156, 1160, 1157, 1158, 1159};
constexpr int kDividerGrey = 26214;

// Turns a corner and a size into the edges ovRect takes: (48, 4, 16, 16) becomes 48, 4, 64, 20.
ovRect at(int x, int y, int width, int height) {
    return ovRect(x, y, x + width, y + height);
}

} // namespace

// Only the size of rect is used; left and top give the place. The order of the steps matters: the
// unit is copied before anything points into it, and the controls exist before the presets and the
// gradient are shown in them.
VellGradientEditor::VellGradientEditor(const ovRect& rect, const char* title, int left, int top,
                                       const GradientUnit& unit, const Opening& opening)
    : ovWindow(at(left, top, rect.width(), rect.height()), nullptr, title, {.popup = true}) {
    BusyCursor busy(true, false);
    setCentreOnCreate(false);
    create();
    setBackgroundColor(ovColor(1), false);
    unit_ = unit;
    shown_ = &unit_.gradient;
    // A state from the opener is used in place, not copied, so it must outlive the editor.
    if (opening.preview != nullptr) preview_ = opening.preview;
    // The manager gets the address of the editor's own copy, not the opener's unit.
    manager_.setSettings(&unit_);
    manager_.setAbortCallback([](uint32_t, int, int, int&) { return false; }, 0);
    // Scale and angle are set at every opening, even in a shared state; the angle comes from the
    // unit.
    preview_->scale = 100.0;
    preview_->angle = unit_.Rotation;
    applyPreviewGeometry();
    folder_ = opening.libraryFolder != nullptr ? opening.libraryFolder : kEditorGradientFolder;
    showHelp_ = opening.showHelp;
    // The size of the preview area: 214 - 38 = 176 by 182 - 40 = 142.
    working_ =
        std::make_unique<ImageBuffer>(kPreviewRight - kPreviewLeft, kPreviewBottom - kPreviewTop, ImageBuffer::kFloat);
    buildControls();
    chooseInputPicture();
    chooseBackground();
    loadPresetLibrary();
    // Recorded before a first preset can replace the gradient, so that undo can lead back to the
    // one the editor was opened with.
    recordUndo();
    if (opening.preselectFirstPreset && !presets_.empty()) {
        selected_ = 0;
        flagSelection();
        // Copies the preset's gradient, so that editing does not alter the preset.
        unit_.gradient = *static_cast<Gradient*>(presets_.front()->data());
    }
    setBinRange();
    binScroll_->setPosition(opening.firstVisibleRow);
    // True lets the gradient's own type choose the box; until now buildControls has merely checked
    // Linear.
    showGradient(unit_.gradient, true);
    refreshPresetBin(false, true);
    // Files found in the folder but missing from its index join it now, and names of missing files leave it; a
    // library that is not there yet stays so until its first preset.
    const std::string folder = gradientFolderPath(folder_.c_str());
    if (!folder.empty() && std::filesystem::is_directory(folder)) writeIndex();
    ovSetFocus(this);
}

VellGradientEditor::~VellGradientEditor() {
    // Controls first: they may still tell the window about their end.
    while (!owned_.empty()) owned_.pop_back();
}

// owned_ keeps every control alive; the member pointers set here only borrow them.
void VellGradientEditor::buildControls() {
    for (int k = 0; k < kTypeCount; ++k) {
        // Each type has a box with an odd id and a picture button with the next even one: type 4,
        // Square, gets 13 and 14.
        typeBoxes_[k] = make<ovCheckbox>(at(48 + 28 * k, 4, 16, 16), this, "", kFirstType + 2 * k, ovCheckbox::Style{});
        auto* button = make<ovPictureButton>(at(46 + 28 * k, 20, 20, 16), this, kFirstType + 2 * k + 1, 0);
        button->setNormalPicture(kTypePictures[k]);
    }
    // One box must be checked from the start, because showGradient may read the type from the
    // boxes.
    typeBoxes_[Gradient::kLinear]->check();
    blendMenu_ = make<ovMenu>(at(395, 10, 125, 17), this, kBlendMenu, 0, nullptr, false);
    // Items are added in the order of BlendItem, since followInterpolation takes an item's index
    // to be its id less one.
    blendMenu_->addItem("Blend Color", kBlendColor);
    blendMenu_->addItem("Blend Color Wheel", kBlendColorWheel);
    blendMenu_->addItem("Blend RGB", kBlendRGB);
    picker_ = make<ovColorOpacityPicker>(at(248, 32, 280, 158), this, kPickerColor, kPickerStep);
    make<ovDivider>(at(10, 192, 515, 2), this, ovColor(kDividerGrey, kDividerGrey, kDividerGrey), false);
    // The strip edits the working copy in place, so its changes need no copying back.
    strip_ = make<VellGradient>(at(3, 194, 529, 97), this, kStrip, &unit_.gradient);
    make<ovDivider>(at(10, 291, 515, 2), this, ovColor(kDividerGrey, kDividerGrey, kDividerGrey), false);
    presetsMenu_ = make<ovMenu>(at(22, 305, 100, 17), this, kPresetsMenu, 0, nullptr, false);
    presetsMenu_->addItem("Save Preset...", 1);
    presetsMenu_->addItem("Duplicate Preset", 2);
    presetsMenu_->addItem("Delete Preset...", 3);
    presetsMenu_->addSeparator();
    presetsMenu_->addItem("Clear Current", 4);
    // A menu of commands: it names itself and marks no item as current.
    presetsMenu_->setTitle("Presets", false, false);
    make<ovCaption>(at(331, 306, 70, 17), this, "Preset Name:", 0, 0);
    presetName_ = make<ovEditField>(at(402, 305, 100, 17), this, kPresetName);
    presetName_->disable();
    buildPresetBin();
    binScroll_ = make<ovScrollbar>(at(502, 330, 16, 300), this, kBinScroll, 1);
    binScroll_->create();
    binScroll_->setPageSize(kBinRows);
    helpButton_ = make<ovButton>(at(337, 655, 20, 20), this, "?", kHelp, false, nullptr);
    make<ovButton>(at(367, 655, 60, 20), this, "Cancel", kCancel, false, nullptr);
    make<ovButton>(at(437, 655, 60, 20), this, "OK", kOK, false, nullptr);
}

// Only switches the pointer: no snapshots are carried over and none is recorded. A history passed
// in is not owned and must outlive its use here.
void VellGradientEditor::setUndoHistory(GradientUndoHistory* history) {
    history_ = history != nullptr ? history : &ownHistory_;
}

void VellGradientEditor::recordUndo() {
    history_->record(unit_.gradient);
}

void VellGradientEditor::undo() {
    // With nothing to undo, the gradient, the controls and the preset selection stay as they are.
    if (!history_->undo(unit_.gradient)) return;
    showGradient(unit_.gradient, false);
    // The restored gradient need not be that of the selected preset any more.
    deselectPresets();
}

void VellGradientEditor::redo() {
    if (!history_->redo(unit_.gradient)) return;
    showGradient(unit_.gradient, false);
    deselectPresets();
}

// Brings every control in line with the gradient. It keeps a pointer to it in shown_ and in the
// strip, so the gradient must stay alive while shown.
void VellGradientEditor::showGradient(Gradient& gradient, bool useGradientsType) {
    shown_ = &gradient;
    // The type follows the checked box, never a snapshot: undo changes stops and blend, not the shape.
    if (!useGradientsType)
        for (int k = 0; k < kTypeCount; ++k)
            if (typeBoxes_[k]->isChecked()) gradient.type = k;
    strip_->setGradient(&gradient);
    // Unchecks all other boxes as well, so that at most one is checked.
    for (int k = 0; k < kTypeCount; ++k) k == gradient.type ? typeBoxes_[k]->check() : typeBoxes_[k]->uncheck();
    followInterpolation();
    // Both parts are enabled first, and disabled again below only when no stop is selected.
    picker_->setEnabledParts(true, true);
    // A selected colour stop goes before a selected opacity stop. Opacity is read from the stop's
    // grey, so 65535 shows as 1.0.
    if (gradient.firstSelected(false) >= 0)
        picker_->setColor(gradient.colorStops[gradient.firstSelected(false)].color, true, true);
    else if (gradient.firstSelected(true) >= 0)
        picker_->setOpacity(gradient.opacityStops[gradient.firstSelected(true)].color.red() / 65535.0);
    else
        picker_->setEnabledParts(false, false);
    refreshPreview(true);
}

void VellGradientEditor::followInterpolation() {
    switch (shown_->interpType) {
    case Gradient::kRGB:
        // Ids start at 1 and indices at 0: kBlendRGB, id 3, is the item at index 2.
        blendMenu_->setCurrentIndex(kBlendRGB - 1);
        picker_->setMode(ovColorOpacityPicker::kRGBFields);
        break;
    case Gradient::kSpecialRGB:
        blendMenu_->setCurrentIndex(kBlendColor - 1);
        picker_->setMode(ovColorOpacityPicker::kHSVFields);
        break;
    case Gradient::kColorWheel:
        blendMenu_->setCurrentIndex(kBlendColorWheel - 1);
        picker_->setMode(ovColorOpacityPicker::kHSVFields);
        break;
    // An unknown type leaves the menu and the picker as they were.
    default: break;
    }
    blendMenu_->redraw();
}

bool VellGradientEditor::onPaint(ovEvent&) {
    ovPaintDevice paint(this);
    paintBackground(paint);
    // Rendered anew at each paint, before the null test, since there may be no picture to draw.
    renderPreviewPicture();
    if (previewPicture_) previewPicture_->draw(paint, kPreviewLeft, kPreviewTop, 0, 0, 0);
    return false;
}

// Outside the modal loop only the result is stored; ovQuit is for the loop that run() started.
void VellGradientEditor::close(bool accepted) {
    accepted_ = accepted;
    if (running_) ovQuit();
}

bool VellGradientEditor::run() {
    show();
    // Set before the loop starts, since close() ends the loop only while this is true.
    running_ = true;
    ovRunModalLoop(this);
    running_ = false;
    hide();
    // Stays false unless close(true) was called, so a loop that ends in another way does not count
    // as OK.
    return accepted_;
}
