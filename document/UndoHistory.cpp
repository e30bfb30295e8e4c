// The ring of undo steps every scene owns.
#include "document/UndoHistory.h"
#include "document/ForcesUndo.h"

#include "document/UndoCreation.h"
#include "scene/SceneX.h"

// Stores a scene's undo steps as pointers to reusable slots, moving steps by shifting pointers and
// counters, not by copying snapshots. A recorder calls beginStep, fills the slot with setSlot and
// then calls stepRecorded, which makes it undoable. Undo and redo swap the used slot with the
// spare before stepUndone or stepRedone. Emptying a slot releases its names before its snapshot,
// because they may be entries of the snapshot's name table.
void UndoSlot::empty() {
    members.removeAt(0, members.count(), true);
    delete snapshot;
    snapshot = nullptr;
    delete creation;
    creation = nullptr;
    delete forces;
    forces = nullptr;
    bytes = 0;
}

UndoHistory::UndoHistory(SceneX* scene) : scene_(scene), slots_(kInitialCapacity, 10) {
    resize(kInitialCapacity);
}

UndoHistory::~UndoHistory() {
    destroySlots();
}

void UndoHistory::destroySlots() {
    for (UndoSlot* slot : slots_) delete slot;
    slots_.removeAt(0, slots_.count(), true);
}

void UndoHistory::resize(int n) {
    // capacity_ starts at -1, so the constructor's call gets past this check.
    if (n == capacity_) return;
    destroySlots();
    position_ = redoCount_ = 0;
    if (n <= 0) {
        capacity_ = 0;
        return;
    }
    slots_.reserve(n + 1);
    for (int i = 0; i <= n; ++i) slots_.append(new UndoSlot);
    capacity_ = n;
}

void UndoHistory::dropRedo() {
    for (int i = position_; i < position_ + redoCount_; ++i) slots_[i]->empty();
    redoCount_ = 0;
}

int UndoHistory::beginStep() {
    if (!hasSlots()) return -1;
    dropRedo();
    if (position_ < capacity_) return position_;
    // Leaves position_ at capacity_ - 1, the slot just emptied.
    dropOldest();
    return position_;
}

void UndoHistory::dropOldest() {
    if (position_ == 0) return;
    UndoSlot* oldest = slots_[0];
    oldest->empty();
    oldest->bytes = 0;
    // With capacity 30, slots 1 to 29 move to 0 to 28 and the emptied slot becomes 29.
    for (int i = 1; i < capacity_; ++i) slots_[i - 1] = slots_[i];
    slots_[capacity_ - 1] = oldest;
    --position_;
}

size_t UndoHistory::heldBytes() const {
    size_t total = 0;
    for (const UndoSlot* s : slots_) total += s->bytes;
    return total;
}

// beginStep has emptied the redo slots, so heldBytes counts only undoable steps here.
void UndoHistory::stepRecorded() {
    ++position_, ++moveCount_;
    while (position_ > 1 && heldBytes() > budgetBytes) dropOldest();
}

// moveCount_ is kept, so a count remembered by a save cannot recur through a restart from zero.
void UndoHistory::clear() {
    for (UndoSlot* slot : slots_) slot->empty();
    position_ = redoCount_ = 0;
}

void UndoHistory::clearSlot(int index) {
    if (UndoSlot* s = slot(index)) s->empty();
}

void UndoHistory::setSlot(int index, int kind, SceneX* snapshot) {
    UndoSlot* s = slot(index);
    if (s == nullptr) {
        // The history takes ownership of the snapshot even when the index has no slot.
        delete snapshot;
        return;
    }
    s->empty();
    s->kind = kind;
    s->snapshot = snapshot;
}

void UndoHistory::swapSlots(int a, int b) {
    if (slot(a) == nullptr || slot(b) == nullptr) return;
    UndoSlot* held = slots_[a];
    slots_[a] = slots_[b];
    slots_[b] = held;
}

// The slots stay put: from position 3 with no redo steps, slot 2 becomes the next redo.
void UndoHistory::stepUndone() {
    if (position_ > 0) --position_, ++redoCount_, ++moveCount_;
}

void UndoHistory::stepRedone() {
    if (redoCount_ > 0) --redoCount_, ++position_, ++moveCount_;
}
