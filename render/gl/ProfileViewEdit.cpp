// The edit state the profile view reads.
#include "render/gl/ProfileViewEdit.h"

#include "extrude/ObjectXStyle.h"

// Looks up boundaries and intervals for the profile view without changing the edit state. holds
// compares exactly and stops at the first larger value, so the list must stay ascending.
bool ProfileSplitList::holds(double parameter) const {
    for (const double p : parameters) {
        if (p == parameter) return true;
        if (p > parameter) return false;
    }
    return false;
}

ProfileProperty::ShapeIntervals* ProfileViewEdit::findElement(bool perimeter, int shapeIndex) const {
    if (!editedObject || shapeIndex < 0) return nullptr;
    return perimeter ? editedObject->perimPropertyAt(shapeIndex) : editedObject->holePropertyAt(shapeIndex);
}

const ProfileSplitList* ProfileViewEdit::splitsOf(bool perimeter, int shapeIndex) const {
    // Should a shape be listed twice on a side, the first list wins.
    for (const ProfileSplitList& list : perimeter ? perimeterSplits : holeSplits)
        if (list.shape == shapeIndex) return &list;
    return nullptr;
}
