#pragma once

#include "foundation/AString.h"
#include "foundation/CommandEnabler.h"
#include "foundation/DynArray.h"
#include "foundation/NameRef.h"
#include "scene/MaterialStackItem.h"

struct ElementSample;
class Object;
class SceneMaterial;
class SceneX;

// The ordered materials applied to one part of an object or style. Objects hold their stacks by value; the
// stack never owns its materials, which are scene members referred to by name.
class MaterialStack : public CommandEnabler {
public:
    MaterialStack() = default;
    MaterialStack(const MaterialStack& other) = default;
    MaterialStack& operator=(const MaterialStack& other) = default;

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "MaterialStack"; }

    int count() const { return items_.count(); }
    MaterialStackItem* item(int index);
    const MaterialStackItem* item(int index) const;
    MaterialStackItem* appendItem();
    void clear() { items_.clear(); }
    // Appends default items until the index exists, then gives that item the material.
    void setMaterialAt(int index, const NameRef& material);
    SceneMaterial* firstMaterial() const;

    bool equals(const MaterialStack& other) const;
    // Whether the stack holds a real material: more than one item, or one whose material exists and is not the
    // scene's "defaultMtl".
    bool isCustomized() const;
    bool hasOwnMaterial() const { return isCustomized(); }
    bool isDefaultOnly() const;
    bool startsWithDefaultMaterial() const { return isDefaultOnly(); }
    // Same item count and, item by item, material names equal but for their last "." suffix.
    bool sameMaterialNames(const MaterialStack& other) const;
    // Questions about the materials of the enabled items.
    bool usesMaterial(const SceneMaterial* material) const;
    bool usesMaterialStyle(int style) const { return findMaterialWithStyle(style) != nullptr; }
    SceneMaterial* findMaterialWithStyle(int style) const;
    // An enabled item blends at less than full amount or its material may be transparent.
    bool mayBeTransparent(bool ignoreRefraction) const;
    bool anyImageMissing() const;
    void collectMissingFiles(DynArray<AString>& list) const;
    // The largest picture of the items' materials (which 4: their reflectivity pictures), from 0 x 0.
    void maxTextureSize(int& width, int& height, int which) const;
    // Bits of what the enabled items with a material need: 0x01 texture coordinates, 0x02 spherical, 0x04 planar,
    // 0x08 cylindrical, 0x10 cubic, 0x20 projection.
    int mappingNeeds() const;
    // Clears the sample's needs, then lets every item add those of its material.
    void collectRenderNeeds(ElementSample& sample) const;
    void markMaterialsUsed() const;
    void collectMaterials(DynArray<NameRef>& out) const;
    void bindMaterials(SceneX* scene);
    // Replaces the items by copies of the source's, with materials copied or reused in the target scene.
    void copyIntoScene(SceneX* target, const MaterialStack& source, int mode);
    // Takes the extents the mesh build worked out for the other stack's first item when both items map alike: the
    // mesh that keeps being shown was mapped with them.
    void keepMappedExtents(const MaterialStack& mapped);

    Object* ownerObject = nullptr;

private:
    void makeRoomForFirstItems(int count);

    DynArray<MaterialStackItem> items_;
};
