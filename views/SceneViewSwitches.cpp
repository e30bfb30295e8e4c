// VellSceneView: leaving picture mode, the mouse entering the view, the focus leaving it, and which edited profiles may be edited.
#include "views/VellSceneView.h"

void VellSceneView::leavePictureMode() {
    if (!pictureMode_) return;
    setPictureMode(false);
    onMouseEnter(nullptr);
}

void VellSceneView::onMouseEnter(void* arg) {
    if (pictureMode_) return;
    ovGLWindow::onMouseEnter(arg);
    displayState_.isActiveView = true;
    invalidate();
}

void VellSceneView::onFocusLost() {
    displayState_.isActiveView = false;
    invalidate();
}

bool VellSceneView::isEditedProfileEditable(int index) const {
    const SceneViewBevelSwitches& s = bevelSwitches_;
    return !(index == 1 && s.bevelMode && s.holeShown && !s.holeEditable);
}
