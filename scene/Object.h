#pragma once

#include "geometry/DisplayMaterials.h"
#include "scene/DAGNode.h"
#include "scene/PortVariant.h"
#include "scene/WarpInstance.h"

class MaterialStack;
class OutputPort;
class PackedObjDB;
class SceneTextBlock;
class ViewFrustum;
struct DisplayGeometry;
struct ElementRecord;
struct ElementSample;
struct WorldElements;
struct Gradients;

// Object flag word.
enum ObjectFlag : uint32_t {
    kObjectTwoSided = 0x01,
    kObjectCullFront = 0x02,
    kObjectCullBack = 0x04,
    kObjectSelectsAsUnit = 0x08,
    kObjectTrackSwitch = 0x10,
    kObjectHasFragments = 0x20,
    kObjectIsFragment = 0x40,
    kObjectAnimateFragments = 0x80,
};

// Change bits that the object itself sets or reads.
enum ObjectChange : uint32_t {
    kObjectChangedShading = 0x01,
    kObjectChangedGeometry = 0x02,
    kObjectChangedMaterials = 0x04,
    kObjectChangedPlacement = 0x08,
    kObjectChangedWarps = 0x20,
};

// Base of every renderable member of the node tree: the output ports that turn the subclass's final mesh into
// bounds, drawable geometry, world-space vertices and normals and texture gradients; the per-part material
// stacks; smoothing; fragments; warps; and the operations through which the rest of the system asks any
// object for its geometry without knowing its kind.
class Object : public DAGNode, public DisplayMaterials {
public:
    class BoundsPort;
    class DisplayGeometryPort;
    class WorldVertexPort;
    class WorldNormalPort;
    class GradientsPort;
    class ObjectDynPort;
    struct DisplayGeometrySettings;
    struct WorldCoordinateSettings;
    struct ObjectDynSettings;

    Object(SceneX* scene, const char* name);
    Object(SceneX* scene, const char* name, Object* source);
    Object(SceneX* target, Object* source, int mode);
    ~Object() override;

    int writeBody(CommandIO* io) override;
    int memberKind() const override;
    Bounds3 parentBounds(int variant) override;
    Bounds3 localBounds(int variant) override = 0;
    void registerKeywords(NameTable& table) override;

    // ---- the object's own virtual operations ----
    virtual Gradients* gradients(int variant) = 0;
    // Hands the object's world matrix and hard shading angle to the variant's element interpolation port,
    // evaluates it and answers what element interpolation reads for that variant; the object keeps none of it.
    virtual WorldElements pushWorldSettings(int variant);
    virtual void setAnimationTime(double time, bool useTime);
    // Whether setAnimationTime, whatever the time, would leave the object and its ports as they are: a change of
    // the scene's time passes such objects by.
    virtual bool givenTimeChangesNothing() { return false; }
    virtual void copyObjectData(Object* source);
    virtual PackedObjDB* setHardShadingAngle(double angle, bool applyNow);
    virtual void setTextBlockOfficialName(const char* name);
    // Whether the object is the glyph of a character of a text block (an extruded object whose face profile is a
    // character outline), giving that block. No object class of the scene is a glyph by itself.
    virtual bool getGlyphTextBlock(SceneTextBlock** block);
    // Whether the object is the glyph of a separator character (blank, line break).
    virtual bool isSeparatorGlyph() { return false; }
    // The name of an extruded object's face profile; null for objects without one.
    virtual const char* faceProfileName() { return nullptr; }
    // The extrusion depth of an extruded object's style; false (depth untouched) for objects without one.
    virtual bool extrusionStyleDepth(double* depth) {
        (void)depth;
        return false;
    }
    // The index of a glyph's character in its block, -1 for other objects; and its renumbering.
    virtual int glyphCharIndex() { return -1; }
    virtual void setGlyphCharIndex(int) {}
    // The text block the object stands for: for a glyph its block; otherwise null.
    SceneTextBlock* textBlockOfObject();
    virtual bool allFacesOn() = 0;
    virtual int readyVariant(int variant) = 0;
    virtual PackedObjDB* evaluateGeometry(int variant, uint32_t* serial) = 0;
    // A new list (the caller deletes it) of the material of every item of every assigned stack of one side.
    virtual DynArray<NameRef>* materialsUsed(bool front) = 0;
    virtual bool sharesLink(int aspect, Object* other) = 0;
    // Fills the renderer's record of the sample's triangle from what pushWorldSettings answered (0), or only its
    // material part (-1, no world-space vertices). Reads only: safe on every render worker at once.
    virtual int interpolateElements(const WorldElements& elements, ElementSample* sample, ElementRecord* record) = 0;
    virtual void resetMaterials() = 0;
    virtual bool mapAdjustEnabled() { return mapAdjust_ != 0; }
    virtual void setMapAdjustEnabled(bool on) { mapAdjust_ = on ? 1 : 0; }
    virtual Vector3 mapScale() { return mapScale_; }
    virtual void setMapScale(double x, double y, double z) { mapScale_ = Vector3(x, y, z); }
    virtual Vector3 mapOffset() { return mapOffset_; }
    virtual void setMapOffset(double x, double y, double z) { mapOffset_ = Vector3(x, y, z); }
    virtual double adjustMapU(double u);
    virtual double adjustMapV(double v);
    virtual bool inheritsMaterials() { return inheritMaterials_ != 0; }
    virtual void setInheritsMaterials(bool on) { inheritMaterials_ = on ? 1 : 0; }
    virtual int memberMaterialPart(Object* member, int part);
    virtual void assignMaterial(int part, const char* name, bool front) = 0;
    virtual void assignMemberMaterial(Object* member, int part, const char* name, bool front);
    virtual DynArray<MaterialStack>& materialStacksB(bool front) = 0;
    virtual DynArray<MaterialStack>& materialStacks(bool front) = 0;
    virtual MaterialStack* elementMaterialStack(int element, bool front, int variant) = 0;
    virtual int elementMaterialIndex(int element, bool front, int variant) = 0;
    virtual bool needsGeometryUpdate(int variant) = 0;
    virtual void* updateGeometry(int variant);
    virtual Vector3 centerPivot(DynArray<DAGNode*>* members);
    virtual int refreshBounds(int variant);
    virtual Bounds3 geometryBounds(int variant) = 0;
    virtual Bounds3 framingBounds();
    virtual Bounds3 groundedBounds(Vector3* centre, bool wholeObject);
    virtual int effectiveVariant(int variant);
    virtual DisplayGeometry* displayGeometry(int variant, const DisplayGeometrySettings* settings);
    virtual void hookC(void* a, void* b);
    virtual uint32_t changeBits() const { return changeBits_; }
    virtual bool hasChangeBits(uint32_t bits) const { return (changeBits_ & bits) != 0; }
    virtual void markChanged(uint32_t bits) { changeBits_ |= bits; }
    virtual void clearChangeBits(uint32_t bits) { changeBits_ &= ~bits; }
    virtual void resetSmoothness() { smoothness_ = smoothnessPreview_; }
    virtual void setSmoothnessPreview(double value);
    virtual void setSmoothnessRender(double value);
    virtual Bounds3 worldLocalBounds(int variant);
    virtual bool isOutlineEmpty() { return false; }
    virtual void onDeselected(bool notify);
    virtual void onSelected(bool notify);

    // ---- flags, warps, smoothing and materials ----
    int classCode() const { return classCode_; }
    // As the node's: the class, which tells the kinds a listing asks about.
    void prefetchListedFields() const {
        DAGNode::prefetchListedFields();
        __builtin_prefetch(&classCode_);
    }
    void setObjectFlag(uint32_t bits, bool on);
    bool hasObjectFlag(uint32_t bits) const { return (flags_ & bits) != 0; }
    uint32_t objectFlags() const { return flags_; }
    void setAnimatesFragments(bool on) { setObjectFlag(kObjectAnimateFragments, on); }
    void markAllChanged();
    void clearWarps() { warps_.setCount(0); }
    void applyWarpChange();
    void addWarp(const WarpInstance& warp) { warps_.append(warp); }
    const DynArray<WarpInstance>& warps() const { return warps_; }
    void setWarpSpace(const Matrix4& matrix) { warpSpace_ = matrix; }
    const Matrix4& warpSpace() const { return warpSpace_; }
    double hardShadingAngle() const { return hardShadingAngle_; }
    static double defaultHardShadingAngle();
    static void setDefaultHardShadingAngle(double angle);
    void setDisplayRefresh(uint8_t value) { displayRefresh = value; }
    // The one-shot request to compute the display geometry again at the next render build, which clears it.
    bool takeDisplayRefresh() {
        const bool asked = displayRefresh != 0;
        displayRefresh = 0;
        return asked;
    }
    double smoothness() const { return smoothness_; }
    double smoothnessPreview() const { return smoothnessPreview_; }
    double smoothnessRender() const { return smoothnessRender_; }
    uint8_t primitiveMirror() const { return primitiveMirror_; }
    void setPrimitiveMirror(bool on) { primitiveMirror_ = on ? 1 : 0; }
    double opacity() const { return opacity_; }
    void setOpacity(double value) { opacity_ = value; }
    int animateBy() const { return animateBy_; }
    void setAnimateBy(int value) { animateBy_ = value; }
    // How the animation moves the object with its group: 0 none, 1 hard, 2 soft.
    int groupType() const { return groupType_; }
    void setGroupType(int value) { groupType_ = value; }

    MaterialStack* ensureMaterialStack(int part, bool front);
    MaterialStack* ensureMaterialStackAlt(int part, bool front);
    void setMaterialStack(int part, const MaterialStack* stack, bool front);
    void setMaterialStackAlt(int part, const MaterialStack* stack, bool front);
    static void makeMaterialStack(MaterialStack& stack, const NameRef& material);
    int deepestMaterialStack();
    static bool builtForOtherVariant(int variant, uint32_t bits);

    // The material mapping of a freshly built mesh (per-part drawing stacks and texture coordinates).
    void applyMaterialMapping(PackedObjDB& mesh);

    // ---- hierarchy queries, bounds and picking ----
    bool isAnimationUnit();
    bool isTopAnimationUnit();
    // Whether the object's preview mesh reaches into the frustum (given in world space, or in the object's own
    // frame when local is set).
    bool intersectsFrustum(const ViewFrustum& frustum, bool local);
    Bounds3 boundsInParent(int variant);
    Bounds3 worldGeometryBounds(int variant);
    Bounds3 hierarchyBounds(int variant, bool topOnly, const Matrix4* matrix);
    Bounds3 worldHierarchyBounds(int variant, bool topOnly);
    // Counted references to the descendants by name: parents first, or children first.
    void collectDescendantRefs(DynArray<NameRef>& out, bool childrenFirst);
    using DAGNode::collectDescendants;
    bool pickSegment(const Vector3& a, const Vector3& b, int* polygon, double* t, bool local, bool preview2D);

    // DisplayMaterials: the builders ask the assigned front stacks.
    int materialStackCount() override;
    bool materialUsesStyle(int materialIndex, int style) override;

    // The ports of a variant (0 Preview, 1 Render, 2 Preview2D).
    BoundsPort* boundsPort(int variant) { return bounds_[variantIndex(variant)]; }
    DisplayGeometryPort* displayGeometryPort(int variant) { return display_[variantIndex(variant)]; }
    WorldVertexPort* worldVertexPort(int variant) { return worldVertex_[variantIndex(variant)]; }
    WorldNormalPort* worldNormalPort(int variant) { return worldNormal_[variantIndex(variant)]; }
    GradientsPort* gradientsPort(int variant) { return gradients_[variantIndex(variant)]; }

    static void registerObjectKeywords(NameTable& table);
    // Whether two objects' assigned stacks match, front then back: equal where both have a part, and only the
    // default material where one of them has none.
    static bool sameMaterialStacks(Object* a, Object* b);
    // The handler of "has_fragments", "is_fragment" or "animate_fragments", which subclasses register under
    // further spellings.
    static CommandHandler fragmentFlagHandler(uint32_t bit);

    uint8_t displayRefresh = 0;

protected:
    void setClassCode(int code) { classCode_ = code; }
    // Each assigned front stack as a nested "begin MaterialStack" block with its index.
    void writeFrontMaterialStacks(CommandIO* io);
    // Links the "GeometryInput" of the five families of a variant to one of the object's own ports.
    void linkObjectPorts(int variant, const char* dynPortName);
    void linkObjectPorts(int variant, const PortKey& dynPort);
    void setHardShadingAngleValue(double angle) { hardShadingAngle_ = angle; }
    uint32_t& changeBitsWord() { return changeBits_; }
    void setSmoothnessValues(double current, double preview, double render) {
        smoothness_ = current, smoothnessPreview_ = preview, smoothnessRender_ = render;
    }

private:
    static int variantIndex(int variant) { return variant == 0 || variant == 1 ? variant : 2; }
    struct PortBlock;
    void constructPorts();
    void destroyPorts();
    MaterialStack* ensureStackIn(DynArray<MaterialStack>& list, int part);

    int classCode_ = 0;
    DynArray<WarpInstance> warps_;
    Matrix4 warpSpace_;
    uint8_t inheritMaterials_ = 0;
    double hardShadingAngle_;
    double smoothness_ = 100.0;
    double smoothnessPreview_ = 20.0;
    double smoothnessRender_ = 50.0;
    uint8_t mapAdjust_ = 0;
    Vector3 mapScale_{1, 1, 1};
    Vector3 mapOffset_;
    uint8_t primitiveMirror_ = 0;
    uint32_t flags_ = kObjectSelectsAsUnit | kObjectAnimateFragments;
    double opacity_ = 1.0;
    int animateBy_ = 0;
    int groupType_ = 0;
    uint32_t changeBits_ = 0;
    BoundsPort* bounds_[3] = {};
    DisplayGeometryPort* display_[3] = {};
    WorldVertexPort* worldVertex_[3] = {};
    WorldNormalPort* worldNormal_[3] = {};
    GradientsPort* gradients_[3] = {};
    // The fifteen ports above, made together in one block.
    PortBlock* portBlock_ = nullptr;
};
