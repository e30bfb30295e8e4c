#pragma once

#include <memory>

#include "foundation/DynArray.h"

class Object;
class ObjectXStyle;
class SceneX;
class TextBlock;
class VellTextDialog;

// Creates, converts, selects and deletes the objects of the current scene for the panels, the menu commands and
// the document code. It owns no scene data: everything it touches lives in the scene manager's document scene.
// It keeps only the current object the object panels edit, that object's style, and the snapshots through
// which it notices selection changes. The application makes one in its initialisation and owns it.
class VellObjectManager {
public:
    VellObjectManager();
    virtual ~VellObjectManager();
    VellObjectManager(const VellObjectManager&) = delete;
    VellObjectManager& operator=(const VellObjectManager&) = delete;

    // ---- state
    // Forgets the synchronised selection and the current object; after a scene was read or cleared.
    void resetSelectionState();
    // Deletes the 3D Text editor's retained scrap; when the scene closes.
    void releaseRetainedTextScrap();
    // Called after a scene document was read; nothing to do.
    int sceneLoadedHook() { return 0; }

    Object* currentObject() const { return currentObject_; }
    ObjectXStyle* currentStyle() const { return currentStyle_; }
    TextBlock* retainedTextScrap() const { return retainedTextScrap_.get(); }

    // ---- selection, iterators and synchronisation

    // ---- creation commands, duplication and deletion

    // ---- style, material, transform and conversion edits

    // ---- 3D text objects and text commands
    // How rebuildTextObjects treats the objects of a block, named at the call.
    struct TextRebuildOptions {
        // Character objects get identity transforms, pivot at their own centre.
        bool resetTransforms = false;
        // Separators (blank, tab mark, line breaks) get objects too; the block keeps this choice.
        bool createWhitespaceObjects = false;
        // The track for new objects; negative to choose one.
        int trackIndex = -1;
        // New objects go under its parent and after it when the block has no objects yet.
        Object* anchorObject = nullptr;
        // With a negative track: not the track of the current selection.
        bool avoidCurrentTrack = false;
        // Every character object is deleted and made anew, even when the text did not change.
        bool rebuildAll = false;
        // The selection is cleared and every resulting character object selected.
        bool selectObjects = false;
        // Objects are made and updated; without it only the characters' placement values are worked out.
        bool createObjects = true;
        // New objects join their track.
        bool updateAnimation = false;
    };
    // Brings the character objects of a laid-out block in step with its characters against a snapshot of the
    // block as it was (the block itself when there is none): objects of kept characters keep their identity,
    // name, style and outline edits, new characters get objects, gone ones lose theirs. -1 when the block has
    // no characters (the block is then deleted), else 0.
    int rebuildTextObjects(TextBlock* block, TextBlock* previousBlock, const TextRebuildOptions& options);
    // Lays the block out again by its width and rebuilds its objects.
    int relayoutTextBlock(TextBlock* block, bool resetTransforms, bool createObjects);
    // Every text block of the current scene that stands for objects, each character kept at its own index.
    void relayoutAllTextBlocks(bool resetTransforms);
    // Puts the glyphs of older documents' text blocks under a text null of the block's name.
    void linkTextBlocks();
    void linkTextBlocks(SceneX* scene);
    // Runs the 3D Text window on the block (a new block when null) and makes or updates its objects. position,
    // three values, becomes the block's origin; a temporary run discards its block afterwards. Answers null.
    Object* createTextObject(TextBlock* block, const double* position, bool temporary, void* callerRecord,
                             bool newTrack);
    // The 3D Text window on the text the object stands for; false for an object that stands for none.
    bool editTextOfObject(Object* object);
    // Before frames are rendered: blocks whose variables now give another text are rebuilt. Always 0.
    int rebuildChangedTextBlocks();
    int rebuildChangedTextBlocks(SceneX* scene);

    // The objects of the block's characters, by the snapshot's character indices: for each index, the first
    // extruded object in the scene's order whose character profile belongs to the block at that index.
    static void collectTextCharObjects(TextBlock* block, TextBlock* previousBlock, DynArray<Object*>& out);
    // Every extruded object whose character profile belongs to the block with an index of 0 or more.
    static void collectIndexedGlyphObjects(TextBlock* block, DynArray<Object*>& out);
    // Every glyph object whose block has the block's member name.
    static DynArray<Object*>& collectGlyphObjectsByBlockName(DynArray<Object*>& out, TextBlock* block);

    // The text switches kept from one text command to the next (not saved).
    struct TextCommandSwitches {
        bool centerTextBlock = false;
        bool lockTopBaseline = false;
        bool createWhitespaceObjects = false;
        bool rebuildAllCharacters = false;
        int scrapValues[2] = {0, -1};
    };
    TextCommandSwitches& textSwitches() { return textSwitches_; }
    // A snapshot of the block as it is, outside the document; the caller deletes it.
    std::unique_ptr<TextBlock> snapshotTextBlock(TextBlock* block);

    // ---- objects from files

private:
    bool synchronised_ = false;
    DynArray<Object*> syncedSelection_{0, 10};
    Object* syncedObject_ = nullptr;
    ObjectXStyle* syncedStyle_ = nullptr;
    Object* currentObject_ = nullptr;
    ObjectXStyle* currentStyle_ = nullptr;
    DynArray<Object*> selectionSnapshot_{0, 10};
    // Where the snapshots of text blocks and the retained scrap live: outside the document, so that they are
    // never saved, laid out or undone with it. Made on first need.
    std::unique_ptr<SceneX> textScratchScene_;
    std::unique_ptr<VellTextDialog> textWindow_;
    std::unique_ptr<TextBlock> retainedTextScrap_;
    TextCommandSwitches textSwitches_;
};
