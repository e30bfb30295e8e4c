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
#include "scene/SceneX.h"

#include <cstdio>

namespace {

const char* const kPrefixes[3] = {"Preview2D", "Preview", "Render"};
const int kVariants[3] = {kVariantPreview2D, kVariantPreview, kVariantRender};

// Smoothness values beyond what the panels offer would only cost time and memory (a file can hold any value).
double clampedSmoothness(double s) {
    return s > ObjectX::kMaxSmoothness ? ObjectX::kMaxSmoothness : s;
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

// The meshing values the ports use: a warped object is always meshed, finely enough for the warp to bend it.
struct Meshing {
    uint8_t on;
    double draftTile[2], bestTile[2];
    double draftEdge, bestEdge;
};

} // namespace

void ObjectX::linkPorts() {
    if (!interp_[2]) return; // still being constructed
    NameRef& self = nameRef();
    char name[64];
    auto port = [&name](int i, const char* suffix) {
        std::snprintf(name, sizeof name, "%s%s", kPrefixes[i], suffix);
        return name;
    };
    for (int i = 0; i < 3; ++i) dyn_[i]->input().link(self, port(i, "Geometry"));
    const bool lathe = isLongExtrusion();
    ObjectXStyle* s = style();
    for (int i = 0; i < 3; ++i) {
        NameRef faceSource = face_;
        if (i == 0 && lathe && s) faceSource = NameRef(&scene()->nameTable(), s->perimName());
        face_ports_[i]->outline().link(faceSource, port(i, "FlattenedProfile"));
        frontBack_[i]->face().link(self, port(i, "Face"));
        geometry_[i]->frontBack().link(self, port(i, "FrontBackGeometry"));
        geometry_[i]->face().link(self, port(i, "Face"));
        geometry_[i]->perimeter().link(style_, port(i, "FlattenedPerimeterProfile"));
        geometry_[i]->hole().link(style_, port(i, "FlattenedHoleProfile"));
        linkObjectPorts(kVariants[i], port(i, "DynGeometry"));
    }
    for (int i = 0; i < 3; ++i) {
        interp_[i]->geometry().link(self, port(i, "DynGeometry"));
        interp_[i]->worldVertices().link(self, port(i, "WorldVertex"));
        interp_[i]->worldNormals().link(self, port(i, "WorldNormal"));
        interp_[i]->gradients().link(self, port(i, "Gradients"));
    }
}

void ObjectX::pushSettings() {
    if (!interp_[2]) return; // still being constructed
    ObjectXStyle* s = style();
    if (!s) return;

    Meshing m{
        meshingOn_, {draftTile_[0], draftTile_[1]}, {bestTile_[0], bestTile_[1]}, draftEdgeMeshing_, bestEdgeMeshing_};
    if (!meshingOn_ && warps().count() > 0) {
        m.on = 1;
        for (int i = 0; i < 2; ++i) {
            if (m.draftTile[i] > 10) m.draftTile[i] = 10;
            if (m.bestTile[i] > 5) m.bestTile[i] = 5;
        }
        if (m.draftEdge > 5) m.draftEdge = 5;
        if (m.bestEdge > 2) m.bestEdge = 2;
    }
    const double tolerance[3] = {0.1, toleranceFor(smoothnessPreview()), toleranceFor(smoothnessRender())};
    const int segments[3] = {segmentsFor(smoothnessPreview()), segmentsFor(smoothnessPreview()),
                             segmentsFor(smoothnessRender())};
    const bool noodle = s->kind() == ObjectXStyle::kNoodle;
    const bool lathe = s->kind() == ObjectXStyle::kLong;
    const bool endCaps = lathe || noodle || s->depth() > 0;
    int capMask = 3;
    if (s->backEndCap() != 2) capMask &= ~2;
    if (s->frontEndCap() != 2) capMask &= ~1;

    for (int i = 0; i < 3; ++i) {
        FaceSettings face;
        face.hardShadingAngle = hardShadingAngle();
        face.flattenTolerance = tolerance[i];
        face.spikeAngle = s->spikeAngle();
        face.pullBackDistance = s->pullBackDistance();
        face.frontFaceOffset = i == 0 ? 0.0 : s->frontFaceOffset();
        face.offsetRepairMode = offsetRepairMode_;
        face.trackMode = noodle ? 1 : 0;
        face.trackSegments = segments[i];
        face.reversed = reversed_;
        face_ports_[i]->setSettings(&face);
    }
    for (int i = 0; i < 3; ++i) {
        Profile::FlattenedProfileSettings flat;
        flat.tolerance = tolerance[i];
        flat.cornerAngle = hardShadingAngle();
        flat.applyPointModification = 1;
        flat.applyMirror = i == 0 && lathe ? 1 : 0;
        flat.orientUpward = 0;
        flat.minLoopArea = 0;
        flat.trackMode = noodle ? 1 : 0;
        flat.trackSegments = segments[i];
        flat.smoothJoints = 0;
        flat.addInputBounds = 0;
        face_ports_[i]->outline().setRequiredSettings(&flat);
    }
    for (int i = 0; i < 3; ++i) {
        const bool flat = i == 0;
        FrontBackGeometrySettings caps;
        caps.meshingOn = m.on;
        const double* tile = i == 2 ? m.bestTile : m.draftTile;
        caps.tileResolution[0] = tile[0], caps.tileResolution[1] = tile[1];
        caps.parts = flat ? 1 : (s->parts() & capMask);
        caps.buildEndCaps = flat ? 0 : endCaps;
        caps.depth = flat ? 0.0 : s->depth();
        caps.frontMtlidx = s->frontMtlidx();
        caps.backMtlidx = s->backMtlidx();
        caps.backEndCapParam = s->backEndCapParam();
        caps.frontEndCapParam = s->frontEndCapParam();
        caps.reversed = reversed_;
        caps.buildAngleStart = flat ? 0.0 : s->buildAngleStart();
        caps.buildAngleEnd = flat ? 360.0 : s->buildAngleEnd();
        caps.buildAxis = flat ? 3 : s->buildAxis();
        frontBack_[i]->setSettings(&caps);
    }
    for (int i = 0; i < 3; ++i) {
        const bool flat = i == 0;
        GeometrySettings geometry;
        geometry.forceRebuild = !flat && hasChangeBits(kObjectChangedMaterials) ? 1 : 0;
        const double* tile = i == 2 ? m.bestTile : m.draftTile;
        geometry.tileResolution[0] = tile[0], geometry.tileResolution[1] = tile[1];
        geometry.edgeMeshing = i == 2 ? m.bestEdge : m.draftEdge;
        geometry.meshingOn = m.on;
        geometry.offsetRepairMode = offsetRepairMode_;
        geometry.hardShadingAngle = hardShadingAngle();
        geometry.parts = flat ? 1 : s->parts();
        geometry.preview2D = flat ? 1 : 0;
        geometry.buildEndCaps = flat ? 0 : endCaps;
        geometry.depth = flat ? 0.0 : s->depth();
        geometry.perimXScale = s->perimXScale();
        geometry.holeXScale = s->holeXScale();
        geometry.mitreMethod = s->mitreMethod();
        geometry.flattenTolerance = tolerance[i];
        geometry.backEndCap = s->backEndCap();
        geometry.backEndCapSize = s->backEndCapSize();
        geometry.backEndCapParam = s->backEndCapParam();
        geometry.frontEndCap = s->frontEndCap();
        geometry.frontEndCapSize = s->frontEndCapSize();
        geometry.frontEndCapParam = s->frontEndCapParam();
        geometry.reversed = reversed_;
        geometry.outlineClosed = 1;
        geometry.buildAxis = flat ? 3 : s->buildAxis();
        geometry.buildAngleStart = s->buildAngleStart();
        geometry.buildAngleEnd = s->buildAngleEnd();
        geometry.frontMtlidx = s->frontMtlidx();
        geometry.backMtlidx = s->backMtlidx();
        geometry_[i]->setSettings(&geometry);
    }
    ObjectDynSettings dyn;
    dyn.keepOnEmpty = 0;
    dyn.warpSpace = warpSpace();
    dyn.warps = warps();
    dyn_[1]->setSettings(&dyn);
    dyn_[2]->setSettings(&dyn);
    dyn.warps.setCount(0);
    dyn_[0]->setSettings(&dyn);
}

// ---- outlines on request ----

ProfileGeometry* ObjectX::faceOutline(int variant) {
    return static_cast<ProfileGeometry*>(facePort(variant)->outline().evaluateUpstream());
}

ProfileGeometry* ObjectX::flattenedSection(int variant, bool perimeter, bool applyPointModification, bool applyMirror) {
    const double s = variant == kVariantPreview2D ? smoothness()
                     : variant == kVariantRender  ? smoothnessRender()
                                                  : smoothnessPreview();
    ObjectXStyle::FlattenedProfileSettings settings;
    settings.tolerance = toleranceFor(s);
    settings.cornerAngle = hardShadingAngle();
    settings.applyPointModification = applyPointModification ? 1 : 0;
    settings.applyMirror = applyMirror ? 1 : 0;
    settings.orientUpward = 1;
    GeometryPort* port = geometryPort(variant);
    PortInput& input = perimeter ? port->perimeter() : port->hole();
    input.setRequiredSettings(&settings);
    return static_cast<ProfileGeometry*>(input.evaluateUpstream());
}

ProfileGeometry* ObjectX::flattenedPerimeter(int variant, bool applyPointModification, bool applyMirror) {
    return flattenedSection(variant, true, applyPointModification, applyMirror);
}

ProfileGeometry* ObjectX::flattenedHole(int variant) {
    return flattenedSection(variant, false, false, false);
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
