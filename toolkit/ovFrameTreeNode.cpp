// ovFrameTreeNode: one node of the workspace's layout tree.
#include "toolkit/ovFrameTreeNode.h"

#include <vector>

#include "foundation/CommandIO.h"
#include "foundation/NameTable.h"
#include "toolkit/ovFrame.h"
#include "toolkit/ovPanel.h"

namespace {

// Holds the behaviour of a single node: reading and writing its block, cutting its rectangle, and
// handing its content to another node. The handlers fill fields as the lines arrive, and a nested
// "begin" creates a child and makes it the receiver until its "end". Children and the frame belong
// to the node and go with it. Before frames exist, the panels stand in panelKinds; once a leaf has
// a frame, writing takes panels, selection and bounds from that instead.
ovFrameTreeNode* node(CommandEnabler* object) {
    return static_cast<ovFrameTreeNode*>(object);
}

int readSplitDirection(CommandIO* io, CommandEnabler* object) {
    return io->readSwitch(&node(object)->splitDirection);
}

int readSplitAmount(CommandIO* io, CommandEnabler* object) {
    int value = 0;
    if (io->readSwitch(&value) != 0) return -1;
    // Only the lower bound can be judged here. The upper one depends on the rectangle, which may
    // come on a later line, and is applied by the tree's checkAndRepair.
    node(object)->splitAmount = value < 0 ? 0 : value;
    return 0;
}

int readFrameRect(CommandIO* io, CommandEnabler* object) {
    // Read into a local array first, in the order left, top, right, bottom, so a line that breaks
    // off leaves the old rectangle whole.
    int v[4];
    for (int& value : v)
        if (io->readSwitch(&value) != 0) return -1;
    node(object)->rect.set(v[0], v[1], v[2], v[3]);
    return 0;
}

int readPanel(CommandIO* io, CommandEnabler* object) {
    int kind = 0;
    if (io->readSwitch(&kind) != 0) return -1;
    // One line adds one panel, so the order of the lines is the order in the leaf. Unknown and
    // repeated kinds are let in here and filtered by checkAndRepair.
    node(object)->panelKinds.append(kind);
    return 0;
}

int readSelectedPanel(CommandIO* io, CommandEnabler* object) {
    return io->readSwitch(&node(object)->selectedPanel);
}

// A nested node: the first child, else the second (a further one replaces the second).
int readChild(CommandIO* io, CommandEnabler* object) {
    char className[64];
    if (io->readToken(className, sizeof className) != 0) return -1;
    ovFrameTreeNode* parent = node(object);
    auto* child = new ovFrameTreeNode;
    if (parent->first == nullptr) {
        parent->first = child;
    } else {
        delete parent->second;
        parent->second = child;
    }
    // The child already hangs in its parent at this point, so the parent's destructor covers it
    // even if the rest of its body cannot be read.
    io->pushObject(child);
    return 0;
}

void fillKeywords(NameTable& table) {
    CommandEnabler::registerKeywordIn(table, "SplitDirection", readSplitDirection);
    CommandEnabler::registerKeywordIn(table, "SplitAmount", readSplitAmount);
    CommandEnabler::registerKeywordIn(table, "FrameRect", readFrameRect);
    CommandEnabler::registerKeywordIn(table, "Panel", readPanel);
    CommandEnabler::registerKeywordIn(table, "SelectedPanel", readSelectedPanel);
    CommandEnabler::registerKeywordIn(table, "begin", readChild);
    CommandEnabler::registerKeywordIn(table, "end", CommandEnabler::handleEnd);
}

} // namespace

ovFrameTreeNode::ovFrameTreeNode(int direction, const ovRect& r, int split, ovFrameTreeNode* a, ovFrameTreeNode* b)
    : splitDirection(direction), rect(r), splitAmount(split), first(a), second(b) {}

// The node takes ownership of the frame, which its destructor deletes. Without a frame the
// rectangle keeps its default.
ovFrameTreeNode::ovFrameTreeNode(ovFrame* f) : frame(f) {
    if (f != nullptr) f->getBounds(rect);
}

ovFrameTreeNode::~ovFrameTreeNode() {
    // Deep trees read from files are taken apart without recursion.
    std::vector<ovFrameTreeNode*> pending;
    if (first != nullptr) pending.push_back(first);
    if (second != nullptr) pending.push_back(second);
    // Children are unhooked before anything is deleted. Each node in the loop is stripped
    // likewise, so its own destructor finds an empty list and the calls go no deeper than one
    // level.
    first = second = nullptr;
    while (!pending.empty()) {
        ovFrameTreeNode* n = pending.back();
        pending.pop_back();
        if (n->first != nullptr) pending.push_back(n->first);
        if (n->second != nullptr) pending.push_back(n->second);
        n->first = n->second = nullptr;
        delete n;
    }
    delete frame;
}

// For an inner node the stored rectangle is returned as it is; it is not worked out from the
// children.
const ovRect& ovFrameTreeNode::currentRect() {
    if (frame != nullptr && isLeaf()) frame->getBounds(rect);
    return rect;
}

// Whatever this node held before is overwritten, not deleted, so the caller must have released or
// saved its frame and children. The drag marks are not carried over.
void ovFrameTreeNode::takeOver(ovFrameTreeNode& other) {
    frame = other.frame;
    splitDirection = other.splitDirection;
    rect = other.rect;
    splitAmount = other.splitAmount;
    first = other.first;
    second = other.second;
    panelKinds.clear();
    panelKinds.appendAll(other.panelKinds);
    selectedPanel = other.selectedPanel;
    // The other node must let go of what moved, or deleting it would destroy the frame and
    // children now owned here.
    other.frame = nullptr;
    other.first = other.second = nullptr;
    other.panelKinds.clear();
}

// With left 10, right 110 and a split of 40, side by side, the first child gets 10 to 50 and
// secondRect gives 50 to 110: they share the edge. A leaf's direction matches neither case and
// yields the whole rectangle.
ovRect ovFrameTreeNode::firstRect() const {
    ovRect r = rect;
    if (splitDirection == kSideBySide) r.setRight(rect.left() + splitAmount);
    if (splitDirection == kStacked) r.setBottom(rect.top() + splitAmount);
    return r;
}

ovRect ovFrameTreeNode::secondRect() const {
    ovRect r = rect;
    if (splitDirection == kSideBySide) r.setLeft(rect.left() + splitAmount);
    if (splitDirection == kStacked) r.setTop(rect.top() + splitAmount);
    return r;
}

NameTable* ovFrameTreeNode::keywordTable() {
    static KeywordTable keywords(fillKeywords, 61);
    return keywords.table();
}

int ovFrameTreeNode::writeBody(CommandIO* io) {
    io->writeFormattedLine("SplitDirection %d\n", splitDirection);
    // Fetched through currentRect so that a live frame's bounds are written and not an older copy.
    const ovRect& r = currentRect();
    io->writeFormattedLine("FrameRect %d %d %d %d\n", r.left(), r.top(), r.right(), r.bottom());
    io->writeFormattedLine("SplitAmount %d\n", splitAmount);
    // A live frame knows the present panels and selection, so it goes before the stored kinds.
    if (frame != nullptr && isLeaf()) {
        for (int i = 0; i < frame->panelCount(); ++i) io->writeFormattedLine("Panel %d\n", frame->panelAt(i)->kind());
        io->writeFormattedLine("SelectedPanel %d\n", frame->selectedIndex());
    } else if (splitDirection == kLeaf) {
        for (int i = 0; i < panelKinds.count(); ++i) io->writeFormattedLine("Panel %d\n", panelKinds[i]);
        io->writeFormattedLine("SelectedPanel %d\n", selectedPanel);
    }
    int result = 0;
    // The first child must be written first, because readChild tells the two apart by their order
    // alone. A failed write ends the block at once.
    if (first != nullptr && (result = first->writeBlock(io)) != 0) return result;
    if (second != nullptr && (result = second->writeBlock(io)) != 0) return result;
    return 0;
}
