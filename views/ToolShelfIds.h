// The one id space of the tool shelf: modes, tools, the shelf's other controls and sub-tools. A button's id is
// also the command it sends, and the stored names are what the panels' UI states keep.
#pragma once

namespace ToolShelfId {
// Modes: what the manipulation tools act on.
constexpr int kModeCamera = 0;
constexpr int kModeObject = 1;
constexpr int kModeGroup = 2;
constexpr int kModeLight = 3;
// Tools.
constexpr int kTumble = 4;
constexpr int kRoll = 5;
constexpr int kTrack = 6;
constexpr int kHand = 7;
constexpr int kDolly = 8;
constexpr int kZoom = 9;
constexpr int kZoomOut = 10;
constexpr int kScale = 11;
constexpr int kPick = 12;
constexpr int kArrow = 13;
constexpr int kPen = 14;
constexpr int kPencil = 15;
constexpr int kCorner = 16;
constexpr int kShape = 17;
constexpr int kText = 18;
constexpr int kSplit = 19;
constexpr int kFirstTool = kTumble;
constexpr int kLastTool = kSplit;
constexpr int kLastNavigationTool = kPick;
// The shelf's other controls.
constexpr int kShading = 20;
constexpr int kBackground = 25;
constexpr int kBackgroundWithoutLock = 26;
constexpr int kViewsMenu = 28;
constexpr int kGridMenu = 29;
constexpr int kLocalAxes = 32;
constexpr int kAutoFit = 34;
// Sub-tools.
constexpr int kObjectSelect = 38;
constexpr int kCurveSelect = 39;
constexpr int kPointSelect = 40;
constexpr int kPenBezier = 41;
constexpr int kPenAdd = 42;
constexpr int kPenSubtract = 43;
constexpr int kPenConvert = 44;
constexpr int kPenAuto = 45;
constexpr int kPencilSlider = 46;
constexpr int kPencilMagnet = 47;
constexpr int kBevelCorner = 48;
constexpr int kRoundCorner = 49;
constexpr int kRoundCorner2 = 50;
constexpr int kSquareShape = 51;
constexpr int kPlusShape = 58;
constexpr int kGearShape = 59;
constexpr int kTextBlock = 60;
constexpr int kTextOutline = 61;
constexpr int kSplitSub = 62;
constexpr int kFirstSubTool = kObjectSelect;
constexpr int kLastSubTool = kSplitSub;

inline bool isMode(int id) {
    return id >= kModeCamera && id <= kModeLight;
}
inline bool isTool(int id) {
    return id >= kFirstTool && id <= kLastTool;
}
inline bool isSubTool(int id) {
    return id >= kFirstSubTool && id <= kLastSubTool;
}
} // namespace ToolShelfId

// The word a UI state stores for an id; "" for ids without one (the shelf's other controls).
const char* toolShelfName(int id);
// Exact, case-sensitive; any other word reads as Tumble.
int toolShelfIdFromName(const char* name);
// The cursor resource of a tool or sub-tool, -1 for the standard arrow.
int toolShelfCursor(int id);

// The level tests of a (tool, sub-tool) pair, which tell the drawing views what a click picks.
bool toolEditsPoints(int tool, int subTool);
bool toolSelectsShapes(int tool, int subTool);
bool toolSelectsObjects(int tool, int subTool);

// What the view manipulator makes of a mode and a tool.
int manipulatorModeOf(int mode);
int manipulatorToolOf(int tool);
