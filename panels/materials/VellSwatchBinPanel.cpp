// The swatch bins: building, laying out and the interface state.
#include "panels/materials/VellSwatchBinPanel.h"

#include "document/SwatchLibraries.h"
#include "document/SwatchList.h"
#include "document/VellLightingStyle.h"
#include "document/VellObjectStyle.h"
#include "document/VellStyle.h"
#include "document/VellSwatchManager.h"
#include "panels/materials/MaterialPanelResources.h"
#include "panels/materials/VellPane.h"
#include "panels/materials/VellSwatchBinUIState.h"
#include "panels/materials/VellSwatchControl.h"
#include "toolkit/ovColor.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovFill.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovPictureButton.h"
#include "toolkit/ovScrollbar.h"

namespace {

constexpr int kTopBarHeight = 24;
constexpr int kMenuTop = 5;
constexpr int kMenuHeight = 17;
constexpr int kButtonSize = 15;
constexpr int kDeleteButtonMode = 5;
constexpr int kFieldGap = 2;
constexpr int kNameHeight = 18;
// The notes start 17 pixels below the row's top while the name is 18 high, so the two fields share
// one pixel line: the name covers y to y + 18, the notes y + 17 to y + 81.
constexpr int kNotesOffset = 17;
constexpr int kNotesHeight = 64;
constexpr int kNarrowestField = 50;
// Hidden fields are moved this far out of the pane.
constexpr int kOutOfPane = 10000;

// A style that is neither a lighting nor an object style, or a null one, has no description;
// dynamic_cast gives null for both.
const char* descriptionOf(VellStyle* style) {
    if (auto* lighting = dynamic_cast<VellLightingStyle*>(style)) return lighting->description().cString();
    if (auto* object = dynamic_cast<VellObjectStyle*>(style)) return object->description().cString();
    return "";
}

} // namespace

// The base class is built before kind_, so the kind is looked up a second time for its class name.
// Without a native window the controls wait: rebuildBin, onSize and restoreUIState each call
// buildControls again.
VellSwatchBinPanel::VellSwatchBinPanel(const ovRect& bounds, ovWindow* parent, const char* title,
                                       VellSwatchBinUIState::Bin bin, const SwatchBinContext& context)
    : VellPanelStandIn(bounds, parent, title, SwatchBinKind::of(bin).panelClass), context_(context),
      kind_(SwatchBinKind::of(bin)) {
    registerMaterialPanelResources();
    setSecondText(kind_.description);
    setToolTip(kind_.description);
    setHelpText(kind_.help);
    if (libraries() != nullptr) libraries()->panels().open[kind_.panelKind] = true;
    if (nativeHandle() != nullptr) buildControls();
}

// The swatches and fields were made with pane_ as their parent, so they are deleted before it.
VellSwatchBinPanel::~VellSwatchBinPanel() {
    if (libraries() != nullptr) libraries()->panels().open[kind_.panelKind] = false;
    delete deleteButton_;
    delete menu_;
    delete divider_;
    delete scrollBar_;
    deleteSwatches();
    delete pane_;
}

VellSwatchManager* VellSwatchBinPanel::manager() const {
    return libraries() != nullptr ? &libraries()->manager(kind_.library) : nullptr;
}

SwatchList* VellSwatchBinPanel::list() const {
    VellSwatchManager* owner = manager();
    return owner != nullptr ? &owner->list() : nullptr;
}

// Runs its body once, as soon as there is a native window. built_ is set first because the
// rebuildBin at the end calls back into this method, which would otherwise recurse without end.
void VellSwatchBinPanel::buildControls() {
    if (built_ || nativeHandle() == nullptr) return;
    built_ = true;
    ovRect client;
    getClientRect(client);
    // This is the divider's real place, one pixel high under the top bar. For the other controls
    // it only stands in until rebuildBin gives them their bounds.
    const ovRect start(0, kTopBarHeight, client.width(), kTopBarHeight + 1);
    deleteButton_ = new ovPictureButton(start, this, kind_.deleteButtonId, 0);
    deleteButton_->setTag(kDeleteButtonMode);
    deleteButton_->setNormalPicture(kDeleteSwatchesPicture);
    deleteButton_->setPressedPicture(kDeleteSwatchesPicture);
    deleteButton_->setToolTip("Delete the selected swatches");
    menu_ = new ovMenu(start, this, kMenu, 0, nullptr, false);
    for (int i = 0; i < kind_.menuCount; ++i) {
        const SwatchBinKind::MenuItem& item = kind_.menu[i];
        // A menu entry without text stands for a separator.
        if (item.text == nullptr)
            menu_->addSeparator();
        else
            menu_->addItem(item.text, item.value);
    }
    menu_->setTitle("Swatch...", false, false);
    menu_->setCurrentIndex(0);
    menu_->setToolTip(kind_.menuTip);
    divider_ = new ovFill(start, this, ovColor(0x2828, 0x2828, 0x2828), false);
    scrollBar_ = new ovScrollbar(start, this, kScrollBar, ovScrollbar::kVertical);
    scrollBar_->setPageSize(kind_.rowHeight);
    pane_ = new VellPane(start, this, kind_.paneId, kind_.paneDragKind);
    // A hidden panel skips the layout here; a later size or selection change lays it out.
    if (!isHidden()) rebuildBin(true, false);
}

// Deletes the spares as well as the controls in use. The counts go to zero so that no dead pointer
// stays behind and the next rebuildBin creates every swatch from the start.
void VellSwatchBinPanel::deleteSwatches() {
    for (int i = swatches_.count() - 1; i >= 0; --i) delete swatches_[i];
    for (int i = spareSwatches_.count() - 1; i >= 0; --i) delete spareSwatches_[i];
    spareSwatches_.setCount(0);
    for (int i = names_.count() - 1; i >= 0; --i) delete names_[i];
    for (int i = notes_.count() - 1; i >= 0; --i) delete notes_[i];
    swatches_.setCount(0);
    names_.setCount(0);
    notes_.setCount(0);
}

// Going backwards matters for reuse: swatches A, B, C join the spares as C, B, A, and
// swatchControlFor takes from the end, so A comes back for index 0, B for index 1 and C for index
// 2.
void VellSwatchBinPanel::parkSwatches() {
    for (int i = swatches_.count() - 1; i >= 0; --i) {
        VellSwatchControl* swatch = swatches_[i];
        swatch->hide();
        // A spare must not keep pointing at a style that its library may delete meanwhile.
        swatch->setStyle(nullptr, false);
        spareSwatches_.append(swatch);
    }
    for (int i = names_.count() - 1; i >= 0; --i) delete names_[i];
    for (int i = notes_.count() - 1; i >= 0; --i) delete notes_[i];
    swatches_.setCount(0);
    names_.setCount(0);
    notes_.setCount(0);
}

// A spare may have served another index, so its id, its library command and its bounds are all set
// again. It comes back still hidden; createSwatch shows it once it has a style.
VellSwatchControl* VellSwatchBinPanel::swatchControlFor(const ovRect& where, int index) {
    const int id = kind_.controlId(SwatchBinKind::kSwatchPart, index);
    const int spares = spareSwatches_.count();
    if (spares == 0) return new VellSwatchControl(where, pane_, id, kind_.dragKind, VellSwatchControl::Options{});
    VellSwatchControl* swatch = spareSwatches_[spares - 1];
    spareSwatches_.setCount(spares - 1);
    swatch->setId(id);
    swatch->setLibraryCommand(id);
    swatch->setBounds(where);
    return swatch;
}

void VellSwatchBinPanel::collectShown(DynArray<VellStyle*>& out) const {
    out.setCount(0);
    SwatchList* styles = list();
    if (styles == nullptr) return;
    for (int i = 0; i < styles->count(); ++i) {
        VellStyle* style = styles->at(i);
        if (!kind_.binnedOnly || style->binRow() != VellStyle::kNoBin) out.append(style);
    }
}

// Lays out the whole bin from the styles shown now. Afterwards swatches_ holds one control for
// each shown style, in the same order, and the scroll bar agrees with layout_.
void VellSwatchBinPanel::rebuildBin(bool redraw, bool recreate) {
    buildControls();
    if (!built_) return;
    DynArray<VellStyle*> shown{0, 10};
    // With 5 swatches and 6 styles shown, all 5 are parked and 6 are created, 5 of them from the
    // spares. With equal counts the controls stay and placeSwatch binds them to their styles.
    collectShown(shown);
    // Made again, every control is bound afresh and every field filled anew.
    if (recreate || swatches_.count() != shown.count()) parkSwatches();
    // After the parking above, swatches_ is either empty or exactly as long as shown, so one flag
    // decides for the whole loop below.
    const bool creating = swatches_.count() == 0 && shown.count() > 0;

    ovRect client;
    getClientRect(client);
    const int width = client.width();
    // The menu keeps 5 pixels from the right edge and the button 5 from the menu. In a client 300
    // wide with a menu of 90, the menu spans 205 to 295 and the button 185 to 200.
    const int menuX = width - (kind_.menuWidth + 5);
    menu_->setBounds(ovRect(menuX, kMenuTop, menuX + kind_.menuWidth, kMenuTop + kMenuHeight));
    deleteButton_->setBounds(ovRect(menuX - 20, kMenuTop + 1, menuX - 20 + kButtonSize, kMenuTop + 1 + kButtonSize));

    SwatchBinLayout::Input input;
    input.swatchWidth = kind_.swatchWidth;
    input.rowHeight = kind_.rowHeight;
    // The name and notes fields stand to the right of their swatch, so a bin that shows them has a
    // single column.
    input.oneColumn = kind_.bin == VellSwatchBinUIState::kLightingStyles ||
                      (kind_.bin == VellSwatchBinUIState::kObjectStyles && showNames_);
    input.count = shown.count();
    input.left = client.left();
    input.right = client.right();
    input.bottom = client.bottom();
    // The bar's old position goes into the layout, and the position the layout settles on is
    // written back to the bar below.
    input.scroll = scrollBar_->position();
    layout_ = SwatchBinLayout::compute(input);
    if (kind_.bin == VellSwatchBinUIState::kObjectStyles && list() != nullptr) list()->setColumns(layout_.columns);

    const int paneRight = client.left() + layout_.paneWidth;
    pane_->setBounds(ovRect(client.left(), SwatchBinLayout::kPaneTop, paneRight, client.bottom()));
    pane_->invalidate();
    // The materials bin leaves its scroll bar where it is while the panel is hidden; the other
    // bins place theirs regardless.
    const bool movesBar = kind_.bin != VellSwatchBinUIState::kMaterials || !isHidden();
    if (movesBar)
        scrollBar_->setBounds(ovRect(paneRight, SwatchBinLayout::kPaneTop, paneRight + SwatchBinLayout::kScrollBarWidth,
                                     client.bottom()));
    binHeight_ = layout_.visibleHeight;
    scrollBar_->setRangeAndPosition(0, layout_.maxScroll, layout_.scroll);
    scrollBar_->setPageSize(layout_.pageStep);

    for (int i = 0; i < shown.count(); ++i) {
        if (creating)
            createSwatch(shown[i], layout_.cells[static_cast<size_t>(i)], i);
        else
            placeSwatch(i, shown[i], layout_.cells[static_cast<size_t>(i)]);
    }
    if (redraw) invalidate();
}

// Must be called in index order on an empty bin: the swatch and its fields are appended, and their
// place in the arrays has to match the index their ids were made from.
void VellSwatchBinPanel::createSwatch(VellStyle* style, const SwatchBinLayout::Cell& cell, int index) {
    const ovRect where(cell.x, cell.y, cell.x + kind_.swatchWidth, cell.y + kind_.rowHeight);
    VellSwatchControl* swatch = swatchControlFor(where, index);
    swatch->setLibraries(libraries());
    // The rebuild moves or parks controls but deletes no swatch, so the swatch that calls this is
    // not destroyed during its own call.
    swatch->setBinScroll([this](int, int direction) {
        scrollBar_->setPosition(scrollBar_->position() + direction);
        rebuildBin(true, false);
    });
    // The swatch gets its row counted from the first visible one: row 7 with the bin scrolled by 5
    // becomes 2.
    swatch->setCell(cell.row - layout_.scroll, cell.column);
    swatch->setStyle(style, true);
    swatch->show();
    swatches_.append(swatch);
    // A kind without fields leaves names_ and notes_ empty, which is why placeSwatch and
    // refreshSwatchControls check names_.count() before touching a field.
    if (kind_.firstNameId == 0) return;
    auto* name = new ovEditField(ovRect(0, 0, kNarrowestField, kNameHeight), pane_,
                                 kind_.controlId(SwatchBinKind::kNamePart, index), {});
    ovEditFieldOptions notesOptions;
    notesOptions.multiLine = true;
    notesOptions.emptyAllowed = true;
    auto* notes = new ovEditField(ovRect(0, 0, kNarrowestField, kNotesHeight), pane_,
                                  kind_.controlId(SwatchBinKind::kNotesPart, index), notesOptions);
    name->setText(style->name());
    notes->setText(descriptionOf(style));
    names_.append(name);
    notes_.append(notes);
    placeFields(index, cell.y);
}

void VellSwatchBinPanel::placeSwatch(int index, VellStyle* style, const SwatchBinLayout::Cell& cell) {
    VellSwatchControl* swatch = swatches_[index];
    swatch->setCell(cell.row - layout_.scroll, cell.column);
    swatch->setStyle(style, false);
    swatch->setBounds(ovRect(cell.x, cell.y, cell.x + kind_.swatchWidth, cell.y + kind_.rowHeight));
    // The materials swatches are repainted on each layout, even when neither the style nor the
    // place changed.
    if (kind_.bin == VellSwatchBinUIState::kMaterials) swatch->invalidate();
    if (index >= names_.count()) return;
    if (kind_.bin == VellSwatchBinUIState::kLightingStyles) {
        names_[index]->setText(style->name());
        notes_[index]->setText(descriptionOf(style));
    }
    placeFields(index, cell.y);
}

// Expects layout_ to be current, since the width comes from its paneWidth. Hidden fields keep
// their text and their place in the arrays.
void VellSwatchBinPanel::placeFields(int index, int y) {
    ovEditField* name = names_[index];
    ovEditField* notes = notes_[index];
    if (!fieldsShown()) {
        name->setBounds(ovRect(kOutOfPane, kOutOfPane, kOutOfPane + kNarrowestField, kOutOfPane + kNameHeight));
        notes->setBounds(ovRect(kOutOfPane, kOutOfPane, kOutOfPane + kNarrowestField, kOutOfPane + kNotesHeight));
        name->hide();
        notes->hide();
        return;
    }
    const int x = kind_.swatchWidth + kFieldGap;
    const int room = layout_.paneWidth - x;
    // A field is never narrower than 50, even if it then runs past the pane. With a swatch 80
    // wide, x is 82: a pane of 200 gives a width of 118, while a pane of 120 leaves 38 and gives
    // 50.
    const int width = room > kNarrowestField - 1 ? room : kNarrowestField;
    name->setBounds(ovRect(x, y, x + width, y + kNameHeight));
    notes->setBounds(ovRect(x, y + kNotesOffset, x + width, y + kNotesOffset + kNotesHeight));
    name->show();
    notes->show();
}

void VellSwatchBinPanel::redrawSwatches() {
    for (VellSwatchControl* swatch : swatches_) swatch->invalidate();
}

// Only asks for repainting; the text in the fields is not read from the style again. For a given
// style it stops at the first swatch that shows it.
void VellSwatchBinPanel::refreshSwatchControls(VellStyle* style) {
    for (int i = 0; i < swatches_.count(); ++i) {
        if (style != nullptr && swatches_[i]->style() != style) continue;
        swatches_[i]->invalidate();
        if (i < names_.count()) {
            names_[i]->invalidate();
            notes_[i]->invalidate();
        }
        if (style != nullptr) return;
    }
}

void VellSwatchBinPanel::refreshFromModel() {
    VellPanelStandIn::refreshFromModel();
    // Emptying the bin first makes the rebuild in selectionChanged create everything, although
    // mode 0 does not ask for it. The spares go too, so no control survives a model refresh.
    deleteSwatches();
    selectionChanged(0);
}

void VellSwatchBinPanel::selectionChanged(int mode) {
    VellPanelStandIn::selectionChanged(mode);
    rebuildBin(true, mode == 1);
    // placeSwatch invalidates only materials swatches, so the object styles are repainted here to
    // show the new selection.
    if (kind_.bin == VellSwatchBinUIState::kObjectStyles) redrawSwatches();
}

// Before the controls are built there is no bar to ask, and the position is saved as 0.
void VellSwatchBinPanel::captureUIState(VellSwatchBinUIState& state) const {
    state.scrollPosition = scrollBar_ != nullptr ? scrollBar_->position() : 0;
    if (kind_.bin == VellSwatchBinUIState::kObjectStyles) state.showNamesAndNotes = showNames_;
}

// Sets the state without laying out the bin after it; the caller's next rebuildBin shows it. While
// there is no native window the scroll position is dropped, but the names setting is kept.
void VellSwatchBinPanel::restoreUIState(const VellSwatchBinUIState& state) {
    buildControls();
    if (kind_.bin == VellSwatchBinUIState::kObjectStyles) setShowNames(state.showNamesAndNotes);
    if (scrollBar_ == nullptr) return;
    // The next layout clamps the position to the rows there are then.
    scrollBar_->setRangeAndPosition(0, state.scrollPosition, state.scrollPosition);
}

// Changes the flag and the menu text only. The fields and the column count follow at the next
// rebuildBin.
void VellSwatchBinPanel::setShowNames(bool shown) {
    showNames_ = shown;
    if (menu_ != nullptr && kind_.bin == VellSwatchBinUIState::kObjectStyles)
        menu_->setItemText(9, showNames_ ? "Hide Names and Notes" : "Show Names and Notes");
}

bool VellSwatchBinPanel::onSize(ovEvent&) {
    buildControls();
    if (!built_) return true;
    ovRect client;
    getClientRect(client);
    // rebuildBin does not place the divider, so its width follows the panel here.
    divider_->setBounds(ovRect(0, kTopBarHeight, client.width(), kTopBarHeight + 1));
    rebuildBin(true, false);
    return true;
}

bool VellSwatchBinPanel::onWheel(float, float dy) {
    if (scrollBar_ == nullptr) return false;
    // Turned towards the user the bin shows later rows.
    scrollBar_->setPosition(scrollBar_->position() - static_cast<int>(dy));
    rebuildBin(true, false);
    return true;
}

bool VellSwatchBinPanel::onKeyDown(ovEvent& event) {
    constexpr int kBackspace = 0x08, kDelete = 0x2E;
    if (event.key == kBackspace || event.key == kDelete) {
        // The keys send the kind's delete value under the menu's id, so deleting by key takes the
        // same path as a command from the menu.
        sendCommand(kMenu, kind_.deleteValue, kChooseCommandKind);
        return false;
    }
    // Every other key goes on to the workspace: Ctrl+Z typed over a bin is Edit > Undo.
    return VellPanelStandIn::onKeyDown(event);
}
