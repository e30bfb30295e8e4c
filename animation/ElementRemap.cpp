// Lookups of the correspondence between a track's elements and another track's.
#include "animation/ElementRemap.h"

int ElementRemap::sourceObjectIndex(const SceneMember* member) const {
    if (!member) return -1;
    for (int i = 0; i < sourceObjects.count(); ++i)
        if (sourceObjects[i] == member) return i;
    return -1;
}

SceneMember* ElementRemap::targetObjectAt(int index) const {
    return index >= 0 && index < targetObjects.count() ? targetObjects[index] : nullptr;
}

int ElementRemap::sourceGroupIndex(const SceneMember* member) const {
    if (!member) return -1;
    for (int i = 0; i < sourceGroups.count(); ++i)
        if (sourceGroups[i] == member) return i < static_cast<int>(targetGroupNames.size()) ? i : -1;
    return -1;
}
