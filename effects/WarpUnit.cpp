// The warp layer's settings block: defaults, copying and comparison.

#include "effects/WarpUnit.h"

#include <cmath>
#include <cstring>

namespace {

// Copies, resets and compares the settings of a warp layer and frees its preview buffers. Copy
// construction, assignment and reset go through copySettingsFrom, and equals looks at the same
// fields that it copies, so a new setting has to be entered in both. The preview buffers, their
// dirty flags, the shadow plane's size and transform and the spare instance take no part in
// either.
constexpr double kVectorTolerance = 1e-6;
// Compared with a strict limit per channel, alpha included: 0.7500 and 0.7505 match, 0.750 and
// 0.752 do not.
constexpr double kColorTolerance = 0.001;

// Both components must lie strictly inside the tolerance. The writer prints six decimals, which
// moves a value by at most 0.0000005, so a pair that was saved and read again still matches.
bool pairsMatch(const double (&a)[2], const double (&b)[2]) {
    return std::fabs(a[0] - b[0]) < kVectorTolerance && std::fabs(a[1] - b[1]) < kVectorTolerance;
}

bool colorsMatch(const float (&a)[4], const float (&b)[4]) {
    for (int i = 0; i < 4; ++i)
        if (std::fabs(a[i] - b[i]) >= kColorTolerance) return false;
    return true;
}

// Built-in arrays cannot be assigned as a whole. N is deduced from both arguments, so arrays of
// different lengths do not compile.
template <class T, size_t N>
void copyArray(T (&to)[N], const T (&from)[N]) {
    for (size_t i = 0; i < N; ++i) to[i] = from[i];
}

} // namespace

// The member initialisers hold the defaults.
WarpUnit::WarpUnit() = default;

// The member initialisers run before this body, so both preview pointers are already null when the
// assignment deletes them. The base is default-constructed: nothing of the other unit's
// CommandEnabler part is taken over.
WarpUnit::WarpUnit(const WarpUnit& other) : CommandEnabler() {
    *this = other;
}

// Deleting a null pointer does nothing, so a unit without previews needs no check. displacementMap
// is left alone because the unit only borrows it.
WarpUnit::~WarpUnit() {
    delete[] frontPreview_;
    delete[] backPreview_;
}

// Takes the settings from a temporary unit, which lives until the copy is done. It bypasses
// operator=, so the preview buffers stay allocated.
void WarpUnit::setDefaults() {
    copySettingsFrom(WarpUnit());
}

WarpUnit& WarpUnit::operator=(const WarpUnit& other) {
    // Without this test, assigning a unit to itself would throw away its previews although no
    // setting changed.
    if (this == &other) return *this;
    copySettingsFrom(other);
    delete[] frontPreview_;
    delete[] backPreview_;
    // The buffers belonged to the old settings. Nulling the pointers keeps the destructor from
    // freeing them a second time.
    frontPreview_ = backPreview_ = nullptr;
    frontPreviewDirty = backPreviewDirty = true;
    return *this;
}

void WarpUnit::copySettingsFrom(const WarpUnit& o) {
    globLoc = o.globLoc;
    cullFront = o.cullFront;
    cullBack = o.cullBack;
    useRippleControls = o.useRippleControls;
    numWaves = o.numWaves;
    fadeWaves = o.fadeWaves;
    clipLinesWithAlpha = o.clipLinesWithAlpha;
    linesOverlaySurfaces = o.linesOverlaySurfaces;
    linesAreGlassy = o.linesAreGlassy;
    fillsAreGlassy = o.fillsAreGlassy;
    spherifyCustomWidth = o.spherifyCustomWidth;
    spherifyCustomHeight = o.spherifyCustomHeight;
    zClipNear = o.zClipNear;
    zClipFar = o.zClipFar;
    numMotionBlurPasses = o.numMotionBlurPasses;
    useBackAlpha = o.useBackAlpha;
    // Copies the whole array, terminator included, so the order stays a valid string whatever its
    // length.
    std::memcpy(rotOrder, o.rotOrder, sizeof rotOrder);
    transCenter = o.transCenter;
    transPos = o.transPos;
    transRot = o.transRot;
    transScale = o.transScale;
    sizeLeft = o.sizeLeft;
    sizeRight = o.sizeRight;
    sizeTop = o.sizeTop;
    sizeBottom = o.sizeBottom;
    draftGeometryDivisions = o.draftGeometryDivisions;
    bestGeometryDivisions = o.bestGeometryDivisions;
    linesVisible = o.linesVisible;
    lineLayout = o.lineLayout;
    copyArray(lineWidth, o.lineWidth);
    copyArray(lineSpacing, o.lineSpacing);
    copyArray(lineCenter, o.lineCenter);
    copyArray(linePhaseShift, o.linePhaseShift);
    lineRotation = o.lineRotation;
    renderingStyle = o.renderingStyle;
    renderingShading = o.renderingShading;
    copyArray(lineUColor, o.lineUColor);
    copyArray(lineVColor, o.lineVColor);
    copyArray(fillColor, o.fillColor);
    reflectivity = o.reflectivity;
    displacement = o.displacement;
    displacementOffset = o.displacementOffset;
    displacementSmoothness = o.displacementSmoothness;
    displacementChannel = o.displacementChannel;
    displacementRemovePixels = o.displacementRemovePixels;
    displacementRemoveTolerance = o.displacementRemoveTolerance;
    specularSharpness = o.specularSharpness;
    specularBrightness = o.specularBrightness;
    for (int i = 0; i < kInstanceCount; ++i) instances[i] = o.instances[i];
    useCompCamera = o.useCompCamera;
    useCompLights = o.useCompLights;
    showLights = o.showLights;
    cameraMode = o.cameraMode;
    cameraLens = o.cameraLens;
    cameraTumbleLR = o.cameraTumbleLR;
    cameraTumbleUD = o.cameraTumbleUD;
    cameraDistance = o.cameraDistance;
    cameraTarget = o.cameraTarget;
    cameraEye = o.cameraEye;
    cameraRoll = o.cameraRoll;
    copyArray(light1Color, o.light1Color);
    copyArray(light2Color, o.light2Color);
    light1Intensity = o.light1Intensity;
    light2Intensity = o.light2Intensity;
    light1Direction = o.light1Direction;
    light1Elevation = o.light1Elevation;
    light2Direction = o.light2Direction;
    light2Elevation = o.light2Elevation;
    upperCaseRotOrder = o.upperCaseRotOrder;
    useFrontMedia = o.useFrontMedia;
    useBackMedia = o.useBackMedia;
    useReflectionMedia = o.useReflectionMedia;
    useDisplacement = o.useDisplacement;
    // Only the address is copied: both units then refer to the same map, and its owner has to keep
    // it alive for both.
    displacementMap = o.displacementMap;
    useShadowPlane = o.useShadowPlane;
    rebuildPlanes = o.rebuildPlanes;
    layerAspect = o.layerAspect;
    writeMotionBlurPasses = o.writeMotionBlurPasses;
}

// The warps are compared first, and the first mismatch settles the answer. Because of the
// tolerances, equality does not carry over a chain: of three colours 0.0006 apart, neighbours
// match while the outer two, 0.0012 apart, differ.
bool WarpUnit::equals(const WarpUnit& o) const {
    for (int i = 0; i < kInstanceCount; ++i)
        if (!instances[i].equals(o.instances[i])) return false;
    // strcmp stops at the end of the order text, so leftover bytes behind a shorter order do not
    // count. displacementMap is compared by address, not by the contents of the map.
    return globLoc == o.globLoc && cullFront == o.cullFront && cullBack == o.cullBack &&
           useRippleControls == o.useRippleControls && numWaves == o.numWaves && fadeWaves == o.fadeWaves &&
           clipLinesWithAlpha == o.clipLinesWithAlpha && linesOverlaySurfaces == o.linesOverlaySurfaces &&
           linesAreGlassy == o.linesAreGlassy && fillsAreGlassy == o.fillsAreGlassy &&
           spherifyCustomWidth == o.spherifyCustomWidth && spherifyCustomHeight == o.spherifyCustomHeight &&
           zClipNear == o.zClipNear && zClipFar == o.zClipFar && numMotionBlurPasses == o.numMotionBlurPasses &&
           useBackAlpha == o.useBackAlpha && std::strcmp(rotOrder, o.rotOrder) == 0 &&
           !Vector3::differs(transCenter, o.transCenter) && !Vector3::differs(transPos, o.transPos) &&
           !Vector3::differs(transRot, o.transRot) && !Vector3::differs(transScale, o.transScale) &&
           sizeLeft == o.sizeLeft && sizeRight == o.sizeRight && sizeTop == o.sizeTop && sizeBottom == o.sizeBottom &&
           draftGeometryDivisions == o.draftGeometryDivisions && bestGeometryDivisions == o.bestGeometryDivisions &&
           linesVisible == o.linesVisible && lineLayout == o.lineLayout && pairsMatch(lineWidth, o.lineWidth) &&
           pairsMatch(lineSpacing, o.lineSpacing) && pairsMatch(lineCenter, o.lineCenter) &&
           pairsMatch(linePhaseShift, o.linePhaseShift) && lineRotation == o.lineRotation &&
           renderingStyle == o.renderingStyle && renderingShading == o.renderingShading &&
           colorsMatch(lineUColor, o.lineUColor) && colorsMatch(lineVColor, o.lineVColor) &&
           colorsMatch(fillColor, o.fillColor) && reflectivity == o.reflectivity && displacement == o.displacement &&
           displacementOffset == o.displacementOffset && displacementSmoothness == o.displacementSmoothness &&
           displacementChannel == o.displacementChannel && displacementRemovePixels == o.displacementRemovePixels &&
           displacementRemoveTolerance == o.displacementRemoveTolerance && specularSharpness == o.specularSharpness &&
           specularBrightness == o.specularBrightness && useCompCamera == o.useCompCamera &&
           useCompLights == o.useCompLights && showLights == o.showLights && cameraMode == o.cameraMode &&
           cameraLens == o.cameraLens && cameraTumbleLR == o.cameraTumbleLR && cameraTumbleUD == o.cameraTumbleUD &&
           cameraDistance == o.cameraDistance && !Vector3::differs(cameraTarget, o.cameraTarget) &&
           !Vector3::differs(cameraEye, o.cameraEye) && cameraRoll == o.cameraRoll &&
           colorsMatch(light1Color, o.light1Color) && colorsMatch(light2Color, o.light2Color) &&
           light1Intensity == o.light1Intensity && light2Intensity == o.light2Intensity &&
           light1Direction == o.light1Direction && light1Elevation == o.light1Elevation &&
           light2Direction == o.light2Direction && light2Elevation == o.light2Elevation &&
           upperCaseRotOrder == o.upperCaseRotOrder && useFrontMedia == o.useFrontMedia &&
           useBackMedia == o.useBackMedia && useReflectionMedia == o.useReflectionMedia &&
           useDisplacement == o.useDisplacement && displacementMap == o.displacementMap &&
           useShadowPlane == o.useShadowPlane && rebuildPlanes == o.rebuildPlanes && layerAspect == o.layerAspect &&
           writeMotionBlurPasses == o.writeMotionBlurPasses;
}
