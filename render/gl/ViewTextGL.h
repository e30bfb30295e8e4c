// Text in the OpenGL views, drawn from the label font's glyph atlas (16 x 16 cells of 16 pixels, character
// code = row x 16 + column, the unsigned value of the text byte): in window pixels over the view, or placed in
// the scene; its measure; and the lines of text a view shows (title, time, frame, wind speed, notice).
#pragma once

#include "foundation/Matrix4.h"
#include "foundation/RGBAColor.h"
#include "foundation/Vector3.h"

class SceneX;
class ViewDisplayState;

// The title, time, frame, wind and notice lines over the view.
void glDrawViewText(SceneX& scene, const ViewDisplayState& state);
// Text whose first cell's top left corner is x pixels right of the viewport's left and y pixels below its
// top; stacked text has its letters one below the other, centred on the cell. White without a colour.
void glDrawWindowText(const ViewDisplayState& state, const char* text, double x, double y, bool stacked,
                      const RGBAColor* color);
// Text in the scene at a point, a pixel of the atlas being unitsPerPixel world units times the scale; with a
// matrix the point is moved by it and the glyphs take its rotation.
void glDrawWorldText(const ViewDisplayState& state, const char* text, const Vector3& position, bool stacked,
                     const Matrix4* matrix, const RGBAColor* color, double scale);
// The glyph widths plus 2 between characters, in pixels; times unitsPerPixel when scaled.
double textWidth(const ViewDisplayState& state, const char* text, bool scaled);
