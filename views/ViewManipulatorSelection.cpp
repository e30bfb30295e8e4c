// ViewManipulator: what a gesture works on and what its release leaves behind: the working list taken at the
// press, picking, the rubber band, the click and the commit of the result to the pose under the time marker.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "animation/VellTrackManager.h"
#include "document/ScenePicking.h"
#include "document/UndoSteps.h"
#include "foundation/BusyCursor.h"
#include "geometry/ViewFrustum.h"
#include "render/gl/ViewDisplayState.h"
#include "scene/Object.h"
#include "scene/ObjectP.h"
#include "scene/Root.h"
#include "scene/SceneTextBlock.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"
#include "views/ViewManipulator.h"

namespace {

constexpr const char* kGroupPrefix = "|VELL_GROUP";
// Both sides of the band must exceed this many pixels: 11 by 11 zooms to the band, while 10 by 40
// still counts as a click.
constexpr int kZoomBandLeast = 10;

Object* objectOf(DAGNode* node) {
    return dynamic_cast<Object*>(node);
}

Object* parentObject(DAGNode* node) {
    return node ? objectOf(node->parent()) : nullptr;
}

bool isTextBlockNull(DAGNode* node) {
    return isTextBlockNullObject(objectOf(node));
}

bool isTopPrimitive(DAGNode* node) {
    return isTopLevelPrimitiveObject(objectOf(node));
}

SceneTextBlock* glyphBlockOf(DAGNode* node) {
    Object* object = objectOf(node);
    SceneTextBlock* block = nullptr;
    return object && object->getGlyphTextBlock(&block) ? block : nullptr;
}

// The group number of a "|VELL_GROUP<n>" name, or 0.
int groupNumberOf(DAGNode* node) {
    // "|VELL_GROUP12" gives 12. A name with no digits after the prefix, or with a negative number,
    // gives 0, so callers can treat any positive result as a real group.
    if (!node) return 0;
    const char* name = node->name();
    const size_t prefix = std::strlen(kGroupPrefix);
    if (std::strncmp(name, kGroupPrefix, prefix) != 0) return 0;
    const int number = std::atoi(name + prefix);
    return number > 0 ? number : 0;
}

// Climbs until the parent is the scene's root, so the root itself is not returned for a node below
// it. For a node without a scene the climb ends at the ancestor that has no parent, and null comes
// back as null.
DAGNode* topLevelAncestor(DAGNode* node) {
    DAGNode* root = node && node->scene() ? static_cast<DAGNode*>(node->scene()->root()) : nullptr;
    while (node && node->parent() && node->parent() != root) node = node->parent();
    return node;
}

// Every text block holding a selected glyph gets all of its glyphs selected.
void selectWholeTextBlocks(SceneX& scene) {
    // The blocks are gathered before anything is selected, because adding glyphs would change the
    // list being walked. Two selected glyphs of one block enter it twice; the isSelected test
    // makes the second round add nothing.
    std::vector<SceneTextBlock*> blocks;
    for (int i = 0; i < scene.selectionCount(); ++i)
        if (SceneTextBlock* block = glyphBlockOf(dynamic_cast<DAGNode*>(scene.selectionAt(i)))) blocks.push_back(block);
    SelectionOptions quiet;
    for (SceneTextBlock* block : blocks) {
        std::vector<std::vector<Object*>> groups;
        block->collectElementGroups(0, groups);
        for (const auto& group : groups)
            for (Object* glyph : group)
                if (!glyph->isSelected()) scene.addToSelection(glyph, quiet);
    }
}

} // namespace

Object* ViewManipulator::pickAt(int x, int y) const {
    Camera* cam = viewCamera();
    if (!cam || !displayState_) return nullptr;
    DynArray<Object*> listed;
    PickOptions options;
    // The list is handed over only when a pick list is set. If none of its names is found, the
    // pick gets an empty list rather than no list.
    if (pickListSet_) {
        candidates(listed);
        options.objects = &listed;
    }
    // Spans are last minus first, so one is added to get pixel counts: columns 0 to 639 give 640.
    // The vertical span is negative, hence the sign: bottom 479 and top 0 give 480. The point is
    // passed with y counted upward from the bottom row.
    return pickObjectAt(*displayState_, cam, viewport_.horizontalSpan() + 1, -viewport_.verticalSpan() + 1,
                        x - viewport_.left, viewport_.bottom - y, options);
}

// The objects that may be picked: the pick list when one is set, else every object of the scene.
void ViewManipulator::candidates(DynArray<Object*>& out) const {
    SceneX* edited = scene();
    if (!edited) return;
    if (pickListSet_) {
        // Names are looked up afresh on each call, so an entry whose object no longer exists is
        // left out instead of leaving a stale pointer.
        for (const NameRef& ref : pickList_)
            if (Object* object = edited->findObject(ref.name())) out.append(object);
        return;
    }
    for (int i = 0; i < edited->objectCount(); ++i) out.append(edited->objectAt(i));
}

// Visibility and locks are checked in every case; whether the object is drawn is asked only when
// there is a track manager.
bool ViewManipulator::selectable(Object* object) const {
    if (!object || !object->isVisibleInherited() || object->isLocked(true)) return false;
    VellTrackManager* manager = trackManager();
    return !manager || manager->isObjectDrawn(object);
}

// Turns the selection into the nodes a gesture moves. Text and primitive cases are settled first,
// and then children that their selected parent already carries are dropped, since moving both
// would move the child twice.
void ViewManipulator::fillWorkingList() {
    workingList_.clear();
    savedSelection_.clear();
    SceneX* edited = scene();
    if (!edited) return;
    for (int i = 0; i < edited->selectionCount(); ++i)
        if (auto* node = dynamic_cast<DAGNode*>(edited->selectionAt(i))) workingList_.append(node);
    const bool setMode = setModeAtCreation_;
    if (groupEditing_) {
        // The user's selection is kept here because the end of this method replaces it with the
        // working list; release or clickSelect puts it back.
        for (int i = 0; i < edited->selectionCount(); ++i) savedSelection_.append(edited->selectionAt(i));
        // Walking backward lets removeAt drop the current entry without skipping another, and
        // nodes appended on the way are not visited by this loop.
        for (int i = workingList_.count() - 1; i >= 0; --i) {
            DAGNode* node = workingList_[i];
            if (!setMode && isTopPrimitive(node)) {
                workingList_.removeAt(i, 1);
                continue;
            }
            if (isTextBlockNull(node)) {
                // The block is found through the first child. The null stays in the list only if
                // that child is a glyph of a linked block, so a null without children is dropped.
                SceneTextBlock* block = node->childCount(false) > 0 ? glyphBlockOf(node->childAt(0)) : nullptr;
                if (!block || !block->isLinked()) workingList_.removeAt(i, 1);
                continue;
            }
            SceneTextBlock* block = glyphBlockOf(node);
            DAGNode* parent = node->parent();
            if (!block || !block->isLinked() || !parent) continue;
            // With the switch on, all siblings of the glyph join the list as separate nodes.
            // Otherwise the parent takes the glyph's place, and appendUnique keeps it single:
            // three selected glyphs of one parent leave one entry.
            if (switches_.translucentObjects) {
                for (int c = 0; c < parent->childCount(false); ++c) workingList_.appendUnique(parent->childAt(c));
            } else {
                workingList_.removeAt(i, 1);
                workingList_.appendUnique(parent);
            }
        }
    } else if (!setMode) {
        // Outside group editing a text null is replaced by its child objects. They are appended in
        // this pass while the null is still in place; the next pass removes the nulls and the
        // top-level primitives.
        for (int i = workingList_.count() - 1; i >= 0; --i) {
            DAGNode* node = workingList_[i];
            if (!isTextBlockNull(node)) continue;
            for (int c = 0; c < node->childCount(false); ++c)
                if (Object* child = objectOf(node->childAt(c)); child && child->parent() == node)
                    workingList_.append(child);
        }
        for (int i = workingList_.count() - 1; i >= 0; --i)
            if (isTextBlockNull(workingList_[i]) || isTopPrimitive(workingList_[i])) workingList_.removeAt(i, 1);
    }
    // A part moves with its selected parent, except fragments of a parent that animates them.
    constexpr uint32_t kAnimatesFragments = kObjectAnimateFragments | kObjectHasFragments;
    for (int i = workingList_.count() - 1; i >= 0; --i) {
        DAGNode* node = workingList_[i];
        Object* object = objectOf(node);
        Object* parent = parentObject(node);
        const bool animatesFragments = object && (object->objectFlags() & kAnimatesFragments) == kAnimatesFragments;
        const bool fragmentOfAnimating = object && parent && object->hasObjectFlag(kObjectIsFragment) &&
                                         parent->hasObjectFlag(kObjectAnimateFragments);
        // Such a parent has been taken out of the list above although the scene still has it
        // selected. Its children must therefore stay, or nothing would be left to move.
        const bool underTextOrPrimitive =
            !setMode && !animatesFragments && parent && (isTextBlockNull(parent) || isTopPrimitive(parent));
        const bool withSelectedParent =
            edited->isSelected(node) && node->parent() && edited->isSelected(node->parent());
        // Selection is asked of the scene, not of the list, so the order of the entries does not
        // matter. An object carrying both fragment flags is itself left out.
        if (withSelectedParent && !fragmentOfAnimating && !underTextOrPrimitive)
            workingList_.removeAt(i, 1);
        else if (animatesFragments)
            workingList_.removeAt(i, 1);
    }
    // During a group edit the scene's selection shows what is really being moved.
    if (groupEditing_ && !savedSelection_.isEmpty()) {
        edited->clearSelection(false);
        SelectionOptions quiet;
        for (DAGNode* node : workingList_) edited->addToSelection(node, quiet);
    }
}

void ViewManipulator::release(bool groupSelect, int* outGroup, bool alt) {
    SceneX* edited = scene();
    VellTrackManager* manager = trackManager();
    Camera* cam = viewCamera();
    // Both values are set to -1 at the end of this method, so a release without a press commits
    // and selects nothing.
    const bool gesture = pressMode_ >= 0 && pressTool_ >= 0;
    bool click = false;
    if (gesture && cam && pressTool_ == kToolZoom) {
        if (cameraLocked()) {
            warningBeep();
        } else {
            // The undo step is recorded before the zoom changes the camera, and it covers the
            // tracks as well, because the pose edit below may write to them.
            DynArray<SceneMember*> members;
            if (manager) manager->collectTracks(members, true);
            members.append(camera_);
            recordMembersUndo(members, false);
            const bool band = !zoomOutDown_ && switches_.translucentObjects &&
                              std::fabs(currentX_ - pressX_) > kZoomBandLeast &&
                              std::fabs(currentY_ - pressY_) > kZoomBandLeast;
            if (band)
                zoomRubberBand();
            else
                zoomClick(currentX_, currentY_);
            if (manager && cameraNamed("dflt_cam")) {
                VellTrackManager::PoseEdit edit;
                edit.camera = edit.objects = true;
                manager->applyPoseEdit(edit);
                manager->setCurrentTime(manager->currentFrame());
            }
        }
    } else if (gesture && edited && (moved_ || mode_ == kModeLight || switches_.translucentObjects)) {
        // A band comes first, then moved objects, and whatever remains goes to commitCamera, which
        // does its own checks. A press that moved nothing normally skips this branch and is
        // handled as a click below.
        if (pressTool_ == kToolRubberBand)
            rubberBandSelect(groupSelect, outGroup, alt);
        else if (manager && moved_ && objectsChanged_ && !cameraNamed("profile_cam"))
            commitObjects();
        else
            commitCamera();
    } else if (gesture && edited && mode_ != kModeLight) {
        click = true;
        clickSelect(groupSelect, outGroup, alt);
    }
    // After a click the saved selection must not be put back here: clickSelect has already
    // restored it before picking, and doing it again would wipe out the new pick.
    if (groupEditing_ && !click && !savedSelection_.isEmpty() && !switches_.translucentObjects && edited) {
        edited->clearSelection(false);
        SelectionOptions quiet;
        for (SceneMember* member : savedSelection_) edited->addToSelection(member, quiet);
    }
    savedSelection_.clear();
    pressMode_ = pressTool_ = -1;
    // Cleared last, since commitObjects reads the working list.
    workingList_.clear();
}

// The pose edit is given only flags and no nodes, so the scene's selection is swapped for the
// working list around the call and restored afterwards. The scene and the track manager must
// exist; release checks both.
void ViewManipulator::commitObjects() {
    SceneX* edited = scene();
    VellTrackManager* manager = trackManager();
    DynArray<SceneMember*> kept;
    for (int i = 0; i < edited->selectionCount(); ++i) kept.append(edited->selectionAt(i));
    edited->clearSelection(false);
    SelectionOptions quiet;
    for (DAGNode* node : workingList_) {
        Object* object = objectOf(node);
        const uint32_t animating = kObjectAnimateFragments | kObjectHasFragments;
        // An object that animates its fragments is represented by those fragments: its children
        // with the fragment flag are selected in its place.
        if (object && (object->objectFlags() & animating) == animating) {
            for (int c = 0; c < object->childCount(false); ++c)
                if (Object* part = objectOf(object->childAt(c)); part && part->hasObjectFlag(kObjectIsFragment))
                    edited->addToSelection(part, quiet);
        } else {
            edited->addToSelection(node, quiet);
        }
    }
    VellTrackManager::PoseEdit edit;
    edit.camera = false;
    edit.objects = true;
    manager->applyPoseEdit(edit);
    edited->clearSelection(false);
    for (SceneMember* member : kept) edited->addToSelection(member, quiet);
    manager->setCurrentTime(manager->currentFrame());
}

void ViewManipulator::commitCamera() {
    // A locked camera beeps only if the gesture really changed the camera; a plain release stays
    // silent.
    if (!moved_ || !cameraChanged_) return;
    if (cameraLocked()) {
        warningBeep();
        return;
    }
    VellTrackManager* manager = trackManager();
    // The pose is written only for this one camera, with a track manager and outside set mode. In
    // other cases the camera simply stays where the drag left it.
    if (!manager || setModeAtCreation_ || !cameraNamed("dflt_cam")) return;
    VellTrackManager::PoseEdit edit;
    edit.camera = true;
    edit.objects = false;
    manager->applyPoseEdit(edit);
}

void ViewManipulator::rubberBandSelect(bool groupSelect, int* outGroup, bool alt) {
    Camera* cam = viewCamera();
    SceneX* edited = scene();
    // A collapsed pane has no span to measure the band in; the selection stays as it was.
    if (!cam || !edited || !viewport_.hasSpans()) return;
    double x0 = pressX_, x1 = currentX_, y0 = pressY_, y1 = currentY_;
    bool single = false;
    // A band without width or height is widened by one pixel so that its volume is not flat: x 100
    // to 100 becomes 100 to 101. With the switch on, it then selects like a single pick.
    if (x0 == x1) x1 += 1.0, single = single || switches_.translucentObjects;
    if (y0 == y1) y1 += 1.0, single = single || switches_.translucentObjects;
    const double w = viewport_.horizontalSpan(), h = viewport_.verticalSpan();
    double fx[2] = {(std::fmin(x0, x1) - viewport_.left) / w, (std::fmax(x0, x1) - viewport_.left) / w};
    // Fractions from the bottom: the smaller y of the window is the band's top.
    double fy[2] = {(std::fmin(y0, y1) - viewport_.bottom) / h, (std::fmax(y0, y1) - viewport_.bottom) / h};
    if (displayState_ && displayState_->frameHeight > 0.0) {
        const double frameRatio = displayState_->pixelAspect * displayState_->frameWidth / displayState_->frameHeight;
        if (!switches_.singleTextBlock && frameRatio > 0.0 && cam->aspect() > frameRatio) {
            // The fractions are stretched about the centre by the ratio of the two aspects. With r
            // = 1.5 a fraction of 0.2 becomes 0.05, while 0.5 stays put.
            const double r = cam->aspect() / frameRatio;
            for (double* f : {&fx[0], &fx[1], &fy[0], &fy[1]}) *f = 0.5 - r * (0.5 - *f);
        }
    }
    ViewFrustum::Ray rays[4];
    // Top left, top right, bottom left, bottom right as the window shows them.
    const double corners[4][2] = {{fx[0], fy[0]}, {fx[1], fy[0]}, {fx[0], fy[1]}, {fx[1], fy[1]}};
    for (int i = 0; i < 4; ++i) cam->worldPointRay(corners[i][0], corners[i][1], rays[i].nearPoint, rays[i].farPoint);
    const ViewFrustum volume(rays[0], rays[1], rays[2], rays[3]);
    // Without shift the old selection goes before anything is tested, so a band over empty space
    // deselects everything.
    if (!shiftDown_) edited->clearSelection(true);
    DynArray<Object*> pool;
    candidates(pool);
    SelectionOptions options;
    options.notify = true;
    for (Object* object : pool) {
        if (!selectable(object) || !object->intersectsFrustum(volume, switches_.singleTextBlock)) continue;
        const int group = groupSelect ? groupNumberOf(object->parent()) : 0;
        // The first hit inside a numbered group selects the group's node and ends the search. This
        // is the one place here that writes outGroup, so the caller's value survives when no group
        // is met.
        if (group > 0) {
            edited->addToSelection(object->parent(), options);
            if (outGroup) *outGroup = group;
            break;
        }
        edited->addToSelection(object, options);
        // The single pick is the first match in the order of the pool, not the one nearest to the
        // camera. With shift the loop goes on and adds every match.
        if (single && !shiftDown_) break;
    }
    if (alt) selectWholeTextBlocks(*edited);
}

void ViewManipulator::clickSelect(bool groupSelect, int* outGroup, bool alt) {
    SceneX* edited = scene();
    VellTrackManager* manager = trackManager();
    // The user's selection comes back first, because the climb from the hit to its parents below
    // asks what is selected, and shift adds to it.
    if (groupEditing_ && !savedSelection_.isEmpty()) {
        edited->clearSelection(false);
        SelectionOptions quiet;
        for (SceneMember* member : savedSelection_) edited->addToSelection(member, quiet);
    }
    if (outGroup) *outGroup = 0;
    // The press point is picked, not the release point. A hit whose parent is selected is replaced
    // by that parent, level after level, so clicking a part keeps the chosen whole.
    DAGNode* hit = pickAt(static_cast<int>(pressX_), static_cast<int>(pressY_));
    while (hit && hit->parent() && edited->isSelected(hit->parent())) hit = hit->parent();
    if (hit) {
        // Any lock state other than 1 beeps and ends the click. A locked or undrawn object ends it
        // silently; in both cases the selection stays as it was.
        if (manager && manager->objectLockState(hit) != 1) {
            warningBeep();
            return;
        }
        Object* object = objectOf(hit);
        if (hit->isLocked(true) || (manager && object && !manager->isObjectDrawn(object))) return;
        if (manager && groupSelect) hit = topLevelAncestor(hit);
        // Shift only adds; clicking a selected node again does not take it out.
        if (shiftDown_) {
            SelectionOptions options;
            options.notify = true;
            edited->addToSelection(hit, options);
        } else {
            edited->selectOnly(hit, true);
        }
        // With a track manager, alt selects the node's track and lets the selected tracks decide
        // the objects. A negative row means there is no track to select.
        if (alt && manager) {
            manager->clearTimelineSelection();
            const int row = manager->trackControlOfObject(hit);
            if (row >= 0) manager->selectTrackControl(row, false, true);
            manager->selectObjectsOfSelectedTracks(nullptr);
        } else if (alt) {
            selectWholeTextBlocks(*edited);
        }
        if (manager) manager->syncTimelineWithSelection();
        return;
    }
    // A click on empty space clears the selection only without shift and with a track manager;
    // otherwise it is left alone.
    if (!shiftDown_ && manager) {
        edited->clearSelection(true);
        manager->syncTimelineWithSelection();
    }
}
