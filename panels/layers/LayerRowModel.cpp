// What the layer rows read of the model.
#include "panels/layers/LayerRowModel.h"

#include <cstring>
#include <string>

#include "animation/AnimTrack.h"
#include "foundation/NameTable.h"
#include "scene/MemberKind.h"
#include "scene/ObjectP.h"
#include "scene/SceneTextBlock.h"
#include "scene/SceneX.h"

namespace layer_model {

namespace {
constexpr int kClassPrimitive = kPrimitiveClassCode;
constexpr int kClassExtruded = 2;
constexpr int kClassCluster = 3;
} // namespace

// The reported kind alone justifies the static cast, so a new kind may join this list, and the one
// in nodesOf, only if its class derives from DAGNode.
DAGNode* nodeOf(SceneMember* member) {
    if (member == nullptr) return nullptr;
    switch (member->memberKind()) {
    case kMemberNode:
    case kMemberObject:
    case kMemberLight:
    case kMemberCamera: return static_cast<DAGNode*>(member);
    default: return nullptr;
    }
}

Object* objectOf(SceneMember* member) {
    return member != nullptr && member->memberKind() == kMemberObject ? static_cast<Object*>(member) : nullptr;
}

void prefetchListedFields(const DynArray<SceneMember*>& members) {
    // In stages, each asking for what the one before has brought: the members, then the fields they hold, then
    // the null kind of the primitives among them.
    for (SceneMember* member : members) __builtin_prefetch(member);
    // nodesOf fills both pointers for an object, so the object is tested first; with the tests
    // swapped, objects would take the plain node's branch. A null member yields neither and is
    // passed over.
    for (SceneMember* member : members) {
        const MemberNodes nodes = nodesOf(member);
        if (nodes.object != nullptr)
            nodes.object->prefetchListedFields();
        else if (nodes.node != nullptr)
            nodes.node->prefetchListedFields();
    }
    for (SceneMember* member : members) {
        Object* object = objectOf(member);
        if (object != nullptr && object->classCode() == kClassPrimitive)
            static_cast<ObjectP*>(object)->prefetchNullKind();
    }
}

AnimTrack* trackNamedAfter(SceneMember* member) {
    if (member == nullptr || member->scene() == nullptr) return nullptr;
    // Layout asks this of every top-level row: the usual name is put together on the stack.
    const char* base = member->name();
    const size_t baseLength = std::strlen(base), suffixLength = std::strlen(kTrackSuffix);
    char shortName[128];
    std::string longName;
    const char* name = shortName;
    // The suffix has 10 characters, so a name of up to 117 fits: 117 + 10 = 127, and the
    // terminating zero takes the last byte. A name of 118 goes to the string.
    if (baseLength + suffixLength < sizeof shortName) {
        std::memcpy(shortName, base, baseLength);
        std::memcpy(shortName + baseLength, kTrackSuffix, suffixLength + 1);
    } else {
        // longName is declared outside this branch because name points into it until findTrack has
        // run.
        longName = std::string(base) + kTrackSuffix;
        name = longName.c_str();
    }
    SceneMember* track = member->scene()->findTrack(name);
    return track != nullptr ? static_cast<AnimTrack*>(track) : nullptr;
}

bool isGroupNull(Object* object) {
    return object != nullptr && object->classCode() == kClassPrimitive &&
           static_cast<ObjectP*>(object)->primitiveType() == kPrimitiveGroupNull;
}

bool isCluster(Object* object) {
    return object != nullptr && object->classCode() == kClassCluster;
}

// The extruded class alone is not enough: the object must also report a text block, and the
// pointer it hands back must be set.
bool isTextCharacter(Object* object) {
    SceneTextBlock* block = nullptr;
    return object != nullptr && object->classCode() == kClassExtruded && object->getGlyphTextBlock(&block) &&
           block != nullptr;
}

// With base "Null" and the names "Null1" and "Null2" taken, the result is "Null3". The name is not
// reserved, so two calls without a member named in between give the same one. Without a scene
// nothing is checked and the number is 1.
std::string uniqueMemberName(SceneX* scene, const char* base) {
    const std::string stem = base != nullptr ? base : "";
    if (scene == nullptr) return stem + "1";
    for (long n = 1;; ++n) {
        std::string candidate = stem + std::to_string(n);
        if (scene->nameTable().contains(candidate.c_str(), false, false) == 0) return candidate;
    }
}

} // namespace layer_model
