#pragma once

// Installs the dialogs through which the model's shaders edit their settings: the colour dialog of the colour
// shader, the parameter dialog of the grid and noise shaders, the image shader's file chooser (which maps a new
// choice into the current scene), and which files the picture choosers accept. Run once at start-up.
void installEditorHooks();
