#pragma once

#include "foundation/CommandEnabler.h"

#include <string>
#include <string_view>
#include <unordered_map>

struct Bounds3;
class DAGNode;
class Group;
class NameTable;
class Object;
class Root;
class SceneMaterial;
class SceneMember;
class SceneTextBlock;

// How addToSelection adds a member, named at the call: addToSelection(member, {.notify = true, .expand = true}).
struct SelectionOptions {
    // Tells the object it was selected, so that it can answer (an editor's highlight).
    bool notify = false;
    // Selects the member that stands for this one (a group for its part) instead.
    bool useTarget = false;
    // Widens the selection afterwards as a selection is widened.
    bool expand = false;
};

// The interface of a scene that model code calls. It makes names unique and answers the first selected member
// itself; SceneX implements everything else. Members of the kinds that live above the scene come back as the
// scene's own interfaces (SceneMaterial, SceneTextBlock) or base classes; their libraries cast to the class.
class Scene : public CommandEnabler {
public:
    virtual void clearMarks() = 0;
    ~Scene() override = default;
    virtual NameTable& nameTable() = 0;
    virtual const char* sceneName() = 0;
    virtual void setSceneName(const char* text) = 0;
    // Gives the text (a 256-byte buffer, changed in place) a dot-and-number suffix that is free in this scene and,
    // when given, in the other scene. The text always changes; names of built-in members ('|') never do.
    virtual void makeUniqueName(Scene* other, char* text);
    virtual void makeUniqueName(char* text);
    virtual Root* root() = 0;

    virtual SceneMember* firstSelected();
    virtual void selectOnly(SceneMember* member, bool notify) = 0;
    virtual void toggleSelected(SceneMember* member, bool notify) = 0;
    virtual void addToSelection(SceneMember* member, const SelectionOptions& options) = 0;
    virtual void makePrimarySelected(SceneMember* member) = 0;
    virtual int selectionCount() = 0;
    virtual SceneMember* selectionAt(int index) = 0;
    virtual void deleteSelection(bool all) = 0;
    virtual void clearSelection(bool notify) = 0;
    virtual bool isSelected(SceneMember* member) = 0;

    virtual Bounds3 bounds() = 0;
    virtual void relinkAll() = 0;
    virtual void addMember(SceneMember* member, int kind) = 0;
    virtual void insertMember(SceneMember* member, int kind, int index) = 0;
    virtual void removeMember(SceneMember* member, int kind) = 0;

    virtual int cameraCount() = 0;
    virtual DAGNode* findCamera(const char* name) = 0;
    virtual DAGNode* cameraAt(int index) = 0;
    virtual int objectCount() = 0;
    virtual Object* findObject(const char* name) = 0;
    virtual Object* objectAt(int index) = 0;
    virtual Object* removeObjectByName(const char* name) = 0;
    virtual void insertObject(Object* object, int index) = 0;
    virtual int lightCount() = 0;
    virtual DAGNode* findLight(const char* name) = 0;
    virtual DAGNode* lightAt(int index) = 0;
    virtual int groupCount() = 0;
    virtual Group* findGroup(const char* name) = 0;
    virtual Group* groupAt(int index) = 0;
    virtual int profileCount() = 0;
    virtual SceneMember* findProfile(const char* name) = 0;
    virtual SceneMember* profileAt(int index) = 0;
    virtual int materialCount() = 0;
    virtual SceneMaterial* findMaterial(const char* name) = 0;
    virtual SceneMaterial* materialAt(int index) = 0;
    virtual int imageMapCount() = 0;
    virtual SceneMember* findImageMap(const char* name) = 0;
    virtual SceneMember* imageMapAt(int index) = 0;
    virtual int imageFileCount() = 0;
    virtual SceneMember* findImageFile(const char* name) = 0;
    virtual SceneMember* imageFileAt(int index) = 0;
    virtual int trackCount() = 0;
    virtual SceneMember* findTrack(const char* name) = 0;
    virtual SceneMember* trackAt(int index) = 0;
    virtual SceneMember* removeTrackByName(const char* name) = 0;
    virtual void insertTrack(SceneMember* track, int index) = 0;
    virtual int textBlockCount() = 0;
    virtual SceneTextBlock* findTextBlock(const char* name) = 0;
    virtual SceneTextBlock* textBlockAt(int index) = 0;
    virtual SceneTextBlock* findTextBlockByOfficialName(const char* text) = 0;

private:
    // Whether a candidate name is bound to a member, compared without regard to case.
    static bool isTaken(Scene* scene, const char* candidate);

    // Per kept part of a name, lower-cased ("box."), the first counter not known to be taken: every lower one
    // was taken when it was last asked, and names freed since lower it again (NameTable::takeFreedNames). So
    // naming many members alike is not quadratic.
    // A kept part whose first free counter is 1 gets no hint: starting from 1 is what the hint would say, so a
    // scene of many differently named members (a title's "<letter>-style.1") keeps no hint per member.
    struct HintHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
    };
    std::unordered_map<std::string, unsigned, HintHash, std::equal_to<>> uniqueHints_;
    void forgetFreedCounters();
};
