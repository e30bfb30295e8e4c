// The grid shader's parameter editor: its rows, how they map to the settings, and opening and cancelling.
#include "shading/ShaderEditorRows.h"
#include "shading/ShaderGrid.h"

namespace {

constexpr int kEditorWidth = 485;
constexpr int kEditorHeight = 800;

// One position serves every grid shader, since it lives at file level and takes no part in the
// settings.
EditorPosition lastPosition;

// The rows in order; the opacity rows follow the colour rows whose alpha they edit.
enum Row {
    // Each value is the index of a row in the vector that editorRows() builds. The explicit
    // numbers step over the unnamed dividers at 1, 3, 11, 19 and 22. The last row, kRotation, is
    // 23, so kRowCount comes to 24, dividers included.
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

} // namespace

// Builds the rows from the settings as they stand, in the order of the Row enum, because
// applyEditorRows() finds each value by index alone. A row added, removed or moved here needs the
// same change in the enum. The count check there notices a missing or extra row, but not two rows
// that changed places.
VellShaderParamRows ShaderGrid::editorRows() const {
    const GridSettings& s = settings;
    VellShaderParamRows rows;
    rows.push_back(makePresetsRow({}));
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
    rows.push_back(makeColorRow("H Line Color", "Select the horizontal line color.", s.HColor));
    // The alpha gets a slider of its own from 0 to 1; applyEditorRows() joins it with the colour
    // row again.
    rows.push_back(makeSliderRow("H Line Opacity", "Sets the opacity level for this color.", 0, 1, s.HColor.a, 2));
    rows.push_back(makeSliderRow("H Line Spacing", "Sets the spacing between the horizontal lines.", 0, 100,
                                 s.HLineSpacing, 1, 10));
    rows.push_back(makeSliderRow("H Line Width", "Sets the horizonal line width.", 0, 100, s.HWidth, 1, 5));
    rows.push_back(makeSliderRow("H Line Center", "Sets the horizonal line center offset.", -100, 100, s.HCenter, 0));
    rows.push_back(makeSliderRow("H Phase Shift", "Sets the horizonal line phase shift.", -200, 200, s.HShift, 0));
    rows.push_back(std::make_unique<VellShaderParamDivider>());
    rows.push_back(std::make_unique<VellShaderParamCheckBox>("Show Vertical Lines", "Show or hide the vertical lines.",
                                                             s.VVisible));
    rows.push_back(makeColorRow("V Line Color", "Select the vertical line color.", s.VColor));
    rows.push_back(makeSliderRow("V Line Opacity", "Sets the opacity level for this color.", 0, 1, s.VColor.a, 2));
    rows.push_back(
        makeSliderRow("V Line Spacing", "Sets the spacing between the vertical lines.", 0, 100, s.VLineSpacing, 1, 10));
    rows.push_back(makeSliderRow("V Line Width", "Sets the vertical line width.", 0, 100, s.VWidth, 1, 5));
    rows.push_back(makeSliderRow("V Line Center", "Sets the vertical line center offset.", -100, 100, s.VCenter, 0));
    rows.push_back(makeSliderRow("V Phase Shift", "Sets the vertical line phase shift.", -200, 200, s.VShift, 0));
    rows.push_back(std::make_unique<VellShaderParamDivider>());
    rows.push_back(makeColorRow("Fill Color", "Select the fill color between the lines.", s.FillColor));
    rows.push_back(makeSliderRow("Fill Opacity", "Sets the opacity level for this color.", 0, 1, s.FillColor.a, 2));
    rows.push_back(std::make_unique<VellShaderParamDivider>());
    rows.push_back(makeSliderRow("Line Rotation", "Sets the line rotation.", -360, 360, s.LineRotation, 1));
    return rows;
}

// Takes all the settings from the rows at each call, whichever row was edited, so the rows must
// hold current values throughout. A wrong count returns before anything is written.
void ShaderGrid::applyEditorRows(VellShaderParamRows& rows) {
    // Rows of another editor, or fewer of them, are not this grid's.
    if (rows.size() != kRowCount) return;
    GridSettings& s = settings;
    const int layout = editorRow<VellShaderParamMenu>(rows, kLayout).selected;
    // A selection outside the menu's layouts, such as -1, leaves Style as it was while the
    // remaining rows are still applied. The range test relies on grid paper being the lowest style
    // constant and radial triangles the highest.
    if (layout >= GridSettings::kGridPaper && layout <= GridSettings::kRadialTriangles) s.Style = layout;
    s.HVisible = editorRow<VellShaderParamCheckBox>(rows, kHVisible).checked;
    // The two indices must belong to the same group: here 5 for the colour and 6 for its opacity.
    s.HColor = colorWithOpacity(rows, kHColor, kHOpacity);
    s.HLineSpacing = sliderValue(rows, kHSpacing);
    s.HWidth = sliderValue(rows, kHWidth);
    s.HCenter = sliderValue(rows, kHCenter);
    s.HShift = sliderValue(rows, kHShift);
    s.VVisible = editorRow<VellShaderParamCheckBox>(rows, kVVisible).checked;
    s.VColor = colorWithOpacity(rows, kVColor, kVOpacity);
    s.VLineSpacing = sliderValue(rows, kVSpacing);
    s.VWidth = sliderValue(rows, kVWidth);
    s.VCenter = sliderValue(rows, kVCenter);
    s.VShift = sliderValue(rows, kVShift);
    s.FillColor = colorWithOpacity(rows, kFillColor, kFillOpacity);
    s.LineRotation = sliderValue(rows, kRotation);
    // No presets are defined: the menu only ever shows none.
    editorRow<VellShaderParamMenu>(rows, kPresets).selected = -1;
}

// The rows are built at the moment of opening, so they start from the current settings. The shader
// passes itself along as the object whose applyEditorRows() takes the edits.
bool ShaderGrid::openEditor(void* parentWindow, int role, int) {
    return runShaderEditorSession(*this, {"Grid Editor", kEditorWidth, kEditorHeight, lastPosition}, editorRows(),
                                  parentWindow, role);
}
