// Object: base of every renderable member of the node tree.
#include "scene/Object.h"

#include "foundation/CommandIO.h"
#include "geometry/PackedObjDB.h"
#include "scene/ElementRecord.h"
#include "scene/MaterialStack.h"
#include "scene/ObjectBoundsPort.h"
#include "scene/ObjectDisplayGeometryPort.h"
#include "scene/ObjectGradientsPort.h"
#include "scene/ObjectSettings.h"
#include "scene/ObjectWorldNormalPort.h"
#include "scene/ObjectWorldVertexPort.h"
#include "scene/SceneMaterial.h"
#include "scene/SceneX.h"
#include "scene/VariantPorts.h"

#include <atomic>
#include <cmath>
#include <cstdio>

namespace {

// The application's default crease angle, set from the preferences on the model thread.
std::atomic<double> defaultAngle{40.0};

} // namespace

// Relaxed order is enough because the angle stands alone and no other data is published with it.
// Objects read it while they are constructed, so a later change leaves existing objects as they
// are.
double Object::defaultHardShadingAngle() {
    return defaultAngle.load(std::memory_order_relaxed);
}
void Object::setDefaultHardShadingAngle(double angle) {
    defaultAngle.store(angle, std::memory_order_relaxed);
}

Object::Object(SceneX* scene, const char* name)
    : DAGNode(scene, kMemberObject, name), hardShadingAngle_(defaultHardShadingAngle()) {
    constructPorts();
}

// The default angle is only a starting value here: copyObjectData replaces it with the source's
// angle once the ports exist.
Object::Object(SceneX* scene, const char* name, Object* source)
    : DAGNode(scene, kMemberObject, name, source), hardShadingAngle_(defaultHardShadingAngle()) {
    constructPorts();
    copyObjectData(source);
}

Object::Object(SceneX* target, Object* source, int mode)
    : DAGNode(target, kMemberObject, source, mode), hardShadingAngle_(defaultHardShadingAngle()) {
    constructPorts();
    copyObjectData(source);
}

Object::~Object() {
    // Take this very object out of the selection: toggling its selection target could pick an ancestor that
    // selects as a unit and leave a pointer to the destroyed object behind.
    if (isSelected()) scene()->deselectMember(this, true);
    destroyPorts();
}

// Every object makes these fifteen ports, so they come in one allocation, in the order they enter the object's
// port table.
struct Object::PortBlock {
    explicit PortBlock(Object* owner)
        : bounds({"Preview2DBounds", "PreviewBounds", "RenderBounds"}, owner),
          display({"Preview2DDisplayGeometry", "PreviewDisplayGeometry", "RenderDisplayGeometry"}, owner),
          worldVertex({"Preview2DWorldVertex", "PreviewWorldVertex", "RenderWorldVertex"}, owner),
          worldNormal({"Preview2DWorldNormal", "PreviewWorldNormal", "RenderWorldNormal"}, owner),
          gradients({"Preview2DGradients", "PreviewGradients", "RenderGradients"}, owner) {}

    // Five kinds of port in three variants each.
    static constexpr int kPorts = 5 * 3;

    // Members are constructed in the order of declaration, whatever the initialiser list says, so
    // moving one of these changes the order of the port table. Adding a kind also means raising
    // kPorts.
    VariantPorts<BoundsPort> bounds;
    VariantPorts<DisplayGeometryPort> display;
    VariantPorts<WorldVertexPort> worldVertex;
    VariantPorts<WorldNormalPort> worldNormal;
    VariantPorts<GradientsPort> gradients;
};

void Object::constructPorts() {
    static constexpr int kOrder[3] = {kVariantPreview2D, kVariantPreview, kVariantRender};
    // Announces the total, the ports already present plus these fifteen, before the block is built
    // and its ports enter the table.
    expectPorts(portCount() + PortBlock::kPorts);
    portBlock_ = new PortBlock(this);
    for (int i = 0; i < 3; ++i) {
        // Position i follows the name order given to the block (Preview2D, Preview, Render), while
        // the lookup arrays are indexed by variantIndex. kOrder ties the two together and must
        // keep the order of the names.
        const int slot = variantIndex(kOrder[i]);
        bounds_[slot] = &portBlock_->bounds.at[i];
        display_[slot] = &portBlock_->display.at[i];
        worldVertex_[slot] = &portBlock_->worldVertex.at[i];
        worldNormal_[slot] = &portBlock_->worldNormal.at[i];
        gradients_[slot] = &portBlock_->gradients.at[i];
    }
}

// The lookup arrays point into the block and own nothing, so they are cleared along with it. The
// destructor calls this while the DAGNode part of the object, the ports' owner, still exists.
void Object::destroyPorts() {
    delete portBlock_;
    portBlock_ = nullptr;
    for (int i = 0; i < 3; ++i) {
        bounds_[i] = nullptr;
        display_[i] = nullptr;
        worldVertex_[i] = nullptr;
        worldNormal_[i] = nullptr;
        gradients_[i] = nullptr;
    }
}

// Builds the key once so that the five links share it.
void Object::linkObjectPorts(int variant, const char* dynPortName) {
    linkObjectPorts(variant, PortKey(dynPortName));
}

// Connects the inputs of one variant's five ports to a port of this same object, addressed through
// the object's own name reference.
void Object::linkObjectPorts(int variant, const PortKey& dynPort) {
    NameRef& self = nameRef();
    boundsPort(variant)->input().link(self, dynPort);
    displayGeometryPort(variant)->input().link(self, dynPort);
    worldVertexPort(variant)->input().link(self, dynPort);
    worldNormalPort(variant)->input().link(self, dynPort);
    gradientsPort(variant)->input().link(self, dynPort);
}

int Object::memberKind() const {
    return kMemberObject;
}

int Object::writeBody(CommandIO* io) {
    int result = DAGNode::writeBody(io);
    if (result != 0) return result;
    // Any negative angle is written as -1.0, so its size is lost in the file: -25 comes back as
    // -1.
    if (hardShadingAngle_ < 0)
        io->writeFormattedLine("hardShadingAngle -1.0\n");
    else
        io->writeFormattedLine("hardShadingAngle %lf\n", hardShadingAngle_);
    return 0;
}

// Takes the eight corners of the local box and encloses them again; no transform is applied on the
// way, so the result is still in local terms.
Bounds3 Object::parentBounds(int variant) {
    Bounds3 local = localBounds(effectiveVariant(variant));
    Vector3 corners[8];
    local.corners(corners);
    Bounds3 box;
    for (const Vector3& corner : corners) box.extendByPoint(corner);
    return box;
}

WorldElements Object::pushWorldSettings(int) {
    return WorldElements{};
}
void Object::setAnimationTime(double, bool) {}
void Object::setTextBlockOfficialName(const char*) {}

// The base answer is that there is no text block; the out parameter is cleared so that a caller
// ignoring the result does not read a stale pointer.
bool Object::getGlyphTextBlock(SceneTextBlock** block) {
    if (block) *block = nullptr;
    return false;
}

SceneTextBlock* Object::textBlockOfObject() {
    SceneTextBlock* block = nullptr;
    return getGlyphTextBlock(&block) ? block : nullptr;
}

// Copies placement, shading, smoothness, mapping and flag values directly, without pushing
// settings or marking a change. The material stacks, the warps and mapAdjust_ are not among the
// fields assigned here.
void Object::copyObjectData(Object* source) {
    copyPlacementFrom(source);
    hardShadingAngle_ = source->hardShadingAngle_;
    inheritMaterials_ = source->inheritMaterials_;
    smoothness_ = source->smoothness_;
    smoothnessPreview_ = source->smoothnessPreview_;
    smoothnessRender_ = source->smoothnessRender_;
    mapScale_ = source->mapScale_;
    mapOffset_ = source->mapOffset_;
    primitiveMirror_ = source->primitiveMirror_;
    opacity_ = source->opacity_;
    flags_ = source->flags_;
}

// With applyNow the current mesh gets its normals smoothed at once; otherwise the angle is only
// stored, pushed and marked, and the result is null.
PackedObjDB* Object::setHardShadingAngle(double angle, bool applyNow) {
    hardShadingAngle_ = angle;
    if (applyNow) {
        if (PackedObjDB* mesh = evaluateGeometry(0, nullptr)) mesh->smoothNormals(angle);
    }
    pushSettings();
    markChanged(kObjectChangedShading);
    // The mesh is asked for again after the push, so the caller does not get a pointer taken
    // before the settings changed.
    return applyNow ? evaluateGeometry(0, nullptr) : nullptr;
}

// Divides by the scale first and then subtracts the offset: with scale 2 and offset 0.25, u = 1
// gives 0.5 and then 0.25.
double Object::adjustMapU(double u) {
    if (!mapAdjust_) return u;
    // A scale closer to zero than 0.00001 skips the division, which would blow up the coordinate;
    // the offset still applies.
    if (std::fabs(mapScale_.x) >= 0.00001) u /= mapScale_.x;
    return u - mapOffset_.x;
}

double Object::adjustMapV(double v) {
    if (!mapAdjust_) return v;
    if (std::fabs(mapScale_.y) >= 0.00001) v /= mapScale_.y;
    return v - mapOffset_.y;
}

int Object::memberMaterialPart(Object*, int part) {
    return part;
}

// The member is ignored and the part number is used as it stands, in line with memberMaterialPart,
// which returns the part unchanged.
void Object::assignMemberMaterial(Object*, int part, const char* name, bool front) {
    assignMaterial(part, name, front);
}

void* Object::updateGeometry(int) {
    return nullptr;
}
int Object::refreshBounds(int) {
    return 0;
}

Bounds3 Object::framingBounds() {
    return localBounds(0);
}

int Object::effectiveVariant(int variant) {
    return variant;
}

DisplayGeometry* Object::displayGeometry(int variant, const DisplayGeometrySettings* settings) {
    int v = effectiveVariant(variant);
    // Variants 0 and 2 keep their own port and every other value falls back to port 1. Settings
    // must reach the port before get, which produces the geometry from it.
    DisplayGeometryPort* port = displayGeometryPort(v == 0 ? 0 : (v == 2 ? 2 : 1));
    if (settings) port->setSettings(settings);
    return static_cast<DisplayGeometry*>(port->get());
}

void Object::hookC(void*, void*) {}

void Object::setSmoothnessPreview(double value) {
    if (value == smoothnessPreview_) return;
    // The preview value also becomes the current smoothness_; setSmoothnessRender leaves that
    // field alone. An unchanged preview value returns before either field is touched.
    smoothnessPreview_ = smoothness_ = value;
    pushSettings();
}

void Object::setSmoothnessRender(double value) {
    if (value == smoothnessRender_) return;
    smoothnessRender_ = value;
    pushSettings();
}

void Object::onDeselected(bool) {}
void Object::onSelected(bool) {}

// bits may hold several flags, which are set or cleared together. Nothing is pushed or marked
// here, so a caller that needs an update has to ask for it.
void Object::setObjectFlag(uint32_t bits, bool on) {
    if (on)
        flags_ |= bits;
    else
        flags_ &= ~bits;
}

void Object::markAllChanged() {
    markChanged(kObjectChangedMaterials);
    markChanged(kObjectChangedShading);
    pushSettings();
    linkPorts();
}

void Object::applyWarpChange() {
    // Only the change mark depends on there being warps; the settings push and the relinking
    // happen either way.
    if (warps_.count() > 0) markChanged(kObjectChangedWarps);
    pushSettings();
    linkPorts();
}

// Bit 0x10 has to be clear for variants 0 and 2 and set for variant 1. So variant 2 with 0x10
// gives true, variant 1 with 0x10 gives false, and variants outside 0 to 2 give false.
bool Object::builtForOtherVariant(int variant, uint32_t bits) {
    return ((variant == 0 || variant == 2) && (bits & 0x10)) || (variant == 1 && !(bits & 0x10));
}

// ---- material stacks ----

MaterialStack* Object::ensureStackIn(DynArray<MaterialStack>& list, int part) {
    // The cast turns a negative part into a huge number, so one test limits parts to 0 through 5.
    if (static_cast<unsigned>(part) > 5u) return nullptr;
    // Fills every gap up to the part: asking for part 2 of an empty list appends three stacks,
    // each with defaultMtl as its first material.
    while (list.count() <= part) {
        int index = list.append(MaterialStack());
        NameRef defaultMaterial(&scene()->nameTable(), "defaultMtl", nullptr);
        list[index].setMaterialAt(0, defaultMaterial);
    }
    return &list[part];
}

MaterialStack* Object::ensureMaterialStack(int part, bool front) {
    return ensureStackIn(materialStacks(front), part);
}

MaterialStack* Object::ensureMaterialStackAlt(int part, bool front) {
    return ensureStackIn(materialStacksB(front), part);
}

namespace {

// Unlike ensureStackIn, this sets no upper limit on the part and leaves added stacks as
// constructed, without naming defaultMtl. A null stack only grows the list.
void setStackIn(DynArray<MaterialStack>& list, int part, const MaterialStack* stack) {
    if (part < 0) return;
    while (list.count() <= part) list.append(MaterialStack());
    // The address test skips copying a stack onto itself.
    if (stack && &list[part] != stack) list[part] = *stack;
}

} // namespace

void Object::setMaterialStack(int part, const MaterialStack* stack, bool front) {
    setStackIn(materialStacks(front), part, stack);
}

void Object::setMaterialStackAlt(int part, const MaterialStack* stack, bool front) {
    setStackIn(materialStacksB(front), part, stack);
}

void Object::makeMaterialStack(MaterialStack& stack, const NameRef& material) {
    stack = MaterialStack();
    stack.setMaterialAt(0, material);
}

// Starts at 1, so an object without stacks still reports a depth of one. Front and back lists
// count; the alternate lists do not.
int Object::deepestMaterialStack() {
    int deepest = 1;
    for (bool front : {true, false}) {
        DynArray<MaterialStack>& list = materialStacks(front);
        for (int i = 0; i < list.count(); ++i) deepest = std::max(deepest, list[i].count());
    }
    return deepest;
}

// A part present on one side only matches if its stack is default only. With three parts in a and
// one in b, part 0 is compared directly and parts 1 and 2 of a must be default only.
bool Object::sameMaterialStacks(Object* a, Object* b) {
    for (bool front : {true, false}) {
        DynArray<MaterialStack>& x = a->materialStacks(front);
        DynArray<MaterialStack>& y = b->materialStacks(front);
        int n = x.count() > y.count() ? x.count() : y.count();
        for (int i = 0; i < n; ++i) {
            if (i < x.count() && i < y.count()) {
                if (!x[i].equals(y[i])) return false;
            } else if (!(i < x.count() ? x[i] : y[i]).isDefaultOnly()) {
                return false;
            }
        }
    }
    return true;
}

void Object::writeFrontMaterialStacks(CommandIO* io) {
    DynArray<MaterialStack>& list = materialStacks(true);
    for (int i = 0; i < list.count(); ++i) {
        MaterialStack& stack = list[i];
        io->writeFormattedLine("begin %s %d\n", stack.className(), i);
        // The stack is the current object of the io only while its body is written, so each push
        // needs its pop before the next stack.
        io->pushObject(&stack);
        stack.writeBody(io);
        io->popObject();
        io->writeFormattedLine("end %s\n", stack.className());
    }
}

int Object::materialStackCount() {
    return materialStacks(true).count();
}

// Asking can change the object: ensureMaterialStack adds missing stacks for indices 0 to 5. Other
// indices get a null stack and the answer false.
bool Object::materialUsesStyle(int materialIndex, int style) {
    MaterialStack* stack = ensureMaterialStack(materialIndex, true);
    if (stack == nullptr) return false;
    for (int i = 0; i < stack->count(); ++i) {
        const MaterialStackItem* entry = stack->item(i);
        // Disabled items and references that resolve to nothing are passed over.
        SceneMaterial* material = entry->enabled ? entry->material() : nullptr;
        if (material && material->materialStyle() == style) return true;
    }
    return false;
}

// ---- keywords ----

namespace {

// The bit is a template argument because a handler is a plain function with no room for extra
// data; each flag gets its own instance. The cast requires that it be registered only for classes
// derived from Object.
template <uint32_t Bit>
int readObjectFlag(CommandIO* io, CommandEnabler* object) {
    int value = 0;
    // A switch that cannot be read leaves the flag as it was, and the handler still returns 0.
    if (io->readSwitch(&value) == 0) static_cast<Object*>(object)->setObjectFlag(Bit, value != 0);
    return 0;
}

} // namespace

void Object::registerObjectKeywords(NameTable& table) {
    registerNodeKeywords(table);
    registerKeywordIn(table, "has_fragments", readObjectFlag<kObjectHasFragments>);
    registerKeywordIn(table, "is_fragment", readObjectFlag<kObjectIsFragment>);
    registerKeywordIn(table, "animate_fragments", readObjectFlag<kObjectAnimateFragments>);
}

void Object::registerKeywords(NameTable& table) {
    registerObjectKeywords(table);
}

// Gives code outside this source access to the handlers, whose template is local to it. Any bit
// other than the first two yields the animate_fragments handler.
CommandHandler Object::fragmentFlagHandler(uint32_t bit) {
    switch (bit) {
    case kObjectHasFragments: return readObjectFlag<kObjectHasFragments>;
    case kObjectIsFragment: return readObjectFlag<kObjectIsFragment>;
    default: return readObjectFlag<kObjectAnimateFragments>;
    }
}
