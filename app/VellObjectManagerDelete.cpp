// VellObjectManager: deleting the selected objects, after the track question and before the panels refresh.
#include "animation/VellTrackManager.h"
#include "app/ObjectPanels.h"
#include "app/OrvalisApp.h"
#include "app/SetupPanelKinds.h"
#include "app/VellObjectManager.h"
#include "document/UndoSteps.h"
#include "document/VellSceneManager.h"
#include "panels/VellObjectPanels.h"
#include "extrude/ObjectX.h"
#include "extrude/ProfileT.h"
#include "panels/text/TextBlockFonts.h"
#include "scene/DAGNode.h"
#include "scene/SceneX.h"
#include "text/TextBlock.h"
#include "text/TextChar.h"
#include "toolkit/ovAlert.h"
#include "views/TextBlockLayout.h"

#include <cstdio>

namespace kinds = setup_panels;

namespace {

// The units and everything under them, parents before their children.
void collectDoomed(const DynArray<SceneMember*>& units, DynArray<SceneMember*>& out) {
    for (SceneMember* unit : units) {
        if (out.indexOf(unit) >= 0) continue;
        out.append(unit);
        auto* node = dynamic_cast<DAGNode*>(unit);
        if (node == nullptr) continue;
        DynArray<DAGNode*> below;
        node->collectDescendants(below, true);
        for (DAGNode* child : below)
            if (out.indexOf(child) < 0) out.append(child);
    }
}

// A glyph's face is a character profile.
ProfileT* glyphProfile(SceneMember* member) {
    auto* object = dynamic_cast<ObjectX*>(member);
    return object != nullptr ? dynamic_cast<ProfileT*>(object->faceProfile()) : nullptr;
}

// The block's other glyphs behind the removed character move one index down, each with the link of the
// character now at its index.
void closeGapAfter(TextBlock* block, int removed) {
    DynArray<Object*> glyphs;
    block->collectGlyphObjects(glyphs);
    for (Object* glyph : glyphs) {
        ProfileT* profile = glyphProfile(glyph);
        if (profile == nullptr) continue;
        const int index = profile->charIndex();
        if (index <= removed) continue;
        profile->setCharIndex(index - 1);
        if (TextChar* moved = block->charAt(index - 1)) --moved->origIndex;
    }
}

// A block without whitespace objects that holds only separators has nothing left to show.
bool onlySeparators(TextBlock* block) {
    if (block->createsWhitespaceObjects()) return false;
    for (int i = 0; i < block->charCount(); ++i)
        if (!block->charAt(i)->isSeparator()) return false;
    return true;
}

} // namespace

void VellObjectManager::deleteSelectedGlyphs(SceneX* current, const DynArray<SceneMember*>& units) {
    DynArray<NameRef> listed;
    expandToUnitsAndMembers(listed, units);
    DynArray<SceneMember*> doomed;
    for (const NameRef& name : listed)
        if (auto* member = static_cast<SceneMember*>(name.target())) doomed.appendUnique(member);
    collectDoomed(DynArray<SceneMember*>(doomed), doomed);

    // The characters of the glyphs leave their blocks; the blocks' other glyphs close the gap.
    DynArray<NameRef> touched;
    for (SceneMember* member : doomed) {
        ProfileT* profile = glyphProfile(member);
        if (profile == nullptr) continue;
        TextBlock* block = profile->textBlock();
        if (block == nullptr) {
            profile->setCharIndex(-1);
            continue;
        }
        const int index = profile->charIndex();
        if (index < 0) continue;
        if (index >= block->charCount()) {
            char message[512];
            std::snprintf(message, sizeof message,
                          "\rINTERNAL TEXT ERROR: '%.200s tried to access char index %d when text is only %d chars "
                          "long.",
                          block->name(), index, block->charCount());
            ovMessageBox(message, nullptr);
            continue;
        }
        const bool emptied = block->deleteCharacter(index);
        profile->setCharIndex(-1);
        if (!emptied) closeGapAfter(block, index);
        touched.appendUnique(NameRef(&current->nameTable(), block->name()));
    }

    VellTrackManager* tracks = trackManager();
    current->clearSelection(false);
    clearCurrent();
    if (tracks != nullptr) tracks->removeObjectsFromTracks(doomed);
    for (int i = doomed.count() - 1; i >= 0; --i)
        if (current->holdsMember(doomed[i])) delete doomed[i];
    if (tracks != nullptr) {
        tracks->reevaluateTracks();
        tracks->setCurrentTime(-1.0, true);
    }
    // What is left of each text is laid out again; a text left with nothing to show goes.
    for (const NameRef& name : touched) {
        auto* block = static_cast<TextBlock*>(name.target());
        if (block == nullptr || !current->holdsMember(block)) continue;
        if (block->charCount() == 0 || onlySeparators(block)) {
            if (Object* null = current->findObject(block->officialName())) {
                DynArray<SceneMember*> gone;
                gone.append(null);
                if (tracks != nullptr) tracks->removeObjectsFromTracks(gone);
                current->destroyMember(null);
            }
            current->destroyMember(block);
            continue;
        }
        block->renumberChars();
        relayoutTextBlock(block, true, true);
    }
    if (tracks != nullptr) tracks->reevaluateTracks();
}

void VellObjectManager::relayoutLinkedTextBlocks() {
    SceneX* current = scene();
    if (current == nullptr) return;
    for (int i = 0; i < current->textBlockCount(); ++i) {
        auto* block = static_cast<TextBlock*>(current->textBlockAt(i));
        if (block->objectBlock() == nullptr) continue;
        layoutTextBlockLines(*block, block->maxWidth(), TextAttr());
    }
}

int VellObjectManager::deleteSelectedObjects(bool withTracks, bool checkText, bool recordUndo) {
    if (OrvalisApp* app = OrvalisApp::instance()) {
        const std::string& typing = app->sceneManager().objectNameText();
        if (!typing.empty()) return static_cast<int>(typing.size());
    }
    SceneX* current = scene();
    VellTrackManager* tracks = trackManager();
    if (current != nullptr && current->selectionCount() > 0) {
        DynArray<SceneMember*> units;
        expandSelectionToObjects(units, current, false);
        // A text whose fonts are missing asks first; its Cancel ends the command with nothing deleted.
        if (withTracks && checkText) {
            DynArray<TextBlock*> blocks;
            for (SceneMember* unit : units)
                if (ProfileT* profile = glyphProfile(unit))
                    if (profile->textBlock() != nullptr) blocks.appendUnique(profile->textBlock());
            for (TextBlock* block : blocks)
                if (!checkMissingFonts(block, nullptr, true, false)) return 0;
        }
        const bool agreed = !withTracks || tracks == nullptr || tracks->confirmTrackRemoval(-1, units, true);
        if (agreed && !units.isEmpty()) {
            // The undo step comes after the questions, so a No leaves the history as it was.
            if (recordUndo) recordSelectionUndoAlt(current, true);
            deleteSelectedGlyphs(current, units);
            if (tracks != nullptr) tracks->removeEmptyTracks(withTracks);
        }
    }
    if (auto* list = findOpenPanel<VellObjectListPanel>(kinds::kObjectList)) list->rebuildTrackRows();
    refreshAfterObjectChange(true);
    return syncSelection(false);
}
