/*
 * Brings the names of a track and its node into line, both derived from the track's current name.
 * nameTrackAndNode strips the suffix, renames the track, then renames its node or makes a null for
 * it. Each wanted name passes through freeNameFor, which asks the scene's name table who holds it.
 */
#include "panels/objectlist/TrackRowNames.h"

#include "animation/AnimTrack.h"
#include "foundation/NameEntry.h"
#include "foundation/NameTable.h"
#include "scene/DAGNode.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"

#include <cstdio>
#include <cstring>

namespace track_row_names {

namespace {

// Size of the name buffers, terminator included; freeNameFor writes up to this much, so its `out`
// must be that large.
constexpr int kNameRoom = 256;

// Whether a member other than `self` bears the name.
bool heldByOther(SceneX* scene, const char* name, SceneMember* self) {
    // An entry without a value counts as free, and so does one that points to the member itself.
    NameEntry* entry = scene->nameTable().find(name);
    return entry != nullptr && entry->value != nullptr && entry->value != static_cast<void*>(self);
}

// The name itself when free (or already the member's); a unique variant of it otherwise. A member that already
// bears a unique variant of the wanted name keeps it, so that naming twice changes nothing.
void freeNameFor(SceneX* scene, SceneMember* self, const char* wanted, char* out) {
    std::snprintf(out, kNameRoom, "%s", wanted);
    if (!heldByOther(scene, out, self)) return;
    if (self != nullptr) {
        char current[kNameRoom];
        std::snprintf(current, sizeof current, "%s", self->name());
        SceneX::stripUniqueSuffix(current);
        // True when the member's name is the wanted one plus a unique suffix; without this test a
        // second pass would ask for yet another variant.
        if (std::strcmp(current, wanted) == 0 && std::strcmp(self->name(), wanted) != 0) {
            std::snprintf(out, kNameRoom, "%s", self->name());
            return;
        }
    }
    scene->makeUniqueName(out);
}

void renameFree(SceneX* scene, SceneMember* member, const char* wanted) {
    if (std::strcmp(member->name(), wanted) == 0) return;
    char name[kNameRoom];
    freeNameFor(scene, member, wanted, name);
    member->rename(name);
}

} // namespace

void baseName(const char* trackName, char* out, int size) {
    const size_t length = std::strlen(trackName);
    const size_t suffix = std::strlen(kTrackSuffix);
    size_t keep = length;
    // "Box_AnimTrack" gives "Box", while a track called just "_AnimTrack" keeps its whole name, so
    // the base does not become empty.
    if (length > suffix && std::strcmp(trackName + length - suffix, kTrackSuffix) == 0) keep = length - suffix;
    std::snprintf(out, static_cast<size_t>(size), "%.*s", static_cast<int>(keep), trackName);
}

SceneMember* nameTrackAndNode(SceneX* scene, AnimTrack* track) {
    char base[kNameRoom];
    baseName(track->name(), base, sizeof base);
    char trackName[kNameRoom + 16];
    std::snprintf(trackName, sizeof trackName, "%s%s", base, kTrackSuffix);
    // A composed name of 256 characters or more would be cut in the buffers, so the track then
    // keeps its old name; the node is still handled.
    if (std::strlen(trackName) < kNameRoom) renameFree(scene, track, trackName);

    SceneMember* node = track->trackNodeMember();
    if (node != nullptr) {
        renameFree(scene, node, base);
        return node;
    }
    if (track->trackType() != AnimTrack::kObjectTrack) return nullptr;
    char nullName[kNameRoom];
    // No member exists yet, so any holder of the name counts as another and a variant is made.
    freeNameFor(scene, nullptr, base, nullName);
    ObjectP* null = ObjectP::createNullObject(scene, nullName, 0);
    null->setHierarchyOpen(true);
    track->setTrackNode(null);
    track->ensureNodeAssociated();
    return null;
}

} // namespace track_row_names
