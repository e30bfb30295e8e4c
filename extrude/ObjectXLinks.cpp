// The extruded object's port graph and the settings its ports are handed.
#include "extrude/FlattenedProfileSettings.h"
#include "extrude/ObjectX.h"
#include "extrude/ObjectXPorts.h"
#include "scene/ObjectPPorts.h"
#include "extrude/ObjectXSettings.h"
#include "extrude/ObjectXStyle.h"
#include "scene/ObjectDynPort.h"
#include "scene/ObjectSettings.h"
#include "scene/ObjectWorldNormalPort.h"
#include "scene/ObjectWorldVertexPort.h"
#include "scene/PortName.h"
#include "scene/SceneX.h"

#include <algorithm>
#include <cstdio>

namespace {

const int kVariants[3] = {kVariantPreview2D, kVariantPreview, kVariantRender};

// The names of the ports one slot's inputs link to (own ports, the face profile's and the style's outlines),
// spelled out so that linking, which runs several times for each object a file brings, builds no text.
struct SlotPortNames {
    PortKey geometry;
    PortKey flattenedProfile;
    PortKey face;
    PortKey frontBackGeometry;
    PortKey flattenedPerimeterProfile;
    PortKey flattenedHoleProfile;
    PortKey dynGeometry;
    PortKey worldVertex;
    PortKey worldNormal;
    PortKey gradients;
};

constexpr SlotPortNames kSlotPorts[3] = {
    {"Preview2DGeometry", "Preview2DFlattenedProfile", "Preview2DFace", "Preview2DFrontBackGeometry",
     "Preview2DFlattenedPerimeterProfile", "Preview2DFlattenedHoleProfile", "Preview2DDynGeometry",
     "Preview2DWorldVertex", "Preview2DWorldNormal", "Preview2DGradients"},
    {"PreviewGeometry", "PreviewFlattenedProfile", "PreviewFace", "PreviewFrontBackGeometry",
     "PreviewFlattenedPerimeterProfile", "PreviewFlattenedHoleProfile", "PreviewDynGeometry", "PreviewWorldVertex",
     "PreviewWorldNormal", "PreviewGradients"},
    {"RenderGeometry", "RenderFlattenedProfile", "RenderFace", "RenderFrontBackGeometry",
     "RenderFlattenedPerimeterProfile", "RenderFlattenedHoleProfile", "RenderDynGeometry", "RenderWorldVertex",
     "RenderWorldNormal", "RenderGradients"},
};

// Smoothness values beyond what the panels offer would only cost time and memory (a file can hold any value).
double clampedSmoothness(double s) {
    return s > ObjectX::kMaxSmoothness ? ObjectX::kMaxSmoothness : s;
}

// Edge meshing finer than the panels offer would cut a bevel's segments into millions of pieces; a value that
// switches meshing off (zero or below) stays so.
double boundedEdgeMeshing(double length) {
    return length > 0.0 && length < ObjectX::kMinEdgeMeshing ? ObjectX::kMinEdgeMeshing : length;
}

// The flattening tolerance a smoothness value stands for.
double toleranceFor(double s) {
    s = clampedSmoothness(s);
    return s > 0 ? 10.0 / s : 10.0;
}

// Samples per curve of a track.
int segmentsFor(double s) {
    s = clampedSmoothness(s);
    return s >= 1.0 ? static_cast<int>(s) : 1;
}

// The slots of the object's port arrays: the flat face the 2D views draw, the preview and the render.
enum Slot : int { kFlatSlot = 0, kPreviewSlot = 1, kRenderSlot = 2, kSlotCount = 3 };
// The end cap whose shape is the face itself, which the front/back ports cut; the other shapes are swept with
// the walls.
constexpr int kFaceEndCap = 2;
// The flat face lies across the z axis, whole around it.
constexpr int kZAxis = 3;
constexpr double kWholeTurn = 360.0;
// A warped object is always meshed, at least this finely, for the warp to bend it.
constexpr double kWarpedDraftTile = 10.0;
constexpr double kWarpedBestTile = 5.0;
constexpr double kWarpedDraftEdge = 5.0;
constexpr double kWarpedBestEdge = 2.0;
// The flattening tolerance of the flat face.
constexpr double kFlatTolerance = 0.1;

// The meshing values the ports use.
struct Meshing {
    uint8_t on;
    double draftTile[2], bestTile[2];
    double draftEdge, bestEdge;

    const double* tile(int slot) const { return slot == kRenderSlot ? bestTile : draftTile; }
    double edge(int slot) const { return slot == kRenderSlot ? bestEdge : draftEdge; }
    // Meshing forced on for a warp, finely enough for the warp to bend the mesh.
    void forWarp() {
        on = 1;
        for (int i = 0; i < 2; ++i) {
            draftTile[i] = std::min(draftTile[i], kWarpedDraftTile);
            bestTile[i] = std::min(bestTile[i], kWarpedBestTile);
        }
        draftEdge = std::min(draftEdge, kWarpedDraftEdge);
        bestEdge = std::min(bestEdge, kWarpedBestEdge);
    }
};

// What every settings record of the object's ports is made from, gathered once per push.
struct PortInputs {
    const ObjectXStyle& style;
    Meshing meshing;
    double tolerance[kSlotCount];
    int segments[kSlotCount];
    bool noodle, lathe, endCaps;
    // The cap parts the front/back ports cut: the front and back unless their end cap is shaped.
    int capParts;
    double hardShadingAngle;
    int offsetRepairMode;
    uint8_t reversed;
};

ObjectX::FaceSettings faceSettings(const PortInputs& in, int slot) {
    const ObjectXStyle& s = in.style;
    ObjectX::FaceSettings face;
    face.hardShadingAngle = in.hardShadingAngle;
    face.flattenTolerance = in.tolerance[slot];
    face.spikeAngle = s.spikeAngle();
    face.pullBackDistance = s.pullBackDistance();
    face.frontFaceOffset = slot == kFlatSlot ? 0.0 : s.frontFaceOffset();
    face.offsetRepairMode = in.offsetRepairMode;
    face.trackMode = in.noodle;
    face.trackSegments = in.segments[slot];
    face.reversed = in.reversed;
    return face;
}

Profile::FlattenedProfileSettings outlineSettings(const PortInputs& in, int slot) {
    Profile::FlattenedProfileSettings flat;
    flat.tolerance = in.tolerance[slot];
    flat.cornerAngle = in.hardShadingAngle;
    flat.applyPointModification = 1;
    flat.applyMirror = slot == kFlatSlot && in.lathe;
    flat.orientUpward = 0;
    flat.minLoopArea = 0;
    flat.trackMode = in.noodle;
    flat.trackSegments = in.segments[slot];
    flat.smoothJoints = 0;
    flat.addInputBounds = 0;
    return flat;
}

ObjectX::FrontBackGeometrySettings capSettings(const PortInputs& in, int slot) {
    const ObjectXStyle& s = in.style;
    const bool flat = slot == kFlatSlot;
    ObjectX::FrontBackGeometrySettings caps;
    caps.meshingOn = in.meshing.on;
    caps.tileResolution[0] = in.meshing.tile(slot)[0], caps.tileResolution[1] = in.meshing.tile(slot)[1];
    caps.parts = flat ? ObjectXStyle::kFrontPart : (s.parts() & in.capParts);
    caps.buildEndCaps = !flat && in.endCaps;
    caps.depth = flat ? 0.0 : s.depth();
    caps.frontMtlidx = s.frontMtlidx();
    caps.backMtlidx = s.backMtlidx();
    caps.backEndCapParam = s.backEndCapParam();
    caps.frontEndCapParam = s.frontEndCapParam();
    caps.reversed = in.reversed;
    caps.buildAngleStart = flat ? 0.0 : s.buildAngleStart();
    caps.buildAngleEnd = flat ? kWholeTurn : s.buildAngleEnd();
    caps.buildAxis = flat ? kZAxis : s.buildAxis();
    return caps;
}

ObjectX::GeometrySettings wallSettings(const PortInputs& in, int slot, bool materialsChanged) {
    const ObjectXStyle& s = in.style;
    const bool flat = slot == kFlatSlot;
    ObjectX::GeometrySettings geometry;
    geometry.forceRebuild = !flat && materialsChanged;
    geometry.tileResolution[0] = in.meshing.tile(slot)[0], geometry.tileResolution[1] = in.meshing.tile(slot)[1];
    geometry.edgeMeshing = boundedEdgeMeshing(in.meshing.edge(slot));
    geometry.meshingOn = in.meshing.on;
    geometry.offsetRepairMode = in.offsetRepairMode;
    geometry.hardShadingAngle = in.hardShadingAngle;
    geometry.parts = flat ? ObjectXStyle::kFrontPart : s.parts();
    geometry.preview2D = flat;
    geometry.buildEndCaps = !flat && in.endCaps;
    geometry.depth = flat ? 0.0 : s.depth();
    geometry.perimXScale = s.perimXScale();
    geometry.holeXScale = s.holeXScale();
    geometry.mitreMethod = s.mitreMethod();
    geometry.flattenTolerance = in.tolerance[slot];
    geometry.backEndCap = s.backEndCap();
    geometry.backEndCapSize = s.backEndCapSize();
    geometry.backEndCapParam = s.backEndCapParam();
    geometry.frontEndCap = s.frontEndCap();
    geometry.frontEndCapSize = s.frontEndCapSize();
    geometry.frontEndCapParam = s.frontEndCapParam();
    geometry.reversed = in.reversed;
    geometry.outlineClosed = 1;
    geometry.buildAxis = flat ? kZAxis : s.buildAxis();
    geometry.buildAngleStart = s.buildAngleStart();
    geometry.buildAngleEnd = s.buildAngleEnd();
    geometry.frontMtlidx = s.frontMtlidx();
    geometry.backMtlidx = s.backMtlidx();
    return geometry;
}

} // namespace

void ObjectX::linkPorts() {
    if (!interp_[2]) return; // still being constructed
    NameRef& self = nameRef();
    for (int i = 0; i < 3; ++i) dyn_[i]->input().link(self, kSlotPorts[i].geometry);
    const bool lathe = isLongExtrusion();
    ObjectXStyle* s = style();
    for (int i = 0; i < 3; ++i) {
        const SlotPortNames& names = kSlotPorts[i];
        // The face itself, not a copy: copying a reference looks its name up in the table again.
        if (i == 0 && lathe && s) {
            NameRef perimeter(&scene()->nameTable(), s->perimName());
            face_ports_[i]->outline().link(perimeter, names.flattenedProfile);
        } else {
            face_ports_[i]->outline().link(face_, names.flattenedProfile);
        }
        frontBack_[i]->face().link(self, names.face);
        geometry_[i]->frontBack().link(self, names.frontBackGeometry);
        geometry_[i]->face().link(self, names.face);
        geometry_[i]->perimeter().link(style_, names.flattenedPerimeterProfile);
        geometry_[i]->hole().link(style_, names.flattenedHoleProfile);
        linkObjectPorts(kVariants[i], names.dynGeometry);
    }
    for (int i = 0; i < 3; ++i) {
        const SlotPortNames& names = kSlotPorts[i];
        interp_[i]->geometry().link(self, names.dynGeometry);
        interp_[i]->worldVertices().link(self, names.worldVertex);
        interp_[i]->worldNormals().link(self, names.worldNormal);
        interp_[i]->gradients().link(self, names.gradients);
    }
}

void ObjectX::pushSettings() {
    if (!interp_[kRenderSlot]) return; // still being constructed
    ObjectXStyle* s = style();
    if (!s) return;

    Meshing meshing{
        meshingOn_, {draftTile_[0], draftTile_[1]}, {bestTile_[0], bestTile_[1]}, draftEdgeMeshing_, bestEdgeMeshing_};
    if (!meshingOn_ && warps().count() > 0) meshing.forWarp();
    const bool noodle = s->kind() == ObjectXStyle::kNoodle;
    const bool lathe = s->kind() == ObjectXStyle::kLong;
    int capParts = ObjectXStyle::kFrontPart | ObjectXStyle::kBackPart;
    if (s->backEndCap() != kFaceEndCap) capParts &= ~ObjectXStyle::kBackPart;
    if (s->frontEndCap() != kFaceEndCap) capParts &= ~ObjectXStyle::kFrontPart;
    const PortInputs in{
        *s,
        meshing,
        {kFlatTolerance, toleranceFor(smoothnessPreview()), toleranceFor(smoothnessRender())},
        {segmentsFor(smoothnessPreview()), segmentsFor(smoothnessPreview()), segmentsFor(smoothnessRender())},
        noodle,
        lathe,
        lathe || noodle || s->depth() > 0,
        capParts,
        hardShadingAngle(),
        offsetRepairMode_,
        reversed_};

    for (int slot = 0; slot < kSlotCount; ++slot) {
        FaceSettings face = faceSettings(in, slot);
        face_ports_[slot]->setSettings(&face);
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
        Profile::FlattenedProfileSettings outline = outlineSettings(in, slot);
        face_ports_[slot]->outline().setRequiredSettings(&outline);
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
        FrontBackGeometrySettings caps = capSettings(in, slot);
        frontBack_[slot]->setSettings(&caps);
    }
    // Asked after the caps' settings, which may mark the object changed.
    const bool materialsChanged = hasChangeBits(kObjectChangedMaterials);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        GeometrySettings geometry = wallSettings(in, slot, materialsChanged);
        geometry_[slot]->setSettings(&geometry);
    }
    // The flat face is never warped.
    ObjectDynSettings dyn;
    dyn.keepOnEmpty = 0;
    dyn.warpSpace = warpSpace();
    dyn.warps = warps();
    dyn_[kPreviewSlot]->setSettings(&dyn);
    dyn_[kRenderSlot]->setSettings(&dyn);
    dyn.warps.setCount(0);
    dyn_[kFlatSlot]->setSettings(&dyn);
}

// ---- outlines on request ----

ProfileGeometry* ObjectX::faceOutline(int variant) {
    return static_cast<ProfileGeometry*>(facePort(variant)->outline().evaluateUpstream());
}

ProfileGeometry* ObjectX::flattenedSection(int variant, const SectionRequest& request) {
    const double s = variant == kVariantPreview2D ? smoothness()
                     : variant == kVariantRender  ? smoothnessRender()
                                                  : smoothnessPreview();
    ObjectXStyle::FlattenedProfileSettings settings;
    settings.tolerance = toleranceFor(s);
    settings.cornerAngle = hardShadingAngle();
    settings.applyPointModification = request.applyPointModification ? 1 : 0;
    settings.applyMirror = request.applyMirror ? 1 : 0;
    settings.orientUpward = 1;
    GeometryPort* port = geometryPort(variant);
    PortInput& input = request.perimeter ? port->perimeter() : port->hole();
    input.setRequiredSettings(&settings);
    return static_cast<ProfileGeometry*>(input.evaluateUpstream());
}

ProfileGeometry* ObjectX::flattenedPerimeter(int variant, bool applyPointModification, bool applyMirror) {
    return flattenedSection(variant, SectionRequest{true, applyPointModification, applyMirror});
}

ProfileGeometry* ObjectX::flattenedHole(int variant) {
    return flattenedSection(variant, SectionRequest{false, false, false});
}

ProfileGeometry* ObjectX::outlineFor2D(bool applyPointModification, bool applyMirror) {
    if (isLongExtrusion()) return flattenedPerimeter(kVariantPreview2D, applyPointModification, applyMirror);
    return faceOutline(kVariantPreview2D);
}

ProfileGeometry* ObjectX::sectionPreview() {
    if (isLongExtrusion()) return faceOutline(kVariantPreview);
    return flattenedPerimeter(kVariantPreview, true, false);
}

void* ObjectX::worldVertices(const Matrix4& matrix, int variant) {
    WorldCoordinateSettings world;
    world.worldMatrix = matrix, world.hardShadingAngle = hardShadingAngle();
    return worldVertexPort(variant)->getWith(&world);
}

void* ObjectX::worldNormals(const Matrix4& matrix, int variant) {
    WorldCoordinateSettings world;
    world.worldMatrix = matrix, world.hardShadingAngle = hardShadingAngle();
    return worldNormalPort(variant)->getWith(&world);
}
