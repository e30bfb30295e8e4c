// VellGradientEditor: the bin of saved gradients below the strip, its menu and its name field.
#include "panels/materials/VellGradientEditor.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "document/NameValidation.h"
#include "document/SwatchFiles.h"
#include "document/VellPresetStyle.h"
#include "foundation/FilePath.h"
#include "foundation/NameCleaning.h"
#include "panels/materials/GradientPicture.h"
#include "panels/materials/VellGradient.h"
#include "panels/materials/VellSwatchControl.h"
#include "shading/Gradient.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovControl.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovPrompt.h"
#include "toolkit/ovScrollbar.h"

namespace {

// onCommand accepts the values 1 to 4 directly as menu items, so a new item has to widen that
// range as well.
enum PresetsItem { kSavePreset = 1, kDuplicatePreset = 2, kDeletePreset = 3, kClearCurrent = 4 };
constexpr int kThumbnailSize = 50;
// Cells are laid edge to edge at this pitch, which leaves 10 pixels beside a 50-pixel thumbnail in
// both directions.
constexpr int kSwatchSize = 60;
constexpr int kBinLeft = 22, kBinTop = 330;
constexpr int kLongestAppliedName = 259;

constexpr const char* kSelectFirst = "\rPlease select a preset first.";
constexpr const char* kUnableToDelete = "\rUnable to delete preset file.";
constexpr const char* kUnableToRename = "\rUnable to rename preset file.";
constexpr const char* kNameExists = "\rThe name '%s' already exists.\r\rPlease choose another one.";
constexpr const char* kReplaceQuestion = "\rThe preset named '%s' already exists. Do you want to replace it?";
constexpr const char* kDeleteQuestion = "\rDelete '%s'?\r\rThis cannot be undone.";

// The thumbnail's shape, angle and scale for each gradient type, so that every type shows its character in 50
// pixels.
struct ThumbnailShape {
    double angle;
    double scale;
};
// Indexed by the gradient's type number, so the order of the entries must follow the type values.
// newPreset limits the index to 0 to 5 before it reads here.
constexpr ThumbnailShape kThumbnailShapes[6] = {{45, 1.0}, {0, 1.0}, {0, 0.5}, {0, 0.6}, {0, 0.52}, {0, 0.9}};

// The format must hold exactly one %s. A message longer than 599 characters is cut by snprintf,
// which still ends it with a zero.
std::string formatted(const char* format, const std::string& name) {
    char message[600];
    std::snprintf(message, sizeof message, format, name.c_str());
    return message;
}

// The preset hands out its content as an untyped pointer, so this holds just for presets whose
// data is a Gradient and is not null, as newPreset makes them. The reference is to the preset's
// own gradient: a change through it changes the preset.
Gradient& gradientOf(const VellPresetStyle& preset) {
    return *static_cast<Gradient*>(preset.data());
}

} // namespace

// Cells are numbered row by row, and the command id is kFirstSwatch plus that number;
// presetCommand subtracts it again to find the swatch. The cell in row 1, column 2 has its corner
// at x = 22 + 120 = 142 and y = 330 + 60 = 390.
void VellGradientEditor::buildPresetBin() {
    for (int row = 0; row < kBinRows; ++row)
        for (int column = 0; column < kBinColumns; ++column) {
            const int x = kBinLeft + column * kSwatchSize, y = kBinTop + row * kSwatchSize;
            auto* swatch = make<VellSwatchControl>(
                ovRect(x, y, x + kSwatchSize, y + kSwatchSize), this, kFirstSwatch + row * kBinColumns + column,
                VellSwatchControl::kGradientPresetKind, VellSwatchControl::Options{});
            swatch->setCell(row, column);
            swatch->setPresetDrop(
                [this](VellSwatchControl& source, VellSwatchControl* target) { return dropPreset(source, target); });
            swatches_[row * kBinColumns + column] = swatch;
        }
}

// Counts as row 0 as long as there is no scrollbar yet.
int VellGradientEditor::firstVisibleRow() const {
    return binScroll_ != nullptr ? binScroll_->position() : 0;
}

// An empty result means that the library folder has no path; deletePreset and renamePreset test
// for it before they touch a file.
std::string VellGradientEditor::presetPath(const char* name) const {
    const std::string folder = gradientFolderPath(folder_.c_str());
    return folder.empty() ? folder : folder + "/" + name + kGradientExtension;
}

void VellGradientEditor::loadPresetLibrary() {
    loadGradientLibrary(folder_.c_str(), presets_);
    // The old index would point into the list that was just replaced.
    selected_ = -1;
}

void VellGradientEditor::createLibraryFolder() const {
    // The shader's library may not exist yet in a fresh data folder; its first preset makes it.
    const std::string folder = gradientFolderPath(folder_.c_str());
    if (!folder.empty()) createFolderPath(folder);
}

// Passes the list without a preset, so it is the index that gets written. savePreset and
// duplicatePreset write the preset's own file first, without the list, and come here through
// finishPresetWrite.
void VellGradientEditor::writeIndex() {
    saveGradientPreset(folder_.c_str(), nullptr, nullptr, true, &presets_);
}

// The name is the key of a preset: the comparison is exact, including case, and the first match
// counts. It returns -1 if there is none.
int VellGradientEditor::presetIndex(const char* name) const {
    for (size_t i = 0; i < presets_.size(); ++i)
        if (std::strcmp(presets_[i]->name(), name) == 0) return static_cast<int>(i);
    return -1;
}

// Replaces trailing digits by one more than the highest number in use after the same stem. With
// "Gold 2" and "Gold 7" in the list, "Gold 2" becomes "Gold 8"; gaps are not filled. A number is
// added even if the name was free, so "Gold" in an empty list becomes "Gold 1".
void VellGradientEditor::makeUniquePresetName(std::string& name) const {
    if (name.empty()) name = "Gradient";
    std::string stem = name;
    while (!stem.empty() && std::isdigit(static_cast<unsigned char>(stem.back()))) stem.pop_back();
    // A name made of digits alone leaves no stem and gets the default one. Otherwise a space is
    // added unless a separator is already there, so that "Gold" and "Gold 3" share the stem "Gold
    // ".
    if (stem.empty())
        stem = "Gradient ";
    else if (stem.back() != ' ' && stem.back() != '.' && stem.back() != '_')
        stem += ' ';
    long highest = 0;
    for (const auto& preset : presets_) {
        const std::string other = preset->name();
        if (other.size() <= stem.size() || other.compare(0, stem.size(), stem) != 0) continue;
        if (!std::isdigit(static_cast<unsigned char>(other.back()))) continue;
        // Walks back over the trailing digits alone: with the stem "Gold ", "Gold 12" counts as 12
        // and "Gold x5" as 5. The stem ends in a character that is no digit, so the walk cannot
        // run into it.
        size_t digits = other.size();
        while (digits > 0 && std::isdigit(static_cast<unsigned char>(other[digits - 1]))) --digits;
        highest = std::max(highest, std::strtol(other.c_str() + digits, nullptr, 10));
    }
    name = stem + std::to_string(highest + 1);
}

// Returns false, with the text left as it was, if the prompt is cancelled or the answer is empty.
bool VellGradientEditor::askPresetName(std::string& text) {
    char answer[kPromptTextSize];
    if (!askForText(this, "Preset Name", "Enter Preset Name:", 100, text.c_str(), answer) || answer[0] == '\0')
        return false;
    text = answer;
    return true;
}

// Brings the flags of the presets in line with selected_; with -1 they are all cleared.
void VellGradientEditor::flagSelection() {
    for (size_t i = 0; i < presets_.size(); ++i) presets_[i]->setSelected(static_cast<int>(i) == selected_);
}

// Gives each cell the preset at its place counted from the first visible row, or null past the end
// of the list. The cells get plain pointers to presets that the list owns, so this has to run
// after a preset is replaced or removed, before the cells are used again.
void VellGradientEditor::fillPresetSwatches() {
    const int first = firstVisibleRow() * kBinColumns;
    for (int k = 0; k < kBinCells; ++k) {
        const size_t index = static_cast<size_t>(first + k);
        swatches_[k]->setPreset(index < presets_.size() ? presets_[index].get() : nullptr, false);
        swatches_[k]->invalidate();
    }
}

void VellGradientEditor::setBinRange() {
    const int count = static_cast<int>(presets_.size());
    // Rounds up, so that a partly filled last row counts: with 5 columns, 11 presets would take 3
    // rows. The scroll range is 0 when the rows fit in the bin.
    const int rows = (count + kBinColumns - 1) / kBinColumns;
    binScroll_->setRange(0, std::max(0, rows - kBinRows));
    binScroll_->setPageSize(kBinRows);
}

// Brings the scrollbar, the name field and the cells in line with the list and selected_. The
// range comes first, because the list may have changed and the position set below must fit it. An
// index outside the list is treated as no selection.
void VellGradientEditor::refreshPresetBin(bool scrollToSelection, bool apply) {
    const int count = static_cast<int>(presets_.size());
    setBinRange();
    if (selected_ < 0 || selected_ >= count) {
        presetName_->setText("");
        presetName_->disable();
    } else {
        presetName_->enable();
        presetName_->setText(presets_[static_cast<size_t>(selected_)]->name());
        if (apply) {
            // The preset's gradient is copied into the unit, so later edits work on the unit's
            // gradient and not on the saved one.
            unit_.gradient = gradientOf(*presets_[static_cast<size_t>(selected_)]);
            showGradient(unit_.gradient, true);
        }
        if (scrollToSelection) {
            // Scrolls just far enough to show the row: one above the view becomes the top row, one
            // below it becomes the bottom row. With 3 visible rows, selecting row 4 from position
            // 0 scrolls to 2.
            const int row = selected_ / kBinColumns;
            if (row < binScroll_->position())
                binScroll_->setPosition(row);
            else if (row >= binScroll_->position() + kBinRows)
                binScroll_->setPosition(row - (kBinRows - 1));
        }
    }
    binScroll_->invalidate();
    fillPresetSwatches();
}

void VellGradientEditor::deselectPresets(bool emptyNameField) {
    selected_ = -1;
    // The cells to repaint are found by their selected flag, so this loop must come before the
    // flags are cleared.
    for (int k = 0; k < kBinCells; ++k) {
        VellPresetStyle* shown = swatches_[k] != nullptr ? swatches_[k]->preset() : nullptr;
        if (shown != nullptr && shown->selected()) swatches_[k]->invalidate();
    }
    for (const auto& preset : presets_) preset->setSelected(false);
    if (emptyNameField) {
        presetName_->setText("");
        presetName_->disable();
    }
}

// A click selects the preset in the cell, an apply copies the selected one into the edited
// gradient, and kSwatchShowSelection just shows selected_ again. Other values are taken as handled
// without effect.
bool VellGradientEditor::presetCommand(int id, int value) {
    const int cell = id - kFirstSwatch;
    if (value == kSwatchClick) {
        VellPresetStyle* shown = swatches_[cell]->preset();
        // Looked up by name and not by cell number, so the result holds however far the bin is
        // scrolled. An empty cell clears the selection.
        selected_ = shown != nullptr ? presetIndex(shown->name()) : -1;
    } else if (value == kSwatchApply) {
        // Undo comes before refreshPresetBin, which overwrites the edited gradient. The preset
        // applied is the one in selected_, not the one in the cell, so the selection must be set
        // beforehand, as dropPreset does. Its name is kept as the base for the next suggestion in
        // savePreset.
        recordUndo();
        lastApplied_ =
            selected_ >= 0
                ? std::string(presets_[static_cast<size_t>(selected_)]->name()).substr(0, kLongestAppliedName)
                : std::string();
        flagSelection();
        refreshPresetBin(false, true);
        return true;
    } else if (value != kSwatchShowSelection) {
        return true;
    }
    flagSelection();
    if (selected_ >= 0) {
        presetName_->enable();
        presetName_->setText(presets_[static_cast<size_t>(selected_)]->name());
    } else {
        presetName_->setText("");
        presetName_->disable();
    }
    fillPresetSwatches();
    return true;
}

// A drop on another cell reorders the list; a drop with no target applies the preset. It returns
// false if the cell was empty, the preset is not in the list or it was dropped on itself.
bool VellGradientEditor::dropPreset(VellSwatchControl& source, VellSwatchControl* target) {
    auto* dragged = static_cast<VellPresetStyle*>(source.preset());
    if (dragged == nullptr) return false;
    const int from = presetIndex(dragged->name());
    if (from < 0) return false;
    if (target != nullptr) {
        if (target->preset() == dragged) return false;
        auto moving = std::move(presets_[static_cast<size_t>(from)]);
        // The emptied slot has to go before presetIndex runs again, since that reads the name of
        // each entry. Looking the target up after the removal also gives the right place: in A B C
        // D, A dropped on C finds C at 1 and yields B A C D.
        presets_.erase(presets_.begin() + from);
        if (target->preset() != nullptr) {
            const int before = presetIndex(target->preset()->name());
            presets_.insert(presets_.begin() + before, std::move(moving));
            selected_ = before;
        } else {
            // An empty cell lies past the end of the list: the preset goes to the end, not into a gap.
            presets_.push_back(std::move(moving));
            selected_ = static_cast<int>(presets_.size()) - 1;
        }
        fillPresetSwatches();
    } else {
        // Selects the preset first, because kSwatchApply works on selected_ and not on the cell it
        // is sent for.
        selected_ = from;
        int row = 0, column = 0;
        source.cell(row, column);
        sendCommand(kFirstSwatch + row * kBinColumns + column, kSwatchApply, ovControl::kNotifyKind);
    }
    flagSelection();
    fillPresetSwatches();
    writeIndex();
    return true;
}

std::unique_ptr<VellPresetStyle> VellGradientEditor::newPreset(const std::string& name,
                                                               const Gradient& gradient) const {
    auto preset = std::make_unique<VellPresetStyle>(name.c_str(), new Gradient(gradient));
    // The stops' selection belongs to the editing session. It is cleared in the copy, and the
    // gradient passed in keeps its own.
    gradientOf(*preset).clearSelection();
    // A type outside 0 to 5 is drawn as shape 0, which keeps the table index in range; the stored
    // gradient keeps its type.
    const int type = gradient.type >= 0 && gradient.type < 6 ? gradient.type : 0;
    GradientPictureOptions options;
    options.shape = type;
    options.angle = kThumbnailShapes[type].angle;
    options.scale = kThumbnailShapes[type].scale;
    options.samplesPerAxis = 4;
    preset->setThumbnail(renderGradientPicture(gradient, kThumbnailSize, kThumbnailSize, options).release());
    return preset;
}

// Needs selected_ to be the preset just written. The refresh scrolls it into view first, so that
// the cell number below falls within the bin: with 5 columns and row 2 on top, preset 12 is in
// cell 2.
void VellGradientEditor::finishPresetWrite() {
    writeIndex();
    refreshPresetBin(true, false);
    sendCommand(kFirstSwatch + selected_ - firstVisibleRow() * kBinColumns, kSwatchShowSelection,
                ovControl::kNotifyKind);
}

void VellGradientEditor::savePreset() {
    char field[kPromptTextSize] = {};
    presetName_->getText(field, sizeof field);
    std::string name = field;
    // Without a name in the field, the suggestion is built from the preset last applied: after
    // "Gold" it could be "Gold 1".
    if (name.empty()) {
        name = lastApplied_;
        makeUniquePresetName(name);
    }
    int replaced = -1;
    // Repeats until the name is legal and either free or confirmed for replacement; cancelling the
    // prompt leaves without a change. A refused name comes back cleaned, and a declined
    // replacement comes back with a new number.
    for (;;) {
        if (!askPresetName(name)) return;
        if (!isLegalSwatchFileName(name.c_str())) {
            // A name is a file name in the library folder: one that could name another folder is refused.
            ovMessageBox(illegalNameMessage(name.c_str()).c_str(), this);
            char cleaned[kPromptTextSize];
            std::snprintf(cleaned, sizeof cleaned, "%s", name.c_str());
            sanitizeObjectName(cleaned);
            name = cleaned;
            continue;
        }
        replaced = presetIndex(name.c_str());
        if (replaced < 0) break;
        if (ovAlert(this, formatted(kReplaceQuestion, name).c_str(), "Yes", "No", nullptr, 0, "Replace Preset") == 1)
            break;
        makeUniquePresetName(name);
    }
    auto preset = newPreset(name, unit_.gradient);
    createLibraryFolder();
    // The new file is written over the old one in one step, so a failed write leaves the old preset whole, and
    // the list changes only once the file is there.
    if (saveGradientPreset(folder_.c_str(), name.c_str(), preset.get(), false, nullptr) != 0) return;
    if (replaced >= 0) {
        // This destroys the old preset while a cell may still point to it; finishPresetWrite
        // refills the cells.
        presets_[static_cast<size_t>(replaced)] = std::move(preset);
        selected_ = replaced;
    } else {
        presets_.push_back(std::move(preset));
        selected_ = static_cast<int>(presets_.size()) - 1;
    }
    finishPresetWrite();
}

// Copies the selected preset as it was saved, not the gradient being edited. The name comes from
// the name field and always gets a new number, so "Gold" may become "Gold 1" and no preset is
// replaced.
void VellGradientEditor::duplicatePreset() {
    if (selected_ < 0) {
        ovMessageBox(kSelectFirst, this);
        return;
    }
    presetName_->enable();
    char field[kPromptTextSize] = {};
    presetName_->getText(field, sizeof field);
    std::string name = field;
    makeUniquePresetName(name);
    if (!isLegalSwatchFileName(name.c_str())) {
        ovMessageBox(illegalNameMessage(name.c_str()).c_str(), this);
        return;
    }
    auto preset = newPreset(name, gradientOf(*presets_[static_cast<size_t>(selected_)]));
    createLibraryFolder();
    if (saveGradientPreset(folder_.c_str(), name.c_str(), preset.get(), false, nullptr) != 0) return;
    // The copy goes right behind its original and becomes the selection, so one number serves as
    // both insert position and new index.
    selected_ += 1;
    presets_.insert(presets_.begin() + selected_, std::move(preset));
    finishPresetWrite();
}

void VellGradientEditor::deletePreset() {
    if (selected_ < 0) {
        ovMessageBox(kSelectFirst, this);
        return;
    }
    const std::string name = presets_[static_cast<size_t>(selected_)]->name();
    if (ovAlert(this, formatted(kDeleteQuestion, name).c_str(), "Yes", "No", nullptr, 0, "Delete Preset") != 1) return;
    const std::string path = presetPath(name.c_str());
    // The file goes first: if it cannot be removed, the list and the index still hold the preset.
    if (path.empty() || std::remove(path.c_str()) != 0) {
        ovMessageBox(kUnableToDelete, this);
        return;
    }
    presets_.erase(presets_.begin() + selected_);
    selected_ = -1;
    writeIndex();
    refreshPresetBin(false, false);
}

void VellGradientEditor::clearCurrent() {
    // Clearing throws the stops away: it can be undone like every other change of them.
    recordUndo();
    Gradient& gradient = unit_.gradient;
    // Type and blending are set aside and put back, so that clearing affects the stops and not
    // these two choices.
    const int32_t type = gradient.type, interpolation = gradient.interpType;
    gradient.setSingleWhite();
    gradient.type = type;
    gradient.interpType = interpolation;
    strip_->setGradient(&gradient);
    refreshPreview(true);
}

void VellGradientEditor::renamePreset() {
    char field[kPromptTextSize] = {};
    presetName_->getText(field, sizeof field);
    if (selected_ < 0) {
        if (field[0] != '\0') {
            ovMessageBox(kSelectFirst, this);
            presetName_->setText("");
            presetName_->disable();
            ovSetFocus(this);
        }
        return;
    }
    VellPresetStyle& preset = *presets_[static_cast<size_t>(selected_)];
    const std::string old = preset.name(), name = field;
    // An empty name, one that begins with a space and the unchanged name are ignored without a
    // message, and the field keeps its text.
    if (name.empty() || name.front() == ' ' || name == old) return;
    if (presetExists(name.c_str())) {
        ovMessageBox(formatted(kNameExists, name).c_str(), this);
        presetName_->setText(old.c_str());
        return;
    }
    if (!isLegalSwatchFileName(name.c_str())) {
        ovMessageBox(illegalNameMessage(name.c_str()).c_str(), this);
        presetName_->setText(old.c_str());
        return;
    }
    FilePath from;
    from.assign(presetPath(old.c_str()).c_str());
    std::string to = presetPath(name.c_str());
    if (to.empty() || from.moveTo(to.data()) != 0) {
        // The file keeps its old name, so the preset keeps it too: the index never names a missing file.
        ovMessageBox(kUnableToRename, this);
        presetName_->setText(old.c_str());
        return;
    }
    preset.setName(name.c_str());
    // Passes both the preset and the list, so that the preset's file and the index are written
    // under the new name.
    saveGradientPreset(folder_.c_str(), name.c_str(), &preset, true, &presets_);
    swatches_[selected_ - firstVisibleRow() * kBinColumns]->updateToolTip();
}

// An unknown item does nothing but redraw the menu.
void VellGradientEditor::presetsMenu(int item) {
    switch (item) {
    case kSavePreset: savePreset(); break;
    case kDuplicatePreset: duplicatePreset(); break;
    case kDeletePreset: deletePreset(); break;
    case kClearCurrent: clearCurrent(); break;
    default: break;
    }
    presetsMenu_->redraw();
}
