#pragma once

#include <functional>

#include <memory>
#include <string>
#include <vector>

#include "document/GradientLibrary.h"
#include "document/VellGradientManager.h"
#include "panels/materials/GradientUndoHistory.h"
#include "shading/GradientUnit.h"
#include "toolkit/ovWindow.h"

class ovCheckbox;
class ovColorOpacityPicker;
class ovControl;
class ovEditField;
class ovMenu;
class ovPicture;
class ovScrollbar;
class ImageBuffer;
class VellGradient;
class ovButton;
class VellPresetStyle;
class VellSwatchControl;

// What the gradient editor's opener hands over besides the unit.
struct GradientEditorOpening {
    // The preset library's folder below the library root; null: "Huemarrow Gradients".
    const char* libraryFolder = nullptr;
    // Select the first preset and take its gradient (a shader just created).
    bool preselectFirstPreset = false;
    int firstVisibleRow = 0;
    // The preview's angle, scale and offsets kept for the run of the program; null: the editor's own.
    GradientPreviewState* preview = nullptr;
    // The "?" button's help window, shown modally; none: the button shows nothing.
    std::function<void()> showHelp;
};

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

    // The preset bin: 5 rows of 8 swatches with ids 40-79 below the strip.
    static constexpr int kFirstSwatch = 40, kBinRows = 5, kBinColumns = 8, kBinCells = kBinRows * kBinColumns;
    // What the swatches send besides a click: apply the preset, or show the selection after a save.
    enum SwatchValue { kSwatchClick = 0, kSwatchApply = 1, kSwatchShowSelection = 2 };

    using Opening = GradientEditorOpening;

    // Placed at (left, top) with the rectangle's size; works on a copy of the unit named "Editor Gradient".
    VellGradientEditor(const ovRect& rect, const char* title, int left, int top, const GradientUnit& unit,
                       const Opening& opening = Opening());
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

    // ---- presets
    void loadPresetLibrary();
    void refreshPresetBin(bool scrollToSelection, bool apply);
    void fillPresetSwatches();
    void deselectPresets(bool emptyNameField = true);
    int presetIndex(const char* name) const;
    bool presetExists(const char* name) const { return presetIndex(name) >= 0; }
    void makeUniquePresetName(std::string& name) const;
    bool askPresetName(std::string& text);
    // A kind-6 swatch dropped on another (target) or double-clicked (no target).
    bool dropPreset(VellSwatchControl& source, VellSwatchControl* target);
    const GradientPresetList& presets() const { return presets_; }
    int selectedPreset() const { return selected_; }
    const std::string& lastAppliedPreset() const { return lastApplied_; }
    const std::string& libraryFolder() const { return folder_; }
    VellSwatchControl& swatch(int cell) { return *swatches_[cell]; }
    ovScrollbar& binScrollbar() { return *binScroll_; }
    ovEditField& presetNameField() { return *presetName_; }
    int firstVisibleRow() const;

    // ---- preview
    void applyPreviewGeometry();
    void refreshPreview(bool recrop);
    void chooseInputPicture();
    void chooseBackground();
    GradientPreviewState& previewState() { return *preview_; }
    // The last painted preview (24 bits, 176 x 142); null before the first paint.
    ovPicture* previewPicture() const { return previewPicture_.get(); }
    // Renders the preview picture as a paint would, without drawing it.
    void renderPreviewPicture();

    const char* className() const override { return "VellGradientEditor"; }
    bool onCommand(ovEvent& event) override;
    bool onKeyDown(ovEvent& event) override;
    bool onPaint(ovEvent& event) override;
    bool onDoubleClick(ovEvent& event) override;
    bool onMouseDown(ovEvent& event) override;
    bool onMouseUp(ovEvent& event) override;
    bool onMouseMove(ovEvent& event) override;

private:
    void buildPresetBin();
    bool presetCommand(int id, int value);
    void presetsMenu(int item);
    void savePreset();
    void duplicatePreset();
    void deletePreset();
    void clearCurrent();
    void renamePreset();
    void scrollBin(const ovEvent& event);
    // A new record of the gradient with its thumbnail.
    std::unique_ptr<VellPresetStyle> newPreset(const std::string& name, const Gradient& gradient) const;
    // Writes the record's file and the index; on failure the record leaves the list again. Whether it was written.
    bool writeNewPreset(int index);
    void finishPresetWrite();
    void writeIndex();
    void setBinRange();
    void createLibraryFolder() const;
    void flagSelection();
    std::string presetPath(const char* name) const;
    bool insidePreview(const ovPoint& point) const;
    void previewDrag(const ovEvent& event);
    void endPreviewDrag();

    void buildControls();
    template <class Control, class... Args>
    Control* make(Args&&... args) {
        auto control = std::make_unique<Control>(std::forward<Args>(args)...);
        Control* raw = control.get();
        owned_.push_back(std::move(control));
        return raw;
    }
    void setType(int type);
    void setBlend(int item);
    void followInterpolation();
    void showPickerForStrip();
    void pickerChanged(int value);
    void pickerStepped();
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
    ovMenu* presetsMenu_ = nullptr;
    ovScrollbar* binScroll_ = nullptr;
    VellSwatchControl* swatches_[kBinCells] = {};

    std::string folder_;
    std::function<void()> showHelp_;
    ovButton* helpButton_ = nullptr;
    GradientPresetList presets_;
    int selected_ = -1;
    std::string lastApplied_;

    GradientPreviewState ownPreview_;
    GradientPreviewState* preview_ = &ownPreview_;
    VellGradientManager manager_;
    std::unique_ptr<ImageBuffer> working_;
    std::unique_ptr<ImageBuffer> input_, inputCrop_, background_, backgroundCrop_;
    std::unique_ptr<ovPicture> previewPicture_;
    bool dragging_ = false;
    ovPoint pressPoint_;
    int pressOffsetX_ = 0, pressOffsetY_ = 0;
    double pressScale_ = 0;
};
