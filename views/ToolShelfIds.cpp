// ToolShelfIds: the stored names, cursors and level tests of the tool shelf's ids.
#include "views/ToolShelfIds.h"

#include <cstring>
#include <iterator>

using namespace ToolShelfId;

namespace {
// Keeps one table that ties each mode, tool and sub-tool to its stored word and its cursor, and
// answers questions about ids from it. Names go both ways through the table, with Tumble as the
// answer for words it lacks. The remaining functions use no table: they sort a pair of tool and
// sub-tool into the level a click works on, or turn shelf ids into the view manipulator's own
// numbers. Nothing here keeps state, so the calls can come in any order.
struct IdEntry {
    int id;
    const char* name;
    int cursor;
};

// The gear had no word of its own in older workspaces and came back as Tumble; "Gear" keeps it. An empty word
// still reads as Tumble, as those files expect.
constexpr IdEntry kEntries[] = {
    {0, "Camera", -1},
    {1, "Object", -1},
    {2, "Set", -1},
    {3, "Light", -1},
    {4, "Tumble", 762},
    {5, "Roll", 763},
    {6, "Track", 760},
    {7, "Hand", 760},
    {8, "Dolly", 761},
    {9, "Zoom", 764},
    {10, "ZoomOut", 765},
    {11, "Scale", 766},
    {12, "Pick", -1},
    {13, "Arrow", -1},
    {14, "Pen", -1},
    {15, "Pencil", -1},
    {16, "Corner", -1},
    {17, "Shape", -1},
    {18, "Text", -1},
    {19, "Split", 770},
    {38, "ObjectSelect", 700},
    {39, "CurveSelect", 701},
    {40, "PointSelect", 702},
    {41, "PenSub", 710},
    {42, "PenAdd", 711},
    {43, "PenSubtract", 712},
    {44, "PenConvert", 713},
    {45, "PenAuto", 714},
    {46, "PencilSub", 720},
    {47, "PencilMagnet", 721},
    {48, "BevelCorner", 731},
    {49, "RoundCorner", 730},
    {50, "RoundCorner2", 730},
    {51, "SquareShape", 740},
    {52, "RectangleShape", 740},
    {53, "RoundedRectangleShape", 740},
    {54, "CircleShape", 740},
    {55, "EllipseShape", 740},
    {56, "PolygonShape", 740},
    {57, "StarShape", 740},
    {58, "PlusShape", 740},
    {59, "GearShape", -1},
    {60, "TextBlockSub", 750},
    {61, "TextOutline", 750},
    {62, "SplitSub", -1},
};

// Null for the ids between 20 and 37, which have no row, and for anything outside the table.
const IdEntry* entryOf(int id) {
    for (const IdEntry& entry : kEntries)
        if (entry.id == id) return &entry;
    return nullptr;
}

// The range 4 to 12 takes in Scale and Pick as well as the camera moves, and relies on those ids
// staying contiguous.
bool isNavigation(int tool) {
    return tool >= kFirstTool && tool <= kLastNavigationTool;
}
} // namespace

// Never null, so the result can be compared or stored directly. Storing the name of an id without
// a row does not round-trip: 20 gives an empty word, which reads back as Tumble, 4.
const char* toolShelfName(int id) {
    const IdEntry* entry = entryOf(id);
    return entry ? entry->name : "";
}

int toolShelfIdFromName(const char* name) {
    // The null test must come first, since strcmp needs a real string.
    if (!name || !*name) return kTumble;
    for (const IdEntry& entry : kEntries)
        if (std::strcmp(entry.name, name) == 0) return entry.id;
    return kTumble;
}

// -1 covers two cases: ids without a row, and rows such as Camera or GearShape that name no
// cursor.
int toolShelfCursor(int id) {
    const IdEntry* entry = entryOf(id);
    return entry ? entry->cursor : -1;
}

// Pen, Pencil and Corner edit points whatever the sub-tool. Navigation tools are turned away
// before the range test, so Tumble paired with sub-tool 40 is still false, while Arrow with 40 is
// true.
bool toolEditsPoints(int tool, int subTool) {
    if (tool == kPen || tool == kPencil || tool == kCorner) return true;
    if (isNavigation(tool)) return false;
    return subTool >= kPointSelect && subTool <= kRoundCorner2;
}

bool toolSelectsShapes(int tool, int subTool) {
    return (tool == kArrow && subTool == kCurveSelect) || tool == kShape ||
           (tool == kText && (subTool == kTextOutline || subTool == kCurveSelect));
}

// Also the fallback: a pair that neither of the other tests claims counts as selecting objects, so
// navigation tools give true. The three tests are not exclusive; Split with sub-tool 40 passes
// both this one and toolEditsPoints, so the order in which a caller asks matters.
bool toolSelectsObjects(int tool, int subTool) {
    if ((tool == kArrow && subTool == kObjectSelect) || (tool == kText && subTool == kTextBlock) || tool == kSplit)
        return true;
    return !toolSelectsShapes(tool, subTool) && !toolEditsPoints(tool, subTool);
}

// Object and group modes share 0, as does any unknown mode.
int manipulatorModeOf(int mode) {
    if (mode == kModeCamera) return 2;
    if (mode == kModeLight) return 1;
    return 0;
}

int manipulatorToolOf(int tool) {
    switch (tool) {
    case kTumble: return 0;
    case kRoll: return 1;
    case kTrack:
    case kHand: return 2;
    case kDolly: return 3;
    case kZoom:
    case kZoomOut: return 4;
    case kScale: return 6;
    case kSplit: return 7;
    // Pick, Arrow and the drawing tools all share 5, as do unknown ids.
    default: return 5;
    }
}
