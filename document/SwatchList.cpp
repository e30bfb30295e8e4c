// The grid of bins of one swatch library.
#include "document/SwatchList.h"

#include "document/MemberCopying.h"
#include "document/VellStyle.h"
#include "foundation/NameRef.h"
#include "scene/SceneMember.h"
#include "scene/SceneX.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// A scene runs out of suffixes long before this.
constexpr int kNameTries = 10000;

} // namespace

// A count below one becomes 1, because the bin arithmetic divides by columns_.
SwatchList::SwatchList(int columns) : columns_(columns > 0 ? columns : 1) {}

SwatchList::~SwatchList() {
    clear();
}

int SwatchList::indexOf(const VellStyle* record) const {
    for (int i = 0; i < items_.count(); ++i)
        if (items_[i] == record) return i;
    return -1;
}

// The first record of that name in list order wins. While front additions are running the name
// index answers, but it gives only the record, so a caller that wants the position gets the scan.
VellStyle* SwatchList::findByName(const char* name, int* index) const {
    if (index != nullptr) *index = -1;
    if (name == nullptr) return nullptr;
    if (frontNames_ != nullptr && index == nullptr) return frontNames_->find(name, items_);
    for (int i = 0; i < items_.count(); ++i) {
        if (std::strcmp(items_[i]->name(), name) != 0) continue;
        if (index != nullptr) *index = i;
        return items_[i];
    }
    return nullptr;
}

VellStyle* SwatchList::findByName(const NameRef& name, int* index) const {
    return findByName(name.isEmpty() ? "" : name.name(), index);
}

VellStyle* SwatchList::findAtBinPosition(int row, int column) const {
    for (VellStyle* record : items_)
        if (record->binRow() == row && record->binColumn() == column) return record;
    return nullptr;
}

SwatchList::Bin SwatchList::firstFreeBin() const {
    // One pass marks the occupied bins; a scan per bin would make filling a library quadratic in its size.
    std::vector<bool> taken(static_cast<size_t>(rows_) * static_cast<size_t>(columns_), false);
    // Records outside the grid are skipped, as their slot would belong to another bin or to none:
    // with 4 columns, row 0 and column 5 would mark slot 5, which is row 1, column 1.
    for (VellStyle* record : items_)
        if (record->hasBin() && record->binRow() < rows_ && record->binColumn() < columns_)
            taken[static_cast<size_t>(record->binRow()) * columns_ + record->binColumn()] = true;
    // Slots run row by row: with 4 columns, slot 6 is row 1, column 2. A full or empty grid falls
    // through to the first bin of a new row.
    for (size_t i = 0; i < taken.size(); ++i)
        if (!taken[i]) return Bin{static_cast<int>(i) / columns_, static_cast<int>(i) % columns_};
    return Bin{rows_, 0};
}

// Finds the highest bin in reading order and steps one on, leaving gaps before it unfilled. With 4
// columns, (2, 1) leads to (2, 2) and (2, 3) to (3, 0).
SwatchList::Bin SwatchList::nextBinAfterLast() const {
    bool any = false;
    Bin last;
    for (VellStyle* record : items_) {
        if (!record->hasBin() || record->binColumn() >= columns_) continue;
        const Bin bin{record->binRow(), record->binColumn()};
        if (!any || bin.row > last.row || (bin.row == last.row && bin.column > last.column)) last = bin;
        any = true;
    }
    if (!any) return Bin{0, 0};
    return last.column + 1 < columns_ ? Bin{last.row, last.column + 1} : Bin{last.row + 1, 0};
}

// True means the list holds the record and owns it. When another record already has the name, that
// one takes over the new record's member and the answer is false; the new record then still
// belongs to the caller, which has to delete it.
bool SwatchList::add(VellStyle* record, int row, int column) {
    VellStyle* other = findByName(record->name());
    if (other != nullptr && other != record) {
        other->setMemberRef(record->memberRef(), nullptr);
        return false;
    }
    // A record already in the wanted bin stays in the list but loses its place, so that two
    // records do not share a bin.
    if (row >= 0 && column >= 0)
        if (VellStyle* sitting = findAtBinPosition(row, column))
            sitting->setBinPosition(VellStyle::kNoBin, VellStyle::kNoBin);
    // An automatic place keeps the bin of a record that is already listed, and otherwise takes the
    // first gap.
    if (row == VellStyle::kAutomaticBin || column == VellStyle::kAutomaticBin) {
        if (other != nullptr && other->hasBin()) {
            row = other->binRow(), column = other->binColumn();
        } else {
            const Bin free = firstFreeBin();
            row = free.row, column = free.column;
        }
    }
    if (other == nullptr) {
        items_.append(record);
        forgetNames();
    }
    record->setBinPosition(row, column);
    // firstFreeBin sizes its map by rows_, so the count has to follow each placement.
    recountRows();
    return true;
}

// A record that is not in the list is not deleted: take answers null, and deleting null does
// nothing.
void SwatchList::remove(VellStyle* record) {
    delete take(record);
}

// Ownership passes to the caller. The record keeps its bin position and the others do not move up.
VellStyle* SwatchList::take(VellStyle* record) {
    const int index = indexOf(record);
    if (index < 0) return nullptr;
    detach(index);
    forgetNames();
    return record;
}

void SwatchList::detach(int index) {
    // Read before the removal, while the index still leads to the record. The name index is left
    // to the caller.
    if (items_[index]->displayState() != VellStyle::kNotSelected) --selectedCount_;
    items_.removeAt(index, 1);
}

void SwatchList::forgetNames() {
    if (frontNames_ != nullptr) frontNames_->forget();
}

void SwatchList::namesChanged() {
    forgetNames();
}

// Takes ownership of the record and replaces a namesake, which is deleted. If the record itself is
// the one found, it only moves to the front. Outside a FrontAdditions scope the bins are flowed
// again at once.
void SwatchList::addAtFront(VellStyle* record) {
    if (VellStyle* found = findByName(record->name())) {
        detach(indexOf(found));
        if (found != record) {
            delete found;
            // The index may still hold the deleted record under a name it held before.
            forgetNames();
        }
    }
    items_.insertAfter(record, -1);
    // Whichever record of its name came first before, this one is first now.
    if (frontNames_ != nullptr) frontNames_->putFirst(record);
    if (record->displayState() != VellStyle::kNotSelected) ++selectedCount_;
    if (frontAdditions_ > 0) {
        // Binned now, so that the flow at the end takes it as the flow after this addition would have.
        if (!record->hasBin()) record->setBinPosition(0, 0);
        return;
    }
    flowFromFront(record);
}

void SwatchList::flowFromFront(const VellStyle* front) {
    // The records still to be placed flow after the front one, bin by bin, in list order.
    int next = 0;
    for (VellStyle* item : items_) {
        const bool placed = item == front || item->hasBin() || item->binRow() == VellStyle::kAutomaticBin;
        if (!placed) continue;
        // Numbers the placed records without gaps: with 4 columns the sixth gets 5 / 4 = row 1 and
        // 5 % 4 = column 1. Records without a bin are passed over and use no number.
        item->setBinPosition(next / columns_, next % columns_);
        ++next;
    }
    recountRows();
}

// Scopes may nest; only the outermost creates the name index, and only its end drops it and flows
// the bins. A run of additions thus costs one flow instead of one per record.
SwatchList::FrontAdditions::FrontAdditions(SwatchList& list) : list_(list) {
    if (list_.frontAdditions_++ == 0) list_.frontNames_ = std::make_unique<SwatchNameIndex>();
}

SwatchList::FrontAdditions::~FrontAdditions() {
    if (--list_.frontAdditions_ > 0) return;
    list_.frontNames_.reset();
    list_.flowFromFront(nullptr);
}

// Without additive the record replaces the selection, and null just clears it. With additive it is
// toggled, and it becomes primary only when nothing else is selected. selectedCount_ has to change
// along with the display states.
void SwatchList::select(VellStyle* record, bool additive) {
    if (!additive) {
        for (VellStyle* item : items_) item->clearSelected();
        selectedCount_ = 0;
        if (record != nullptr) {
            record->setPrimarySelected();
            selectedCount_ = 1;
        }
        return;
    }
    if (record == nullptr) return;
    if (record->displayState() != VellStyle::kNotSelected) {
        record->clearSelected();
        --selectedCount_;
    } else {
        if (selectedCount_ > 0)
            record->setSecondarySelected();
        else
            record->setPrimarySelected();
        ++selectedCount_;
    }
}

void SwatchList::recountRows() {
    // Starts at -1 so that an empty list comes out as 0 rows.
    int highest = -1;
    for (VellStyle* record : items_)
        if (record->binRow() > highest) highest = record->binRow();
    rows_ = highest + 1;
}

void SwatchList::compact() {
    // The binned records in bin order (list order among records that share a bin) take the first bins.
    std::vector<VellStyle*> binned;
    for (VellStyle* record : items_)
        if (record->hasBin()) binned.push_back(record);
    std::stable_sort(binned.begin(), binned.end(), [](const VellStyle* a, const VellStyle* b) {
        return a->binRow() != b->binRow() ? a->binRow() < b->binRow() : a->binColumn() < b->binColumn();
    });
    // Closes the gaps: with 4 columns, records in (0, 0), (0, 3) and (2, 1) move to (0, 0), (0, 1)
    // and (0, 2).
    for (size_t i = 0; i < binned.size(); ++i)
        binned[i]->setBinPosition(static_cast<int>(i) / columns_, static_cast<int>(i) % columns_);
    recountRows();
    sortByBin();
}

// Puts the binned records first, by row and then column, and the others after them in their old
// order.
void SwatchList::sortByBin() {
    std::vector<VellStyle*> ordered;
    for (VellStyle* record : items_)
        if (record->hasBin()) ordered.push_back(record);
    std::stable_sort(ordered.begin(), ordered.end(), [](const VellStyle* a, const VellStyle* b) {
        return a->binRow() != b->binRow() ? a->binRow() < b->binRow() : a->binColumn() < b->binColumn();
    });
    for (VellStyle* record : items_)
        if (!record->hasBin()) ordered.push_back(record);
    // Both passes together take each record once, so the slots are overwritten without losing or
    // doubling one. The order among namesakes may have changed, hence the forgotten names.
    for (size_t i = 0; i < ordered.size(); ++i) items_[static_cast<int>(i)] = ordered[i];
    forgetNames();
}

// The copy keeps the original's name, so add refuses it when this list already holds a record of
// that name; the copy is then deleted and the answer is null.
VellStyle* SwatchList::makeCopy(VellStyle* record, bool intoBin) {
    VellStyle* copy = record->copyOn(record->scene(), record->name(), kCopyNew);
    const int bin = intoBin ? VellStyle::kAutomaticBin : VellStyle::kNoBin;
    if (!add(copy, bin, bin)) {
        delete copy;
        return nullptr;
    }
    return copy;
}

void SwatchList::duplicateSelected(DynArray<VellStyle*>& made) {
    // The copies join the list as they are made: the originals are collected first.
    std::vector<VellStyle*> selected;
    for (VellStyle* record : items_)
        if (record->displayState() != VellStyle::kNotSelected) selected.push_back(record);
    for (VellStyle* record : selected) {
        // A copy under the original's name would only hand the name back to it.
        char name[256];
        std::snprintf(name, sizeof name, "%s", record->name());
        // The scene proposes names but the list decides, so the loop goes on until the list has no
        // such name or the tries run out. A record without a scene keeps its name, and add then
        // turns the copy away.
        for (int tries = 0; record->scene() != nullptr && findByName(name) != nullptr && tries < kNameTries; ++tries)
            record->scene()->makeUniqueName(name);
        VellStyle* copy = record->copyOn(record->scene(), name, kCopyNew);
        if (copy == nullptr) continue;
        if (add(copy, VellStyle::kAutomaticBin, VellStyle::kAutomaticBin))
            made.append(copy);
        else
            delete copy;
    }
}

// Records with only a secondary selection are passed over.
VellStyle* SwatchList::firstSelected() const {
    for (VellStyle* record : items_)
        if (record->displayState() == VellStyle::kPrimarySelected) return record;
    return nullptr;
}

void SwatchList::placeAtEnd(VellStyle* record) {
    VellStyle* namesake = findByName(record->name());
    // Done before the end is worked out, so the old bin does not count. A record that is already
    // last in (1, 2), with (1, 1) before it, therefore stays in (1, 2).
    if (namesake != nullptr) namesake->setBinPosition(VellStyle::kNoBin, VellStyle::kNoBin);
    const Bin end = nextBinAfterLast();
    record->setBinPosition(end.row, end.column);
    if (indexOf(record) < 0) {
        items_.append(record);
        if (record->displayState() != VellStyle::kNotSelected) ++selectedCount_;
        forgetNames();
    }
    recountRows();
}

void SwatchList::selectUnusedObjectStyles() {
    // Clears the selection first, because the additive select below toggles and would otherwise
    // deselect a record that was already selected.
    select(nullptr, false);
    for (VellStyle* record : items_) {
        SceneMember* style = record->member();
        if (style == nullptr || style->scene() == nullptr) continue;
        // The library keeps its members alive; the question is whether anything else needs the style.
        const uint8_t kept = style->keep();
        // Dropped only for the question and put back straight after it, whatever the answer, so
        // that the style stays kept.
        style->setKeep(0);
        if (!style->scene()->isNeeded(style)) select(record, true);
        style->setKeep(kept);
    }
}

void SwatchList::clear() {
    // Newest first: a copy goes before the record it was made from.
    for (int i = items_.count() - 1; i >= 0; --i) delete items_[i];
    // The list still holds the deleted pointers at this point, so it is emptied before anything
    // can walk it.
    items_.clear();
    rows_ = 0;
    selectedCount_ = 0;
    forgetNames();
}

// The records change lists with their bins and selection, without being copied or deleted. The
// column counts stay where they are, and both name indexes are told to forget because they
// describe the former contents.
void SwatchList::swapRecords(SwatchList& other) {
    std::swap(items_, other.items_);
    std::swap(rows_, other.rows_);
    std::swap(selectedCount_, other.selectedCount_);
    forgetNames();
    other.forgetNames();
}
