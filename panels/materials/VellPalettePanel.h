#pragma once

#include "foundation/NameRef.h"
#include "panels/VellPanelStandIn.h"
#include "panels/materials/MaterialDocksContext.h"

class MaterialStack;
class Object;
class VellMaterialStyle;
class VellStyle;
class VellSwatchControl;
class ovCaption;
class ovCapEd;
class ovDivider;
class ovFill;
class ovMenu;
class ovPictureButton;
class ovPictureFrame;
class ovTransform;
class ovTwirlyPane;

// "Material Docks": the six material parts of the primary selected object as six docks, each a material swatch
// with a numbered marker, and below them the image mapping of the material in the selected dock. Putting a
// material into a dock gives it to that part of every selected object; the markers are what the user drags onto
// the pieces of an outline in the Material Splits panel. Dock n always stands for material part n - 1.
//
// Every command the user gives here (a dock filled or emptied, a swap, a mapping or tiling edit) is one undo step
// for the selected objects: a swap is one step, not two.
class VellPalettePanel : public VellPanelStandIn {
public:
    static constexpr int kPanelKind = 7;
    static constexpr int kDockCount = 6;
    enum Control : int {
        kCommandMenu = 1,
        kDeleteButton = 3,
        kPane = 5,
        kThumbnail = 6,
        kMappingMenu = 7,
        kTransform = 8,
        kTilingMenu = 9,
        kTilingX = 10,
        kTilingY = 11,
        kFirstDock = 10801,
        kFirstMarker = 10807,
    };
    enum PaletteCommand : int { kSwapMaterials = 3, kDeleteSelected = 4 };
    enum Tiling : int { kNoTiling = 1, kRepeatTiling = 2, kMirrorTiling = 3 };
    // The first event of a drag in the mapping pane, which only marks the undo step.
    static constexpr int kChangeBegins = -12345;
    static constexpr const char* kDefaultMaterial = "defaultMtl";

    VellPalettePanel(const ovRect& bounds, ovWindow* parent, const char* title, const MaterialDocksContext& context);
    ~VellPalettePanel() override;

    // ---- what the model and the other panels call
    void refreshFromModel() override {}
    using VellPanelStandIn::selectionChanged;
    void selectionChanged(int level) override;
    void refreshDocks();
    void refreshMappingPane(bool redrawDocks);
    void showSelectionName();
    // The dock shows the swatch (none: empty) and gives it to that part of the selection.
    void setDockMaterial(int dock, VellStyle* swatch, bool recordUndo = true);
    void applyDockById(int controlId) { applyDock(controlId - kFirstDock, true); }
    // With recordUndo one undo step is taken for the selection before anything changes; false when declined.
    bool applyDock(int dock, bool recordUndo);
    void refreshDocksShowingMaterial(const NameRef& material);
    // The swatch records are going with their scene: every dock lets go of its swatch.
    void releaseDockSwatches();
    bool isMaterialDocked(const NameRef& material) const;
    void swapDockMaterials();
    void clearSelectedDocks();
    void spreadMapping(int mapping, bool spread);

    // ---- what tests read
    VellSwatchControl* dock(int index) const { return docks_[index]; }
    ovPictureButton* marker(int index) const { return markers_[index]; }
    bool isDockShown(int index) const;
    int shownDockCount() const;
    int currentDock() const { return currentDock_; }
    ovTwirlyPane* mappingPane() const { return pane_; }
    // Whether the pane shows a dock's mapping (it stays hidden while the panel is).
    bool mappingPaneShown() const { return paneShown_; }
    ovMenu* mappingMenu() const { return mappingMenu_; }
    ovMenu* tilingMenu() const { return tilingMenu_; }
    ovMenu* commandMenu() const { return commandMenu_; }
    ovCapEd* tilingField(bool y) const { return y ? tilingY_ : tilingX_; }
    ovTransform* transformControl() const { return transform_; }
    ovCaption* selectionCaption() const { return caption_; }
    // The docks a row holds at a client width: one, and one more for each further 90 pixels from 178, up to six.
    static int docksPerRow(int width);
    // How many docks an object shows: by primitive type for primitives, all six for the others, none without one.
    static int dockCountFor(const Object* object);
    // Whether choosing the mapping asks before it is spread: only with two or more objects and not for "UV".
    static bool asksToSpread(int selectedCount, int mapping);
    static const char* tilingTitle(int tiling);

    bool onCommand(ovEvent& event) override;
    bool onSize(ovEvent& event) override;
    bool onMouseDown(ovEvent& event) override;
    bool onKeyDown(ovEvent& event) override;

private:
    void buildControls();
    void buildMappingPane(int width);
    void layOut();
    // The dock's part of the primary object, its stack made when missing; none without a primary object.
    MaterialStack* partStack(Object* object, int dock) const;
    VellMaterialStyle* swatchOfMaterial(const NameRef& material) const;
    void showPane(bool shown);
    void fillMappingPane(MaterialStack& stack, VellStyle* swatch);
    void readMappingPane(MaterialStack& stack);
    void applyPaneToSelection();
    void takeSelectionUndo();
    NameRef dockMaterial(int dock) const;
    NameRef defaultMaterial() const;
    void afterDockChange();
    void refreshSplitsSwatch();
    void selectDockSwatch(int dock, bool extend);
    void syncModelDocks();
    int ask(const char* message, const char* first, const char* second) const;
    void tellUser(const char* message) const;

    MaterialDocksContext context_;
    int currentDock_ = -1;
    ovCaption* caption_ = nullptr;
    ovPictureButton* deleteButton_ = nullptr;
    ovMenu* commandMenu_ = nullptr;
    ovFill* separator_ = nullptr;
    VellSwatchControl* docks_[kDockCount] = {};
    ovPictureButton* markers_[kDockCount] = {};
    ovFill* divider_ = nullptr;
    ovTwirlyPane* pane_ = nullptr;
    ovPictureFrame* thumbnail_ = nullptr;
    ovMenu* mappingMenu_ = nullptr;
    ovTransform* transform_ = nullptr;
    ovMenu* tilingMenu_ = nullptr;
    ovCapEd* tilingX_ = nullptr;
    ovCapEd* tilingY_ = nullptr;
    bool hidden_[kDockCount] = {};
    bool paneShown_ = false;
};
