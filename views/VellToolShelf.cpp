// VellToolShelf: the current tool, the enabled tools and the level tests of the shelf the scene views work with.
#include "views/VellToolShelf.h"

#include "views/VellSceneView.h"

void VellToolShelf::selectTool(int tool, int subTool, bool notify) {
    const bool points = editsPoints(currentTool_, currentSubTool_);
    const bool shapes = selectsShapes(currentTool_, currentSubTool_);
    const bool objects = selectsObjects(currentTool_, currentSubTool_);
    currentTool_ = tool;
    if (subTool != -1) currentSubTool_ = subTool;
    ++selectCount_;
    if (!notify) return;
    const bool levelChanged = !isNavigationTool(tool) && (points != editsPoints(currentTool_, currentSubTool_) ||
                                                          shapes != selectsShapes(currentTool_, currentSubTool_) ||
                                                          objects != selectsObjects(currentTool_, currentSubTool_));
    for (VellSceneView* view : views_) view->onToolChanged(levelChanged, true, true);
}

void VellToolShelf::enableTool(int tool, bool on) {
    if (on)
        disabled_.erase(tool);
    else
        disabled_.insert(tool);
}

bool VellToolShelf::editsPoints(int tool, int subTool) {
    if (isNavigationTool(tool)) return false;
    if (tool == kToolPen || tool == kToolPencil || tool == kToolCorner) return true;
    return subTool >= kSubPointSelect && subTool <= kSubRoundCorner2;
}

bool VellToolShelf::selectsShapes(int tool, int subTool) {
    return (tool == kToolArrow && subTool == kSubCurveSelect) || tool == kToolShape ||
           (tool == kToolText && (subTool == 61 || subTool == kSubCurveSelect));
}

bool VellToolShelf::selectsObjects(int tool, int subTool) {
    if ((tool == kToolArrow && subTool == kSubObjectSelect) || (tool == kToolText && subTool == 60) || tool == 19)
        return true;
    return !selectsShapes(tool, subTool) && !editsPoints(tool, subTool);
}
