#include "extrude/ObjectXPorts.h"

#include "extrude/Profile.h"
#include "extrude/ProfileGeometry.h"
#include "extrude/ObjectXSettings.h"
#include "scene/ObjectDynPort.h"

// The face at the outline itself: every flattened loop of the outline in one region, oriented by nesting so
// that outer boundaries run counter-clockwise and holes clockwise.
bool ObjectX::FacePort::compute(Settings*) {
  faces_.setCount(0);
  auto* outline = static_cast<ProfileGeometry*>(outline_.evaluateUpstream());
  if (!outline) return false;
  PolyShape2 face;
  DynArray<Point2D> loop;
  for (int32_t row = 0; row < outline->loopCount(); ++row) {
    const Shape2DB::Loop& record = outline->loopRecord(row);
    loop.setCount(0);
    for (int i = 0; i < record.positions.count(); ++i) loop.append(outline->position(record.positions[i]));
    if (loop.count() >= 3) face.addLoop(loop);
  }
  if (face.prec.count() == 0) return true;
  face.orientLoopsByNesting();
  faces_.append(face);
  return true;
}

bool ObjectX::GeometryPort::compute(Settings* settings) {
  auto* object = static_cast<ObjectX*>(owner());
  auto* geometry = static_cast<GeometrySettings*>(settings);
  if (geometry) geometry->forceRebuild = 0;
  object->clearChangeBits(kObjectChangedMaterials);
  mesh_.clear();
  auto* faces = face_.evaluateUpstream();
  auto* caps = static_cast<PackedObjDB*>(frontBack_.evaluateUpstream());
  if (!faces || !caps) return false;
  mesh_.assign(*caps);
  mesh_.flags = PackedObjDB::kHasTexCoords | PackedObjDB::kHasNormals;
  if (geometry && geometry->preview2D) addOutlineCorners();
  object->applyMaterialMapping(mesh_);
  return true;
}

void ObjectX::GeometryPort::addOutlineCorners() {
  Profile* outline = static_cast<ObjectX*>(owner())->outlineProfile();
  if (!outline) return;
  Bounds2 box = outline->outlineBox(true);
  if (!(box.xmin <= box.xmax && box.ymin <= box.ymax)) return;
  const double grow = box.xmin < box.xmax && box.ymin < box.ymax ? 0.0 : 2.0;
  mesh_.appendVertex(static_cast<float>(box.xmin - grow), static_cast<float>(box.ymin - grow), 0, 0, 0, 0, 0, 0);
  mesh_.appendVertex(static_cast<float>(box.xmax + grow), static_cast<float>(box.ymax + grow), 0, 0, 0, 0, 0, 0);
}
