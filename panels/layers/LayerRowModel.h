#pragma once

#include <string>

#include "scene/MemberKind.h"
#include "scene/ObjectP.h"

class AnimTrack;
class SceneX;

// What the layer rows read of the model: the node kinds behind a row, the track named after a member and the
// object kinds that change how a row looks.
namespace layer_model {

// The suffix of a track's name after its node's name.
inline constexpr const char* kTrackSuffix = "_AnimTrack";
// The class code of a primitive object, the class of nulls.
inline constexpr int kPrimitiveClassCode = 1;

// The member as a node of the scene graph (object, light, camera, plain node), else null.
DAGNode* nodeOf(SceneMember* member);
Object* objectOf(SceneMember* member);
// Both at once, asking the member its kind once: for the walks that visit every row.
struct MemberNodes {
    DAGNode* node = nullptr;
    Object* object = nullptr;
};
// Inline, as the text-null test below: a refresh asks both of every row.
inline MemberNodes nodesOf(SceneMember* member) {
    if (member == nullptr) return {};
    switch (member->memberKind()) {
    case kMemberObject: return {static_cast<DAGNode*>(member), static_cast<Object*>(member)};
    case kMemberNode:
    case kMemberLight:
    case kMemberCamera: return {static_cast<DAGNode*>(member), nullptr};
    default: return {};
    }
}
// Asks the cache ahead for what the rows of the members read of each (name, parent, children, flags, class and
// null kind), all members at once: the rows of a large scene otherwise wait on every object in turn.
void prefetchListedFields(const DynArray<SceneMember*>& members);
// The track named after the member ("<name>_AnimTrack") in the member's scene, else null.
AnimTrack* trackNamedAfter(SceneMember* member);
// A null or group null that stands for a text block.
inline bool isTextNull(Object* object) {
    return object != nullptr && object->classCode() == kPrimitiveClassCode &&
           static_cast<ObjectP*>(object)->isTextBlockNull();
}
bool isGroupNull(Object* object);
// A cluster object (a flag): its rows never open.
bool isCluster(Object* object);
// A glyph object of a text block.
bool isTextCharacter(Object* object);
// The base followed by 1, 2, 3 ... in decimal: the first that no name of the scene's table is, case ignored.
std::string uniqueMemberName(SceneX* scene, const char* base);

} // namespace layer_model
