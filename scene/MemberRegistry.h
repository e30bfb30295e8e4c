#pragma once

#include "scene/WarpDeformer.h"

class Object;
class SceneMember;
class SceneTiming;
class SceneUndo;
class SceneX;

// How the scene makes, reads and copies the members of one class that it does not know itself.
struct MemberClass {
    // The class name of the member's block ("begin CameraX").
    const char* className;
    // The kind word of the provisional name a member gets while it is read ("camera12"), and whether that name
    // always passes through the unique-name step.
    const char* namePrefix;
    bool alwaysUnique;
    SceneMember* (*create)(SceneX* scene, const char* name);
    // A copy in another scene under the source's name, or null for a source the scene copy leaves out. A class
    // without it is not copied with its scene.
    SceneMember* (*copy)(SceneX* target, SceneMember* source);
    // Cluster classes only: the cluster type, a cluster made after a template object, and the copy of one
    // cluster's settings to another of the class.
    int clusterType;
    Object* (*createCluster)(SceneX* scene, const char* name, Object* templateObject);
    void (*copyClusterSettings)(Object* cluster, Object* source);
};

// The member classes the scene creates by class name when it reads, copies with a whole scene and makes for
// cluster types, and the makers of what every scene holds besides its members (the timing block, the undo
// history) and of the warps. The member kinds live in the libraries above the scene, so the library that knows
// them all fills this once at start-up (registerMemberKinds, document/MemberKinds.h) with explicit calls;
// afterwards it is only read, from any thread.
class MemberRegistry {
public:
    // Enters a class, replacing an entry of the same class name.
    static void registerClass(const MemberClass& entry);
    static const MemberClass* find(const char* className);
    static const MemberClass* findCluster(int clusterType);

    using TimingMaker = SceneTiming* (*)(SceneX* scene, const char* name);
    using UndoMaker = SceneUndo* (*)(SceneX* scene);
    static void setTimingMaker(TimingMaker make);
    static TimingMaker timingMaker();
    static void setUndoMaker(UndoMaker make);
    static UndoMaker undoMaker();
    static void setWarpDeformer(WarpDeformer deform);
    static WarpDeformer warpDeformer();
};
