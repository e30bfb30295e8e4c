// Text of older documents: the glyphs of each block brought under a text null named after the block.
#include "app/VellObjectManager.h"

#include "animation/AnimTrack.h"
#include "animation/VellTrackManager.h"
#include "foundation/UserAlert.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "text/TextBlock.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr int kTextBlockNull = 1;
// Applied to each component on its own, with the limit itself included.
constexpr double kSameTolerance = 0.001;
constexpr const char* kUnlinkedAlert =
    "Some Orvalis Text Blocks could not be linked.\r\rEditing these text blocks may change their positions.";

// Where the walk up from a glyph stopped, and the outermost ancestor met below that node.
struct GlyphPlace {
    DAGNode* stop = nullptr;
    Object* outermost = nullptr;
    bool underTextNull = false;
};

// Climbs until the next parent is missing, the root, a top-level node or a text null. For a glyph
// in a group under the root, the stop is the root and the outermost ancestor is the group. For a
// glyph directly under a text null, the stop is that null and the outermost is the glyph itself.
GlyphPlace placeOfGlyph(Object* glyph) {
    GlyphPlace place;
    DAGNode* node = glyph;
    // The bound ends the walk even if the parents form a loop; the stop then stays null.
    for (int guard = 0; guard < 100000; ++guard) {
        DAGNode* parent = node->parent();
        if (parent == nullptr || parent->isRoot() || parent->isTopLevel() ||
            (parent->memberKind() == kMemberObject && isTextBlockNullObject(static_cast<Object*>(parent)))) {
            place.stop = parent;
            place.underTextNull =
                parent && parent->memberKind() == kMemberObject && isTextBlockNullObject(static_cast<Object*>(parent));
            break;
        }
        node = parent;
    }
    // When the last node reached is not an object, the glyph itself stands in for it.
    place.outermost = node->memberKind() == kMemberObject ? static_cast<Object*>(node) : glyph;
    return place;
}

bool near(const Vector3& a, const Vector3& b) {
    return std::fabs(a.x - b.x) <= kSameTolerance && std::fabs(a.y - b.y) <= kSameTolerance &&
           std::fabs(a.z - b.z) <= kSameTolerance;
}

// Gives the block an official name and the null of that name, placed where the glyphs' outermost ancestor stands.
Object* ensureTextNull(SceneX* scene, TextBlock* block, const GlyphPlace& place) {
    // Only a block without a stored official name is renamed. A block called "Title" becomes the
    // member "Title Block" and keeps "Title" as its official name, which the null then bears.
    if (block->storedOfficialName()[0] == 0) {
        char official[256];
        std::snprintf(official, sizeof official, "%s", block->name());
        char memberName[256];
        std::snprintf(memberName, sizeof memberName, "%.240s Block", official);
        if (scene->nameTable().find(memberName)) scene->makeUniqueName(memberName);
        block->rename(memberName);
        // Looked up after the rename, because until then the block itself held this name. An
        // object that holds it is accepted, since the lookup below takes it as the null; any other
        // member forces a new unique name.
        SceneMember* holder = scene->findMember(official);
        if (holder && holder->memberKind() != kMemberObject) scene->makeUniqueName(official);
        block->setOfficialName(official);
    }
    Object* null = scene->findObject(block->officialName());
    if (null == nullptr) null = ObjectP::createNullObject(scene, block->officialName(), kTextBlockNull);
    const double* origin = block->origin();
    null->transform().setPivot(Vector3{origin[0], origin[1], origin[2]});
    // The null goes directly before the outermost ancestor in the scene's object list.
    DynArray<Object*> moved, anchors;
    moved.append(null);
    anchors.append(place.outermost);
    scene->placeObjectsBefore(moved, anchors);
    // A stop at the root, or none at all, leaves the null's parent as it is.
    if (place.stop && !place.stop->isRoot()) null->setParentByName(place.stop->name());
    return null;
}

// Puts every glyph under the null; they count as linked when they share the first one's rotation and scale,
// and the null then takes the first glyph's placement.
bool linkGlyphsUnder(Object* null, DynArray<Object*>& glyphs) {
    // Needs at least one glyph, which linkTextBlocks makes sure of. Every glyph is put under the
    // null even when the answer turns out to be false; in that case all transforms stay as they
    // were.
    bool same = true;
    const Transform& first = glyphs[0]->transform();
    for (Object* glyph : glyphs) {
        glyph->setParentByName(null->name());
        const Transform& each = glyph->transform();
        same = same && near(each.rotate(), first.rotate()) && near(each.scale(), first.scale());
    }
    if (!same) return false;
    // Read first, because the assignment below overwrites the null's whole transform, and the
    // placement is built from the matrix with a zero pivot.
    const Vector3 nullPivot = null->transform().pivot();
    Transform placed = Transform::fromMatrix(glyphs[0]->transform().matrix(), Vector3{0, 0, 0});
    placed.setPivot(nullPivot);
    null->transform() = placed;
    for (Object* glyph : glyphs) {
        // The null now carries the placement, so each glyph goes back to an identity about its own
        // pivot; keeping its old transform would apply the placement twice.
        Transform identity("trs", "xyz");
        identity.setPivot(glyph->transform().pivot());
        glyph->transform() = identity;
    }
    return true;
}

} // namespace

// For each track that animates the ancestor, the null joins first and then the glyphs follow under
// it. The order matters, since the second move names the null as the object that carries them.
void VellObjectManager::joinTracksOfAncestor(SceneX* scene, Object* null, const DynArray<Object*>& glyphs,
                                             Object* ancestor) {
    VellTrackManager* tracks = trackManager();
    if (tracks != nullptr && tracks->currentScene() != scene) tracks = nullptr;
    for (int t = 0; t < scene->trackCount(); ++t) {
        auto* track = static_cast<AnimTrack*>(scene->trackAt(t));
        if (!track || !track->animatesObject(ancestor, nullptr, -1.0)) continue;
        DynArray<SceneMember*> joining;
        joining.append(null);
        int row = -1;
        // The manager's row is searched for by pointer, so nothing relies on the scene and the
        // manager numbering their tracks alike.
        for (int r = 0; tracks != nullptr && r < tracks->trackCount() && row < 0; ++r)
            if (tracks->track(r) == track) row = r;
        if (row < 0) {
            // Without the document's track manager the null only joins the track's objects.
            track->addAssociatedObjects(joining, ancestor, false);
            continue;
        }
        SceneMember* node = track->trackNodeMember();
        if (node != nullptr) null->setParentByName(node->name());
        tracks->moveObjectsToTrack(row, joining, ancestor, true, true);
        // The glyphs come under the null with every ancestor between them and the track's node.
        DynArray<SceneMember*> listed;
        // Neighbouring glyphs with the same parent share one walk up. The parent is remembered as
        // it was before the glyph was moved, so the next comparison still holds.
        DAGNode* previousParent = nullptr;
        for (Object* glyph : glyphs) {
            DAGNode* parent = glyph->parent();
            if (parent != previousParent) {
                DynArray<Object*> between;
                for (DAGNode* up = parent; up != nullptr && up != node && up != null && !up->isRoot();
                     up = up->parent())
                    if (up->memberKind() == kMemberObject) between.append(static_cast<Object*>(up));
                if (!between.isEmpty()) {
                    // The walk collects from the inside out, so the last entry is the outermost.
                    // With a group holding a line holding a glyph, the group goes under the null,
                    // and the list receives group, line, glyph, parents before children.
                    Object* outermost = between[between.count() - 1];
                    outermost->setParentByName(null->name());
                    for (int k = between.count() - 1; k >= 0; --k) listed.appendUnique(between[k]);
                }
            }
            // A glyph directly under the track's node has nothing in between to carry it, so it is
            // moved under the null itself.
            if (node != nullptr && parent == node) glyph->setParentByName(null->name());
            previousParent = parent;
            listed.appendUnique(glyph);
        }
        tracks->moveObjectsToTrack(row, listed, null, true, true);
        VellTrackManager::PoseEdit edit;
        // Points at the local list, which must stay alive until the edit has been applied.
        edit.objectList = &listed;
        edit.showMessage = false;
        tracks->applyPoseEdit(edit);
    }
}

void VellObjectManager::linkTextBlocks() {
    if (SceneX* current = scene()) linkTextBlocks(current);
}

// Gives each block that stands for objects its text null, links the glyphs once, and joins the
// null to the tracks of the former ancestor. The text command also runs this after its window
// closes, so blocks already linked must pass through unchanged.
void VellObjectManager::linkTextBlocks(SceneX* scene) {
    int unlinked = 0;
    // Runs from the end, because destroying a block without glyphs takes it out of the list being
    // walked.
    for (int i = scene->textBlockCount() - 1; i >= 0; --i) {
        auto* block = static_cast<TextBlock*>(scene->textBlockAt(i));
        if (block->objectBlock() != nullptr) continue; // an editor block has no objects of its own
        DynArray<Object*> glyphs;
        collectGlyphObjectsByBlockName(glyphs, block);
        if (glyphs.isEmpty()) {
            scene->destroyMember(block);
            continue;
        }
        // Taken before anything is moved: the track step at the end still needs the old outermost
        // ancestor. The first glyph speaks for the whole block.
        const GlyphPlace place = placeOfGlyph(glyphs[0]);
        Object* null = scene->findObject(block->officialName());
        if (null == nullptr || !place.underTextNull) null = ensureTextNull(scene, block, place);
        // Done once per block. The outcome is stored either way, so a later run neither tries
        // again nor counts the block for the alert a second time.
        if (block->linkState() == TextBlock::kLinkUnset) {
            const bool linked = linkGlyphsUnder(null, glyphs);
            block->setLinkState(linked ? TextBlock::kLinked : TextBlock::kUnlinked);
            if (!linked) ++unlinked;
        }
        if (!place.underTextNull) joinTracksOfAncestor(scene, null, glyphs, place.outermost);
    }
    // One alert covers the whole run, however many blocks failed.
    if (unlinked > 0) showUserAlert(kUnlinkedAlert);
}
