// SceneExtrusion: the extruded objects and profiles of one scene as a whole.
#include "extrude/SceneExtrusion.h"

#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/Profile.h"
#include "scene/MemberKind.h"
#include "scene/SceneX.h"

#include <cstring>

namespace sceneextrusion {

namespace {

// Gathers the distinct styles used by a list of members and refreshes the input outlines of a
// scene's profiles. For the styles, each member or group child passes through styleOf, which gives
// null for whatever is not an extruded object, and then through appendOnce, which ignores that
// null.
ObjectXStyle* styleOf(SceneMember* member) {
    if (!member || member->memberKind() != kMemberObject) return nullptr;
    auto* object = static_cast<Object*>(member);
    return object->classCode() == 2 ? static_cast<ObjectX*>(object)->style() : nullptr;
}

void appendOnce(ObjectXStyle* style, DynArray<ObjectXStyle*>& out) {
    if (!style) return;
    for (int i = 0; i < out.count(); ++i) {
        // Equal names make equal styles even when the pointers differ; the first one met stays, so
        // the list keeps member order.
        if (std::strcmp(out[i]->name(), style->name()) == 0) return;
    }
    out.append(style);
}

} // namespace

void collectExtrusionStyles(const DynArray<SceneMember*>& members, DynArray<ObjectXStyle*>& out) {
    out.setCount(0);
    for (int i = 0; i < members.count(); ++i) {
        SceneMember* member = members[i];
        if (!member) continue;
        if (member->memberKind() == kMemberGroup) {
            auto* group = static_cast<DAGNode*>(member);
            // Only one level is opened: a group inside this group gets null from styleOf and adds
            // nothing.
            for (int k = 0; k < group->childCount(false); ++k) appendOnce(styleOf(group->childAt(k)), out);
        } else {
            appendOnce(styleOf(member), out);
        }
    }
}

void refreshInputProfiles(SceneX* scene) {
    for (int i = 0; i < scene->profileCount(); ++i) {
        auto* profile = static_cast<Profile*>(scene->profileAt(i));
        if (profile->classCode() != Profile::kSequence) profile->refreshInputProfile();
    }
}

} // namespace sceneextrusion
