// The view-wide controls a tool shelf carries besides its tool buttons: the Views menu, the grid colour and object
// opacities, and the Auto-Fit switch.
#pragma once

#include "foundation/DynArray.h"

class ovControl;
class ovWindow;
class VellSceneView;

// The control of one of those ids, built on the shelf; null for any other id.
ovControl* makeViewWideControl(int id, ovWindow* shelf);
// What the grid menu and the Auto-Fit box say, given to every view; false for other ids (the Views menu places
// cameras, which is the shelf's own).
bool applyViewWideControl(int id, int value, ovControl* control, const DynArray<VellSceneView*>& views);
