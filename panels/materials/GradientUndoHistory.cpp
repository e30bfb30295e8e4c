// The gradient editor's undo history.
#include "panels/materials/GradientUndoHistory.h"

#include "shading/Gradient.h"

// Steps through edits by exchanging the edited gradient with one slot: slots up to current_ hold
// earlier states for undo, those after it later states for redo.
GradientUndoHistory::GradientUndoHistory() = default;
GradientUndoHistory::~GradientUndoHistory() = default;

void GradientUndoHistory::record(const Gradient& edited) {
    // The copy is made first: when it fails the history is as it was.
    auto copy = std::make_unique<Gradient>(edited);
    // Reserved before anything is erased, so the push_back below never has to allocate with the
    // history half changed.
    snapshots_.reserve(kMostSnapshots + 1);
    if (current_ + 1 < count()) snapshots_.erase(snapshots_.begin() + (current_ + 1), snapshots_.end());
    if (count() >= kMostSnapshots) {
        snapshots_.erase(snapshots_.begin());
        --current_;
    }
    snapshots_.push_back({std::move(copy)});
    current_ = count() - 1;
}

void GradientUndoHistory::swapWith(int index, Gradient& edited) {
    GradientSnapshot& slot = snapshots_[static_cast<size_t>(index)];
    if (slot.gradient == nullptr) return;
    // The edited state must be copied before the next line overwrites it.
    auto mine = std::make_unique<Gradient>(edited);
    edited = *slot.gradient;
    slot.gradient = std::move(mine);
}

bool GradientUndoHistory::undo(Gradient& edited) {
    if (current_ < 0) return false;
    swapWith(current_, edited);
    --current_;
    return true;
}

bool GradientUndoHistory::redo(Gradient& edited) {
    if (current_ + 1 >= count()) return false;
    // After an undo from current_ 2 to 1, this swaps slot 2 again, which now holds the later
    // state.
    swapWith(current_ + 1, edited);
    ++current_;
    return true;
}
