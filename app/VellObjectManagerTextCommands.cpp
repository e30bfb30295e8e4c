// The text commands: the 3D Text window run around a text block, editing the text of an object, and bringing
// text with variables up to date before frames are rendered.
#include "app/OrvalisApp.h"
#include "app/PrefsFontFavorites.h"
#include "app/VellPrefs.h"
#include "app/VellFrameManager.h"
#include "app/VellObjectManager.h"

#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "animation/AnimElementCache.h"
#include "animation/VellTrackManager.h"
#include "app/SetupPanelKinds.h"
#include "app/TextOutlineShapes.h"
#include "app/VellFloatingWindow.h"
#include "document/UndoSteps.h"
#include "document/VellSceneManager.h"
#include "document/VellTextManager.h"
#include "panels/text/TextBlockFonts.h"
#include "panels/VellAnimTimelinePanel.h"
#include "panels/text/VellTextDialog.h"
#include "platform/win/WinConstants.h"
#include "platform/win/WinUser.h"
#include "scene/Object.h"
#include "scene/SceneX.h"
#include "text/InstalledFontList.h"
#include "text/TextAttr.h"
#include "text/TextBlock.h"
#include "toolkit/ovFrameWindow.h"
#include "toolkit/ovMessageLoop.h"
#include "views/TextBlockLayout.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The notice shown while the installed faces are read: its place, size and picture.
constexpr int kFontNoticeLeft = 100, kFontNoticeTop = 100, kFontNoticeWidth = 200, kFontNoticeHeight = 20;
constexpr int kFontNoticePicture = 20643;

// A remembered width of 800 opens at 970, while one of 990 is kept.
constexpr int kLeastWindowWidth = 970;
// The window's remembered height leaves out its title bar.
constexpr int kTitleBarHeight = 32;
constexpr int kCommandKind = 21;

struct WindowPlace {
    int x, y, width, height;
};

// The remembered place of the window, cut to the screen and moved back onto it.
WindowPlace clampedWindowPlace(const VellTextManager* texts) {
    // These values stand when there is no text manager to ask.
    int x = 100, y = 100, width = 990, height = 500;
    if (texts) {
        texts->dialogPos(&x, &y);
        texts->dialogSize(&width, &height);
    }
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    WindowPlace place;
    // The size is cut before the position is worked out, so the screen size less the window size
    // is never negative. On a screen 1920 wide, a window 990 wide remembered at x 1500 moves to
    // 930, and one remembered at -50 moves to 0.
    place.width = std::min(width, screenWidth);
    place.height = std::min(height, screenHeight);
    place.x = std::min(std::max(x, 0), screenWidth - place.width);
    place.y = std::min(std::max(y, 0), screenHeight - place.height);
    return place;
}

ovRect windowRect(const WindowPlace& place) {
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    const int width = std::max(place.width, kLeastWindowWidth);
    return ovRect(place.x, place.y, place.x + width, std::min(place.y + place.height, screenHeight));
}

// A new block: its official name the scene's unique "TextBlock" name, its member name that name and " Block".
TextBlock* makeNewTextBlock(SceneX* scene, VellTextManager* texts) {
    // The buffer is rewritten in place by makeUniqueName, so the member name below is built from
    // the name that was really free.
    char official[256] = "TextBlock";
    scene->makeUniqueName(official);
    char memberName[256];
    // At most 240 characters are taken, which with " Block" and the terminator makes 247 and
    // leaves spare room in the buffer of 256.
    std::snprintf(memberName, sizeof memberName, "%.240s Block", official);
    scene->makeUniqueName(memberName);
    auto* block = new TextBlock(scene, memberName);
    block->setOfficialName(official);
    // The block gets one run even though it has no characters yet, so there is something to carry
    // the last used font.
    TextAttr* run = block->appendAttribute(nullptr);
    if (texts && texts->lastFontUsed()[0] != 0) run->setFontName(texts->lastFontUsed());
    return block;
}

// Whether the track that animates the text holds poses. A text's own new track has none yet: there is nothing
// on it to convert, so an edit of its text asks no conversion question.
bool textTrackHoldsPoses(VellTrackManager& tracks, TextBlock* block) {
    // The track is looked for through the object that bears the block's official name. If that
    // gives none, the first indexed glyph object is asked instead.
    SceneX* scene = block->scene();
    Object* textNull = scene->findObject(block->officialName());
    AnimTrack* track = textNull != nullptr ? tracks.trackOfObject(textNull) : nullptr;
    if (track == nullptr) {
        DynArray<Object*> glyphs;
        VellObjectManager::collectIndexedGlyphObjects(block, glyphs);
        if (!glyphs.isEmpty()) track = tracks.trackOfObject(glyphs[0]);
    }
    // Finding no track at all counts as holding poses, so the caller still goes on to the format
    // check. Only a track with no segments answers false.
    return track == nullptr || track->segmentCount() > 0;
}

// Gives null when there is no application, no frame manager or no such panel, so callers test the
// result before each use.
VellAnimTimelinePanel* timelinePanel(OrvalisApp* app) {
    VellFrameManager* frames = app ? app->frameManager() : nullptr;
    return frames ? dynamic_cast<VellAnimTimelinePanel*>(frames->findPanel(setup_panels::kAnimationTimeline)) : nullptr;
}

ovWindow* frameWindowOf(OrvalisApp* app) {
    VellFrameManager* frames = app ? app->frameManager() : nullptr;
    return frames ? frames->frameWindow() : nullptr;
}

// Whether a track holds a position, rotation or scale tweak for one of the block's character objects: editing
// such text may shift its letters, and the 3D Text window asks before it goes on.
bool textObjectsHoldTweaks(const VellTrackManager& tracks, const TextBlock* block) {
    // Walks every segment of every track and stops at the first tweak that differs from a default
    // Transform. The comparison is exact, without a tolerance, and looks at translation, rotation
    // and scale but not at the pivot.
    DynArray<Object*> glyphs;
    block->collectGlyphObjects(glyphs);
    const Transform neutral;
    const auto same = [](const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    for (int t = 0; t < tracks.trackCount(); ++t) {
        const AnimTrack* track = tracks.track(t);
        for (int s = 0; track && s < track->segmentCount(); ++s)
            for (const AnimElementCache* cache : track->segment(s)->elementCaches()) {
                bool ours = false;
                for (const Object* glyph : glyphs) ours = ours || cache->object() == glyph;
                if (!ours) continue;
                const Transform& tweak = cache->tweak();
                if (!same(tweak.translate(), neutral.translate()) || !same(tweak.rotate(), neutral.rotate()) ||
                    !same(tweak.scale(), neutral.scale()))
                    return true;
            }
    }
    return false;
}

} // namespace

// A null block means a new text, any other block an edit of it. The order is: checks that may
// refuse, undo step, snapshot, modal window, rebuild of the objects, linking, selection. The
// return value is null on every path, so callers learn nothing from it. With temporary set, a
// callerRecord must point to a TextOutlineRecord, because it is cast to one.
Object* VellObjectManager::createTextObject(TextBlock* block, const double* position, bool temporary,
                                            void* callerRecord, bool newTrack) {
    OrvalisApp* app = OrvalisApp::instance();
    // An edited block brings its own scene, which need not be the manager's current one.
    SceneX* scene = block ? block->scene() : VellObjectManager::scene();
    if (scene == nullptr) return nullptr;
    VellTextManager* texts = app ? &app->sceneManager().textManager() : nullptr;
    TextCommandSwitches& switches = textSwitches_;

    const WindowPlace place = clampedWindowPlace(texts);
    const bool edited = block != nullptr;
    bool whitespace = switches.createWhitespaceObjects;
    if (edited) {
        // An edit follows the block's own setting, but only while there is an object for every
        // character. For "A B" with objects for the two letters alone, 2 is not 3, so the option
        // is switched off.
        whitespace = block->createsWhitespaceObjects();
        block->renumberChars();
        DynArray<Object*> indexed;
        collectIndexedGlyphObjects(block, indexed);
        if (indexed.count() != block->charCount()) whitespace = false;
    }
    const ovRect rect = windowRect(place);
    // A refused edit leaves no empty undo step behind: the step is recorded once the refusals are past.
    VellTrackManager* tracks = trackManager();
    // The track manager may be working on another scene; its tracks must then be left alone, and
    // the rest of the command runs without it.
    if (tracks && tracks->currentScene() != scene) tracks = nullptr;
    if (edited && tracks && textTrackHoldsPoses(*tracks, block) && !tracks->ensureNewAnimationFormat(-1))
        return nullptr;
    // Asked only when an already open window is about to be handed another block; refusing leaves
    // that window with the block it had.
    if (textWindow_ && edited && !checkMissingFonts(block, frameWindowOf(app), true, false)) return nullptr;
    recordSelectionUndo(scene);
    if (!edited) {
        block = makeNewTextBlock(scene, texts);
        block->setCreatesWhitespaceObjects(temporary ? false : whitespace);
    }
    if (position) block->setOrigin(position);

    VellAnimTimelinePanel* timeline = timelinePanel(app);
    // Both states are read before playback is stopped, because they decide further down whether
    // and how it starts again.
    const bool wasPlaying = timeline && timeline->isPlaying();
    const bool wasPlayingWorkArea = timeline && timeline->isPlayingWorkArea();
    if (timeline) timeline->stopPlayback();

    // An edited or temporary block decides these two switches itself; a new lasting block starts
    // from what the last run left in them. A locked top baseline also forces centring, in the
    // switch and in the block alike, so that the two agree.
    if (edited || temporary) {
        switches.centerTextBlock = block->isCentred();
        switches.lockTopBaseline = block->isTopBaselineLocked();
        if (switches.lockTopBaseline) {
            switches.centerTextBlock = true;
            block->setCentred(true);
        }
    }

    // The state before the window can change anything. The rebuild later compares the edited
    // characters with this copy to tell kept letters from new ones.
    std::unique_ptr<TextBlock> before = snapshotTextBlock(block);
    block->updateTopBaseline();
    PrefsFontFavorites favorites(app);
    VellPrefs* prefs = app ? app->prefs() : nullptr;
    bool previews = prefs ? prefs->settings().showNativeFonts != 0 : true;
    // A command run from inside an open window hands that window its block and leaves the window to its owner.
    const bool ownsWindow = !textWindow_;
    if (ownsWindow && InstalledFontList::count() == 0) {
        // The first 3D Text window of a run reads the installed faces; the notice says why it takes a moment.
        VellFloatingWindow notice(ovRect(kFontNoticeLeft, kFontNoticeTop, kFontNoticeLeft + kFontNoticeWidth,
                                         kFontNoticeTop + kFontNoticeHeight),
                                  "Preparing Font List...", kFontNoticePicture);
        InstalledFontList::build(false);
    }
    if (ownsWindow) {
        VellTextDialogServices services;
        services.fonts = texts;
        services.favorites = prefs ? &favorites : nullptr;
        if (app) services.variables = app->sceneManager().textVariables().row(-1);
        services.hasTweaks = edited && tracks && textObjectsHoldTweaks(*tracks, block);
        // The window gets the address of this local and may write to it while it is open; the
        // value goes back to the preferences after the modal loop.
        services.showPreviews = &previews;
        services.sizeWarningGiven = &switches.sizeWarningGiven;
        const char* font = texts && texts->lastFontUsed()[0] ? texts->lastFontUsed() : nullptr;
        textWindow_ = std::make_unique<VellTextDialog>(rect, "3D Text", block, rect.left(), rect.top(), font,
                                                       block->origin(), temporary, newTrack, callerRecord, services);
    } else {
        // The open window is reused as it stands: the services and place prepared above are not
        // given to it.
        textWindow_->setTextBlock(block, nullptr);
    }
    VellTextDialog& window = *textWindow_;
    window.setCenterTextBlockChecked(switches.centerTextBlock);
    window.setCreateWhitespaceChecked(whitespace);
    window.setRebuildAllChecked(switches.rebuildAllCharacters);
    // The character count is tested because an empty block has no last character to sync from.
    if (window.substituteMissingFonts() && block->charCount() > 0) window.syncFromLastCharacter();
    // The window is given a copy, so the retained scrap still belongs to the manager while the
    // window is open.
    if (retainedTextScrap_) {
        VellTextDialog::ScrapValues values;
        values.values[0] = switches.scrapValues[0];
        values.values[1] = switches.scrapValues[1];
        window.setEditorScrap(snapshotTextBlock(retainedTextScrap_.get()), values);
    }

    // Returns once the window is done; everything below reads its outcome.
    ovRunModalLoop(&window);
    if (prefs) prefs->settings().showNativeFonts = previews ? 1 : 0;

    // What the window leaves behind: its editor's scrap and its place.
    retainedTextScrap_.reset();
    // The old scrap was dropped just above, so a window that hands back none leaves none retained.
    // What it hands back is copied again and the window's own block is freed at the end of this
    // branch.
    if (std::unique_ptr<TextBlock> scrap = window.takeEditorScrap()) {
        retainedTextScrap_ = snapshotTextBlock(scrap.get());
        switches.scrapValues[0] = window.editorScrapValues().values[0];
        switches.scrapValues[1] = window.editorScrapValues().values[1];
    }
    ovRect placed;
    window.getBounds(placed);
    if (texts) {
        texts->setDialogPos(placed.left(), placed.top());
        // A window 532 high is remembered as 500, the measure dialogSize gives back on the next
        // run.
        texts->setDialogSize(placed.width(), placed.height() - kTitleBarHeight);
    }

    TextBlock* produced = window.block();
    const bool applied = produced && window.accepted();
    if (applied) {
        // Skipped only for a temporary run without a caller record, which wants neither objects
        // nor outlines. The fonts go first, since the layout measures the characters in them.
        if (!temporary || callerRecord) {
            rebuildTextBlockFonts(produced);
            TextAttr defaults;
            layoutTextBlockLines(*produced, produced->maxWidth(), defaults);
            produced->updateTopBaseline();
        }
        // A temporary run with a caller record is the Text tool's: the text comes back as outlines, its block
        // goes again below.
        if (temporary && callerRecord)
            collectTextOutlineShapes(*produced, static_cast<TextOutlineRecord*>(callerRecord)->shapes);
        if (!temporary) {
            TextRebuildOptions options;
            options.createWhitespaceObjects = window.isCreateWhitespaceChecked();
            options.rebuildAll = window.isRebuildAllChecked();
            options.selectObjects = true;
            options.updateAnimation = true;
            // A new text starts from reset transforms; an edited one keeps its own unless the
            // window asks for a reset.
            options.resetTransforms = !edited || window.resetTweaks();
            // A negative result means that no characters were left and the block itself was
            // destroyed. The pointer is cleared so that none of the later steps touches it.
            if (rebuildTextObjects(produced, before.get(), options) < 0) produced = nullptr;
        }
        if (produced && !temporary) {
            refreshAfterObjectChange(false);
            finishObjectCreation(false, false);
        }
        if (produced && texts) {
            // The font of the last run becomes the starting font of the next new block. A block
            // without runs stores an empty name, which makeNewTextBlock takes as no font.
            std::snprintf(texts->lastFontUsed(), 256, "%s",
                          produced->attributeCount() > 0
                              ? produced->attributeAt(produced->attributeCount() - 1)->fontName()
                              : "");
        }
    } else if (!edited && produced) {
        // A new block whose text was never applied stands for nothing.
        scene->destroyMember(produced);
        // Cleared so that the baseline update and the temporary clean-up below pass it by. A
        // cancelled edit does not come here: its block stays in the scene.
        produced = nullptr;
    }
    // Kept for the next run even when the window was cancelled.
    switches.centerTextBlock = window.isCenterTextBlockChecked();
    switches.rebuildAllCharacters = window.isRebuildAllChecked();
    switches.createWhitespaceObjects = window.isCreateWhitespaceChecked();
    if (produced) produced->updateTopBaseline();
    refreshAfterObjectChange(true);
    syncSelection(false);
    // The window holds pointers to locals of this call, such as the previews flag, so it is
    // destroyed before they go out of scope, and only after its switches were read above. A window
    // that was already open is left alone.
    if (ownsWindow) textWindow_.reset();

    if (wasPlaying && timeline)
        timeline->sendCommand(wasPlayingWorkArea ? VellAnimTimelinePanel::kPlayWorkAreaCommand
                                                 : VellAnimTimelinePanel::kPlayWholeCommand,
                              0, kCommandKind);
    // The outlines were copied into the caller's record earlier, so the block is no longer needed.
    if (temporary && produced) scene->destroyMember(produced);
    // This goes over the whole scene and also deletes object blocks that have no glyph objects, so
    // the produced pointer is not used from here on. Linking can create nulls and move objects
    // between tracks, hence the second refresh after it.
    linkTextBlocks(scene);
    refreshAfterObjectChange(true);
    finishObjectCreation(false, false);
    // A character of a text selects its whole text.
    if (scene->selectionCount() > 0) {
        // Only the first selected member is looked at. A letter directly under the root, or
        // without a parent, stays selected as it is.
        SceneMember* first = scene->selectionAt(0);
        if (first->memberKind() == kMemberObject && TextBlock::getGlyphTextBlock(static_cast<Object*>(first), nullptr))
            if (DAGNode* parent = static_cast<Object*>(first)->parent(); parent && !parent->isRoot())
                scene->selectOnly(parent, true);
    }
    // The selection may have been replaced after the refresh above had synced it, so the panels
    // are told once more if it differs.
    syncSelection(false);
    return nullptr;
}

// False means only that the object belongs to no text block. True is returned even when the edit
// was refused or cancelled.
bool VellObjectManager::editTextOfObject(Object* object) {
    TextBlock* block = TextBlock::textBlockOfObject(object);
    if (block == nullptr) return false;
    createTextObject(block, nullptr, false, nullptr, false);
    return true;
}

// Works on the manager's current scene and does nothing without one.
int VellObjectManager::rebuildChangedTextBlocks() {
    if (SceneX* current = scene()) rebuildChangedTextBlocks(current);
    return 0;
}

// Fills in the variables of each block that has some, and rebuilds the objects of those blocks
// whose characters really changed. The result is 0 on every path. Without an application the list
// of values stays empty.
int VellObjectManager::rebuildChangedTextBlocks(SceneX* scene) {
    DynArray<AString> values;
    if (OrvalisApp* app = OrvalisApp::instance())
        for (const std::string& field : app->sceneManager().textVariables().row(-1))
            values.append(AString::fromCString(field.c_str()));
    // The blocks whose typed text holds variables; taken first, since a rebuild may delete a block.
    DynArray<TextBlock*> blocks;
    for (int i = 0; i < scene->textBlockCount(); ++i) {
        auto* block = static_cast<TextBlock*>(scene->textBlockAt(i));
        TextBlock* editor = block->editorBlock();
        // A block with an object block is itself an editor block and is passed over; its text is
        // reached through the block that stands for the objects.
        if (block->objectBlock() == nullptr && editor && editor->markVariables()) blocks.append(block);
    }
    for (TextBlock* block : blocks) {
        // Taken before the variables are filled in, as the state to compare with and the one the
        // rebuild works from.
        std::unique_ptr<TextBlock> before = snapshotTextBlock(block);
        AString pending;
        block->expandVariables(values, &pending);
        // A different length settles it: "9" becoming "10" goes from 1 character to 2. Only equal
        // lengths are compared code by code, so the index is valid in both; "12" becoming "13" is
        // found at index 1.
        bool changed = block->charCount() != before->charCount();
        for (int k = 0; !changed && k < block->charCount(); ++k)
            changed = block->charAt(k)->code != before->charAt(k)->code;
        // An unchanged block leaves before anything is cleared, so the selection and the objects
        // stay untouched.
        if (!changed) continue;
        rebuildTextBlockFonts(block);
        TextAttr defaults;
        layoutTextBlockLines(*block, block->maxWidth(), defaults);
        scene->clearSelection(true);
        TextRebuildOptions options;
        options.createWhitespaceObjects = block->createsWhitespaceObjects();
        options.selectObjects = true;
        options.updateAnimation = true;
        // Anything but 0 means the rebuild destroyed the block, and it must not be read again.
        const bool kept = rebuildTextObjects(block, before.get(), options) == 0;
        if (VellTrackManager* tracks = trackManager(); tracks && tracks->currentScene() == scene) {
            tracks->relinkSegments();
            tracks->removeEmptyTracks(false);
            // The block's name is read only when the block was kept; otherwise the pointer is dead
            // and the grouping step is left out.
            if (Object* textNull = kept ? scene->findObject(block->officialName()) : nullptr)
                tracks->updateObjectGrouping(textNull, true);
            tracks->reevaluateTracks();
            tracks->setCurrentTime(-1.0, true);
        }
        refreshAfterObjectChange(true);
        syncSelection(false);
    }
    return 0;
}
