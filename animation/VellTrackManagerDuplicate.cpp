// VellTrackManager: the selected track duplicated with its segments, its objects copied by the object manager.
#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "animation/VellTrackManager.h"
#include "scene/DAGNode.h"
#include "scene/MemberKind.h"
#include "scene/SceneX.h"
#include "scene/WarpInstance.h"
#include "toolkit/ovAlert.h"

#include <cstdio>

namespace {

// Counts distinct top-level ancestors, so several selected nodes under one ancestor count once.
// Selected members that are not DAG nodes are ignored.
int topLevelSelectionCount(SceneX& scene) {
    DynArray<DAGNode*> tops;
    for (int i = 0; i < scene.selectionCount(); ++i)
        if (auto* node = dynamic_cast<DAGNode*>(scene.selectionAt(i))) tops.appendUnique(node->topLevelAncestor());
    return tops.count();
}

// The track's node first, then every object it animates now.
void nodeAndObjects(AnimTrack& track, double time, DynArray<SceneMember*>& out) {
    // The source's and the copy's lists are both built here in the same order, and remapCopy later
    // receives them together.
    out.setCount(0);
    if (SceneMember* node = track.trackNodeMember()) out.append(node);
    DynArray<SceneMember*> objects;
    track.collectObjects(objects, time);
    for (SceneMember* object : objects)
        if (object && object != track.trackNodeMember()) out.append(object);
}

} // namespace

// Works in two phases: all copies are made first at the end of the track list, then moved behind
// their anchors. Returns 0 even when every row was skipped, and -1 when there is no timeline or
// scene or the selection spans several top-level nodes.
int VellTrackManager::duplicateSelectedTrack() {
    SceneX* scene = currentScene();
    if (!timeline_ || !scene) return -1;
    if (topLevelSelectionCount(*scene) >= 2) {
        ovMessageBox("You cannot duplicate more than one Track at a time.\rSelect a single Track and try again.",
                     nullptr);
        return -1;
    }
    if (selectionUndoRecorder_) selectionUndoRecorder_(*scene);
    // The row count and selection are captured up front, because making copies adds tracks and
    // changes the selection. The loop thus never visits a copy.
    const int count = trackCount();
    DynArray<uint8_t> selected;
    for (int r = 0; r < count; ++r) selected.append(rowHasSelection(r));
    DynArray<AnimTrack*> copies;
    // Each copy goes behind its anchor: an object track's copy behind the warp tracks that follow the source, a
    // warp track's copy behind the copy before it in the run (or behind its source alone).
    DynArray<AnimTrack*> anchors;
    bool inRun = false;
    for (int r = 0; r < count; ++r) {
        AnimTrack* source = track(r);
        const int type = source->trackType();
        // Warp tracks behind a copied object track are duplicated with it even when they are not
        // selected. An unselected object track ends such a run.
        const bool followsCopied = inRun && type == AnimTrack::kWarpTrack;
        if (type == AnimTrack::kObjectTrack && !selected[r]) inRun = false;
        if (!selected[r] && !followsCopied) continue;
        if (type != AnimTrack::kObjectTrack && type != AnimTrack::kWarpTrack) {
            ovMessageBox("\rOnly Object Tracks and Warp Tracks may be duplicated.", nullptr);
            continue;
        }
        AnimTrack* copy = nullptr;
        DynArray<SceneMember*> oldObjects, newObjects;
        nodeAndObjects(*source, currentFrame(), oldObjects);
        if (type == AnimTrack::kObjectTrack) {
            if (!objectDuplicator_) continue;
            DynArray<SceneMember*> objects;
            for (int i = 1; i < oldObjects.count(); ++i) objects.append(oldObjects[i]);
            selectObjectsOfTrack(source, false, true);
            // The object manager copies the objects under the track's name, on a new track, the scene's last.
            const int before = trackCount();
            // Exactly one track must have been added, since the copy is then taken from the end of
            // the list.
            if (!objectDuplicator_(objects, source->displayName()) || trackCount() != before + 1) continue;
            copy = track(trackCount() - 1);
            inRun = true;
            int runEnd = r;
            while (runEnd + 1 < count && track(runEnd + 1)->trackType() == AnimTrack::kWarpTrack) ++runEnd;
            anchors.append(track(runEnd));
        } else {
            char name[SceneMember::kMaxNameLength + 1];
            // The name goes into a local buffer, cut to the maximum length, because makeUniqueName
            // changes it in place.
            std::snprintf(name, sizeof name, "%s", source->displayName());
            scene->makeUniqueName(name);
            NewTrack options;
            options.select = true;
            copy = addTrack(name, {}, AnimTrack::kWarpTrack, options);
            anchors.append(followsCopied && !copies.isEmpty() ? copies[copies.count() - 1] : source);
        }
        // The copy's own node and objects are collected before assign brings in the source's data.
        // The node is then put back, and remapCopy gets both lists to work from.
        nodeAndObjects(*copy, currentFrame(), newObjects);
        SceneMember* copyNode = copy->trackNodeMember();
        copy->assign(source);
        copy->setTrackNode(copyNode);
        if (!oldObjects.isEmpty() && !newObjects.isEmpty()) copy->remapCopy(source, oldObjects, newObjects);
        // Selection is cleared on the copy and its segments here; the copies are selected at the
        // end, once their rows are final.
        copy->setSelected(false);
        for (AnimTrackSegment* segment : copy->segments()) segment->setSelected(false);
        copies.append(copy);
    }
    // The order matters, since an anchor may itself be a copy that must already be in place. For
    // rows A, W1, W2, B with object track A selected, the anchors are W2, the copy of A and the
    // copy of W1, giving A, W1, W2, the three copies, then B. The anchor's index is looked up
    // after the removal, which can shift rows.
    for (int i = 0; i < copies.count(); ++i) {
        scene->removeMember(copies[i], kMemberTrack);
        scene->insertTrack(copies[i], indexOfTrack(anchors[i]) + 1);
    }
    reevaluateTracks();
    removeEmptyTracks(false);
    setCurrentTime(-1.0, true);
    for (int i = 0; i < copies.count(); ++i) {
        // Looked up again because removeEmptyTracks may have dropped a copy or moved its row.
        const int row = indexOfTrack(copies[i]);
        if (row < 0) continue;
        selectTrackControl(row, i > 0, true);
        if (copies[i]->trackType() == AnimTrack::kObjectTrack) selectObjectsOfTrack(copies[i], i > 0, true);
    }
    timeline_->refresh();
    return 0;
}
