// The plain answers of a layer list's host, for a list that works on its scene alone.
#include "panels/layers/VellLayerListHost.h"

#include <string>

#include "panels/layers/LayerRowModel.h"
#include "scene/DAGNode.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"

namespace {
constexpr int kPlainNull = 0;
} // namespace

// Leaves the new group as the scene's only selection, so a caller that still needs the old
// selection must copy it first, as groupSelectedRows does. Without a scene it returns null.
Object* VellLayerListHost::createGroupNull() {
    SceneX* current = scene();
    if (current == nullptr) return nullptr;
    const std::string name = layer_model::uniqueMemberName(current, "Group.");
    ObjectP* made = ObjectP::createNullObject(current, name.c_str(), kPlainNull);
    made->setPrimitiveType(kPrimitiveGroupNull);
    current->clearSelection(true);
    current->addToSelection(made, {.notify = true});
    return made;
}

// A null object leaves the selection as it was, but an object for which nothing is collected ends
// with an empty selection.
void VellLayerListHost::selectDescendants(Object* object) {
    SceneX* current = scene();
    if (current == nullptr || object == nullptr) return;
    DynArray<DAGNode*> below;
    object->collectDescendants(below, true);
    current->clearSelection(true);
    for (DAGNode* node : below) current->addToSelection(node, {.notify = true});
}
