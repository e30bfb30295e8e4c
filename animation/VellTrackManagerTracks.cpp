// VellTrackManager: making, filling, emptying and deleting the scene's tracks, with their rows.
#include "animation/AnimPose.h"
#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "animation/VellTrackManager.h"
#include "scene/DAGNode.h"
#include "scene/Group.h"
#include "scene/MemberKind.h"
#include "scene/Object.h"
#include "scene/ObjectP.h"
#include "scene/Root.h"
#include "scene/SceneX.h"
#include "scene/WarpInstance.h"
#include "toolkit/ovAlert.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Tracks are made in addTrack, which createTracksForObjects calls once per object or once for a
// whole list. Objects bound for a new track are first taken off the others, then added to its
// segments and associations. Deletion ends in destroyTrackWithNode, whether it comes from
// deleteTracks or from removeEmptyTracks, and those two call each other. Whether timeline_ is set
// decides much of the path: with it the host adds poses, selects rows and refreshes, and without
// it the work is done directly or skipped.
constexpr const char* kTrackSuffix = "_AnimTrack";
// A track's base name leaves room for the unique counter and the suffix within a member name.
constexpr int kBaseNameRoom = SceneMember::kMaxNameLength - 10 - 10;

bool askedYes(const char* question) {
    // An alert that cannot be shown (another is up) counts as not No.
    return ovAlert(nullptr, question, "Yes", "No", nullptr, 0, nullptr) != 2;
}

// A group stands for its direct children; every other member for itself.
void flattenMembers(const DynArray<SceneMember*>& members, DynArray<SceneMember*>& out) {
    for (SceneMember* member : members) {
        if (!member) continue;
        auto* group = dynamic_cast<Group*>(member);
        if (!group) {
            out.append(member);
            continue;
        }
        // Just one level is opened: a group inside the group is passed on as a group. Duplicates
        // are kept.
        for (int i = 0; i < group->childCount(false); ++i) out.append(group->childAt(i));
    }
}

bool isGroupNull(SceneMember* member) {
    auto* primitive = dynamic_cast<ObjectP*>(member);
    return primitive && primitive->primitiveType() == kPrimitiveGroupNull;
}

// Nothing left to animate: every object it names is gone, is its own node or is a group null.
bool animatesNothing(AnimTrack* track) {
    // A track that collects no objects at all also counts as animating nothing.
    DynArray<SceneMember*> objects;
    track->collectObjects(objects, -1.0);
    for (SceneMember* object : objects)
        if (object && object != track->trackNodeMember() && !isGroupNull(object)) return false;
    return true;
}

void destroyTrackWithNode(AnimTrack* track) {
    // The node must be read before the track is deleted, since it is reached through the track. A
    // null node is harmless to delete, but the caller's track pointer is dead afterwards.
    SceneMember* node = track->trackNodeMember();
    delete track;
    delete node;
}

} // namespace

// Returns null when there is no scene, or when options.create is off and no track has the given
// name. The members list is read just for object tracks; camera and warp tracks ignore it.
AnimTrack* VellTrackManager::addTrack(const char* name, const DynArray<SceneMember*>& members, int trackType,
                                      const NewTrack& options) {
    SceneX* scene = currentScene();
    if (!scene) return nullptr;
    AnimTrack* made = nullptr;
    if (options.create) {
        // Bounded: a long name from a file or the user is cut, never run past the buffer.
        char base[SceneMember::kMaxNameLength + 1];
        std::snprintf(base, sizeof base, "%.*s", kBaseNameRoom, name ? name : "");
        // Uniqueness is settled on the base name before either name is built, so node and track
        // stay a matching pair: "Object Track.1" for the node goes with "Object Track.1_AnimTrack"
        // for the track.
        if (scene->nameTable().contains(base, true, true)) scene->makeUniqueName(base);
        made = new AnimTrack(scene, (std::string(base) + kTrackSuffix).c_str(), trackType);
        ObjectP* node = ObjectP::createNullObject(scene, base, 0);
        node->setHierarchyOpen(true);
        made->setTrackNode(node);
    } else {
        made = static_cast<AnimTrack*>(scene->findTrack(name));
        if (!made) return nullptr;
    }
    DynArray<SceneMember*> objects;
    if (trackType == AnimTrack::kCameraTrack) {
        // The camera track is taken out and put back at index 0, which is why row 0 is the one
        // selected below. Its camera list holds the scene's first camera, or nothing if the scene
        // has none.
        scene->removeMember(made, kMemberTrack);
        scene->insertTrack(made, 0);
        DynArray<SceneMember*> cameras;
        if (scene->cameraCount() > 0) cameras.append(scene->cameraAt(0));
        made->setCameraList(cameras);
        if (compCameraLocked_) made->setLock(AnimTrack::kLockedByTrack);
        if (options.select && timeline_) selectTrackControl(0, false, true);
    } else if (trackType == AnimTrack::kWarpTrack) {
        // The track moves only if the wanted row lies inside the list, which already counts the
        // track itself. With five tracks, insertAfter 1 moves it to row 2, while insertAfter 4 or
        // a negative value leaves it where it is.
        if (options.insertAfter >= 0 && options.insertAfter + 1 < scene->trackCount()) {
            scene->removeMember(made, kMemberTrack);
            scene->insertTrack(made, options.insertAfter + 1);
        }
        made->ensureWarp();
        if (options.select && timeline_)
            selectTrackControl(options.insertAfter >= 0 ? options.insertAfter + 1 : trackCount() - 1, false, true);
        else if (options.select)
            made->setSelected(true);
    } else if (trackType == AnimTrack::kObjectTrack) {
        flattenMembers(members, objects);
        SceneMember* node = made->trackNodeMember();
        // The track's own node goes to the front of the list, unless it is there already. An empty
        // list stays empty, so the node is not added alone.
        if (node && !objects.isEmpty() && objects[0] != node) objects.insertAfter(node, -1);
        // This has to come before the objects are added and associated below: it strips them from
        // all the scene's tracks, and the new track is one of those.
        if (options.removeFromOtherTracks) removeObjectsFromTracks(objects);
        if (made->animType() != AnimTrack::kPerSegment)
            for (AnimTrackSegment* segment : made->segments()) {
                if (options.removeFromOtherTracks) segment->removeObjects(objects);
                for (SceneMember* object : objects) segment->addObject(object, nullptr, true, false);
            }
        made->setAssociatedObjects(objects);
        reevaluateTracks();
        if (options.select && timeline_) selectTrackControl(trackCount() - 1, false, true);
    }
    if (options.firstPose) {
        if (timeline_) {
            timeline_->addPose(TimelineHost::PoseUndo::None);
        } else {
            // Without a timeline the pose is built here, from frameStart() to newPoseEnd(), with
            // the objects and cameras the track holds. On a warp track it also gets a default
            // WarpInstance.
            const int start = frameStart();
            const int end = newPoseEnd(start);
            DynArray<SceneMember*> elements, cameras;
            made->collectObjects(elements, start);
            made->cameraObjects(cameras);
            const int index = made->insertSegment(elements, cameras, AnimTrack::kPoseSegment, start, end);
            if (AnimTrackSegment* pose = made->segment(index); pose && trackType == AnimTrack::kWarpTrack)
                pose->setWarpInstance(WarpInstance());
        }
    }
    if (timeline_) timeline_->refresh();
    return made;
}

int VellTrackManager::createTracksForObjects(int firstIndex, bool onePerObject) {
    SceneX* scene = currentScene();
    if (!scene || firstIndex < 0 || firstIndex >= scene->objectCount()) return 0;
    // The list is filled before any track is made, so the null objects that addTrack creates for
    // its nodes are not swept in. With ten objects and firstIndex 7, objects 7, 8 and 9 are taken.
    DynArray<SceneMember*> objects;
    for (int i = firstIndex; i < scene->objectCount(); ++i) objects.append(scene->objectAt(i));
    return createTracksForObjects(objects, onePerObject);
}

int VellTrackManager::createTracksForObjects(const DynArray<SceneMember*>& objects, bool onePerObject) {
    if (!currentScene() || objects.isEmpty()) return 0;
    // All the switches are on: create, select, take off other tracks and add a first pose. The -1
    // means no particular row.
    const NewTrack options{true, true, true, true, -1};
    if (onePerObject) {
        for (SceneMember* object : objects) {
            DynArray<SceneMember*> one;
            one.append(object);
            // The same name is passed each time; addTrack makes it unique when it is taken.
            addTrack("Object Track.1", one, AnimTrack::kObjectTrack, options);
        }
    } else {
        addTrack("Object Track.1", objects, AnimTrack::kObjectTrack, options);
    }
    reevaluateTracks();
    setCurrentTime(-1.0, true);
    return 0;
}

// Besides clearing the tracks, this moves nodes out from under a top-level parent, such as another
// track's node, to the root. The result is 0 whether or not anything was removed.
int VellTrackManager::removeObjectsFromTracks(const DynArray<SceneMember*>& objects) {
    SceneX* scene = currentScene();
    if (!scene) return 0;
    DynArray<SceneMember*> expanded;
    takeObjectsOffTracks(objects, expanded);
    DAGNode* root = scene->root();
    for (int i = expanded.count() - 1; i >= 0; --i) {
        auto* node = dynamic_cast<DAGNode*>(expanded[i]);
        DAGNode* parent = node ? node->parent() : nullptr;
        // Nodes whose parent is not top level keep it, so a hierarchy below a moved node is not
        // flattened on purpose. Nodes already under the root are left alone.
        if (parent && parent != root && parent->isTopLevel()) node->setParentByName("root");
    }
    return 0;
}

// Widens the given members into expanded, without nulls or duplicates, then strips that list from
// the tracks. The caller goes on to use expanded for reparenting.
void VellTrackManager::takeObjectsOffTracks(const DynArray<SceneMember*>& objects, DynArray<SceneMember*>& expanded) {
    auto add = [&expanded](SceneMember* member) {
        if (member && expanded.indexOf(member) < 0) expanded.append(member);
    };
    for (SceneMember* member : objects) {
        if (auto* group = dynamic_cast<Group*>(member)) {
            // A group contributes its direct children but is not added itself.
            for (int i = 0; i < group->childCount(false); ++i) add(group->childAt(i));
            continue;
        }
        auto* object = dynamic_cast<Object*>(member);
        if (!object) continue;
        // A top-level object brings its descendants along, so none of them stays behind on a
        // track.
        if (object->isTopLevel()) {
            DynArray<DAGNode*> below;
            object->collectDescendants(below, false);
            for (DAGNode* node : below) add(node);
        }
        if (object->hasObjectFlag(kObjectHasFragments))
            for (int i = 0; i < object->childCount(false); ++i)
                if (auto* child = dynamic_cast<Object*>(object->childAt(i));
                    child && child->hasObjectFlag(kObjectIsFragment))
                    add(child);
        add(object);
    }
    // Objects are held in two places, the segments and the track's associations, and both must be
    // cleared or the track would still name them.
    for (int i = 0; i < trackCount(); ++i) {
        AnimTrack* held = track(i);
        for (AnimTrackSegment* segment : held->segments()) segment->removeObjects(expanded);
        held->removeAssociatedObjects(expanded);
    }
}

// A negative row means the selected rows; otherwise just that row is deleted. The result is 0 in
// all cases, including when the user answers No, so callers cannot tell from it whether anything
// went.
int VellTrackManager::deleteTracks(int row, bool force, bool ask) {
    SceneX* scene = currentScene();
    if (!timeline_ || !scene || trackCount() == 0) return 0;
    DynArray<AnimTrack*> listed;
    bool afterSelectedObjectTrack = false, anySelected = false, asked = false;
    for (int r = 0; r < trackCount(); ++r) {
        AnimTrack* candidate = track(r);
        const bool selected = rowHasSelection(r);
        const int type = candidate->trackType();
        // Warp rows leave this flag untouched, so a run of them goes with the selected object
        // track above it. For rows object (selected), warp, warp, object, warp, the first three
        // are listed.
        if (type != AnimTrack::kWarpTrack) afterSelectedObjectTrack = selected && type == AnimTrack::kObjectTrack;
        anySelected = anySelected || selected;
        const bool chosen = row < 0 ? selected : r == row;
        if (!(chosen || (type == AnimTrack::kWarpTrack && afterSelectedObjectTrack))) continue;
        listed.append(candidate);
        // At most one question is put per call, worded for the first listed track that needs one.
        if (asked || !ask) continue;
        const char* question = nullptr;
        if (type == AnimTrack::kObjectTrack && (row < 0 || !animatesNothing(candidate)))
            question = "\rAre you sure you want to delete the selected tracks and the objects in them?";
        else if (type == AnimTrack::kCameraTrack)
            question = "\rAre you sure you want to delete this camera track?";
        else if (type == AnimTrack::kWarpTrack)
            question = "\rAre you sure you want to delete this warp track?";
        if (!question) continue;
        asked = true;
        // Nothing has been destroyed yet, so No leaves the scene as it was.
        if (!askedYes(question)) return 0;
    }
    // removeEmptyTracks passes force because the rows it names need not be selected.
    if (!anySelected && !force) return 0;
    scene->clearSelection(false);
    // Here the track and its node go, but the objects it held are not collected for deletion.
    if (row >= 0) {
        if (AnimTrack* only = track(row)) destroyTrackWithNode(only);
    } else {
        // Objects are gathered before each track is destroyed, as it cannot be asked later. One
        // may appear twice, so just its first entry is deleted: in A, B, A the last A is skipped.
        DynArray<SceneMember*> doomed;
        for (int i = listed.count() - 1; i >= 0; --i) {
            listed[i]->collectObjects(doomed, -1.0);
            destroyTrackWithNode(listed[i]);
        }
        // The tracks' objects go with them; a node already destroyed is no longer in the scene.
        for (int i = doomed.count() - 1; i >= 0; --i)
            if (doomed[i] && scene->holdsMember(doomed[i]) && doomed.indexOf(doomed[i]) == i) delete doomed[i];
        // Deleting the objects may have emptied other tracks. The nested deleteTracks calls each
        // name a row, and that branch does not come back here, so the recursion ends.
        removeEmptyTracks(false);
    }
    timeline_->refresh();
    return 0;
}

// Asks about each track an operation on these objects would remove, and returns false at the first
// No. It changes nothing itself, and without a timeline or with ask off it agrees at once.
bool VellTrackManager::confirmTrackRemoval(int skipRow, const DynArray<SceneMember*>& objects, bool ask) {
    if (!timeline_) return true;
    for (int r = 0; r < trackCount(); ++r) {
        AnimTrack* candidate = track(r);
        SceneMember* node = candidate->trackNodeMember();
        bool affected = false;
        if (r != skipRow && candidate->trackType() == AnimTrack::kObjectTrack) {
            DynArray<SceneMember*> held;
            candidate->collectObjects(held, currentFrame());
            // An object track is affected when everything it holds at the current frame, apart
            // from its own node, is in the list. If it holds A and B, the list A, B affects it but
            // A alone does not; a track holding nothing counts as affected.
            affected = true;
            for (SceneMember* object : held)
                if (object != node && objects.indexOf(object) < 0) affected = false;
        }
        // Listing the node itself is enough for any track type, and skipRow gives no exemption
        // here.
        affected = affected || (node && objects.indexOf(node) >= 0);
        if (!affected || !ask) continue;
        const std::string question = std::string("\rThis operation will remove the track:\r'") +
                                     (node ? node->name() : candidate->name()) + "'\r\rContinue?";
        if (!askedYes(question.c_str())) return false;
    }
    return true;
}

bool VellTrackManager::removeEmptyTracks(bool ask) {
    // deleteTracks does nothing without a timeline, so the tracks are destroyed directly, from the
    // last row back to keep the rows still to visit in place.
    if (!timeline_) {
        for (int r = trackCount() - 1; r >= 0; --r) {
            AnimTrack* candidate = track(r);
            if (candidate->trackType() == AnimTrack::kObjectTrack && animatesNothing(candidate))
                destroyTrackWithNode(candidate);
        }
        return false;
    }
    DynArray<AnimTrack*> listed;
    bool afterEmptied = false;
    for (int r = 0; r < trackCount(); ++r) {
        AnimTrack* candidate = track(r);
        const int type = candidate->trackType();
        if (type == AnimTrack::kWarpTrack) {
            // A warp track goes when the nearest non-warp track above it is an emptied object
            // track, or when it has no node of its own.
            if (afterEmptied || !candidate->trackNodeMember()) listed.append(candidate);
            continue;
        }
        afterEmptied = type == AnimTrack::kObjectTrack && animatesNothing(candidate);
        if (afterEmptied) listed.append(candidate);
    }
    for (int i = listed.count() - 1; i >= 0; --i) {
        // Each deletion can shift the rows, so the track's present row is looked up by pointer.
        // Only warp tracks can raise a question here, as an empty object track named by row is
        // deleted without one.
        for (int r = 0; r < trackCount(); ++r)
            if (track(r) == listed[i]) deleteTracks(r, true, ask);
    }
    return false;
}

void VellTrackManager::relinkSegments() {
    for (int i = 0; i < trackCount(); ++i) track(i)->relinkSegmentsFrom(-1);
}
