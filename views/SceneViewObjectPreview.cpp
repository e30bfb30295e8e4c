// VellSceneView as an object preview: a small view beside a list that draws what the list names and only lets
// the user look around it.
#include "views/VellSceneView.h"

#include "views/VellToolShelf.h"

void VellSceneView::setUpObjectPreview() {
    // Clicks neither pick nor move objects: the camera tools still act, since they need no tool input.
    setSelectionEnabled(false);
    setToolInputEnabled(false);
    setHideNullObjects(true);
    setSelectedOnly(false);
    clearViewOverlays(false);
    setAutoFit(true);
}

void VellSceneView::clearShownObjects() {
    const DynArray<AString> none;
    setObjects(none, false);
}

void VellSceneView::setShownObjects(const DynArray<AString>& names, bool changed) {
    setObjects(names, changed && autoFit());
    invalidate();
}

void VellSceneView::fitToShownObjects() {
    fitView(false, nullptr, false);
    invalidate();
}

void VellSceneView::attachToolShelf(VellToolShelf* shelf) {
    setToolShelf(shelf);
    if (shelf != nullptr) shelf->addView(this);
}
