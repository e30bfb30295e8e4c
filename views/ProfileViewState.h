// The editing state of a profile view (the Object Drawing panel's and the Material Splits panel's): what the
// bevel profile view draws from, and the perimeter and hole elements of the edited style through which materials
// are split along a bevel.
#pragma once

#include "render/gl/ProfileViewEdit.h"

class NameRef;

class ProfileViewState : public ProfileViewEdit {
public:
    // 0 after the named material went to that part of the edited style, -1 when no style is edited.
    int assignMaterial(int part, const NameRef& material);
};
