#pragma once

#include "extrude/ProfileProperty.h"

class NameRef;
class ObjectXStyle;

// The editing state of a profile view (the Object Drawing panel's and the Material Splits panel's): the style
// it edits, and the perimeter and hole elements of that style through which materials are split along a bevel.
class ProfileViewState {
public:
    // The style the view edits, or null.
    ObjectXStyle* editedObject() const { return style_; }
    void setEditedObject(ObjectXStyle* style) { style_ = style; }
    // The perimeter (or hole) element of that index of the edited style; null without one.
    ProfileProperty::ShapeIntervals* findElement(bool perimeter, int index) const;
    // 0 after the named material went to that part of the edited style, -1 when no style is edited.
    int assignMaterial(int part, const NameRef& material);

private:
    ObjectXStyle* style_ = nullptr;
};
