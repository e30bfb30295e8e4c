// Profile: a scene member holding one 2D outline: the face of an extruded object, a bevel cross-section.
#include "extrude/Profile.h"

#include "foundation/NameRef.h"
#include "geometry/InputProfile2.h"
#include "scene/Object.h"
#include "scene/OutputPort.h"

// Holds the part of a profile that does not depend on its kind. The outline comes from the derived
// kind through inputProfile(), and the flattened variants come from output ports looked up by
// name. Both can be null, so the box helper falls back to an empty box and the lookup to null.
const char* const Profile::kPortNames[7] = {"Profile",
                                            "Preview2DFlattenedProfile",
                                            "PreviewFlattenedProfile",
                                            "RenderFlattenedProfile",
                                            "Preview2DBounds",
                                            "PreviewBounds",
                                            "RenderBounds"};

Profile::Profile(SceneX* scene, const char* name, int classCode)
    : SceneMember(scene, kMemberProfile, name), classCode_(classCode) {}

Profile::Profile(SceneX* target, Profile* source, int mode)
    : SceneMember(target, source, mode), classCode_(source->classCode_) {}

Profile::~Profile() = default;

void Profile::refreshInputProfile() {
    InputProfile2* outline = inputProfile();
    if (outline != nullptr) outline->applyAutoHandles();
}

ProfileGeometry* Profile::flattenedProfile(PortVariant variant) {
    // The port is found by this text, so these literals have to stay equal to the matching entries
    // of kPortNames.
    const char* name = variant == kVariantPreview2D ? "Preview2DFlattenedProfile"
                       : variant == kVariantPreview ? "PreviewFlattenedProfile"
                                                    : "RenderFlattenedProfile";
    OutputPort* port = findPort(name);
    return port ? static_cast<ProfileGeometry*>(port->get()) : nullptr;
}

Bounds2 Profile::outlineBox(const InputProfile2& outline, bool skipHandles) {
    Bounds2 box;
    for (const CompositeCurve2& shape : outline.shapes) {
        for (const Curve2& curve : shape.curves) {
            for (const CurvePoint& point : curve.points) {
                // With skipHandles the box covers the anchors alone, which can be smaller than the
                // box with handles that stick out beyond the curve.
                if (skipHandles && !point.isAnchor()) continue;
                box.extendByPoint(point.x, point.y);
            }
        }
    }
    return box;
}

Bounds2 Profile::outlineBox(bool skipHandles) {
    InputProfile2* outline = inputProfile();
    return outline ? outlineBox(*outline, skipHandles) : Bounds2();
}

double Profile::pickCornerAngle() {
    return Object::defaultHardShadingAngle();
}

Profile* linkedProfile(const NameRef& link) {
    // The static_cast is unchecked, so the target has to be a scene member; the dynamic_cast then
    // turns null or a member of another kind into null.
    return dynamic_cast<Profile*>(static_cast<SceneMember*>(link.target()));
}
