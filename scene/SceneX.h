#pragma once

#include "foundation/DynArray.h"
#include "foundation/NameTable.h"
#include "scene/Scene.h"
#include "scene/SceneServices.h"

#include <cstdint>
#include <memory>

class CommandIO;
class SceneTiming;
class SceneUndo;
struct Vector3;

// The scene: owner of every member of one document. Members enter their kind's list when constructed and
// leave it when destroyed; names are bound in the scene's name table; destroying the scene destroys them.
class ScenePickBounds;

class SceneX : public Scene {
public:
    SceneX();
    explicit SceneX(const char* name);
    SceneX(const char* name, SceneX* source);
    ~SceneX() override;

    SceneX(const SceneX&) = delete;
    SceneX& operator=(const SceneX&) = delete;

    // Scene text.
    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override;
    int writeExportedMembers(CommandIO* io);

    NameTable& nameTable() override { return names_; }
    const char* sceneName() override { return name_; }
    void setSceneName(const char* text) override;
    Root* root() override { return root_; }
    SceneTiming* timing() { return timing_; }

    // Selection.
    void selectOnly(SceneMember* member, bool notify) override;
    void toggleSelected(SceneMember* member, bool notify) override;
    void addToSelection(SceneMember* member, const SelectionOptions& options) override;
    void makePrimarySelected(SceneMember* member) override;
    int selectionCount() override { return selection_.count(); }
    SceneMember* selectionAt(int index) override { return selection_[index]; }
    void deleteSelection(bool all) override;
    void clearSelection(bool notify) override;
    bool isSelected(SceneMember* member) override;
    SceneMember* selectionTargetOf(SceneMember* member);
    void moveToFront(SceneMember* member);
    void expandSelection();
    // Takes one member out of the selection (an object being destroyed), telling it when it is an object.
    void deselectMember(SceneMember* member, bool notify);

    // Marking and purging.
    void clearMarks() override;
    void markKept();
    void markList(DynArray<SceneMember*>& list);
    void markInUse(int flags);
    void purgeUnused(int flags, bool markKeptFirst);
    void sweepList(DynArray<SceneMember*>& list);
    bool isNeeded(SceneMember* member);
    void setObjectMarks(uint8_t value);
    void setTrackMarks(uint8_t value);
    void setTextBlockMarks(uint8_t value);
    void destroyMember(SceneMember* member);
    void keepOnlyObjects(DynArray<SceneMember*>& keep);

    Bounds3 bounds() override;
    void relinkAll() override;
    void addMember(SceneMember* member, int kind) override;
    void insertMember(SceneMember* member, int kind, int index) override;
    void removeMember(SceneMember* member, int kind) override;

    int cameraCount() override { return cameras_.count(); }
    DAGNode* findCamera(const char* name) override;
    DAGNode* cameraAt(int index) override;
    int objectCount() override { return objects_.count(); }
    Object* findObject(const char* name) override;
    Object* objectAt(int index) override;
    // The object list as it is held, for callers that compare all of it at once.
    const DynArray<SceneMember*>& objectList() const { return objects_; }
    Object* removeObjectByName(const char* name) override;
    void insertObject(Object* object, int index) override;
    // Moves each object of `moved` to just before the object at the same index of `anchors`, in one pass over the
    // object list; objects not listed, or whose anchor is not in the list, stay where they are.
    void placeObjectsBefore(const DynArray<Object*>& moved, const DynArray<Object*>& anchors);
    // Moves the listed objects, in their order, into one run just after the anchor (or just before it), in one
    // pass; without an anchor, or with an anchor that is itself listed, the run goes to the front.
    void placeObjectRun(const DynArray<Object*>& run, Object* anchor, bool beforeAnchor);
    int lightCount() override { return lights_.count(); }
    DAGNode* findLight(const char* name) override;
    DAGNode* lightAt(int index) override;
    int groupCount() override { return groups_.count(); }
    Group* findGroup(const char* name) override;
    Group* groupAt(int index) override;
    int profileCount() override { return profiles_.count(); }
    SceneMember* findProfile(const char* name) override;
    SceneMember* profileAt(int index) override { return profiles_[index]; }
    int materialCount() override { return materials_.count(); }
    SceneMaterial* findMaterial(const char* name) override;
    SceneMaterial* materialAt(int index) override;
    int imageMapCount() override { return imageMaps_.count(); }
    SceneMember* findImageMap(const char* name) override;
    SceneMember* imageMapAt(int index) override;
    int imageFileCount() override { return imageFiles_.count(); }
    SceneMember* findImageFile(const char* name) override;
    SceneMember* imageFileAt(int index) override;
    int trackCount() override { return tracks_.count(); }
    SceneMember* findTrack(const char* name) override;
    SceneMember* trackAt(int index) override;
    SceneMember* removeTrackByName(const char* name) override;
    void insertTrack(SceneMember* track, int index) override;
    int textBlockCount() override { return textBlocks_.count(); }
    SceneTextBlock* findTextBlock(const char* name) override;
    SceneTextBlock* textBlockAt(int index) override;
    SceneTextBlock* findTextBlockByOfficialName(const char* text) override;

    int objectStyleCount() { return objectStyles_.count(); }
    SceneMember* objectStyleAt(int index) { return objectStyles_[index]; }
    SceneMember* findMember(const char* name);
    SceneMember* findObjectStyle(const char* name);
    int cameraIndexByName(const char* name);
    int trackIndexByName(const char* name);
    int objectIndexByName(const char* name);
    int objectIndex(Object* object);
    // The scene's undo history, made on the first request; null until the document registers its maker.
    SceneUndo* undoHistory();
    int highestNumberSuffix(const char* prefix);
    static void stripUniqueSuffix(char* text);
    // The centre of the union of the members' world boxes (0 on every axis for an empty list), and the union.
    Vector3 membersCenter(DynArray<SceneMember*>& members, Bounds3* box);
    void appendTextBlocksTo(DynArray<SceneMember*>& list);
    void appendModelListsTo(DynArray<SceneMember*>& list);
    void collectLayerMapMaterials(DynArray<SceneMember*>& out);
    bool anyMaterialUsesLayer(int layer);

    // Whether some member list holds the pointer (compared, never followed).
    bool holdsMember(SceneMember* member);
    // Clusters of the registered cluster classes (type 1, "ObjectC-FlagCluster", is the flag), nothing for other
    // types and class names.
    static Object* createCluster(int clusterType, SceneX* scene, const char* name, Object* templateObject);
    static Object* createClusterByClassName(const char* className, SceneX* scene, const char* name);
    static void copyClusterSettings(Object* cluster, Object* source);

    // The member of a kind bound to the name, or null.
    SceneMember* findOfKind(const char* name, int kind);
    // The member list of a kind, or null for kinds without a list.
    DynArray<SceneMember*>* listForKind(int kind);

    uint8_t prefsMode = 0;
    uint8_t writeAll = 0;

    // The frame clock of the scene's outline sequences: the frame shown and the number of frames. It belongs to
    // the scene, so that two open scenes (or two plug-in instances) never move each other's clock.
    struct SequenceClock {
        int frame = 0;
        int frameCount = 30;
    };
    SequenceClock& sequenceClock() { return sequenceClock_; }

    // The animation clock and flag services the application lent this scene (not owned).
    SceneServices& services() { return services_; }
    // Set while the destructor takes the members down: a member's destructor then touches no other member, since
    // each is going anyway and some are already gone.
    bool isTearingDown() const { return tearingDown_; }
    // Set on the scene an undo step keeps its copies in: only the history reads it, so its copies may share what
    // evaluation derived (a track's sampled placements) with the members they were copied from.
    void setHoldsUndoStep(bool on) { holdsUndoStep_ = on; }
    bool holdsUndoStep() const { return holdsUndoStep_; }

    // The world boxes of the objects that picks test first, kept between picks.
    ScenePickBounds& pickBounds();

    // The process-wide counter behind provisional member names ("object7", "camera8").
    static int nextCreationNumber();

private:
    void construct(const char* name);
    void copyMembersFrom(SceneX* source);
    static void copyClusterMemberNames(Object* copy, Object* original);
    void writeMemberBlocks(CommandIO* io, DynArray<SceneMember*>* const* lists, int listCount, bool exported);
    // The eleven member lists in the order of relinkAll: cameras, objects, lights, groups, profiles,
    // materials, image maps, image files, object styles, tracks, text blocks.
    static constexpr int kListCount = 11;
    void allLists(DynArray<SceneMember*>* (&out)[kListCount]);

    char name_[256] = {};
    Root* root_ = nullptr;
    DynArray<SceneMember*> selection_;
    NameTable names_;
    DynArray<SceneMember*> cameras_;
    DynArray<SceneMember*> objects_;
    DynArray<SceneMember*> lights_;
    DynArray<SceneMember*> profiles_;
    DynArray<SceneMember*> materials_;
    DynArray<SceneMember*> groups_;
    DynArray<SceneMember*> imageMaps_;
    DynArray<SceneMember*> imageFiles_;
    DynArray<SceneMember*> objectStyles_;
    DynArray<SceneMember*> tracks_;
    DynArray<SceneMember*> textBlocks_;
    SceneTiming* timing_ = nullptr;
    SceneUndo* undo_ = nullptr;
    SequenceClock sequenceClock_;
    SceneServices services_;
    bool tearingDown_ = false;
    bool holdsUndoStep_ = false;
    std::unique_ptr<ScenePickBounds> pickBounds_;
};
