#pragma once

#include <string>

#include "foundation/DynArray.h"
#include "panels/VellPanelStandIn.h"
#include "panels/materials/MaterialEditorContext.h"
#include "panels/materials/OwnedControls.h"

class MaterialX;
class VellMaterialChannel;
class VellMaterialPanelUIState;
class VellMaterialStyle;
class VellStyle;
class VellSwatchControl;
class ovCheckbox;
class ovDivider;
class ovEditField;
class ovMenu;
class ovPictureButton;

// "Material Editor", the workspace panel of kind 6: one material at a time, its name, its material style and the
// shader stacks of its ten channels. The material is always the current scene's own, wrapped in a material swatch
// of the material manager (binned or hidden); every edit goes straight into it, one undo step each, and the other
// panels are asked to show it again. The library's files are written in the idle pass after a gesture ends.
class VellMaterialPanel : public VellPanelStandIn {
public:
    static constexpr int kPanelKind = 6;
    static constexpr int kChangeBegins = -12345;
    // Control ids.
    enum Control : int {
        kNameField = 1,
        kCommandsMenu = 2,
        kSwatch = 3,
        kOptionsButton = 4,
        kPreviewTextureButton = 5,
        kFirstStyleBox = 6,
        kLastStyleBox = 13,
        kFirstRow = 100,
        kLastRow = 109,
    };
    // The Material Commands menu's values.
    enum MenuCommand : int {
        kNewMaterial = 1,
        kDuplicateMaterial = 2,
        kSaveMaterialToBin = 3,
        kDeleteSelectedBlock = 4,
        kDuplicateSelectedBlock = 5,
        kCopySelection = 6,
        kPasteSelection = 7,
    };
    // What is selected, as selectionKind answers.
    enum SelectionKind : int { kNothingSelected = 0, kChannelSelected = 1, kLayerSelected = 2, kShaderSelected = 3 };
    static constexpr int kRowCount = 10;
    static constexpr int kRowsTop = 105;
    static constexpr int kRowLeft = 10;
    static constexpr int kRowWidth = 343;
    // The libraries know the editor's swatch by this command.
    static constexpr int kSwatchLibraryCommand = 10800;

    VellMaterialPanel(const ovRect& bounds, ovWindow* parent, const char* title, const MaterialEditorContext& context);
    ~VellMaterialPanel() override;

    // ---- what the frame manager and the model call
    void refreshFromModel() override;
    using VellPanelStandIn::selectionChanged;
    // 0: the swatch is redrawn, and the panel follows the record the libraries say it shows; 1: only the swatch.
    void selectionChanged(int level) override;
    void loadMaterial(VellMaterialStyle* swatch);
    void refreshNameField(bool show);
    void redrawSwatch();
    // After undo or redo: the current material's edit is shown again, the swatch reloaded, the name field refreshed.
    void refreshAfterUndo();
    // The swatch records are going: what the last edit left is written, and the editor shows nothing until it is
    // refreshed.
    void releaseSwatch();
    // Writes the library now when an edit left it to the idle pass.
    void flushPendingWrites();
    bool hasPendingWrite() const { return pendingWrite_; }

    void captureUIState(VellMaterialPanelUIState& state) const;
    void restoreUIState(const VellMaterialPanelUIState& state);

    // ---- the selection and the clipboard
    int selectionKind() const;
    bool deleteSelectedBlock();
    bool duplicateSelectedBlock();
    bool canPaste(int* kind) const;
    bool paste();
    bool copy();
    bool cut();
    bool deleteSelection();
    void updateCommandMenu();

    // ---- what tests and the menus read
    VellMaterialStyle* currentSwatch() const { return current_; }
    MaterialX* currentMaterial() const;
    bool untouched() const { return untouched_; }
    VellMaterialChannel* row(int index) const { return rows_[index]; }
    const DynArray<VellMaterialChannel*>& visibleRows() const { return visible_; }
    ovEditField* nameField() const { return nameField_; }
    ovMenu* commandsMenu() const { return menu_; }
    VellSwatchControl* swatch() const { return swatch_; }
    ovCheckbox* styleBox(int style) const;
    ovPictureButton* optionsButton() const { return options_; }
    // The rows shown for a material style, in display order.
    static int rowsOfStyle(int materialStyle, int out[kRowCount]);
    // The check box id of a material style, and the style of a check box id (-1 for other ids).
    static int styleBoxId(int materialStyle);
    static int styleOfBox(int id);
    void layoutRows(bool notify);

    bool onCommand(ovEvent& event) override;
    bool onSize(ovEvent& event) override;
    bool onMouseDown(ovEvent& event) override;
    void onIdle() override;
    const char* className() const override { return "VellMaterialPanel"; }

private:
    void buildControls();
    void buildRows();
    void showMaterialStyle();
    void refreshChannelRows();
    void writeRowToControls(int index);
    void applyRow(int index);
    void propagateEdit();
    void onRowMessage(int index, int value);
    void onMaterialCommand(int value);
    void onStyleBox(int id);
    void markObjectsUsingMaterial();
    void rename();
    void recordUndo();
    void startNewMaterial();
    // The swatch the libraries now say the editor shows, loaded when it is another.
    void followLibraries();
    void tellLibrariesShown();
    void writeLibrary(VellStyle* swatch);
    void clearAllThumbnailSelections();
    // The swatch's missing-maps question was answered: 1 the maps were relinked, 2 the swatch was deleted.
    void onMissingMapsAnswered(int answer);
    SwatchLibraries* libraries() const { return context_.libraries; }
    SceneX* scene() const;

    MaterialEditorContext context_;
    OwnedControls controls_;
    bool built_ = false;
    VellMaterialStyle* current_ = nullptr;
    bool untouched_ = true;
    // The name the field shows, to tell a rename taken back by undo.
    std::string shownName_;
    bool pendingWrite_ = false;
    // The swatch records went under the editor: it shows its material again in the next idle pass.
    bool reloadPending_ = false;
    // While every row is refreshed, the rows' height notices wait for the one layout at the end.
    bool refreshingRows_ = false;
    bool heightChangedWhileRefreshing_ = false;
    ovEditField* nameField_ = nullptr;
    ovMenu* menu_ = nullptr;
    VellSwatchControl* swatch_ = nullptr;
    ovPictureButton* options_ = nullptr;
    ovPictureButton* previewTexture_ = nullptr;
    ovCheckbox* styleBoxes_[8] = {};
    ovDivider* divider_ = nullptr;
    DynArray<VellMaterialChannel*> rows_{0, 10};
    DynArray<VellMaterialChannel*> visible_{0, 10};
};
