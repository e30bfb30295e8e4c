#pragma once

#include <cstdint>
#include <functional>

#include "foundation/AString.h"
#include "foundation/CommandEnabler.h"
#include "foundation/DynArray.h"
#include "toolkit/ovFrameTreeNode.h"
#include "toolkit/ovPoint.h"
#include "toolkit/ovRect.h"

class ovFrame;
class ovPanel;
class ovWindow;

// The application's panel of a kind (0 to 16): the open one, or with includeClosed also a closed
// one; null when there is none. The application installs it; frames realised from a stored layout
// find their panels through it.
using ovPanelOfKind = ovPanel* (*)(int kind, bool includeClosed);
void ovSetPanelOfKind(ovPanelOfKind lookup);

// The layout of the workspace: a two-way partition of its rectangle whose leaves are frames. The
// same class is the stored form of a workspace, written in the keyword text format.
class ovFrameTree : public CommandEnabler {
public:
    enum TreeType : uint32_t { kCurrent = 0, kSystem = 1, kUser = 2, kButton = 3 };
    static constexpr int kMinimumWidth = 50;
    static constexpr int kMinimumHeight = 25;
    static constexpr int kRailTolerance = 3;
    static constexpr int kWorkspaceInset = 4;
    static constexpr int kNameSize = 256;
    // The application's panels are numbered 0 to 16.
    static constexpr int kPanelKindCount = 17;
    // No layout nests deeper than this; a file that does is refused.
    static constexpr int kMaximumDepth = 64;

    ovFrameTree();
    ~ovFrameTree() override;
    ovFrameTree(const ovFrameTree&) = delete;
    ovFrameTree& operator=(const ovFrameTree&) = delete;

    // A copy whose rectangles are scaled about the reference rectangle's top-left (edges within
    // the inset of the reference's edges snap to them); its leaves have stored panels, no frames.
    static ovFrameTree* copyScaled(const ovFrameTree& source, double sx, double sy, const ovRect& reference);
    // A one-leaf tree of the rectangle with the panels of the given leaf.
    static ovFrameTree* fromLeaf(ovFrameTreeNode& leaf, const ovRect& rect);
    // Reads one "begin ovFrameTree" ... "end ovFrameTree" block and checks it. A damaged block
    // answers null with the reader's message; nothing half read is ever answered.
    // An empty tree is accepted only when emptyAllowed (an unassigned button workspace).
    static ovFrameTree* readBlock(CommandIO* io, char* message, int messageSize, bool emptyAllowed = false);

    // Brings a tree read from a file into shape: depth bounded, rectangles non-negative and
    // clamped, split amounts within their node, children cut exactly from their parent, panel
    // kinds that name no panel (or a panel already placed) skipped, leaves left without panels
    // and one-child nodes collapsed. False (with the reason) when nothing usable is left.
    bool checkAndRepair(const char** problem);

    // Queries
    const char* name() const { return name_; }
    void setName(const char* name);
    uint32_t treeType() const { return treeType_; }
    void setTreeType(uint32_t type) { treeType_ = type; }
    ovFrameTreeNode* root() const { return root_; }
    const ovRect& currentRect(ovFrameTreeNode* node) { return node->currentRect(); }
    ovFrameTreeNode* nodeAt(const ovPoint& point);
    ovFrameTreeNode* nodeOfFrame(const ovFrame* frame);
    ovFrameTreeNode* parentOf(const ovFrameTreeNode* node);
    bool findPane(const ovPanel* pane, bool* isSelected);
    int leafCount();

    // Changes
    // Makes room for a new frame holding the pane beside the node: kind 1 above, 2 below, 3 left,
    // 4 right; the fraction (strictly between 0 and 1, else one half) is the new frame's share.
    // With a null pane the node becomes the root of an empty tree.
    void splitNode(int kind, ovFrameTreeNode* node, ovPanel* pane, double fraction);
    // Moves a tab torn out of the source frame onto the frame under the point (holder
    // coordinates): inside adds it as a tab, an edge splits that frame.
    // Docks a pane at a remembered rectangle: as a tab of the frame that covers it, beside the frame
    // that overlaps it most, or as a full-width or full-height frame along the workspace's side.
    void insertPane(ovPanel* pane, const ovRect& target, ovWindow* host);
    void dropPaneOnFrame(ovFrame* source, int tabIndex, const ovPoint& point);
    // The inner nodes whose divider passes through the point (holder coordinates).
    void collectDividers(int x, int y, DynArray<ovFrameTreeNode*>& list);
    // Moves the node's divider towards the point, within the outermost node of the same span. The
    // edges on the divider move with it, and a frame pushed to its minimum width (or height) pushes
    // the next divider or edge along; a cascade of more than 100 moves is stopped with an alert.
    // Frames that changed are marked for layout. Answers whether anything moved.
    bool dragDivider(ovFrameTreeNode* node, const ovPoint& point);
    // With Ctrl held: every inner node with an edge or divider on the rail through the point, each
    // marked with what lies on it (drag flags); a node is listed once.
    void hitRail(int x, int y, DynArray<ovFrameTreeNode*>& list);
    // Keeps the rail point where the node's marked edges and divider leave its parts their minimum.
    static void clampRailPoint(const ovFrameTreeNode* node, ovPoint& point);
    // Moves the node's marked edges and divider to the point; its frames are laid out again.
    void applyRailPoint(ovFrameTreeNode* node, const ovPoint& point);
    void removePane(ovPanel* pane);
    // Collapses at most one leaf whose frame holds no panel; true when one was removed.
    bool removeEmptyFrames();
    void selectPane(ovPanel* pane);
    // Fits the layout into a new root rectangle as the window is resized: splits scale, but every
    // divider keeps the minimum width (or height) of each nested frame on both its sides.
    void resize(const ovRect& newRoot);
    void buildDefault(int panelCount, const ovRect& rect, ovWindow* host);
    void createFrames(ovWindow* host);
    void layoutFrames();
    void layoutMarkedFrames();
    void refreshFrames(bool clearHighlights);
    void refreshDirtyFrames(bool clearHighlights);
    void deleteRetiredFrames();
    void clear();

    // Walks that stop as soon as the visitor answers false.
    bool preOrder(const std::function<bool(ovFrameTreeNode*)>& visit);
    bool postOrder(const std::function<bool(ovFrameTreeNode*)>& visit);

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "ovFrameTree"; }

    // The 3D Preview panel's layout kept with the workspace.
    uint32_t viewType3D = 0;
    double horizontalSplit3D = 0.5;
    double verticalSplit3D = 0.5;
    AString cameras3D[4];

private:
    void retire(ovFrame* frame);
    void setRoot(ovFrameTreeNode* node);
    friend struct FrameTreeReading;

    char name_[kNameSize] = {};
    uint32_t treeType_ = kCurrent;
    ovFrameTreeNode* root_ = nullptr;
    DynArray<ovFrame*> retired_{0, 10};
};
