// The tool shelf that chooses the views' current mode and tool; so far what the scene views ask of it: the
// current tool and sub-tool, which tools are enabled, re-selecting a tool, and at which level a tool works.
#pragma once

#include <set>
#include <vector>

class VellSceneView;

class VellToolShelf {
public:
    static constexpr int kToolTumble = 4;
    static constexpr int kToolRoll = 5;
    static constexpr int kToolTrack = 6;
    static constexpr int kToolHand = 7;
    static constexpr int kToolDolly = 8;
    static constexpr int kToolZoom = 9;
    static constexpr int kToolArrow = 13;
    static constexpr int kToolPen = 14;
    static constexpr int kToolPencil = 15;
    static constexpr int kToolCorner = 16;
    static constexpr int kToolShape = 17;
    static constexpr int kToolText = 18;
    static constexpr int kSubObjectSelect = 38;
    static constexpr int kSubCurveSelect = 39;
    static constexpr int kSubPointSelect = 40;
    static constexpr int kSubPen = 41;
    static constexpr int kSubPenAdd = 42;
    static constexpr int kSubPenSubtract = 43;
    static constexpr int kSubPenConvert = 44;
    static constexpr int kSubPenAuto = 45;
    static constexpr int kSubPencil = 46;
    static constexpr int kSubBevelCorner = 48;
    static constexpr int kSubRoundCorner = 49;
    static constexpr int kSubRoundCorner2 = 50;
    static constexpr int kSubFirstShape = 51;
    static constexpr int kSubLastShape = 59;

    int currentTool() const { return currentTool_; }
    int currentSubTool() const { return currentSubTool_; }
    // A sub-tool of -1 keeps the current one. With notify every registered view hears of the change.
    void selectTool(int tool, int subTool, bool notify);
    void enableTool(int tool, bool on);
    bool isToolEnabled(int tool) const { return disabled_.count(tool) == 0; }
    bool hasTool(int tool) const { return absent_.count(tool) == 0; }
    void removeTool(int tool) { absent_.insert(tool); }
    void registerView(VellSceneView* view) { views_.push_back(view); }
    // The level a tool works at in the drawing canvases: single points, whole shapes or objects.
    static bool editsPoints(int tool, int subTool);
    static bool selectsShapes(int tool, int subTool);
    static bool selectsObjects(int tool, int subTool);
    static bool isNavigationTool(int tool) { return tool >= 4 && tool <= 12; }
    int selectCount() const { return selectCount_; }

private:
    int currentTool_ = kToolTumble;
    int currentSubTool_ = -1;
    int selectCount_ = 0;
    std::set<int> disabled_;
    std::set<int> absent_;
    std::vector<VellSceneView*> views_;
};
