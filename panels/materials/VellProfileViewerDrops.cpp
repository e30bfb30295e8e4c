// The Material Splits canvas: material swatches and dock markers dropped on the pieces of the profile.
#include "panels/materials/VellProfileViewer.h"

#include "document/MemberCopying.h"
#include "document/SwatchLibraries.h"
#include "document/SwatchList.h"
#include "document/VellMaterialManager.h"
#include "document/VellStyle.h"
#include "panels/materials/VellProfilePanel.h"
#include "panels/materials/VellProfileToolbar.h"
#include "panels/materials/VellSwatchControl.h"
#include "scene/SceneX.h"
#include "toolkit/ovEvent.h"
#include "views/ProfileViewState.h"

namespace {

// Must equal the constant of the same name beside the mouse handlers, since both are passed to
// context_.tell.
constexpr int k3DPreview = 1;

} // namespace

// Null stands for an empty dock and also for missing libraries, in which case partForSwatch takes
// dock 0 as the first empty one. The caller keeps dock within 0 to kDockCount - 1.
VellStyle* VellProfileViewer::dockStyle(int dock) const {
    return context_.libraries != nullptr ? context_.libraries->panels().docks[dock] : nullptr;
}

// A dock that already holds the style wins over an empty one before it, so the search does not
// stop at the first gap. With A in dock 0, dock 1 empty and B in dock 2, B gives 2 and leaves
// freeDock_ alone, while an unknown style gives 1 and sets freeDock_ to 1. A null style matches no
// dock, which is how dragEnter asks for an empty one.
int VellProfileViewer::partForSwatch(VellStyle* style) {
    int firstEmpty = -1;
    for (int dock = 0; dock < kDockCount; ++dock) {
        VellStyle* held = dockStyle(dock);
        if (held != nullptr && held == style) return dock;
        if (held == nullptr && firstEmpty < 0) firstEmpty = dock;
    }
    freeDock_ = firstEmpty;
    return firstEmpty;
}

// Decides whether the drag may be dropped and sets the state that dragOver, dragLeave and drop go
// by. An accepted drag is run as a gesture of the view state: press here, drag in dragOver,
// release in drop.
bool VellProfileViewer::dragEnter(ovDragCtl* source, ovEvent& event) {
    dropState_ = kNoDrop;
    dropPart_ = freeDock_ = -1;
    dropSwatch_ = nullptr;
    copyAtDrop_ = false;
    ProfileViewState* view = panel_->profileViewState();
    if (source == nullptr || view == nullptr || view->editedStyle() == nullptr) return false;
    int part = -1;
    if (source->dragKind() == VellSwatchControl::kMaterialKind) {
        auto* swatch = dynamic_cast<VellSwatchControl*>(source);
        VellStyle* style = swatch != nullptr ? swatch->style() : nullptr;
        if (style == nullptr) return false;
        // A library swatch gives the scene a copy of its material, but only when it is dropped: a drag that only
        // passes over the canvas leaves the scene, the docks and the parts as they were.
        copyAtDrop_ = style->hasBin() && !source->altAtPress();
        if (copyAtDrop_) {
            partForSwatch(nullptr);
            part = freeDock_;
        } else {
            part = partForSwatch(style);
        }
        dropSwatch_ = style;
    } else if (source->dragKind() == VellSwatchControl::kDockMarkerKind) {
        // Marker ids run on from kFirstMarkerId: 10807 gives part 0 and 10812 part 5. Ids outside
        // that range are refused.
        part = source->id() - kFirstMarkerId;
        if (part < 0 || part >= kDockCount) part = -1;
    }
    if (part < 0) {
        freeDock_ = -1;
        dropSwatch_ = nullptr;
        return false;
    }
    dropPart_ = part;
    dropState_ = kDropAccepted;
    // Tool and material are set before the press, so that the gesture starts as an assignment of
    // this part.
    panel_->setTool(VellProfileToolbar::kMaterialAssignment);
    view->setCurrentMaterial(part);
    view->press(event.position.x(), event.position.y(), false);
    panel_->redrawViewer();
    return true;
}

void VellProfileViewer::dragOver(ovDragCtl*, ovEvent& event, bool& showOutline) {
    ProfileViewState* view = panel_->profileViewState();
    if (dropState_ != kDropAccepted || view == nullptr || dropPart_ < 0) return;
    view->drag(event.position.x(), event.position.y());
    panel_->redrawViewer();
    showOutline = false;
}

// Abandons the gesture without release() and without copyPendingEdit, so no edit goes to the
// selected objects; the hover and the gesture flags are cleared by hand instead.
void VellProfileViewer::dragLeave(ovDragCtl*, ovEvent&) {
    dropState_ = kNoDrop;
    // Nothing was put into a dock at the entry, so nothing is taken out again.
    freeDock_ = -1;
    dropSwatch_ = nullptr;
    copyAtDrop_ = false;
    if (ProfileViewState* view = panel_->profileViewState()) {
        view->clearHover();
        view->flags &= ~(ProfileViewState::kHoverValid | ProfileViewState::kMarkerGesture);
    }
    panel_->redrawViewer();
}

// The dock is filled before the gesture is released and copied, so that the part number already
// has its material when the objects and the preview take it up.
void VellProfileViewer::drop(ovDragCtl*, ovEvent&) {
    ProfileViewState* view = panel_->profileViewState();
    if (dropState_ != kDropAccepted || view == nullptr || dropPart_ < 0) {
        freeDock_ = -1;
        return;
    }
    // Read before release() ends the gesture. A drop beside the pieces fills no dock, but the
    // gesture is still finished below.
    const bool onPiece = view->markerHit() != ProfileViewEdit::kModeNone;
    if (onPiece && freeDock_ >= 0 && dropSwatch_ != nullptr && context_.setDockMaterial) {
        VellStyle* docked = dropSwatch_;
        SceneX* scene = context_.scene ? context_.scene() : nullptr;
        if (copyAtDrop_ && scene != nullptr && context_.libraries != nullptr) {
            VellMaterialManager& materials = context_.libraries->materials();
            // docked stays the dragged style unless the copy is both made and accepted by the
            // list. Deleting a null copy does nothing.
            VellStyle* copy = materials.adopt(dropSwatch_->copyOn(scene, dropSwatch_->name(), kCopyNew));
            if (copy != nullptr && materials.list().add(copy, VellStyle::kNoBin, VellStyle::kNoBin))
                docked = copy;
            else
                delete copy;
        }
        context_.setDockMaterial(freeDock_, docked);
    }
    dropState_ = kNoDrop;
    view->release();
    copyPendingEdit();
    panel_->setTool(VellProfileToolbar::kSplitEditing);
    context_.tell(k3DPreview, 1);
    panel_->redrawViewer();
    freeDock_ = -1;
    dropSwatch_ = nullptr;
}
