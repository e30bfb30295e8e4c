// The Material Editor: its controls, its rows, and loading and showing the current material.
#include "panels/materials/VellMaterialPanel.h"

#include "document/SwatchLibraries.h"
#include "document/SwatchList.h"
#include "document/VellMaterialManager.h"
#include "document/VellMaterialStyle.h"
#include "document/VellSceneManager.h"
#include "panels/materials/MaterialPanelResources.h"
#include "panels/materials/VellMaterialChannelKinds.h"
#include "panels/materials/VellMaterialPanelUIState.h"
#include "panels/materials/VellSwatchControl.h"
#include "scene/MemberKind.h"
#include "scene/SceneX.h"
#include "shading/MaterialChannelBump.h"
#include "shading/MaterialChannelColor.h"
#include "shading/MaterialChannelReflectivity.h"
#include "shading/MaterialChannelSpecular.h"
#include "shading/MaterialChannelTransparency.h"
#include "shading/MaterialX.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovColor.h"
#include "toolkit/ovDivider.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovPictureButton.h"
#include "toolkit/ovSlider.h"

#include <cstring>

namespace {

// One row of the editor: its kind, title, closed height and greyscale mode.
enum RowKind : int { kColorRow, kSingleSliderRow, kDoubleSliderRow };
// The place of an entry in kRows matters as much as its fields: it gives the row's id, its index
// in rows_ and the index of the material channel it edits.
struct RowSpec {
    RowKind kind;
    const char* title;
    int closedHeight;
    bool greyscale;
};
// The second five repeat the kinds of the first five in the same order, so index % 5 tells what a
// row edits in either set. Bump 2 is at index 7, and 7 % 5 = 2 is the place of Bump. Moving an
// entry would tie its row to another channel.
const RowSpec kRows[VellMaterialPanel::kRowCount] = {
    {kColorRow, "Color", 45, false},
    {kDoubleSliderRow, "Specular", 56, true},
    {kSingleSliderRow, "Bump", 45, true},
    {kSingleSliderRow, "Transparency", 45, true},
    {kSingleSliderRow, "Reflectivity", 45, false},
    {kColorRow, "Color 2", 45, false},
    {kDoubleSliderRow, "Specular 2", 56, true},
    {kSingleSliderRow, "Bump 2", 45, true},
    {kSingleSliderRow, "Transparency 2", 45, true},
    {kSingleSliderRow, "Reflectivity 2", 45, false},
};

// The eight style boxes: material style, box id, label, rectangle, tips.
struct StyleBoxSpec {
    int style;
    // Ids run from 6 to 13 without a gap, since a box is stored in styleBoxes_ at its id less
    // kFirstStyleBox.
    int id;
    const char* label;
    int x, y;
    const char* tip;
    const char* help;
};
// Searched in both directions, from style to id and from id to style, so each style and each id
// may appear only once.
const StyleBoxSpec kStyleBoxes[8] = {
    {MaterialX::kStandard, 6, "Standard Color", 114, 32,
     "Uses photographic-style shading to\rcreate real-looking objects",
     "The most common type of 3D look.\r\rObjects react to light and shadows."},
    {MaterialX::kAbsolute, 7, "Absolute Color", 114, 47, "Disregards lights and renders color\rat full brightness",
     "Used for the pictures on TVs.\r\rUsed for making 3D objects look\r2-dimensional."},
    {MaterialX::kCartoon, 8, "Cartoon Color", 114, 62, "Only uses 3 levels of shading to\rsimulate cartoons",
     "Works best with only one light\rin the scene.\r\rBase shading is two colors.\rSpecular is the third."},
    {MaterialX::kFresnel, 9, "Fresnel", 114, 77,
     "Use two sets of values to create\ra material which does not behave\rthe same way in all directions.",
     "Use this material style to create\rwatery textures and metallic\rmaterials, which look different\rdepending on "
     "your viewing angle.\r\rOne material is seen when looking\rstraight at the surface and the\rsecond material is "
     "seen when\rlooking at the surface at a \rglancing angle."},
    {MaterialX::kWireframe, 10, "Wireframe", 227, 32, "Turns the object into lines.",
     "Click the options button next to the\rball to set the thickness of the wires\rand whether they respond to "
     "lights.\r\rYou can increase the number of lines by\rturning on an object's Meshing or by\rincreasing a "
     "Primitive's Smoothness value.\r\rYou can add other channels too like\rReflections and Color maps."},
    {MaterialX::kHiddenLine, 11, "Hidden Line", 227, 47,
     "Similar to Wireframe but you only see the lines\ron the side of the object facing the camera",
     "Click the options button next to the\rball to set the thickness of the wires\rand whether they respond to "
     "lights.\r\rYou can increase the number of lines by\rturning on an object's Meshing or by\rincreasing a "
     "Primitive's Smoothness value.\r\rYou can also Fill the space between\rthe lines with a color.  If you "
     "don't,\ryou'll see between the wires to\rwhatever is behind the object.\r\rYou can add other channels too "
     "like\rReflections and Color maps."},
    {MaterialX::kMatte, 12, "Matte Color", 227, 62, "Creates a mask out of any object",
     "Can create 'holes' in movies to be\rused for wipes and transition effects.\r\rA matte object will also make "
     "anything\rdisappear that goes behind it."},
    {MaterialX::kShadowCatcher, 13, "Shadow Catcher", 227, 77,
     "Create objects that won't be seen, but\rwill catch shadows from other objects",
     "Used to make it look like the shadows\rfrom 3D objects are falling onto objects\rin a background "
     "video.\r\rSteps:\r1- Load in a video as a background.\r2- Create objects and place them in the\rscene so they "
     "match the location of objects\rin the background.\r3- Give these objects the Shadow Catcher\rmaterial.\r4- "
     "Turn on shadow casting for a light.\r5- Now any objects that cast shadows onto\rthe Shadow Catcher objects "
     "will appear to\rbe casting shadows onto the objects in the\rbackground video."},
};

const char* const kSharpnessTip = "High values make tight highlights.\rLow values make wide highlights.";
const char* const kSharpnessHelp = "-Tight highlights occur on polished or\r  glossy objects.\r-Wide highlights occur "
                                   "on satin.\r-No highlights occur on matte materials.";
const char* const kBumpTip = "Sets the height of the bump map";
const char* const kBumpHelp = "Bump maps use the grayscale values of a\rpicture to simulate bumps and scratches\ron a "
                              "surface.";
const char* const kReflectTip = "Sets how reflective a surface is";
const char* const kReflectHelp = "Reflection mapping uses a picture and\rreflects it into the surface.  You "
                                 "aren't\rreflecting the other 3D objects around\ryou. Instead, you're reflecting a "
                                 "picture\rthat makes it appear like your objects\rare in an environment.";

constexpr const char* kMenuTitle = "Material Commands";

// Without a help text the window's help stays as it was.
void setTips(ovWindow* window, const char* tip, const char* help = nullptr) {
    window->setToolTip(tip);
    if (help != nullptr) window->setHelpText(help);
}

} // namespace

// The controls are built here only if the native window already exists. Otherwise the first onSize
// or refreshFromModel that finds a window builds them. The pictures are registered first, because
// the buttons name them.
VellMaterialPanel::VellMaterialPanel(const ovRect& bounds, ovWindow* parent, const char* title,
                                     const MaterialEditorContext& context)
    : VellPanelStandIn(bounds, parent, title, "VellMaterialPanel"), context_(context) {
    registerMaterialPanelResources();
    setSecondText("This panel is where you create or\rchange materials.");
    setToolTip("This panel is where you create or\rchange materials.");
    setHelpText(
        "Double click a swatch to load\rit into the Material Editor.\r\rA red highlight around the swatch\rmeans "
        "that swatch is selected.\r\rTo apply swatches, drag and\rdrop them onto objects or into\rthe Material "
        "Docks.\r\rDragging a swatch onto an object\rapplies a copy of the material\rto that object. "
        "Option/Alt dragging a\rswatch applies the original.");
    if (libraries() != nullptr) libraries()->panels().open[kPanelKind] = true;
    if (nativeHandle() != nullptr) buildControls();
}

// Pending writes are flushed first, while current_, the rows and the controls still exist.
VellMaterialPanel::~VellMaterialPanel() {
    flushPendingWrites();
    if (libraries() != nullptr) {
        libraries()->panels().open[kPanelKind] = false;
        // The entry is cleared only if it still names this editor's swatch; one that has been set
        // to another swatch is left in place.
        if (libraries()->panels().materialEditor == current_) libraries()->panels().materialEditor = nullptr;
    }
    // The panel owns its rows through plain pointers and deletes them itself; the other controls
    // are held by controls_.
    for (VellMaterialChannel* row : rows_) delete row;
    rows_.setCount(0);
    controls_.clear();
}

SceneX* VellMaterialPanel::scene() const {
    return libraries() != nullptr ? libraries()->currentScene() : nullptr;
}

// Gives null both when no swatch is shown and when the shown swatch has no material, so callers
// need one test for the two cases.
MaterialX* VellMaterialPanel::currentMaterial() const {
    return current_ != nullptr ? current_->material() : nullptr;
}

// May be called any number of times, and does its work once, as soon as there is a native window.
// built_ is set before the first control is made, so a size event that arrives during the building
// does not start a second round.
void VellMaterialPanel::buildControls() {
    if (built_ || nativeHandle() == nullptr) return;
    built_ = true;
    nameField_ = controls_.keep(new ovEditField(ovRect(11, 5, 187, 23), this, kNameField, {}));
    menu_ = controls_.keep(new ovMenu(ovRect(190, 5, 335, 22), this, kCommandsMenu, 0, nullptr, false));
    menu_->addItem("New Material", kNewMaterial);
    menu_->addItem("Duplicate Material", kDuplicateMaterial);
    menu_->addItem("Save Material To Bin", kSaveMaterialToBin);
    menu_->addSeparator();
    menu_->addItem("Delete Selected Shader Block", kDeleteSelectedBlock);
    menu_->addItem("Duplicate Selected Shader Block", kDuplicateSelectedBlock);
    menu_->addItem("Copy Selection", kCopySelection);
    menu_->addItem("Paste Selection", kPasteSelection);
    menu_->setTitle(kMenuTitle, false, false);
    setTips(menu_, "These commands apply to the material\rloaded into this panel ");
    VellSwatchControl::Options swatchOptions;
    swatchOptions.acceptsAnyDrop = true;
    swatchOptions.previewsInsertion = false;
    swatch_ = controls_.keep(
        new VellSwatchControl(ovRect(11, 32, 71, 92), this, kSwatch, VellSwatchControl::kMaterialKind, swatchOptions));
    swatch_->setLibraries(libraries());
    swatch_->setLibraryCommand(kSwatchLibraryCommand);
    // The swatch only reports the answer to its question about missing maps; onMissingMapsAnswered
    // does the work.
    swatch_->setRepairAnswered([this](VellSwatchControl&, int answer) { onMissingMapsAnswered(answer); });
    options_ = controls_.keep(new ovPictureButton(ovRect(74, 32, 88, 46), this, kOptionsButton, 0));
    options_->setNormalPicture(kMaterialOptionsPicture);
    options_->setPressedPicture(kMaterialOptionsPicture);
    options_->setDisabledPicture(kMaterialOptionsDisabledPicture);
    setTips(options_, "Set options for this Material Style",
            "There are options for Fresnel, Wireframe and\rHidden Line material types.");
    previewTexture_ = controls_.keep(new ovPictureButton(ovRect(74, 46, 88, 60), this, kPreviewTextureButton, 0));
    previewTexture_->setNormalPicture(kPreviewTexturePicture);
    previewTexture_->setPressedPicture(kPreviewTexturePicture);
    setTips(previewTexture_, "Set the size of the texture buffer for\rpreviewing this texture.");
    // Boxes are 112 by 14 and stand in two columns of four, 15 apart. The first column ends at 114
    // + 112 = 226, one short of the second at 227.
    for (int i = 0; i < 8; ++i) {
        const StyleBoxSpec& spec = kStyleBoxes[i];
        ovCheckbox::Style style;
        style.radio = true;
        auto* box = new ovCheckbox(ovRect(spec.x, spec.y, spec.x + 112, spec.y + 14), this, spec.label, spec.id, style);
        setTips(box, spec.tip, spec.help);
        styleBoxes_[spec.id - kFirstStyleBox] = controls_.keep(box);
    }
    // Stands until the first material is shown; showMaterialStyle then sets all eight boxes.
    styleBoxes_[0]->check();
    divider_ = controls_.keep(new ovDivider(ovRect(5, 99, 358, 101), this, ovColor(0x6666, 0x6666, 0x6666), false));
    buildRows();
    updateCommandMenu();
}

// Makes all ten rows once and keeps them for the life of the panel. A change of style only chooses
// which of them are seen, so the open state and controls of a hidden row are not lost.
void VellMaterialPanel::buildRows() {
    int y = kRowsTop;
    for (int i = 0; i < kRowCount; ++i) {
        const RowSpec& spec = kRows[i];
        // These are only starting places. With closed heights 45 and 56, the second row starts 47
        // below the first and the third 105 below it; layoutRows moves the visible rows later.
        const ovRect rect(kRowLeft, y, kRowLeft + kRowWidth, y + spec.closedHeight);
        VellMaterialChannel* row = nullptr;
        if (spec.kind == kColorRow) {
            row = new VellMaterialChannelColor(rect, this, kFirstRow + i, spec.closedHeight, spec.greyscale, &context_);
        } else if (spec.kind == kSingleSliderRow) {
            auto* single = new VellMaterialChannelSingleSlider(rect, this, kFirstRow + i, spec.closedHeight,
                                                               spec.greyscale, &context_);
            // Folds the second set onto the first, so Bump and Bump 2 get the same label, range
            // and tips.
            const int set = i % 5;
            single->setSliderLabel(spec.title);
            if (set == MaterialX::kBump) {
                single->setSliderLabel("Bumpiness");
                // A bump can go inwards as well as outwards, so this is the one slider with a
                // negative side. The values are percentages of the channel's amount.
                single->setSliderRange(-100.0, 100.0);
                setTips(single->slider(), kBumpTip, kBumpHelp);
            } else {
                single->setSliderRange(0.0, 100.0);
                if (set == MaterialX::kReflectivity) setTips(single->slider(), kReflectTip, kReflectHelp);
            }
            row = single;
        } else {
            auto* twin = new VellMaterialChannelDoubleSlider(rect, this, kFirstRow + i, spec.closedHeight,
                                                             spec.greyscale, &context_);
            twin->setSliderLabel(0, "Highlight Sharpness");
            twin->setSliderLabel(1, "Highlight Brightness");
            twin->setSliderRange(0, 0.0, 100.0);
            twin->setSliderRange(1, 0.0, 100.0);
            setTips(twin->slider(0), kSharpnessTip, kSharpnessHelp);
            row = twin;
        }
        row->setTitle(spec.title);
        row->setOpenHeight(row->openHeight());
        rows_.append(row);
        y += spec.closedHeight + 2;
    }
    // showMaterialStyle is what fills visible_. While that list is still empty, this call moves no
    // row and only sets the content height to kRowsTop + 5.
    layoutRows(false);
}

// A style without a box has the id -1, which is below kFirstStyleBox, so the result is null and
// the array is not read.
ovCheckbox* VellMaterialPanel::styleBox(int style) const {
    const int id = styleBoxId(style);
    return id >= kFirstStyleBox ? styleBoxes_[id - kFirstStyleBox] : nullptr;
}

int VellMaterialPanel::styleBoxId(int materialStyle) {
    for (const StyleBoxSpec& spec : kStyleBoxes)
        if (spec.style == materialStyle) return spec.id;
    return -1;
}

// The reverse of styleBoxId, with -1 for an id that belongs to no style box.
int VellMaterialPanel::styleOfBox(int id) {
    for (const StyleBoxSpec& spec : kStyleBoxes)
        if (spec.id == id) return spec.style;
    return -1;
}

// Fills out with row indexes in the order they are shown and returns how many. Entries past that
// count are not written, so the caller must not read them.
int VellMaterialPanel::rowsOfStyle(int materialStyle, int out[kRowCount]) {
    // Puts each channel of the first material next to its partner in the second: Color, Color 2,
    // Specular, Specular 2 and so on.
    static const int kFresnelOrder[kRowCount] = {0, 5, 1, 6, 2, 7, 3, 8, 4, 9};
    switch (materialStyle) {
    // Absolute colour shows only Color and Transparency, the rows 0 and 3.
    case MaterialX::kAbsolute:
        out[0] = 0;
        out[1] = 3;
        return 2;
    case MaterialX::kMatte:
    case MaterialX::kShadowCatcher: return 0;
    case MaterialX::kFresnel:
        for (int i = 0; i < kRowCount; ++i) out[i] = kFresnelOrder[i];
        return kRowCount;
    // The remaining styles use one material, so they show the first five rows and leave out the
    // second set.
    default:
        for (int i = 0; i < 5; ++i) out[i] = i;
        return 5;
    }
}

// Building is tried here too, for a panel that had no native window when it was constructed.
bool VellMaterialPanel::onSize(ovEvent&) {
    buildControls();
    layoutRows(false);
    return true;
}

// Stacks the visible rows from kRowsTop down, by their open or closed heights, and derives the
// panel's content height from the last one. With notify false the panel is not repainted here.
void VellMaterialPanel::layoutRows(bool notify) {
    int y = kRowsTop;
    for (int i = 0; i < visible_.count(); ++i) {
        VellMaterialChannel* row = visible_[i];
        row->moveToY(y);
        const bool nextOpen = i + 1 < visible_.count() && visible_[i + 1]->isOpen();
        const int height = row->isOpen() ? row->openRect().height() : row->closedRect().height();
        // An open row gets a gap of 7 on both sides, two closed neighbours a gap of 2. After a
        // closed row of 45 the next starts 47 lower if it is closed too, and 52 lower if it is
        // open.
        y += height + (row->isOpen() || nextOpen ? 7 : 2);
    }
    setContentHeight(y + 5, notify);
    if (notify) invalidate();
}

void VellMaterialPanel::refreshFromModel() {
    VellPanelStandIn::refreshFromModel();
    buildControls();
    reloadPending_ = false;
    // A project names the material its editor showed: its interface state is applied once it is read.
    const VellMaterialPanelUIState* state = context_.savedState ? context_.savedState() : nullptr;
    SceneX* s = scene();
    if (state != nullptr && s != nullptr && !state->materialName.isEmpty()) {
        const std::string name = state->materialName.cString();
        // The state is used only if the scene really has a material of that name. restoreUIState
        // loads it and opens the rows, so nothing more is loaded after it.
        if (s->findOfKind(name.c_str(), kMemberMaterial) != nullptr) {
            restoreUIState(*state);
            return;
        }
    }
    if (current_ != nullptr) loadMaterial(current_);
    loadMaterial(nullptr);
}

// Only level 0 makes the editor look for another swatch; the swatch is redrawn at every level.
void VellMaterialPanel::selectionChanged(int level) {
    VellPanelStandIn::selectionChanged(level);
    if (level == 0) followLibraries();
    redrawSwatch();
}

void VellMaterialPanel::redrawSwatch() {
    if (swatch_ != nullptr) swatch_->redrawIfShown();
}

// shownName_ is set together with the field, so it holds the text last put there from the model.
void VellMaterialPanel::refreshNameField(bool show) {
    if (!show || current_ == nullptr || nameField_ == nullptr) return;
    nameField_->setText(current_->name());
    shownName_ = current_->name();
    nameField_->redraw();
}

// Only the answers 1 and 2 do anything; any other leaves the material and the library as they are.
void VellMaterialPanel::onMissingMapsAnswered(int answer) {
    MaterialX* material = currentMaterial();
    if (material == nullptr || libraries() == nullptr) return;
    constexpr int kRepaired = 1, kDeleted = 2;
    if (answer == kRepaired) {
        material->refreshTextures();
        // Marked before the material is shown again, because its picture was made without the
        // repaired maps.
        current_->setThumbnailDirty(true);
        showMaterialStyle();
        refreshNameField(true);
        context_.tell(7, 0);
        context_.tell(1, 1);
        writeLibrary(nullptr);
    } else if (answer == kDeleted) {
        // The library keeps the record the editor shows, without its bin and its file.
        libraries()->materials().list().select(current_, false);
        redrawSwatch();
        context_.tell(7, 0);
        libraries()->materials().removeSwatches(true, true);
        writeLibrary(nullptr);
        context_.tell(8, 0);
    }
}

// Leaves the editor showing nothing, but does not delete the swatch or its material.
// reloadPending_ stays set until refreshFromModel or restoreUIState clears it.
void VellMaterialPanel::releaseSwatch() {
    // Must come before current_ is cleared, since currentMaterial() finds the material through it.
    flushPendingWrites();
    current_ = nullptr;
    reloadPending_ = true;
    if (swatch_ != nullptr) swatch_->setStyle(nullptr, true);
    for (VellMaterialChannel* row : rows_) row->loadFromChannel(nullptr);
}

void VellMaterialPanel::tellLibrariesShown() {
    if (libraries() != nullptr) libraries()->panels().materialEditor = current_;
}

// Compares the swatch recorded in the libraries with the editor's own. No entry means nothing to
// do, the same swatch means its controls are read again, and a different one is loaded.
void VellMaterialPanel::followLibraries() {
    if (libraries() == nullptr || current_ == nullptr) return;
    VellStyle* shown = libraries()->panels().materialEditor;
    if (shown == nullptr || shown == current_) {
        // A swatch applied onto the editor's changed the material itself.
        if (shown == current_) showMaterialStyle();
        return;
    }
    // The cast is not checked at run time, so the materialEditor entry may hold only material
    // swatches.
    loadMaterial(static_cast<VellMaterialStyle*>(shown));
}

// Puts a new material, based on defaultMtl if there is one, into current_. Without a scene or
// libraries it returns early and leaves current_ as it was.
void VellMaterialPanel::startNewMaterial() {
    SceneX* s = scene();
    if (s == nullptr || libraries() == nullptr) return;
    // The scene setup is given a chance to supply the default material, so the lookup is made
    // again below. If that still finds none, the new material is made without a base.
    if (s->findOfKind("defaultMtl", kMemberMaterial) == nullptr) libraries()->sceneManager().ensureSceneSetup();
    auto* base = dynamic_cast<MaterialX*>(s->findOfKind("defaultMtl", kMemberMaterial));
    // makeUniqueName changes the name in place, so the buffer is far larger than the text it
    // starts with.
    char name[256] = "New Material.";
    s->makeUniqueName(name);
    MaterialX* made = base != nullptr ? new MaterialX(s, name, base) : new MaterialX(s, name);
    current_ = libraries()->materials().addHiddenSwatch(made);
    // Lets loadMaterial drop this material without asking, as long as nothing has changed it.
    untouched_ = true;
}

// Leaves the current material, takes the given swatch or starts a new material, then shows the
// result. Null, or a swatch without a material, asks for a new one. A material that is in no bin
// is offered for keeping on the way out, unless it is untouched.
void VellMaterialPanel::loadMaterial(VellMaterialStyle* swatch) {
    if (libraries() == nullptr) return;
    MaterialX* material = currentMaterial();
    if (current_ != nullptr && swatch != current_) {
        // Materials are told apart by name here. A swatch with the current material's name is
        // taken as the same material: nothing is offered or dropped, and the editor stays on its
        // own record.
        const bool sameName = swatch != nullptr && swatch->material() != nullptr && material != nullptr &&
                              std::strcmp(swatch->name(), material->name()) == 0;
        if (!sameName && material != nullptr && !current_->hasBin()) {
            // The order of the test matters: for an untouched material offerToKeepMaterial is not
            // called at all, and the material counts as not kept.
            const bool kept = !untouched_ && libraries()->materials().offerToKeepMaterial(current_);
            if (!kept) {
                material->setKeep(0);
                // Only a request for a new material removes the record. When another swatch takes
                // over, the old one merely loses its keep mark.
                if (swatch == nullptr) {
                    // The panels forget the record before the list lets go of it. current_ is
                    // cleared last, as both calls need it.
                    libraries()->panels().forget(current_);
                    libraries()->materials().list().remove(current_);
                    current_ = nullptr;
                }
            }
        }
        if (sameName) swatch = current_;
    }
    // Read again because current_ may have been cleared above, and the earlier pointer must not be
    // used after that.
    material = currentMaterial();
    // An editor that shows nothing yet takes the swatch as it is: a material started only to be left at once
    // would stay in the scene and be saved with the project.
    if (swatch != nullptr && swatch->material() != nullptr && material == nullptr) {
        current_ = swatch;
        untouched_ = false;
    } else if (swatch != nullptr && swatch->material() != nullptr && material != nullptr) {
        if (std::strcmp(swatch->name(), material->name()) != 0) {
            SceneX* s = scene();
            SceneMember* base = s != nullptr ? s->findOfKind("defaultMtl", kMemberMaterial) : nullptr;
            // Moving to a material of another name never makes it untouched; at best the mark
            // survives, if the material is equivalent to defaultMtl. Without a default there is
            // nothing to compare with, so it counts as touched.
            if (base == nullptr || !swatch->material()->isEquivalentTo(base)) untouched_ = false;
        }
        current_ = swatch;
    } else {
        startNewMaterial();
    }
    // startNewMaterial can come back empty-handed when there is no scene.
    if (current_ == nullptr) return;
    // The counterpart of setKeep(0) above: whatever the editor shows is marked to be kept.
    if (MaterialX* shown = currentMaterial()) shown->setKeep(1);
    // Recorded before the controls change, so that followLibraries finds the editor's own swatch
    // there and does not load it again.
    tellLibrariesShown();
    if (swatch_ != nullptr) swatch_->setStyle(current_, true);
    showMaterialStyle();
}

// Brings the whole panel in line with the current swatch: style boxes, options button, name and
// the rows the style uses. It does nothing before the controls are built.
void VellMaterialPanel::showMaterialStyle() {
    if (current_ == nullptr || !built_) return;
    // All rows are hidden, not just those in visible_, because that list is about to be replaced
    // and a row left out of it would stay on screen.
    for (VellMaterialChannel* row : rows_) row->hide();
    const int style = current_->materialStyle();
    for (int i = 0; i < 8; ++i) {
        const bool on = kStyleBoxes[i].style == style;
        ovCheckbox* box = styleBoxes_[kStyleBoxes[i].id - kFirstStyleBox];
        // Every box is set or cleared here, so exactly the box of the material's style ends up
        // checked.
        on ? box->check() : box->uncheck();
    }
    const bool hasOptions =
        style == MaterialX::kWireframe || style == MaterialX::kHiddenLine || style == MaterialX::kFresnel;
    // These are the same three styles for which the options dialog has a look.
    hasOptions ? options_->enable() : options_->disable();
    int order[kRowCount];
    const int shown = rowsOfStyle(style, order);
    visible_.setCount(0);
    for (int i = 0; i < shown; ++i) visible_.append(rows_[order[i]]);
    refreshNameField(true);
    nameField_->setToolTip("Edit the name of your object");
    refreshChannelRows();
    // The rows appear only after refreshChannelRows has filled and placed them, so they do not
    // show the last material's values.
    for (VellMaterialChannel* row : visible_) row->show();
    invalidate();
}

// Copies one channel of the material into its row's controls. The index serves for both rows_ and
// the material's channels, and the row's class decides which type the channel is cast to, so the
// order of kRows must match the channels.
void VellMaterialPanel::writeRowToControls(int index) {
    MaterialX* material = currentMaterial();
    if (material == nullptr) return;
    VellMaterialChannel* row = rows_[index];
    MaterialChannel* channel = material->channel(index);
    if (channel == nullptr) return;
    // Set for every kind of row, before the values that only one kind has.
    row->setActive(channel->active);
    const int set = index % 5;
    if (auto* color = dynamic_cast<VellMaterialChannelColor*>(row)) {
        auto& model = static_cast<MaterialChannelColor&>(*channel);
        color->setBaseColorOn(model.useBaseColor);
        color->setBaseColor(model.color.r, model.color.g, model.color.b);
    } else if (auto* twin = dynamic_cast<VellMaterialChannelDoubleSlider*>(row)) {
        auto& model = static_cast<MaterialChannelSpecular&>(*channel);
        twin->setSliderValue(0, model.sharpness);
        // Brightness is a fraction in the model and a percentage on the slider, so 0.5 shows as
        // 50. Sharpness already uses the slider's scale and is passed on unchanged.
        twin->setSliderValue(1, model.brightness * 100.0);
    } else if (auto* single = dynamic_cast<VellMaterialChannelSingleSlider*>(row)) {
        // One of the three tests below replaces this for a single slider row. An amount of -0.25
        // in a bump channel puts the slider at -25.
        double amount = 0.0;
        if (set == MaterialX::kBump) amount = static_cast<MaterialChannelBump&>(*channel).amount;
        if (set == MaterialX::kTransparency) amount = static_cast<MaterialChannelTransparency&>(*channel).amount;
        if (set == MaterialX::kReflectivity) amount = static_cast<MaterialChannelReflectivity&>(*channel).amount;
        single->setSliderValue(amount * 100.0);
    }
}

// Fills the visible rows from the current material and lays them out. Hidden rows are not read
// from the material here; they are filled when a style that shows them is chosen.
void VellMaterialPanel::refreshChannelRows() {
    layoutRows(true);
    MaterialX* material = currentMaterial();
    if (material == nullptr) return;
    // Each row tells of its new height; laying every row out again at each notice only to do it once more at
    // the end made a material's showing lay the panel out ten times over.
    refreshingRows_ = true;
    // Cleared before the loop, so that afterwards it speaks only for height notices from this
    // pass.
    heightChangedWhileRefreshing_ = false;
    for (VellMaterialChannel* row : visible_) {
        // Undoes the numbering of buildRows. The place in visible_ would not do: in Fresnel the
        // second visible row is row 5, Color 2.
        const int index = row->id() - kFirstRow;
        writeRowToControls(index);
        row->loadFromChannel(material->channel(index));
        // The height is taken after the channel is loaded, since the row's content may have
        // changed.
        row->setOpenHeight(row->openHeight());
        row->isOpen() ? row->relayout(true) : row->relayoutClosed(true);
    }
    refreshingRows_ = false;
    // However many rows told of a new height, the command menu is updated once.
    if (heightChangedWhileRefreshing_) updateCommandMenu();
    layoutRows(true);
}

// Records the material's name and one open flag for each row, hidden rows included. The flags
// follow the order of rows_, which does not depend on the style, so restoreUIState can use the
// same indexes.
void VellMaterialPanel::captureUIState(VellMaterialPanelUIState& state) const {
    // Between a change of the swatch records and the next idle pass the editor shows nothing: the record keeps the
    // material it names.
    if (current_ != nullptr) state.materialName.assignCString(current_->name());
    state.channelOpen.setCount(0);
    for (int i = 0; i < rows_.count(); ++i) state.channelOpen.append(rows_[i]->isOpen() ? 1 : 0);
}

// Shows the material the state names, then opens or closes each row as recorded. If the scene has
// no such material, swatch stays null and loadMaterial starts a new one.
void VellMaterialPanel::restoreUIState(const VellMaterialPanelUIState& state) {
    SceneX* s = scene();
    if (libraries() == nullptr || s == nullptr) return;
    buildControls();
    reloadPending_ = false;
    const std::string name = state.materialName.cString();
    auto* material = dynamic_cast<MaterialX*>(s->findOfKind(name.c_str(), kMemberMaterial));
    VellMaterialStyle* swatch = nullptr;
    if (material != nullptr) {
        swatch = libraries()->materials().findSwatchOfMaterial(material);
        // A material can be in the scene without a swatch, but the editor works on swatches, so a
        // hidden one is made for it.
        if (swatch == nullptr) swatch = libraries()->materials().addHiddenSwatch(material);
    }
    // Comes before the loop, because loading fills the visible rows and the loop asks how many
    // blocks each row has.
    loadMaterial(swatch);
    // Stops at the shorter of the two lists, so a state with fewer flags leaves the remaining rows
    // as they are, and extra flags are ignored.
    for (int i = 0; i < state.channelOpen.count() && i < rows_.count(); ++i) {
        VellMaterialChannel* row = rows_[i];
        // A row without blocks stays closed even if its flag is 1.
        if (state.channelOpen[i] && row->blockCount() > 0) {
            row->showTwirl(true);
            row->setOpenHeight(row->openHeight());
            row->relayout(true);
        } else {
            row->relayoutClosed(true);
        }
    }
    // The rows have changed height one by one, so the stack is laid out once more from the top.
    layoutRows(false);
}
