// The keyword text form of workspace layouts: writing, reading, and the checks that keep a
// layout read from a file whole and sound.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "foundation/CommandIO.h"
#include "foundation/LastErrorText.h"
#include "foundation/NameTable.h"
#include "toolkit/ovFrameTree.h"

namespace {

// Turns a layout tree into lines of keywords and values, and builds a tree from such lines again.
// Reading starts in readBlock, which takes the header and lets readObject pass each keyword to its
// handler in the table made by fillKeywords; a nested "begin" pushes the root node, which then
// reads its own body. The finished tree goes through checkAndRepair before the caller gets it, so
// the handlers accept odd values and leave most of the sorting out to that step. Writing runs
// through writeBody and on into the root node's block.
const char* const kTreeTypes[] = {"Current", "System", "User", "Button"};
const char* const kViewTypes[] = {"Undefined", "One", "Two Vertical", "Two Horizontal", "Four"};
// Coordinates read from files are kept within this range, so that sizes cannot overflow.
constexpr int kCoordinateLimit = 1000000;

// The cast is unchecked. It holds because these handlers are registered in the table of
// ovFrameTree alone; in the table of another class they would write into the wrong object.
ovFrameTree* tree(CommandEnabler* object) {
    return static_cast<ovFrameTree*>(object);
}

// Folds every non-zero result of readToken into the -1 that the handlers hand back.
int readText(CommandIO* io, char* buffer, int size) {
    return io->readToken(buffer, size) != 0 ? -1 : 0;
}

// The name is set after the whole token was read, so a failed read leaves the old one in place.
int readName(CommandIO* io, CommandEnabler* object) {
    char name[ovFrameTree::kNameSize];
    if (readText(io, name, sizeof name) != 0) return -1;
    tree(object)->setName(name);
    return 0;
}

// The position in the list is the stored number, so the order of the names must follow the numeric
// values: "User" in kTreeTypes gives 2. The match is exact, case included, and an unknown text
// yields the fallback instead of failing the read.
uint32_t indexOf(const char* text, const char* const* names, int count, uint32_t otherwise) {
    for (int i = 0; i < count; ++i)
        if (std::strcmp(text, names[i]) == 0) return static_cast<uint32_t>(i);
    return otherwise;
}

int readTreeType(CommandIO* io, CommandEnabler* object) {
    char text[64];
    if (readText(io, text, sizeof text) != 0) return -1;
    tree(object)->setTreeType(indexOf(text, kTreeTypes, 4, ovFrameTree::kCurrent));
    return 0;
}

int readViewType(CommandIO* io, CommandEnabler* object) {
    char text[64];
    if (readText(io, text, sizeof text) != 0) return -1;
    // "Two Vertical" gives 2; a text not in the list gives 0, the same as "Undefined". The count
    // passed here must not exceed the length of kViewTypes.
    const uint32_t type = indexOf(text, kViewTypes, 5, 0);
    tree(object)->viewType3D = type;
    return 0;
}

int readHorizontalSplit(CommandIO* io, CommandEnabler* object) {
    return io->readDouble(&tree(object)->horizontalSplit3D);
}
int readVerticalSplit(CommandIO* io, CommandEnabler* object) {
    return io->readDouble(&tree(object)->verticalSplit3D);
}

// A handler receives just the stream and the object, so the camera's slot is fixed at compile
// time, with one instance for each of the four keywords.
template <int Camera>
int readCamera(CommandIO* io, CommandEnabler* object) {
    char text[64];
    if (readText(io, text, sizeof text) != 0) return -1;
    tree(object)->cameras3D[Camera].assignCString(text);
    return 0;
}

void fillKeywords(NameTable& table);

} // namespace

// The tree's "begin": the root node, pushed to receive its body.
struct FrameTreeReading {
    static int readRoot(CommandIO* io, CommandEnabler* object) {
        char className[64];
        // The class name is read to get past it and is not compared with anything; whatever it
        // says, the block becomes a node.
        if (io->readToken(className, sizeof className) != 0) return -1;
        auto* root = new ovFrameTreeNode;
        // The node is hung into the tree before its body is read; the lines that follow fill it in
        // place once it is pushed.
        tree(object)->setRoot(root);
        io->pushObject(root);
        return 0;
    }
};

namespace {

void fillKeywords(NameTable& table) {
    CommandEnabler::registerKeywordIn(table, "Name", readName);
    CommandEnabler::registerKeywordIn(table, "TreeType", readTreeType);
    CommandEnabler::registerKeywordIn(table, "ThreeDPanelViewType", readViewType);
    CommandEnabler::registerKeywordIn(table, "ThreeDPanelHorizSplit", readHorizontalSplit);
    CommandEnabler::registerKeywordIn(table, "ThreeDPanelVertSplit", readVerticalSplit);
    CommandEnabler::registerKeywordIn(table, "ThreeDPanelCamera1", readCamera<0>);
    CommandEnabler::registerKeywordIn(table, "ThreeDPanelCamera2", readCamera<1>);
    CommandEnabler::registerKeywordIn(table, "ThreeDPanelCamera3", readCamera<2>);
    CommandEnabler::registerKeywordIn(table, "ThreeDPanelCamera4", readCamera<3>);
    // This "begin" opens the root alone. Deeper ones are met while a node is the receiver and go
    // to the node's own table.
    CommandEnabler::registerKeywordIn(table, "begin", FrameTreeReading::readRoot);
    CommandEnabler::registerKeywordIn(table, "end", CommandEnabler::handleEnd);
}

// A text between double quotes, escaped so that it reads back as written.
void writeQuoted(CommandIO* io, const char* keyword, const char* text) {
    char escaped[ovFrameTree::kNameSize];
    // The text is cut to the buffer first, so a longer one loses its end here.
    std::snprintf(escaped, sizeof escaped, "%s", text);
    CommandEnabler::escapeQuotes(escaped, sizeof escaped);
    io->writeFormattedLine("%s \"%s\"\n", keyword, escaped);
}

// With both edges held to one million either way, a width or height is at most two million and
// fits an int.
int clampCoordinate(int v) {
    return std::clamp(v, -kCoordinateLimit, kCoordinateLimit);
}

} // namespace

NameTable* ovFrameTree::keywordTable() {
    // Built on the first call and shared by all trees afterwards.
    static KeywordTable keywords(fillKeywords, 61);
    return keywords.table();
}

int ovFrameTree::writeBody(CommandIO* io) {
    writeQuoted(io, "Name", name_);
    // A type beyond the last name is written as the current one, which keeps the index inside the
    // table; the view type below falls back to entry 0 in the same way.
    io->writeFormattedLine("TreeType \"%s\"\n", kTreeTypes[treeType_ <= kButton ? treeType_ : kCurrent]);
    io->writeFormattedLine("ThreeDPanelViewType \"%s\"\n", kViewTypes[viewType3D <= 4 ? viewType3D : 0]);
    io->writeFormattedLine("ThreeDPanelHorizSplit %g\n", horizontalSplit3D);
    io->writeFormattedLine("ThreeDPanelVertSplit %g\n", verticalSplit3D);
    for (int i = 0; i < 4; ++i) {
        char keyword[32];
        // The keywords count from 1 and the slots from 0: slot 0 is written as ThreeDPanelCamera1,
        // which readCamera<0> reads back.
        std::snprintf(keyword, sizeof keyword, "ThreeDPanelCamera%d", i + 1);
        char camera[64];
        cameras3D[i].copyTo(camera, sizeof camera);
        writeQuoted(io, keyword, camera);
    }
    // Without a root the text ends after the cameras. Such a layout reads back as a tree without a
    // root, which readBlock accepts when emptyAllowed is set.
    return root_ != nullptr ? root_->writeBlock(io) : 0;
}

// The caller owns the returned tree. On nullptr the reason is in message, cut to messageSize; a
// null message or a size of 0 just drops the text.
ovFrameTree* ovFrameTree::readBlock(CommandIO* io, char* message, int messageSize, bool emptyAllowed) {
    auto fail = [&](const char* text) -> ovFrameTree* {
        if (message != nullptr && messageSize > 0) std::snprintf(message, messageSize, "%s", text);
        return nullptr;
    };
    char begin[64], className[64];
    if (io->readToken(begin, sizeof begin) != 0 || std::strcmp(begin, "begin") != 0 ||
        io->readToken(className, sizeof className) != 0 || std::strcmp(className, "ovFrameTree") != 0)
        return fail("Workspace error: the layout does not begin with \"begin ovFrameTree\".");
    auto* tree = new ovFrameTree;
    // Emptied first, so that a text found after readObject belongs to this read and not to an
    // earlier one.
    clearLastErrorText();
    if (io->readObject(tree) != 0) {
        delete tree;
        const char* reason = lastErrorText();
        return fail(reason != nullptr && reason[0] != 0 ? reason : "Workspace error: the layout is damaged.");
    }
    // A layout read despite unreadable values carries the reader's warning about them.
    if (message != nullptr && messageSize > 0 && !lastErrorTextIsEmpty())
        std::snprintf(message, messageSize, "%s", lastErrorText());
    const char* problem = nullptr;
    // Must come before the check, which refuses a tree without a root.
    if (emptyAllowed && tree->root_ == nullptr) return tree;
    // Every refusal sets problem to a string literal, so the text outlives the tree deleted below.
    if (!tree->checkAndRepair(&problem)) {
        delete tree;
        return fail(problem);
    }
    return tree;
}

// Four passes that build on each other: list the nodes and limit the depth, tidy the leaves, prune
// from the bottom up, then cut the rectangles from the top down. A refusal can leave the tree half
// repaired, so the caller should discard it then, as readBlock does.
bool ovFrameTree::checkAndRepair(const char** problem) {
    auto refuse = [&](const char* text) {
        if (problem != nullptr) *problem = text;
        return false;
    };
    if (root_ == nullptr) return refuse("Workspace error: the layout holds no frames.");

    // Depth first, without recursion: a hostile file may nest far deeper than any layout.
    std::vector<std::pair<ovFrameTreeNode*, int>> pending{{root_, 1}};
    // Holds every parent before its children; the pruning walks it backwards. The second child is
    // on top of the stack and so is visited before the first.
    std::vector<ovFrameTreeNode*> order;
    while (!pending.empty()) {
        auto [node, depth] = pending.back();
        pending.pop_back();
        // The root counts as depth 1, so a node at exactly kMaximumDepth still passes.
        if (depth > kMaximumDepth) return refuse("Workspace error: the layout is nested too deeply.");
        order.push_back(node);
        if (node->first != nullptr) pending.push_back({node->first, depth + 1});
        if (node->second != nullptr) pending.push_back({node->second, depth + 1});
    }

    // Leaves keep the panels that exist, each once in the whole layout.
    std::set<int> placed;
    for (ovFrameTreeNode* node : order) {
        if (!node->isLeaf()) {
            // Only leaves hold panels.
            node->panelKinds.clear();
            continue;
        }
        // The direction must say leaf as well: writeBody of the node lists stored panels by that
        // value, not by the missing children.
        node->splitDirection = ovFrameTreeNode::kLeaf;
        node->splitAmount = 0;
        DynArray<int32_t> kept(0, 10);
        // The selection is an index and shifts when panels before it are dropped. With valid kinds
        // 3, 3, 5 and selection 2, the list becomes 3, 5 and the selection 1.
        int selected = -1;
        for (int i = 0; i < node->panelKinds.count(); ++i) {
            const int kind = node->panelKinds[i];
            // The range is tested first, so an invalid kind is not entered in the set. Of two
            // leaves naming the same kind, the one visited first keeps it, which between siblings
            // is the second child.
            if (kind < 0 || kind >= kPanelKindCount || !placed.insert(kind).second) continue;
            if (i == node->selectedPanel) selected = kept.count();
            kept.append(kind);
        }
        node->panelKinds.clear();
        node->panelKinds.appendAll(kept);
        // If the selected panel was dropped, the first one left is selected; -1 stands for a leaf
        // with no panels.
        node->selectedPanel = selected >= 0 ? selected : (kept.count() > 0 ? 0 : -1);
    }

    // Children before parents: leaves without panels and nodes with one child give way.
    auto isEmptyLeaf = [](const ovFrameTreeNode* n) {
        return n->isLeaf() && n->frame == nullptr && n->panelKinds.count() == 0;
    };
    // A node is finished before its parent looks at it, so emptiness travels upwards: two empty
    // leaves make their parent an empty leaf, which the next node up removes. Deleted nodes lie
    // behind the walk and are not touched again.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        ovFrameTreeNode* node = *it;
        if (node->isLeaf()) continue;
        if (node->first != nullptr && isEmptyLeaf(node->first)) {
            delete node->first;
            node->first = nullptr;
        }
        if (node->second != nullptr && isEmptyLeaf(node->second)) {
            delete node->second;
            node->second = nullptr;
        }
        // Stays null both when two children are left and when none is.
        ovFrameTreeNode* only = node->first == nullptr ? node->second : node->second == nullptr ? node->first : nullptr;
        if (node->first == nullptr && node->second == nullptr) {
            node->splitDirection = ovFrameTreeNode::kLeaf;
            node->splitAmount = 0;
        } else if (only != nullptr) {
            // The child covered just a part of this node's area. The node's own rectangle is kept
            // so that the child's content grows over all of it.
            const ovRect rect = node->rect;
            // Cleared before takeOver fills them with the grandchildren; after it the child is
            // empty, and deleting it takes nothing along.
            node->first = node->second = nullptr;
            node->takeOver(*only);
            node->rect = rect;
            delete only;
        } else if (node->splitDirection != ovFrameTreeNode::kSideBySide &&
                   node->splitDirection != ovFrameTreeNode::kStacked) {
            node->splitDirection = ovFrameTreeNode::kSideBySide;
        }
    }
    // The root has no parent to remove it, so an entirely empty layout shows up here.
    if (isEmptyLeaf(root_)) return refuse("Workspace error: the layout holds no panels.");

    // Rectangles from the root down: never negative, split amounts within their node, children
    // cut exactly from their parent.
    ovRect& r = root_->rect;
    r.set(clampCoordinate(r.left()), clampCoordinate(r.top()), clampCoordinate(r.right()), clampCoordinate(r.bottom()));
    // An inverted rectangle shrinks to zero size at its near edge. The clamp of the split amounts
    // below needs an extent that is not negative.
    if (r.right() < r.left()) r.setRight(r.left());
    if (r.bottom() < r.top()) r.setBottom(r.top());
    // Relies on the pruning: every node that is not a leaf now has both children. Parents come
    // first, so a child is cut from a rectangle already corrected.
    preOrder([](ovFrameTreeNode* node) {
        if (node->isLeaf()) return true;
        const int extent =
            node->splitDirection == ovFrameTreeNode::kSideBySide ? node->rect.width() : node->rect.height();
        // In a node 300 wide a split of 500 becomes 300, which leaves the second child with no
        // width.
        node->splitAmount = std::clamp(node->splitAmount, 0, extent);
        node->first->rect = node->firstRect();
        node->second->rect = node->secondRect();
        return true;
    });
    return true;
}
