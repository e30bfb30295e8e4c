// Whole-scene placement operations: centring groups of objects, the sets mode's group objects, member tests.
#include "document/PlacementOperations.h"

#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "foundation/AString.h"
#include "scene/Object.h"
#include "scene/SceneX.h"

#include <cstdio>
#include <cstring>

// The shift is worked out once, in world space, from the centre of the listed objects and their
// descendants together. With a centre of (10, 20, 5) it is (-10, -20, -5), or (-10, -20, 0) with
// keepDepth.
void centreObjectsOnOrigin(const DynArray<Object*>& objects, bool keepDepth) {
    if (objects.count() == 0) return;
    DynArray<SceneMember*> members;
    for (Object* object : objects) {
        if (object == nullptr) continue;
        DynArray<DAGNode*> family;
        object->collectDescendants(family, true);
        members.append(object);
        // The object was appended just above; leaving it out here keeps it from being listed twice
        // if its family includes it.
        for (DAGNode* node : family)
            if (node != object) members.append(node);
    }
    SceneX* scene = objects[0] != nullptr ? objects[0]->scene() : nullptr;
    if (scene == nullptr) return;
    Vector3 centre = scene->membersCenter(members, nullptr);
    if (keepDepth) centre.z = 0.0;
    Matrix4 shift;
    shift.m[3][0] = -centre.x, shift.m[3][1] = -centre.y, shift.m[3][2] = -centre.z;
    // Every world matrix is read before any object moves: a listed child of a listed parent keeps its offset.
    DynArray<Matrix4> placed;
    for (Object* object : objects) {
        if (object == nullptr) {
            // A placeholder keeps placed in step with objects, since the last loop uses one index
            // for both.
            placed.append(Matrix4());
            continue;
        }
        Matrix4 parentInverse;
        if (DAGNode* parent = object->parent()) Matrix4::inverse(parentInverse, parent->worldMatrix());
        // The translation sits in row 3, so the product reads from left to right: world placement,
        // shift, then out of the parent's space. With unrotated, unscaled matrices, an object at
        // world x 30, a centre at x 10 and a parent at x 5 give a local x of 30 - 10 - 5 = 15.
        placed.append(object->worldMatrix() * shift * parentInverse);
    }
    for (int i = 0; i < objects.count(); ++i)
        if (objects[i] != nullptr) objects[i]->transform().setMatrix(placed[i]);
}

AString& setGroupName(int index, AString& out) {
    if (index == 0) {
        out.assignCString("Default Set");
    } else {
        char text[32];
        std::snprintf(text, sizeof text, "Set %d", index);
        out.assignCString(text);
    }
    return out;
}

// The readable name is tried first, so for index 3 an object called "Set 3" wins over
// "|VELL_GROUP3". Valid indices run from 0 to 7.
Object* findSetGroup(SceneX* scene, int index) {
    if (scene == nullptr || index < 0 || index >= kGroupSetCount) return nullptr;
    AString name;
    setGroupName(index, name);
    Object* group = scene->findObject(name.cString());
    if (group == nullptr) {
        // The sets mode's own group objects carry the prefix and the number.
        char prefixed[64];
        std::snprintf(prefixed, sizeof prefixed, "%s%d", kGroupSetPrefix, index);
        group = scene->findObject(prefixed);
    }
    return group;
}

int recentreSetGroup(SceneX* scene, int index) {
    // A null scene, an index out of range and a missing object all come back as null, so the one
    // test below covers them.
    Object* group = findSetGroup(scene, index);
    if (group == nullptr) return -1;
    group->centerPivotOnDescendants(false);
    return 0;
}

int selectViewSet(SceneX* scene, int number) {
    Object* group = findSetGroup(scene, number);
    if (group == nullptr) return -1;
    // The views show the set that holds the selection, as a pick of one of its objects makes it.
    scene->selectOnly(group, true);
    return 0;
}

int groupSetNumber(const char* name) {
    const size_t prefix = std::strlen(kGroupSetPrefix);
    if (name == nullptr || std::strlen(name) < prefix) return 0;
    int number = 0;
    // The length test above keeps name + prefix inside the string. A bare prefix leaves an empty
    // text, which gives 0. "|VELL_GROUP0" gives 0 as well, so the result alone does not tell set 0
    // from a name without a number.
    return std::sscanf(name + prefix, "%d", &number) == 1 ? number : 0;
}

bool isGroupSetName(const char* name) {
    // Only the prefix is compared, so a name with no number after it passes too.
    return name != nullptr && std::strncmp(name, kGroupSetPrefix, std::strlen(kGroupSetPrefix)) == 0;
}

bool isObjectMember(SceneMember* member) {
    return member != nullptr && member->kindCode() == kMemberObject;
}

bool isPlainExtrusion(SceneMember* member) {
    if (!isObjectMember(member)) return false;
    const char* name = member->className();
    if (std::strcmp(name, "ObjectT") == 0) return true;
    // The class name must match exactly; the static_cast below relies on this test.
    if (std::strcmp(name, "ObjectX") != 0) return false;
    ObjectXStyle* style = static_cast<ObjectX*>(member)->style();
    // An object without a style counts as bevelled and is therefore plain.
    const int kind = style != nullptr ? style->kind() : ObjectXStyle::kBevelled;
    return kind != ObjectXStyle::kLong && kind != ObjectXStyle::kNoodle;
}
