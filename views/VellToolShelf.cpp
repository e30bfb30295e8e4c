// VellToolShelf: the current tool and the enabled tools of the shelf the scene views work with.
#include "views/VellToolShelf.h"

namespace {
// The arrow tool's point sub-tools and the pen tool.
constexpr int kToolArrow = 13;
constexpr int kToolPen = 14;
constexpr int kSubToolDirectSelect = 39;
} // namespace

void VellToolShelf::selectTool(int tool, int subTool, bool) {
    currentTool_ = tool;
    if (subTool != -1) currentSubTool_ = subTool;
    ++selectCount_;
}

void VellToolShelf::enableTool(int tool, bool on) {
    if (on)
        disabled_.erase(tool);
    else
        disabled_.insert(tool);
}

bool VellToolShelf::editsPoints(int tool, int subTool) {
    return tool == kToolPen || (tool == kToolArrow && subTool == kSubToolDirectSelect);
}
