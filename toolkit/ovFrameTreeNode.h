#pragma once

#include <cstdint>

#include "foundation/CommandEnabler.h"
#include "foundation/DynArray.h"
#include "toolkit/ovRect.h"

class ovFrame;

// One node of the workspace's layout tree: a leaf holds one frame (or, read from a file and not
// yet realised, the panel kinds it will show); an inner node cuts its rectangle in two with one
// divider, the first child left of or above it.
class ovFrameTreeNode : public CommandEnabler {
public:
    enum Direction : int32_t { kLeaf = 0, kSideBySide = 1, kStacked = 2 };
    // Marks of a divider drag: which edges of the node lie on the dragged rail.
    enum DragFlag : uint32_t {
        kTopOnRail = 1,
        kBottomOnRail = 2,
        kLeftOnRail = 4,
        kRightOnRail = 8,
        kDividerIsRail = 0x100
    };

    ovFrameTreeNode() = default;
    ovFrameTreeNode(int direction, const ovRect& rect, int splitAmount, ovFrameTreeNode* first,
                    ovFrameTreeNode* second);
    explicit ovFrameTreeNode(ovFrame* frame);
    // Deletes the whole subtree and its frames.
    ~ovFrameTreeNode() override;
    ovFrameTreeNode(const ovFrameTreeNode&) = delete;
    ovFrameTreeNode& operator=(const ovFrameTreeNode&) = delete;

    bool isLeaf() const { return first == nullptr && second == nullptr; }
    // A leaf's frame bounds are authoritative: they are copied into rect first.
    const ovRect& currentRect();
    // Takes over everything of the other node (frame, direction, rectangle, split, children,
    // stored panels); the other is left empty.
    void takeOver(ovFrameTreeNode& other);
    // The first child's rectangle and the second's, cut at the divider.
    ovRect firstRect() const;
    ovRect secondRect() const;

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "ovFrameTreeNode"; }

    ovFrame* frame = nullptr;
    int32_t splitDirection = kLeaf;
    ovRect rect;
    int32_t splitAmount = 0;
    ovFrameTreeNode* first = nullptr;
    ovFrameTreeNode* second = nullptr;
    DynArray<int32_t> panelKinds{0, 10};
    int32_t selectedPanel = 0;
    uint32_t dragFlags = 0;
};
