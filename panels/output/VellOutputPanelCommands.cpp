// What the Output Settings panel's controls do.
#include "panels/output/VellOutputPanel.h"

#include "animation/AnimGlobals.h"
#include "animation/VellTrackManager.h"
#include "document/ProjectRenderState.h"
#include "document/UndoSteps.h"
#include "document/VellSceneManager.h"
#include "foundation/BusyCursor.h"
#include "foundation/FileKinds.h"
#include "panels/output/OutputPresets.h"
#include "render/VellSceneRenderer.h"
#include "scene/SceneX.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovButton.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovFilePicker.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovSlider.h"
#include "toolkit/ovTickSource.h"

#include <cmath>
#include <cstdio>

namespace {

using namespace outputpresets;

constexpr char kStopText[] = "Stop";
constexpr int kTextFileKind = 31;

// The scene's timing block, whose motion-blur settings record one undo step.
SceneMember* timingMember(VellSceneManager* scenes) {
    // A null timing block, or one that is not a SceneMember, gives null here. Callers test for
    // that and then make their change without an undo step.
    return scenes != nullptr ? dynamic_cast<SceneMember*>(projectTiming(*scenes)) : nullptr;
}

} // namespace

// The order matters: the renderer takes the record's values before the preview is told to redraw,
// so the redraw works with the new settings. With no record or no renderer the first step is
// skipped, but the project is still marked changed.
void VellOutputPanel::settingsChanged(bool redrawPreview) {
    if (RenderSettingsRecord* record = settings(); record != nullptr && sceneRenderer() != nullptr)
        applyProjectRenderSettings(*record, context_.scenes != nullptr ? projectTiming(*context_.scenes) : nullptr,
                                   *sceneRenderer());
    if (context_.projectChanged) context_.projectChanged();
    if (redrawPreview && context_.host != nullptr) context_.host->previewSelectionChanged(1);
}

bool VellOutputPanel::sizeCommand(ovEvent& event) {
    ovEditField* field = event.commandId == kWidth ? width_ : height_;
    RenderSettingsRecord* record = settings();
    if (field == nullptr || record == nullptr) return true;
    // Only a finished entry (0) or a Tab is judged. Other notices pass through, so a half-typed
    // number raises no alert.
    if (event.value != 0 && event.value != ovControl::kTabSeen) return true;
    const int typed = field->getInt();
    // Both limits are themselves accepted.
    if (typed < renderdriver::kSmallestSize || typed > renderdriver::kLargestSize) {
        char text[128];
        std::snprintf(text, sizeof text,
                      event.commandId == kWidth ? renderdriver::kWidthRange : renderdriver::kHeightRange,
                      renderdriver::kSmallestSize, renderdriver::kLargestSize);
        ovAlert(nullptr, text, "OK", nullptr, nullptr, 0, nullptr);
        // The record still holds the last accepted size, so the field goes back to it and keeps
        // the focus. Returning here also means that a refused number followed by Tab never reaches
        // the other field.
        field->setInt(static_cast<int>(event.commandId == kWidth ? record->width : record->height));
        field->takeFocus();
        return false;
    }
    // The size fields show pixels; other output units are kept as they are shown.
    (event.commandId == kWidth ? record->width : record->height) = typed;
    // Comes after the record has the new size, since the preset shown has to agree with it.
    syncPresetMenu();
    // Tab goes back and forth between the two fields: width to height, and height to width.
    if (event.value == ovControl::kTabSeen) {
        ovEditField* other = field == width_ ? height_ : width_;
        if (other != nullptr) other->takeFocus();
    }
    settingsChanged(true);
    return true;
}

void VellOutputPanel::motionBlurCommand(int value) {
    VellTrackManager* tracks = context_.tracks;
    AnimGlobals* timing = context_.scenes != nullptr ? projectTiming(*context_.scenes) : nullptr;
    if (timing == nullptr) return;
    // The menu's pick records the one undo step of the change below.
    if (value == ovControl::kChangeStarts) return;
    // The pick is read from the menu itself; the command's value serves only to filter out the
    // opening notice. Apart from the custom item, an item's id is the number of passes it sets.
    const int id = motionBlur_->currentId();
    if (id == kCustomMotionBlur) {
        // The variable goes in holding the current count and comes back with the typed one. A
        // cancelled question or a number below 1 changes nothing and records no undo step.
        int passes = tracks->motionBlurPasses();
        if (askMotionBlurPasses(passes) && passes >= 1) {
            // Recorded before the setter runs, so that the undo step holds the old count.
            if (SceneMember* member = timingMember(context_.scenes)) recordMemberUndo(member, false);
            timing->setMotionBlurPasses(passes);
            // A typed count that has a menu item of its own moves the menu from the custom item to
            // that one.
            if (motionBlurMenuId(passes) != kCustomMotionBlur) motionBlur_->selectItem(passes);
        }
    } else if (id > 0) {
        if (SceneMember* member = timingMember(context_.scenes)) recordMemberUndo(member, false);
        timing->setMotionBlurPasses(id);
    }
    // A single pass has no interval to spread over, so the shutter has no effect then. The count
    // is read back rather than taken from the pick, which keeps the slider right after a cancelled
    // question too.
    tracks->motionBlurPasses() == 1 ? shutter_->disable() : shutter_->enable();
    settingsChanged(true);
}

void VellOutputPanel::chooseSubstitutionFile() {
    if (context_.scenes == nullptr) return;
    TextVariableRows& rows = context_.scenes->textVariables();
    std::string prompt = "Choose a Tab-Delimited Text File: ";
    const std::string current = rows.path().text();
    // Shows just the file name: "jobs/names.txt" gives "names.txt". Without a slash, rfind returns
    // npos, npos + 1 wraps to 0, and the whole text is shown.
    if (!current.empty()) prompt += current.substr(current.rfind('/') + 1);
    ovFileSpec file;
    const int kinds[1] = {kTextFileKind};
    // Cancelling keeps the old path, and the file is read again either way, so the button also
    // serves to reload a file edited meanwhile.
    if (file.chooseOpenFile(1, kinds, prompt.c_str(), "Text Substitution")) rows.setPath(file.path());
    rows.readFile();
    updateTextSubstitutionControls();
    if (context_.rebuildTextBlocks) context_.rebuildTextBlocks();
    if (batch_ != nullptr) batch_->setInt(1);
    // Sends the batch field's own command, so that row 1 passes the same range check as a typed
    // number.
    sendCommand(kBatch, 0, ovControl::kNotifyKind);
}

void VellOutputPanel::batchCommand(int value) {
    if (value != 0 || batch_ == nullptr || context_.scenes == nullptr) return;
    TextVariableRows& rows = context_.scenes->textVariables();
    // Fractions are cut off, not rounded: 2.9 selects row 2, and 0.9 becomes 0 and is refused.
    // With no rows loaded, every number is refused.
    const int number = static_cast<int>(std::trunc(batch_->getDouble()));
    if (number >= 1 && number <= rows.rowCount()) {
        rows.setBatchNumber(number);
        if (context_.rebuildTextBlocks) context_.rebuildTextBlocks();
        if (context_.projectChanged) context_.projectChanged();
    } else {
        warningBeep();
        batch_->setInt(rows.batchNumber());
    }
    ovEvent fresh;
    // onSize does not look at its event, so a blank one is enough to lay the controls out again
    // and repaint.
    onSize(fresh);
}

void VellOutputPanel::renderButtons(int command, bool ctrlAndShift) {
    if (context_.stopPlayback) context_.stopPlayback();
    if (rendering_) {
        // A click while rendering is Stop.
        rendering_ = false;
        restoreButtonTexts();
        // Only stopping with the movie button starts the restart pause; a stop from the frame
        // button does not.
        if (command == kRenderMovie) {
            lastStop_ = ovTickCount();
            stoppedOnce_ = true;
        }
        return;
    }
    const RenderDriverContext driver{context_.scenes, context_.tracks, context_.host};
    if (command == kRenderFrame) {
        rendering_ = true;
        // A build without a frame button shows Stop on the movie button instead.
        ovButton* button = renderFrameButton_ != nullptr ? renderFrameButton_ : renderMovieButton_;
        if (button != nullptr) button->setText(kStopText);
        renderToWindowOrFile(*this, driver, kRenderOutputMode, true);
        return;
    }
    // A stop at tick 10000 blocks clicks up to and including 13000. The flag is needed because
    // lastStop_ starts at 0, which would otherwise count as a stop at tick 0.
    if (stoppedOnce_ && ovTickCount() - lastStop_ <= kRestartPauseMs) return;
    rendering_ = true;
    if (renderMovieButton_ != nullptr) renderMovieButton_->setText(kStopText);
    renderToWindowOrFile(*this, driver, ctrlAndShift ? kRenderTestMode : kRenderOutputMode, false);
    if (context_.host != nullptr) context_.host->previewSelectionChanged(1);
}

// Shares rendering_ with the two buttons, so a test cannot start during another render.
void VellOutputPanel::renderTest(VellSceneView* view) {
    if (rendering_) return;
    rendering_ = true;
    const RenderDriverContext driver{context_.scenes, context_.tracks, context_.host};
    renderToWindowOrFile(*this, driver, kRenderTestMode, true, view);
}

bool VellOutputPanel::onCommand(ovEvent& event) {
    VellPanelStandIn::onCommand(event);
    RenderSettingsRecord* record = settings();
    VellSceneRenderer* renderer = sceneRenderer();
    if (record == nullptr || renderer == nullptr) return false;
    const int value = event.value;
    switch (event.commandId) {
    case kWidth:
    case kHeight: return sizeCommand(event);
    case kPresets:
        applyResolutionPreset(value);
        if (value != ovControl::kChangeStarts) settingsChanged(true);
        return true;
    case kAlpha:
        // The box says whether alpha is kept, while the record stores the opposite.
        if (alpha_ != nullptr) record->noAlphaMask = !alpha_->isChecked();
        settingsChanged(true);
        return true;
    case kPixelAspect:
        if (value >= 0) {
            record->pixelAspectPreset = value;
            syncPresetMenu();
            settingsChanged(true);
        }
        return true;
    case kAntiAlias:
        if (value >= 0) {
            record->antiAliasLevel = value;
            settingsChanged(true);
        }
        return true;
    case kRenderer:
        if (value >= 0) {
            record->renderMethod = value;
            settingsChanged(true);
        }
        return true;
    case kRenderScope:
        if (scope_ != nullptr) {
            // One menu carries two independent choices: ids 1 and 2 for the scope, 4 to 6 for the
            // fields. Each is checked against its own range, and a result outside it leaves the
            // record's value alone.
            int fields = 4;
            const int scope = scope_->currentId(&fields);
            if (scope == 1 || scope == 2) record->renderWhat = scope;
            if (fields >= 4 && fields <= 6) record->renderFields = fields;
            settingsChanged(true);
        }
        return true;
    case kRenderMovie:
    case kRenderFrame: renderButtons(event.commandId, event.control && event.shift); return false;
    case kSubstitutionFile: chooseSubstitutionFile(); return false;
    case kBatch: batchCommand(value); return false;
    case kMotionBlur: motionBlurCommand(value); return false;
    case kShutter:
        // The undo step is taken once, before the first new value. The values that follow record
        // none, so a whole drag is undone at once.
        if (value == ovControl::kChangeStarts) {
            if (SceneMember* member = timingMember(context_.scenes)) recordMemberUndo(member, false);
        } else if (context_.scenes != nullptr && projectTiming(*context_.scenes) != nullptr) {
            projectTiming(*context_.scenes)->setMotionBlurShutter(shutter_->value());
            settingsChanged(false);
        }
        return false;
    default: return false;
    }
}
