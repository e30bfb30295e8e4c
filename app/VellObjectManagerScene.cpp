// VellObjectManager: operations on the scene's objects as a whole and on the selected units.
#include "animation/VellTrackManager.h"
#include "app/ObjectSceneEdits.h"
#include "app/OrvalisApp.h"
#include "app/VellPrefs.h"
#include "app/VellObjectManager.h"
#include "document/PlacementOperations.h"
#include "document/UndoSteps.h"
#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "scene/Group.h"
#include "scene/ObjectP.h"
#include "scene/SceneTextBlock.h"
#include "scene/SceneX.h"
#include "text/TextBlock.h"

#include <string>
#include <unordered_set>

namespace {

// Whether a selected unit above the object (below the root) makes it part of another unit; text nulls on the
// way up count only with per-segment tracks.
bool insideSelectedUnit(Object* object, bool perSegment) {
    // Starting at the parent keeps the object's own selection from counting. A selected text null
    // is passed over without per-segment tracks because centerSelectedObjects leaves such nulls
    // out as well; if it counted here, the characters below it would be dropped too and nothing of
    // the text would move.
    for (DAGNode* node = object->parent(); node != nullptr && !node->isRoot(); node = node->parent()) {
        if (node->memberKind() == kMemberObject && isTextBlockNullObject(static_cast<Object*>(node)) && !perSegment)
            continue;
        if (node->isSelected()) return true;
    }
    return false;
}

// How far the objects move together so that the centre of their combined bounds, descendants included, lies at
// the origin (in x and y only with keepDepth); nothing for objects without extent.
Vector3 centringShift(const DynArray<Object*>& objects, bool keepDepth) {
    Bounds3 all;
    for (Object* object : objects) all.extendByBounds(object->worldHierarchyBounds(0, false));
    // Minimum above maximum marks a box that no object has extended, whose centre would be
    // meaningless.
    if (objects.isEmpty() || all.xmin > all.xmax) return Vector3();
    // Bounds from -2 to 6 in x have their centre at 2 and give a shift of -2. With z from 10 to 20
    // the shift is -15, or 0 when the depth is kept.
    Vector3 shift = -all.center();
    if (keepDepth) shift.z = 0;
    return shift;
}

} // namespace

void VellObjectManager::evaluateAllGeometry(int variant) {
    SceneX* current = scene();
    if (current == nullptr) return;
    for (int i = 0; i < current->objectCount(); ++i) current->objectAt(i)->evaluateGeometry(variant, nullptr);
}

// Works in two passes whose order matters: objects without a track go first, and the text blocks
// are then judged by the characters that survive. Without a track manager nothing is purged, since
// every object would look orphaned.
void VellObjectManager::purgeOrphanObjects() {
    SceneX* current = scene();
    VellTrackManager* tracks = trackManager();
    if (current == nullptr || tracks == nullptr) return;
    // Runs backwards so that a removal does not shift the entries still to be visited. The extra
    // bound check covers a destroy that takes several objects along: if the count falls from 5 to
    // 2 at index 4, indexes 3 and 2 are skipped and the loop resumes at 1.
    for (int i = current->objectCount() - 1; i >= 0; --i) {
        if (i >= current->objectCount()) continue;
        Object* object = current->objectAt(i);
        if (tracks->trackOfObject(object) == nullptr) current->destroyMember(object);
    }
    std::unordered_set<SceneTextBlock*> withCharacters;
    for (int i = 0; i < current->objectCount(); ++i) {
        SceneTextBlock* block = nullptr;
        if (current->objectAt(i)->getGlyphTextBlock(&block)) withCharacters.insert(block);
    }
    for (int i = current->textBlockCount() - 1; i >= 0; --i) {
        auto* block = dynamic_cast<TextBlock*>(current->textBlockAt(i));
        // Only a TextBlock that has an editor block and no remaining character is destroyed; other
        // kinds of text block are left alone.
        if (block == nullptr || block->editorBlock() == nullptr || withCharacters.count(block) != 0) continue;
        current->destroyMember(block);
    }
}

// Moves only the topmost selected units. A child moved along with its parent and then again on its
// own would end up shifted twice.
void VellObjectManager::centerSelectedObjects(bool keepDepth) {
    SceneX* current = scene();
    if (current == nullptr) return;
    VellTrackManager* tracks = trackManager();
    const bool perSegment = tracks != nullptr && tracks->hasPerSegmentTrack();
    DynArray<Object*> units;
    SelectionCursor walk;
    while (Object* object = nextSelectedObject(walk)) {
        if (isTextBlockNullObject(object) && !perSegment) continue;
        if (!insideSelectedUnit(object, perSegment)) units.append(object);
    }
    const Vector3 shift = centringShift(units, keepDepth);
    // A selection that is already centred, or has no extent, moves nothing and so adds no undo
    // step.
    if (shift.x != 0 || shift.y != 0 || shift.z != 0) {
        DynArray<SceneMember*> recorded;
        // Tracks and selection must be recorded while the pivots still have their old positions.
        collectTracksAndSelection(current, recorded);
        recordMembersUndo(recorded, false);
        for (Object* object : units) moveWorldPivotTo(object, worldPivot(object) + shift);
    }
    // Without tracks the objects are arranged in sets, and the views follow the set just centred.
    if (tracks == nullptr && keepDepth) {
        OrvalisApp* app = OrvalisApp::instance();
        // The configured default group is used when preferences exist, otherwise 1.
        const int fallback = app != nullptr && app->prefs() != nullptr ? app->prefs()->settings().defaultGroup : 1;
        selectViewSet(current, centredViewSetNumber(units, currentObject_, fallback));
    }
}

// The set of the current object counts only when every centred object is a direct child of that
// same group. If one of three lies elsewhere, or the parent is the root or not named as a set, the
// fallback is returned.
int centredViewSetNumber(const DynArray<Object*>& centred, Object* current, int fallback) {
    DAGNode* group = current != nullptr ? current->parent() : nullptr;
    if (group == nullptr || group->isRoot() || !isGroupSetName(group->name()) || centred.isEmpty()) return fallback;
    for (Object* object : centred)
        if (object->parent() != group) return fallback;
    return groupSetNumber(group->name());
}

// Changes no style value itself; it records undo and then marks the styles of the selected
// extruded objects for update.
void VellObjectManager::touchSelectedStyles() {
    SceneX* current = scene();
    if (currentStyle_ == nullptr || current == nullptr) return;
    recordExtrudedObjectsUndo();
    SelectionCursor walk;
    while (ObjectXStyle* style = nextSelectedStyle(walk)) {
        markStyleForUpdate(style);
    }
}

// Gives each extruded object the style it already names, so that the name is looked up afresh, and
// marks all selected objects as changed. Undo is recorded first.
void VellObjectManager::refreshSelectedObjects() {
    SceneX* current = scene();
    if (currentObject_ == nullptr || current == nullptr) return;
    DynArray<SceneMember*> selected;
    collectSelection(current, selected);
    recordMembersUndo(selected, false);
    SelectionCursor walk;
    while (Object* object = nextSelectedObject(walk)) {
        if (object->classCode() == 2) {
            auto* extruded = static_cast<ObjectX*>(object);
            // A separate string is passed on, so the argument does not depend on the object's own
            // storage while its style is being set.
            const std::string styleName = extruded->styleName();
            extruded->setStyleByName(styleName.c_str());
            markStyleForUpdate(extruded->style());
        }
        object->markAllChanged();
    }
}

// Records the tracks, when there is a track manager, followed by the selected objects. Styles are
// not added here, so an edit that changes styles needs one of the collectors that include them.
void VellObjectManager::recordSelectedObjectsUndo() {
    SceneX* current = scene();
    if (current == nullptr) return;
    DynArray<SceneMember*> recorded;
    if (VellTrackManager* tracks = trackManager()) tracks->collectTracks(recorded, false);
    SelectionCursor walk;
    while (Object* object = nextSelectedObject(walk)) recorded.append(object);
    recordMembersUndo(recorded, false);
}

// Narrows the selection to its extruded objects and their styles, which is what a style edit
// touches. Callers run it before changing a style.
void VellObjectManager::recordExtrudedObjectsUndo() {
    SceneX* current = scene();
    if (current == nullptr) return;
    DynArray<SceneMember*> selected, extruded;
    collectSelection(current, selected);
    collectExtrudedObjectsWithStyles(selected, extruded);
    recordMembersUndo(extruded, true);
}
