#pragma once

#include "views/VellSceneViewVector.h"

class OrvalisApp;

// The outline canvas's links into the application: the object clipboard and the set-up window's object commands,
// the object manager's delete, selection and text editor, the Transform dialog, the pose under the time marker,
// and the panels that hear of a changed selection.
VectorViewHooks vectorCanvasHooks(OrvalisApp* app);
