// The tool shelf that chooses the views' current mode and tool; so far what the scene views ask of it: the
// current tool and sub-tool, which tools are enabled, re-selecting a tool, and which tools edit points.
#pragma once

#include <set>

class VellToolShelf {
public:
    static constexpr int kToolTumble = 4;
    static constexpr int kToolRoll = 5;

    int currentTool() const { return currentTool_; }
    int currentSubTool() const { return currentSubTool_; }
    // A sub-tool of -1 keeps the current one.
    void selectTool(int tool, int subTool, bool notify);
    void enableTool(int tool, bool on);
    bool isToolEnabled(int tool) const { return disabled_.count(tool) == 0; }
    // The tools of the drawing canvases that move single points.
    static bool editsPoints(int tool, int subTool);
    int selectCount() const { return selectCount_; }

private:
    int currentTool_ = kToolTumble;
    int currentSubTool_ = -1;
    int selectCount_ = 0;
    std::set<int> disabled_;
};
