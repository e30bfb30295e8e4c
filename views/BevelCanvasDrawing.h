// How the bevel canvas's two temporary bevels are drawn: the scene draw of a view in outline-editing mode hands
// the first selected extruded object to its edit-profile slot, and this drawing shows the canvas's perim (first)
// and hole (second) copies there, as the outline canvas shows an outline, instead of the objects.
#pragma once

// Fills the scene draw's edit-profile slot; a slot already filled is left as it is.
void installBevelCanvasDrawing();
