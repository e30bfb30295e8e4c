// Placeholder objects and groups for the names that animation presets and element groups read.
#include "animation/PresetMembers.h"

#include "foundation/NameTable.h"
#include "scene/Group.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"

// Finds a scene's object or group by name, or makes one when the name table has no entry for it or
// an entry with a null value.
bool nameIsFree(SceneX* scene, const char* name) {
    const NameEntry* entry = scene->nameTable().find(name);
    return entry == nullptr || entry->value == nullptr;
}

Object* objectOrPlaceholder(SceneX* scene, const char* name) {
    if (Object* object = scene->findObject(name)) return object;
    // The name may belong to a member of another kind, and null then tells the caller it is taken.
    if (!nameIsFree(scene, name)) return nullptr;
    return new ObjectP(scene, name);
}

Group* groupOrNew(SceneX* scene, const char* name) {
    if (Group* group = scene->findGroup(name)) return group;
    if (!nameIsFree(scene, name)) return nullptr;
    return new Group(scene, name);
}
