// VellObjectManager: duplicating the selection and the objects of a duplicated track. Ordinary objects go
// through the set-up window's Copy and Paste; a text gets a new block of its own, built again at the offset.
#include "animation/AnimTrack.h"
#include "animation/VellTrackManager.h"
#include "app/OrvalisApp.h"
#include "app/VellFrameManager.h"
#include "app/VellFrameWindow.h"
#include "app/VellObjectManager.h"
#include "app/VellPrefs.h"
#include "document/ObjectScrap.h"
#include "document/UndoSteps.h"
#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/Profile.h"
#include "geometry/InputProfile2.h"
#include "panels/text/TextBlockFonts.h"
#include "scene/DAGNode.h"
#include "scene/SceneX.h"
#include "text/TextBlock.h"
#include "text/TextChar.h"

#include <cstdio>
#include <string>

namespace {

// Duplicates the selection or a track's objects and leaves the copies selected and the panels
// refreshed, the latter for a track only when asked to finish. duplicateSelection sorts the
// selected units into texts, top-level track nodes and plain objects, because each kind is copied
// in its own way. Texts go through duplicateTextBlock, which returns old and new characters as
// lists paired by index, so that style, outline and placement can be carried over one by one. The
// selection is working state throughout: Copy reads it and Paste follows it, so the order of
// clearing, selecting and pasting matters.
struct DuplicationOffset {
    // These values hold only when neither the caller nor the preferences supply an offset.
    double x = 50, y = -50, z = 0;
};

// A given offset comes before the one in the preferences; it must point to three numbers, x, y and
// z.
DuplicationOffset duplicationOffset(const double* given) {
    DuplicationOffset offset;
    const double* from = given;
    OrvalisApp* app = OrvalisApp::instance();
    if (from == nullptr && app != nullptr && app->prefs() != nullptr)
        from = app->prefs()->settings().duplicationOffset.data();
    if (from != nullptr) offset = DuplicationOffset{from[0], from[1], from[2]};
    return offset;
}

TextBlock* glyphBlock(SceneMember* member) {
    auto* object = dynamic_cast<Object*>(member);
    TextBlock* block = nullptr;
    return object != nullptr && TextBlock::getGlyphTextBlock(object, &block) ? block : nullptr;
}

bool hasSelectedAncestor(SceneX& scene, SceneMember* member) {
    auto* node = dynamic_cast<DAGNode*>(member);
    // The walk starts at the parent, so a member's own selection does not count; a member that is
    // no DAGNode has no ancestors here.
    for (DAGNode* up = node != nullptr ? node->parent() : nullptr; up != nullptr; up = up->parent())
        if (scene.isSelected(up)) return true;
    return false;
}

// Copy and Paste as the set-up window's Edit menu gives them, without an offset; the application's own
// clipboard commands when no set-up window is open.
void copyAndPasteInPlace(SceneX& scene) {
    VellFrameManager* frames = VellObjectManager::frameManager();
    if (VellFrameWindow* window = frames != nullptr ? frames->setupWindow() : nullptr) {
        window->copy();
        window->paste(false, false);
        return;
    }
    OrvalisApp* app = OrvalisApp::instance();
    if (app != nullptr && app->setupActions().copyObjects(scene)) app->setupActions().pasteObjects(false, false);
}

// The copy of a text block that a duplication builds from: named as a new block, at the shifted origin, every
// character new, its fonts loaded.
TextBlock* copyTextBlockAt(SceneX& scene, TextBlock* source, const DuplicationOffset& offset, const char* memberName,
                           const char* official) {
    auto* copy = new TextBlock(&scene, memberName, source);
    copy->setOfficialName(official);
    const double* origin = source->origin();
    // The block's origin moves in x and y only: with an offset of 50, -50, 0 an origin of 100,
    // 200, 10 becomes 150, 150, 10. The z part reaches the characters through placeAtOffset.
    const double shifted[3] = {origin[0] + offset.x, origin[1] + offset.y, origin[2]};
    copy->setOrigin(shifted);
    for (int i = 0; i < copy->charCount(); ++i) copy->charAt(i)->origIndex = -1;
    copy->setCreatesWhitespaceObjects(source->createsWhitespaceObjects());
    rebuildTextBlockFonts(copy);
    return copy;
}

void deleteTextBlockAndObjects(SceneX& scene, TextBlock* block) {
    DynArray<Object*> glyphs;
    VellObjectManager::collectGlyphObjectsByBlockName(glyphs, block);
    // The block goes last, because its glyphs and its null are both found through its names.
    for (Object* glyph : glyphs) scene.destroyMember(glyph);
    if (Object* null = scene.findObject(block->officialName())) scene.destroyMember(null);
    scene.destroyMember(block);
}

// The new character takes a style of its own copying the old one's and the old face outline, edits included.
void takeStyleAndOutline(ObjectX* from, ObjectX* to) {
    SceneX* scene = to->scene();
    if (ObjectXStyle* style = from->style()) {
        // makeUniqueName changes the text in place, so it works on a copy and the old style keeps
        // its name.
        char name[256];
        std::snprintf(name, sizeof name, "%s", style->name());
        scene->makeUniqueName(name);
        auto* copy = new ObjectXStyle(scene, name, style);
        to->setStyleByName(copy->name());
    }
    Profile* oldFace = from->faceProfile();
    Profile* newFace = to->faceProfile();
    // Without an outline on both sides the new face stays as it was built, though the style above
    // has already been taken over.
    if (oldFace == nullptr || newFace == nullptr || oldFace->inputProfile() == nullptr ||
        newFace->inputProfile() == nullptr)
        return;
    // The outline is replaced before the refresh, so that the new face works from the edited
    // points.
    newFace->inputProfile()->assign(*oldFace->inputProfile());
    newFace->refreshInputProfile();
}

// The new character takes the old one's placement moved by the whole offset.
void placeAtOffset(Object* from, Object* to, const DuplicationOffset& offset) {
    // The whole transform is copied and only its translation replaced, so the rest of the
    // placement stays: a character at 10, 20, 5 with an offset of 50, -50, 0 lands at 60, -30, 5.
    Transform placement = from->transform();
    const Vector3& at = placement.translate();
    placement.setTranslate(Vector3(at.x + offset.x, at.y + offset.y, at.z + offset.z));
    to->transform() = placement;
}

} // namespace

// Builds the copy's objects, then pairs old and new characters by index to carry over styles and
// outlines. Placements are left to the caller, who gets both lists; the result is the number of
// new characters.
int VellObjectManager::duplicateTextBlock(TextBlock* source, const double* offsetValues, int trackIndex,
                                          Object* carrier, DynArray<Object*>& oldGlyphs, DynArray<Object*>& newGlyphs) {
    SceneX& current = *source->scene();
    const DuplicationOffset offset = duplicationOffset(offsetValues);
    char base[256] = "TextBlock";
    current.makeUniqueName(base);
    const std::string official = freeTextBlockName(&current, base);
    // The null and the block need different names, so the block's grows out of the official one:
    // "TextBlock" leads to a search from "TextBlock Block".
    const std::string memberName = freeTextBlockName(&current, (official + " Block").c_str());
    if (current.findObjectStyle("defaultObjXStyle") == nullptr) throw nullptr;

    TextRebuildOptions options;
    options.resetTransforms = true;
    options.trackIndex = trackIndex;
    options.anchorObject = carrier;
    options.selectObjects = true;
    options.createObjects = true;
    options.updateAnimation = true;
    bool whitespace = source->createsWhitespaceObjects();
    TextBlock* copy = copyTextBlockAt(current, source, offset, memberName.c_str(), official.c_str());
    options.createWhitespaceObjects = whitespace;
    rebuildTextObjects(copy, copy, options);
    collectGlyphObjectsByBlockName(oldGlyphs, source);
    collectGlyphObjectsByBlockName(newGlyphs, copy);
    // Pairing by index needs equal counts. "A B" gives three objects with whitespace objects and
    // two without, so a difference points to the other choice.
    if (oldGlyphs.count() != newGlyphs.count()) {
        // The old text was built with the other whitespace choice: build once more with it.
        current.clearSelection(true);
        // The rebuild was told to select its objects, so the selection and the current object are
        // let go before those objects are deleted.
        clearCurrent();
        deleteTextBlockAndObjects(current, copy);
        whitespace = !whitespace;
        copy = copyTextBlockAt(current, source, offset, memberName.c_str(), official.c_str());
        // copyTextBlockAt has just set the source's own choice again, so the opposite one must be
        // set after it.
        copy->setCreatesWhitespaceObjects(whitespace);
        options.createWhitespaceObjects = whitespace;
        rebuildTextObjects(copy, copy, options);
        collectGlyphObjectsByBlockName(newGlyphs, copy);
    }
    // There is no third build: if the counts still differ, only the pairs that both lists have are
    // treated.
    for (int i = 0; i < oldGlyphs.count() && i < newGlyphs.count(); ++i) {
        auto* from = dynamic_cast<ObjectX*>(oldGlyphs[i]);
        auto* to = dynamic_cast<ObjectX*>(newGlyphs[i]);
        if (from != nullptr && to != nullptr) takeStyleAndOutline(from, to);
    }
    return newGlyphs.count();
}

// Works in stages: widen the selection to whole texts, keep the topmost members, record undo, copy
// each kind, then select and place the new characters. Does nothing without a current object, even
// when something is selected.
void VellObjectManager::duplicateSelection(const double* offsetValues) {
    SceneX* current = scene();
    if (currentObject_ == nullptr || current == nullptr) return;
    const DuplicationOffset offset = duplicationOffset(offsetValues);
    // A character stands for its whole text.
    DynArray<SceneMember*> selected;
    // The loop below adds to the selection, so it runs over a copy taken beforehand.
    for (int i = 0; i < current->selectionCount(); ++i) selected.append(current->selectionAt(i));
    for (SceneMember* member : selected) {
        TextBlock* block = glyphBlock(member);
        if (block == nullptr) continue;
        DynArray<Object*> glyphs;
        collectTextCharObjects(block, block, glyphs);
        for (Object* glyph : glyphs)
            if (glyph != nullptr && !current->isSelected(glyph)) current->addToSelection(glyph, SelectionOptions{});
    }
    DynArray<SceneMember*> tops;
    // Descendants come along with their unit; if a group and its child are both selected, only the
    // group is kept, or the child would be copied twice.
    for (int i = 0; i < current->selectionCount(); ++i)
        if (!hasSelectedAncestor(*current, current->selectionAt(i))) tops.appendUnique(current->selectionAt(i));
    // Undo is recorded while the selection still stands, since it is cleared further down.
    if (!tops.isEmpty()) recordSelectionUndo(current, true);

    VellTrackManager* tracks = trackManager();
    // Tracks that belong to another scene are left alone, and the rest runs as if there were none.
    if (tracks != nullptr && tracks->currentScene() != current) tracks = nullptr;
    // Without tracks the index stays -1 and the carrier null, which later means that no character
    // is moved to a track.
    int trackIndex = -1;
    SceneMember* carrier = nullptr;
    if (tracks != nullptr) tracks->currentTrackControl(&trackIndex, &carrier, false, true);
    // Names, not pointers: a paste may rename and a rebuild delete.
    DynArray<NameRef> units;
    for (SceneMember* top : tops) units.append(NameRef(&current->nameTable(), top->name()));
    current->clearSelection(true);
    clearCurrent();

    bool trackDuplicated = false;
    DynArray<TextBlock*> blocks;
    // The plain units go onto the clipboard together, each with its descendants, and come back in one paste:
    // the same copies in the same order as one Copy and Paste per unit, without a refresh per unit.
    DynArray<Object*> plain;
    for (const NameRef& unit : units) {
        auto* member = static_cast<SceneMember*>(unit.target());
        auto* node = dynamic_cast<DAGNode*>(member);
        // A name that no longer leads to a member gives null here and is skipped.
        if (node == nullptr) continue;
        if (TextBlock* block = glyphBlock(member)) {
            // Several characters of one text lead to the same block, which is duplicated once.
            blocks.appendUnique(block);
        } else if (node->isTopLevel()) {
            // The call works on the selected track as a whole, so the flag keeps several top-level
            // nodes from duplicating it repeatedly.
            if (!trackDuplicated && tracks != nullptr) tracks->duplicateSelectedTrack();
            trackDuplicated = true;
        } else if (auto* object = dynamic_cast<Object*>(node)) {
            plain.append(object);
        }
    }
    if (!plain.isEmpty()) {
        // Copy takes what is selected, so the selection is reduced to the plain units and their
        // descendants.
        current->clearSelection(true);
        for (Object* object : plain) {
            current->addToSelection(object, SelectionOptions{});
            selectWithDescendants(object, false);
        }
        copyAndPasteInPlace(*current);
    }

    // The two lists run in parallel over all texts: newAll[i] is the copy of oldAll[i].
    DynArray<Object*> oldAll, newAll;
    for (TextBlock* block : blocks) {
        DynArray<Object*> oldGlyphs, newGlyphs;
        // The caller's pointer is passed on unresolved; null leads to the preferences there just
        // as it did above.
        duplicateTextBlock(block, offsetValues, trackIndex, dynamic_cast<Object*>(carrier), oldGlyphs, newGlyphs);
        for (int i = 0; i < oldGlyphs.count() && i < newGlyphs.count(); ++i) {
            oldAll.append(oldGlyphs[i]);
            newAll.append(newGlyphs[i]);
        }
    }
    for (Object* glyph : newAll) current->addToSelection(glyph, SelectionOptions{});
    if (tracks != nullptr && !newAll.isEmpty()) {
        tracks->setCurrentTime(-1.0, true);
        for (int i = 0; i < newAll.count(); ++i) {
            const int objectIndex = current->objectCount() - 1;
            if (trackIndex >= 0) tracks->moveObjectToTrackAt(newAll[i], -1, trackIndex, objectIndex, true);
            // The placement is set after the move to the track and before the pose edit and the
            // re-evaluation below, so that both start from the shifted characters.
            placeAtOffset(oldAll[i], newAll[i], offset);
        }
        VellTrackManager::PoseEdit edit;
        DynArray<SceneMember*> moved;
        for (Object* glyph : newAll) moved.append(glyph);
        // The edit only points to this local list, which must therefore live until applyPoseEdit
        // returns.
        edit.objectList = &moved;
        edit.showMessage = false;
        tracks->applyPoseEdit(edit);
        tracks->reevaluateTracks();
        tracks->removeEmptyTracks(false);
        tracks->setCurrentTime(-1.0, true);
        for (Object* glyph : newAll)
            if (current->holdsMember(glyph)) current->addToSelection(glyph, SelectionOptions{});
    } else {
        // Without tracks the new characters still take their old placements, moved by the offset.
        for (int i = 0; i < newAll.count(); ++i) placeAtOffset(oldAll[i], newAll[i], offset);
    }
    // This also runs when only plain objects or a track were duplicated, since the branch above
    // needs new characters.
    if (tracks != nullptr) {
        tracks->relinkSegments();
        tracks->removeEmptyTracks(true);
        tracks->reevaluateTracks();
    }
    refreshAfterObjectChange(true);
    syncSelection(false);
}

// Copies the given objects, creates and selects a track, pastes into it and returns the number of
// new objects in out. The objects are copied before the track is made, so a failed copy leaves no
// empty track behind.
int VellObjectManager::duplicateTrackObjects(const char* name, const DynArray<SceneMember*>& objects,
                                             DynArray<Object*>& out, bool finish) {
    // Cleared first, so that an early return of 0 never leaves old entries in out.
    out.setCount(0);
    SceneX* current = scene();
    VellTrackManager* tracks = trackManager();
    if (objects.isEmpty() || current == nullptr || tracks == nullptr) return 0;
    OrvalisApp* app = OrvalisApp::instance();
    VellFrameManager* frames = frameManager();
    VellFrameWindow* window = frames != nullptr ? frames->setupWindow() : nullptr;
    // Exactly the track's objects go onto the clipboard, never its node, which Copy would refuse.
    current->clearSelection(false);
    for (SceneMember* object : objects)
        if (object != nullptr && !current->isSelected(object)) current->addToSelection(object, SelectionOptions{});
    bool copied = false;
    if (window != nullptr)
        copied = window->copy() && app != nullptr && app->setupActions().clipboardHasContent();
    else
        copied = app != nullptr && app->setupActions().copyObjects(*current);
    if (!copied) return 0;

    char unique[SceneMember::kMaxNameLength + 1];
    // A longer name is cut to kMaxNameLength characters before it is made unique.
    std::snprintf(unique, sizeof unique, "%s", name != nullptr ? name : "Object Track");
    current->makeUniqueName(unique);
    VellTrackManager::NewTrack options;
    // Selected, so that the paste below finds it as the current track.
    options.select = true;
    AnimTrack* track = tracks->addTrack(unique, {}, AnimTrack::kObjectTrack, options);
    if (track == nullptr) return 0;
    if (SceneMember* node = track->trackNodeMember()) current->selectOnly(node, false);
    // Counted after the track exists and just before the paste, so that what is added from here on
    // is the pasted part: with 12 objects before and 3 pasted, indices 12 to 14 are read.
    const int firstNew = current->objectCount();
    if (window != nullptr)
        window->paste(false, false);
    else
        app->setupActions().pasteObjects(false, false);
    for (int i = firstNew; i < current->objectCount(); ++i)
        if (Object* made = current->objectAt(i); made != track->trackNodeMember()) out.append(made);

    // The row is looked up again by the track's display name; if it is not found, no segments are
    // selected.
    const int row = tracks->trackIndexByName(track->displayName());
    if (row >= 0) tracks->selectTrackSegments(row, true);
    tracks->setCurrentTime(-1.0, true);
    // With finish false the relinking, the removal of empty tracks and the refresh are left to the
    // caller, while the paste and the list in out are already complete.
    if (finish) {
        tracks->relinkSegments();
        tracks->removeEmptyTracks(true);
        tracks->reevaluateTracks();
        refreshAfterObjectChange(true);
        syncSelection(false);
    }
    return out.count();
}
