// Asking the cache ahead for what drawing an object reads.
#include "render/gl/ObjectDrawPrefetch.h"

#include <cstdint>

#include "scene/DisplayGeometry.h"
#include "scene/MaterialStack.h"
#include "scene/Object.h"
#include "scene/ObjectDisplayGeometryPort.h"

namespace {

// How far ahead each stage runs: an object's own fields three draws ahead, what they point at two ahead (they are
// there by then), and what that points at one ahead.
constexpr size_t kFieldsAhead = 3;
constexpr size_t kPartsAhead = 2;
constexpr size_t kMeshAhead = 1;
constexpr uintptr_t kLine = 64;
// An object's fields with those of the kinds drawn most (a primitive's stacks and ports follow the object's own).
constexpr uintptr_t kFieldBytes = 1280;

void prefetchBytes(const void* start, uintptr_t bytes) {
    // Addresses as numbers: the range may run past the end of a smaller object, which a prefetch never reads.
    const auto first = reinterpret_cast<uintptr_t>(start);
    for (uintptr_t at = first; at < first + bytes; at += kLine) __builtin_prefetch(reinterpret_cast<const void*>(at));
}

// The port that Object::displayGeometry() reads for the variant, without evaluating it.
Object::DisplayGeometryPort* shownPort(Object& object, int variant) {
    const int v = object.effectiveVariant(variant);
    return object.displayGeometryPort(v == 0 ? 0 : (v == 2 ? 2 : 1));
}

void prefetchParts(Object& object, int variant) {
    if (Object::DisplayGeometryPort* port = shownPort(object, variant))
        prefetchBytes(port, sizeof(Object::DisplayGeometryPort));
    for (bool front : {true, false}) {
        const DynArray<MaterialStack>& stacks = object.materialStacks(front);
        if (stacks.count() > 0) prefetchBytes(&stacks[0], sizeof(MaterialStack) * uintptr_t(stacks.count()));
    }
}

void prefetchMesh(Object& object, int variant) {
    if (Object::DisplayGeometryPort* port = shownPort(object, variant)) {
        const auto* geometry = static_cast<const DisplayGeometry*>(port->value());
        if (geometry->drawMesh) prefetchBytes(geometry->drawMesh, sizeof(PackedObjDB));
    }
    const DynArray<MaterialStack>& stacks = object.materialStacks(true);
    for (int i = 0; i < stacks.count(); ++i)
        if (const MaterialStackItem* item = stacks[i].item(0)) prefetchBytes(item, sizeof(MaterialStackItem));
}

} // namespace

void ObjectDrawPrefetch::beforeDrawing(size_t k) const {
    if (Object* object = at(k + kFieldsAhead)) prefetchBytes(object, kFieldBytes);
    if (Object* object = at(k + kPartsAhead)) prefetchParts(*object, variant_);
    if (Object* object = at(k + kMeshAhead)) prefetchMesh(*object, variant_);
}
