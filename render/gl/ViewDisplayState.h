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

class SceneX;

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

    // The camera looked through and how its picture is fitted.
    struct Camera {
        AString name;
        Matrix4 viewMatrices[4];
        bool fitAspect = false;
        bool useLens = true;
    };
    // How finely, with which effects and on how many threads a frame is rendered.
    struct Quality {
        // Supersamples per pixel side, 1 to 5.
        int antiAliasFactor = 3;
        double antiAliasSoftness = 0.0;
        int motionBlurPasses = 1;
        double motionBlurShutter = 0.5;
        double motionBlurOffset = 0.0;
        // Grid side of the OpenGL road's depth-of-field passes; 1 or less draws without depth of field.
        int depthOfFieldPasses = 1;
        int glSamples = 1;
        // Whether lights' shadow maps are built and darken what they light ("RenderShadows").
        bool renderShadows = false;
        int shadowQuality = 1024;
        bool shadowsHaveTransparency = false;
        bool rayTraceShadows = false;
        int numShadowRays = 36;
        int ambientOcclusion = 1;
        int numAmbientRays = 16;
        double ambientDistance = 20.0;
        double ambientDarkness = 0.8;
        // Whether the software road renders on several worker threads ("MultiThreadedRendering"), and on how
        // many: 0 takes the OpenMP run time's maximum.
        bool multiThreadedRendering = true;
        int renderThreadCount = 0;
    };
    // The drawing's colours, in palette order; a new palette holds the defaults.
    struct Palette {
        Palette();
        RGBAColor colors[kPaletteSize];
    };

    // Copies every field: texts and lists element by element, names as new references to the same entries.
    ViewDisplayState() = default;
    ViewDisplayState(const ViewDisplayState& other) = default;
    ViewDisplayState& operator=(const ViewDisplayState& other) = default;
    ~ViewDisplayState() = default;

    // Every field back to its default; the member lists are emptied, the edit member and the background picture
    // released; the edit box's corners and centre and the host's time callbacks stay as they are.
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
    void setMotionBlurShutterDegrees(double degrees) { quality.motionBlurShutter = degrees / 360.0; }
    // The alpha is always 1.
    void setBackgroundColor(const RGBAColor& color);
    // Whether the render takes the software road (render methods 1 and 3).
    bool usesSoftwareRoad() const { return renderMethod == kRenderSoftware || renderMethod == kRenderHiddenLine; }

    RGBAColor& color(PaletteColor which) { return palette.colors[which]; }
    const RGBAColor& color(PaletteColor which) const { return palette.colors[which]; }

    Camera camera;
    Quality quality;
    Palette palette;

    // ---- selection of what is drawn ----
    AString viewName;
    bool useMemberLists = false;
    DynArray<NameRef> drawMembers{0, kListGrowStep};
    DynArray<uint8_t> drawMemberNoPoints{0, kListGrowStep};
    DynArray<NameRef> ghostMembers{0, kListGrowStep};
    DynArray<uint8_t> ghostMemberNoPoints{0, kListGrowStep};
    bool showTextNullAids = false;
    bool profileVertical = true;
    bool profileMode = false;
    bool profileOutline = false;
    bool listFlag = false;
    int listMark = 0;
    bool profileEditMode = false;
    bool profileEditFlag = false;
    int profileEditMark = 0;

    // ---- render settings ----
    int renderMethod = kRenderSoftware;
    int renderWhat = 1;
    int renderFields = 4;
    bool finalOutput = false;
    bool glContextOption = false;
    bool finalShadingFlag = false;
    bool drawHiddenMembers = false;
    double viewWidth = 512.0, viewHeight = 512.0;
    double frameWidth = 512.0, frameHeight = 512.0;
    double pixelAspect = 1.0;
    bool ignoreAlphaMask = false;
    double readbackScaleX = 1.0, readbackScaleY = 1.0;
    bool regionEnabled = false;
    ovRect region = ovRect(0, 0, 0, 0);
    double jitterX = 0.0, jitterY = 0.0;
    bool unpremultiplyPixels = false;
    bool unpremultiplyResult = true;
    // The rendered picture carries a shadow plane (one double a pixel, zeroed), which the software road fills
    // with the shadow each pixel receives: what a composite over another picture darkens it by.
    bool shadowPlane = false;
    bool reservedRenderFlag = false;
    bool pollDuringRender = false;
    bool rasterSceneFlag = true;
    bool renderSelectionOnly = false;
    // Whether OpenGL renders may use pbuffers, and framebuffer objects, for their offscreen pictures.
    bool useOffscreen = true;
    bool useFramebuffer = true;

    // ---- display options of the OpenGL drawing ----
    AString noticeText;
    HGLRC glContext = nullptr;
    HDC glDevice = nullptr;
    bool drawFlagA = true, drawFlagB = true;
    bool clearBackground = true;
    bool refreshGeometry = true;
    bool drawFlagC = false;
    bool smoothTextures = true;
    bool drawFlagD = true;
    bool showModeBorder = false;
    // 0 wire, 1 shaded, 2 shaded with textures.
    int shadingMode = 2;
    bool showBoundingBoxes = false, showFrameGuides = false, showSceneAids = false, showNullAxes = false,
         showPivotAxes = false, showLightIcons = false, showCameraIcon = false, showMotionPaths = false,
         showViewBorder = false, thickViewBorder = false;
    int viewBorderWidth = 5;
    bool isActiveView = false;
    bool showBusyCursor = false;
    // The scene whose "defaultMtl" shades surfaces without a material when their own scene has none (the
    // application's current scene); null for none.
    SceneX* materialFallbackScene = nullptr;
    bool flatLayout = false, noOpacityStipple = false, editor2DMode = false, showSelectionName = false,
         showViewName = false, showPlayingNotice = false;
    AString titleText;
    bool showCurvePoints = false, hideCurveHandles = false;
    int activePointGroup = -1;
    bool showEditBox = false;
    int infoPanelX = 0, infoPanelY = 0;
    AString sliderLabel[kSliderCount];
    // -1 marks an absent slider.
    double sliderValue[kSliderCount] = {-1.0, -1.0, -1.0, -1.0, -1.0};
    bool showConvertCheckbox = false, convertChecked = false;
    Matrix4 editBoxMatrix;
    Vector3 editBoxCorners[8];
    Vector3 editBoxCenter;
    NameRef editMember;
    int editIndex = -1;
    DynArray<Point2D> sketchPoints;
    bool showPath3D = false;
    DynArray<Vector3> path3DPoints;
    DynArray<RGBAColor> path3DColors;
    DynArray<Vector3> extraPoints;
    bool showWindInfo = false;
    Vector3 windDirection;
    double windSpeed = 0.0;
    double editorSelectedOpacity = 0.5, editorOpacity = 0.25;
    double unitsPerPixel = 1.0;
    double viewLeft = 0.0, viewRight = 0.0, viewBottom = 0.0, viewTop = 0.0;
    // 1 points, 2 lines, 3 both, 4 none.
    int motionPathMode = 3;
    bool pathsWhilePlaying = false;
    bool showFloor = true;
    double floorHeight = 0.0, floorExtent = 1200.0, floorSpacing = 20.0;
    bool opaqueLetterbox = false;
    int letterboxX = 0, letterboxY = 0;

    // ---- background ----
    RGBAColor backgroundColor{0.9f, 0.9f, 0.9f, 1.0f};
    RGBAColor clearColor{0.9f, 0.9f, 0.9f, 1.0f};
    bool showBackgroundPicture = true;
    bool backgroundPictureReady = false;
    // An image map of the scene.
    NameRef backgroundPicture;
    int backgroundPictureWidth = 0, backgroundPictureHeight = 0;
    Transform backgroundPictureTransform{"trs", "xyz"};
    double backgroundPictureOpacity = 1.0;
    bool backgroundPictureOnCamera = true;
    bool showGrid2D = false;
    double grid2DSpacing = 20.0, grid2DAlpha = 0.25;
    int cursorBoxX = -1, cursorBoxY = -1, cursorBoxWidth = -1, cursorBoxHeight = -1;
    int marqueeX0 = -1, marqueeY0 = -1, marqueeX1 = -1, marqueeY1 = -1;

    // ---- overlay guides ----
    bool showCheckerboard = false, gridActionSafe = false, gridTitleSafe = false, gridLowerThird = false,
         gridUpperThird = false, grid12Field = false, grid4x3Inside16x9 = false;

    // ---- the host's frame time ----
    SetTimeCallback setTimeCallback = nullptr;
    GetTimeCallback getTimeCallback = nullptr;
    void* timeCallbackData = nullptr;
};
