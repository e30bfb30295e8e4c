// VellSceneView: which objects the view draws, draws as ghosts and lets be picked, and framing them.
#include "views/VellSceneView.h"

#include "extrude/ObjectX.h"
#include "scene/MemberKind.h"
#include "scene/Object.h"
#include "scene/ObjectP.h"
#include "scene/PortVariant.h"
#include "scene/SceneTextBlock.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"
#include "views/ViewManipulator.h"

namespace {

constexpr int kClassPrimitive = 1;
constexpr int kClassExtruded = 2;
constexpr int kClassCluster = 3;
constexpr int kShownList = 0;
constexpr int kGhostList = 1;

// The object a reference names now: the name table binds each member's name to the member itself.
Object* resolveObject(SceneX* scene, const NameRef& ref) {
    if (!scene || ref.isEmpty()) return nullptr;
    auto* member = static_cast<SceneMember*>(ref.target());
    return member && member->memberKind() == kMemberObject ? static_cast<Object*>(member) : nullptr;
}

// One layer-list row that takes part in the drawn lists, with its inherited state.
struct TakingRow {
    Object* object;
    bool visible, solo, soloGhost, locked;
};

void appendEntry(DynArray<NameRef>& list, DynArray<uint8_t>& locks, Object* object, bool locked) {
    list.append(object->nameRef());
    locks.append(locked ? 1 : 0);
}

} // namespace

void VellSceneView::rebuildDrawnMembers() {
    ViewDisplayState& s = displayState_;
    s.useMemberLists = useObjectLists_ != 0;
    s.drawMembers.clear();
    s.drawMemberNoPoints.clear();
    s.ghostMembers.clear();
    s.ghostMemberNoPoints.clear();
    SceneX* scene = context_.currentScene();
    DynArray<NameRef> rowMembers;
    if (context_.rowMembers(rowMembers) && rowMembers.count() > 0) {
        editedObjects_.clear();
        std::vector<TakingRow> rows;
        rows.reserve(static_cast<size_t>(rowMembers.count()));
        for (const NameRef& member : rowMembers) {
            Object* object = resolveObject(scene, member);
            if (!object) continue;
            if (hideNullObjects_ && isNullObject(object)) continue;
            if (translucentObjects_ && (!object->hasObjectFlag(kObjectSelectsAsUnit) ||
                                        object->classCode() == kClassCluster || object->classCode() == kClassPrimitive))
                continue;
            if (!includeNonUnitObjects_ && !object->isAnimationUnit()) continue;
            if (selectedOnly_ && !object->isSelected()) continue;
            const bool visible = editorVisibility_ ? object->isEditorVisible(true) : object->isVisible(true);
            const bool solo = editorVisibility_ ? object->isEditorSolo(true) : object->isSolo(true);
            const bool ghost = editorVisibility_ ? object->isEditorSoloGhost(true) : object->isSoloGhost(true);
            rows.push_back(TakingRow{object, visible, solo, ghost, object->isLocked(true)});
        }
        // Every list is given its room at once: a list growing one step at a time copies its references over
        // and over.
        const int taking = static_cast<int>(rows.size());
        for (DynArray<NameRef>* list : {&s.drawMembers, &s.ghostMembers}) list->reserve(taking);
        for (DynArray<uint8_t>* locks : {&s.drawMemberNoPoints, &s.ghostMemberNoPoints}) locks->reserve(taking);
        bool anySolo = false, anyGhost = false;
        for (const TakingRow& row : rows) {
            if (!row.visible || !(row.solo || row.soloGhost)) continue;
            appendEntry(s.drawMembers, s.drawMemberNoPoints, row.object, row.locked);
            anySolo = true;
            anyGhost = anyGhost || row.soloGhost;
        }
        DynArray<NameRef> pickList;
        pickList.reserve(taking);
        for (const TakingRow& row : rows) {
            if (!row.locked) pickList.append(row.object->nameRef());
            if ((!row.visible && !showHidden_) || row.solo || row.soloGhost) continue;
            if (!anySolo)
                appendEntry(s.drawMembers, s.drawMemberNoPoints, row.object, row.locked);
            else if (anyGhost)
                appendEntry(s.ghostMembers, s.ghostMemberNoPoints, row.object, row.locked);
        }
        if (manipulator_) manipulator_->setPickList(pickList);
        editedObjects_.reserve(s.drawMembers.count());
        for (const NameRef& ref : s.drawMembers)
            if (resolveObject(scene, ref)) editedObjects_.append(ref);
    } else {
        s.drawMembers = editedObjects_;
        // The drawn list is the edited one: what does not resolve leaves the edited list in place.
        int kept = 0;
        for (int i = 0; i < editedObjects_.count(); ++i)
            if (resolveObject(scene, editedObjects_[i])) {
                if (kept != i) editedObjects_[kept] = editedObjects_[i];
                ++kept;
            }
        if (kept < editedObjects_.count()) editedObjects_.removeAt(kept, editedObjects_.count() - kept);
    }
    indexDrawnLists();
}

void VellSceneView::indexDrawnLists() {
    drawnIndex_.clear();
    drawnIndex_.reserve(size_t(displayState_.drawMembers.count() + displayState_.ghostMembers.count()));
    const DynArray<NameRef>* lists[] = {&displayState_.drawMembers, &displayState_.ghostMembers};
    for (int list = kGhostList; list >= kShownList; --list)
        for (int i = lists[list]->count() - 1; i >= 0; --i) {
            const NameRef& ref = (*lists[list])[i];
            // The first place wins, shown before ghost, as a search from the front of the lists finds it.
            if (!ref.isEmpty()) drawnIndex_[ref.entry()] = DrawnPlace{list, i};
        }
}

bool VellSceneView::isShown(Object* object) const {
    if (!object) return false;
    const auto found = drawnIndex_.find(object->nameRef().entry());
    if (found == drawnIndex_.end()) return false;
    const DrawnPlace place = found->second;
    const ViewDisplayState& s = displayState_;
    const DynArray<NameRef>& list = place.list == kShownList ? s.drawMembers : s.ghostMembers;
    const DynArray<uint8_t>& locks = place.list == kShownList ? s.drawMemberNoPoints : s.ghostMemberNoPoints;
    if (locks.count() == list.count() && locks[place.index]) return false;
    if (translucentObjects_) return object->isVisible(true);
    return object->isVisible(true) && object->opacity() > 0.0;
}

Profile* VellSceneView::outlineProfileOf(Object* object) {
    if (!object || object->classCode() != kClassExtruded) return nullptr;
    return static_cast<ObjectX*>(object)->outlineProfile();
}

bool VellSceneView::isLocked(Object* object) const {
    return object && object->isLocked(true);
}

void VellSceneView::setObjects(const DynArray<AString>& names, bool fit) {
    SceneX* scene = context_.currentScene();
    editedObjects_.clear();
    editedObjects_.reserve(names.count());
    for (const AString& name : names)
        editedObjects_.append(NameRef(scene ? &scene->nameTable() : nullptr, name.cString()));
    rebuildDrawnMembers();
    // The bevel canvas edits the profiles it was given; its objects' outlines must not replace them.
    if (!bevelSwitches_.bevelMode) {
        editedProfiles_.clear();
        editedProfiles_.reserve(editedObjects_.count());
        for (const NameRef& ref : editedObjects_) {
            Object* object = resolveObject(scene, ref);
            editedProfiles_.append(object && isShown(object) ? outlineProfileOf(object) : nullptr);
        }
    }
    if (fit) fitView(false, nullptr, false);
    // No list draws the whole scene, so the whole scene is there to be clicked.
    if (manipulator_ && editedObjects_.isEmpty())
        manipulator_->clearPickList();
    else if (manipulator_)
        manipulator_->setPickList(editedObjects_);
}

// A cluster (a flag) builds its members anew when first asked for its bounds, deleting the ones it had: every
// cluster among the objects and their descendants is brought up to date before any of them is listed for the fit,
// which would otherwise read members the rebuild has deleted.
void VellSceneView::refreshClusterBounds(bool selectedOnly) {
    SceneX* scene = context_.currentScene();
    for (const NameRef& ref : editedObjects_) {
        Object* object = resolveObject(scene, ref);
        if (!object || (selectedOnly && !object->isSelected())) continue;
        if (object->classCode() == kClassCluster) object->localBounds(kVariantPreview);
        DynArray<NameRef> children;
        object->collectDescendantRefs(children, false);
        for (const NameRef& child : children)
            if (Object* c = resolveObject(scene, child); c && c->classCode() == kClassCluster)
                c->localBounds(kVariantPreview);
    }
}

void VellSceneView::fitView(bool selectedOnly, const DynArray<Vector3>* extraPoints, bool updateTextBlockSwitch) {
    refreshClusterBounds(selectedOnly);
    SceneX* scene = context_.currentScene();
    DynArray<DAGNode*> list;
    for (const NameRef& ref : editedObjects_) {
        Object* object = resolveObject(scene, ref);
        if (!object || (selectedOnly && !object->isSelected())) continue;
        list.append(object);
        DynArray<NameRef> children;
        object->collectDescendantRefs(children, false);
        for (const NameRef& child : children)
            if (Object* c = resolveObject(scene, child)) list.append(c);
    }
    bool single = true;
    if (list.count() > 1) {
        SceneTextBlock* block = nullptr;
        for (int i = list.count() - 1; i >= 0; --i) {
            auto* object = static_cast<Object*>(list[i]);
            if (object->classCode() == kClassPrimitive && isNullObject(object)) {
                if (object->isTopLevel() || isTextBlockNullObject(object)) {
                    list.removeAt(i, 1);
                    continue;
                }
                single = false;
            } else if (object->classCode() == kClassPrimitive) {
                single = false;
            } else if (object->classCode() == kClassExtruded) {
                SceneTextBlock* glyphBlock = nullptr;
                if (!object->getGlyphTextBlock(&glyphBlock) || (block && glyphBlock != block)) single = false;
                block = glyphBlock;
            } else {
                single = false;
            }
        }
    }
    if (updateTextBlockSwitch || framingTracksTextBlock_) singleTextBlock_ = single;
    auto* cam = manipulator_ ? static_cast<Camera*>(manipulator_->camera()) : nullptr;
    if (cam) cam->fitToMembers(list, 0.1, singleTextBlock_, translucentObjects_, extraPoints);
}
