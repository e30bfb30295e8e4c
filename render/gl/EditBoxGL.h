// The 2D drawing editor's edit box: the outline round the selection, eight handle squares, the rotation
// handle above the top edge, the centre cross, and beside the box's top right corner a translucent panel of
// up to four sliders and a check box. The editing code hit-tests clicks with the same placement routines, so
// what is drawn and what is clicked agree to the pixel.
#pragma once

#include "foundation/Bounds3.h"
#include "foundation/Matrix4.h"
#include "foundation/Vector3.h"

class ViewDisplayState;

// The panel's sliders past this many are never drawn.
constexpr int kDrawnSliderCount = 4;
// The check box's label.
constexpr const char* kConvertCheckboxLabel = " Convert To Paths";

// The edit box of the state, unless curve handles are hidden.
void glDrawEditBox(const ViewDisplayState& state);
// The box with its handles and panel; corners 0 to 3 are the face the editor shows, in the order the bounds
// box builds them.
void glDrawEditorBox(const ViewDisplayState& state, const Vector3 corners[8], const Vector3& center,
                     const Matrix4* matrix);

// The rotation handle at T, of size a, at height z, turned by the box angle in degrees.
void glDrawRotateBracket(const Vector3& top, double size, double z, double angle);
void glDrawRotateArc(const Vector3& top, double size, double z, double angle);

// Where a slider row's parts lie, beside the edit box's top right corner: x 0 is the bar's start and 1 its
// end (not clamped); the label's baseline or the bar's middle. Row 1 is the first.
enum class SliderRowPart { kLabel, kBar };
Vector3 sliderRowPoint(int row, const ViewDisplayState& state, double value, SliderRowPart part);
// A point dx pixels right of and dy pixels below the edit box's top right corner.
Vector3 panelCornerPoint(double dx, double dy, const ViewDisplayState& state);

// The panel's background: the title bar, the separator line and the body, which covers the last row drawn.
struct SliderPanelBoxes {
    Bounds3 title, separator, body;
};
SliderPanelBoxes sliderPanelBoxes(const ViewDisplayState& state);
// The rows the panel's body spans: the last slider present, plus the check box's row after it.
int sliderPanelRows(const ViewDisplayState& state);

// One slider: its label at L, the bar from S to E of half-thickness base g, the knob at K.
struct SliderMarks {
    Vector3 label, barStart, barEnd, knob;
};
void glDrawSlider(const ViewDisplayState& state, double thickness, const char* label, const SliderMarks& marks);
void glDrawCheckbox(const ViewDisplayState& state, const char* label, const Vector3& point, bool ticked);
