// VellObjectManager: what the object panels read of the current object, and materials of units.
#include "app/ObjectPanels.h"
#include "app/VellObjectManager.h"
#include "document/UndoSteps.h"
#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/ProfileI.h"
#include "extrude/ProfileM.h"
#include "panels/VellObjectPanels.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"

#include <algorithm>
#include <cstring>

namespace kinds = setup_panels;

namespace {

// Answers the object panels' questions about the current object and keeps currentObject_ and
// currentStyle_ in step. The getters return false when the current object is missing or of the
// wrong type, and otherwise fill the caller's variables. The material calls first climb from the
// given object to the unit that owns its materials and translate the part number; an assignment
// then records undo, changes the material and marks that owner changed. setPrimaryObject picks the
// style through currentRepresentativeObject, which lets a text's first character stand in for its
// null.
constexpr int kSourceNameSize = 260;
constexpr int kHighestPart = 5;

Object* parentObject(Object* object) {
    // The parent may be a node that is not an object, so its kind is checked before the cast; such
    // a parent counts as none and ends a walk upwards.
    DAGNode* parent = object->parent();
    return parent != nullptr && parent->memberKind() == kMemberObject ? static_cast<Object*>(parent) : nullptr;
}

// The first character object below a text null, or null.
Object* firstCharacterBelow(Object* textNull) {
    DynArray<DAGNode*> descendants;
    textNull->collectDescendants(descendants, true);
    for (DAGNode* node : descendants) {
        if (node->memberKind() != kMemberObject) continue;
        auto* object = static_cast<Object*>(node);
        SceneTextBlock* block = nullptr;
        if (object->getGlyphTextBlock(&block)) return object;
    }
    return nullptr;
}

// The file name and extension of a path.
void copyFileName(const char* path, char* out) {
    const char* slash = std::strrchr(path, '/');
    const char* backslash = std::strrchr(path, '\\');
    const char* start = path;
    if (slash != nullptr) start = slash + 1;
    // The later of the two separators wins, so mixed paths work: in "C:\art/logo.eps" the slash
    // gives "logo.eps", and the earlier backslash does not move the start back.
    if (backslash != nullptr && backslash + 1 > start) start = backslash + 1;
    // At most 259 characters are copied, which leaves room for the closing zero; out must hold
    // kSourceNameSize bytes.
    const size_t length = std::min(std::strlen(start), static_cast<size_t>(kSourceNameSize - 1));
    std::memcpy(out, start, length);
    out[length] = 0;
}

// The owner of an object's materials: the nearest ancestor-or-self object that selects as a unit, walking up
// through objects only; the part numbered as that owner numbers it.
Object* materialOwner(Object* object, int& part) {
    Object* owner = object;
    while (!owner->hasObjectFlag(kObjectSelectsAsUnit)) {
        Object* parent = parentObject(owner);
        // Without any unit above it the object owns its own materials, and part keeps its number.
        if (parent == nullptr) return object;
        owner = parent;
    }
    // The owner is asked about the object the walk started from, not about the groups passed on
    // the way.
    if (owner != object) part = owner->memberMaterialPart(object, part);
    return owner;
}

} // namespace

Object* VellObjectManager::currentRepresentativeObject() {
    if (!isTextBlockNullObject(currentObject_)) return currentObject_;
    Object* character = firstCharacterBelow(currentObject_);
    return character != nullptr ? character : currentObject_;
}

bool VellObjectManager::currentTransformCopy(Transform& out) {
    if (currentObject_ == nullptr) return false;
    out = currentObject_->transform();
    return true;
}

bool VellObjectManager::currentHardShadingAngle(double& out) {
    if (currentObject_ == nullptr) return false;
    out = currentObject_->hardShadingAngle();
    return true;
}

bool VellObjectManager::currentMeshing(bool draft, double tileResolution[2], double& edgeMeshing, bool& meshingOn) {
    // Class code 2 is what allows the static_cast to ObjectX; on false the output variables keep
    // their old values.
    if (currentObject_ == nullptr || currentObject_->classCode() != 2) return false;
    auto* extruded = static_cast<ObjectX*>(currentObject_);
    if (draft)
        extruded->draftTileResolution(tileResolution, &edgeMeshing);
    else
        extruded->bestTileResolution(tileResolution, &edgeMeshing);
    meshingOn = extruded->meshingOn();
    return true;
}

bool VellObjectManager::currentSourceFileName(char* out) {
    // The name is emptied first, so that out is a valid string even when the result is false.
    out[0] = 0;
    if (currentObject_ == nullptr) return false;
    const char* path = nullptr;
    if (currentObject_->classCode() == 2) {
        Profile* face = static_cast<ObjectX*>(currentObject_)->faceProfile();
        // A ProfileM holds other profiles, so the file is looked for in its current member.
        if (auto* sequence = dynamic_cast<ProfileM*>(face)) face = sequence->currentMember();
        auto* fromFile = dynamic_cast<ProfileI*>(face);
        if (fromFile == nullptr) return false;
        path = fromFile->filePath().text();
    } else if (auto* imported = dynamic_cast<ObjectP*>(currentObject_);
               imported != nullptr && imported->primitiveType() == kPrimitiveCustom) {
        path = imported->sourceFile();
    } else {
        return false;
    }
    copyFileName(path, out);
    return true;
}

int VellObjectManager::unitMaterialPart(Object* object, int part) {
    if (object == nullptr) return part;
    materialOwner(object, part);
    return part;
}

bool VellObjectManager::assignMaterialToPart(Object* object, int part, const NameRef& material) {
    // The caller's own number is checked, before materialOwner may renumber it: 0 to 5 pass, while
    // -1 and 6 change nothing.
    if (object == nullptr || part > kHighestPart || part < 0) return false;
    Object* owner = materialOwner(object, part);
    if (owner->classCode() == 2) {
        ObjectXStyle* style = static_cast<ObjectX*>(owner)->style();
        auto* splits = findOpenPanel<VellProfilePanel>(kinds::kMaterialSplits);
        auto* drawing = findOpenPanel<VellObjectEditorPanel>(kinds::kObjectDrawing);
        ObjectXStyle* remembered = splits != nullptr ? splits->shownStyle() : nullptr;
        if (style != nullptr) {
            if (drawing != nullptr) drawing->setStyle(currentStyle_);
            // The undo step is recorded before the style changes, so that it can keep the old
            // material.
            recordMemberUndo(style, true);
            if (splits != nullptr) splits->assignPartMaterial(style, part, material);
            style->pushSettings();
        }
        if (drawing != nullptr) drawing->setStyle(remembered);
    } else {
        recordMemberUndo(owner, false);
        owner->assignMaterial(part, material.name(), true);
    }
    owner->markChanged(1);
    return true;
}

void VellObjectManager::setPrimaryObject(Object* object) {
    // This must be set first, because currentRepresentativeObject below reads it. For a text
    // currentObject_ stays the null, while only currentStyle_ comes from the character.
    currentObject_ = object;
    // As the selection's synchronisation does: a selected text's style is that of its first glyph, so that the
    // style edits of the selection still find one.
    auto* extruded = dynamic_cast<ObjectX*>(currentRepresentativeObject());
    currentStyle_ = extruded != nullptr ? extruded->style() : nullptr;
}
