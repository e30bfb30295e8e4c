// The settings of one draw or render: the camera looked through, the pixel sizes of the view and the frame,
// the render method and its quality settings, what the OpenGL drawing shows, the background, the palette of
// the drawing's colours and the host's time callbacks. A plain value: the renderer keeps one as its output
// settings, each view keeps its own, and every draw works on a copy.
#pragma once

#include "foundation/AString.h"
#include "foundation/DynArray.h"
#include "foundation/Matrix4.h"
#include "foundation/NameRef.h"
#include "foundation/Point2D.h"
#include "foundation/RGBAColor.h"
#include "foundation/Transform.h"
#include "foundation/Vector3.h"
#include "platform/gl/WinGL.h"
#include "toolkit/ovRect.h"

#include <cstdint>

class ViewDisplayState {
public:
    // The drawing's colours, in palette order.
    enum PaletteColor {
        kCameraIconColor,
        kWireColor,
        kOtherSelectionColor,
        kFirstSelectionColor,
        kAncestorSelectedMarkColor,
        kAncestorSelectedColor,
        kPathPointHighlightColor,
        kPathPointColor,
        kPathLineHighlightColor,
        kPathLineColor,
        kSpareColor11,
        kSpareColor12,
        kAxisColor,
        kFloorColor,
        kFloorAxisColor,
        kGrid2DColor,
        kGrid2DAxisColor,
        kSketchColor,
        kAnchorColor,
        kAnchorSelectedColor,
        kHandlePointColor,
        kHandlePointSelectedColor,
        kHandleLineColor,
        kHandleLineSelectedColor,
        kOutlineColor,
        kOutlineSelectedColor,
        kOutlineSelectedOtherColor,
        kOutlineHighlightColor,
        kOutlineHiddenSelectedColor,
        kOutlineHiddenOtherColor,
        kSliderBarColor,
        kSliderKnobColor,
        kPath3DColor,
        kSpareColor34,
        kSpareColor35,
        kPaletteSize
    };
    static constexpr int kSliderCount = 5;
    static constexpr int kListGrowStep = 10;
    // Render methods: the software renderer, OpenGL, hidden line and vector; 1 and 3 take the software road.
    enum RenderMethod { kRenderSoftware = 1, kRenderOpenGL = 2, kRenderHiddenLine = 3, kRenderVector = 4 };

    using SetTimeCallback = void (*)(double seconds, void* data);
    using GetTimeCallback = double (*)(void* data);

    ViewDisplayState();
    // Copies every field: texts and lists element by element, names as new references to the same entries.
    ViewDisplayState(const ViewDisplayState& other) = default;
    ViewDisplayState& operator=(const ViewDisplayState& other) = default;
    ~ViewDisplayState() = default;

    // Every field back to its default; the member lists are emptied (their storage kept), the edit member and
    // the background picture released; the edit box's corners and centre stay as they are.
    void reset();
    // Empties the four member lists (freeing their storage), clears the list marks and releases the edit
    // member and the background picture.
    void clearLists();

    // The settings whose keywords carry rules of their own.
    // Values <= 0 mean 1.
    void setRenderMethod(int method) { renderMethod = method <= 0 ? 1 : method; }
    void setRenderWhat(int what) { renderWhat = what <= 0 ? 1 : what; }
    // Values <= 0 mean 4 (whole frames).
    void setRenderFields(int fields) { renderFields = fields <= 0 ? 4 : fields; }
    // Presets 1..10; values <= 0 mean preset 1, values above 10 leave the aspect unchanged.
    void setPixelAspectPreset(int preset);
    // Levels 1..17 set the supersampling factor and the softness together; any other level is 1 and 0.
    void setAntiAliasLevel(int level);
    void setMotionBlurShutterDegrees(double degrees) { motionBlurShutter = degrees / 360.0; }
    // The alpha is always 1.
    void setBackgroundColor(const RGBAColor& color);
    // Whether the render takes the software road (render methods 1 and 3).
    bool usesSoftwareRoad() const { return renderMethod == kRenderSoftware || renderMethod == kRenderHiddenLine; }

    RGBAColor& color(PaletteColor which) { return palette[which]; }
    const RGBAColor& color(PaletteColor which) const { return palette[which]; }

    // ---- selection of what is drawn ----
    AString viewName;
    AString cameraName;
    bool useMemberLists;
    DynArray<NameRef> drawMembers{0, kListGrowStep};
    DynArray<uint8_t> drawMemberNoPoints{0, kListGrowStep};
    DynArray<NameRef> ghostMembers{0, kListGrowStep};
    DynArray<uint8_t> ghostMemberNoPoints{0, kListGrowStep};
    bool showTextNullAids;
    bool profileVertical;
    bool profileMode;
    bool profileOutline;
    bool listFlag;
    int listMark;
    Matrix4 viewMatrices[4];
    bool profileEditMode;
    bool profileEditFlag;
    int profileEditMark;

    // ---- render settings ----
    int renderMethod;
    int renderWhat;
    int renderFields;
    bool finalOutput;
    bool glContextOption;
    bool finalShadingFlag;
    bool drawHiddenMembers;
    double viewWidth, viewHeight;
    double frameWidth, frameHeight;
    double pixelAspect;
    bool fitCameraAspect;
    bool useCameraLens;
    bool ignoreAlphaMask;
    double readbackScaleX, readbackScaleY;
    bool regionEnabled;
    ovRect region;
    // Supersamples per pixel side, 1 to 5.
    int antiAliasFactor;
    double jitterX, jitterY;
    int motionBlurPasses;
    double motionBlurShutter;
    double motionBlurOffset;
    // Grid side of the OpenGL road's depth-of-field passes; 1 or less draws without depth of field.
    int depthOfFieldPasses;
    int glSamples;
    bool unpremultiplyPixels;
    bool unpremultiplyResult;
    bool reservedRenderFlag;
    bool pollDuringRender;
    bool renderShadows;
    int shadowQuality;
    bool shadowsHaveTransparency;
    bool rayTraceShadows;
    int numShadowRays;
    int ambientOcclusion;
    int numAmbientRays;
    double ambientDistance;
    double ambientDarkness;
    double antiAliasSoftness;
    bool rasterSceneFlag;
    bool renderSelectionOnly;
    // Whether OpenGL renders may use pbuffers, and framebuffer objects, for their offscreen pictures.
    bool useOffscreen;
    bool useFramebuffer;

    // ---- display options of the OpenGL drawing ----
    AString noticeText;
    HGLRC glContext;
    HDC glDevice;
    bool drawFlagA, drawFlagB;
    bool clearBackground;
    bool refreshGeometry;
    bool drawFlagC;
    bool smoothTextures;
    bool drawFlagD;
    bool showModeBorder;
    // 0 wire, 1 shaded, 2 shaded with textures.
    int shadingMode;
    bool showBoundingBoxes, showFrameGuides, showSceneAids, showNullAxes, showPivotAxes, showLightIcons, showCameraIcon,
        showMotionPaths, showViewBorder, thickViewBorder;
    int viewBorderWidth;
    bool isActiveView;
    bool showBusyCursor;
    bool flatLayout, noOpacityStipple, editor2DMode, showSelectionName, showViewName, showPlayingNotice;
    AString titleText;
    bool showCurvePoints, hideCurveHandles;
    int activePointGroup;
    bool showEditBox;
    int infoPanelX, infoPanelY;
    AString sliderLabel[kSliderCount];
    // -1 marks an absent slider.
    double sliderValue[kSliderCount];
    bool showConvertCheckbox, convertChecked;
    Matrix4 editBoxMatrix;
    Vector3 editBoxCorners[8];
    Vector3 editBoxCenter;
    NameRef editMember;
    int editIndex;
    DynArray<Point2D> sketchPoints;
    bool showPath3D;
    DynArray<Vector3> path3DPoints;
    DynArray<RGBAColor> path3DColors;
    DynArray<Vector3> extraPoints;
    bool showWindInfo;
    Vector3 windDirection;
    double windSpeed;
    double editorSelectedOpacity, editorOpacity;
    double unitsPerPixel;
    double viewLeft, viewRight, viewBottom, viewTop;
    // 1 points, 2 lines, 3 both, 4 none.
    int motionPathMode;
    bool pathsWhilePlaying;
    bool showFloor;
    double floorHeight, floorExtent, floorSpacing;
    bool opaqueLetterbox;
    int letterboxX, letterboxY;

    // ---- background ----
    RGBAColor backgroundColor;
    RGBAColor clearColor;
    bool showBackgroundPicture;
    bool backgroundPictureReady;
    // An image map of the scene.
    NameRef backgroundPicture;
    int backgroundPictureWidth, backgroundPictureHeight;
    Transform backgroundPictureTransform{"trs", "xyz"};
    double backgroundPictureOpacity;
    bool backgroundPictureOnCamera;
    bool showGrid2D;
    double grid2DSpacing, grid2DAlpha;
    int cursorBoxX, cursorBoxY, cursorBoxWidth, cursorBoxHeight;
    int marqueeX0, marqueeY0, marqueeX1, marqueeY1;

    // ---- overlay guides ----
    bool showCheckerboard, gridActionSafe, gridTitleSafe, gridLowerThird, gridUpperThird, grid12Field,
        grid4x3Inside16x9;

    RGBAColor palette[kPaletteSize];

    // ---- the host's frame time ----
    SetTimeCallback setTimeCallback;
    GetTimeCallback getTimeCallback;
    void* timeCallbackData;

private:
    void resetPalette();
};
