// Small pieces the object manager's edits share.
#include "app/ObjectSceneEdits.h"

#include "animation/VellTrackManager.h"
#include "app/VellObjectManager.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/ObjectX.h"
#include "scene/DAGNode.h"
#include "scene/Group.h"
#include "scene/SceneX.h"

#include <cstdio>
#include <unordered_set>

// Appends without clearing, so callers can put other members in the list first. A null scene adds
// nothing.
void collectSelection(SceneX* scene, DynArray<SceneMember*>& out) {
    if (scene == nullptr) return;
    for (int i = 0; i < scene->selectionCount(); ++i) out.append(scene->selectionAt(i));
}

namespace {

// Adds the styles of the extruded objects from index from onward. A style shared by two objects
// goes in once: A and B with style S give A, B, S.
void appendStylesOf(DynArray<SceneMember*>& list, int from, std::unordered_set<SceneMember*>& listed) {
    // The end is fixed before the loop because the loop appends to the same list; the styles it
    // adds are not scanned themselves.
    const int end = list.count();
    for (int i = from; i < end; ++i) {
        SceneMember* member = list[i];
        // Class code 2 is what makes the cast to ObjectX below valid.
        if (member->memberKind() != kMemberObject || static_cast<Object*>(member)->classCode() != 2) continue;
        ObjectXStyle* style = static_cast<ObjectX*>(member)->style();
        if (style != nullptr && listed.insert(style).second) list.append(style);
    }
}

// Walks groups depth first, so extruded objects come out in child order. The shared set keeps an
// object reached twice, directly and through its group, from being listed twice.
void appendExtruded(const DynArray<SceneMember*>& members, DynArray<SceneMember*>& out,
                    std::unordered_set<SceneMember*>& listed) {
    for (SceneMember* member : members) {
        if (member == nullptr) continue;
        if (member->memberKind() == kMemberObject && static_cast<Object*>(member)->classCode() == 2) {
            if (listed.insert(member).second) out.append(member);
        } else if (member->memberKind() == kMemberGroup) {
            auto* group = static_cast<Group*>(member);
            DynArray<SceneMember*> children;
            for (int c = 0; c < group->childCount(false); ++c) children.append(group->childAt(c));
            appendExtruded(children, out, listed);
        }
    }
}

} // namespace

void collectSelectionWithStyles(SceneX* scene, DynArray<SceneMember*>& out) {
    // Entries the caller already had stay in front. They count as listed for the walk and the
    // styles, but their own styles are not added.
    const int from = out.count();
    std::unordered_set<SceneMember*> listed(out.begin(), out.end());
    collectSelection(scene, out);
    // The selection has to be in the set before the walk's results are merged, or a selected
    // object would appear a second time.
    for (int i = from; i < out.count(); ++i) listed.insert(out[i]);
    DynArray<SceneMember*> walked;
    expandSelectionToObjects(walked, scene, true);
    for (SceneMember* member : walked)
        if (listed.insert(member).second) out.append(member);
    appendStylesOf(out, from, listed);
}

void collectExtrudedObjectsWithStyles(const DynArray<SceneMember*>& members, DynArray<SceneMember*>& out) {
    const int from = out.count();
    std::unordered_set<SceneMember*> listed(out.begin(), out.end());
    appendExtruded(members, out, listed);
    appendStylesOf(out, from, listed);
}

void collectTracksAndSelection(SceneX* scene, DynArray<SceneMember*>& out) {
    if (VellTrackManager* tracks = VellObjectManager::trackManager()) tracks->collectTracks(out, false);
    collectSelectionWithStyles(scene, out);
}

void markStyleForUpdate(ObjectXStyle* style) {
    if (style != nullptr) style->pushSettings();
}

// The copy is cut to 255 characters and a terminator. The scene is used without a test, so it must
// not be null.
void freeMemberName(SceneX* scene, const char* base, char (&out)[256]) {
    std::snprintf(out, sizeof out, "%s", base);
    if (scene->findMember(out) != nullptr) scene->makeUniqueName(out);
}

Vector3 worldPivot(DAGNode* node) {
    return node->worldMatrix().transformPoint(node->transform().pivot());
}

void moveWorldPivotTo(DAGNode* node, const Vector3& point) {
    Transform& placement = node->transform();
    // With the translation at x = 5, the world pivot at x = 8 and the point at x = 10, the
    // difference is 2 and the new translation is 7. The pivot is measured before setTranslate
    // changes the matrix.
    placement.setTranslate(placement.translate() + (point - worldPivot(node)));
    node->pushSettings();
}
