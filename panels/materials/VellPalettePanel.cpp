// The Material Docks panel: building, laying out and showing the primary selection's parts.
#include "panels/materials/VellPalettePanel.h"

#include "document/SwatchLibraries.h"
#include "document/SwatchList.h"
#include "document/VellMaterialManager.h"
#include "document/VellMaterialStyle.h"
#include "foundation/Transform.h"
#include "panels/materials/MaterialDockPictures.h"
#include "panels/materials/MaterialPanelResources.h"
#include "panels/materials/VellSwatchControl.h"
#include "scene/MaterialStack.h"
#include "scene/MaterialStackItem.h"
#include "scene/ObjectP.h"
#include "scene/SceneMaterial.h"
#include "shading/MaterialX.h"
#include "toolkit/ovCapEd.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovColor.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovFill.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovPictureButton.h"
#include "toolkit/ovPictureFrame.h"
#include "toolkit/ovTransform.h"
#include "toolkit/ovTwirlyPane.h"

#include <cstdio>

namespace {

// Builds the Material Docks panel, lays it out and fills it from the primary object. A selection
// change runs through refreshDocks, which turns each part's first material into a swatch and sets
// how many docks are visible, then refreshMappingPane, which shows the mapping of the selected
// dock, and last the caption. Controls are built once a native window exists, and the entry points
// that need them try again until then. The docks are mirrored into the shared panel model, which
// also holds a handler back into this panel, so both must be cleared before the panel goes.
constexpr const char* kPanelTip = "Show all materials applied to an object";
constexpr const char* kPanelHelp = "The primary selection is the object with\rthe red bounding box.  Secondary\r"
                                   "selections have green bounding boxes.\r\rMaterials for only the primary "
                                   "selection\rare shown in this palette; but if you\rchange the material, all "
                                   "selected objects\rare changed.";
constexpr const char* kMappingTip = "Choose the way images are\rapplied to the object";
constexpr const char* kTilingTip = "Choose the method used to repeat\rthe material on the object";
// The dash of the program's Windows-1252 texts (0x96): the en dash between each tiling and what it does.
constexpr const char* kTilingHelp =
    "- Repeating Tiling \x96 each repeat looks the\rsame as the original\r\r- Mirror Tiling \x96 flips each tile "
    "as it is\rrepeated\r\r- No Tiling Use Last Color \x96 Applies the tile \ronce then uses the edge colors of "
    "the\rtiles for the rest of the object.";
constexpr const char* kRepeatTip = "Set how many times a material is repeated\racross the surface of the object.";

constexpr int kButtonMode = 5;
constexpr int kDockStartX = 5;
constexpr int kDockStartY = 30;
constexpr int kDockStepX = 90;
constexpr int kDockStepY = 80;
// The room a dock needs to the right of its x. The swatch starts 13 pixels in and is 60 wide, so
// it ends at 73, and 83 leaves ten pixels to spare.
constexpr int kDockReach = 83;
constexpr int kSwatchSide = 60;
constexpr int kMarkerSide = 13;
// The height the pane is created with, and the one layOut falls back on when the pane reports no
// height.
constexpr int kPaneHeight = 200;
constexpr unsigned short kSeparatorGrey = 0x2828;
constexpr unsigned short kDividerGrey = 0x6666;

// One line of the mapping menu. The id is matched against a stack item's mappingStyle when the
// pane is filled, so lines may be reordered freely but their ids must keep agreeing with the
// stored values.
struct MenuEntry {
    const char* text;
    int id;
};
// Separators have no text.
constexpr MenuEntry kMappingEntries[] = {
    {"UV", 1},
    {nullptr, 0},
    {"Spherical", 2},
    {nullptr, 0},
    {"Front (Planar Z+)", 5},
    {"Back (Planar Z-)", 8},
    {"Right (Planar X+)", 3},
    {"Left (Planar X-)", 6},
    {"Top (Planar Y+)", 4},
    {"Bottom (Planar Y-)", 7},
    {nullptr, 0},
    {"Cylindrical X", 9},
    {"Cylindrical Y", 10},
    {"Cylindrical Z", 11},
    {nullptr, 0},
    {"Cubic", 12},
    {nullptr, 0},
    {"Camera View", 13},
};

// Takes a corner and a size, where ovRect itself takes two corners: at(5, 6, 150, 14) gives the
// edges 5, 6, 155, 20.
ovRect at(int x, int y, int width, int height) {
    return ovRect(x, y, x + width, y + height);
}

} // namespace

VellPalettePanel::VellPalettePanel(const ovRect& bounds, ovWindow* parent, const char* title,
                                   const MaterialDocksContext& context)
    : VellPanelStandIn(bounds, parent, title, "VellPalettePanel"), context_(context) {
    // The pictures are registered first because buildControls names them when it sets up the
    // buttons.
    registerMaterialPanelResources();
    registerMaterialDockPictures();
    setToolTip(kPanelTip);
    setHelpText(kPanelHelp);
    if (context_.libraries != nullptr) context_.libraries->panels().open[kPanelKind] = true;
    // Without a native window the controls stay null here, and a later layOut, refreshDocks or
    // selectionChanged builds them.
    if (nativeHandle() != nullptr) buildControls();
}

VellPalettePanel::~VellPalettePanel() {
    // The model's share comes first: its dock pointers and its handler, which points at this
    // panel, are dropped while the panel still exists.
    if (context_.libraries != nullptr) {
        SwatchPanelModel& model = context_.libraries->panels();
        model.open[kPanelKind] = false;
        for (VellStyle*& docked : model.docks) docked = nullptr;
        model.applyDock = nullptr;
    }
    // The controls made through the pane, such as its menus and fields, are not deleted here one
    // by one. If the controls were never built, these pointers are null and deleting them does
    // nothing.
    delete pane_;
    delete divider_;
    for (int i = kDockCount - 1; i >= 0; --i) delete markers_[i];
    for (int i = kDockCount - 1; i >= 0; --i) delete docks_[i];
    delete separator_;
    delete caption_;
    delete commandMenu_;
    delete deleteButton_;
}

void VellPalettePanel::buildControls() {
    // commandMenu_ doubles as the mark that the controls exist: a second call returns here, and
    // other methods test the same pointer before they touch any control.
    if (commandMenu_ != nullptr || nativeHandle() == nullptr) return;
    ovRect client;
    getClientRect(client);
    const ovRect start(0, 0, 10, 10);
    deleteButton_ = new ovPictureButton(start, this, kDeleteButton, 0);
    deleteButton_->setTag(kButtonMode);
    deleteButton_->setNormalPicture(kDeleteSwatchesPicture);
    deleteButton_->setPressedPicture(kDeleteSwatchesPicture);
    deleteButton_->setToolTip("Delete the selected swatches");
    commandMenu_ = new ovMenu(start, this, kCommandMenu, 0, nullptr, false);
    commandMenu_->addItem("Swap Materials", kSwapMaterials);
    commandMenu_->addItem("Delete Selected Materials", kDeleteSelected);
    commandMenu_->setTitle("Palette Commands", false, false);
    commandMenu_->setToolTip("These commands work on selected\rswatches in the Material Docks");
    caption_ = new ovCaption(at(5, 6, 150, 14), this, "", 0, 0);
    caption_->setToolTip("The name of the primary selection");
    caption_->setHelpText(kPanelHelp);
    separator_ = new ovFill(start, this, ovColor(kSeparatorGrey, kSeparatorGrey, kSeparatorGrey), false);
    VellSwatchControl::Options options;
    options.acceptsAnyDrop = true;
    options.previewsInsertion = false;
    options.previewAxis = 1;
    for (int i = 0; i < kDockCount; ++i) {
        // Control numbers follow the dock index: docks take 10801 to 10806 and markers 10807 to
        // 10812. The ranges touch, so a larger kDockCount would make them overlap.
        docks_[i] = new VellSwatchControl(at(0, 0, kSwatchSide, kSwatchSide), this, kFirstDock + i,
                                          VellSwatchControl::kMaterialKind, options);
        docks_[i]->setLibraries(context_.libraries);
    }
    for (int i = 0; i < kDockCount; ++i) {
        markers_[i] = new ovPictureButton(at(0, 0, kMarkerSide, kMarkerSide), this, kFirstMarker + i,
                                          VellSwatchControl::kDockMarkerKind);
        markers_[i]->setTag(kButtonMode);
        markers_[i]->setNormalPicture(dockMarkerPicture(i));
        markers_[i]->setPressedPicture(dockMarkerPicture(i));
        char tip[32];
        // Texts count docks from 1 while the code counts from 0, so index 0 reads "Material Dock
        // 1".
        std::snprintf(tip, sizeof tip, "Material Dock %d", i + 1);
        markers_[i]->setToolTip(tip);
        char help[512];
        std::snprintf(help, sizeof help,
                      "Double click a swatch to edit it in the\rMaterial Editor.\r\rAssign a material to an object "
                      "by\rdragging a swatch onto the green\rmarkers in the Material Set-up panel.\r\rAny place you "
                      "see a little green #%d\rmarker, the object will be colored\rwith the material in this "
                      "dock.\r\rChanging what's in the dock will\rchange what's applied to the object.",
                      i + 1);
        markers_[i]->setHelpText(help);
    }
    divider_ = new ovFill(start, this, ovColor(kDividerGrey, kDividerGrey, kDividerGrey), false);
    buildMappingPane(client.width());
    // The handler keeps a bare pointer to this panel, which is why the destructor has to empty it.
    if (context_.libraries != nullptr)
        context_.libraries->panels().applyDock = [this](int dock, VellStyle* record) {
            // The library recorded the scene before it filled the dock.
            if (dock >= 0 && dock < kDockCount) setDockMaterial(dock, record, false);
        };
    // layOut calls buildControls in turn; that call returns at once because commandMenu_ is
    // already set.
    layOut();
}

// Fills the pane with its starting values, UV mapping and repeat tiling once each way, and leaves
// it hidden until a selected dock has a mapping to show.
void VellPalettePanel::buildMappingPane(int width) {
    pane_ = new ovTwirlyPane(at(5, 150, width - 10, kPaneHeight), this, kPane, "Material", true, false,
                             ovTwirlyPane::kHeadHeight);
    thumbnail_ = pane_->addPictureFrame(5, 5, 50, 50, kThumbnail);
    pane_->addCaption(79, 6, "Mapping:")->setToolTip(kMappingTip);
    mappingMenu_ = pane_->addMenu(127, 7, kMappingMenu, 115);
    for (const MenuEntry& entry : kMappingEntries) {
        if (entry.text == nullptr)
            mappingMenu_->addSeparator();
        else
            mappingMenu_->addItem(entry.text, entry.id);
    }
    mappingMenu_->selectItem(MaterialStackItem::kUV);
    mappingMenu_->setToolTip(kMappingTip);
    pane_->addHorizontalDivider(74, 29, 235);
    transform_ = pane_->addTransform(72, 36, width - 10, kTransform, false, true);
    pane_->addHorizontalDivider(62, 126, 247);
    tilingMenu_ = pane_->addMenu(67, 136, kTilingMenu, 115);
    tilingMenu_->addItem("Tiling - Repeat", kRepeatTiling);
    tilingMenu_->addItem("Tiling - Mirror", kMirrorTiling);
    tilingMenu_->addItem("No Tiling - Use Last Color", kNoTiling);
    tilingMenu_->selectItem(kRepeatTiling);
    // The menu's title differs from its item for one choice: "No Tiling - Use Last Color" is
    // titled "None - Last Color". The title is therefore set separately after an item is selected.
    tilingMenu_->setTitle(tilingTitle(kRepeatTiling), false, false);
    tilingMenu_->setToolTip(kTilingTip);
    tilingMenu_->setHelpText(kTilingHelp);
    tilingX_ = pane_->addCapEd(198, 136, 10, kTilingX, "X", 1, 1, 10);
    tilingY_ = pane_->addCapEd(257, 136, 10, kTilingY, "Y", 1, 1, 10);
    for (ovCapEd* field : {tilingX_, tilingY_}) {
        field->setRange(1, 100);
        field->setPartsToolTip(kRepeatTip);
    }
    pane_->hide();
}

// Any number other than the two named here, including one outside the enumeration, gets the repeat
// title.
const char* VellPalettePanel::tilingTitle(int tiling) {
    switch (tiling) {
    case kNoTiling: return "None - Last Color";
    case kMirrorTiling: return "Tiling - Mirror";
    default: return "Tiling - Repeat";
    }
}

// Counts a dock first and then tests whether another fits, so even a very narrow panel gets one.
// At width 268 the tests compare 178, 268 and 358 with 268, and the third stops the loop at three
// docks. The test has to match the wrapping in layOut.
int VellPalettePanel::docksPerRow(int width) {
    int perRow = 0;
    for (int x = kDockStartX; perRow < kDockCount; x += kDockStepX) {
        ++perRow;
        if (x + kDockStepX + kDockReach > width) break;
    }
    return perRow;
}

int VellPalettePanel::dockCountFor(const Object* object) {
    if (object == nullptr) return 0;
    // The fragment flag is tested before the primitive type, so a cylinder with fragments shows
    // six docks instead of three.
    if (object->hasObjectFlag(kObjectHasFragments)) return kDockCount;
    const auto* primitive = dynamic_cast<const ObjectP*>(object);
    if (primitive == nullptr) return kDockCount;
    switch (primitive->primitiveType()) {
    case kPrimitiveCustom:
    case kPrimitiveCube:
    case kPrimitiveSlab: return 6;
    case kPrimitiveCylinder: return 3;
    case kPrimitiveCone: return 2;
    case kPrimitivePyramid3: return 4;
    case kPrimitivePyramid4: return 5;
    case kPrimitiveNull:
    case kPrimitiveGroupNull: return 0;
    default: return 1;
    }
}

bool VellPalettePanel::asksToSpread(int selectedCount, int mapping) {
    return selectedCount >= 2 && mapping != MaterialStackItem::kUV;
}

bool VellPalettePanel::isDockShown(int index) const {
    return index >= 0 && index < kDockCount && !hidden_[index];
}

// hidden_ starts out all false, so this gives six until refreshDocks has first run.
int VellPalettePanel::shownDockCount() const {
    int shown = 0;
    for (bool hidden : hidden_) shown += hidden ? 0 : 1;
    return shown;
}

// Places everything from the top down, since the divider and the pane hang from the y of the last
// row. It relies on hidden_ being up to date, so refreshDocks calls it last.
void VellPalettePanel::layOut() {
    buildControls();
    if (commandMenu_ == nullptr) return;
    ovRect client;
    getClientRect(client);
    const int width = client.width();
    commandMenu_->setBounds(ovRect(width - 125, 5, width - 5, 22));
    deleteButton_->setBounds(at(width - 125 - 20, 6, 15, 15));
    separator_->setBounds(at(0, 24, width, 1));
    int x = kDockStartX, y = kDockStartY;
    for (int i = 0; i < kDockCount; ++i) {
        // A hidden dock takes no place: x and y stay as they are, and the next visible dock moves
        // up into the gap.
        if (hidden_[i]) {
            docks_[i]->hide();
            markers_[i]->hide();
            continue;
        }
        docks_[i]->setBounds(at(x + 13, y, kSwatchSide, kSwatchSide));
        markers_[i]->setBounds(at(x, y + 45, kMarkerSide, kMarkerSide));
        docks_[i]->show();
        markers_[i]->show();
        x += kDockStepX;
        // The last dock never starts a new row, as nothing would stand in it. With all six shown
        // at width 268, three docks stand at y 30 and three at y 110, which puts the divider at
        // 190 and the pane at 197.
        if (i != kDockCount - 1 && x + kDockReach > width) {
            x = kDockStartX;
            y += kDockStepY;
        }
    }
    divider_->setBounds(at(5, y + 80, width - 10, 2));
    // A closed pane reports a different height, so the content below the docks is measured by the
    // pane's present state.
    const int paneHeight = pane_->isOpen() ? pane_->openHeight() : pane_->closedHeight();
    pane_->setBounds(at(5, y + 87, width - 10, paneHeight > 0 ? paneHeight : kPaneHeight));
    setContentWidth(0, false);
    setContentHeight(y + 87 + (paneHeight > 0 ? paneHeight : kPaneHeight) + 5, false);
}

bool VellPalettePanel::onSize(ovEvent&) {
    layOut();
    return true;
}

void VellPalettePanel::selectionChanged(int level) {
    VellPanelStandIn::selectionChanged(level);
    buildControls();
    if (commandMenu_ == nullptr) return;
    // The docks come before the pane, because the pane is filled from the swatch and the selected
    // state of a dock.
    refreshDocks();
    refreshMappingPane(true);
    showSelectionName();
}

// Gives an empty reference for a dock without a control, swatch or material. The index is not
// checked, so it must lie from 0 to 5; the cast relies on the docks holding material swatches
// only.
NameRef VellPalettePanel::dockMaterial(int dock) const {
    VellStyle* swatch = docks_[dock] != nullptr ? docks_[dock]->style() : nullptr;
    auto* material = swatch != nullptr ? static_cast<VellMaterialStyle*>(swatch)->material() : nullptr;
    return material != nullptr ? material->nameRef() : NameRef();
}

// The dock index is the part number, both from 0. As the call makes a missing stack, even a plain
// query such as isMaterialDocked can add one to the object.
MaterialStack* VellPalettePanel::partStack(Object* object, int dock) const {
    return object != nullptr && dock >= 0 && dock < kDockCount ? object->ensureMaterialStack(dock, true) : nullptr;
}

VellMaterialStyle* VellPalettePanel::swatchOfMaterial(const NameRef& reference) const {
    auto* material = static_cast<SceneMaterial*>(reference.target());
    // A reference with no target, or a material of another class than MaterialX, yields null here
    // and so leaves the dock empty.
    auto* shading = dynamic_cast<MaterialX*>(material);
    if (shading == nullptr || context_.libraries == nullptr) return nullptr;
    VellMaterialManager& manager = context_.libraries->materials();
    if (VellMaterialStyle* found = manager.findSwatchOfMaterial(shading)) return found;
    // A material without a swatch is given a hidden one, so merely showing an object can add a
    // record to the material manager.
    return manager.addHiddenSwatch(shading);
}

void VellPalettePanel::refreshDocks() {
    buildControls();
    if (commandMenu_ == nullptr) return;
    Object* primary = context_.primaryObject ? context_.primaryObject() : nullptr;
    for (int i = 0; i < kDockCount; ++i) {
        // A part holding the default material counts as empty, and so does every part when there
        // is no primary object. The default is recognised by its name.
        VellStyle* shown = nullptr;
        if (MaterialStack* stack = partStack(primary, i)) {
            SceneMaterial* material = stack->firstMaterial();
            if (material != nullptr && std::string(material->name()) != kDefaultMaterial)
                shown = swatchOfMaterial(material->nameRef());
        }
        // Only a dock whose swatch differs is set again, so an unchanged selection leaves the
        // docks alone.
        if (docks_[i]->style() != shown) docks_[i]->setStyle(shown, true);
    }
    syncModelDocks();
    const int count = dockCountFor(primary);
    bool changed = false;
    for (int i = 0; i < kDockCount; ++i) {
        // The comparison has to come before the new value is stored, and changed keeps an earlier
        // difference. Going from a cube to a cylinder, the count falls from 6 to 3 and indexes 3
        // to 5 become hidden.
        changed = changed || hidden_[i] != (i >= count);
        hidden_[i] = i >= count;
    }
    // The docks that came or went leave no trace behind them.
    if (changed && !isHidden()) {
        hide();
        show();
    }
    layOut();
}

void VellPalettePanel::releaseDockSwatches() {
    for (VellSwatchControl* dock : docks_)
        if (dock != nullptr) dock->setStyle(nullptr, false);
    // No dock has a swatch any more, so none can be the current one.
    currentDock_ = -1;
    syncModelDocks();
}

// The model holds plain copies of the docks' swatch pointers. They go stale unless this runs after
// each change to the docks, and on release it is what makes the model let go as well.
void VellPalettePanel::syncModelDocks() {
    if (context_.libraries == nullptr) return;
    SwatchPanelModel& model = context_.libraries->panels();
    for (int i = 0; i < kDockCount; ++i) model.docks[i] = docks_[i] != nullptr ? docks_[i]->style() : nullptr;
}

void VellPalettePanel::refreshMappingPane(bool redrawDocks) {
    if (commandMenu_ == nullptr) return;
    if (redrawDocks)
        for (VellSwatchControl* dock : docks_) dock->invalidate();
    // The current dock is worked out afresh each time: the loop stops at the first dock whose
    // swatch is the primary selected one, and -1 stays when there is none.
    currentDock_ = -1;
    for (int i = 0; i < kDockCount && currentDock_ < 0; ++i) {
        VellStyle* swatch = docks_[i]->style();
        if (swatch != nullptr && swatch->displayState() == VellStyle::kPrimarySelected) currentDock_ = i;
    }
    Object* primary = context_.primaryObject ? context_.primaryObject() : nullptr;
    MaterialStack* stack = currentDock_ >= 0 ? partStack(primary, currentDock_) : nullptr;
    // Reached with no selected dock, no primary object or no stack for the part; in each case
    // there is no mapping to show.
    if (stack == nullptr) {
        showPane(false);
        return;
    }
    fillMappingPane(*stack, docks_[currentDock_]->style());
}

void VellPalettePanel::fillMappingPane(MaterialStack& stack, VellStyle* swatch) {
    pane_->setTitle(swatch != nullptr ? swatch->name() : "");
    // Only the first item of the stack is shown; an empty stack hides the pane.
    MaterialStackItem* item = stack.item(0);
    if (item == nullptr) {
        showPane(false);
        return;
    }
    ovPicture* picture = swatch != nullptr ? swatch->thumbnail(50, 50) : nullptr;
    thumbnail_->setPicture(picture);
    mappingMenu_->selectItem(item->mappingStyle);
    Transform shown;
    // The four placement entries have fixed meanings by position: pivot, translation, rotation and
    // scale. Code that stores a placement must keep the same order.
    shown.setPivot(item->texturePlacement[0]);
    shown.setTranslate(item->texturePlacement[1]);
    shown.setRotate(item->texturePlacement[2]);
    shown.setScale(item->texturePlacement[3]);
    transform_->setTransform(shown);
    tilingMenu_->selectItem(item->tilingStyle);
    tilingMenu_->setTitle(tilingTitle(item->tilingStyle), false, false);
    tilingX_->setValue(item->tilingX);
    tilingY_->setValue(item->tilingY);
    // Repeat counts mean nothing without tiling, so the fields are locked but still show the
    // stored numbers. The other branch must unlock them, since the same fields serve the next dock
    // shown.
    if (item->tilingStyle == kNoTiling) {
        tilingX_->disable();
        tilingY_->disable();
    } else {
        tilingX_->enable();
        tilingY_->enable();
    }
    showPane(true);
}

void VellPalettePanel::showPane(bool shown) {
    paneShown_ = shown;
    if (shown)
        pane_->show();
    else
        pane_->hide();
}

void VellPalettePanel::showSelectionName() {
    if (caption_ == nullptr) return;
    // The caption asks for the first selected object, while the docks follow the primary object;
    // these are separate callbacks. With neither callback nor object the caption is blank.
    Object* first = context_.firstSelectedObject ? context_.firstSelectedObject() : nullptr;
    caption_->setText(first != nullptr ? first->name() : "");
}

// Looks at the object's own stacks and not at the dock controls, so the answer does not depend on
// an earlier refreshDocks. All six parts are searched, including those whose docks are hidden, but
// only the first material of each counts.
bool VellPalettePanel::isMaterialDocked(const NameRef& material) const {
    Object* primary = context_.primaryObject ? context_.primaryObject() : nullptr;
    if (primary == nullptr || material.isEmpty()) return false;
    for (int i = 0; i < kDockCount; ++i) {
        MaterialStack* stack = partStack(primary, i);
        SceneMaterial* held = stack != nullptr ? stack->firstMaterial() : nullptr;
        if (held != nullptr && held->nameRef() == material) return true;
    }
    return false;
}
