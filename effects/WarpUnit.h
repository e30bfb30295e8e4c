#pragma once

#include "foundation/CommandEnabler.h"
#include "foundation/Transform.h"
#include "foundation/Vector3.h"
#include "scene/WarpInstance.h"

class CommandIO;
class NameTable;

// The settings block of a warp layer: its three warps, the defaults that warps without values of their own take
// (space, ripple values, spherify size and the layer's sizes), and the plane, line grid, rendering,
// displacement, camera and light settings of the layer. Warps deform through applyWarp (WarpApply.h), which
// reads a unit but never changes it.
class WarpUnit : public CommandEnabler {
public:
    static constexpr int kInstanceCount = 3;
    // Room for the rotation order text ("xyz") and its end.
    static constexpr int kRotOrderSize = 4;

    enum LinesVisible : int { kLinesAll = 0, kLinesU, kLinesV, kLinesNone };
    enum LineLayout : int { kLayoutGrid = 0, kLayoutCircle, kLayoutSquare, kLayoutTriangle };
    enum RenderingStyle : int {
        kRenderSolid = 0,
        kRenderSolidWithLines,
        kRenderWireframe,
        kRenderFilledWireframe,
        kRenderHiddenLine,
        kRenderFilledHiddenLine
    };
    enum RenderingShading : int { kShadingAbsolute = 0, kShadingShaded, kShadingHighlights };
    enum DisplacementChannel : int { kChannelRGB = 0, kChannelR, kChannelG, kChannelB, kChannelA };
    enum CameraMode : int { kCameraOrbit = 0, kCameraHandheld, kCameraLookAt };

    WarpUnit();
    WarpUnit(const WarpUnit& other);
    // Every setting and the three warps; the cached preview textures start empty and dirty, and the shadow
    // plane keeps its own size and transform.
    WarpUnit& operator=(const WarpUnit& other);
    ~WarpUnit() override;

    // Every default; each warp becomes a default warp.
    void setDefaults();
    // Single numbers and switches exactly, vectors and pairs within 1e-6, colours within 0.001 a channel.
    bool equals(const WarpUnit& other) const;

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "WarpUnit"; }

    // A block "begin WarpInstance <i>" whose index is not 0, 1 or 2 is read into this instance and dropped.
    WarpInstance& discardedInstance() { return discarded_; }

    int globLoc = kWarpSpaceLocal;
    bool cullFront = false;
    bool cullBack = false;
    bool useRippleControls = false;
    int numWaves = 5;
    int fadeWaves = 3;
    bool clipLinesWithAlpha = false;
    bool linesOverlaySurfaces = true;
    bool linesAreGlassy = true;
    bool fillsAreGlassy = true;
    double spherifyCustomWidth = 800.0;
    double spherifyCustomHeight = 600.0;
    double zClipNear = 0.0;
    double zClipFar = 0.0;
    int numMotionBlurPasses = 4;
    bool useBackAlpha = false;
    char rotOrder[kRotOrderSize] = "xyz";
    Vector3 transCenter;
    Vector3 transPos;
    Vector3 transRot;
    Vector3 transScale{1.0, 1.0, 1.0};
    double sizeLeft = 200.0;
    double sizeRight = 200.0;
    double sizeTop = 150.0;
    double sizeBottom = 150.0;
    double draftGeometryDivisions = 0.0;
    double bestGeometryDivisions = 0.0;
    int linesVisible = kLinesAll;
    int lineLayout = kLayoutGrid;
    double lineWidth[2] = {3.0, 3.0};
    double lineSpacing[2] = {50.0, 50.0};
    double lineCenter[2] = {0.0, 0.0};
    double linePhaseShift[2] = {0.0, 0.0};
    double lineRotation = 0.0;
    int renderingStyle = kRenderWireframe;
    int renderingShading = kShadingHighlights;
    float lineUColor[4] = {0.75f, 0.75f, 1.0f, 1.0f};
    float lineVColor[4] = {0.75f, 0.75f, 1.0f, 1.0f};
    float fillColor[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    double reflectivity = 0.0;
    double displacement = 0.0;
    double displacementOffset = 0.0;
    double displacementSmoothness = 0.0;
    int displacementChannel = kChannelRGB;
    bool displacementRemovePixels = false;
    double displacementRemoveTolerance = 0.0;
    double specularSharpness = 50.0;
    double specularBrightness = 100.0;
    WarpInstance instances[kInstanceCount];
    bool useCompCamera = false;
    bool useCompLights = false;
    bool showLights = false;
    int cameraMode = kCameraOrbit;
    double cameraLens = 50.0;
    double cameraTumbleLR = 0.0;
    double cameraTumbleUD = 0.0;
    double cameraDistance = 1500.0;
    Vector3 cameraTarget;
    Vector3 cameraEye{0.0, 0.0, 1500.0};
    double cameraRoll = 0.0;
    float light1Color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float light2Color[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    double light1Intensity = 100.0;
    double light2Intensity = 100.0;
    double light1Direction = 0.0;
    double light1Elevation = 0.0;
    double light2Direction = 0.0;
    double light2Elevation = 0.0;

    // Runtime settings, never written.
    bool upperCaseRotOrder = false;
    bool useFrontMedia = false;
    bool useBackMedia = false;
    bool useReflectionMedia = false;
    bool useDisplacement = false;
    const void* displacementMap = nullptr; // not owned
    bool useShadowPlane = false;
    int shadowPlaneWidth = 0;
    int shadowPlaneHeight = 0;
    Transform shadowPlaneTransform{"trs", "xyz"};
    bool rebuildPlanes = true;
    bool frontPreviewDirty = true;
    bool backPreviewDirty = true;
    double layerAspect = 1.0;
    bool writeMotionBlurPasses = false;

private:
    void copySettingsFrom(const WarpUnit& other);

    // The two cached preview textures the unit owns; built by the layer's preview and freed here.
    unsigned char* frontPreview_ = nullptr;
    unsigned char* backPreview_ = nullptr;
    WarpInstance discarded_;
};
