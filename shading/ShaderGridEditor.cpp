// The grid shader's parameter editor: its rows, how they map to the settings, and opening and cancelling.
#include <memory>

#include "shading/ShaderEditorHook.h"
#include "shading/ShaderGrid.h"

namespace {

constexpr int kEditorWidth = 485;
constexpr int kEditorHeight = 800;

// Where the last grid editor was closed; the first one places itself.
int lastLeft = -10000;
int lastTop = -10000;

// The rows in order; the opacity rows follow the colour rows whose alpha they edit.
enum Row {
    kPresets,
    kLayout = 2,
    kHVisible = 4,
    kHColor,
    kHOpacity,
    kHSpacing,
    kHWidth,
    kHCenter,
    kHShift,
    kVVisible = 12,
    kVColor,
    kVOpacity,
    kVSpacing,
    kVWidth,
    kVCenter,
    kVShift,
    kFillColor = 20,
    kFillOpacity,
    kRotation = 23,
    kRowCount
};

std::unique_ptr<VellShaderParam> colorRow(const char* label, const char* help, const RGBAColor& color) {
    auto row = std::make_unique<VellShaderParamColor>(label, help);
    row->color = color;
    return row;
}

std::unique_ptr<VellShaderParam> sliderRow(const char* label, const char* help, double minimum, double maximum,
                                           double value, int decimals, double reference = 0.0) {
    return std::make_unique<VellShaderParamSlider>(label, help, minimum, maximum, value, decimals, reference);
}

template <class RowKind>
RowKind& rowAt(VellShaderParamRows& rows, int index) {
    return static_cast<RowKind&>(*rows[index]);
}

double slider(VellShaderParamRows& rows, int index) {
    return rowAt<VellShaderParamSlider>(rows, index).value;
}

// The colour row's red, green and blue with the opacity row's value as alpha.
RGBAColor colorWithOpacity(VellShaderParamRows& rows, int colorIndex, int opacityIndex) {
    RGBAColor color = rowAt<VellShaderParamColor>(rows, colorIndex).color;
    color.a = static_cast<float>(slider(rows, opacityIndex));
    return color;
}

} // namespace

VellShaderParamRows ShaderGrid::editorRows() const {
    const GridSettings& s = settings;
    VellShaderParamRows rows;
    rows.push_back(std::make_unique<VellShaderParamMenu>("Presets", "", std::vector<VellShaderParamMenu::Item>{}, -1));
    rows.push_back(std::make_unique<VellShaderParamDivider>());
    rows.push_back(std::make_unique<VellShaderParamMenu>(
        "Line Layout", "Select the look of the grid.",
        std::vector<VellShaderParamMenu::Item>{{"Grid Paper", GridSettings::kGridPaper},
                                               {"Radial Circles", GridSettings::kRadialCircles},
                                               {"Radial Squares", GridSettings::kRadialSquares},
                                               {"Radial Triangles", GridSettings::kRadialTriangles}},
        s.Style));
    rows.push_back(std::make_unique<VellShaderParamDivider>());
    rows.push_back(std::make_unique<VellShaderParamCheckBox>("Show Horizontal Lines",
                                                             "Show or hide the horizontal lines.", s.HVisible));
    rows.push_back(colorRow("H Line Color", "Select the horizontal line color.", s.HColor));
    rows.push_back(sliderRow("H Line Opacity", "Sets the opacity level for this color.", 0, 1, s.HColor.a, 2));
    rows.push_back(
        sliderRow("H Line Spacing", "Sets the spacing between the horizontal lines.", 0, 100, s.HLineSpacing, 1, 10));
    rows.push_back(sliderRow("H Line Width", "Sets the horizonal line width.", 0, 100, s.HWidth, 1, 5));
    rows.push_back(sliderRow("H Line Center", "Sets the horizonal line center offset.", -100, 100, s.HCenter, 0));
    rows.push_back(sliderRow("H Phase Shift", "Sets the horizonal line phase shift.", -200, 200, s.HShift, 0));
    rows.push_back(std::make_unique<VellShaderParamDivider>());
    rows.push_back(std::make_unique<VellShaderParamCheckBox>("Show Vertical Lines", "Show or hide the vertical lines.",
                                                             s.VVisible));
    rows.push_back(colorRow("V Line Color", "Select the vertical line color.", s.VColor));
    rows.push_back(sliderRow("V Line Opacity", "Sets the opacity level for this color.", 0, 1, s.VColor.a, 2));
    rows.push_back(
        sliderRow("V Line Spacing", "Sets the spacing between the vertical lines.", 0, 100, s.VLineSpacing, 1, 10));
    rows.push_back(sliderRow("V Line Width", "Sets the vertical line width.", 0, 100, s.VWidth, 1, 5));
    rows.push_back(sliderRow("V Line Center", "Sets the vertical line center offset.", -100, 100, s.VCenter, 0));
    rows.push_back(sliderRow("V Phase Shift", "Sets the vertical line phase shift.", -200, 200, s.VShift, 0));
    rows.push_back(std::make_unique<VellShaderParamDivider>());
    rows.push_back(colorRow("Fill Color", "Select the fill color between the lines.", s.FillColor));
    rows.push_back(sliderRow("Fill Opacity", "Sets the opacity level for this color.", 0, 1, s.FillColor.a, 2));
    rows.push_back(std::make_unique<VellShaderParamDivider>());
    rows.push_back(sliderRow("Line Rotation", "Sets the line rotation.", -360, 360, s.LineRotation, 1));
    return rows;
}

void ShaderGrid::applyEditorRows(VellShaderParamRows& rows) {
    // Rows of another editor, or fewer of them, are not this grid's.
    if (rows.size() != kRowCount) return;
    GridSettings& s = settings;
    const int layout = rowAt<VellShaderParamMenu>(rows, kLayout).selected;
    if (layout >= GridSettings::kGridPaper && layout <= GridSettings::kRadialTriangles) s.Style = layout;
    s.HVisible = rowAt<VellShaderParamCheckBox>(rows, kHVisible).checked;
    s.HColor = colorWithOpacity(rows, kHColor, kHOpacity);
    s.HLineSpacing = slider(rows, kHSpacing);
    s.HWidth = slider(rows, kHWidth);
    s.HCenter = slider(rows, kHCenter);
    s.HShift = slider(rows, kHShift);
    s.VVisible = rowAt<VellShaderParamCheckBox>(rows, kVVisible).checked;
    s.VColor = colorWithOpacity(rows, kVColor, kVOpacity);
    s.VLineSpacing = slider(rows, kVSpacing);
    s.VWidth = slider(rows, kVWidth);
    s.VCenter = slider(rows, kVCenter);
    s.VShift = slider(rows, kVShift);
    s.FillColor = colorWithOpacity(rows, kFillColor, kFillOpacity);
    s.LineRotation = slider(rows, kRotation);
    // No presets are defined: the menu only ever shows none.
    rowAt<VellShaderParamMenu>(rows, kPresets).selected = -1;
}

bool ShaderGrid::openEditor(void* parentWindow, int role, int) {
    const std::unique_ptr<Shader> before(clone());
    VellShaderParamRows rows = editorRows();
    ShaderEditorRequest request;
    request.title = "Grid Editor";
    request.width = kEditorWidth;
    request.height = kEditorHeight;
    request.x = lastLeft;
    request.y = lastTop;
    request.shader = this;
    request.rows = &rows;
    request.parentWindow = parentWindow;
    request.role = role;
    const bool accepted = runShaderEditor(request);
    lastLeft = request.x;
    lastTop = request.y;
    if (accepted)
        applyEditorRows(rows);
    else
        copyFrom(*before);
    return accepted;
}
