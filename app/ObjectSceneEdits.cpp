// Small pieces the object manager's edits share.
#include "app/ObjectSceneEdits.h"

#include "animation/VellTrackManager.h"
#include "app/VellObjectManager.h"
#include "extrude/ObjectXStyle.h"
#include "scene/DAGNode.h"
#include "scene/SceneX.h"

#include <cstdio>

void collectSelection(SceneX* scene, DynArray<SceneMember*>& out) {
    if (scene == nullptr) return;
    for (int i = 0; i < scene->selectionCount(); ++i) out.append(scene->selectionAt(i));
}

void collectTracksAndSelection(SceneX* scene, DynArray<SceneMember*>& out) {
    if (VellTrackManager* tracks = VellObjectManager::trackManager()) tracks->collectTracks(out, false);
    collectSelection(scene, out);
}

void markStyleForUpdate(ObjectXStyle* style) {
    if (style != nullptr) style->pushSettings();
}

void freeMemberName(SceneX* scene, const char* base, char (&out)[256]) {
    std::snprintf(out, sizeof out, "%s", base);
    if (scene->findMember(out) != nullptr) scene->makeUniqueName(out);
}

Vector3 worldPivot(DAGNode* node) {
    return node->worldMatrix().transformPoint(node->transform().pivot());
}

void moveWorldPivotTo(DAGNode* node, const Vector3& point) {
    Transform& placement = node->transform();
    placement.setTranslate(placement.translate() + (point - worldPivot(node)));
    node->pushSettings();
}
