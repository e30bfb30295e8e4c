// The first material of an object's part, as the model writers name it.
#include "exchange/PartMaterials.h"

#include "scene/MaterialStack.h"
#include "scene/Object.h"

SceneMaterial* firstPartMaterial(Object* object, int part) {
    MaterialStack* stack = object->ensureMaterialStack(part, true);
    return stack ? stack->firstMaterial() : nullptr;
}
