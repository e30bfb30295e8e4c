// The edges of an extruded object's flattened outline in the 2D drawing editor, flat at z = 0,
// coloured by the selection of the shape each loop comes from.
#pragma once

class InputProfile2;
class Shape2DB;
class ViewDisplayState;

// Lines between consecutive corners of every loop (the open chain of its corner list). Loops
// name their shape by index + 1. `opacity` scales the alpha of unselected edges; `emphasized`
// colours selected shapes, `firstSelection` as the scene's first selected member,
// `ancestorSelected` as a member of a selected group. Blending and lighting end as they were.
struct OutlineEmphasis {
    bool emphasized = false;
    bool firstSelection = false;
    bool ancestorSelected = false;
};
void glDrawOutlineEdges(InputProfile2* curves, Shape2DB* outline, const ViewDisplayState& state, double opacity,
                        const OutlineEmphasis& emphasis);
