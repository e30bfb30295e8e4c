// ObjectP: a scene object whose mesh is generated from a primitive type and three sizes.
#include "scene/ObjectP.h"

#include "geometry/GeometryCmd.h"
#include "geometry/PackedObjDB.h"
#include "scene/ObjectBoundsPort.h"
#include "scene/ObjectDynPort.h"
#include "scene/ObjectGradientsPort.h"
#include "scene/ObjectPPorts.h"
#include "scene/PrimitiveMeshGenerator.h"
#include "scene/ObjectPSettings.h"
#include "scene/ObjectSettings.h"
#include "scene/ObjectWorldNormalPort.h"
#include "scene/ObjectWorldVertexPort.h"
#include "scene/SceneMaterial.h"
#include "scene/SceneTextBlock.h"
#include "scene/SceneX.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Set in every constructor and in assignFrom. The materials bit among them is read by pushedValues
// as a forced rebuild, so the pushes that follow rebuild the primitive even when its parameters
// are equal.
constexpr uint32_t kRebuildBits = kObjectChangedShading | kObjectChangedGeometry | kObjectChangedMaterials;

// Segment counts come from smoothness values, which the object panels set from 0 to 100 but a file can set to
// anything; beyond the panels' highest value a mesh would only cost time and memory.
std::atomic<int> segmentLimit{100};

// Indexed by primitive type, 0 to 12, so the order is fixed. Entry 0 doubles as the answer for a
// type out of range.
const char* const kTypeKeywords[] = {"CUSTOM",   "SPHERE",   "PLANE", "CUBE", "CYLINDER",   "CONE", "TORUS",
                                     "PYRAMID3", "PYRAMID4", "DISK",  "NULL", "GROUP_NULL", "SLAB"};
// Indexed by the file type code; entry 0 is also what setFileTypeByName falls back to.
const char* const kFileTypeNames[] = {"OVO", "FACT", "C4D", "OBJ", "DXF", "LWO", "3DS", "FBX"};

} // namespace

void ObjectP::setSegmentLimit(int limit) {
    // A limit below 1 becomes 1, since segmentsFor must return at least one segment. Meshes
    // already built stay as they are until settings are pushed again. Relaxed order is enough
    // because no other data is published along with the number.
    segmentLimit.store(limit < 1 ? 1 : limit, std::memory_order_relaxed);
}

const char* ObjectP::primitiveTypeKeyword(int type) {
    return type >= 1 && type <= 12 ? kTypeKeywords[type] : kTypeKeywords[0];
}

// Ports are made last, by finishConstruction, when the material lists already hold their default.
// The material list and its drawing counterpart start with the same stack.
ObjectP::ObjectP(SceneX* scene, const char* name) : Object(scene, name) {
    setClassCode(1);
    setHardShadingAngleValue(-1.0);
    changeBitsWord() |= kRebuildBits;
    transform().setTransformOrder("trs");
    setOrigName(this->name());
    MaterialStack stack;
    makeMaterialStack(stack, NameRef(&scene->nameTable(), "defaultMtl", nullptr));
    frontStacks_.append(stack);
    frontStacksB_.append(stack);
    finishConstruction();
}

// A copy within the same scene may take the stacks by plain assignment. The ports must exist
// before copyMeshesFrom, which writes into their meshes, and the built meshes are taken over along
// with the stored one.
ObjectP::ObjectP(SceneX* scene, const char* name, ObjectP* source) : Object(scene, name, source) {
    setClassCode(1);
    copyParametersFrom(source);
    frontStacks_ = source->frontStacks_;
    backStacks_ = source->backStacks_;
    frontStacksB_ = source->frontStacksB_;
    backStacksB_ = source->backStacksB_;
    changeBitsWord() = source->changeBits() | kRebuildBits;
    transform().setTransformOrder("tsr");
    constructPorts();
    copyMeshesFrom(source, false);
    linkPorts();
    pushSettings();
}

// The mesh is put into both the stored port and the Dyn port behind it. This has to come before
// pushSettings, which for a custom object captures the texture coordinates of the stored mesh.
ObjectP::ObjectP(SceneX* scene, const char* name, const PackedObjDB& mesh) : Object(scene, name) {
    setClassCode(1);
    setHardShadingAngleValue(-1.0);
    changeBitsWord() |= kRebuildBits;
    transform().setTransformOrder("tsr");
    setOrigName(this->name());
    constructPorts();
    customGeometry_->mesh().assign(mesh);
    customDyn_->mesh().assign(mesh);
    linkPorts();
    pushSettings();
}

// A copy into a given scene: the stacks go through copyIntoScene because their material names are
// references into a scene's name table. Only the stored mesh is copied; primitive meshes are left
// to be built by the new ports.
ObjectP::ObjectP(SceneX* target, ObjectP* source, int flag) : Object(target, source, flag) {
    setClassCode(1);
    copyParametersFrom(source);
    copyStacksIntoScene(frontStacks_, source->frontStacks_, flag);
    copyStacksIntoScene(backStacks_, source->backStacks_, flag);
    copyStacksIntoScene(frontStacksB_, source->frontStacksB_, flag);
    copyStacksIntoScene(backStacksB_, source->backStacksB_, flag);
    changeBitsWord() = source->changeBits() | kRebuildBits;
    transform().setTransformOrder("trs");
    constructPorts();
    copyMeshesFrom(source, true);
    linkPorts();
    pushSettings();
}

// Ports go in the reverse of the data flow, readers before the ports they read from:
// interpolation, then Dyn, then the primitive and stored meshes.
ObjectP::~ObjectP() {
    delete pendingGeometry_;
    delete previewInterp_;
    delete renderInterp_;
    delete previewDyn_;
    delete renderDyn_;
    delete customDyn_;
    delete previewPrimitive_;
    delete renderPrimitive_;
    delete customGeometry_;
}

// The two lists must be different objects, since the target is cleared before the source is read.
// Each entry is appended empty and then filled in place.
void ObjectP::copyStacksIntoScene(DynArray<MaterialStack>& mine, const DynArray<MaterialStack>& theirs, int mode) {
    mine.clear();
    for (int i = 0; i < theirs.count(); ++i) {
        int index = mine.append(MaterialStack());
        mine[index].copyIntoScene(scene(), theirs[i], mode);
    }
}

void ObjectP::copyParametersFrom(ObjectP* source) {
    sourceFile_ = source->sourceFile_;
    fileType_ = source->fileType_;
    setOrigName(source->origName_);
    primitiveType_ = source->primitiveType_;
    for (int i = 0; i < 3; ++i) primVal_[i] = source->primVal_[i];
    meshType_ = source->meshType_;
    nullType_ = source->nullType_;
    for (int i = 0; i < 6; ++i) faceOn_[i] = source->faceOn_[i];
}

// Sizes are compared exactly. Stored meshes are compared by their vertex and polygon counts alone,
// and smoothness is not considered, so true means the same shape parameters and not identical
// vertices. Both objects must have their ports.
bool ObjectP::buildsSameMeshAs(const ObjectP* source) const {
    if (primitiveType_ != source->primitiveType_ || meshType_ != source->meshType_ || nullType_ != source->nullType_ ||
        columnsOverride_ != source->columnsOverride_ || rowsOverride_ != source->rowsOverride_)
        return false;
    for (int i = 0; i < 3; ++i)
        if (primVal_[i] != source->primVal_[i]) return false;
    for (int i = 0; i < 6; ++i)
        if (faceOn_[i] != source->faceOn_[i]) return false;
    const PackedObjDB& mine = customGeometry_->mesh();
    const PackedObjDB& theirs = source->customGeometry_->mesh();
    return mine.vertexCount() == theirs.vertexCount() && mine.polygons.count() == theirs.polygons.count();
}

// linkPorts refers to these ports by the same names, so a name changed here has to be changed
// there too.
void ObjectP::constructPorts() {
    previewPrimitive_ = new PrimitivePort("PreviewPrimitive", this);
    renderPrimitive_ = new PrimitivePort("RenderPrimitive", this);
    customGeometry_ = new CustomGeometryPort("CustomGeometry", this);
    previewDyn_ = new ObjectDynPort("PreviewPrimitiveDyn", this);
    renderDyn_ = new ObjectDynPort("RenderPrimitiveDyn", this);
    customDyn_ = new ObjectDynPort("CustomGeometryDyn", this);
    previewInterp_ = new ElementInterpPort("PreviewElementInterp", this);
    renderInterp_ = new ElementInterpPort("RenderElementInterp", this);
}

// The order matters: linking and pushing both dereference the ports, and pushSettings does nothing
// as long as they are missing.
void ObjectP::finishConstruction() {
    constructPorts();
    linkPorts();
    pushSettings();
}

// Both objects need their ports. With onlyStored the primitive meshes and their warped copies are
// left out, as they can be generated again from the parameters, whereas a stored mesh cannot.
void ObjectP::copyMeshesFrom(ObjectP* other, bool onlyStored) {
    if (!onlyStored) {
        previewPrimitive_->mesh().assign(other->previewPrimitive_->mesh());
        renderPrimitive_->mesh().assign(other->renderPrimitive_->mesh());
        previewDyn_->mesh().assign(other->previewDyn_->mesh());
        renderDyn_->mesh().assign(other->renderDyn_->mesh());
    }
    customGeometry_->mesh().assign(other->customGeometry_->mesh());
    customDyn_->mesh().assign(other->customDyn_->mesh());
}

// The reference allows editing in place, which the port cannot notice by itself; touchStoredMesh
// is the separate step that tells it.
PackedObjDB& ObjectP::storedMesh() {
    return customGeometry_->mesh();
}
void ObjectP::touchStoredMesh() {
    customGeometry_->touch();
}

// ---- factories ----

namespace {

ObjectP* createPrimitive(SceneX* scene, const char* name, int type, double v1, double v2, double v3) {
    auto* object = new ObjectP(scene, name);
    // The type comes first because the size setters apply the rules of the current type. Each
    // setter pushes settings, but nothing is evaluated until a mesh is asked for.
    object->setPrimitiveType(type);
    object->setPrimVal1(v1);
    object->setPrimVal2(v2);
    object->setPrimVal3(v3);
    return object;
}

} // namespace

ObjectP* ObjectP::createSphereObject(SceneX* scene, const char* name, double radius) {
    return createPrimitive(scene, name, kPrimitiveSphere, radius, radius, radius);
}

ObjectP* ObjectP::createCylinderObject(SceneX* scene, const char* name, double radius, double height) {
    // The sizes are stored as radius, height, radius: radius 2 and height 5 become 2, 5, 2, which
    // already satisfies the size rules.
    return createPrimitive(scene, name, kPrimitiveCylinder, radius, height, radius);
}

ObjectP* ObjectP::createCubeObject(SceneX* scene, const char* name, double width, double height, double depth) {
    return createPrimitive(scene, name, kPrimitiveCube, width, height, depth);
}

ObjectP* ObjectP::createPlaneObject(SceneX* scene, const char* name, double width, double height, int meshType) {
    ObjectP* object = createPrimitive(scene, name, kPrimitivePlane, width, height, width);
    object->setMeshType(meshType);
    return object;
}

ObjectP* ObjectP::createConeObject(SceneX* scene, const char* name, double radius, double height) {
    return createPrimitive(scene, name, kPrimitiveCone, radius, height, radius);
}

ObjectP* ObjectP::createNullObject(SceneX* scene, const char* name, int nullType) {
    // Only null type 1 selects the group null; other values give a plain null and are still
    // stored. A null object has no mesh, so its sizes are 0.
    ObjectP* object = createPrimitive(scene, name, nullType == 1 ? kPrimitiveGroupNull : kPrimitiveNull, 0.0, 0.0, 0.0);
    object->setNullType(nullType);
    return object;
}

// ---- parameters ----

void ObjectP::setPrimitiveType(int type) {
    // Changing to or from the custom type changes which Dyn port feeds the rest, so the links are
    // renewed before settings are pushed.
    primitiveType_ = type;
    linkPorts();
    pushSettings();
}

// Sizes that the shape ties together follow the first one. On a cylinder with sizes 2, 5, 2,
// setting the third to 9 is undone at once and it returns to 2; on a sphere the second and third
// are both overwritten.
void ObjectP::applySizeRules() {
    if (primitiveType_ == kPrimitiveSphere) {
        primVal_[1] = primVal_[2] = primVal_[0];
    } else if (primitiveType_ == kPrimitiveCylinder || primitiveType_ == kPrimitiveCone ||
               primitiveType_ == kPrimitivePyramid3 || primitiveType_ == kPrimitivePyramid4) {
        primVal_[2] = primVal_[0];
    }
}

void ObjectP::setPrimVal1(double value) {
    primVal_[0] = value;
    reapplySizeRules();
}

void ObjectP::setPrimVal2(double value) {
    primVal_[1] = value;
    reapplySizeRules();
}

void ObjectP::setPrimVal3(double value) {
    primVal_[2] = value;
    reapplySizeRules();
}

void ObjectP::reapplySizeRules() {
    // The rules run before the push, so the ports never receive sizes that contradict the type.
    applySizeRules();
    pushSettings();
}

// An index outside 0 to 5 is reported as on, while setFaceOn ignores it.
bool ObjectP::faceOn(int index) const {
    return index < 0 || index > 5 || faceOn_[index] != 0;
}

void ObjectP::setFaceOn(int index, bool on) {
    if (index < 0 || index > 5) return;
    faceOn_[index] = on ? 1 : 0;
    pushSettings();
}

void ObjectP::setMeshType(int type) {
    meshType_ = type;
    linkPorts();
    pushSettings();
}

void ObjectP::setNullType(int type) {
    nullType_ = type;
    linkPorts();
    pushSettings();
}

void ObjectP::setGridOverrides(int columns, int rows) {
    columnsOverride_ = columns;
    rowsOverride_ = rows;
    pushSettings();
}

void ObjectP::setOrigName(const char* name) {
    // Null is stored as an empty name, and a longer name is cut to the buffer and still
    // terminated.
    std::snprintf(origName_, sizeof origName_, "%s", name ? name : "");
}

// Returns the position just after the terminator, for reading the next string of the block. It is
// measured on the block and not on the stored name, so a name that was cut does not shift what
// follows. The block must not be null.
const char* ObjectP::setOrigNameFromBlock(const char* block) {
    setOrigName(block);
    return block + std::strlen(block) + 1;
}

void ObjectP::setFileTypeByName(const char* name) {
    // An unknown name leaves code 0, which fileTypeName writes as "OVO". The comparison is
    // case-sensitive.
    fileType_ = 0;
    for (int code = 1; code < 8; ++code) {
        if (std::strcmp(name, kFileTypeNames[code]) == 0) fileType_ = code;
    }
}

void ObjectP::fileTypeName(char* buffer, int size) const {
    const char* name = fileType_ >= 0 && fileType_ < 8 ? kFileTypeNames[fileType_] : "Unknown";
    std::snprintf(buffer, size, "%s", name);
}

int ObjectP::segmentsFor(double smoothness) const {
    // The negated test also sends NaN to one segment. The upper limit is checked before the cast,
    // because converting a double too large for int is undefined. At the default limit 12.9 gives
    // 12 and 250 gives 100.
    if (!(smoothness >= 1.0)) return 1;
    const int limit = segmentLimit.load(std::memory_order_relaxed);
    if (smoothness > limit) return limit;
    return static_cast<int>(smoothness);
}

// ---- ports ----

ObjectP::ObjectDynPort* ObjectP::dynGeometryPort(bool render) {
    // A custom object has a single mesh and therefore one Dyn port for preview and render.
    if (primitiveType_ == kPrimitiveCustom) return customDyn_;
    return render ? renderDyn_ : previewDyn_;
}

PackedObjDB* ObjectP::primitiveMesh(int variant) {
    // This is the generated mesh before warps, which custom and null objects do not have.
    if (primitiveType_ == kPrimitiveCustom || isNull()) return nullptr;
    PrimitivePort* port = effectiveVariant(variant) != 0 ? renderPrimitive_ : previewPrimitive_;
    return static_cast<PackedObjDB*>(port->evaluate());
}

void ObjectP::touchPrimitiveMesh(int variant) {
    // Follows the same conditions and the same choice of port as primitiveMesh, so the port
    // stamped is the one whose mesh that method returns.
    if (primitiveType_ == kPrimitiveCustom || isNull()) return;
    (effectiveVariant(variant) != 0 ? renderPrimitive_ : previewPrimitive_)->stamp();
}

// Data runs from the primitive or stored mesh to its Dyn port, and from there to the bounds,
// gradient and world ports and to element interpolation. The first step is the same for every
// type; for a custom object the later readers of both variants are pointed at the one custom Dyn
// port. It must therefore run again whenever the type changes.
void ObjectP::linkPorts() {
    NameRef& self = nameRef();
    previewDyn_->input().link(self, "PreviewPrimitive");
    renderDyn_->input().link(self, "RenderPrimitive");
    customDyn_->input().link(self, "CustomGeometry");
    const bool custom = primitiveType_ == kPrimitiveCustom;
    const char* previewSource = custom ? "CustomGeometryDyn" : "PreviewPrimitiveDyn";
    const char* renderSource = custom ? "CustomGeometryDyn" : "RenderPrimitiveDyn";
    linkObjectPorts(kVariantPreview, previewSource);
    previewInterp_->geometry().link(self, previewSource);
    linkObjectPorts(kVariantRender, renderSource);
    renderInterp_->geometry().link(self, renderSource);
    previewInterp_->worldVertices().link(self, "PreviewWorldVertex");
    previewInterp_->worldNormals().link(self, "PreviewWorldNormal");
    previewInterp_->gradients().link(self, "PreviewGradients");
    renderInterp_->worldVertices().link(self, "RenderWorldVertex");
    renderInterp_->worldNormals().link(self, "RenderWorldNormal");
    renderInterp_->gradients().link(self, "RenderGradients");
}

// The preview port's settings; the render port's differ in their segments alone.
ObjectP::PrimitiveSettings ObjectP::primitiveSettings(const PushedValues& values) {
    PrimitiveSettings primitive;
    primitive.primitiveType = values.primitiveType;
    primitive.primVal1 = values.primVal[0];
    primitive.primVal2 = values.primVal[1];
    primitive.primVal3 = values.primVal[2];
    primitive.segments = values.previewSegments;
    primitive.columnsOverride = values.columnsOverride;
    primitive.rowsOverride = values.rowsOverride;
    primitive.flipV = values.primitiveMirror;
    primitive.meshType = values.meshType;
    for (int i = 0; i < 6; ++i) primitive.faceOn[i] = values.faceOn[i];
    primitive.hardShadingAngle = values.hardShadingAngle;
    primitive.forceRebuild = values.forced ? 1 : 0;
    return primitive;
}

namespace {

// A port that has not been given settings yet counts as not known to be free of warps.
bool holdsNoWarps(const OutputPort* port) {
    const auto* held = static_cast<const Object::ObjectDynSettings*>(port->settings());
    return held != nullptr && held->warps.isEmpty();
}

// A forced rebuild replaces the held settings by an equal copy and marks the port dirty: nothing changes when it is
// dirty already.
bool holds(const OutputPort* port, const ObjectP::PrimitiveSettings& settings) {
    const auto* held = static_cast<const ObjectP::PrimitiveSettings*>(port->settings());
    if (held == nullptr) return false;
    return !settings.differsFrom(*held) || (port->isDirty() && settings.sameFieldsAs(*held));
}

} // namespace

// A snapshot of everything the primitive ports are given. A new parameter that affects the mesh
// has to be added here as well, or givenTimeChangesNothing would go on answering from an outdated
// comparison. Segments are stored after clamping, so smoothness 12.1 and 12.9 compare equal, both
// being 12.
ObjectP::PushedValues ObjectP::pushedValues() const {
    PushedValues values;
    values.primitiveType = primitiveType_;
    for (int i = 0; i < 3; ++i) values.primVal[i] = primVal_[i];
    values.previewSegments = segmentsFor(smoothnessPreview());
    values.renderSegments = segmentsFor(smoothnessRender());
    values.columnsOverride = columnsOverride_;
    values.rowsOverride = rowsOverride_;
    values.primitiveMirror = primitiveMirror();
    values.meshType = meshType_;
    for (int i = 0; i < 6; ++i) values.faceOn[i] = faceOn_[i];
    values.hardShadingAngle = hardShadingAngle();
    values.forced = hasChangeBits(kObjectChangedMaterials);
    return values;
}

// A scene-wide time change asks every object: while neither the values a push reads nor the ports moved since the
// ports were last found holding what it would push, the answer stands without visiting them.
bool ObjectP::givenTimeChangesNothing() {
    if (previewDyn_ == nullptr || primitiveType_ == kPrimitiveCustom || !warps().isEmpty()) return false;
    const PushedValues values = pushedValues();
    // Only a positive answer is reused; after a negative one the ports are tested afresh on the
    // next call.
    if (quietKnown_ && quietPortChanges_ == portChanges() && quietValues_ == values) return true;
    quietKnown_ = portsHoldWhatTheTimeWouldPush(values);
    quietPortChanges_ = portChanges();
    quietValues_ = values;
    return quietKnown_;
}

// Exactly the test each port's setSettings makes, without building the warp copy: an unwarped object's Dyn
// settings compare equal whatever the warp space, and a custom mesh may still capture its texture coordinates.
bool ObjectP::portsHoldWhatTheTimeWouldPush(const PushedValues& values) {
    // The custom Dyn port is tested too, although the object is not custom, because pushSettings
    // hands the warps to all three Dyn ports.
    if (!holdsNoWarps(previewDyn_) || !holdsNoWarps(renderDyn_) || !holdsNoWarps(customDyn_)) return false;
    PrimitiveSettings primitive = primitiveSettings(values);
    if (!holds(previewPrimitive_, primitive)) return false;
    // Mirrors the order in pushSettings: the same settings serve both ports, with the segment
    // count exchanged in between.
    primitive.segments = values.renderSegments;
    return holds(renderPrimitive_, primitive);
}

void ObjectP::pushSettings() {
    if (previewDyn_ == nullptr) return; // still being constructed
    ObjectDynSettings dyn;
    dyn.warpSpace = warpSpace();
    dyn.warps = warps();
    previewDyn_->setSettings(&dyn);
    renderDyn_->setSettings(&dyn);
    // Set only after the preview and render ports have had their settings. It makes ObjectDynPort
    // keep its last mesh when the upstream one is empty: with 0 vertices stored and 8 in the Dyn
    // port, the 8 are copied back. A generated mesh can simply be built again.
    dyn.keepOnEmpty = 1;
    customDyn_->setSettings(&dyn);

    if (primitiveType_ != kPrimitiveCustom) {
        const PushedValues values = pushedValues();
        PrimitiveSettings primitive = primitiveSettings(values);
        previewPrimitive_->setSettings(&primitive);
        primitive.segments = values.renderSegments;
        renderPrimitive_->setSettings(&primitive);
    } else {
        PackedObjDB& stored = customGeometry_->mesh();
        // Captured only while the list is empty, so it keeps the first coordinates the mesh came
        // with. Mapping overwrites u and v in the vertices, and capturing again later would take
        // the mapped values for the mesh's own.
        if (storedTexCoords_.count() == 0 && stored.vertexCount() > 0) {
            for (int i = 0; i < stored.vertexCount(); ++i)
                storedTexCoords_.append(UV{stored.vertex(i).u, stored.vertex(i).v});
        }
        CustomGeometrySettings custom;
        custom.hasStoredTexCoords = storedTexCoords_.count() > 0 ? 1 : 0;
        custom.hardShadingAngle = hardShadingAngle();
        customGeometry_->setSettings(&custom);
    }
}

// A custom object has one mesh, so a request for its render variant is answered with variant 0.
int ObjectP::effectiveVariant(int variant) {
    return primitiveType_ == kPrimitiveCustom ? 0 : variant;
}

Bounds3 ObjectP::localBounds(int variant) {
    BoundsPort* port = boundsPort(effectiveVariant(variant) == 1 ? kVariantRender : kVariantPreview);
    if (auto* box = static_cast<Bounds3*>(port->evaluate())) return *box;
    // Without a box the object is reduced to the point of its translation: (1, 2, 3) gives
    // 1,1,2,2,3,3, each axis as low and high.
    Vector3 t = transform().translate();
    return Bounds3{t.x, t.x, t.y, t.y, t.z, t.z};
}

// A grid face's vertex moves, in each axis, between two of the face's corners alone (the other term adds 0), in
// steps that round monotonically: the mesh's box at one segment is its box at every segment count.
bool ObjectP::gridRenderBounds(Bounds3& box) {
    // Answers for the render mesh without building it at full density. Every condition that fails
    // returns false before the box is written, so the caller's box is unchanged then. Warps rule
    // it out because they can move inner vertices beyond the corners.
    if (primitiveType_ != kPrimitiveCube && primitiveType_ != kPrimitiveSlab && primitiveType_ != kPrimitivePlane)
        return false;
    if (renderPrimitive_ == nullptr || renderDyn_ == nullptr || !holdsNoWarps(renderDyn_)) return false;
    const auto* held = static_cast<const PrimitiveSettings*>(renderPrimitive_->settings());
    // The box is worked out from what the port holds, which must already be of the current type.
    if (held == nullptr || held->primitiveType != primitiveType_) return false;
    PrimitiveSettings corners = *held;
    corners.segments = 1;
    // The overrides are cleared too, so that the mesh is reduced to its corners whatever grid was
    // set.
    corners.columnsOverride = 0;
    corners.rowsOverride = 0;
    PackedObjDB mesh;
    PrimitiveMeshGenerator::build(corners, mesh);
    const int n = mesh.positionCount();
    if (n == 0) return false;
    box = Bounds3();
    for (int i = n - 1; i >= 0; --i) {
        const PackedVertex& v = mesh.vertex(i);
        box.extendByPoint(Vector3(v.x, v.y, v.z));
    }
    return true;
}

Bounds3 ObjectP::geometryBounds(int variant) {
    return localBounds(variant);
}

Gradients* ObjectP::gradients(int variant) {
    GradientsPort* port = gradientsPort(effectiveVariant(variant) != 0 ? kVariantRender : kVariantPreview);
    return static_cast<Gradients*>(port->evaluate());
}

WorldElements ObjectP::pushWorldSettings(int variant) {
    WorldCoordinateSettings world;
    world.worldMatrix = worldMatrix();
    world.hardShadingAngle = hardShadingAngle();
    ElementInterpPort* port = effectiveVariant(variant) != 0 ? renderInterp_ : previewInterp_;
    // Both inputs need the current world matrix and angle before the evaluation, as it is the
    // evaluation that pulls the world vertices and normals through them.
    port->worldVertices().setRequiredSettings(&world);
    port->worldNormals().setRequiredSettings(&world);
    WorldElements elements;
    elements.value = static_cast<ElementInterpValue*>(port->evaluate());
    // These point at the object's own lists, so the result may only be used while the object lives
    // and its lists stay in place.
    elements.frontStacks = &materialStacksB(true);
    elements.backStacks = &materialStacksB(false);
    // Material names renamed since their last use are followed here, once, so that the render workers' stack
    // lookups only read.
    for (bool front : {true, false}) {
        DynArray<MaterialStack>& stacks = materialStacksB(front);
        for (int i = 0; i < stacks.count(); ++i)
            for (int j = 0; j < stacks[i].count(); ++j) stacks[i].item(j)->material();
    }
    return elements;
}

void ObjectP::setAnimationTime(double time, bool useTime) {
    // The base class moves to the new time first, so that the push reads the values of that time.
    Object::setAnimationTime(time, useTime);
    pushSettings();
}

PackedObjDB* ObjectP::setHardShadingAngle(double angle, bool applyNow) {
    setHardShadingAngleValue(angle);
    // Smooths the mesh already in the port while the ports still hold the previous angle; the push
    // afterwards passes on the new one. Null objects have no mesh, hence the check, and they
    // return null. Variant 0 is used, so the render mesh gets the angle only through its settings.
    if (applyNow) {
        if (PackedObjDB* mesh = evaluateGeometry(0, nullptr)) mesh->smoothNormals(angle);
    }
    pushSettings();
    markChanged(kObjectChangedShading);
    return evaluateGeometry(0, nullptr);
}

// Only the faces the type has are looked at: a cone checks the first two switches and ignores the
// other four. A type not listed, such as a sphere, has none to check and gives true.
bool ObjectP::allFacesOn() {
    int used = 0;
    switch (primitiveType_) {
    case kPrimitiveCube:
    case kPrimitiveSlab: used = 6; break;
    case kPrimitiveCylinder: used = 3; break;
    case kPrimitiveCone: used = 2; break;
    case kPrimitivePyramid3: used = 4; break;
    case kPrimitivePyramid4: used = 5; break;
    default: break;
    }
    for (int i = 0; i < used; ++i) {
        if (!faceOn_[i]) return false;
    }
    return true;
}

// Picks a mesh that can be used without building. The requested variant wins if it is current,
// then the render mesh. If neither is, the answer is 0, which does not promise a current mesh. A
// custom object gets back the variant it asked for.
int ObjectP::readyVariant(int variant) {
    if (!needsGeometryUpdate(variant)) return variant;
    if (variant != 1 && !needsGeometryUpdate(1)) return 1;
    return 0;
}

PackedObjDB* ObjectP::evaluateGeometry(int variant, uint32_t* serial) {
    if (isNull()) return nullptr;
    ObjectDynPort* port = dynGeometryPort(effectiveVariant(variant) != 0);
    auto* mesh = static_cast<PackedObjDB*>(port->evaluate());
    // Read after the evaluation, so the number belongs to the mesh being returned. For a null
    // object it is left unwritten.
    if (serial) *serial = port->serial();
    return mesh;
}

bool ObjectP::needsGeometryUpdate(int variant) {
    // Custom objects are reported as current without looking at the port; evaluateGeometry still
    // evaluates it.
    if (primitiveType_ == kPrimitiveCustom) return false;
    return !dynGeometryPort(effectiveVariant(variant) != 0)->isUpToDate();
}

void* ObjectP::updateGeometry(int variant) {
    dynGeometryPort(effectiveVariant(variant) != 0)->evaluate();
    // The result stays in the port; the return value carries nothing.
    return nullptr;
}

int ObjectP::elementMaterialIndex(int element, bool front, int variant) {
    // Reads the mesh as last built, without evaluating, so the element number has to come from
    // that same mesh.
    PackedObjDB& mesh = dynGeometryPort(effectiveVariant(variant) != 0)->mesh();
    if (element < 0 || element >= mesh.polygons.count()) return -1;
    const PackedPolygon& record = mesh.polygons[element];
    return front ? record.material : record.altMaterial;
}

MaterialStack* ObjectP::elementMaterialStack(int element, bool front, int variant) {
    DynArray<MaterialStack>& list = materialStacks(front);
    if (list.count() == 0) return nullptr;
    int index = elementMaterialIndex(element, front, variant);
    // An index of -1 or one beyond the list gives null. The pointer leads into the list and is
    // invalid once the list grows.
    return index >= 0 && index < list.count() ? &list[index] : nullptr;
}

int ObjectP::interpolateElements(const WorldElements& elements, ElementSample* sample, ElementRecord* record) {
    // The side hit by the sample decides both the list and which of the polygon's two material
    // indices is used. Without a usable index the stack stays null and the record is filled all
    // the same.
    const bool front = sample->backSide == 0;
    MaterialStack* stack = nullptr;
    if (DynArray<MaterialStack>* list = elements.stacksOf(front)) {
        // The render variant's material parts, whichever variant the element value belongs to.
        const int index = elementMaterialIndex(sample->element, front, 1);
        if (index >= 0 && index < list->count()) stack = &(*list)[index];
    }
    if (elements.value) return fillElementRecord(*elements.value, stack, true, *sample, *record);
    // When the evaluation gave no value, an empty one that carries only the object is used, so the
    // record is still filled.
    ElementInterpValue none;
    none.object = this;
    return fillElementRecord(none, stack, true, *sample, *record);
}

// ---- materials ----

DynArray<NameRef>* ObjectP::materialsUsed(bool front) {
    // The list is newly allocated and not kept here, so the caller has to delete it.
    auto* list = new DynArray<NameRef>();
    DynArray<MaterialStack>& stacks = materialStacks(front);
    for (int i = 0; i < stacks.count(); ++i) stacks[i].collectMaterials(*list);
    return list;
}

void ObjectP::markUsed() {
    setUsedMark();
    // All four lists count, so a material that appears only in a drawing list or on the back is
    // marked as well.
    for (DynArray<MaterialStack>* list : {&frontStacks_, &backStacks_, &frontStacksB_, &backStacksB_}) {
        for (int i = 0; i < list->count(); ++i) (*list)[i].markMaterialsUsed();
    }
}

void ObjectP::assignMaterial(int part, const char* name, bool front) {
    // A name the scene does not know leaves the stacks alone, but the object is still marked as
    // changed and its settings are pushed.
    SceneMaterial* material = scene()->findMaterial(name);
    if (material) {
        NameRef reference(&scene()->nameTable(), material->name(), nullptr);
        MaterialStack* stack = ensureMaterialStack(part, front);
        MaterialStack replacement;
        if (stack) {
            // An existing stack keeps its other items, and only the first gets the new material. A
            // part without a stack receives a new one.
            stack->setMaterialAt(0, reference);
        } else if (part >= 0) {
            makeMaterialStack(replacement, reference);
            setMaterialStack(part, &replacement, front);
        }
        material->setUpdateFlag(0, true);
        material->setUpdateFlag(1, true);
        if (part >= 0) {
            // The drawing list is a separate copy, brought up to date here for this part. It is
            // filled with empty stacks as far as needed: with 1 stack and part 3, three are added.
            DynArray<MaterialStack>& drawing = materialStacksB(front);
            while (drawing.count() <= part) drawing.append(MaterialStack());
            drawing[part] = stack ? *stack : replacement;
        }
    }
    // Marked before the push, because pushedValues turns this bit into a forced rebuild. The shape
    // parameters have not changed, so without it the ports would see equal settings.
    markChanged(kObjectChangedMaterials);
    linkPorts();
    pushSettings();
    // Sets the same angle again for its side effect: the mesh is evaluated and smoothed at once.
    // Fragments are left out.
    if (!hasObjectFlag(kObjectIsFragment)) setHardShadingAngle(hardShadingAngle(), true);
}

void ObjectP::resetMaterials() {
    for (bool front : {true, false}) {
        // The part number is only an index here, so both sides are counted separately and parts
        // that do not exist are not created.
        int count = materialStacks(front).count();
        for (int i = 0; i < count; ++i) assignMaterial(i, "defaultMtl", front);
    }
}

bool ObjectP::sharesLink(int aspect, Object* other) {
    // Sharing is known for aspect 1 alone, and only between two objects of this class.
    if (aspect != 1 || other == nullptr || other->classCode() != 1) return false;
    return sameMaterialStacks(this, other);
}

int ObjectP::rename(const char* text) {
    // The base class goes first, and name() is used from there on, since the name it settles on is
    // the one to pass to the block and the children.
    int result = Object::rename(text);
    if (isTextBlockNull() && childCount(false) > 0) {
        DAGNode* first = childAt(0);
        Object* firstObject = first && first->kindCode() == kMemberObject ? static_cast<Object*>(first) : nullptr;
        if (SceneTextBlock* block = firstObject ? firstObject->textBlockOfObject() : nullptr) {
            char blockName[256];
            // Cutting the name to 240 characters leaves room in the 256 for " Block", the
            // terminator and up to 9 more characters from makeUniqueName.
            std::snprintf(blockName, sizeof blockName, "%.240s Block", name());
            scene()->makeUniqueName(blockName);
            block->rename(blockName);
        }
        for (int i = 0; i < childCount(false); ++i) {
            DAGNode* child = childAt(i);
            if (child && child->kindCode() == kMemberObject)
                static_cast<Object*>(child)->setTextBlockOfficialName(name());
        }
    }
    return result;
}

namespace {

void keepMappedExtents(DynArray<MaterialStack>& restored, const DynArray<MaterialStack>& mapped) {
    // Stacks are matched by part, as far as both lists reach.
    for (int i = 0; i < restored.count() && i < mapped.count(); ++i) restored[i].keepMappedExtents(mapped[i]);
}

} // namespace

void ObjectP::assignFrom(ObjectP* other, bool flag) {
    // A replacing copy keeps this object's built meshes. When the copy builds the same mesh, the extents that mesh's
    // mapping worked out stay as well: a copy taken before the mesh was first built holds only the items' defaults.
    const bool keepExtents = flag && buildsSameMeshAs(other);
    DynArray<MaterialStack> mappedFront, mappedBack;
    if (keepExtents) {
        // Saved as copies because copyStacksIntoScene clears the lists. The comparison itself also
        // had to come before copyParametersFrom, after which the parameters would match in any
        // case.
        mappedFront = frontStacks_;
        mappedBack = backStacks_;
    }
    copyObjectData(other);
    copyParametersFrom(other);
    changeBitsWord() = other->changeBits() | kRebuildBits;
    copyStacksIntoScene(frontStacks_, other->frontStacks_, flag ? 1 : 0);
    copyStacksIntoScene(backStacks_, other->backStacks_, flag ? 1 : 0);
    copyStacksIntoScene(frontStacksB_, other->frontStacksB_, 0);
    copyStacksIntoScene(backStacksB_, other->backStacksB_, 0);
    // Only the extents are put back; the materials remain those of the other object.
    if (keepExtents) {
        keepMappedExtents(frontStacks_, mappedFront);
        keepMappedExtents(backStacks_, mappedBack);
    }
    // copyParametersFrom does not include the grid overrides, so they are copied separately,
    // before the push that reads them.
    columnsOverride_ = other->columnsOverride_;
    rowsOverride_ = other->rowsOverride_;
    copyMeshesFrom(other, flag);
    // A pending mesh belongs to the state just replaced. The pointer is cleared because the
    // destructor deletes it too.
    delete pendingGeometry_;
    pendingGeometry_ = nullptr;
    linkPorts();
    pushSettings();
}

// ---- object kind queries ----

bool isNullObject(Object* object) {
    // Every ObjectP constructor sets class code 1, and the cast relies on that, so the code has to
    // be tested first. A null pointer gives false.
    return object && object->classCode() == 1 && static_cast<ObjectP*>(object)->isNull();
}

bool isTextBlockNullObject(Object* object) {
    return object && object->classCode() == 1 && static_cast<ObjectP*>(object)->isTextBlockNull();
}

bool isTopLevelPrimitiveObject(Object* object) {
    // True for an object that is its own topmost ancestor.
    return object && object->classCode() == 1 && object->topLevelAncestor() == object;
}
