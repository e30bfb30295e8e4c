// ToolShelfButtons: the pictures, tooltips and help texts of the shelf's buttons, the sub-tool rows and the
// standard views of the Views menu.
#include "views/ToolShelfButtons.h"

#include "document/StandardViews.h"
#include "views/ToolShelfIds.h"

namespace {
// Holds constant tables keyed by number and three linear lookups over them, with no state that
// changes at run time. One id leads to a button's pictures and texts, a tool's id leads to the row
// of sub-tools beneath it, and a menu item's id leads to a standard view. The ids found in a row
// can be handed back to the look lookup, since each of them except the gap and the closing zero
// has an entry there. Every failed lookup is reported by a value, null or -1, so callers must test
// the result before using it.
struct LookEntry {
    int id;
    ToolButtonLook look;
};

// Shared by the entries 18 and 60, the tool and its sub-tool, so both buttons explain the same
// thing. In all these texts a carriage return breaks the line, and two of them leave an empty
// line.
constexpr const char* kTextHelp = "The position of the text in the\rdrawing window affects the\rposition of the 3D "
                                  "text in the\r3D scene, so it's best to create\rtext close to the origin.";
constexpr const char* kTextOutlineHelp =
    "Click in the drawing window to type\rtext whose outlines are added to\rthe selected object.";

// Each row gives the id, then the normal, pressed and disabled pictures, the tooltip and the help.
// A 0 in the third place means no disabled picture is named, and a null help means there is only a
// tooltip, so readers must allow for both. A tool and one of its sub-tools can share the normal
// picture but not the pressed one: 13 and 38 both have 1600, with 20627 and 1601 for the pressed
// state. An id must appear only once, because the lookup stops at the first match.
constexpr LookEntry kLooks[] = {
    {0,
     {104, 103, 356, "Camera Mode (C)",
      "Select this mode then use the\rmanipulation tools to change\rthe camera's view."}},
    {1,
     {109, 107, 0, "Object Mode (O)",
      "Select this mode then use the\rmanipulation tools to change the\rposition of the selected objects."}},
    {2, {313, 314, 0, "Group Mode", nullptr}},
    {3,
     {110, 108, 312, "Light Mode (L)",
      "Select this mode then use the\rmanipulation tools to change the\rdirection of the lights."}},
    {4, {127, 115, 128, "Tumble (T)", nullptr}},
    {5, {122, 123, 121, "Roll (R)", nullptr}},
    {6, {116, 117, 207, "Track (M) or Spacebar", nullptr}},
    {7, {171, 189, 0, "Pan (M) or Spacebar", nullptr}},
    {8, {119, 120, 118, "Dolly (D) or Control+Spacebar", nullptr}},
    {9, {170, 190, 316, "Zoom (Z) Hold Option/Alt to zoom out", nullptr}},
    {11, {125, 126, 124, "Scale (S)", nullptr}},
    {13, {1600, 20627, 0, "Selection Tools (V)\rRepeat V to cycle through sub-tools", nullptr}},
    {14, {1604, 20628, 0, "Pen Tools (P)\rRepeat P to cycle through sub-tools", nullptr}},
    {15, {1612, 20631, 0, "Pencil Tool (N)", nullptr}},
    {16,
     {1616, 20632, 0, "Cornering Tool (C) -\rRepeat C to cycle through sub-tools",
      " Click on a corner and drag out\ra rounding circle.\r\rSelect multiple corners to round\rthem all at "
      "once.\r\rOnce a corner is rounded you can\rclick on other corners to round\rthem the same "
      "amount.\r\rRounding can be changed by\rdragging on the rounding circle\rafter reselecting the object."}},
    {17,
     {1620, 20633, 0, "Shape Tools (S) -\rRepeat S to cycle through sub-tools",
      "Option/Alt dragging creates\rthe shape from the center.\r\rShift dragging constrains the\rshape to 1:1 "
      "proportions."}},
    {18, {1636, 20634, 0, "Text Tool (T)", kTextHelp}},
    {20,
     {208, 1021, 0, "Click to change Shading Mode",
      "This button controls draft\rpreviews only.\r\rTo see final render quality click\rthe Render Preview "
      "button."}},
    {38,
     {1600, 1601, 0, "Object Selection (V)",
      "Selects all paths on a single layer.\r\rUse the red bounding box to scale,\rmove and rotate the selected "
      "objects.\r\rDouble click inside the red bounding\rbox to scale, move and rotate by numbers.\r\rOption/Alt "
      "dragging will make copies\rof the objects.\r\rShift constrains drags to 45 and 90 degrees.\r\rDouble click "
      "this tool to Select All."}},
    {39,
     {28318, 28319, 0, "Path Selection (O)",
      "Selects a single path at a time.\r\rExample:\rThe letter O is made from two paths, so\rthe Path Selection "
      "tool will let you move\rthe hole independently from the outside.\r\rOption/Alt dragging makes copies of "
      "the path."}},
    {40,
     {1602, 1603, 0, "Point Selection (A)",
      "Lets you select and edit points\rand control handles.\r\rCommand/Control - constrains\rthe direction of a "
      "control handle.\r\rOption/Alt - gives you the Convert\rAnchor Point tool.\r\rShift - constrains drags to "
      "45\rand 90 degrees.\r\rDouble click a point to delete it.\rDouble click a path to add a point."}},
    {41,
     {1604, 1605, 0, "Bezier Pen (P)",
      "Make straight lines by clicking without dragging.\r\rMake curves by clicking down to set an "
      "anchor\rpoint, dragging out a direction handle, then\rletting up on your mouse. Repeat to make "
      "more\ranchor points.\r\rChange the shape of the curves by dragging\rthe handles and moving the anchor "
      "points.\r\rDouble click a point to delete it.\rDouble click a path to add a point.\r\rCreate corners by "
      "holding Option/Alt then\rdragging one handle.\r\rTo draw a hole, select the outside path\rthen draw inside "
      "it."}},
    {42,
     {1606, 1607, 0, "Add Point (P)",
      "Click on a path to add a point.\r\rHolding Shift with this tool deletes a point.\r\rYou can also add a "
      "point by double\rclicking on a path with the Pen tool\ror the Point Selection tool."}},
    {43,
     {1608, 1609, 0, "Subtract Point (P)",
      "Click on a path to delete a point.\r\rHolding Shift with this tool adds a point.\r\rYou can also subtract "
      "a point by double\rclicking on a point with the Pen tool or\r the Point Selection tool."}},
    {44,
     {1610, 1611, 0, "Convert Point (P)",
      "Drag on a control handle to turn a smooth\rpoint into a corner point.\r\rDrag on an anchor point to turn "
      "a corner\rpoint into a smooth point.\r\rClick on an anchor point to remove both\rcontrol handles.\r\rYou "
      "can also get to the convert tool by\rholding down the Option/Alt key when\rusing a pen or point tool."}},
    {45,
     {20629, 20630, 0, "Auto-Curve Pen (P)",
      "Make curves by clicking to set anchor\rpoints. The shape of the curve depends\ron the position of the "
      "anchor points.\r\rDrag points to move them.\r\rMake a corner point by holding down the\rCmd/Control key "
      "and dragging on a point to\rloosen or tighten the curve."}},
    {46,
     {1612, 1613, 0, "Pencil (N) - The slider determines curve tightness.",
      "Drag with the Pencil tool to draw curves.\r\rStart drawing on the endpoint of an open\rpath to extend the "
      "path.\r\rEdit existing paths by beginning and ending\rthe pencil line anywhere along the path.\r\rDraw in "
      "the center of a selected path\rto make holes."}},
    {48, {20598, 20599, 0, "Point Bevel (C)", nullptr}},
    {49, {1616, 1617, 0, "Point Rounding (C)", nullptr}},
    {50, {20600, 20601, 0, "Point Curvature (C)", nullptr}},
    {51, {1620, 1621, 0, "Square Shape (S)", nullptr}},
    {52, {1622, 1623, 0, "Rectangle Shape (S)", nullptr}},
    {53, {1624, 1625, 0, "Rounded Rectangle Shape (S)", nullptr}},
    {54, {1626, 1627, 0, "Circle Shape (S)", nullptr}},
    {55, {1628, 1629, 0, "Ellipse Shape (S)", nullptr}},
    {56, {1630, 1631, 0, "Polygon Shape (S)", nullptr}},
    {57, {1632, 1633, 0, "Star Shape (S)", nullptr}},
    {58, {1634, 1635, 0, "Cross Shape (S)", nullptr}},
    {59, {20624, 20625, 0, "Gear Shape (S)", nullptr}},
    {60, {1636, 1637, 0, "Text Tool (T)", kTextHelp}},
    {61, {1638, 1639, 0, "Text Outlines (T)", kTextOutlineHelp}},
};

// The closing 0 is also the id of the camera mode, so that mode can never be listed in a row. A
// new sub-tool goes before the 0 and needs an entry in kLooks to have a picture.
constexpr int kArrowRow[] = {38, 39, 40, 0};
// The order here is the order of the row, not of the ids: the two drawing pens come first, each
// followed by a gap, then the three tools that change existing points. The gap is -1, so code
// walking the row must test for it before looking up a picture, where it would give null.
constexpr int kPenRow[] = {41, kSubToolRowGap, 45, kSubToolRowGap, 42, 43, 44, 0};
// A row of one. Id 47 has a stored name and a cursor in the id table but no place here and no look
// in kLooks.
constexpr int kPencilRow[] = {46, 0};
constexpr int kCornerRow[] = {48, 49, 50, 0};
// All nine ids from 51 to 59 without a gap; a shape added to the id space does not appear until it
// is listed here too.
constexpr int kShapeRow[] = {51, 52, 53, 54, 55, 56, 57, 58, 59, 0};
constexpr int kTextRow[] = {60, 61, 0};

struct MenuView {
    int item;
    int view;
};
// The item ids repeat those of the Views menu's own list, where for example High Right is 10514,
// so the two tables must be changed together. Pairing them explicitly keeps the menu's order
// independent of the values of the view constants.
constexpr MenuView kMenuViews[] = {
    {10512, kViewFront},   {10513, kViewBack},  {10514, kViewHighRight}, {10515, kViewHighLeft}, {10516, kViewLowRight},
    {10517, kViewLowLeft}, {10518, kViewRight}, {10519, kViewLeft},      {10520, kViewTop},      {10521, kViewBottom},
};
} // namespace

// Walks the table from the top, which is short enough to need no index. The result points into
// constant static storage: it stays valid for the whole run and must not be freed. Id 38, for
// example, gives the entry whose pictures are 1600 and 1601.
const ToolButtonLook* toolButtonLook(int id) {
    for (const LookEntry& entry : kLooks)
        if (entry.id == id) return &entry.look;
    // Reached by ids that exist elsewhere in the id space but have no row above, such as 10, 12
    // and 19, as well as by -1 and unknown numbers.
    return nullptr;
}

// Takes the id of a tool, not of a sub-tool: 14 gives the pen row, while 41, which stands in that
// row, gives null. The length of the array is lost in the returned pointer, so the closing 0 is
// the only sign of where to stop.
const int* subToolRow(int tool) {
    switch (tool) {
    case ToolShelfId::kArrow: return kArrowRow;
    case ToolShelfId::kPen: return kPenRow;
    case ToolShelfId::kPencil: return kPencilRow;
    case ToolShelfId::kCorner: return kCornerRow;
    case ToolShelfId::kShape: return kShapeRow;
    case ToolShelfId::kText: return kTextRow;
    // The navigation tools, the splitting tool and the modes end here, as does any number that is
    // no tool at all.
    default: return nullptr;
    }
}

// Item 10512 gives the front view and 10521 the bottom view. The fit command, 10523, sits in the
// same menu but is no standard view, so it must be handled apart from this lookup.
int standardViewOfMenuItem(int item) {
    for (const MenuView& entry : kMenuViews)
        if (entry.item == item) return entry.view;
    // Tells the caller that no camera placement belongs to the item; it must not be used as a view
    // number.
    return -1;
}
