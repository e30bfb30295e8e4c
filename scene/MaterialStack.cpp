// MaterialStack: the ordered materials applied to one part of an object or style.
#include "scene/MaterialStack.h"
#include "scene/ElementRecord.h"

#include "foundation/CommandIO.h"
#include "foundation/NameTable.h"
#include "scene/SceneMaterial.h"
#include "scene/SceneMember.h"
#include "scene/SceneX.h"

#include <cstring>

namespace {

// Opens a nested item block: the item is appended first and then pushed, so that the keywords that
// follow are read into it. Another class name gives -1 before anything is appended. The pushed
// pointer leads into the item array, so the stack must not grow while that item is being read.
int readBegin(CommandIO* io, CommandEnabler* object) {
    char className[64];
    if (io->readToken(className, sizeof className) != 0) return -1;
    if (std::strcmp(className, "MaterialStackItem") != 0) return -1;
    io->pushObject(static_cast<MaterialStack*>(object)->appendItem());
    return 0;
}

// The material a copy refers to in the target scene (the copy modes of whole-member copies).
NameRef copyMaterialReference(SceneX* target, const NameRef& reference, int mode) {
    // Mode 5 keeps the reference as it is, even when it belongs to another scene's name table.
    if (mode == 5) return reference;
    auto* member = static_cast<SceneMember*>(reference.target());
    if (member == nullptr) return NameRef(&target->nameTable(), "defaultMtl", nullptr);
    const char* name = member->name();
    SceneMember* existing = target->findMember(name);
    // Except in mode 2, a member of that name in the target is used instead of making a copy. Mode
    // 0 returns the original reference within one scene, and between scenes first overwrites the
    // existing material's settings with the source's. Copying "Steel" in mode 1 into a scene that
    // has a "Steel" just refers to it.
    if (mode != 2 && existing != nullptr) {
        if (mode == 0) {
            if (member->scene() == target) return reference;
            if (existing->memberKind() == kMemberMaterial && member->memberKind() == kMemberMaterial)
                static_cast<SceneMaterial*>(existing)->copySettingsFrom(static_cast<SceneMaterial*>(member));
        }
        return NameRef(&target->nameTable(), name, nullptr);
    }
    // Reached in mode 2 or when the target has no such member; a default material whose name the
    // target already knows is shared rather than duplicated.
    if (std::strcmp(name, "defaultMtl") == 0 && target->nameTable().find(name) != nullptr) {
        return NameRef(&target->nameTable(), name, nullptr);
    }
    if (member->memberKind() != kMemberMaterial) return NameRef(&target->nameTable(), "defaultMtl", nullptr);
    SceneMaterial* copy = static_cast<SceneMaterial*>(member)->copyInto(target, mode);
    // Refers to the copy by its own name, so the reference stays right if the copy is named
    // differently from its source.
    return NameRef(&target->nameTable(), copy->name(), nullptr);
}

} // namespace

NameTable* MaterialStack::keywordTable() {
    static KeywordTable keywords([](NameTable& table) {
        registerKeywordIn(table, "begin", readBegin);
        registerKeywordIn(table, "end", &CommandEnabler::handleEnd);
    });
    return keywords.table();
}

// Stops at the first item that fails to write and passes its result on, so the items after it are
// not written.
int MaterialStack::writeBody(CommandIO* io) {
    for (int i = 0; i < items_.count(); ++i) {
        int result = items_[i].writeBlock(io);
        if (result != 0) return result;
    }
    return 0;
}

MaterialStackItem* MaterialStack::item(int index) {
    return index >= 0 && index < items_.count() ? &items_[index] : nullptr;
}

const MaterialStackItem* MaterialStack::item(int index) const {
    return index >= 0 && index < items_.count() ? &items_[index] : nullptr;
}

// Items are large and nearly every stack holds one: the first item takes room for itself alone instead of a
// whole growth step of items that each letter of a title would build and free again.
void MaterialStack::makeRoomForFirstItems(int count) {
    // Acts on an array without storage; once there is any, growth is left to the array itself.
    if (items_.capacity() == 0) items_.reserve(count);
}

// Slots past the count always hold default items (the array resets what leaves it), so growing the count makes
// default items in place instead of copying a fresh one over each.
MaterialStackItem* MaterialStack::appendItem() {
    makeRoomForFirstItems(1);
    items_.setCount(items_.count() + 1);
    // The pointer leads into the array, so it must not be kept across a later append or clear.
    return &items_[items_.count() - 1];
}

// A negative index is ignored. Index 2 on an empty stack reserves room for three, leaves items 0
// and 1 at their defaults and gives the material to item 2; existing items past the index are
// kept.
void MaterialStack::setMaterialAt(int index, const NameRef& material) {
    if (index < 0) return;
    makeRoomForFirstItems(index + 1);
    if (items_.count() <= index) items_.setCount(index + 1);
    items_[index].setMaterialReference(material);
}

SceneMaterial* MaterialStack::firstMaterial() const {
    return items_.count() > 0 ? items_[0].material() : nullptr;
}

// Compares item by item in order, so the same materials in another order are not equal. The owner
// object plays no part.
bool MaterialStack::equals(const MaterialStack& other) const {
    if (items_.count() != other.items_.count()) return false;
    for (int i = 0; i < items_.count(); ++i) {
        if (!items_[i].equals(other.items_[i])) return false;
    }
    return true;
}

bool MaterialStack::isCustomized() const {
    if (items_.count() == 0) return false;
    if (items_.count() > 1) return true;
    SceneMaterial* material = items_[0].material();
    if (material == nullptr) return false;
    // Compares the member itself with the one the material's own scene finds under that name,
    // while isDefaultOnly compares just the name.
    return material != material->scene()->findMaterial("defaultMtl");
}

// Looks at the first item alone: a stack of two items that starts with "defaultMtl" answers true
// here and in isCustomized as well.
bool MaterialStack::isDefaultOnly() const {
    SceneMaterial* material = firstMaterial();
    return material && std::strcmp(material->name(), "defaultMtl") == 0;
}

bool MaterialStack::sameMaterialNames(const MaterialStack& other) const {
    if (items_.count() != other.items_.count()) return false;
    for (int i = 0; i < items_.count(); ++i) {
        if (!items_[i].sameMaterialName(other.items_[i])) return false;
    }
    return true;
}

// Passing null matches an enabled item whose material is not resolved.
bool MaterialStack::usesMaterial(const SceneMaterial* material) const {
    for (int i = 0; i < items_.count(); ++i) {
        if (items_[i].enabled && items_[i].material() == material) return true;
    }
    return false;
}

SceneMaterial* MaterialStack::findMaterialWithStyle(int style) const {
    for (int i = 0; i < items_.count(); ++i) {
        if (!items_[i].enabled) continue;
        SceneMaterial* material = items_[i].material();
        if (material && material->materialStyle() == style) return material;
    }
    return nullptr;
}

bool MaterialStack::mayBeTransparent(bool ignoreRefraction) const {
    for (int i = 0; i < items_.count(); ++i) {
        const MaterialStackItem& entry = items_[i];
        if (!entry.enabled) continue;
        // Tested before the material, so an item blended below 1.0 counts even when it has no
        // material.
        if (entry.blendingAmount < 1.0) return true;
        SceneMaterial* material = entry.material();
        if (material && material->mayBeTransparent(ignoreRefraction)) return true;
    }
    return false;
}

// Disabled items are asked too, as in the other file, size and marking loops below.
bool MaterialStack::anyImageMissing() const {
    for (int i = 0; i < items_.count(); ++i) {
        SceneMaterial* material = items_[i].material();
        if (material && material->isImageMissing()) return true;
    }
    return false;
}

void MaterialStack::collectMissingFiles(DynArray<AString>& list) const {
    for (int i = 0; i < items_.count(); ++i) {
        if (SceneMaterial* material = items_[i].material()) material->collectMissingFiles(list);
    }
}

void MaterialStack::maxTextureSize(int& width, int& height, int which) const {
    // Reset once before the loop, because each material is handed the running size to raise.
    width = height = 0;
    for (int i = 0; i < items_.count(); ++i) {
        if (SceneMaterial* material = items_[i].material()) material->maxTextureSize(width, height, which);
    }
}

void MaterialStack::collectRenderNeeds(ElementSample& sample) const {
    // The items just add bits with "or", so the reset has to happen here, before the first of
    // them.
    sample.needs = 0;
    sample.needsFlags = 0;
    for (int i = 0; i < items_.count(); ++i) items_[i].collectRenderNeeds(sample);
}

// Bits of several items add up: styles 1 and 5 give 0x01 | 0x04 = 0x05. Styles outside 1 to 13 add
// nothing.
int MaterialStack::mappingNeeds() const {
    int needs = 0;
    for (int i = 0; i < items_.count(); ++i) {
        const MaterialStackItem& entry = items_[i];
        if (!entry.enabled || entry.material() == nullptr) continue;
        int style = entry.mappingStyle;
        if (style == 1)
            needs |= 0x01;
        else if (style == 2)
            needs |= 0x02;
        else if (style >= 3 && style <= 8)
            needs |= 0x04;
        else if (style >= 9 && style <= 11)
            needs |= 0x08;
        else if (style == 12)
            needs |= 0x10;
        else if (style == 13)
            needs |= 0x20;
    }
    return needs;
}

void MaterialStack::markMaterialsUsed() const {
    for (int i = 0; i < items_.count(); ++i) {
        if (SceneMaterial* material = items_[i].material()) material->markUsed();
    }
}

// Duplicates are kept: a material used by two items is appended twice.
void MaterialStack::collectMaterials(DynArray<NameRef>& out) const {
    for (int i = 0; i < items_.count(); ++i) {
        if (items_[i].material()) out.append(items_[i].materialReference());
    }
}

void MaterialStack::bindMaterials(SceneX* scene) {
    for (int i = 0; i < items_.count(); ++i) items_[i].bindMaterial(scene);
}

// Touches the first item alone, and leaves it as it is when either side has applySpread set or the
// mapping styles differ, since extents measured for one style do not fit another.
void MaterialStack::keepMappedExtents(const MaterialStack& mapped) {
    MaterialStackItem* mine = item(0);
    const MaterialStackItem* theirs = mapped.item(0);
    if (mine == nullptr || theirs == nullptr || mine->applySpread || theirs->applySpread) return;
    if (mine->mappingStyle != theirs->mappingStyle) return;
    mine->applyWidth = theirs->applyWidth;
    mine->applyHeight = theirs->applyHeight;
}

void MaterialStack::copyIntoScene(SceneX* target, const MaterialStack& source, int mode) {
    // Copying a stack onto itself would otherwise clear the items before they are read.
    if (&source == this) return;
    items_.clear();
    // Exactly the source's items: an undo snapshot copies every stack of every object it keeps, and the array's
    // first growth would build ten items for a stack that mostly holds one.
    items_.reserve(source.items_.count());
    ownerObject = source.ownerObject;
    for (int i = 0; i < source.items_.count(); ++i) {
        const MaterialStackItem& original = source.items_[i];
        MaterialStackItem& copy = items_[items_.append(original)];
        // The append has copied the whole item, including a reference into the source's scene. A
        // resolved material is mapped by the mode, and an unresolved name is looked up again in
        // the target's table. An item with an empty reference stays as it was copied.
        if (original.material()) {
            copy.setMaterialReference(copyMaterialReference(target, original.materialReference(), mode));
        } else if (!original.materialReference().isEmpty()) {
            copy.setMaterialReference(NameRef(&target->nameTable(), original.materialReference().name(), nullptr));
        }
    }
}
