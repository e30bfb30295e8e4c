#pragma once

#include "foundation/NameRef.h"
#include "scene/MaterialStack.h"
#include "scene/Object.h"
#include "scene/ObjectP.h"

class ObjectXStyle;
class Profile;
class ProfileGeometry;
class TextChar;

// The extruded object behind 3D text and logos: a face profile (the outline) and an extrusion style (bevels,
// depth, parts, materials), both linked by name, become a solid mesh through the object's port chain. Every
// character of a 3D text is one of these, whose face is the character's outline.
class ObjectX : public Object {
public:
    class FacePort;
    class FrontBackGeometryPort;
    class GeometryPort;
    // The element interpolation of every object kind gathers the same values.
    using ElementInterpPort = ObjectP::ElementInterpPort;
    struct FaceSettings;
    struct FrontBackGeometrySettings;
    struct GeometrySettings;

    ObjectX(SceneX* scene, const char* name);
    // An object whose style and face follow at once through setStyleAndFaceByName, which links its ports: they
    // are not linked here to no style and no face first (a title makes one such object per letter).
    struct StyleAndFaceFollow {};
    ObjectX(SceneX* scene, const char* name, StyleAndFaceFollow);
    ObjectX(SceneX* scene, const char* name, ObjectX* source);
    ObjectX(SceneX* target, ObjectX* source, int mode);
    ~ObjectX() override;

    // Scene text.
    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "ObjectX"; }

    void setExportMark(uint8_t mark) override;
    void markUsed() override;
    void linkPorts() override;
    void pushSettings() override;
    Bounds3 localBounds(int variant) override;
    Gradients* gradients(int variant) override;
    WorldElements pushWorldSettings(int variant) override;
    void setAnimationTime(double time, bool useTime) override;
    PackedObjDB* setHardShadingAngle(double angle, bool applyNow) override;
    bool getGlyphTextBlock(SceneTextBlock** block) override;
    bool isSeparatorGlyph() override;
    bool extrusionStyleDepth(double* depth) override;
    const char* faceProfileName() override { return face_.isEmpty() ? nullptr : face_.name(); }
    int glyphCharIndex() override;
    void setGlyphCharIndex(int index) override;
    bool allFacesOn() override;
    int readyVariant(int variant) override;
    PackedObjDB* evaluateGeometry(int variant, uint32_t* serial) override;
    DynArray<NameRef>* materialsUsed(bool front) override;
    bool sharesLink(int aspect, Object* other) override;
    int interpolateElements(const WorldElements& elements, ElementSample* sample, ElementRecord* record) override;
    void resetMaterials() override;
    void assignMaterial(int part, const char* name, bool front) override;
    DynArray<MaterialStack>& materialStacksB(bool front) override;
    DynArray<MaterialStack>& materialStacks(bool front) override;
    MaterialStack* elementMaterialStack(int element, bool front, int variant) override;
    int elementMaterialIndex(int element, bool front, int variant) override;
    bool needsGeometryUpdate(int variant) override;
    Bounds3 geometryBounds(int variant) override;
    void resetSmoothness() override;
    void setSmoothnessPreview(double value) override;
    void setSmoothnessRender(double value) override;
    bool isOutlineEmpty() override;
    void onDeselected(bool notify) override;
    void onSelected(bool notify) override;
    Bounds3 framingBounds() override;
    Bounds3 groundedBounds(Vector3* centre, bool wholeObject) override;
    // A glyph's block takes the name; the glyph takes its character's object name under it.
    void setTextBlockOfficialName(const char* name) override;
    // Turns a glyph object into an ordinary extruded object with a stored copy of its outline; false for an
    // object that is not a glyph.
    bool convertGlyph();

    // Links.
    Profile* faceProfile();
    ObjectXStyle* style();
    const char* faceName() const { return face_.isEmpty() ? "" : face_.name(); }
    const char* styleName() const { return style_.isEmpty() ? "" : style_.name(); }
    int setFaceByName(const char* name);
    int setStyleByName(const char* name);
    // setStyleByName, then setFaceByName, with the ports linked once: a new letter of a title takes both.
    int setStyleAndFaceByName(const char* styleName, const char* faceName);
    bool isLongExtrusion();
    bool isNoodleExtrusion();
    bool isVellExtrusion();
    Profile* outlineProfile();
    Profile* sectionProfile();
    void setStyleKind(int kind);
    // The number of shapes of the style's perim (true) or hole profile, linking the built-in flat sides first
    // when the style has none; -1 when there is still none.
    int sectionShapeCount(bool perimeter);
    // Puts the pivot at the centre of the box without moving the object (a glyph keeps its pivot).
    void centerPivotOn(const Bounds3* box);
    // Switches between a plain extrusion and a lathe (noodles stay): the face becomes the revolved section and a
    // new round face is made, or the section becomes the face again and the bevel profile the sides. Needs a
    // style.
    void convertExtrusionKind(Profile* bevel);

    // The outlines the ports work from, evaluated on request: the face's flattened outline of a variant (0
    // Preview, 1 Render, 2 Preview2D), the style's flattened cross-sections, the outline the flat view draws and
    // the section the object panel previews. Null when there is none.
    ProfileGeometry* faceOutline(int variant);
    ProfileGeometry* flattenedPerimeter(int variant, bool applyPointModification, bool applyMirror);
    ProfileGeometry* flattenedHole(int variant);
    ProfileGeometry* outlineFor2D(bool applyPointModification, bool applyMirror);
    ProfileGeometry* sectionPreview();
    // The mesh in world space under the matrix, by the variant's world ports.
    void* worldVertices(const Matrix4& matrix, int variant);
    void* worldNormals(const Matrix4& matrix, int variant);

    // Updates the member of the same name in another scene from an object of another scene: with the source's
    // profile and style content (copy mode 0), or keeping the members this scene already holds (other modes).
    void copyFrom(ObjectX* source);
    void copyFromKeepingExisting(ObjectX* source);

    // Meshing.
    bool reversed() const { return reversed_ != 0; }
    void setReversed(bool value);
    bool meshingOn() const { return meshingOn_ != 0; }
    void setMeshingOn(bool on);
    void setDraftTileResolution(double x, double y);
    void setBestTileResolution(double x, double y);
    void draftTileResolution(double out[2], double* edge) const;
    void bestTileResolution(double out[2], double* edge) const;
    void setDraftEdgeMeshing(double value);
    void setBestEdgeMeshing(double value);
    int offsetRepairMode() const { return offsetRepairMode_; }

    // The ports of a variant (0 Preview, 1 Render, 2 Preview2D).
    FacePort* facePort(int variant) { return face_ports_[slot(variant)]; }
    FrontBackGeometryPort* frontBackPort(int variant) { return frontBack_[slot(variant)]; }
    GeometryPort* geometryPort(int variant) { return geometry_[slot(variant)]; }
    ObjectDynPort* dynPort(int variant) { return dyn_[slot(variant)]; }
    ElementInterpPort* elementInterpPort(int variant) { return interp_[slot(variant)]; }
    PackedObjDB* dynGeometry(int variant);

    // The finishing step of the scene text: binds the front stacks' materials in the object's scene.
    void finishReading();

    // The highest smoothness the object panels offer: a file's larger value would only cost time and memory.
    static constexpr double kMaxSmoothness = 100.0;
    // The shortest bevel segment the edge meshing cuts to, the least the object panels offer.
    static constexpr double kMinEdgeMeshing = 1.0;

private:
    // Port slots in construction order: Preview2D, Preview, Render.
    static int slot(int variant) { return variant == 2 ? 0 : variant == 1 ? 2 : 1; }
    struct PortBlock;
    void constructPorts();
    void destroyPorts();
    void copyMeshingFrom(const ObjectX& source);
    void clearFacePorts();
    void takeFaceName(const char* name);
    void takeStyleName(const char* name);
    // The character a glyph object stands for, or null.
    TextChar* glyphCharacter();
    void linkFaceInScene(ObjectX* source, int mode);
    void linkStyleInScene(ObjectX* source, int mode);
    // The copy of a glyph in the source's own scene stands for a new character appended to the block.
    void copyGlyphCharacter(ObjectX* source);
    // Which flattened section of the style is asked for, and how it is flattened.
    struct SectionRequest {
        bool perimeter = true; // else the hole profile
        bool applyPointModification = false;
        bool applyMirror = false;
    };
    ProfileGeometry* flattenedSection(int variant, const SectionRequest& request);

    uint8_t reversed_ = 0;
    uint8_t meshingOn_ = 0;
    double draftTile_[2] = {25.0, 25.0};
    double bestTile_[2] = {15.0, 15.0};
    double draftEdgeMeshing_ = 10.0;
    double bestEdgeMeshing_ = 5.0;
    NameRef face_;
    NameRef style_;
    int offsetRepairMode_ = 2;
    FacePort* face_ports_[3] = {};
    FrontBackGeometryPort* frontBack_[3] = {};
    GeometryPort* geometry_[3] = {};
    ObjectDynPort* dyn_[3] = {};
    ElementInterpPort* interp_[3] = {};
    // The fifteen ports above, made together in one block.
    PortBlock* portBlock_ = nullptr;
    // Stacks answered when no style resolves.
    DynArray<MaterialStack> noStacks_;
};
