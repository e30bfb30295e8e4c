// VellLayerList: which rows a drag moves, where a drop onto them goes instead, and the rules that refuse a drop.
#include "panels/layers/LayerRowModel.h"
#include "panels/layers/VellLayer.h"
#include "panels/layers/VellLayerList.h"
#include "scene/DAGNode.h"
#include "scene/Object.h"
#include "scene/SceneTextBlock.h"
#include "scene/SceneX.h"
#include "text/TextBlock.h"

namespace {

// The text block the row belongs to: its own when it is a text group (then isGroup) or a glyph, else that of
// the nearest ancestor that is one.
TextBlock* blockOfRow(const VellLayer* row, bool* isGroup) {
    // Cleared first because a glyph returns early, before textBlockOf could set it: a glyph is
    // part of a block but not its group row.
    if (isGroup != nullptr) *isGroup = false;
    Object* bound = row->object();
    SceneTextBlock* glyphBlock = nullptr;
    if (bound != nullptr && bound->getGlyphTextBlock(&glyphBlock) && glyphBlock != nullptr)
        return static_cast<TextBlock*>(glyphBlock);
    return row->textBlockOf(isGroup);
}

// A row without a node counts as not top level, so validateDrop does not treat it as a track.
bool isTopLevelNode(const VellLayer* row) {
    DAGNode* node = row->node();
    return node != nullptr && node->isTopLevel();
}

} // namespace

// Takes the code returned by validateDrop. An allowed drop or an unknown code gives an empty text,
// not null.
const char* VellLayerList::dropRefusalMessage(int code) {
    switch (code) {
    case kTargetSelected:
        return "\rYou cannot move the selected layers to this location\rsince the destination layer is selected.";
    case kLockedRows: return "\rYou cannot move locked layers.";
    case kPartOfTextBlock: return "\rYou cannot move portions of a text block.\rYou must move the entire text block.";
    case kIntoTextGroup: return "\rYou cannot move the selected layers into a text group.";
    case kInfiniteLoop:
        return "\rChanging the hierarchy in this way would create\ran infinite loop, so it is not allowed.";
    case kWarpTracksHere:
        return "\rYou cannot move Warp Tracks here.\r\rWarp Tracks can be moved below Object Tracks and below other "
               "Warp Tracks.";
    case kBetweenWarpTracks: return "\rYou cannot move this type of track between Warp Tracks.";
    case kOnlyBesideTracks: return "\rYou can only move Tracks above or below other Tracks.";
    default: return "";
    }
}

// Fills the array in tree order, top-level row by top-level row. Selected warp tracks do not pull
// others along; a selected track above them does.
void VellLayerList::collectDraggedRows(DynArray<VellLayer*>& rows, bool withDescendants) const {
    const Object* current = currentObject();
    for (int t = 0; t < rows_.count(); ++t) {
        VellLayer* top = rows_[t];
        top->collectSelected(rows, withDescendants, current);
        if (!top->isMemberSelected(false, nullptr) || top->isWarpTrack()) continue;
        // The warp tracks right below a dragged track go with it.
        for (int u = t + 1; u < rows_.count() && rows_[u]->isWarpTrack(); ++u) {
            // Taking out an earlier entry before appending keeps the warp tracks in their order
            // behind their track. For rows T, W1, W2, U with T selected, W1 and W2 follow T, and U
            // ends the run.
            const int at = rows.indexOf(rows_[u]);
            if (at >= 0) rows.removeAt(at, 1);
            rows.append(rows_[u]);
        }
    }
}

// Changes target and above in place, and may leave target null, which insertRows takes as the end
// of the top level. It must run before validateDrop, which judges the final place.
void VellLayerList::adjustDropTarget(VellLayer*& target, bool& above, bool) const {
    if (target == nullptr) return;
    if (mode_ == kTimeline) {
        // A drop below an object track must not split it from the rows shown under it. With the
        // track at shown row 2, warp tracks at 3 and 4 and the next object track at 5, the target
        // becomes row 4.
        if (!target->isObjectTrack() || above) return;
        const int at = visibleIndexOf(target);
        VellLayer* last = nullptr;
        for (int i = at + 1; at >= 0; ++i) {
            VellLayer* shown = rowAtVisibleIndex(i);
            if (shown == nullptr || (shown->isTrackHead() && shown->isObjectTrack())) break;
            last = shown;
        }
        if (last != nullptr) target = last;
        above = false;
        return;
    }
    // Outside the timeline dropSelectedRows calls this for a selected target, which is itself
    // being dragged and cannot mark a place. An unselected neighbour is looked for instead.
    int index = -1;
    VellLayer* parentRow = parentRowOf(target, &index);
    if (!above) {
        if (parentRow != nullptr) {
            // If all the siblings are selected too, the parent row stands in for them.
            VellLayer* child = parentRow->lastUnselectedChild();
            target = child != nullptr ? child : parentRow;
            return;
        }
        target = nullptr;
        for (int i = rows_.count() - 1; i >= 0; --i)
            if (!rows_[i]->isSelected()) {
                target = rows_[i];
                break;
            }
        return;
    }
    // Above a row is the same place as below the one before it: above child 3 becomes below child
    // 2.
    above = false;
    if (parentRow != nullptr)
        target = index > 0 ? parentRow->childAt(index - 1) : parentRow;
    else
        target = index > 0 ? rows_[index - 1] : nullptr;
}

// The first rule that fails decides the message, so the order of the tests matters. No target
// means the end of the top level, which no rule refuses.
int VellLayerList::validateDrop(const DynArray<VellLayer*>& dragged, VellLayer* target, bool above, bool into) const {
    if (dragged.isEmpty()) return kDropAllowed;
    if (target == nullptr) return kDropAllowed;
    if (target->isSelected()) return kTargetSelected;
    // Render items have no hierarchy to protect, so none of the later rules apply to them.
    if (mode_ == kRenderQueue) return kDropAllowed;
    for (const VellLayer* row : dragged) {
        if (!isTopLevelNode(row)) continue;
        // Tracks go only above or below other tracks.
        if (into || !isTopLevelNode(target)) return kOnlyBesideTracks;
        // The test depends on the target alone, so one dragged track settles it for all.
        break;
    }
    bool targetIsGroup = false;
    TextBlock* targetBlock = blockOfRow(target, &targetIsGroup);
    SceneX* current = scene();
    for (const VellLayer* row : dragged) {
        TextBlock* block = blockOfRow(row, nullptr);
        if (targetIsGroup && targetBlock != nullptr && block == targetBlock && above) return kPartOfTextBlock;
        // Rows that stay within their own block pass, so glyphs can be reordered there.
        if (block != nullptr && block != targetBlock) {
            // A glyph leaves its block only with the block's own row.
            Object* groupObject = current != nullptr ? current->findObject(block->officialName()) : nullptr;
            bool groupDragged = false;
            for (const VellLayer* other : dragged) groupDragged = groupDragged || other->member() == groupObject;
            // The null test is needed besides groupDragged, because a dragged row without a member
            // would match a null groupObject.
            if (groupObject == nullptr || !groupDragged) return kPartOfTextBlock;
        }
    }
    if (!above && targetIsGroup) return kDropAllowed;
    // The drop point belongs to a text block here, so each dragged row must come from that same
    // block.
    if (targetBlock != nullptr) {
        for (const VellLayer* row : dragged) {
            TextBlock* block = blockOfRow(row, nullptr);
            if (block == nullptr) return kIntoTextGroup;
            if (block != targetBlock) return kPartOfTextBlock;
        }
    }
    // The top-level row just above the drop point, -1 when there is none.
    int aboveIndex = -1;
    // With the target at index 3, above gives 2 and below gives 3. A nested target matches no
    // top-level row and leaves -1, which skips the warp rules.
    for (int i = 0; i < rows_.count(); ++i)
        if (rows_[i] == target) aboveIndex = above ? i - 1 : i;
    for (const VellLayer* row : dragged)
        if (row->isLocked()) return kLockedRows;
    // A target inside a dragged row would end up holding its own ancestor.
    for (const VellLayer* row : dragged)
        if (row->containsRow(target)) return kInfiniteLoop;
    bool allWarps = true;
    // One other row makes the whole drag count as not warp, as when an object track brings its
    // warp tracks along.
    for (const VellLayer* row : dragged) allWarps = allWarps && row->isWarpTrack();
    if (aboveIndex >= 0) {
        // Warp tracks need a row above that accepts them; other rows may not land where both
        // neighbours are warp tracks, as that would cut a run in two.
        if (allWarps && !rows_[aboveIndex]->acceptsWarpBelow()) return kWarpTracksHere;
        if (!allWarps && aboveIndex + 1 < rows_.count() && rows_[aboveIndex]->isWarpTrack() &&
            rows_[aboveIndex + 1]->isWarpTrack())
            return kBetweenWarpTracks;
    }
    return kDropAllowed;
}
