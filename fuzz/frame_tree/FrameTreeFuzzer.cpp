// Feeds arbitrary bytes to the workspace layout reader. A layout that loads must be sound (every
// inner node has two children that exactly fill it, no rectangle is negative, every panel kind
// exists once); it is then scaled as applying it to a workspace would, written, read back and
// written again, and the two texts must agree.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "fuzz/KeywordBlockText.h"
#include "toolkit/ovFrameTree.h"

namespace {

ovFrameTree* read(const void* bytes, size_t size) {
    HGLOBAL input = memoryBlockOf(bytes, size);
    ovFrameTree* tree = nullptr;
    {
        MemCmdIO io(nullptr);
        io.setInput(input, 0);
        char message[300];
        tree = ovFrameTree::readBlock(&io, message, sizeof message);
    }
    GlobalFree(input);
    return tree;
}

std::string write(ovFrameTree& tree) {
    return writtenText([&](MemCmdIO& io) { tree.writeBlock(&io); });
}

void checkSound(ovFrameTree& tree) {
    std::set<int> kinds;
    tree.preOrder([&](ovFrameTreeNode* node) {
        if (node->rect.width() < 0 || node->rect.height() < 0) std::abort();
        if (node->isLeaf()) {
            if (node->panelKinds.count() == 0) std::abort();
            for (int i = 0; i < node->panelKinds.count(); ++i) {
                const int kind = node->panelKinds[i];
                if (kind < 0 || kind >= ovFrameTree::kPanelKindCount || !kinds.insert(kind).second) std::abort();
            }
            return true;
        }
        if (node->first == nullptr || node->second == nullptr) std::abort();
        if (!(node->first->rect == node->firstRect()) || !(node->second->rect == node->secondRect())) std::abort();
        return true;
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 16)) return 0;
    std::unique_ptr<ovFrameTree> tree(read(data, size));
    if (!tree) return 0;
    checkSound(*tree);
    tree->nodeAt(ovPoint(100, 100));
    tree->leafCount();

    // Applied to workspaces of other sizes, as a stored workspace is.
    const ovRect& root = tree->root()->rect;
    for (const double scale : {0.5, 1.0, 3.0}) {
        std::unique_ptr<ovFrameTree> scaled(ovFrameTree::copyScaled(*tree, scale, scale, root));
        write(*scaled);
    }

    const std::string first = write(*tree);
    std::unique_ptr<ovFrameTree> again(read(first.data(), first.size()));
    if (!again) std::abort();
    checkSound(*again);
    if (write(*again) != first) std::abort();
    return 0;
}
