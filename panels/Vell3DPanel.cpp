// Vell3DPanel: the 3D Preview panel: its view layout, the positions of its two view dividers and the camera shown.
#include "panels/Vell3DPanel.h"

AString Vell3DPanel::cameraName(int view) const {
    return view >= 1 && view <= 4 ? cameras_[view - 1] : AString();
}

void Vell3DPanel::setViews(int viewType, double horizontalSplit, double verticalSplit, const AString cameras[4]) {
    if (viewType >= kOne && viewType <= kFour) viewType_ = viewType;
    horizontalSplit_ = horizontalSplit;
    verticalSplit_ = verticalSplit;
    for (int i = 0; i < 4; ++i) cameras_[i] = cameras[i];
}
