#include "views/ProfileViewState.h"

#include "extrude/ObjectXStyle.h"
#include "foundation/NameRef.h"

int ProfileViewState::assignMaterial(int part, const NameRef& material) {
    if (editedObject == nullptr) return -1;
    editedObject->assignMaterialByName(part, material.name(), true);
    return 0;
}
