// SceneGrowthMark: the member lists' lengths before a command that only adds, and taking the additions back.
#include "scene/SceneGrowthMark.h"

#include "scene/SceneMember.h"
#include "scene/SceneX.h"

SceneGrowthMark::SceneGrowthMark(SceneX* scene) : scene_(scene) {
    if (scene_ == nullptr) return;
    for (int kind = 0; kind < kKindCount; ++kind)
        if (DynArray<SceneMember*>* list = scene_->listForKind(kind)) lengths_[kind] = list->count();
}

void SceneGrowthMark::takeBack() {
    if (scene_ == nullptr) return;
    scene_->clearSelection(false);
    // Objects before the members they use; within a list the newest first, so that a node's children (made
    // after it) go before it and nothing is deleted twice. A member's destructor takes it off its list.
    const int order[] = {kMemberTrack,    kMemberTextBlock, kMemberObject,   kMemberLight,
                         kMemberCamera,   kMemberGroup,     kMemberProfile,  kMemberObjectStyle,
                         kMemberMaterial, kMemberImageMap,  kMemberImageFile};
    for (const int kind : order) {
        DynArray<SceneMember*>* list = scene_->listForKind(kind);
        if (list == nullptr) continue;
        while (list->count() > lengths_[kind]) {
            SceneMember* newest = (*list)[list->count() - 1];
            const int before = list->count();
            delete newest;
            // A member that did not take itself off its list is taken off here, so the loop always ends.
            if (list->count() == before) list->removeAt(list->count() - 1, 1, false);
        }
    }
}
