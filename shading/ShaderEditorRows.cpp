// The rows of the shaders' parameter editors and the editing session they share.
#include "shading/ShaderEditorRows.h"

#include "shading/Shader.h"

std::unique_ptr<VellShaderParam> makeColorRow(const char* label, const char* help, const RGBAColor& color) {
    auto row = std::make_unique<VellShaderParamColor>(label, help);
    row->color = color;
    return row;
}

std::unique_ptr<VellShaderParam> makeSliderRow(const char* label, const char* help, double minimum, double maximum,
                                               double value, int decimals, double trackReference) {
    return std::make_unique<VellShaderParamSlider>(label, help, minimum, maximum, value, decimals, trackReference);
}

std::unique_ptr<VellShaderParam> makeMenuRow(const char* label, const char* help,
                                             std::vector<VellShaderParamMenu::Item> items, int selected) {
    return std::make_unique<VellShaderParamMenu>(label, help, std::move(items), selected);
}

std::unique_ptr<VellShaderParam> makePresetsRow(std::vector<VellShaderParamMenu::Item> presets) {
    auto row = std::make_unique<VellShaderParamMenu>("Presets", "", std::move(presets), -1);
    row->withCaption = false;
    row->titleMode = true;
    return row;
}

std::unique_ptr<VellShaderParam> withToolTip(std::unique_ptr<VellShaderParam> row, const char* tip) {
    row->setToolTip(tip);
    return row;
}

// editorRow casts without a check, so the index must be in range and name a slider row; any other
// kind of row is undefined behaviour.
double sliderValue(VellShaderParamRows& rows, size_t index) {
    return editorRow<VellShaderParamSlider>(rows, index).value;
}

RGBAColor colorWithOpacity(VellShaderParamRows& rows, size_t colorIndex, size_t opacityIndex) {
    RGBAColor color = editorRow<VellShaderParamColor>(rows, colorIndex).color;
    color.a = static_cast<float>(sliderValue(rows, opacityIndex));
    return color;
}

// The inverse of colorWithOpacity: both must be given the same pair of indices, the first a colour
// row and the second a slider.
void setColorRows(VellShaderParamRows& rows, size_t colorIndex, size_t opacityIndex, const RGBAColor& color) {
    editorRow<VellShaderParamColor>(rows, colorIndex).color = color;
    editorRow<VellShaderParamSlider>(rows, opacityIndex).value = color.a;
}

// Takes the rows by value, so they live exactly as long as the session and the request's pointer
// to them must not be kept afterwards.
bool runShaderEditorSession(Shader& shader, const ShaderEditorSession& session, VellShaderParamRows rows,
                            void* parentWindow, int role) {
    // Cloned before the dialog opens, because edits reach the live shader while it runs and Cancel
    // needs the earlier state.
    const std::unique_ptr<Shader> before(shader.clone());
    ShaderEditorRequest request;
    request.title = session.title;
    request.width = session.width;
    request.height = session.height;
    request.x = session.position.x;
    request.y = session.position.y;
    request.shader = &shader;
    request.rows = &rows;
    request.parentWindow = parentWindow;
    request.role = role;
    const bool accepted = runShaderEditor(request);
    // Stored on Cancel as well as on OK. The session is const, but its position is a reference, so
    // this writes to the caller's record. Without a runner the request keeps its values and the
    // position stays as it was.
    session.position.x = request.x;
    session.position.y = request.y;
    if (accepted)
        shader.applyEditorRows(rows);
    else
        shader.copyFrom(*before);
    return accepted;
}
