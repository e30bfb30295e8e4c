// ObjectX: the extruded object behind 3D text and logos.
#include "extrude/ObjectX.h"

#include "extrude/ObjectXPorts.h"
#include "scene/ObjectPPorts.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/Profile.h"
#include "extrude/ProfileCopies.h"
#include "extrude/ProfileT.h"
#include "geometry/CompositeCurve2.h"
#include "geometry/InputProfile2.h"
#include "scene/ObjectBoundsPort.h"
#include "scene/ObjectDynPort.h"
#include "scene/ObjectGradientsPort.h"
#include "scene/ObjectSettings.h"
#include "scene/SceneX.h"
#include "scene/VariantPorts.h"
#include "text/TextBlock.h"

#include <cstdio>
#include <cstring>

namespace {

// Ties an extruded object to two scene members looked up by name, its face profile and its style,
// and to the ports that yield its face, geometry and element data in three variants. Construction
// and the name setters settle the links first, then call linkPorts, and pushSettings where the
// settings depend on what changed; the queries afterwards pull their values from the ports.
// Extrusion kind, depth and materials are read through the style, so objects linked to one style
// share them. Either link may resolve to nothing, and the methods that follow them then fall back
// to null, false or an empty list.
constexpr uint32_t kRebuildBits = kObjectChangedShading | kObjectChangedGeometry | kObjectChangedMaterials;

// The member a link resolves to when it is of the given kind; a name shared with a member of another kind
// resolves to nothing.
SceneMember* resolvedMember(const NameRef& link, int kind) {
    if (link.isEmpty()) return nullptr;
    auto* member = static_cast<SceneMember*>(link.target());
    // Callers cast the result down to Profile or ObjectXStyle without another check, so this test
    // of the kind is what keeps those casts valid.
    return member && member->memberKind() == kind ? member : nullptr;
}

} // namespace

ObjectX::ObjectX(SceneX* scene, const char* name) : Object(scene, name) {
    setClassCode(2);
    changeBitsWord() |= kRebuildBits;
    constructPorts();
    linkPorts();
    pushSettings();
}

// Leaves out linkPorts and pushSettings: the style and face names are still to come, and
// setStyleAndFaceByName then runs both once instead of a second time.
ObjectX::ObjectX(SceneX* scene, const char* name, StyleAndFaceFollow) : Object(scene, name) {
    setClassCode(2);
    changeBitsWord() |= kRebuildBits;
    constructPorts();
}

ObjectX::ObjectX(SceneX* scene, const char* name, ObjectX* source) : Object(scene, name, source) {
    setClassCode(2);
    reversed_ = source->reversed_;
    // Within one scene both objects refer to the same face and style; nothing is duplicated by
    // this constructor.
    if (source->scene() == scene) {
        face_ = source->face_;
        style_ = source->style_;
    } else {
        // A copied scene holds the same names: the links are taken by name in the copy's table.
        if (!source->face_.isEmpty()) face_ = NameRef(&scene->nameTable(), source->face_.name());
        if (!source->style_.isEmpty()) style_ = NameRef(&scene->nameTable(), source->style_.name());
    }
    // The links and the meshing values have to be in place before the relink and the push that end
    // the constructor, as in the setters, which store first and push afterwards.
    copyMeshingFrom(*source);
    constructPorts();
    linkPorts();
    pushSettings();
}

ObjectX::ObjectX(SceneX* target, ObjectX* source, int mode) : Object(target, source, mode) {
    setClassCode(2);
    reversed_ = source->reversed_;
    // Mode 5 takes the links over only within one scene and otherwise sets none. The other modes
    // may share, overwrite or duplicate the linked members, as the two link methods decide.
    if (mode == 5) {
        if (target == source->scene()) {
            face_ = source->face_;
            style_ = source->style_;
        }
    } else {
        linkFaceInScene(source, mode);
        linkStyleInScene(source, mode);
    }
    copyMeshingFrom(*source);
    // Resolved after the linking above, so this is the profile the copy now uses, which can be the
    // source's own.
    auto* mine = faceProfile();
    auto* theirs = source->faceProfile();
    if (target == source->scene()) {
        copyGlyphCharacter(source);
    } else if (mine && theirs && mine != theirs && mine->classCode() == Profile::kCharacter &&
               theirs->classCode() == Profile::kCharacter) {
        // A glyph copied into another scene stands for the same character index of its own block.
        static_cast<ProfileT*>(mine)->setCharIndex(static_cast<ProfileT*>(theirs)->charIndex());
    }
    constructPorts();
    linkPorts();
    pushSettings();
}

ObjectX::~ObjectX() {
    // The body runs before the base class is destroyed, so the ports go while the Object part they
    // were made for still exists.
    destroyPorts();
}

// Every extruded object makes these fifteen ports (every letter of a title is one), so they come in one
// allocation, in the order they enter the object's port table.
struct ObjectX::PortBlock {
    explicit PortBlock(ObjectX* owner)
        : face({"Preview2DFace", "PreviewFace", "RenderFace"}, owner),
          frontBack({"Preview2DFrontBackGeometry", "PreviewFrontBackGeometry", "RenderFrontBackGeometry"}, owner),
          geometry({"Preview2DGeometry", "PreviewGeometry", "RenderGeometry"}, owner),
          dyn({"Preview2DDynGeometry", "PreviewDynGeometry", "RenderDynGeometry"}, owner),
          interp({"Preview2DElementInterp", "PreviewElementInterp", "RenderElementInterp"}, owner) {}

    // Five kinds of port in three variants each.
    static constexpr int kPorts = 5 * 3;

    // Members are constructed in the order of these declarations, whatever the initialiser list
    // says, so moving one changes the order in the port table.
    VariantPorts<FacePort> face;
    VariantPorts<FrontBackGeometryPort> frontBack;
    VariantPorts<GeometryPort> geometry;
    VariantPorts<ObjectDynPort> dyn;
    VariantPorts<ElementInterpPort> interp;
};

void ObjectX::constructPorts() {
    // The base class may have made ports already, so the new ones are added to the present count.
    expectPorts(portCount() + PortBlock::kPorts);
    portBlock_ = new PortBlock(this);
    for (int i = 0; i < 3; ++i) {
        // These arrays only point into the block, which owns the ports; no entry may be deleted by
        // itself.
        face_ports_[i] = &portBlock_->face.at[i];
        frontBack_[i] = &portBlock_->frontBack.at[i];
        geometry_[i] = &portBlock_->geometry.at[i];
        dyn_[i] = &portBlock_->dyn.at[i];
        interp_[i] = &portBlock_->interp.at[i];
    }
}

// Nulls the pointers along with the block they point into. Deleting a null block does nothing, so
// a second call is harmless.
void ObjectX::destroyPorts() {
    delete portBlock_;
    portBlock_ = nullptr;
    for (int i = 0; i < 3; ++i) face_ports_[i] = nullptr, frontBack_[i] = nullptr, geometry_[i] = nullptr;
    for (int i = 0; i < 3; ++i) dyn_[i] = nullptr, interp_[i] = nullptr;
}

// Copies the values without pushing them; both callers push later. A meshing field added to the
// class has to be added here too, or copies would not take it over.
void ObjectX::copyMeshingFrom(const ObjectX& source) {
    meshingOn_ = source.meshingOn_;
    for (int i = 0; i < 2; ++i) draftTile_[i] = source.draftTile_[i], bestTile_[i] = source.bestTile_[i];
    draftEdgeMeshing_ = source.draftEdgeMeshing_;
    bestEdgeMeshing_ = source.bestEdgeMeshing_;
    offsetRepairMode_ = source.offsetRepairMode_;
}

// ---- copies into a scene ----

void ObjectX::linkFaceInScene(ObjectX* source, int mode) {
    Profile* profile = source->faceProfile();
    // A source whose face link resolves to no profile leaves the copy's link unset.
    if (!profile) return;
    SceneX* target = scene();
    const bool sameScene = target == source->scene();
    NameEntry* entry = target->nameTable().find(profile->name());
    auto* existing = entry ? static_cast<SceneMember*>(entry->value) : nullptr;
    // A member of another kind under this name counts as no profile at all, which leads to a copy
    // below.
    if (existing && existing->memberKind() != kMemberProfile) existing = nullptr;
    // Links by the name the given profile carries, not by the source's, since a copy may have
    // received a free name of its own.
    auto linkTo = [this](Profile* made) { face_ = NameRef(&scene()->nameTable(), made->name()); };
    // Modes 2 and 3 copy in any case, the other modes only when the target scene has no profile of
    // that name.
    if (mode == 2 || mode == 3 || !existing) {
        linkTo(copyProfileInto(target, profile, mode));
        return;
    }
    // Mode 0 shares the profile within one scene. Across scenes it assigns the source's profile to
    // the one already there if the classes match, which also reaches other objects linked to it;
    // if they differ, a copy is made.
    if (mode == 0) {
        if (sameScene) {
            face_ = source->face_;
        } else if (std::strcmp(existing->className(), profile->className()) == 0) {
            assignProfile(static_cast<Profile*>(existing), profile);
            linkTo(static_cast<Profile*>(existing));
        } else {
            linkTo(copyProfileInto(target, profile, 0));
        }
        return;
    }
    // Modes 1 and 4: a character outline gets a copy of its own under a free name; the source's profile keeps its
    // name and place. Other profiles are shared by name.
    if (profile->classCode() == Profile::kCharacter) {
        linkTo(copyProfileInto(target, profile, mode));
    } else {
        linkTo(static_cast<Profile*>(existing));
    }
}

void ObjectX::linkStyleInScene(ObjectX* source, int mode) {
    ObjectXStyle* sourceStyle = source->style();
    // As with the face, a source without a resolvable style leaves the link unset.
    if (!sourceStyle) return;
    SceneX* target = scene();
    const bool sameScene = target == source->scene();
    NameEntry* entry = target->nameTable().find(sourceStyle->name());
    auto* existing = entry ? static_cast<SceneMember*>(entry->value) : nullptr;
    if (existing && existing->memberKind() != kMemberObjectStyle) existing = nullptr;
    // Only mode 2 makes a second style when one of this name exists. Mode 3, which copies the
    // face, links the existing style here.
    if (mode != 2 && existing) {
        if (mode == 0 && sameScene) {
            style_ = source->style_;
            return;
        }
        // In mode 0 across scenes the existing style takes the source's values before it is
        // linked, so objects of the target scene that use it change as well. Modes other than 0
        // link it as it stands.
        if (mode == 0) static_cast<ObjectXStyle*>(existing)->copyFrom(*sourceStyle);
        style_ = NameRef(&target->nameTable(), existing->name());
        return;
    }
    auto* made = new ObjectXStyle(target, sourceStyle, mode);
    // The entry was looked up before the copy was made, so it stands for another member that holds
    // the name, of whatever kind; the copy then has to take a unique one.
    if (entry && !sameScene) {
        char unique[256];
        std::snprintf(unique, sizeof unique, "%s", sourceStyle->name());
        target->makeUniqueName(unique);
        made->rename(unique);
    }
    style_ = NameRef(&target->nameTable(), made->name());
}

// ---- links ----

Profile* ObjectX::faceProfile() {
    // Resolved anew on each call, with no pointer kept. Callers must expect null, for an empty
    // link as well as for a name that leads to no profile.
    return static_cast<Profile*>(resolvedMember(face_, kMemberProfile));
}

ObjectXStyle* ObjectX::style() {
    return static_cast<ObjectXStyle*>(resolvedMember(style_, kMemberObjectStyle));
}

bool ObjectX::extrusionStyleDepth(double* depth) {
    ObjectXStyle* s = style();
    // Without a style the depth is left untouched, so callers must look at the result before using
    // it.
    if (!s) return false;
    *depth = s->depth();
    return true;
}

bool ObjectX::isLongExtrusion() {
    ObjectXStyle* s = style();
    return s && s->kind() == ObjectXStyle::kLong;
}

bool ObjectX::isNoodleExtrusion() {
    ObjectXStyle* s = style();
    return s && s->kind() == ObjectXStyle::kNoodle;
}

bool ObjectX::isVellExtrusion() {
    ObjectXStyle* s = style();
    return s && s->kind() == ObjectXStyle::kBevelled;
}

Profile* ObjectX::outlineProfile() {
    // The style needs no null check here: isLongExtrusion is true only when there is one.
    return isLongExtrusion() ? style()->perimProfile() : faceProfile();
}

// The counterpart of outlineProfile: a long extrusion takes the style's perimeter profile as
// outline and the face as section, the other kinds the reverse. Without a style the face is still
// the outline, but there is no section.
Profile* ObjectX::sectionProfile() {
    ObjectXStyle* s = style();
    if (!s) return nullptr;
    return s->kind() == ObjectXStyle::kLong ? faceProfile() : s->perimProfile();
}

void ObjectX::takeFaceName(const char* name) {
    // A null name is taken as an empty one, so the face then resolves to nothing.
    face_ = NameRef(&scene()->nameTable(), name ? name : "");
    if (Profile* profile = faceProfile()) {
        // This works on the profile's own outline, so other objects linked to the same profile see
        // the normalised handles too.
        if (InputProfile2* outline = profile->inputProfile()) outline->normalizeHandles();
    }
}

void ObjectX::takeStyleName(const char* name) {
    NameRef candidate(&scene()->nameTable(), name ? name : "");
    // Members are compared, not names: a name that leads to the present style leaves the link and
    // the built faces alone. An unknown name resolves to null, replaces a working link and is then
    // replaced itself by the default style below.
    if (resolvedMember(candidate, kMemberObjectStyle) != resolvedMember(style_, kMemberObjectStyle)) {
        style_ = candidate;
        clearFacePorts();
    }
    if (!style()) style_ = NameRef(&scene()->nameTable(), "defaultObjXStyle");
}

// No pushSettings here, as the settings do not depend on the face.
int ObjectX::setFaceByName(const char* name) {
    takeFaceName(name);
    linkPorts();
    return 0;
}

int ObjectX::setStyleByName(const char* name) {
    takeStyleName(name);
    linkPorts();
    pushSettings();
    return 0;
}

// The settings handed over read the style, never the face, so the face can join before the one relink.
int ObjectX::setStyleAndFaceByName(const char* styleName, const char* faceName) {
    takeStyleName(styleName);
    takeFaceName(faceName);
    linkPorts();
    pushSettings();
    return 0;
}

void ObjectX::clearFacePorts() {
    for (FacePort* port : face_ports_) {
        // The entries are null once destroyPorts has run.
        if (!port) continue;
        port->markDirty();
        port->clearValue();
    }
}

void ObjectX::setStyleKind(int kind) {
    // The kind belongs to the style, so other objects linked to it change kind with this one.
    if (ObjectXStyle* s = style()) s->setKind(kind);
    clearFacePorts();
}

void ObjectX::setReversed(bool value) {
    reversed_ = value ? 1 : 0;
    clearFacePorts();
}

bool ObjectX::getGlyphTextBlock(SceneTextBlock** block) {
    // Cleared first, so that every false return leaves null behind. A null argument is allowed
    // when only the answer matters.
    if (block) *block = nullptr;
    Profile* profile = faceProfile();
    // The class code has to be tested before the cast to ProfileT below, which is not checked at
    // run time.
    if (!profile || profile->classCode() != Profile::kCharacter) return false;
    TextBlock* owner = static_cast<ProfileT*>(profile)->textBlock();
    if (!owner) return false;
    if (block) *block = owner;
    return true;
}

// ---- meshing ----

void ObjectX::setMeshingOn(bool on) {
    meshingOn_ = on ? 1 : 0;
    pushSettings();
}

void ObjectX::setDraftTileResolution(double x, double y) {
    draftTile_[0] = x, draftTile_[1] = y;
    pushSettings();
}

void ObjectX::setBestTileResolution(double x, double y) {
    bestTile_[0] = x, bestTile_[1] = y;
    pushSettings();
}

void ObjectX::draftTileResolution(double out[2], double* edge) const {
    out[0] = draftTile_[0], out[1] = draftTile_[1];
    // The edge value is optional; pass null to get only the two tile values.
    if (edge) *edge = draftEdgeMeshing_;
}

void ObjectX::bestTileResolution(double out[2], double* edge) const {
    out[0] = bestTile_[0], out[1] = bestTile_[1];
    if (edge) *edge = bestEdgeMeshing_;
}

void ObjectX::setDraftEdgeMeshing(double value) {
    draftEdgeMeshing_ = value;
    pushSettings();
}

void ObjectX::setBestEdgeMeshing(double value) {
    bestEdgeMeshing_ = value;
    pushSettings();
}

// Here and in the two smoothness setters below the base class acts first, so that the push that
// follows comes after the new value is set.
void ObjectX::resetSmoothness() {
    Object::resetSmoothness();
    pushSettings();
}

void ObjectX::setSmoothnessPreview(double value) {
    Object::setSmoothnessPreview(value);
    pushSettings();
}

void ObjectX::setSmoothnessRender(double value) {
    Object::setSmoothnessRender(value);
    pushSettings();
}

// ---- marks ----

void ObjectX::setExportMark(uint8_t mark) {
    Object::setExportMark(mark);
    for (SceneMember* linked : {static_cast<SceneMember*>(faceProfile()), static_cast<SceneMember*>(style())}) {
        // Either link may be null, and a member with a nonzero keep value does not take the
        // object's mark.
        if (linked && linked->keep() == 0) linked->setExportMark(mark);
    }
}

// Unlike setExportMark, this passes the mark on to the face and style without looking at their
// keep value.
void ObjectX::markUsed() {
    setUsedMark();
    if (Profile* profile = faceProfile()) profile->markUsed();
    if (ObjectXStyle* s = style()) s->markUsed();
}

// ---- geometry queries ----

PackedObjDB* ObjectX::dynGeometry(int variant) {
    return static_cast<PackedObjDB*>(dynPort(variant)->get());
}

Bounds3 ObjectX::localBounds(int variant) {
    // Without a box from the port the result is a box of no size at the object's translation: (2,
    // 3, 5) gives 2, 2, 3, 3, 5, 5.
    if (auto* box = static_cast<Bounds3*>(boundsPort(variant)->evaluate())) return *box;
    Vector3 t = transform().translate();
    return Bounds3{t.x, t.x, t.y, t.y, t.z, t.z};
}

Bounds3 ObjectX::geometryBounds(int variant) {
    return localBounds(variant);
}

Gradients* ObjectX::gradients(int variant) {
    return static_cast<Gradients*>(gradientsPort(variant)->get());
}

WorldElements ObjectX::pushWorldSettings(int variant) {
    WorldCoordinateSettings world;
    world.worldMatrix = worldMatrix();
    world.hardShadingAngle = hardShadingAngle();
    ElementInterpPort* port = elementInterpPort(variant);
    // Both ports get the matrix and angle before the get below, so that the value fetched there is
    // made for the present world settings.
    port->worldVertices().setRequiredSettings(&world);
    port->worldNormals().setRequiredSettings(&world);
    WorldElements elements;
    elements.value = static_cast<ElementInterpValue*>(port->get());
    // The style link and the material names of its stacks are followed here, once, so that the render workers'
    // lookups only read.
    if (ObjectXStyle* interpStyle = style()) {
        // These are pointers into the style's own lists, so the style must stay alive, with its
        // lists in place, for as long as the elements are used.
        elements.frontStacks = &interpStyle->interpolationStacks(true);
        elements.backStacks = &interpStyle->interpolationStacks(false);
        for (DynArray<MaterialStack>* stacks : {elements.frontStacks, elements.backStacks})
            for (int i = 0; i < stacks->count(); ++i)
                for (int j = 0; j < (*stacks)[i].count(); ++j) (*stacks)[i].item(j)->material();
    }
    return elements;
}

int ObjectX::interpolateElements(const WorldElements& elements, ElementSample* sample, ElementRecord* record) {
    const bool front = sample->backSide == 0;
    MaterialStack* stack = nullptr;
    if (DynArray<MaterialStack>* list = elements.stacksOf(front)) {
        // The front material part picks the stack on either side; a part beyond the style's list has none.
        int index = 0;
        // Without a mesh, or with an element outside it, the index stays 0 and the side's first
        // stack is used.
        const PackedObjDB* mesh = elements.value ? elements.value->mesh : nullptr;
        if (mesh && sample->element >= 0 && sample->element < mesh->polygons.count())
            index = mesh->polygons[sample->element].material;
        if (index >= 0 && index < list->count()) stack = &(*list)[index];
    }
    if (elements.value) return fillElementRecord(*elements.value, stack, false, *sample, *record);
    // With no value from the port, a default one that carries only this object lets the record be
    // filled all the same. It lives just for this call.
    ElementInterpValue none;
    none.object = this;
    return fillElementRecord(none, stack, false, *sample, *record);
}

void ObjectX::setAnimationTime(double time, bool useTime) {
    Object::setAnimationTime(time, useTime);
    pushSettings();
}

// Stores the angle and pushes it, but always returns null, never a mesh; the second argument has
// no effect.
PackedObjDB* ObjectX::setHardShadingAngle(double angle, bool) {
    setHardShadingAngleValue(angle);
    pushSettings();
    return nullptr;
}

bool ObjectX::allFacesOn() {
    ObjectXStyle* s = style();
    // All four lowest bits must be set: parts of 7 give 7 and so false, parts of 31 give 15 and so
    // true. An object without a style counts as having all faces on.
    return !s || (s->parts() & 15) == 15;
}

// Picks the requested variant if it is up to date, else variant 1 if that is, else 0. With 2 stale
// and 1 current the answer is 1; with both stale it is 0, whose own state is not tested, so it may
// still need building.
int ObjectX::readyVariant(int variant) {
    if (!needsGeometryUpdate(variant)) return variant;
    if (variant != 1 && !needsGeometryUpdate(1)) return 1;
    return 0;
}

PackedObjDB* ObjectX::evaluateGeometry(int variant, uint32_t* serial) {
    ObjectDynPort* port = dynPort(variant);
    // The mesh is fetched before the serial is read, because get may bring the port up to date and
    // the serial has to belong to the mesh returned.
    auto* mesh = static_cast<PackedObjDB*>(port->get());
    if (serial) *serial = port->serial();
    return mesh;
}

bool ObjectX::needsGeometryUpdate(int variant) {
    return !dynPort(variant)->isUpToDate();
}

int ObjectX::elementMaterialIndex(int element, bool front, int variant) {
    PackedObjDB& mesh = dynPort(variant)->mesh();
    // An element outside the mesh gives -1, which elementMaterialStack turns into null.
    if (element < 0 || element >= mesh.polygons.count()) return -1;
    const PackedPolygon& record = mesh.polygons[element];
    return front ? record.material : record.altMaterial;
}

// The back side goes by the polygon's alternative material and the style's back stacks. This
// differs from interpolateElements, which uses the front material's index for both sides and the
// interpolation stacks.
MaterialStack* ObjectX::elementMaterialStack(int element, bool front, int variant) {
    DynArray<MaterialStack>& list = materialStacks(front);
    if (list.count() == 0) return nullptr;
    int index = elementMaterialIndex(element, front, variant);
    return index >= 0 && index < list.count() ? &list[index] : nullptr;
}

// ---- materials: they belong to the style ----

DynArray<MaterialStack>& ObjectX::materialStacks(bool front) {
    ObjectXStyle* s = style();
    if (s) return s->materialStacks(front);
    // A reference has to be returned even without a style. The one spare list serves both sides
    // and materialStacksB as well, and it is emptied on each such call, so nothing put into it
    // lasts.
    noStacks_.setCount(0);
    return noStacks_;
}

DynArray<MaterialStack>& ObjectX::materialStacksB(bool front) {
    ObjectXStyle* s = style();
    if (s) return s->interpolationStacks(front);
    noStacks_.setCount(0);
    return noStacks_;
}

DynArray<NameRef>* ObjectX::materialsUsed(bool front) {
    // The caller owns the new list and must delete it; without a style it is empty, not null.
    auto* list = new DynArray<NameRef>();
    if (ObjectXStyle* s = style()) *list = s->collectMaterials(front);
    return list;
}

void ObjectX::resetMaterials() {
    if (ObjectXStyle* s = style()) s->resetMaterials();
}

void ObjectX::assignMaterial(int part, const char* name, bool front) {
    if (ObjectXStyle* s = style()) s->assignMaterialByName(part, name, front);
    // A part outside 0 to kPartSlots - 1 skips this step, but the change is still marked, relinked
    // and pushed.
    if (part >= 0 && part < ObjectXStyle::kPartSlots) setMaterialStackAlt(part, ensureMaterialStack(part, true), true);
    markChanged(kObjectChangedMaterials);
    linkPorts();
    pushSettings();
}

bool ObjectX::sharesLink(int aspect, Object* other) {
    // Every constructor of ObjectX sets class code 2, which is what the cast below relies on.
    if (!other || other->classCode() != 2) return false;
    auto* peer = static_cast<ObjectX*>(other);
    // Entries of the name table are compared, so two objects share a face even if the name
    // resolves to nothing yet; two empty links do not count as shared.
    if (aspect == 0) return !face_.isEmpty() && face_.entry() == peer->face_.entry();
    if (aspect != 1) return false;
    ObjectXStyle* mine = style();
    ObjectXStyle* theirs = peer->style();
    if (!mine || !theirs) return false;
    // Two separate styles also count as shared when sameSetting finds them equal for its argument
    // 4.
    return mine == theirs || mine->sameSetting(4, *theirs);
}

// ---- outline state ----

bool ObjectX::isOutlineEmpty() {
    // A separator glyph is never reported as empty, whatever its outline holds.
    if (isSeparatorGlyph()) return false;
    Profile* outline = outlineProfile();
    InputProfile2* input = outline ? outline->inputProfile() : nullptr;
    if (!input || input->shapeCount() == 0) return true;
    // Only the first shape and its first curve decide: an outline that starts with a curve without
    // points counts as empty, whatever follows.
    const CompositeCurve2& shape = input->shapes[0];
    if (shape.curves.count() == 0) return true;
    return shape.curves[0].pointCount() == 0;
}

void ObjectX::onDeselected(bool notify) {
    if (!notify) return;
    // The points are deselected on the profile itself, so this shows in other objects that share
    // it.
    if (Profile* profile = faceProfile()) profile->deselectAllPoints();
}

void ObjectX::finishReading() {
    // Without a style this is the empty spare list, and nothing is bound.
    DynArray<MaterialStack>& front = materialStacks(true);
    for (int i = 0; i < front.count(); ++i) front[i].bindMaterials(scene());
}
