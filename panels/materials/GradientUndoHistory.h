#pragma once

#include <memory>
#include <vector>

#include "shading/ColorStop.h"

class Gradient;

// One step of the gradient editor's history: an owned copy of a gradient, or empty.
struct GradientSnapshot {
    std::unique_ptr<Gradient> gradient;
};

// The gradient editor's undo history: at most 20 snapshots taken before each change, and the index of the
// snapshot of the last change (-1 when none). Undo and redo swap the edited gradient with a snapshot in place,
// so one history serves every opening of the editor without being copied.
class GradientUndoHistory {
public:
    static constexpr int kMostSnapshots = 20;

    GradientUndoHistory();
    ~GradientUndoHistory();

    // Drops every snapshot after the current one and, when full, the oldest; then keeps a copy of the gradient.
    void record(const Gradient& edited);
    // Swap the edited gradient with the current (undo) or next (redo) snapshot; false when there is none.
    bool undo(Gradient& edited);
    bool redo(Gradient& edited);

    int count() const { return static_cast<int>(snapshots_.size()); }
    int current() const { return current_; }
    const Gradient* snapshot(int index) const { return snapshots_[static_cast<size_t>(index)].gradient.get(); }

private:
    void swapWith(int index, Gradient& edited);

    std::vector<GradientSnapshot> snapshots_;
    int current_ = -1;
};

// The gradient editor preview's angle (degrees), scale (percent) and background offsets, shared by every opening;
// each opening sets the angle and scale anew, so the start values are never shown.
struct GradientPreviewState {
    double angle = -100.0;
    double scale = -100.0;
    int offsetX = -100;
    int offsetY = -100;
};

// What the gradient editor keeps from one opening to the next, for the run of the program: the history, the
// strip's current stops and the first visible row of the preset bin. The runner owns it; the shader's editor
// operation only carries it.
struct GradientEditorMemory {
    GradientUndoHistory history;
    bool colorStopSet = false;
    ColorStop colorStop;
    bool opacityStopSet = false;
    ColorStop opacityStop;
    int binRow = 0;
    GradientPreviewState preview;
};
