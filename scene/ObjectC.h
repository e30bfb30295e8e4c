#pragma once

#include "scene/MaterialStack.h"
#include "scene/Object.h"

// An object that stands for a set of member objects named in a list, with no mesh of its own: it keeps a box
// around its members, renames them with itself (their names begin with its name), owns them, and carries the
// material-stack lists and smoothing keys of every object. The concrete clusters derive from it.
class ObjectC : public Object {
public:
    ObjectC(SceneX* scene, const char* name);
    ObjectC(SceneX* scene, const char* name, ObjectC* templateCluster);
    ObjectC(SceneX* target, ObjectC* source, int flag);
    ~ObjectC() override;

    int writeBody(CommandIO* io) override;
    const char* className() const override { return "ObjectC"; }
    int rename(const char* text) override;
    void markUsed() override;
    Bounds3 localBounds(int variant) override;
    void registerKeywords(NameTable& table) override;
    Gradients* gradients(int) override { return nullptr; }
    bool allFacesOn() override { return true; }
    int readyVariant(int variant) override;
    PackedObjDB* evaluateGeometry(int variant, uint32_t* serial) override;
    DynArray<NameRef>* materialsUsed(bool front) override;
    bool sharesLink(int aspect, Object* other) override;
    int interpolateElements(const WorldElements&, ElementSample*, ElementRecord*) override { return 0; }
    void resetMaterials() override;
    int memberMaterialPart(Object* member, int part) override = 0;
    void assignMaterial(int part, const char* name, bool front) override;
    DynArray<MaterialStack>& materialStacksB(bool front) override { return front ? frontStacksB_ : backStacksB_; }
    DynArray<MaterialStack>& materialStacks(bool front) override { return front ? frontStacks_ : backStacks_; }
    MaterialStack* elementMaterialStack(int element, bool front, int variant) override;
    int elementMaterialIndex(int, bool, int) override { return 0; }
    bool needsGeometryUpdate(int variant) override;
    void* updateGeometry(int variant) override;
    int refreshBounds(int variant) override;
    Bounds3 geometryBounds(int variant) override { return localBounds(variant); }

    DynArray<NameRef>& clusterLink() { return members_; }
    void appendMemberName(const char* name);
    int clusterType() const { return clusterType_; }
    void setClusterType(int type) { clusterType_ = type; }
    int revision() const { return revision_; }
    void assignFrom(ObjectC* other);
    // Whether this cluster is one of its own members, directly or through member clusters.
    bool containsItself();

    // The cluster keywords (after the node and object keywords); the concrete class adds "begin" and "end".
    static void registerClusterKeywords(NameTable& table);

protected:
    void advanceRevision() { revision_ = revision_ == -1 ? 1 : revision_ + 1; }
    void copyStacksIntoScene(DynArray<MaterialStack>& mine, const DynArray<MaterialStack>& theirs, SceneX* target,
                             int mode);

private:
    Bounds3 clusterBox_;
    DynArray<NameRef> members_;
    int clusterType_ = 0;
    DynArray<MaterialStack> frontStacks_;
    DynArray<MaterialStack> backStacks_;
    DynArray<MaterialStack> frontStacksB_;
    DynArray<MaterialStack> backStacksB_;
    int revision_ = 1;
    // Set while a walk over the members runs: clusters that name each other as members (a damaged file, or a
    // member list edited by hand) must not send the walk round forever.
    bool walking_ = false;
};
