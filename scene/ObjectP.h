#pragma once

#include "foundation/FilePath.h"
#include "scene/ElementRecord.h"
#include "scene/MaterialStack.h"
#include "scene/Object.h"
#include "scene/Settings.h"

class GeometryCmd;

// Primitive type codes of ObjectP.
enum PrimitiveType : int {
    kPrimitiveCustom = 0,
    kPrimitiveSphere = 1,
    kPrimitivePlane = 2,
    kPrimitiveCube = 3,
    kPrimitiveCylinder = 4,
    kPrimitiveCone = 5,
    kPrimitiveTorus = 6,
    kPrimitivePyramid3 = 7,
    kPrimitivePyramid4 = 8,
    kPrimitiveDisk = 9,
    kPrimitiveNull = 10,
    kPrimitiveGroupNull = 11,
    kPrimitiveSlab = 12,
};

// A scene object whose mesh is generated from a primitive type and three sizes, or imported from a model file
// and kept with the object (CUSTOM), or none at all (nulls).
class ObjectP : public Object {
public:
    class PrimitivePort;
    class CustomGeometryPort;
    class ElementInterpPort;
    struct PrimitiveSettings;
    struct CustomGeometrySettings;

    struct UV {
        float u = 0, v = 0;
    };

    ObjectP(SceneX* scene, const char* name);
    ObjectP(SceneX* scene, const char* name, ObjectP* source);
    ObjectP(SceneX* scene, const char* name, const PackedObjDB& mesh);
    ObjectP(SceneX* target, ObjectP* source, int flag);
    ~ObjectP() override;

    // Scene text.
    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "ObjectP"; }

    int rename(const char* text) override;
    void markUsed() override;
    void linkPorts() override;
    void pushSettings() override;
    bool givenTimeChangesNothing() override;
    Bounds3 localBounds(int variant) override;
    // The render variant's box of a cube, slab or plane without building its render mesh; false for any other
    // object (and for a warped or empty one), which needs its mesh measured.
    bool gridRenderBounds(Bounds3& box);
    Gradients* gradients(int variant) override;
    WorldElements pushWorldSettings(int variant) override;
    void setAnimationTime(double time, bool useTime) override;
    PackedObjDB* setHardShadingAngle(double angle, bool applyNow) override;
    bool allFacesOn() override;
    int readyVariant(int variant) override;
    PackedObjDB* evaluateGeometry(int variant, uint32_t* serial) override;
    DynArray<NameRef>* materialsUsed(bool front) override;
    bool sharesLink(int aspect, Object* other) override;
    int interpolateElements(const WorldElements& elements, ElementSample* sample, ElementRecord* record) override;
    void resetMaterials() override;
    void assignMaterial(int part, const char* name, bool front) override;
    DynArray<MaterialStack>& materialStacksB(bool front) override { return front ? frontStacksB_ : backStacksB_; }
    DynArray<MaterialStack>& materialStacks(bool front) override { return front ? frontStacks_ : backStacks_; }
    MaterialStack* elementMaterialStack(int element, bool front, int variant) override;
    int elementMaterialIndex(int element, bool front, int variant) override;
    bool needsGeometryUpdate(int variant) override;
    void* updateGeometry(int variant) override;
    Bounds3 geometryBounds(int variant) override;
    int effectiveVariant(int variant) override;

    // Factories: each constructs, stores the type, relinks and pushes, then sets the sizes one by one.
    static ObjectP* createSphereObject(SceneX* scene, const char* name, double radius);
    static ObjectP* createCylinderObject(SceneX* scene, const char* name, double radius, double height);
    static ObjectP* createCubeObject(SceneX* scene, const char* name, double width, double height, double depth);
    static ObjectP* createPlaneObject(SceneX* scene, const char* name, double width, double height, int meshType);
    static ObjectP* createConeObject(SceneX* scene, const char* name, double radius, double height);
    static ObjectP* createNullObject(SceneX* scene, const char* name, int nullType);

    int primitiveType() const { return primitiveType_; }
    void setPrimitiveType(int type);
    double primVal1() const { return primVal_[0]; }
    double primVal2() const { return primVal_[1]; }
    double primVal3() const { return primVal_[2]; }
    void setPrimVal1(double value);
    void setPrimVal2(double value);
    void setPrimVal3(double value);
    void reapplySizeRules();
    bool faceOn(int index) const;
    void setFaceOn(int index, bool on);
    int meshType() const { return meshType_; }
    void setMeshType(int type);
    int nullType() const { return nullType_; }
    void setNullType(int type);
    void setGridOverrides(int columns, int rows);
    void markGeometryChanged() { markChanged(kObjectChangedGeometry); }
    bool isNull() const { return primitiveType_ == kPrimitiveNull || primitiveType_ == kPrimitiveGroupNull; }
    bool isTextBlockNull() const { return isNull() && nullType_ == 1; }
    // Asks the cache ahead for what tells a text block's null, for listings that ask it of every object.
    void prefetchNullKind() const {
        __builtin_prefetch(&primitiveType_);
        __builtin_prefetch(&nullType_);
    }
    ObjectDynPort* dynGeometryPort(bool render);
    // The generated mesh of a variant, built when stale, for an owner that moves its vertices itself (a flag's
    // cloth surface); null for imported and null objects. touchPrimitiveMesh then gives the port a fresh serial,
    // so that everything downstream takes the moved vertices and the port does not build them again.
    PackedObjDB* primitiveMesh(int variant);
    void touchPrimitiveMesh(int variant);
    void assignFrom(ObjectP* other, bool flag);

    // Imported geometry.
    void setSourceFile(const char* path) { sourceFile_.assign(path); }
    const char* sourceFile() const { return sourceFile_.text(); }
    int fileType() const { return fileType_; }
    void setFileType(int code) { fileType_ = code; }
    void setFileTypeByName(const char* name);
    void fileTypeName(char* buffer, int size) const;
    const char* origName() const { return origName_; }
    void setOrigName(const char* name);
    const char* setOrigNameFromBlock(const char* block);
    int copyDynToSource();
    void copyGeometryFrom(ObjectP* other);
    void ensureSphericalTexCoords();
    void swapStoredTexCoords(DynArray<UV>* saved, bool save);
    PackedObjDB& storedMesh();
    const DynArray<UV>& storedTexCoords() const { return storedTexCoords_; }
    // Gives the stored mesh a new serial, so that everything downstream recomputes.
    void touchStoredMesh();

    // Scene text helpers used by the keyword handlers.
    GeometryCmd*& pendingGeometry() { return pendingGeometry_; }

    static const char* primitiveTypeKeyword(int type);
    // The largest segment count a smoothness value gives (100, the object panels' highest smoothness). Tools that
    // must bound their work per file, such as the scene reader's fuzz target, lower it.
    static void setSegmentLimit(int limit);

private:
    void constructPorts();
    void finishConstruction();
    void copyMeshesFrom(ObjectP* other, bool onlyStored);
    // The type, sizes, part switches and the facts of an imported mesh.
    void copyParametersFrom(ObjectP* source);
    // Whether the source's parameters and stored geometry build the mesh this object's do.
    bool buildsSameMeshAs(const ObjectP* source) const;
    // Replaces a list by copies of another object's stacks, their materials copied into this scene by the mode.
    void copyStacksIntoScene(DynArray<MaterialStack>& mine, const DynArray<MaterialStack>& theirs, int mode);
    void applySizeRules();
    int segmentsFor(double smoothness) const;

    // The values a push reads.
    struct PushedValues {
        int primitiveType = 0;
        double primVal[3] = {};
        int previewSegments = 0, renderSegments = 0;
        int columnsOverride = 0, rowsOverride = 0;
        uint8_t primitiveMirror = 0;
        int meshType = 0;
        uint8_t faceOn[6] = {};
        double hardShadingAngle = 0;
        bool forced = false;

        bool operator==(const PushedValues&) const = default;
    };
    PushedValues pushedValues() const;
    static PrimitiveSettings primitiveSettings(const PushedValues& values);
    bool portsHoldWhatTheTimeWouldPush(const PushedValues& values);

    int primitiveType_ = kPrimitiveCustom;
    double primVal_[3] = {200.0, 0.0, 0.0};
    int meshType_ = 0;
    int nullType_ = 0;
    uint8_t faceOn_[6] = {1, 1, 1, 1, 1, 1};
    int columnsOverride_ = 0;
    int rowsOverride_ = 0;
    GeometryCmd* pendingGeometry_ = nullptr;
    DynArray<MaterialStack> frontStacks_;
    DynArray<MaterialStack> backStacks_;
    DynArray<MaterialStack> frontStacksB_;
    DynArray<MaterialStack> backStacksB_;
    DynArray<UV> storedTexCoords_;
    // Whether quietValues_ stand for the ports as the owner's port change count quietPortChanges_ found them.
    bool quietKnown_ = false;
    uint64_t quietPortChanges_ = 0;
    PushedValues quietValues_;

    PrimitivePort* previewPrimitive_ = nullptr;
    PrimitivePort* renderPrimitive_ = nullptr;
    CustomGeometryPort* customGeometry_ = nullptr;
    ObjectDynPort* previewDyn_ = nullptr;
    ObjectDynPort* renderDyn_ = nullptr;
    ObjectDynPort* customDyn_ = nullptr;
    ElementInterpPort* previewInterp_ = nullptr;
    ElementInterpPort* renderInterp_ = nullptr;
    // The imported file's path and names come last: they take kilobytes that no draw reads, and ahead of the fields
    // above they would keep those pages away from the object's own.
    FilePath sourceFile_;
    int fileType_ = 8;
    char origName_[256] = {};
};

// Queries on the kind of an object (false for null pointers).
bool isNullObject(Object* object);
bool isTextBlockNullObject(Object* object);
bool isTopLevelPrimitiveObject(Object* object);
