#pragma once

#include <memory>
#include <vector>

#include "panels/materials/GradientUndoHistory.h"
#include "shading/GradientUnit.h"
#include "toolkit/ovWindow.h"

class ovCheckbox;
class ovColorOpacityPicker;
class ovControl;
class ovEditField;
class ovMenu;
class VellGradient;

// The modal window in which the user edits a Gradient shader's gradient: six type boxes and the blend menu, the
// preview area beside the colour-and-opacity picker, the stop strip, the preset row, and OK and Cancel. It works
// on its own copy of the shader's unit and never touches the scene; the opener copies the unit back on OK. Every
// change that can be undone records a snapshot first into a history the opener may share between openings.
class VellGradientEditor : public ovWindow {
public:
    enum Command {
        kOK = 1,
        kCancel = 2,
        kHelp = 3,
        kBlendMenu = 4,
        kFirstType = 5,
        kLastType = 16,
        kPickerColor = 18,
        kPickerStep = 19,
        kStrip = 20,
        kPresetsMenu = 37,
        kPresetName = 38,
        kBinScroll = 39,
    };
    enum BlendItem { kBlendColor = 1, kBlendColorWheel = 2, kBlendRGB = 3 };
    static constexpr int kWidth = 544;
    static constexpr int kHeight = 687;
    // The preview area, drawn by the editor itself.
    static constexpr int kPreviewLeft = 38, kPreviewTop = 40, kPreviewRight = 214, kPreviewBottom = 182;

    // Placed at (left, top) with the rectangle's size; works on a copy of the unit named "Editor Gradient".
    VellGradientEditor(const ovRect& rect, const char* title, int left, int top, const GradientUnit& unit);
    ~VellGradientEditor() override;

    // The history to edit in place from now on (null: the editor's own); the editor records one snapshot of
    // the gradient as it opens.
    void setUndoHistory(GradientUndoHistory* history);
    GradientUndoHistory& undoHistory() { return *history_; }

    void showGradient(Gradient& gradient, bool useGradientsType);
    void recordUndo();
    void undo();
    void redo();

    // Runs the modal loop; whether OK ended it.
    bool run();
    bool accepted() const { return accepted_; }
    GradientUnit& editedUnit() { return unit_; }
    Gradient& editedGradient() { return unit_.gradient; }
    VellGradient& strip() { return *strip_; }
    ovColorOpacityPicker& picker() { return *picker_; }
    ovCheckbox& typeBox(int type) { return *typeBoxes_[type]; }
    ovMenu& blendMenu() { return *blendMenu_; }

    const char* className() const override { return "VellGradientEditor"; }
    bool onCommand(ovEvent& event) override;
    bool onKeyDown(ovEvent& event) override;
    bool onPaint(ovEvent& event) override;

private:
    void buildControls();
    template <class Control, class... Args>
    Control* make(Args&&... args);
    void setType(int type);
    void setBlend(int item);
    void followInterpolation();
    void showPickerForStrip();
    void pickerChanged(int value);
    void pickerStepped();
    void deselectPresets();
    void refreshPreview();
    void close(bool accepted);

    GradientUnit unit_{"Editor Gradient"};
    Gradient* shown_ = nullptr;
    bool accepted_ = false;
    bool running_ = false;
    GradientUndoHistory ownHistory_;
    GradientUndoHistory* history_ = &ownHistory_;
    std::vector<std::unique_ptr<ovWindow>> owned_;
    ovCheckbox* typeBoxes_[6] = {};
    ovMenu* blendMenu_ = nullptr;
    ovColorOpacityPicker* picker_ = nullptr;
    VellGradient* strip_ = nullptr;
    ovEditField* presetName_ = nullptr;
};
