// The text command's outline mode: the typed text handed back as outline shapes instead of a text object, for the
// Text tool of the vector canvas.
#pragma once

#include "foundation/DynArray.h"
#include "geometry/CompositeCurve2.h"

class TextBlock;
struct VectorToolHooks;

// The caller record of a temporary text command run for outlines: the window's text as shapes.
struct TextOutlineRecord {
    DynArray<CompositeCurve2> shapes;
};

// Every contour of the laid-out block's characters as one shape, placed as the block's character objects place
// their outlines (centred on the origin when the block is centred). Blanks and line breaks give none.
void collectTextOutlineShapes(const TextBlock& block, DynArray<CompositeCurve2>& shapes);

// The vector canvas's road to the outline mode: the Text tool's outline hook runs the object manager's text
// command at the canvas point and hands back what the window's text became.
void connectTextOutlineTool(VectorToolHooks& hooks);
