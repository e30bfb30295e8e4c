// Updates of an existing extruded object from one of another scene, and the pivot and section queries the
// object manager uses.
#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/Profile.h"
#include "extrude/ProfileCopies.h"
#include "geometry/InputProfile2.h"
#include "scene/SceneX.h"

#include <cstring>

namespace {

// The member of the kind that a name of the scene holds, or null.
SceneMember* memberNamed(SceneX* scene, const char* name, int kind) {
    NameEntry* entry = scene->nameTable().find(name);
    auto* member = entry ? static_cast<SceneMember*>(entry->value) : nullptr;
    // The kind check is what makes the callers' casts to Profile or ObjectXStyle valid, since one
    // name table holds members of several kinds. A name held by another kind gives null, just like
    // an unknown name.
    return member && member->memberKind() == kind ? member : nullptr;
}

} // namespace

void ObjectX::copyFrom(ObjectX* source) {
    copyObjectData(source);
    reversed_ = source->reversed_;
    // Within one scene the name already leads to the source's own profile and style, so the
    // references are copied and both objects share them. Across scenes the contents have to be
    // carried over.
    const bool sameScene = source->scene() == scene();
    if (Profile* profile = source->faceProfile()) {
        auto* existing = static_cast<Profile*>(memberNamed(scene(), profile->name(), kMemberProfile));
        if (existing && sameScene) {
            face_ = source->face_;
        } else if (existing && std::strcmp(existing->className(), profile->className()) == 0) {
            // A profile of the same name and class is overwritten in place, so whatever else in
            // this scene refers to it sees the new contents too.
            assignProfile(existing, profile);
            face_ = NameRef(&scene()->nameTable(), existing->name());
        } else {
            // Reached when the name holds no profile, or one of another class. The reference takes
            // the copy's own name, because that can differ from the source's.
            face_ = NameRef(&scene()->nameTable(), copyProfileInto(scene(), profile, 0)->name());
        }
    }
    if (ObjectXStyle* theirs = source->style()) {
        auto* existing = static_cast<ObjectXStyle*>(memberNamed(scene(), theirs->name(), kMemberObjectStyle));
        if (existing && sameScene) {
            style_ = source->style_;
        } else if (existing) {
            existing->copyFrom(*theirs);
            style_ = NameRef(&scene()->nameTable(), existing->name());
        } else {
            style_ = NameRef(&scene()->nameTable(), (new ObjectXStyle(scene(), theirs, 0))->name());
        }
    }
    // Face, style and meshing values are all in place before the ports are linked and the settings
    // pushed, so neither step works with a half-copied object.
    copyMeshingFrom(*source);
    linkPorts();
    pushSettings();
}

// Differs from copyFrom mainly in the style: one already present under the name keeps its contents
// and is merely referred to. Profiles of the same class are still overwritten.
void ObjectX::copyFromKeepingExisting(ObjectX* source) {
    copyObjectData(source);
    reversed_ = source->reversed_;
    if (Profile* profile = source->faceProfile()) {
        // Kept apart from the member lookup below: an entry without a matching profile means the
        // name exists but does not lead to a profile. In that case a copy that came out under
        // another name is renamed to the source's.
        NameEntry* entry = scene()->nameTable().find(profile->name());
        auto* existing = static_cast<Profile*>(memberNamed(scene(), profile->name(), kMemberProfile));
        if (existing) {
            if (faceProfile() != existing) face_ = NameRef(&scene()->nameTable(), existing->name());
            // With different classes the contents stay as they are, and this object simply uses
            // the existing profile.
            if (std::strcmp(existing->className(), profile->className()) == 0) assignProfile(existing, profile);
        } else {
            Profile* made = copyProfileInto(scene(), profile, 1);
            if (entry && std::strcmp(made->name(), profile->name()) != 0) made->rename(profile->name());
            face_ = NameRef(&scene()->nameTable(), made->name());
        }
    }
    if (ObjectXStyle* theirs = source->style()) {
        auto* existing = memberNamed(scene(), theirs->name(), kMemberObjectStyle);
        const char* name = existing ? existing->name() : (new ObjectXStyle(scene(), theirs, 1))->name();
        style_ = NameRef(&scene()->nameTable(), name);
    }
    // The repair mode belongs to this object, so it is saved around the meshing copy and put back
    // before the settings are pushed.
    const int repairMode = offsetRepairMode_;
    copyMeshingFrom(*source);
    offsetRepairMode_ = repairMode;
    linkPorts();
    pushSettings();
}

// Answers -1 without a style or an outline. The query can change the style: a missing section
// profile is first set to a named default.
int ObjectX::sectionShapeCount(bool perimeter) {
    ObjectXStyle* s = style();
    if (!s) return -1;
    Profile* section = perimeter ? s->perimProfile() : s->holeProfile();
    if (!section) {
        if (perimeter)
            s->setPerimProfileByName("Basic, Flat Sides");
        else
            s->setHoleProfileByName("Basic, Flat Sides");
        // Fetched again because setting by name may still leave no profile, which then ends in -1.
        section = perimeter ? s->perimProfile() : s->holeProfile();
    }
    InputProfile2* outline = section ? section->inputProfile() : nullptr;
    return outline ? outline->shapeCount() : -1;
}

void ObjectX::centerPivotOn(const Bounds3* box) {
    Profile* face = faceProfile();
    if (!face) return;
    const bool glyph = face->classCode() == Profile::kCharacter;
    // A character face keeps its pivot and so needs no box. Other faces move the pivot to the box
    // centre, for example x = 10 for a box from -10 to 30.
    if (!glyph && !box) return;
    // Taken before the pivot and the transform order change and written back after both, so that
    // the object keeps its placement. Reading it later would pick up the effect of those changes.
    const Matrix4 placement = transform().matrix();
    if (!glyph) {
        transform().setPivot(
            Vector3((box->xmin + box->xmax) / 2, (box->ymin + box->ymax) / 2, (box->zmin + box->zmax) / 2));
    }
    transform().setTransformOrder("trs");
    transform().setMatrix(placement);
}
