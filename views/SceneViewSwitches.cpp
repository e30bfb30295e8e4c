// VellSceneView: leaving picture mode, the mouse entering the view, the focus leaving it, and which edited profiles may be edited.
#include "views/VellSceneView.h"

#include "toolkit/ovMessageLoop.h"

#include "views/VellToolShelf.h"
#include "views/ViewManipulator.h"

void VellSceneView::leavePictureMode() {
    if (!pictureMode_) return;
    setPictureMode(false);
    onMouseEnter(nullptr);
}

void VellSceneView::onMouseEnter(void* arg) {
    if (pictureMode_ || input_.mouseIsDown || ovIsMouseButtonDown() || focusKeptElsewhere()) return;
    input_.restorePending = true;
    onModifierKeys();
    ovGLWindow::onMouseEnter(arg);
    ovSetFocus(this);
    displayState_.isActiveView = true;
    refreshCameraTools();
    invalidate();
    if (!toolShelf_) return;
    // An orthographic view that only tracks shows the track cursor for the tools it turns into tracking.
    const int shelfTool = toolShelf_->currentTool();
    if (manipulator_ && manipulator_->trackOnly() && toolShelf_->currentMode() == ToolShelfId::kModeCamera &&
        (shelfTool == ToolShelfId::kTumble || shelfTool == ToolShelfId::kRoll || shelfTool == ToolShelfId::kScale))
        toolShelf_->setToolCursor(ToolShelfId::kTrack, ToolShelfId::kTrack);
    else
        toolShelf_->setToolCursor(currentTool_, currentSubTool_);
}

bool VellSceneView::focusKeptElsewhere() const {
    const std::function<ovWindow*()>& mainFrame = context_.input.mainFrameWindow;
    ovWindow* frame = mainFrame ? mainFrame() : nullptr;
    ovWindow* focusedHost = ovFocusedHostWindow();
    return frame != nullptr && focusedHost != nullptr && focusedHost != frame;
}

void VellSceneView::onFocusLost() {
    displayState_.isActiveView = false;
    invalidate();
}

bool VellSceneView::isEditedProfileEditable(int index) const {
    const SceneViewBevelSwitches& s = bevelSwitches_;
    return !(index == 1 && s.bevelMode && s.holeShown && !s.holeEditable);
}
