// The face and geometry ports of ObjectX: the filled face of the outline and the whole extruded mesh.
#include "extrude/ObjectXPorts.h"

#include "extrude/Profile.h"
#include "extrude/ProfileGeometry.h"
#include "extrude/FaceOutline.h"
#include "extrude/ObjectXSettings.h"
#include "extrude/ObjectXStyle.h"
#include "scene/ObjectDynPort.h"

bool ObjectX::FacePort::compute(Settings* settings) {
    faces_.setCount(0);
    // One empty shape is put in first, so faces_[0] exists for buildFace and a missing outline
    // yields an empty face, not a failure.
    faces_.append(PolyShape2());
    auto* outline = static_cast<ProfileGeometry*>(outline_.evaluateUpstream());
    if (!outline) return true;
    FaceSettings defaults;
    auto* face = static_cast<FaceSettings*>(settings);
    ObjectXStyle* style = static_cast<ObjectX*>(owner())->style();
    faceoutline::buildFace(face ? *face : defaults, style && style->isNoodle(), *outline, faces_[0]);
    return true;
}

bool ObjectX::GeometryPort::compute(Settings* settings) {
    auto* object = static_cast<ObjectX*>(owner());
    auto* geometry = static_cast<GeometrySettings*>(settings);
    // The rebuild request is used up here, before the inputs are evaluated, so a run that fails
    // below has cleared it too.
    if (geometry) geometry->forceRebuild = 0;
    object->clearChangeBits(kObjectChangedMaterials);
    mesh_->clear();
    auto* faces = face_.evaluateUpstream();
    auto* caps = static_cast<PackedObjDB*>(frontBack_.evaluateUpstream());
    if (!faces || !caps) return false;
    // The caps replace the mesh's contents, so the sides and corners have to be added after this,
    // and the material mapping comes last to see them all.
    mesh_->assign(*caps);
    mesh_->flags = PackedObjDB::kHasTexCoords | PackedObjDB::kHasNormals;
    if (geometry) buildSides(*geometry, static_cast<DynArray<PolyShape2>*>(faces));
    if (geometry && geometry->preview2D) addOutlineCorners();
    object->applyMaterialMapping(*mesh_);
    return true;
}

void ObjectX::GeometryPort::addOutlineCorners() {
    Profile* outline = static_cast<ObjectX*>(owner())->outlineProfile();
    if (!outline) return;
    Bounds2 box = outline->outlineBox(true);
    // Written as a negated test so that an inverted box and one holding NaN are both turned away.
    if (!(box.xmin <= box.xmax && box.ymin <= box.ymax)) return;
    // A box without width or height is widened by 2 on all sides: x 0 to 10 at y = 5 gives corners
    // (-2, 3) and (12, 7). The two vertices belong to no face and only stretch the mesh's extent.
    const double grow = box.xmin < box.xmax && box.ymin < box.ymax ? 0.0 : 2.0;
    mesh_->appendVertex(static_cast<float>(box.xmin - grow), static_cast<float>(box.ymin - grow), 0, 0, 0, 0, 0, 0);
    mesh_->appendVertex(static_cast<float>(box.xmax + grow), static_cast<float>(box.ymax + grow), 0, 0, 0, 0, 0, 0);
}
