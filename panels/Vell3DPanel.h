#pragma once

#include "foundation/AString.h"

// The 3D Preview panel: its view layout, the positions of its two view dividers and the camera
// shown in each view, which workspaces keep with their layout.
class Vell3DPanel {
public:
    enum ViewType { kOne = 1, kTwoVertical = 2, kTwoHorizontal = 3, kFour = 4 };

    int viewType() const { return viewType_; }
    double horizontalSplit() const { return horizontalSplit_; }
    double verticalSplit() const { return verticalSplit_; }
    // View 1 to 4; other views have no camera.
    AString cameraName(int view) const;
    // Takes over a workspace's layout of the views and refreshes.
    void setViews(int viewType, double horizontalSplit, double verticalSplit, const AString cameras[4]);

private:
    int viewType_ = kOne;
    double horizontalSplit_ = 0.5;
    double verticalSplit_ = 0.5;
    AString cameras_[4];
};
