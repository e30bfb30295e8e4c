// What the user chose to import: the camera, the objects or both.
#pragma once

struct ImportChoice {
    bool camera = false;
    bool objects = false;
    bool answered() const { return camera || objects; }
};

// The answer to "Would you like to import the Camera data, Object data, or both?": 1 both, 2 the objects, 3
// the camera; anything else (no alert could be shown) chooses nothing.
ImportChoice importChoiceFor(int answer);
// Asks the user: through the host's question suite when the host offers one (a host without a screen of its
// own), else with the program's alert.
ImportChoice askImportChoice();
