#pragma once

#include <memory>
#include <vector>

#include "shading/ShaderEditorHook.h"
#include "shading/VellShaderParam.h"

class Shader;

// Building and reading the rows of the shaders' parameter editors, and the editing session they share.

std::unique_ptr<VellShaderParam> makeColorRow(const char* label, const char* help, const RGBAColor& color);
std::unique_ptr<VellShaderParam> makeSliderRow(const char* label, const char* help, double minimum, double maximum,
                                               double value, int decimals, double trackReference = 0.0);
std::unique_ptr<VellShaderParam> makeMenuRow(const char* label, const char* help,
                                             std::vector<VellShaderParamMenu::Item> items, int selected);
// The "Presets" menu: its title shown, the presets by name with the values 1 to N, none selected.
std::unique_ptr<VellShaderParam> makePresetsRow(std::vector<VellShaderParamMenu::Item> presets);

// The row with its tool tip set.
std::unique_ptr<VellShaderParam> withToolTip(std::unique_ptr<VellShaderParam> row, const char* tip);

template <class RowKind>
RowKind& editorRow(VellShaderParamRows& rows, size_t index) {
    return static_cast<RowKind&>(*rows[index]);
}
double sliderValue(VellShaderParamRows& rows, size_t index);
// The colour row's red, green and blue with the opacity row's value as alpha.
RGBAColor colorWithOpacity(VellShaderParamRows& rows, size_t colorIndex, size_t opacityIndex);
// Writes a colour into its colour row and its alpha into the opacity row.
void setColorRows(VellShaderParamRows& rows, size_t colorIndex, size_t opacityIndex, const RGBAColor& color);

// Where an editor of one kind was last closed; the first one places itself.
struct EditorPosition {
    int x = -10000;
    int y = -10000;
};

// One modal editing session: the rows go to the dialog, which applies them to the shader on every change; OK
// applies them once more, Cancel puts the shader back as it was. Answers whether the user accepted.
struct ShaderEditorSession {
    const char* title;
    int width;
    int height;
    EditorPosition& position;
};
bool runShaderEditorSession(Shader& shader, const ShaderEditorSession& session, VellShaderParamRows rows,
                            void* parentWindow, int role);
