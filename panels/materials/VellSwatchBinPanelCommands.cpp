// The swatch bins: commands from the menu, the scroll bar, the pane, the swatches and their fields.
#include "panels/materials/VellSwatchBinPanel.h"

#include <cstdio>
#include <cstring>

#include "document/NameValidation.h"
#include "document/SwatchLibraries.h"
#include "document/SwatchList.h"
#include "document/VellLightingStyle.h"
#include "document/VellObjectStyle.h"
#include "document/VellSceneManager.h"
#include "document/VellStyle.h"
#include "document/VellSwatchManager.h"
#include "panels/materials/VellSwatchControl.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMessageLoop.h"
#include "toolkit/ovScrollbar.h"

namespace {

// Turns the commands that reach a swatch bin into changes of its swatch list, then brings the
// panel and the stored library into line. onCommand sorts an event by its id: menu values go on to
// handleBinCommand, scroll events move the bar, pane events deselect or move swatches, and the
// swatches and their fields end in onSwatchControl. The handlers share the list's selection: a
// click sets it, and duplicating, deleting and moving then work on it. Redrawing and writing
// follow the change in the list.
constexpr const char* kDeleteQuestion =
    "Are you sure you want to delete the selected\rswatch(es)? This will also delete them from the disk.\r\rThis "
    "cannot be undone.";

// clearBins walks this array twice, to count and to remove, so a kind left out would be neither
// counted nor deleted.
constexpr SwatchKind kAllKinds[] = {kSwatchLightingStyle, kSwatchLight, kSwatchMaterial, kSwatchObjectStyle};

// The numbers by which clearBins tells the other bins that their swatches are gone. An object
// style leaves the switch by break and gets 5 from the last line.
int panelOfLibrary(SwatchKind kind) {
    switch (kind) {
    case kSwatchLightingStyle: return 11;
    case kSwatchLight: return 10;
    case kSwatchMaterial: return 8;
    case kSwatchObjectStyle: break;
    }
    return 5;
}

// The swatches a bin shows: every record of the list, for materials only those with a bin cell.
int shownCount(SwatchList& list, SwatchKind kind) {
    // With ten materials of which three have no bin cell the count is 7; ten lights count as 10
    // whatever their rows hold.
    int count = 0;
    for (int i = 0; i < list.count(); ++i)
        if (kind != kSwatchMaterial || list.at(i)->binRow() != VellStyle::kNoBin) ++count;
    return count;
}

} // namespace

// An answer other than 1 counts as a refusal, and so does a panel without libraries, so a deletion
// goes ahead on a clear Yes alone.
bool VellSwatchBinPanel::confirm(const char* message) {
    return libraries() != nullptr && libraries()->ask(message, "Yes", "No", nullptr) == 1;
}

// Callers pass a style with false when its content changed, and null with true when the index
// alone has to follow, as after a click. Without a manager nothing is written.
void VellSwatchBinPanel::writeLibrary(VellStyle* style, bool indexOnly) {
    if (VellSwatchManager* owner = manager()) owner->store(style, indexOnly);
}

bool VellSwatchBinPanel::onCommand(ovEvent& event) {
    VellPanelStandIn::onCommand(event);
    const int id = event.commandId;
    bool handled = true;
    int index = 0, which = 0;
    if (id == kMenu) {
        handleBinCommand(event);
        setShowNames(showNames_);
    } else if (id == kind_.deleteButtonId) {
        // The button sends the menu's own delete value, so both ways end in deleteSelected and its
        // question.
        sendCommand(kMenu, kind_.deleteValue, kChooseCommandKind);
    } else if (id == kScrollBar) {
        onScrollBar(event);
    } else if (kind_.paneDragKind != 0 && id == kind_.paneId) {
        // Value 0 clears the selection, another value moves the selected swatches to the end. A
        // bin whose paneDragKind is 0 does not react to its pane here.
        if (event.value == 0)
            deselectAllSwatches();
        else
            moveSelectedToBinEnd();
    } else if (controlOf(id, index, which)) {
        // The fields tell of a commit several times; the committed text is read once.
        if (which == 0 || event.value == ovEditField::kCommitted)
            onSwatchControl(index, which, event.shift || ovIsShiftDown());
    } else {
        handled = false;
    }
    // Stands after the whole chain, so it runs for unrecognised ids too.
    afterEvent();
    (void)handled;
    return false;
}

void VellSwatchBinPanel::onScrollBar(const ovEvent& event) {
    const int before = scrollBar_->position();
    switch (event.eventKind) {
    case ovEvent::kLineDown: scrollBar_->setPosition(before + 1); break;
    case ovEvent::kLineUp: scrollBar_->setPosition(before - 1); break;
    case ovEvent::kPageDown: scrollBar_->setPosition(before + scrollBar_->pageSize()); break;
    case ovEvent::kPageUp: scrollBar_->setPosition(before - scrollBar_->pageSize()); break;
    case ovEvent::kThumbPosition: scrollBar_->setPosition(event.value); break;
    default: break;
    }
    // The position is read back after the step: if it still equals the old one, the rows shown are
    // the same and the rebuild is skipped. A thumb event rebuilds in any case, and so does the
    // material bin.
    const bool unchanged = event.eventKind != ovEvent::kThumbPosition && scrollBar_->position() == before;
    if (!unchanged || kind_.bin == VellSwatchBinUIState::kMaterials) rebuildBin(true, false);
}

// On success index is a position in swatches_ and which tells the part as onSwatchControl reads
// it: 0 the swatch, 1 its name field, otherwise its notes. On failure which is left as it was.
bool VellSwatchBinPanel::controlOf(int id, int& index, int& which) const {
    SwatchBinKind::ControlPart part = SwatchBinKind::kSwatchPart;
    if (!kind_.controlAt(id, swatches_.count(), index, part)) return false;
    which = part;
    return true;
}

void VellSwatchBinPanel::onSwatchControl(int index, int which, bool shift) {
    SwatchList* styles = list();
    if (styles == nullptr) return;
    VellStyle* style = swatches_[index]->style();
    if (style != nullptr) {
        // Selecting comes before the part is looked at, so a commit in a name or notes field also
        // selects the swatch it belongs to.
        styles->select(style, shift);
        if (which == 0)
            redrawSwatches();
        else if (which == 1)
            renameFromField(*style, *names_[index]);
        else
            describeFromField(*style, *notes_[index]);
    } else {
        // An empty cell drops the selection, and text typed beside it is not read, as there is no
        // style to take it.
        styles->select(nullptr, false);
        if (which == 0) redrawSwatches();
    }
    if (kind_.bin == VellSwatchBinUIState::kMaterials && which == 0) {
        context_.tell(7, 0);
        context_.tell(6, 0);
    }
    writeLibrary(nullptr, true);
}

void VellSwatchBinPanel::renameFromField(VellStyle& style, ovEditField& field) {
    char text[kNameBufferSize] = {};
    field.getText(text, sizeof text);
    // An emptied field or an unchanged name is no rename: the stored name is put back without a
    // warning and nothing is written.
    if (text[0] == '\0' || std::strcmp(text, style.name()) == 0) {
        field.setText(style.name());
        return;
    }
    // The context's own check takes precedence; the scene's check is the fallback when the context
    // brings none.
    bool accepted = context_.validateName ? context_.validateName(text, kind_.renameKind)
                                          : validateNewName(libraries()->currentScene(), text, kind_.renameKind);
    // The name becomes the file's: a name that could reach outside the kind's folder is never taken.
    accepted = accepted && isLegalSwatchFileName(text);
    // Copied before the rename, because afterwards the style answers its new name and the old one
    // is still needed to move the file back.
    char oldName[kNameBufferSize];
    std::snprintf(oldName, sizeof oldName, "%s", style.name());
    VellSceneManager& scenes = libraries()->sceneManager();
    const bool hadFile = swatchFileExists(kind_.library, oldName);
    // The file moves first, the record second. Renaming Red to Blue: if the file cannot move, the
    // record keeps Red; if the record then refuses, the file goes from Blue back to Red, so the
    // two agree again.
    if (accepted && hadFile && scenes.renameSwatchFile(kind_.library, oldName, text) != 0) accepted = false;
    if (accepted && !style.rename(text)) {
        if (hadFile) scenes.renameSwatchFile(kind_.library, text, oldName);
        accepted = false;
    }
    // A refused name is not the style's: the field shows the stored one again.
    field.setText(style.name());
    if (!accepted) {
        context_.warn();
        return;
    }
    refreshSwatchControls(&style);
    for (VellSwatchControl* swatch : swatches_)
        if (swatch->style() == &style) swatch->updateToolTip();
    // A style without a file had nothing to move on disk, so it is written in full under its new
    // name before the index is.
    if (!hadFile) writeLibrary(&style, false);
    writeLibrary(nullptr, true);
}

void VellSwatchBinPanel::describeFromField(VellStyle& style, ovEditField& field) {
    char text[ovEditField::kTextSize] = {};
    field.getText(text, sizeof text);
    auto* lighting = dynamic_cast<VellLightingStyle*>(&style);
    auto* object = dynamic_cast<VellObjectStyle*>(&style);
    const AString* stored = lighting != nullptr ? &lighting->description()
                            : object != nullptr ? &object->description()
                                                : nullptr;
    // Materials and lights match neither cast, leave stored null and end here, as do notes that
    // did not change. A text of exactly kLongestDescription characters still passes the next test.
    if (stored == nullptr || std::strcmp(text, stored->cString()) == 0) return;
    if (std::strlen(text) > static_cast<size_t>(VellStyle::kLongestDescription)) {
        // Too long to be kept: the field must not show notes the swatch does not hold.
        field.setText(stored->cString());
        context_.warn();
        return;
    }
    if (lighting != nullptr)
        lighting->setDescription(text);
    else
        object->setDescription(text);
    writeLibrary(&style, false);
}

void VellSwatchBinPanel::deselectAllSwatches() {
    SwatchList* styles = list();
    if (styles == nullptr) return;
    // Selected records are passed to select with true, which has to switch them off for this to
    // work; the others are left alone.
    for (int i = styles->count() - 1; i >= 0; --i)
        if (styles->at(i)->displayState() != VellStyle::kNotSelected) styles->select(styles->at(i), true);
    rebuildBin(true, false);
}

void VellSwatchBinPanel::moveSelectedToBinEnd() {
    SwatchList* styles = list();
    if (styles == nullptr) return;
    DynArray<VellStyle*> selected{0, 10};
    // The selected styles are gathered before the first one moves, so the moves cannot disturb
    // this walk. They are gathered in list order and placed at the end in that order.
    for (int i = 0; i < styles->count(); ++i)
        if (styles->at(i)->displayState() != VellStyle::kNotSelected) selected.append(styles->at(i));
    for (VellStyle* style : selected) {
        if (style->binRow() != VellStyle::kNoBin) {
            styles->take(style);
            styles->placeAtEnd(style);
        } else {
            // A style without a cell has none to be taken from, so it is added with an automatic
            // row and column instead.
            styles->add(style, VellStyle::kAutomaticBin, VellStyle::kAutomaticBin);
        }
    }
    // The holes the moved swatches left are closed: the bin keeps its order.
    styles->compact();
    rebuildBin(true, false);
    writeLibrary(nullptr, false);
}

void VellSwatchBinPanel::handleBinCommand(const ovEvent& event) {
    SwatchList* styles = list();
    if (styles == nullptr) return;
    const int value = event.value;
    // The three commands common to the bins are tried first; other values go to the panel's own
    // runKindCommand.
    if (value == kind_.duplicateValue) {
        duplicateSelected();
    } else if (value == kind_.deleteValue) {
        deleteSelected();
    } else if (value == kind_.clearValue) {
        clearBins(event.alt || ovIsAltDown());
    } else {
        runKindCommand(value, event);
    }
}

void VellSwatchBinPanel::duplicateSelected() {
    DynArray<VellStyle*> made{0, 10};
    list()->duplicateSelected(made);
    // Each copy is handed to the manager before it is written.
    for (VellStyle* style : made) {
        manager()->adopt(style);
        writeLibrary(style, false);
    }
    if (kind_.bin == VellSwatchBinUIState::kMaterials)
        selectionChanged(0);
    else
        rebuildBin(true, false);
}

void VellSwatchBinPanel::deleteSelected() {
    // With nothing selected the question is not even asked.
    if (list()->firstSelected() == nullptr || !confirm(kDeleteQuestion)) return;
    manager()->removeSwatches(true, true);
    selectionChanged(0);
}

void VellSwatchBinPanel::clearBins(bool allFour) {
    int count = 0;
    // Counted before asking, so that the question can name the number; with Alt the four kinds are
    // added up.
    for (SwatchKind kind : kAllKinds)
        if (allFour || kind == kind_.library) count += shownCount(libraries()->manager(kind).list(), kind);
    char question[200];
    std::snprintf(question, sizeof question, "Delete all %d swatches of %s from the disk?", count,
                  allFour ? "all four bins" : "this bin");
    if (!confirm(question)) return;
    for (SwatchKind kind : kAllKinds) {
        if (!allFour && kind != kind_.library) continue;
        libraries()->manager(kind).removeSwatches(false, true);
        if (kind == kSwatchMaterial) context_.tell(6, 0);
        // The panel's own bin is left out here because selectionChanged below brings it up to
        // date. Cleared with Alt from the object-style bin, panels 11, 10 and 8 are told, and 6 as
        // well for the materials.
        if (kind != kind_.library) context_.tell(panelOfLibrary(kind), 0);
    }
    selectionChanged(0);
}
