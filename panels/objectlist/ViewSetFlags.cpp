/*
 * Converts between a list row's switches and one word of node flags. flagWordOfRow gathers the
 * word from a row and applyFlagWord puts it back on a node, both using the node's own flag bits.
 */
#include "panels/objectlist/ViewSetFlags.h"

#include "panels/layers/VellLayer.h"
#include "scene/DAGNode.h"
#include "scene/SceneMember.h"

namespace view_set_flags {

uint32_t storedBits() {
    return kNodeVisible | kNodeLocked | kNodeEditorVisible | kNodeEditorSolo | kNodeEditorSoloGhost |
           kNodeHierarchyOpen;
}

uint32_t flagWordOfRow(const VellLayer& row) {
    // The row's own answers, which a row not shown yet reads from the model without making its switches.
    uint32_t word = 0;
    if (row.isVisible()) word |= kNodeVisible;
    if (row.isLocked()) word |= kNodeLocked;
    if (row.isEditorVisible()) word |= kNodeEditorVisible;
    if (row.isEditorSolo()) word |= kNodeEditorSolo;
    if (row.isEditorGhost()) word |= kNodeEditorSoloGhost;
    // A row whose member is not a DAGNode leaves this bit clear.
    if (auto* node = dynamic_cast<DAGNode*>(row.member()); node != nullptr && node->hasNodeFlag(kNodeHierarchyOpen))
        word |= kNodeHierarchyOpen;
    return word;
}

void applyFlagWord(DAGNode& node, uint32_t word) {
    // Walks the bits upward; the zero test ends the loop if the shift runs off the top.
    for (uint32_t bit = 1; bit != 0 && bit <= storedBits(); bit <<= 1)
        if ((storedBits() & bit) != 0) node.setNodeFlag(bit, (word & bit) != 0);
}

} // namespace view_set_flags
