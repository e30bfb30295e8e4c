#pragma once

#include "views/VellSceneViewProfile.h"

class VellPrefs;

// The bevel canvas's links into the application: the preferences' user-drawn bevel library and its file, the
// Object Controls panel's bevel menus, and the panels that hear of changed bevels.
BevelViewHooks bevelCanvasHooks(VellPrefs* prefs);
