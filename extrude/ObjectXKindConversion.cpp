// Switching an extruded object between a plain extrusion and a lathe: the outline that was the face becomes the
// revolved section, or the section becomes the face again.
#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/ProfileI.h"
#include "geometry/CompositeCurve2.h"
#include "geometry/InputProfile2.h"
#include "scene/SceneX.h"

#include <cstdio>

namespace {

// Parametric shapes become plain curves: a revolved or extruded copy is edited point by point.
void makeShapesPlain(InputProfile2& outline, bool mirror) {
    outline.mirror = mirror ? 1 : 0;
    for (CompositeCurve2& shape : outline.shapes) shape.makeCustom();
}

// A new stored profile named after the object, made unique when the name is taken.
ProfileI* newFaceProfile(SceneX* scene, const char* objectName) {
    char name[256];
    std::snprintf(name, sizeof name, "%.240s-faceProfile", objectName);
    if (scene->nameTable().find(name)) scene->makeUniqueName(name);
    return new ProfileI(scene, name);
}

} // namespace

void ObjectX::convertExtrusionKind(Profile* bevel) {
    ObjectXStyle* s = style();
    if (!s) return;
    if (s->kind() == ObjectXStyle::kBevelled) {
        Profile* face = faceProfile();
        setStyleKind(ObjectXStyle::kLong);
        s->setBuildAxis(2);
        if (face) {
            s->setPerimProfileByName(face->name());
            s->setHoleProfileByName(face->name());
            if (InputProfile2* outline = face->inputProfile()) makeShapesPlain(*outline, true);
            face->refreshInputProfile();
        }
        ProfileI* round = newFaceProfile(scene(), name());
        setFaceByName(round->name());
        round->setShape(5, 50, 50);
    } else if (s->kind() == ObjectXStyle::kLong) {
        ProfileI* made = newFaceProfile(scene(), name());
        if (Profile* section = s->perimProfile()) {
            if (InputProfile2* outline = section->inputProfile()) made->profilePort().setProfile(*outline);
        }
        makeShapesPlain(made->outline(), false);
        made->refreshInputProfile();
        setFaceByName(made->name());
        setStyleKind(ObjectXStyle::kBevelled);
        s->setBuildAxis(3);
        const char* bevelName = bevel ? bevel->name() : "";
        s->setPerimProfileByName(bevelName);
        s->setHoleProfileByName(bevelName);
    }
    linkPorts();
    pushSettings();
}
