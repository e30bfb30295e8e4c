// The bin pane of the swatch panels.
#include "panels/materials/VellPane.h"

#include "panels/materials/VellSwatchControl.h"
#include "toolkit/ovControl.h"
#include "toolkit/ovEvent.h"

VellPane::VellPane(const ovRect& rect, ovWindow* parent, int id, int dragKind)
    : ovDragCtl(rect, parent, "", id, dragKind) {
    create();
}

bool VellPane::onPaint(ovEvent& event) {
    return ovWindow::onPaint(event);
}

// Answers true whatever the parent returned, so the command counts as handled once it was passed
// on.
bool VellPane::onCommand(ovEvent& event) {
    if (parent() != nullptr) parent()->onCommand(event);
    return true;
}

// A pane of kind 0 accepts nothing, not even a source that is also of kind 0.
bool VellPane::dragEnter(ovDragCtl* source, ovEvent&) {
    return source != nullptr && dragKind() != 0 && source->dragKind() == dragKind();
}

void VellPane::drop(ovDragCtl* source, ovEvent&) {
    if (source == nullptr || source->dragKind() != dragKind()) return;
    if (dragKind() == VellSwatchControl::kMaterialKind) {
        auto* swatch = dynamic_cast<VellSwatchControl*>(source);
        // The row stays -1 for a source that is no swatch control or sits in no cell, and the
        // owner then hears 2; a swatch from row 0 gives 1.
        int row = -1, column = -1;
        if (swatch != nullptr) swatch->cell(row, column);
        notifyOwner(row < 0 ? 2 : 1, ovControl::kNotifyKind);
    } else if (dragKind() == VellSwatchControl::kObjectStyleKind) {
        notifyOwner(1, ovControl::kNotifyKind);
    }
}
