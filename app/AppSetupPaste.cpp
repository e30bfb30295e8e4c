// The set-up window's object clipboard: Copy hands the selected objects to the application's scrap, Paste puts
// them (or the copied curves) back into the current scene on the current track, selected.
#include "app/AppSetupActions.h"

#include "animation/AnimElementCache.h"
#include "animation/AnimTrack.h"
#include "animation/VellTrackManager.h"
#include "app/CommandMemory.h"
#include "app/ObjectPanels.h"
#include "app/OrvalisApp.h"
#include "app/SetupPanelKinds.h"
#include "app/VellFrameManager.h"
#include "app/VellObjectManager.h"
#include "app/VellPrefs.h"
#include "document/UndoSteps.h"
#include "extrude/ObjectX.h"
#include "extrude/Profile.h"
#include "geometry/InputProfile2.h"
#include "panels/VellObjectPanels.h"
#include "panels/VellTrackControl.h"
#include "scene/ObjectP.h"
#include "scene/Root.h"
#include "scene/SceneGrowthMark.h"
#include "scene/SceneX.h"
#include "toolkit/ovAlert.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>

namespace kinds = setup_panels;

namespace {

// Copying stores the selection in the scrap; pasting runs one ObjectPaste, whose run() drives the
// steps and whose fields carry the state between them. Pasted members and their scrap sources are
// kept in parallel arrays, so a step that drops an entry from one drops it from the other. The
// members are walked from last to first: old sets are dissolved, outlines may be merged into a
// curve target, and the rest are moved, selected and put on the current track. Only then are
// missing tracks made, track parents taught and element caches handed over. A paste that runs out
// of memory is taken back by pasteObjects.
constexpr const char* kZeroOffsetQuestion =
    "Pasting a curve directly on top of another curve without an offset may cause problems.\r\rWould you like to "
    "paste with a small offset or cancel the paste?";
// Curves pasted on top of their sources without an offset of their own move by this much instead.
constexpr double kNudgeX = 1.0, kNudgeY = -1.0;

struct Offset {
    double dx = 0, dy = 0, dz = 0;
};

// Looks at the direct parent only; a selected grandparent does not count.
bool selectedParent(SceneX& scene, DAGNode* node) {
    DAGNode* parent = node->parent();
    return parent != nullptr && scene.isSelected(parent);
}

// The first extruded object of the selection whose parent is not selected.
ObjectX* pasteTarget(SceneX& scene) {
    for (int i = 0; i < scene.selectionCount(); ++i) {
        auto* object = dynamic_cast<ObjectX*>(scene.selectionAt(i));
        if (object != nullptr && !selectedParent(scene, object)) return object;
    }
    // Null leads chooseCurveTarget to create a new vector object for pasted curves.
    return nullptr;
}

// A top-level node of an older layout named "Set " and a digit, which grouped objects.
bool isPastedSet(Object* member) {
    // "Set 1" and "Set 12" match, "Set A" and "Settings" do not. Once the first four characters
    // match, name[4] is at worst the terminator, which is no digit.
    const char* name = member->name();
    return member->isTopLevel() && std::strncmp(name, "Set ", 4) == 0 &&
           std::isdigit(static_cast<unsigned char>(name[4]));
}

// An extruded object moves its outline in x and y and its translation in z; a text null its pivot; any other
// object its translation.
void moveByOffset(Transform& transform, Object* member, const Offset& offset) {
    const Vector3& pivot = transform.pivot();
    const Vector3& at = transform.translate();
    // Only a transform is at hand here, so the x and y of an extruded object go into its pivot;
    // movePastedMember shifts the outline curves themselves.
    if (dynamic_cast<ObjectX*>(member) != nullptr) {
        transform.setPivot(Vector3(pivot.x + offset.dx, pivot.y + offset.dy, pivot.z));
        transform.setTranslate(Vector3(at.x, at.y, at.z + offset.dz));
    } else if (isTextBlockNullObject(member)) {
        transform.setPivot(Vector3(pivot.x + offset.dx, pivot.y + offset.dy, pivot.z + offset.dz));
    } else {
        transform.setTranslate(Vector3(at.x + offset.dx, at.y + offset.dy, at.z + offset.dz));
    }
}

// Same three cases as moveByOffset, applied to the member itself. With the offset (50, -50, 0) an
// extruded object has its input curves shifted by 50 and -50, while its translation keeps x and y
// and gains 0 in z.
void movePastedMember(Object* member, const Offset& offset) {
    if (auto* extruded = dynamic_cast<ObjectX*>(member)) {
        if (Profile* outline = extruded->outlineProfile()) {
            if (InputProfile2* input = outline->inputProfile()) input->translate(offset.dx, offset.dy);
            outline->refreshInputProfile();
        }
        const Vector3& at = member->transform().translate();
        member->transform().setTranslate(Vector3(at.x, at.y, at.z + offset.dz));
    } else if (isTextBlockNullObject(member)) {
        const Vector3& pivot = member->transform().pivot();
        member->transform().setPivot(Vector3(pivot.x + offset.dx, pivot.y + offset.dy, pivot.z + offset.dz));
    } else {
        const Vector3& at = member->transform().translate();
        member->transform().setTranslate(Vector3(at.x + offset.dx, at.y + offset.dy, at.z + offset.dz));
    }
}

void takeOutlineShapes(ObjectX* object, DynArray<CompositeCurve2>& curves) {
    // Emptied before the checks, so an object without an outline yields no curves rather than
    // those of the member handled before it.
    curves.setCount(0);
    Profile* outline = object->outlineProfile();
    InputProfile2* input = outline != nullptr ? outline->inputProfile() : nullptr;
    if (input == nullptr) return;
    for (int i = 0; i < input->shapeCount(); ++i) curves.append(input->shapes[i]);
}

} // namespace

bool AppSetupActions::copyObjects(SceneX& scene) {
    DynArray<Object*> objects;
    for (int i = 0; i < scene.selectionCount(); ++i)
        if (auto* object = dynamic_cast<Object*>(scene.selectionAt(i))) objects.appendUnique(object);
    // Nothing suitable selected leaves the scrap's earlier content in place.
    if (objects.isEmpty()) return false;
    scrap_.copyObjects(objects);
    return true;
}

bool AppSetupActions::clipboardHasContent() {
    // Either kind is enough, as run() also pastes curves when there are no objects.
    return scrap_.hasObjects() || scrap_.curveScrap().count() > 0;
}

namespace {

// One paste into the current scene; the steps follow the order in which the pasted members settle.
class ObjectPaste {
public:
    // Needs a current scene, since it is dereferenced here; pasteObjects checks that first.
    ObjectPaste(OrvalisApp& app, ObjectScrap& scrap, bool& askZeroOffset)
        : scrap_(scrap), askZeroOffset_(askZeroOffset), scene_(*app.sceneManager().currentScene()),
          objects_(app.objectManager()) {
        // The track manager is used only while it shows the scene pasted into. Otherwise tracks_
        // stays null and the track steps are skipped.
        if (VellTrackManager* tracks = &app.trackManager(); tracks->currentScene() == &scene_) tracks_ = tracks;
        if (VellPrefs* prefs = app.prefs()) {
            const double* offset = prefs->settings().duplicationOffset.data();
            offset_ = Offset{offset[0], offset[1], offset[2]};
        }
    }

    bool run(bool offset, bool newLayer);

private:
    void findCurrentTrack();
    void settlePastedSets();
    bool chooseCurveTarget(bool newLayer);
    void mergeCurves(bool offset);
    void placeOnTrack(Object* member);
    SceneMember* trackParentOf(Object* member) const;
    void teachTrackParent(SceneMember* member, SceneMember* parent);
    void teachTrackParents();
    void placeSet(int index);
    void handOverElementCaches(bool offset);

    ObjectScrap& scrap_;
    // Refers to the flag of AppSetupActions, so clearing it in mergeCurves lasts beyond this
    // paste.
    bool& askZeroOffset_;
    SceneX& scene_;
    VellObjectManager* objects_;
    VellTrackManager* tracks_ = nullptr;
    // Holds when there are no preferences; otherwise the constructor replaces it by their
    // duplication offset.
    Offset offset_{50, -50, 0};
    int trackIndex_ = -1;
    SceneMember* trackCarrier_ = nullptr;
    SceneMember* trackNode_ = nullptr;
    ObjectX* target_ = nullptr;
    // Stays null when the scrap holds no curves, and extruded members are then pasted as objects
    // instead of being merged.
    ObjectX* curveTarget_ = nullptr;
    DynArray<Object*> pasted_;
    // Beside each pasted member, the parent its track animates it under.
    DynArray<SceneMember*> trackParents_;
    // The scrap's objects, index for index beside pasted_.
    DynArray<Object*> sources_;
    DynArray<Object*> sets_;
    // First the scrap's curves, later refilled with the outline of each extruded member that is
    // merged.
    DynArray<CompositeCurve2> curves_;
    // Set when a pasted unit finds no current track; run() makes the tracks after the walk.
    bool newTracks_ = false;
};

void ObjectPaste::findCurrentTrack() {
    if (tracks_ == nullptr) return;
    tracks_->currentTrackControl(&trackIndex_, &trackCarrier_, false, true);
    // With no valid current track trackNode_ stays null, and trackParentOf then gives null for
    // members under the root.
    if (trackIndex_ >= 0 && trackIndex_ < tracks_->trackCount())
        trackNode_ = tracks_->track(trackIndex_)->trackNodeMember();
}

// Sets of older layouts hand their children to their own parent, each child taking the set's placement.
void ObjectPaste::settlePastedSets() {
    for (int i = pasted_.count() - 1; i >= 0; --i) {
        Object* set = pasted_[i];
        if (set == nullptr || !isPastedSet(set)) continue;
        DAGNode* parent = set->parent();
        DynArray<DAGNode*> children;
        set->collectDescendants(children, false);
        for (DAGNode* child : children) {
            // Only direct children move up; deeper ones stay with their own parent.
            if (child->parent() != set) continue;
            if (parent != nullptr) child->setParentByName(parent->name());
            child->transform() = set->transform();
        }
        // The set is only noted here. The walk in run() deletes it through placeSet, after its
        // placement has been passed on.
        sets_.append(set);
    }
}

bool ObjectPaste::chooseCurveTarget(bool newLayer) {
    // Without curves the old selection is dropped, so that placeOnTrack builds up a selection of
    // the pasted members.
    if (curves_.isEmpty()) {
        scene_.clearSelection(true);
        return true;
    }
    // An extruded object selected before the paste takes the curves, unless a new layer was asked
    // for.
    if (!newLayer && target_ != nullptr) {
        curveTarget_ = target_;
        return true;
    }
    if (objects_ != nullptr) curveTarget_ = objects_->createVectorObjectCommand(false, false, 0);
    return curveTarget_ != nullptr;
}

void ObjectPaste::mergeCurves(bool offset) {
    // Depth is ignored: an offset of (0, 0, 20) still counts as none, because curves move only in
    // x and y.
    const bool noOffset = offset_.dx == 0 && offset_.dy == 0;
    // Asked only when an offset was wanted but is zero and the flag still stands. Any answer other
    // than the first button, "Paste", leaves the target's outline unchanged.
    if (askZeroOffset_ && offset && noOffset &&
        ovAlert(nullptr, kZeroOffsetQuestion, "Paste", "Don't Paste", nullptr, 0, "") != 1)
        return;
    if (curveTarget_ == nullptr && objects_ != nullptr)
        curveTarget_ = objects_->createVectorObjectCommand(false, false, 0);
    Profile* outline = curveTarget_ != nullptr ? curveTarget_->outlineProfile() : nullptr;
    InputProfile2* input = outline != nullptr ? outline->inputProfile() : nullptr;
    if (input == nullptr) return;
    outline->deselectAllPoints();
    for (const CompositeCurve2& curve : curves_) {
        // The reference is taken anew for each curve and not used past the next append, which may
        // move the array's elements.
        CompositeCurve2& shape = input->shapes[input->shapes.append(CompositeCurve2())];
        shape.assign(curve);
        // The source's mirror setting, brought along by assign, is dropped.
        shape.mirror = 0;
        // With a zero offset a point at (10, 20) lands on (11, 19), and the question is not asked
        // again; with (50, -50) it lands on (60, -30).
        if (offset && noOffset) {
            shape.translate(kNudgeX, kNudgeY);
            askZeroOffset_ = false;
        } else if (offset) {
            shape.translate(offset_.dx, offset_.dy);
        }
        shape.startAtGap();
        shape.detectClosedCurves();
        shape.shapeSelected = 1;
        PointRefList points;
        shape.collectPoints(points, true);
    }
    // Curves that do not connect become shapes of their own.
    outline->separatePieces();
    outline->removeDegenerateEndCurves();
    // The calls before may have changed the list of shapes, so closed curves are looked for again
    // over all of them, with the count read afresh.
    for (int i = 0; i < input->shapeCount(); ++i) input->shapes[i].detectClosedCurves();
    outline->refreshInputProfile();
}

// Dissolves one old set: its placement passes to the track's carrier before the set is deleted.
// Its children were given to its parent in settlePastedSets, which has to run first.
void ObjectPaste::placeSet(int index) {
    Object* set = pasted_[index];
    if (auto* carrier = dynamic_cast<Object*>(trackCarrier_)) carrier->transform() = set->transform();
    // Both arrays lose the same index, which keeps the later members beside their sources.
    pasted_.removeAt(index, 1);
    if (index < sources_.count()) sources_.removeAt(index, 1);
    delete set;
    if (tracks_ != nullptr) {
        VellTrackManager::PoseEdit edit;
        edit.allObjects = true;
        edit.showMessage = false;
        tracks_->applyPoseEdit(edit);
    }
}

// A member hanging straight under the root is animated under the current track's node, any other under its
// parent.
SceneMember* ObjectPaste::trackParentOf(Object* member) const {
    DAGNode* parent = member->parent();
    if (parent == nullptr || parent == static_cast<DAGNode*>(scene_.root())) return trackNode_;
    return parent;
}

// A member for which the track manager gives no track control is passed over. The parent may be
// null, and is recorded for the current frame.
void ObjectPaste::teachTrackParent(SceneMember* member, SceneMember* parent) {
    if (tracks_ == nullptr) return;
    const int row = tracks_->trackControlOfObject(member);
    if (AnimTrack* track = tracks_->trackControl(row))
        VellTrackControl(track).setObjectParent(member, parent, tracks_->currentFrame());
}

// Runs after the missing tracks were made, so members that had none in placeOnTrack get their
// parent here.
void ObjectPaste::teachTrackParents() {
    // Nothing is left in pasted_ when only curves came in or every member was merged. The curve
    // target is then taught instead, with null standing for the root.
    if (pasted_.isEmpty()) {
        if (curveTarget_ != nullptr) {
            DAGNode* parent = curveTarget_->parent();
            teachTrackParent(curveTarget_, parent == static_cast<DAGNode*>(scene_.root()) ? nullptr : parent);
        }
        return;
    }
    for (int i = 0; i < pasted_.count() && i < trackParents_.count(); ++i)
        teachTrackParent(pasted_[i], trackParents_[i]);
}

void ObjectPaste::placeOnTrack(Object* member) {
    // Children are selected too, although only units are moved to the track.
    scene_.addToSelection(member, SelectionOptions{true, true, true});
    // Children go with the member they hang under; only the pasted units join the track themselves.
    const bool unit = member->parent() == static_cast<DAGNode*>(scene_.root()) ||
                      pasted_.indexOf(static_cast<Object*>(member->parent())) < 0;
    if (!unit) return;
    if (tracks_ != nullptr && trackIndex_ >= 0) {
        DynArray<SceneMember*> list;
        list.append(member);
        tracks_->moveObjectsToTrack(trackIndex_, list, trackCarrier_, true, true);
        if (AnimTrack* track = tracks_->track(trackIndex_))
            VellTrackControl(track).setObjectParent(member, trackParentOf(member), tracks_->currentFrame());
    } else {
        newTracks_ = true;
    }
}

// Copies of objects of this scene take their sources' start and tweak placements, the tweak moved with them.
void ObjectPaste::handOverElementCaches(bool offset) {
    if (tracks_ == nullptr) return;
    // Pasted in place, the offset is zero and the tweak passes over unchanged.
    const Offset moved = offset ? offset_ : Offset{};
    for (int i = 0; i < sources_.count() && i < pasted_.count(); ++i) {
        // The source is looked up by name in this scene; if the name is not found, or either side
        // has no cache, the pair is skipped.
        Object* source = scene_.findObject(sources_[i]->name());
        AnimElementCache* from = source != nullptr ? tracks_->elementCacheOfObject(source) : nullptr;
        AnimElementCache* to = tracks_->elementCacheOfObject(pasted_[i]);
        if (from == nullptr || to == nullptr) continue;
        to->setStartTransform(from->startTransform());
        // Works on a copy, so the source keeps its tweak. For a plain object a tweak translation
        // of (10, 0, 0) becomes (60, -50, 0) with the offset (50, -50, 0).
        Transform placement = from->tweak();
        moveByOffset(placement, pasted_[i], moved);
        to->setTweak(placement);
    }
    tracks_->reevaluateTracks();
}

bool ObjectPaste::run(bool offset, bool newLayer) {
    recordSelectionUndo(&scene_, true);
    int firstNew = scene_.objectCount();
    findCurrentTrack();
    // Chosen before the paste, while the selection is still the user's.
    target_ = pasteTarget(scene_);
    scrap_.paste(pasted_, &scene_, offset);
    // Goes backwards so that a removal does not shift the entries still to be visited.
    for (int i = pasted_.count() - 1; i >= 0; --i)
        if (pasted_[i] == nullptr) pasted_.removeAt(i, 1);
    scrap_.objects(sources_);
    // Dropped nulls break the pairing by index: three sources with two pasted members give false,
    // and no caches are handed over. Read before the walk, which shortens both arrays.
    const bool allPasted = !pasted_.isEmpty() && pasted_.count() == sources_.count();
    settlePastedSets();
    curves_ = scrap_.curveScrap();
    if (pasted_.isEmpty() && curves_.isEmpty()) return false;
    // Fixed before the walk, because merging can empty pasted_ as well, and the curves would then
    // be merged a second time.
    const bool curvesOnly = pasted_.isEmpty();
    if (!chooseCurveTarget(newLayer)) return false;
    if (!curves_.isEmpty()) firstNew = scene_.objectCount();

    // Backwards, since sets and merged members are removed at i and the lower indices must stay
    // valid. Neither adds to trackParents_, so after the reversal that array matches what is left
    // in pasted_.
    for (int i = pasted_.count() - 1; i >= 0; --i) {
        Object* member = pasted_[i];
        if (sets_.indexOf(member) >= 0) {
            placeSet(i);
            continue;
        }
        if (curveTarget_ != nullptr && dynamic_cast<ObjectX*>(member) != nullptr) {
            takeOutlineShapes(static_cast<ObjectX*>(member), curves_);
            pasted_.removeAt(i, 1);
            if (i < sources_.count()) sources_.removeAt(i, 1);
            mergeCurves(offset);
        } else {
            if (offset) movePastedMember(member, offset_);
            trackParents_.append(trackParentOf(member));
        }
        placeOnTrack(member);
    }
    if (curvesOnly) mergeCurves(offset);
    // The walk went from the last member to the first.
    std::reverse(trackParents_.begin(), trackParents_.end());
    if (!pasted_.isEmpty()) scene_.moveToFront(pasted_[0]);

    SceneMember* newTrackNode = nullptr;
    if (newTracks_ && tracks_ != nullptr) {
        tracks_->createTracksForObjects(firstNew, false);
        // The last track's node becomes the selection further down, in place of the single
        // members.
        if (tracks_->trackCount() > 0) newTrackNode = tracks_->track(tracks_->trackCount() - 1)->trackNodeMember();
    }
    teachTrackParents();
    if (objects_ != nullptr) {
        objects_->linkTextBlocks(&scene_);
        if (newTrackNode != nullptr) scene_.selectOnly(newTrackNode, true);
        objects_->refreshAfterObjectChange(true, true);
        objects_->finishObjectCreation(false, false);
    }
    if (auto* list = findOpenPanel<VellObjectListPanel>(kinds::kObjectList)) list->rebuildTrackRows();
    if (allPasted) handOverElementCaches(offset);
    if (objects_ != nullptr) objects_->syncSelection(false);
    tellSelectionChanged(kinds::kObjectDrawing, 3);
    return true;
}

} // namespace

bool AppSetupActions::pasteObjects(bool offset, bool newLayer) {
    // The ObjectPaste constructor relies on this check.
    if (app_.sceneManager().currentScene() == nullptr) return false;
    if (VellPrefs* prefs = app_.prefs()) scrap_.duplicationOffset = prefs->settings().duplicationOffset;
    // A paste only adds members: when memory runs out half-way, what it added is taken back.
    SceneGrowthMark before(app_.sceneManager().currentScene());
    try {
        ObjectPaste paste(app_, scrap_, askZeroOffset_);
        return paste.run(offset, newLayer);
    } catch (const std::bad_alloc&) {
        // Taken back before the alert, whose text tells the user that the scene is as it was.
        // Exceptions other than bad_alloc pass through to the caller.
        before.takeBack();
        reportCommandOutOfMemory();
        return false;
    }
}
