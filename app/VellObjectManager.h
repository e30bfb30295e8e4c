#pragma once

#include <memory>

#include "app/ModelFileChoices.h"
#include "foundation/DynArray.h"
#include "foundation/NameRef.h"

class DAGNode;
class FlagUnit;
class ovWindow;
struct IllustratorOpenChoices;
class Object;
class ObjectP;
class ObjectX;
class ObjectXStyle;
class Profile;
class ProfileM;
class Scene;
class SceneMember;
class SceneX;
class TextBlock;
class Transform;
class VellFrameManager;
class VellTextDialog;
class VellSceneManager;
class VellTrackManager;
struct StyleSettingEdit;

// One walk over the selection. It takes its own snapshot of the selection when it starts and keeps its own place
// in it, so walks may nest: a count or a first-object query inside a walk starts a walk of its own and leaves the
// outer one where it was. The snapshot holds name references, so a member deleted during the walk comes back
// as the end of the walk instead of a dangling pointer.
class SelectionCursor {
public:
    SelectionCursor() = default;
    bool started() const { return started_; }
    int position() const { return position_; }
    int snapshotCount() const { return snapshot_.count(); }

private:
    friend class VellObjectManager;
    bool started_ = false;
    int position_ = 0;
    DynArray<NameRef> snapshot_{0, 10};
};

// The selection expanded as the object panels see it: each selected object with (when asked) its descendants,
// only those that select as a unit and each once; each selected group with its direct children.
void expandSelection(DynArray<NameRef>& out, Scene* scene, bool withDescendants);
// The same as members (unresolved names dropped).
void expandSelectionToObjects(DynArray<SceneMember*>& out, Scene* scene, bool withDescendants);
// The set the views turn to after centring: the set number of the current object's parent group when the centred
// objects are all of that group's children, else the fallback (the preferences' default set).
int centredViewSetNumber(const DynArray<Object*>& centred, Object* current, int fallback);
// For a profile read from a file: its file name with extension, a colon and its item (layer) name; else empty.
void sourceFileItemLabel(Profile* profile, char (&out)[256]);
// Moves the object so that its world pivot takes the flagged translate coordinates of the source, and takes the
// source's flagged rotate and scale axes.
void copyTransformComponents(Object* object, const Transform& source, const bool translateAxes[3],
                             const bool rotateAxes[3], const bool scaleAxes[3]);

// Creates, converts, selects and deletes the objects of the current scene for the panels, the menu commands and
// the document code. It owns no scene data: everything it touches lives in the scene manager's document scene.
// It keeps only the current object the object panels edit, that object's style, and the snapshots through
// which it notices selection changes. The application makes one in its initialisation and owns it; the scene,
// the track manager, the frame manager and the preferences are the current application's.
class VellObjectManager {
public:
    // Results of the commands.
    static constexpr int kDone = 0;
    static constexpr int kFailed = -1;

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
    // Lets the document reach the manager: to deselect, to synchronise and to forget the current object when a
    // scene is read or closed and before an undo step; and lets it go again.
    void attachToDocument(VellSceneManager& scenes);
    void detachFromDocument(VellSceneManager& scenes);

    // How the creation commands record their undo step: by what the creation changed, or as a snapshot of the whole
    // scene, as the other commands do (the same undo and redo at a cost that grows with the scene).
    enum class CreationUndo { Changes, WholeScene };
    void setCreationUndo(CreationUndo kind) { creationUndo_ = kind; }
    // The undo step of a command that makes new objects: begun before the command changes the scene, finished once
    // the new objects are placed (a command that made nothing leaves a step that changes nothing, as before).
    // mayMakeTrack: the command may put the objects on a new track (true when it cannot tell).
    void beginCreationStep(SceneX* scene, bool mayMakeTrack = true);
    void finishCreationStep(SceneX* scene);

    Object* currentObject() const { return currentObject_; }
    // The object the Object Controls show becomes the current object, and its style (extruded objects only) the
    // current style.
    void setPrimaryObject(Object* object);
    ObjectXStyle* currentStyle() const { return currentStyle_; }
    TextBlock* retainedTextScrap() const { return retainedTextScrap_.get(); }
    bool synchronised() const { return synchronised_; }
    const DynArray<SceneMember*>& syncedSelection() const { return syncedSelection_; }
    Object* syncedObject() const { return syncedObject_; }
    ObjectXStyle* syncedStyle() const { return syncedStyle_; }

    // What the manager works on: the current application's document scene, track manager and frame manager
    // (each null when there is none).
    static SceneX* scene();
    static VellTrackManager* trackManager();
    static VellFrameManager* frameManager();

    // ---- selection, iterators and synchronisation
    void deselectAll();
    // Selects the objects that may be picked: with visible, those shown (and drawn by their tracks); without,
    // the hidden ones; without includeTopLevel never a top-level node or a text null. The count of the scene's
    // objects, 0 when the object list ends early.
    int selectAllObjects(bool visible, bool includeTopLevel);
    // False for an unknown name or an object whose track is locked.
    bool selectObjectByName(const char* name, bool additive);
    void selectWithDescendants(Object* object, bool clearFirst);
    bool extendSelectionToTextBlocks();
    void setSelectionVisible(bool visible);

    // The next selected object (descendants included) of the walk; null at its end.
    Object* nextSelectedObject(SelectionCursor& cursor);
    Object* firstSelectedObject();
    // The style of the next selected extruded object (descendants not included); null at the end.
    ObjectXStyle* nextSelectedStyle(SelectionCursor& cursor);
    // The selected objects, descendants included.
    int countSelectedObjects();
    // Each unit's descendants children first, then the unit; each group with its direct children; each once.
    static void expandToUnitsAndMembers(DynArray<NameRef>& out, const DynArray<SceneMember*>& objects);

    // The object that stands for the current one: a text null's first character, else the object itself.
    Object* currentRepresentativeObject();
    bool currentTransformCopy(Transform& out);
    bool currentHardShadingAngle(double& out);
    bool currentMeshing(bool draft, double tileResolution[2], double& edgeMeshing, bool& meshingOn);
    // The name and extension of the file behind the current object, into a buffer of 260 bytes.
    bool currentSourceFileName(char* out);

    // The part as the unit the object belongs to numbers it.
    static int unitMaterialPart(Object* object, int part);
    bool assignMaterialToPart(Object* object, int part, const NameRef& material);

    void evaluateAllGeometry(int variant);
    // Deletes the objects no track animates, then the text blocks of the editor left without characters.
    void purgeOrphanObjects();
    // Moves the selected units together so that their common centre lies at the origin (x and y only with
    // keepDepth).
    void centerSelectedObjects(bool keepDepth);
    void touchSelectedStyles();
    void refreshSelectedObjects();
    void recordSelectedObjectsUndo();
    void recordExtrudedObjectsUndo();
    // Deletes the selection's units with their descendants. withTracks asks before tracks the deletion would
    // empty are removed (No deletes nothing) and removes them; recordUndo keeps the scene as it was first. The
    // panels are refreshed in every case; syncSelection's answer.
    int deleteSelectedObjects(bool withTracks, bool checkText, bool recordUndo);
    // Deletes the units with everything under them and their members; each glyph's character leaves its text,
    // whose other glyphs close the gap, and what is left of each text is laid out again (a text left with
    // nothing to show goes with its null).
    void deleteSelectedGlyphs(SceneX* scene, const DynArray<SceneMember*>& units);
    // Lays out the lines of every block with an object link (the editor blocks) again by its width; after undo
    // and redo, before the object blocks are laid out and rebuilt.
    void relayoutLinkedTextBlocks();
    // The profile behind an entry of the edge-profile menu (the custom edges, then the user-drawn bevels, then
    // the built-in edges), from the scene when it has one of that name, else a new copy in the scene.
    Profile* edgeProfileForMenuIndex(SceneX* scene, int index);

    // Takes the scene's selection as the current object, style and selected descendants; tells the open panels
    // when any of them changed (always when forced or for the first time). The Animation Controls panel's answer.
    int syncSelection(bool force);
    // Rebuilds the track rows, with checkTracks drops rows and tracks left without objects, re-synchronises and
    // evaluates the current frame again. Always 0.
    int refreshAfterObjectChange(bool checkTracks, bool unused = false);

    // ---- creation commands, duplication and deletion
    // Copies of the selection's top units: objects (with their children) exactly on their sources through the
    // set-up window's Copy and Paste, a selected track node's track once, each text as a new text at the offset
    // (three values; null for the preferences' duplication offset). Nothing without a current object.
    void duplicateSelection(const double* offset);
    // For the track manager's track duplication: the selected objects copied onto a new object track of the
    // name (made unique), the scene's last; the copies through out. With finish the tracks and panels are
    // brought up to date at once. The number of copies.
    int duplicateTrackObjects(const char* name, const DynArray<SceneMember*>& objects, DynArray<Object*>& out,
                              bool finish);
    // A null scene means the current scene. outObject, when given, receives the new object. Always 0.
    int createBasicObject(SceneX* scene, bool addToTrack, int primitiveType, bool newTrack, bool recordUndo,
                          void* geometry, Object* sourceObject, Object** outObject);
    int createNull(SceneX* scene, bool addToTrack, bool newTrack, bool recordUndo);
    int createGroupNull(SceneX* scene, bool addToTrack, bool newTrack, bool recordUndo);
    int createFlagObject(SceneX* scene, bool addToTrack, bool newTrack, double size, FlagUnit* flagUnit);
    ObjectX* createVectorOrLatheObject(bool lathe, SceneX* scene, bool addToTrack, Object* templateObject,
                                       bool defaultShape, bool newTrack, bool recordUndo);
    // The vector canvas's command: records the selection, then makes a vector or lathe object on a track.
    ObjectX* createVectorObjectCommand(bool defaultShape, bool lathe, int unused);
    // Tells the object panels that the selection changed, fits the camera when asked and lets the timeline
    // follow the selection.
    void finishObjectCreation(bool fitView, bool drawingMode);

    // ---- style, material, transform and conversion edits
    // False for a part above 5 or when the user declined; true when at least one object was selected.
    bool applyMaterialToSelection(int part, const NameRef& material, bool recordUndo, bool confirm);
    // The first material of that part of the current object, or an empty reference.
    NameRef currentPartMaterial(int part);
    void applyStyleSettingToSelection(const StyleSettingEdit& edit);
    bool applyObjectStyleToSelection(ObjectXStyle* style, bool shared);
    void makeSelectedStylesUnique();
    void resetSelectedStylesToDefault();
    // Vector objects become lathes and lathes vector objects, after a question. 0, or -1 when nothing was done.
    int convertSelectedObjects();
    void applyTransformToObjects(const Transform& transform, Object* object);
    void resetSelectedTransforms();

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
    // three values, becomes the block's origin; a temporary run discards its block afterwards, and one with a
    // caller record (a TextOutlineRecord) fills it with the text's outline shapes instead. Answers null.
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
        // The 3D Text window warns of small sizes once a program run.
        bool sizeWarningGiven = false;
    };
    TextCommandSwitches& textSwitches() { return textSwitches_; }
    // A snapshot of the block as it is, outside the document; the caller deletes it.
    std::unique_ptr<TextBlock> snapshotTextBlock(TextBlock* block);

    // ---- objects from files
    // Results of the file commands besides kDone and kFailed.
    static constexpr int kMoreThanOneSelected = 202;
    static constexpr int kNothingToActOn = 203;
    static constexpr int kWrongKind = 204;
    static constexpr int kLayerUnavailable = 205;
    static constexpr int kNoFaceProfile = 206;
    static constexpr int kNoUsablePath = 207;
    static constexpr int kDialogCancelled = 209;

    // The model dialogs' choices, remembered for the run.
    ModelFileChoices& modelFileChoices() { return modelChoices_; }
    // The writer export3DObjects hands its objects to; every format's own (writeModelFile) when empty.
    void setModelFileWriter(ModelFileWriter writer);
    // The model open dialog with the remembered format preselected: 0 with the chosen path (a buffer of
    // ovFileSpec::kTextSize bytes) and the format of its extension, 209 when cancelled, 204 after an alert for
    // an extension without a format.
    int chooseModelFile(char* path, int& formatCode);
    // Hands the file to the reader of the format, which places what it makes under target and appends it to
    // the list; every imported-geometry object of the list gets texture coordinates. typeLabel (8 bytes or
    // more) gets the format's label. The reader's result, -1 for a code without a reader (FBX included).
    int importModelFile(int formatCode, char* typeLabel, const char* path, SceneMember* target,
                        DynArray<Object*>& objects);
    // The export dialog, then the writer of the chosen format on the objects in scope, the scene scaled by the
    // export scale meanwhile. 0 when cancelled or done, 203 when no object qualified, -1 for an extension
    // without a format or a writer that failed or threw, else the writer's result.
    int export3DObjects();
    // Reads the object's geometry again from its source file, through a cache scene the caller keeps between
    // calls (one per file): 0, or -1 when the file holds no imported object of the object's item name.
    int reloadImportedGeometry(std::unique_ptr<SceneX>& cacheScene, char* typeLabel, ObjectP* object);
    // Copies the mesh of the scene's first object into the object: 0, or 207 when that is no imported-geometry
    // object.
    static int copyGeometryFromFirstObject(SceneX* scene, ObjectP* object);

    // The Illustrator open dialog: 0 with the path (ovFileSpec::kTextSize bytes) and, unless the options are
    // disabled, the choices written back; 209 when cancelled.
    int chooseFile(char* path, IllustratorOpenChoices& choices, ovWindow* owner);
    // What importIllustratorPaths makes of a file, named at the call.
    struct IllustratorImportOptions {
        bool openAsLayers = false;
        bool layerCycle = false;
        bool useColors = false;
        bool dismantleGroups = false;
        bool centre = true;
    };
    // One extruded object per usable path (or layer) of the file, each with a style of its own, selected and
    // appended to the list; with layerCycle one object whose face cycles through all layers. 0 when an object
    // was made, else -1 after the alert.
    int importIllustratorPaths(const char* path, const IllustratorImportOptions& options, DynArray<Object*>& made);
    // The object's face outline read again from one layer of the file: 0, or 205 after an alert when the layer
    // is gone.
    int replaceOutlineFromIllustratorLayer(const char* path, ObjectX* object, const char* layerName);
    // The cycle's members replaced by the layers of the file: 0, or 205 after an alert without usable paths.
    int loadLayerCycle(const char* path, ProfileM* cycle);
    // The object's face replaced by the whole art of the file as one outline: 0, or 207 after an alert.
    int replaceFaceFromIllustrator(const char* path, ObjectX* object);

    // The commands of the object panel, the menus and the start-up dialog.
    int createObjectsFromIllustratorFile(int unused, bool openAsLayers, bool forceCenter, ovWindow* owner,
                                         bool newTrack);
    // Objects from a model file; with a scene given they go there and nothing else is done with them. path
    // (ovFileSpec::kTextSize bytes) and formatCode receive the choice when given.
    int import3DModel(SceneX* target, char* path, int* formatCode, bool newTrack);
    int replaceWithIllustratorFile();
    int replaceFaceFromIllustratorFile(const char* path);
    int replaceWithModelFile();
    int reloadSelectedFromSourceFiles();
    // The mesh of the first selected object as text in the "Object Stats" viewer; 0.
    int showObjectStats();

private:
    // The pieces of the creation protocol shared by every kind.
    struct CreationStart {
        SceneX* scene = nullptr;
        int trackIndex = -1;
        Object* carrier = nullptr;
        bool undoRecorded = false;
    };
    CreationStart beginCreation(SceneX* scene, bool recordUndo, bool newTrack);
    // The second half of a creation's undo step, once the new members are in place.
    void finishCreation(const CreationStart& start);
    void placeOnTrack(const CreationStart& start, Object* object, bool newTrack, bool isFlag, bool checkTracks);
    void makeVectorOrLatheParts(ObjectX* object, bool lathe, bool defaultShape);
    // The null of an older text joins every track that animates the glyphs' outermost ancestor, under the
    // track's node, and brings the glyphs and the ancestors between them and that node onto the track with it.
    void joinTracksOfAncestor(SceneX* scene, Object* null, const DynArray<Object*>& glyphs, Object* ancestor);
    // A new text built from the block at the offset; the old and new character objects pair by position.
    int duplicateTextBlock(TextBlock* source, const double* offset, int trackIndex, Object* carrier,
                           DynArray<Object*>& oldGlyphs, DynArray<Object*>& newGlyphs);
    void applyStyleCopyToSelection(bool fromOwnStyle);
    void clearCurrent() { currentObject_ = nullptr, currentStyle_ = nullptr; }
    void tellPanelsOfSelection();
    int tellAnimationControls();

    bool synchronised_ = false;
    CreationUndo creationUndo_ = CreationUndo::Changes;
    DynArray<SceneMember*> syncedSelection_{0, 10};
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
    ModelFileChoices modelChoices_;
    ModelFileWriter modelWriter_;
};
