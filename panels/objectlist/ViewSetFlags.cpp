#include "panels/objectlist/ViewSetFlags.h"

#include "panels/layers/VellLayer.h"
#include "scene/DAGNode.h"
#include "scene/SceneMember.h"
#include "toolkit/ovPictureButton.h"
#include "toolkit/ovTriPictureButton.h"

namespace view_set_flags {

namespace {

// The editor solo switch's states: off, solo, solo with the others ghosted.
constexpr int kEditorSoloOn = 1;
constexpr int kEditorSoloGhost = 2;

bool switchOn(const ovPictureButton* button, bool absent) {
    return button != nullptr ? button->isOn() : absent;
}

} // namespace

uint32_t storedBits() {
    return kNodeVisible | kNodeLocked | kNodeEditorVisible | kNodeEditorSolo | kNodeEditorSoloGhost |
           kNodeHierarchyOpen;
}

uint32_t flagWordOfRow(const VellLayer& row) {
    uint32_t word = 0;
    if (switchOn(row.visibilitySwitch(), true)) word |= kNodeVisible;
    if (switchOn(row.lockSwitch(), false)) word |= kNodeLocked;
    if (switchOn(row.editorVisibilitySwitch(), true)) word |= kNodeEditorVisible;
    const int solo = row.editorSoloSwitch() != nullptr ? row.editorSoloSwitch()->state() : 0;
    if (solo == kEditorSoloOn) word |= kNodeEditorSolo;
    if (solo == kEditorSoloGhost) word |= kNodeEditorSoloGhost;
    if (auto* node = dynamic_cast<DAGNode*>(row.member()); node != nullptr && node->hasNodeFlag(kNodeHierarchyOpen))
        word |= kNodeHierarchyOpen;
    return word;
}

void applyFlagWord(DAGNode& node, uint32_t word) {
    for (uint32_t bit = 1; bit != 0 && bit <= storedBits(); bit <<= 1)
        if ((storedBits() & bit) != 0) node.setNodeFlag(bit, (word & bit) != 0);
}

} // namespace view_set_flags
