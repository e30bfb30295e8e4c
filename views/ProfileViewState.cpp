// The editing state of a profile view.
#include "views/ProfileViewState.h"

#include "extrude/ObjectXStyle.h"
#include "foundation/NameRef.h"

ProfileProperty::ShapeIntervals* ProfileViewState::findElement(bool perimeter, int index) const {
    if (style_ == nullptr || index < 0) return nullptr;
    return perimeter ? style_->perimPropertyAt(index) : style_->holePropertyAt(index);
}

int ProfileViewState::assignMaterial(int part, const NameRef& material) {
    if (style_ == nullptr) return -1;
    style_->assignMaterialByName(part, material.name(), true);
    return 0;
}
