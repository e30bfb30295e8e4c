#pragma once

#include <memory>
#include <vector>

class ovControl;
class ovWindow;
class VellShaderParam;

// The controls of one row of the shader parameter dialog. The rows themselves are the model's records (they live
// beside the shaders that fill and read them); what a row of each kind looks like in a dialog, how it shows its
// values and how it takes them back is decided here, kind by kind.
struct VellShaderParamControls {
    // The control the row joins the tab order with (a divider's line, a colour row's swatch, the menu itself).
    ovControl* control = nullptr;
    // The row's first command id.
    int firstId = 0;
    // Every control the row made, the caption and dropper beside the main control included.
    std::vector<std::unique_ptr<ovControl>> owned;
};

// How many command ids a row takes: a colour row two (swatch and dropper), a menu with its caption two, others one.
int shaderParamIdCount(const VellShaderParam& row);
// The row's height in the dialog's column.
int shaderParamHeight(const VellShaderParam& row);
// Whether the row's control joins the dialog's tab order (colour rows and menus do not).
bool shaderParamTakesTabStop(const VellShaderParam& row);

// Makes the row's controls in the dialog at (left, top), width wide, from its first id.
VellShaderParamControls buildShaderParam(VellShaderParam& row, ovWindow* dialog, int firstId, int left, int top,
                                         int width);
// Shows the row's values in its controls.
void loadShaderParam(const VellShaderParam& row, const VellShaderParamControls& controls);
// Takes the row's values from its controls; the command id tells a presets menu whether its own pick arrived.
void readShaderParam(VellShaderParam& row, const VellShaderParamControls& controls, int commandId);
