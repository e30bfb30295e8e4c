/*
 * Gives a display state its default values and translates the numbered aspect and anti-alias
 * choices into settings. The constructor and later callers share one reset, so a new state and a
 * reused one start alike, except for the time callbacks, which only the constructor clears. The
 * reset ends by rebuilding the palette, which can also be restored alone. Code that prepares a
 * state for a particular draw resets it first and then overrides single values, because a reset
 * afterwards would undo them.
 */
#include "render/ViewDisplayState.h"

#include <initializer_list>

namespace {

// The pixel aspects of presets 1 to 10.
constexpr double kPixelAspectPresets[10] = {1.0, 0.9, 1.2, 1.07, 1.42, 1.33, 1.5, 2.0, 0.95, 1.9};
// Softness of the four anti-alias levels that share one supersampling factor.
constexpr double kAntiAliasSoftness[4] = {0.0, 0.6, 1.0, 1.5};

} // namespace

// The callback pointers are cleared here because reset() does not touch them: callbacks installed
// later survive a reset. The palette is zeroed first and gets its real colours through reset().
ViewDisplayState::ViewDisplayState()
    : palette{}, setTimeCallback(nullptr), getTimeCallback(nullptr), timeCallbackData(nullptr) {
    reset();
}

// A narrower clean-up than reset(): it lets go of the listed members, the edited member and the
// background picture, and leaves view size, quality and colours alone. useMemberLists keeps its
// value, so a state that uses lists goes on doing so with empty ones.
void ViewDisplayState::clearLists() {
    drawMembers.clear();
    drawMemberNoPoints.clear();
    ghostMembers.clear();
    ghostMemberNoPoints.clear();
    listMark = 0;
    profileEditMark = 0;
    editMember.release();
    backgroundPicture.release();
}

void ViewDisplayState::setPixelAspectPreset(int preset) {
    // Too high a preset keeps the current aspect, whereas zero and negative ones are treated as
    // preset 1 and set 1.0. Without these two guards the subscript below would leave the table.
    if (preset > 10) return;
    pixelAspect = kPixelAspectPresets[preset <= 0 ? 0 : preset - 1];
}

void ViewDisplayState::setAntiAliasLevel(int level) {
    // Levels outside 2 to 17 switch supersampling off and clear the softness, so no value of an
    // earlier level stays behind.
    if (level < 2 || level > 17) {
        antiAliasFactor = 1;
        antiAliasSoftness = 0.0;
        return;
    }
    // Four levels share a factor and differ in softness: level 8 gives 2 + 6 / 4 = 3 and entry 6 %
    // 4 = 2, a softness of 1.0.
    antiAliasFactor = 2 + (level - 2) / 4;
    antiAliasSoftness = kAntiAliasSoftness[(level - 2) % 4];
}

// The alpha of the given colour is ignored and the background is made opaque. clearColor is not
// updated, so a caller that clears to the background has to copy it over.
void ViewDisplayState::setBackgroundColor(const RGBAColor& color) {
    backgroundColor = color;
    backgroundColor.a = 1.0f;
}

// Writes the defaults field by field, so a newly added field needs a line here as well, or a
// reused state carries its old value into the next draw.
void ViewDisplayState::reset() {
    viewName.assignCString("");
    cameraName.assignCString("");
    useMemberLists = false;
    // The lists keep their storage; the names they held are let go.
    for (DynArray<NameRef>* list : {&drawMembers, &ghostMembers}) {
        // The names are released while count() still covers them; with the count set to zero
        // first, this loop would not run.
        for (int i = 0; i < list->count(); ++i) (*list)[i].release();
        list->setCount(0);
    }
    drawMemberNoPoints.setCount(0);
    ghostMemberNoPoints.setCount(0);
    showTextNullAids = false;
    profileVertical = true;
    profileMode = false;
    profileOutline = false;
    listFlag = false;
    listMark = 0;
    for (Matrix4& m : viewMatrices) m.setIdentity();
    profileEditMode = false;
    profileEditFlag = false;
    profileEditMark = 0;

    // The software road is the default; a set-up for OpenGL has to choose its method after the
    // reset.
    renderMethod = kRenderSoftware;
    renderWhat = 1;
    renderFields = 4;
    finalOutput = false;
    glContextOption = false;
    finalShadingFlag = false;
    drawHiddenMembers = false;
    // A placeholder square until a set-up writes the real size. View and frame sizes are separate
    // fields, and some set-ups replace only the view's.
    viewWidth = viewHeight = 512.0;
    frameWidth = frameHeight = 512.0;
    pixelAspect = 1.0;
    fitCameraAspect = false;
    useCameraLens = true;
    ignoreAlphaMask = false;
    readbackScaleX = readbackScaleY = 1.0;
    regionEnabled = false;
    region = ovRect(0, 0, 0, 0);
    // With the softness of 0.0 set further down this equals anti-alias level 6, since 2 + (6 - 2)
    // / 4 = 3 and (6 - 2) % 4 = 0.
    antiAliasFactor = 3;
    jitterX = jitterY = 0.0;
    motionBlurPasses = 1;
    motionBlurShutter = 0.5;
    motionBlurOffset = 0.0;
    depthOfFieldPasses = 1;
    glSamples = 1;
    unpremultiplyPixels = false;
    unpremultiplyResult = true;
    reservedRenderFlag = false;
    pollDuringRender = false;
    renderShadows = false;
    shadowQuality = 1024;
    shadowsHaveTransparency = false;
    rayTraceShadows = false;
    numShadowRays = 36;
    ambientOcclusion = 1;
    numAmbientRays = 16;
    ambientDistance = 20.0;
    ambientDarkness = 0.8;
    antiAliasSoftness = 0.0;
    rasterSceneFlag = true;
    renderSelectionOnly = false;
    useOffscreen = true;
    useFramebuffer = true;

    noticeText.assignCString("");
    // A context or device assigned before the reset is forgotten, so a caller that draws through
    // them assigns them afterwards.
    glContext = nullptr;
    glDevice = nullptr;
    drawFlagA = drawFlagB = true;
    clearBackground = true;
    refreshGeometry = true;
    drawFlagC = false;
    smoothTextures = true;
    drawFlagD = true;
    showModeBorder = false;
    shadingMode = 2;
    showBoundingBoxes = showFrameGuides = showSceneAids = showNullAxes = showPivotAxes = showLightIcons = false;
    showCameraIcon = showMotionPaths = showViewBorder = thickViewBorder = false;
    viewBorderWidth = 5;
    isActiveView = false;
    showBusyCursor = false;
    flatLayout = noOpacityStipple = editor2DMode = showSelectionName = showViewName = showPlayingNotice = false;
    titleText.assignCString("");
    showCurvePoints = hideCurveHandles = false;
    activePointGroup = -1;
    showEditBox = false;
    infoPanelX = infoPanelY = 0;
    for (int i = 0; i < kSliderCount; ++i) {
        sliderLabel[i].assignCString("");
        sliderValue[i] = -1.0;
    }
    showConvertCheckbox = convertChecked = false;
    editBoxMatrix.setIdentity();
    // The member and its index are cleared together, so no index is left that refers to a member
    // already let go.
    editMember.release();
    editIndex = -1;
    sketchPoints.setCount(0);
    showPath3D = false;
    path3DPoints.setCount(0);
    path3DColors.setCount(0);
    extraPoints.setCount(0);
    showWindInfo = false;
    windDirection = Vector3();
    windSpeed = 0.0;
    editorSelectedOpacity = 0.5;
    editorOpacity = 0.25;
    unitsPerPixel = 1.0;
    viewLeft = viewRight = viewBottom = viewTop = 0.0;
    motionPathMode = 3;
    pathsWhilePlaying = false;
    showFloor = true;
    floorHeight = 0.0;
    floorExtent = 1200.0;
    floorSpacing = 20.0;
    opaqueLetterbox = false;
    letterboxX = letterboxY = 0;

    backgroundColor = RGBAColor{0.9f, 0.9f, 0.9f, 1.0f};
    // Has to follow the assignment above, since it copies the value: both start as opaque light
    // grey.
    clearColor = backgroundColor;
    showBackgroundPicture = true;
    // The flag, the picture and its size go back together; a flag left true would announce a
    // picture that has just been released.
    backgroundPictureReady = false;
    backgroundPicture.release();
    backgroundPictureWidth = backgroundPictureHeight = 0;
    backgroundPictureTransform = Transform("trs", "xyz");
    backgroundPictureOpacity = 1.0;
    backgroundPictureOnCamera = true;
    showGrid2D = false;
    grid2DSpacing = 20.0;
    grid2DAlpha = 0.25;
    cursorBoxX = cursorBoxY = cursorBoxWidth = cursorBoxHeight = -1;
    marqueeX0 = marqueeY0 = marqueeX1 = marqueeY1 = -1;

    showCheckerboard = gridActionSafe = gridTitleSafe = gridLowerThird = gridUpperThird = grid12Field =
        grid4x3Inside16x9 = false;

    // Colours changed by a user or a caller are lost at this point, so custom ones are applied
    // after a reset.
    resetPalette();
}

// Touches nothing but the palette, so the default colours can be brought back without losing the
// other settings.
void ViewDisplayState::resetPalette() {
    const RGBAColor wire{0.0f, 0.0f, 0.0f, 1.0f};
    const RGBAColor firstSelection{0.825f, 0.106f, 0.096f, 1.0f};
    // Several outline entries are built from this red, so changing the first selection colour
    // shifts them too. With 0.825, the green of "outline selected other" becomes 0.75 * 0.825,
    // about 0.619.
    const float selectionRed = firstSelection.r;
    // The position in this list is the palette index, so entries, spares included, must keep their
    // order. An entry too many does not compile, but one too few does, and leaves the last colour
    // as transparent black.
    const RGBAColor colors[kPaletteSize] = {
        firstSelection,                             // camera icon
        wire,                                       // wire
        {0.0f, 1.0f, 0.0f, 1.0f},                   // other selection
        firstSelection,                             // first selection
        {0.47f, 0.416f, 0.84f, 1.0f},               // ancestor selected mark
        {0.47f, 0.416f, 0.84f, 1.0f},               // ancestor selected
        {0.0f, 0.0f, 1.0f, 0.5f},                   // path point highlight
        {1.0f, 0.0f, 0.0f, 0.5f},                   // path point
        {0.7f, 0.7f, 1.0f, 0.5f},                   // path line highlight
        {1.0f, 0.7f, 0.7f, 0.5f},                   // path line
        {0.75f, 0.75f, 1.0f, 0.5f},                 // spare
        {0.0f, 0.5f, 0.0f, 1.0f},                   // spare
        {1.0f, 0.0f, 0.0f, 1.0f},                   // axis
        {0.8f, 0.8f, 0.8f, 1.0f},                   // floor
        {0.5f, 0.5f, 0.5f, 1.0f},                   // floor axis
        {0.1f, 0.1f, 0.1f, 1.0f},                   // 2D grid
        {0.5f, 0.5f, 0.5f, 1.0f},                   // 2D grid axis
        {1.0f, 0.5f, 0.5f, 1.0f},                   // sketch
        {0.25f, 0.25f, 0.25f, 1.0f},                // anchor
        {0.5f, 0.5f, 0.25f, 1.0f},                  // anchor selected
        {0.45f, 0.45f, 0.45f, 1.0f},                // handle point
        {0.7f, 0.7f, 0.45f, 1.0f},                  // handle point selected
        {0.35f, 0.35f, 0.35f, 1.0f},                // handle line
        {0.6f, 0.6f, 0.35f, 1.0f},                  // handle line selected
        wire,                                       // outline
        {selectionRed, 0.75f, 0.25f, 1.0f},         // outline selected
        {0.25f, 0.75f * selectionRed, 0.25f, 1.0f}, // outline selected other
        {wire.r, wire.g, 0.25f, 1.0f},              // outline highlight
        {selectionRed, 0.75f, 0.5f, 1.0f},          // outline hidden selected
        {0.25f, selectionRed, 0.5f, 1.0f},          // outline hidden other
        firstSelection,                             // slider bar
        {0.5f, 0.0f, 0.0f, 1.0f},                   // slider knob
        {1.0f, 1.0f, 0.0f, 1.0f},                   // 3D path
        {0.0f, 0.5f, 0.0f, 1.0f},                   // spare
        {0.25f, 0.5f, 0.25f, 1.0f},                 // spare
    };
    for (int i = 0; i < kPaletteSize; ++i) palette[i] = colors[i];
}
