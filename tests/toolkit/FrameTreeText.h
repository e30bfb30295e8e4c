// Reading and writing workspace layouts through a keyword file, as the workspace files are, for
// the toolkit's tests. The stream's root object puts every block one space deep.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "foundation/AFileIO.h"
#include "toolkit/ovFrame.h"
#include "toolkit/ovPanel.h"
#include "toolkit/ovFrameTree.h"

namespace toolkittest {

inline std::string layoutFilePath() {
    return "/tmp/kinemora-layout-" + std::to_string(getpid()) + ".txt";
}

inline std::string layoutText(ovFrameTree& tree) {
    const std::string path = layoutFilePath();
    {
        AFileIO io(nullptr, false);
        if (io.openOutput(path.c_str()) != 0) return "";
        tree.writeBlock(&io);
        if (io.closeOutput() != 0) return "";
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::remove(path.c_str());
    return text.str();
}

// The tree read from the text, or null with the message.
inline ovFrameTree* readLayout(const std::string& text, std::string* message = nullptr) {
    const std::string path = layoutFilePath();
    std::ofstream(path, std::ios::binary) << text;
    char reason[300] = {};
    ovFrameTree* tree = nullptr;
    {
        AFileIO io(nullptr, false);
        if (io.openInput(path.c_str()) == 0) tree = ovFrameTree::readBlock(&io, reason, sizeof reason);
    }
    std::remove(path.c_str());
    if (message != nullptr) *message = reason;
    return tree;
}

// A layout's shape: "(a b)" for a side-by-side split, "[a b]" stacked, each leaf as the panel
// kinds of its frame's tabs.
inline std::string layoutShape(ovFrameTreeNode* node) {
    if (node->isLeaf()) {
        std::string kinds;
        for (int i = 0; node->frame != nullptr && i < node->frame->panelCount(); ++i)
            kinds += std::to_string(node->frame->panelAt(i)->kind());
        return kinds;
    }
    const bool side = node->splitDirection == ovFrameTreeNode::kSideBySide;
    return (side ? "(" : "[") + layoutShape(node->first) + " " + layoutShape(node->second) + (side ? ")" : "]");
}

} // namespace toolkittest
