// ObjectXStyle: how an extruded object turns its face outline into a solid.
#include "extrude/ObjectXStyle.h"

#include "extrude/Profile.h"
#include "extrude/ProfileCopies.h"
#include "geometry/InputProfile2.h"
#include "scene/Object.h"
#include "scene/SceneMaterial.h"
#include "scene/SceneX.h"

#include <cstring>
#include <initializer_list>

namespace {

// The order matters: entries 0 to 2 are the perimeter ports and 3 to 5 the hole ports, and
// linkPorts and restampPorts rely on that split.
constexpr const char* kPortNames[6] = {"Preview2DFlattenedPerimeterProfile", "PreviewFlattenedPerimeterProfile",
                                       "RenderFlattenedPerimeterProfile",    "Preview2DFlattenedHoleProfile",
                                       "PreviewFlattenedHoleProfile",        "RenderFlattenedHoleProfile"};

// Builds a stack whose first item refers to the material by name through the scene's name table,
// without checking that such a material exists.
MaterialStack stackOf(SceneX* scene, const char* materialName) {
    MaterialStack stack;
    stack.setMaterialAt(0, NameRef(&scene->nameTable(), materialName));
    return stack;
}

// Makes the list's one stack in place, its first item on the material. The empty list takes room for that one
// only (its step would make ten), since every letter of a title has a style.
void startStacks(DynArray<MaterialStack>& stacks, const NameRef& material) {
    if (stacks.capacity() == 0) stacks.reserve(1);
    stacks.setCount(1);
    stacks[0].setMaterialAt(0, material);
}

} // namespace

// The ports are made before linkPorts, which writes through them. Only the front lists get a stack
// here; ensureIn adds others with the default material when a slot is asked for.
ObjectXStyle::ObjectXStyle(SceneX* scene, const char* name, int parts)
    : SceneMember(scene, kMemberObjectStyle, name), parts_(static_cast<uint16_t>(parts)) {
    perimProperties_.resetToDefault();
    holeProperties_.resetToDefault();
    constructPorts();
    const NameRef defaultMaterial(&scene->nameTable(), "defaultMtl");
    startStacks(frontStacks_, defaultMaterial);
    startStacks(frontInterp_, defaultMaterial);
    linkPorts();
}

// Takes the other style's links and stacks as they stand, with no mode and without copying any
// profile, unlike the constructor below, which builds them anew for its target scene.
ObjectXStyle::ObjectXStyle(SceneX* scene, const char* name, ObjectXStyle* other)
    : SceneMember(scene, kMemberObjectStyle, name) {
    constructPorts();
    copyValues(*other);
    kind_ = other->kind_;
    perim_ = other->perim_;
    hole_ = other->hole_;
    frontStacks_ = other->frontStacks_;
    backStacks_ = other->backStacks_;
    frontInterp_ = other->frontInterp_;
    backInterp_ = other->backInterp_;
    linkPorts();
}

ObjectXStyle::ObjectXStyle(SceneX* target, ObjectXStyle* other, int mode) : SceneMember(target, other, mode) {
    constructPorts();
    copyValues(*other);
    // The kind is set before linkPorts runs, because linkPorts treats a kLong style differently.
    // The same order is kept in copyFrom and copyFromKeepingExisting.
    kind_ = other->kind_;
    linkProfileLike(perim_, other->perim_, *other, mode, false);
    linkProfileLike(hole_, other->hole_, *other, mode, false);
    copyStacks(*other, mode, mode);
    linkPorts();
}

// Made in the order of the names, taken down in the reverse order.
struct ObjectXStyle::PortBlock {
    // One allocation holds all six ports, and ports_ only points into it.
    explicit PortBlock(ObjectXStyle* owner)
        : at{{kPortNames[0], owner}, {kPortNames[1], owner}, {kPortNames[2], owner},
             {kPortNames[3], owner}, {kPortNames[4], owner}, {kPortNames[5], owner}} {}

    FlattenedProfilePort at[6];
};

ObjectXStyle::~ObjectXStyle() {
    // The entries of ports_ are not deleted one by one, since they lie inside this block.
    delete portBlock_;
}

void ObjectXStyle::constructPorts() {
    portBlock_ = new PortBlock(this);
    for (int i = 0; i < 6; ++i) ports_[i] = &portBlock_->at[i];
}

// Every value but the kind, the links and the stack lists.
void ObjectXStyle::copyValues(const ObjectXStyle& other) {
    frontMtlidx_ = other.frontMtlidx_;
    backMtlidx_ = other.backMtlidx_;
    perimProperties_ = other.perimProperties_;
    holeProperties_ = other.holeProperties_;
    parts_ = other.parts_;
    mitreMethod_ = other.mitreMethod_;
    spikeAngle_ = other.spikeAngle_;
    pullBackDistance_ = other.pullBackDistance_;
    frontFaceOffset_ = other.frontFaceOffset_;
    perimXScale_ = other.perimXScale_;
    holeXScale_ = other.holeXScale_;
    depth_ = other.depth_;
    trackProfile_ = other.trackProfile_;
    trackProperties_ = other.trackProperties_;
    trackXScale_ = other.trackXScale_;
    backEndCap_ = other.backEndCap_;
    backEndCapSize_ = other.backEndCapSize_;
    backEndCapParam_ = other.backEndCapParam_;
    frontEndCap_ = other.frontEndCap_;
    frontEndCapSize_ = other.frontEndCapSize_;
    frontEndCapParam_ = other.frontEndCapParam_;
    buildAxis_ = other.buildAxis_;
    buildAngleStart_ = other.buildAngleStart_;
    buildAngleEnd_ = other.buildAngleEnd_;
}

// Links the copy of a source style's profile link in this style's scene, by the rules of member copies.
void ObjectXStyle::linkProfileLike(NameRef& link, const NameRef& source, ObjectXStyle& sourceStyle, int mode,
                                   bool keeping) {
    SceneX* target = scene();
    // Mode 5 takes over the source's link unchanged and looks nothing up, unless existing profiles
    // are to be kept.
    if (mode == 5 && !keeping) {
        link = source;
        return;
    }
    // A link that is empty or leads to no profile leaves the copy without a profile instead of
    // with a dangling name.
    auto* profile = source.isEmpty() ? nullptr : linkedProfile(source);
    if (profile == nullptr) {
        link.release();
        return;
    }
    auto* existing = static_cast<Profile*>(target->findProfile(profile->name()));
    // When keeping, a profile of the same name in the target scene wins whatever its class or
    // content, and the source's profile is copied only if the name is not there yet.
    if (keeping) {
        Profile* chosen = existing ? existing : copyProfileInto(target, profile, 1);
        link = NameRef(&target->nameTable(), chosen->name());
        return;
    }
    // Mode 2 skips this block and so copies the profile even when the name exists. Modes 1, 3 and
    // 4 settle for the existing profile.
    if (mode != 2 && existing != nullptr) {
        if (mode == 1 || mode == 3 || mode == 4) {
            link = NameRef(&target->nameTable(), existing->name());
            return;
        }
        if (mode == 0) {
            // Within one scene the found profile is reached by the same name, so the link can
            // simply be shared.
            if (target == sourceStyle.scene()) {
                link = source;
                return;
            }
            // In another scene a profile of the same class is overwritten with the source's
            // values, which also changes it for other styles there that use it. If the class
            // differs, the code goes on to make a copy.
            if (std::strcmp(existing->className(), profile->className()) == 0) {
                assignProfile(existing, profile);
                link = NameRef(&target->nameTable(), existing->name());
                return;
            }
        }
    }
    // The mode is handed on for mode 2 or when the name was free, otherwise 0 is. For example,
    // mode 0 with a profile of the same name but another class in the target reaches this line and
    // copies with 0. The link then takes the copy's own name, not the source's.
    Profile* copy = copyProfileInto(target, profile, mode == 2 || existing == nullptr ? mode : 0);
    link = NameRef(&target->nameTable(), copy->name());
}

// Materials and interpolation stacks have separate modes, so a caller can keep existing materials
// for one while treating the other differently. Each list is emptied first and then filled stack
// by stack in place.
void ObjectXStyle::copyStacks(const ObjectXStyle& other, int materialMode, int interpolationMode) {
    SceneX* target = scene();
    auto rebuild = [target](DynArray<MaterialStack>& list, const DynArray<MaterialStack>& source, int mode) {
        list.setCount(0);
        for (const MaterialStack& stack : source) {
            int index = list.append(MaterialStack());
            list[index].copyIntoScene(target, stack, mode);
        }
    };
    rebuild(frontStacks_, other.frontStacks_, materialMode);
    rebuild(backStacks_, other.backStacks_, materialMode);
    rebuild(frontInterp_, other.frontInterp_, interpolationMode);
    rebuild(backInterp_, other.backInterp_, interpolationMode);
}

void ObjectXStyle::copyFrom(ObjectXStyle& other) {
    // Copying a style onto itself must stop here: copyStacks empties each list before reading the
    // source, so the stacks would be lost.
    if (&other == this) return;
    copyValues(other);
    kind_ = other.kind_;
    // Mode 0 means that a profile of the same name and class in another scene is brought to the
    // source's values. The ports are linked afterwards, once both links are final.
    linkProfileLike(perim_, other.perim_, other, 0, false);
    linkProfileLike(hole_, other.hole_, other, 0, false);
    copyStacks(other, 0, 0);
    linkPorts();
}

void ObjectXStyle::copyFromKeepingExisting(ObjectXStyle& other) {
    if (&other == this) return;
    copyValues(other);
    kind_ = other.kind_;
    // With keeping set, profiles already in this scene are left as they are. Materials are copied
    // with mode 1, the interpolation stacks with mode 0.
    linkProfileLike(perim_, other.perim_, other, 1, true);
    linkProfileLike(hole_, other.hole_, other, 1, true);
    copyStacks(other, 1, 0);
    linkPorts();
}

Profile* ObjectXStyle::perimProfile() {
    return perim_.isEmpty() ? nullptr : linkedProfile(perim_);
}

Profile* ObjectXStyle::holeProfile() {
    // While the profile is tracked, the perimeter's profile is used whatever hole_ holds.
    if (trackProfile_ == 1) return perimProfile();
    return hole_.isEmpty() ? nullptr : linkedProfile(hole_);
}

int ObjectXStyle::setPerimProfileByName(const char* name) {
    // Naming the profile the style already names changes nothing: every glyph's mesh build asks for it, and
    // pushing the settings to every object of the scene each time would make a long paste quadratic.
    if (std::strcmp(perim_.name(), name ? name : "") == 0 && (!trackProfile_ || hole_ == perim_)) return 0;
    NameRef old = perim_; // keeps the old entry alive while the link moves
    perim_ = NameRef(&scene()->nameTable(), name ? name : "");
    // The hole link must follow before the ports are linked, and the ports before the settings are
    // pushed, so that objects rebuild from the new profile.
    if (trackProfile_) hole_ = perim_;
    linkPorts();
    pushSettings();
    return 0;
}

int ObjectXStyle::setHoleProfileByName(const char* name) {
    // While the profile is tracked, a hole profile cannot be set by itself: the call changes
    // nothing and still returns 0.
    if (trackProfile_ || std::strcmp(hole_.name(), name ? name : "") == 0) return 0;
    hole_ = NameRef(&scene()->nameTable(), name ? name : "");
    linkPorts();
    pushSettings();
    return 0;
}

void ObjectXStyle::setTrackProfile(bool on) {
    trackProfile_ = on ? 1 : 0;
    // The link is copied in both directions of the switch, so when tracking ends the holes start
    // out from the perimeter's profile.
    hole_ = perim_;
    // Shared properties describe the shapes of a shared profile, so they stop being tracked once
    // the profiles may differ. Turning profile tracking on leaves the property tracking as it was.
    if (!on && trackProperties_ == 1) setTrackProperties(false);
    linkPorts();
    pushSettings();
}

void ObjectXStyle::setTrackProperties(bool on) {
    trackProperties_ = on ? 1 : 0;
    // As with the profile, turning tracking off leaves the holes with a copy of the perimeter's
    // properties to start from, and their former own ones are replaced.
    holeProperties_ = perimProperties_;
    pushSettings();
}

void ObjectXStyle::setTrackXScale(bool on) {
    // The hole scale is brought to the perimeter's whether tracking goes on or off.
    holeXScale_ = perimXScale_;
    trackXScale_ = on ? 1 : 0;
    pushSettings();
}

// Gives a pointer into the style's own properties, so a change through it reaches the style
// without any push to the objects. Null when the shape has no entry.
ProfileProperty::ShapeIntervals* ObjectXStyle::perimPropertyAt(int shape) {
    return perimProperties_.findEntry(shape);
}

ProfileProperty::ShapeIntervals* ObjectXStyle::holePropertyAt(int shape) {
    // While the properties are tracked, this is the perimeter's entry itself, so writing through
    // it changes the perimeter too.
    return trackProperties_ ? perimProperties_.findEntry(shape) : holeProperties_.findEntry(shape);
}

namespace {

// A missing profile and a profile without an outline both count as 0 shapes, so loops over the
// shapes simply do not run.
int shapeCountOf(Profile* profile) {
    InputProfile2* outline = profile ? profile->inputProfile() : nullptr;
    return outline ? outline->shapes.count() : 0;
}

} // namespace

// Adds entries for shapes that have none yet and leaves those present alone. With 1 entry and 3
// shapes, entries 1 and 2 are added; with more entries than shapes nothing is removed.
void ObjectXStyle::extendPerimProperties() {
    Profile* profile = perimProfile();
    if (profile == nullptr) return;
    for (int k = perimProperties_.entryCount(); k < shapeCountOf(profile); ++k) perimProperties_.addEntry(k);
}

void ObjectXStyle::extendHoleProperties() {
    Profile* profile = holeProfile();
    if (profile == nullptr) return;
    // Read before anything is added, so n - 1 stays the last entry that existed beforehand.
    int n = holeProperties_.entryCount();
    int m = shapeCountOf(profile);
    ProfileProperty& effective = trackProperties_ ? perimProperties_ : holeProperties_;
    for (int k = n; k < m; ++k) {
        holeProperties_.addEntry(k);
        ProfileProperty::ShapeIntervals* entry = effective.findEntry(k);
        ProfileProperty::ShapeIntervals* last = effective.findEntry(n - 1);
        // New entries take on the material intervals of that last entry. Without tracking, 2
        // entries and 4 shapes add entries 2 and 3, both with the intervals of entry 1. If either
        // entry is not found, the new one stays as addEntry made it.
        if (entry != nullptr && last != nullptr && entry != last) entry->intervals = last->intervals;
    }
}

void ObjectXStyle::restampPorts(bool perimeter) {
    // The intervals belong to the style and not to the linked profile, so changing them leaves the
    // ports' inputs as they were. The three ports of the side concerned therefore take new serials
    // here.
    for (int i = 0; i < 3; ++i) ports_[perimeter ? i : 3 + i]->takeSerial();
}

int ObjectXStyle::setPerimIntervals(int shape, const DynArray<MtlInterval>& intervals) {
    int first = shape, last = shape;
    // A negative shape means every shape of the profile: with 3 shapes the range is 0 to 2.
    // Without a profile last is -1 and the loop does not run.
    if (shape < 0) {
        first = 0;
        last = shapeCountOf(perimProfile()) - 1;
    }
    for (int k = first; k <= last; ++k) {
        // An entry is added only where there is none, and addEntry reports success with 0.
        if (perimProperties_.findEntry(k) == nullptr && perimProperties_.addEntry(k) != 0) return -1;
        perimProperties_.findEntry(k)->intervals = intervals;
    }
    restampPorts(true);
    pushSettings();
    return 0;
}

int ObjectXStyle::setHoleIntervals(int shape, const DynArray<MtlInterval>& intervals) {
    // While the properties are tracked the holes have no intervals of their own, so those given
    // are ignored. The hole ports are restamped and the settings pushed all the same.
    if (!trackProperties_) {
        int first = shape, last = shape;
        if (shape < 0) {
            first = 0;
            last = shapeCountOf(perimProfile()) - 1;
        }
        for (int k = first; k <= last; ++k) {
            if (holeProperties_.findEntry(k) == nullptr && holeProperties_.addEntry(k) != 0) return -1;
            holeProperties_.findEntry(k)->intervals = intervals;
        }
    }
    restampPorts(false);
    pushSettings();
    return 0;
}

// Any kind other than kNoodle and kLong gets the name of the bevelled one, just as kindFromName
// turns any unknown text into kBevelled.
const char* ObjectXStyle::kindName(int kind) {
    return kind == kNoodle ? "ExtrusionNoodle" : kind == kLong ? "ExtrusionVellLong" : "ExtrusionVell";
}

int ObjectXStyle::kindFromName(const char* text) {
    // The match is exact, including upper and lower case, and the text must not be null.
    if (std::strcmp(text, "ExtrusionNoodle") == 0) return kNoodle;
    if (std::strcmp(text, "ExtrusionVellLong") == 0) return kLong;
    return kBevelled;
}

void ObjectXStyle::setPart(bool on, int bit) {
    // Each part is one bit, so the others are kept: with parts 15, switching off bit 4 leaves 11.
    parts_ = static_cast<uint16_t>(on ? (parts_ | bit) : (parts_ & ~bit));
    pushSettings();
}

void ObjectXStyle::setMitreMethod(int method) {
    // Setting the same method again stops here and spares the objects a push, which the setters
    // generated below do not do.
    if (method == mitreMethod_) return;
    mitreMethod_ = method;
    pushSettings();
}

// Each use makes a setter that stores the value without checking its range and pushes the settings
// every time, even when the value is the same. A field with a further rule, such as the tracked
// scales, needs a setter written out by hand.
#define KINEMORA_STYLE_SETTER(Setter, field, Type)                                                                     \
    void ObjectXStyle::Setter(Type value) {                                                                            \
        field = value;                                                                                                 \
        pushSettings();                                                                                                \
    }
KINEMORA_STYLE_SETTER(setFrontFaceOffset, frontFaceOffset_, double)
KINEMORA_STYLE_SETTER(setSpikeAngle, spikeAngle_, double)
KINEMORA_STYLE_SETTER(setPullBackDistance, pullBackDistance_, double)
KINEMORA_STYLE_SETTER(setDepth, depth_, double)
KINEMORA_STYLE_SETTER(setFrontMtlidx, frontMtlidx_, int)
KINEMORA_STYLE_SETTER(setBackMtlidx, backMtlidx_, int)
KINEMORA_STYLE_SETTER(setBackEndCap, backEndCap_, int)
KINEMORA_STYLE_SETTER(setBackEndCapSize, backEndCapSize_, double)
KINEMORA_STYLE_SETTER(setBackEndCapParam, backEndCapParam_, double)
KINEMORA_STYLE_SETTER(setFrontEndCap, frontEndCap_, int)
KINEMORA_STYLE_SETTER(setFrontEndCapSize, frontEndCapSize_, double)
KINEMORA_STYLE_SETTER(setFrontEndCapParam, frontEndCapParam_, double)
KINEMORA_STYLE_SETTER(setBuildAxis, buildAxis_, int)
KINEMORA_STYLE_SETTER(setBuildAngleStart, buildAngleStart_, double)
KINEMORA_STYLE_SETTER(setBuildAngleEnd, buildAngleEnd_, double)
#undef KINEMORA_STYLE_SETTER

void ObjectXStyle::setPerimXScale(double x) {
    perimXScale_ = x;
    // Keeps the stored hole scale equal while tracking, so readers of holeXScale_ need not ask
    // whether it is tracked.
    if (trackXScale_) holeXScale_ = x;
    pushSettings();
}

void ObjectXStyle::setHoleXScale(double x) {
    // While the scale is tracked the value is ignored, since the perimeter's scale decides.
    if (!trackXScale_) holeXScale_ = x;
    pushSettings();
}

// Leaves the kind and the profile links alone and does not push the settings to the objects. The
// parts value 15 sets the lowest four bits, which are front, back, perimeter sides and hole sides.
void ObjectXStyle::resetToDefaults() {
    parts_ = 15;
    spikeAngle_ = 0.0;
    pullBackDistance_ = 0.1;
    frontFaceOffset_ = 0.0;
    perimXScale_ = holeXScale_ = 1.0;
    depth_ = 8.0;
    backEndCap_ = frontEndCap_ = 2;
    backEndCapSize_ = frontEndCapSize_ = 50.0;
    backEndCapParam_ = frontEndCapParam_ = 0.0;
    buildAxis_ = 3;
    buildAngleStart_ = 0.0;
    buildAngleEnd_ = 360.0;
    mitreMethod_ = 0;
    frontMtlidx_ = backMtlidx_ = 0;
    trackProfile_ = trackProperties_ = trackXScale_ = 1;
    perimProperties_.resetToDefault();
    holeProperties_.resetToDefault();
    // All four lists end with kPartSlots empty stacks. ensureIn finds those slots present and
    // hands them out empty, without putting the default material in.
    for (DynArray<MaterialStack>* list : {&frontStacks_, &backStacks_, &frontInterp_, &backInterp_}) {
        list->setCount(0);
        for (int i = 0; i < kPartSlots; ++i) list->append(MaterialStack());
    }
}

DynArray<MaterialStack>& ObjectXStyle::stackList(int list) {
    switch (list) {
    case kBackMaterials: return backStacks_;
    case kFrontInterpolation: return frontInterp_;
    case kBackInterpolation: return backInterp_;
    // Any number not named above falls back to the front materials.
    default: return frontStacks_;
    }
}

namespace {

// Fills the list up to the slot with stacks of the default material: for an empty list and slot 2,
// three stacks are added and the third is returned. The pointer leads into the list, so it should
// not be held while the list may grow. Null for a slot outside 0 to kPartSlots - 1.
MaterialStack* ensureIn(DynArray<MaterialStack>& list, SceneX* scene, int slot) {
    if (slot < 0 || slot >= ObjectXStyle::kPartSlots) return nullptr;
    while (list.count() <= slot) list.append(stackOf(scene, "defaultMtl"));
    return &list[slot];
}

// Unlike ensureIn, this has no upper limit and fills gaps with empty stacks. With one stack in the
// list and slot 3, slots 1 and 2 become empty and slot 3 takes the given stack. A negative slot is
// ignored.
void setIn(DynArray<MaterialStack>& list, int slot, const MaterialStack& stack) {
    if (slot < 0) return;
    while (list.count() <= slot) list.append(MaterialStack());
    list[slot] = stack;
}

} // namespace

MaterialStack* ObjectXStyle::ensureMaterialStack(int slot, bool front) {
    return ensureIn(materialStacks(front), scene(), slot);
}

MaterialStack* ObjectXStyle::ensureInterpolationStack(int slot, bool front) {
    return ensureIn(interpolationStacks(front), scene(), slot);
}

// Only stores the stack; callers that want the objects to rebuild call pushSettings themselves, as
// assignMaterialByName does.
void ObjectXStyle::setMaterialStack(int slot, const MaterialStack& stack, bool front) {
    setIn(materialStacks(front), slot, stack);
}

void ObjectXStyle::setInterpolationStack(int slot, const MaterialStack& stack, bool front) {
    setIn(interpolationStacks(front), slot, stack);
}

void ObjectXStyle::assignMaterialByName(int slot, const char* name, bool front) {
    SceneMaterial* material = scene()->findMaterial(name);
    // A name the scene does not know leaves every stack as it is, though the settings are still
    // pushed at the end.
    if (material != nullptr) {
        NameRef reference(&scene()->nameTable(), material->name());
        if (slot >= 0 && slot < kPartSlots) {
            // Within the part slots only the first item changes and the rest of the stack is kept.
            // ensureMaterialStack cannot return null here, because the slot was just checked
            // against the same limits.
            ensureMaterialStack(slot, front)->setMaterialAt(0, reference);
            ensureInterpolationStack(slot, front)->setMaterialAt(0, reference);
        } else if (slot >= kPartSlots) {
            // Slots beyond the parts get a whole new stack with this single material, since
            // ensureIn refuses them.
            MaterialStack stack;
            stack.setMaterialAt(0, reference);
            setMaterialStack(slot, stack, front);
            setInterpolationStack(slot, stack, front);
        }
        material->setTextureRefresh(0, true);
        material->setTextureRefresh(1, true);
    }
    pushSettings();
}

// Goes only over the slots that the material lists have, and assignMaterialByName resets the
// interpolation stack of the same slot along with each.
void ObjectXStyle::resetMaterials() {
    for (int i = 0; i < frontStacks_.count(); ++i) assignMaterialByName(i, "defaultMtl", true);
    for (int i = 0; i < backStacks_.count(); ++i) assignMaterialByName(i, "defaultMtl", false);
    pushSettings();
}

DynArray<NameRef> ObjectXStyle::collectMaterials(bool front) {
    DynArray<NameRef> list;
    for (const MaterialStack& stack : materialStacks(front)) stack.collectMaterials(list);
    return list;
}

bool ObjectXStyle::hasMissingImages() const {
    // Only the material lists are searched, not the interpolation lists; collectMissingImages
    // looks at the same two.
    for (const DynArray<MaterialStack>* list : {&frontStacks_, &backStacks_}) {
        for (const MaterialStack& stack : *list)
            if (stack.anyImageMissing()) return true;
    }
    return false;
}

void ObjectXStyle::collectMissingImages(DynArray<AString>& list) const {
    for (const DynArray<MaterialStack>* stacks : {&frontStacks_, &backStacks_}) {
        // Adds to the caller's list without clearing it, so the findings of several styles can be
        // gathered in one.
        for (const MaterialStack& stack : *stacks) stack.collectMissingFiles(list);
    }
}

void ObjectXStyle::invalidateMaterialTextures(bool first) {
    for (MaterialStack& stack : frontStacks_) {
        for (int i = 0; i < stack.count(); ++i) {
            // Items whose material cannot be found are passed over.
            if (SceneMaterial* material = stack.item(i)->material()) material->setTextureRefresh(first ? 0 : 1, true);
        }
    }
}

namespace {

// A stack present on one side only must be a default one: an item whose material is named "defaultMtl".
bool stackListsMatch(DynArray<MaterialStack>& a, DynArray<MaterialStack>& b) {
    int n = a.count() > b.count() ? a.count() : b.count();
    // Runs to the longer list. With 3 stacks against 1, the first pair must be equal and stacks 1
    // and 2 of the longer list must each be a default one.
    for (int i = 0; i < n; ++i) {
        if (i < a.count() && i < b.count()) {
            if (!a[i].equals(b[i])) return false;
        } else {
            const MaterialStack& only = i < a.count() ? a[i] : b[i];
            // An empty stack has no item that could name the default material, so it does not
            // match a missing one.
            if (only.count() == 0) return false;
            const MaterialStackItem* first = only.item(0);
            // The name comes from the reference when there is one and otherwise from the item
            // itself.
            const char* name =
                first->materialReference().isEmpty() ? first->materialName() : first->materialReference().name();
            if (std::strcmp(name, "defaultMtl") != 0) return false;
        }
    }
    return true;
}

} // namespace

bool ObjectXStyle::sameSetting(int which, ObjectXStyle& other) {
    switch (which) {
    case 0: return perim_.equals(other.perim_);
    case 1: {
        // Compares the profile each style really uses for its holes: a style that tracks its
        // profile matches one that does not, if the latter's hole link equals the former's
        // perimeter link. Case 3 does the same for the properties.
        const NameRef& mine = trackProfile_ == 1 ? perim_ : hole_;
        const NameRef& theirs = other.trackProfile_ == 1 ? other.perim_ : other.hole_;
        return mine.equals(theirs);
    }
    case 2: return perimProperties_.equals(other.perimProperties_);
    case 3: {
        ProfileProperty& mine = trackProperties_ == 1 ? perimProperties_ : holeProperties_;
        ProfileProperty& theirs = other.trackProperties_ == 1 ? other.perimProperties_ : other.holeProperties_;
        return mine.equals(theirs);
    }
    case 4: return stackListsMatch(frontStacks_, other.frontStacks_) && stackListsMatch(backStacks_, other.backStacks_);
    // An unknown setting number counts as different.
    default: return false;
    }
}

namespace {

bool stacksEqual(DynArray<MaterialStack>& a, DynArray<MaterialStack>& b) {
    // Stricter than stackListsMatch: lists of different lengths differ, even if the surplus stacks
    // hold just the default material.
    if (a.count() != b.count()) return false;
    for (int i = 0; i < a.count(); ++i) {
        if (!a[i].equals(b[i])) return false;
    }
    return true;
}

bool propertiesMatch(ProfileProperty& a, ProfileProperty& b) {
    // The loops below run to the counts of a and index b with them, so they rely on this test
    // having ruled out differing counts.
    if (!a.equals(b)) return false;
    for (int e = 0; e < a.entryCount(); ++e) {
        const DynArray<MtlInterval>& x = a.entryAt(e).intervals;
        const DynArray<MtlInterval>& y = b.entryAt(e).intervals;
        if (a.entryAt(e).shapeIndex != b.entryAt(e).shapeIndex) return false;
        for (int k = 0; k < x.count(); ++k) {
            if (x[k].material != y[k].material) return false;
        }
    }
    return true;
}

} // namespace

// Two styles are equivalent when they build the same geometry with the same materials: every value that
// shapes the solid takes part, so that a lathe never passes for an extrusion.
bool ObjectXStyle::isEquivalentTo(SceneMember* member) {
    auto* other = static_cast<ObjectXStyle*>(member);
    // The kind of member is checked before any style field is read, as the caller may pass any
    // scene member.
    if (other == nullptr || other->memberKind() != kMemberObjectStyle) return false;
    // Profiles are compared by name and numbers exactly, without a tolerance. The tracking flags
    // count as well, so two styles with the same hole values differ here if only one of them
    // tracks.
    return std::strcmp(perimName(), other->perimName()) == 0 && std::strcmp(holeName(), other->holeName()) == 0 &&
           kind_ == other->kind_ && frontMtlidx_ == other->frontMtlidx_ && backMtlidx_ == other->backMtlidx_ &&
           parts_ == other->parts_ && depth_ == other->depth_ && spikeAngle_ == other->spikeAngle_ &&
           pullBackDistance_ == other->pullBackDistance_ && mitreMethod_ == other->mitreMethod_ &&
           frontFaceOffset_ == other->frontFaceOffset_ && perimXScale_ == other->perimXScale_ &&
           holeXScale_ == other->holeXScale_ && trackProfile_ == other->trackProfile_ &&
           trackProperties_ == other->trackProperties_ && trackXScale_ == other->trackXScale_ &&
           backEndCap_ == other->backEndCap_ && backEndCapSize_ == other->backEndCapSize_ &&
           backEndCapParam_ == other->backEndCapParam_ && frontEndCap_ == other->frontEndCap_ &&
           frontEndCapSize_ == other->frontEndCapSize_ && frontEndCapParam_ == other->frontEndCapParam_ &&
           buildAxis_ == other->buildAxis_ && buildAngleStart_ == other->buildAngleStart_ &&
           buildAngleEnd_ == other->buildAngleEnd_ && propertiesMatch(perimProperties_, other->perimProperties_) &&
           propertiesMatch(holeProperties_, other->holeProperties_) && stacksEqual(frontStacks_, other->frontStacks_) &&
           stacksEqual(backStacks_, other->backStacks_);
}

void ObjectXStyle::markUsed() {
    setUsedMark();
    if (Profile* profile = perimProfile()) profile->markUsed();
    // Asks for the hole link itself and not for holeProfile(), which would give the perimeter's
    // profile while tracking. A separate profile still named by hole_ is thus marked too.
    if (Profile* profile = hole_.isEmpty() ? nullptr : linkedProfile(hole_)) profile->markUsed();
    for (DynArray<MaterialStack>* list : {&frontStacks_, &backStacks_, &frontInterp_, &backInterp_}) {
        for (const MaterialStack& stack : *list) stack.markMaterialsUsed();
    }
}

void ObjectXStyle::linkPorts() {
    // Must run again whenever perim_, hole_ or kind_ changes, since the ports keep the link they
    // were last given.
    for (int i = 2; i >= 0; --i) ports_[i]->input().link(perim_, "Profile");
    for (int i = 5; i >= 3; --i) ports_[i]->input().link(hole_, "Profile");
    if (kind_ == kLong) {
        Profile* profile = perimProfile();
        InputProfile2* outline = profile ? profile->inputProfile() : nullptr;
        // The flag is set on the profile's own outline, not on a copy, so every user of that
        // profile sees it.
        if (outline != nullptr) outline->mirror = 1;
    }
}

// Extruded objects rebuild from their style's values; objects not yet in the scene are reached later.
void ObjectXStyle::pushSettings() {
    SceneX* owner = scene();
    for (int i = 0; i < owner->objectCount(); ++i) {
        Object* object = owner->objectAt(i);
        // Only objects of class code 2 are told; empty places in the scene's list are skipped.
        if (object != nullptr && object->classCode() == 2) object->pushSettings();
    }
}
