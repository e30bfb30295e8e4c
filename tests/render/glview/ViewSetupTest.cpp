// The start of an OpenGL scene draw: letterbox, guide colours, clearing, aspect and lights.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GLViewTestSupport.h"
#include "RenderGLTestSupport.h"
#include "foundation/LastErrorText.h"
#include "render/gl/GLBackgroundPicture.h"
#include "render/gl/GLViewSetup.h"
#include "render/gl/GuideColors.h"
#include "render/gl/ViewDisplayState.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"
#include "shading/LightX.h"

namespace {

// Draws small scenes into a 64 x 64 view through the view set-up calls, then compares pixels,
// OpenGL state, margins and guide colours with values worked out by hand. Tests on the fixture
// mostly fill a ViewDisplayState, clear with glInitFrame, load the camera with glSetupCamera, and
// only then add lights, geometry or the background picture. That order matters because clearing
// wipes earlier drawing and lights are placed through the modelview matrix current at the time.
// glSetupCamera also writes back into the state (the letterbox margins) and into the camera
// (aspect and frustum planes). Pixels come back as four floats each, row 0 at the bottom.
constexpr int kSize = 64;

// Inclusive pixel bounds that start inverted, so the first lit pixel sets all four through min and
// max. If nothing is lit, left stays 64 and right -1, which no visible extent matches.
struct Silhouette {
    int left = kSize, right = -1, bottom = kSize, top = -1;
};

std::vector<float> readView() {
    return glview::readView(kSize);
}

// Judges a pixel by its red channel alone, so the shape must be drawn with red above 0.5 over
// something darker.
Silhouette litPixels(const std::vector<float>& pixels) {
    Silhouette s;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (pixels[(y * kSize + x) * 4] > 0.5f) {
                s.left = std::min(s.left, x);
                s.right = std::max(s.right, x);
                s.bottom = std::min(s.bottom, y);
                s.top = std::max(s.top, y);
            }
    return s;
}

// The pixel columns (or rows) whose centres fall inside a projected extent, given in NDC.
void coveredPixels(double lo, double hi, int& first, int& last) {
    // Pixel i has its centre at i + 0.5, and NDC x maps to (x + 1) x 32. For -0.606 to 0.606 that
    // is 12.61 to 51.39; less 0.5 and rounded inwards, the columns are 13 to 50.
    first = static_cast<int>(std::ceil((lo + 1.0) * kSize / 2.0 - 0.5));
    last = static_cast<int>(std::floor((hi + 1.0) * kSize / 2.0 - 0.5));
}

void drawCube(double half) {
    const double c[8][3] = {{-half, -half, -half}, {half, -half, -half}, {half, half, -half}, {-half, half, -half},
                            {-half, -half, half},  {half, -half, half},  {half, half, half},  {-half, half, half}};
    // Corners run counter-clockwise seen from outside; 4, 5, 6, 7 is the +z face, the one nearest
    // the camera.
    const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {2, 3, 7, 6}, {1, 2, 6, 5}, {0, 4, 7, 3}};
    glBegin(GL_QUADS);
    for (const auto& face : faces)
        for (int i : face) glVertex3dv(c[i]);
    glEnd();
}

Bounds3 box(const Vector3& low, const Vector3& high) {
    Bounds3 b;
    b.extendByPoint(low);
    b.extendByPoint(high);
    return b;
}

ViewDisplayState squareView() {
    return glview::squareView(kSize);
}

class ViewSetupTest : public rendergl::SharedGroupTest {
protected:
    void SetUp() override {
        // The base set-up comes first because glViewport needs a current context.
        rendergl::SharedGroupTest::SetUp();
        glViewport(0, 0, kSize, kSize);
    }
    // gtest builds a new fixture object for each test, so cameras and lights made in one test do
    // not appear in the scene of the next.
    SceneX scene;
};

// The expected margins are for one bar: horizontal is the width of each side bar, vertical the
// height of the top and of the bottom bar.
struct MarginCase {
    double viewWidth, viewHeight, frameWidth, frameHeight, pixelAspect;
    int horizontal, vertical;
};

} // namespace

TEST(LetterboxMargins, FitTheFrameAspectIntoTheView) {
    // The pixel aspect case worked through: the frame is 486 x (720 / 486) x 0.9 = 648 wide,
    // leaving (720 - 648) / 2 = 36 on each side.
    const MarginCase cases[] = {
        {800, 400, 640, 480, 1.0, 133, 0},     // wider view: trunc((800 - trunc(533.3)) / 2)
        {400, 800, 640, 480, 1.0, 0, 250},     // taller view: trunc((800 - trunc(300)) / 2)
        {1333, 1000, 26670, 20000, 1.0, 0, 0}, // aspects 1.333 and 1.3335 differ by less than 0.001
        {720, 486, 720, 486, 0.9, 36, 0},      // the pixel aspect narrows the frame
        {101, 100, 100, 100, 1.0, 0, 0},       // a difference of 0.01 gives trunc(0.5) = 0
    };
    for (const MarginCase& c : cases) {
        ViewDisplayState state;
        state.viewWidth = c.viewWidth;
        state.viewHeight = c.viewHeight;
        state.frameWidth = c.frameWidth;
        state.frameHeight = c.frameHeight;
        state.pixelAspect = c.pixelAspect;
        // Starting at -1 shows that both margins are written even when they are 0.
        int h = -1, v = -1;
        letterboxMargins(state, h, v);
        EXPECT_EQ(h, c.horizontal) << c.viewWidth << "x" << c.viewHeight;
        EXPECT_EQ(v, c.vertical) << c.viewWidth << "x" << c.viewHeight;
    }
}

TEST(GuideColors, FollowTheLuminanceOfTheBackground) {
    const RGBAColor dark{0.1f, 0.1f, 0.1f, 0.5f}, light{0.9f, 0.8f, 0.7f, 1.0f}, dim{0.2f, 0.2f, 0.2f, 1.0f};
    // On the dark background the shade adds 0.05 (0.1 to 0.15), on the light one it takes off 0.03
    // (0.8 to 0.77); alpha passes through.
    const RGBAColor shadedDark = gridShade(dark), shadedLight = gridShade(light);
    EXPECT_FLOAT_EQ(shadedDark.r, 0.15f);
    EXPECT_FLOAT_EQ(shadedDark.a, 0.5f);
    EXPECT_FLOAT_EQ(shadedLight.g, 0.77f);
    EXPECT_FLOAT_EQ(contrastGrey(dark).r, 1.0f);
    EXPECT_FLOAT_EQ(contrastGrey(light).r, 0.15f);
    EXPECT_FLOAT_EQ(letterboxLineColor(dark).r, 0.39f);
    EXPECT_FLOAT_EQ(letterboxLineColor(dim).r, 0.0f); // luminance 0.2 is above 0.13
    // The dark background has alpha 0.5, so 0.3 here shows that the fill brings its own alpha.
    EXPECT_FLOAT_EQ(letterboxFillColor(dark).a, 0.3f);
    EXPECT_FLOAT_EQ(letterboxFillColor(dark).r, 0.78f);
    EXPECT_FLOAT_EQ(letterboxFillColor(light).r, 0.0f);
    // The weights add to one: grey keeps its value.
    EXPECT_NEAR(guideLuminance(RGBAColor{0.5f, 0.5f, 0.5f, 1}), 0.5, 1e-6);
}

TEST_F(ViewSetupTest, InitFrameClearsToTheViewColourOrTransparentBlack) {
    ViewDisplayState state = squareView();
    state.clearColor = RGBAColor{0.2f, 0.4f, 0.6f, 1.0f};
    glInitFrame(state);
    std::vector<float> pixels = readView();
    EXPECT_NEAR(pixels[0], 0.2f, 0.01f);
    EXPECT_NEAR(pixels[2], 0.6f, 0.01f);

    // Red goes from 0.2 to 0.25, the same step of 0.05 that gridShade takes on a dark background.
    state.profileMode = true; // luminance below 0.5: the grid shade is lighter
    glInitFrame(state);
    EXPECT_NEAR(readView()[0], 0.25f, 0.01f);

    // Profile mode is still on, so this also shows that an uncleared background wins over the grid
    // shade.
    state.clearBackground = false;
    glInitFrame(state);
    pixels = readView();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(pixels[(20 * kSize + 30) * 4 + i], 0.0f);

    GLint value = 0;
    // OpenGL itself starts with GL_LESS, one-sided lighting and a global ambient of 0.2, so these
    // values have to be set by the frame's start.
    glGetIntegerv(GL_DEPTH_FUNC, &value);
    EXPECT_EQ(value, GL_LEQUAL);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    glGetIntegerv(GL_LIGHT_MODEL_TWO_SIDE, &value);
    EXPECT_EQ(value, 1);
    GLfloat ambient[4] = {};
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, ambient);
    EXPECT_EQ(ambient[0], 1.0f);
    EXPECT_EQ(ambient[3], 1.0f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

struct ProjectionCase {
    const char* name;
    int projection;
    double jitterX, jitterY;
};

// The parameter comes in through WithParamInterface rather than TestWithParam, since the fixture
// already derives from the gtest base class and must not inherit it twice.
class CubeProjectionTest : public ViewSetupTest, public ::testing::WithParamInterface<ProjectionCase> {};

// A cube of side 35 at the origin, seen by a camera 100 units away along +z (lens 50, aperture
// 35, so the frame's half width at distance d is 0.35 d): its silhouette is its front face,
// shifted by the jitter in whole pixels.
TEST_P(CubeProjectionTest, SilhouetteIsTheProjectedFrontFace) {
    const ProjectionCase c = GetParam();
    auto* camera = new CameraX(&scene, "C");
    camera->setProjection(c.projection);
    // Only the orthographic cases depend on this width; it makes the half width 50 at any
    // distance.
    camera->setOrthoWidth(100.0);
    ViewDisplayState state = squareView();
    state.shadingMode = 0;
    state.jitterX = c.jitterX;
    state.jitterY = c.jitterY;
    glInitFrame(state);
    glSetupCamera(state, *camera);
    // Unlit, the white reaches the pixels as given and clears the 0.5 threshold of litPixels.
    glDisable(GL_LIGHTING);
    glColor4f(1, 1, 1, 1);
    drawCube(17.5);
    const Silhouette s = litPixels(readView());

    // In perspective the front face is 82.5 away, where the half width is 28.875, so half is 0.606
    // and the columns are 13 to 50. Orthographic gives 0.35 and columns 21 to 42.
    const double half = c.projection == Camera::kOrthographic ? 17.5 / 50.0 : 17.5 / ((100.0 - 17.5) * 0.35);
    int first = 0, last = 0;
    // One pixel is 2 / 64 in NDC, and a positive jitter moves the image towards lower columns and
    // rows: jitterX = 8 shifts 13 to 50 into 5 to 42.
    coveredPixels(-half - 2.0 * c.jitterX / kSize, half - 2.0 * c.jitterX / kSize, first, last);
    EXPECT_EQ(s.left, first);
    EXPECT_EQ(s.right, last);
    coveredPixels(-half - 2.0 * c.jitterY / kSize, half - 2.0 * c.jitterY / kSize, first, last);
    EXPECT_EQ(s.bottom, first);
    EXPECT_EQ(s.top, last);
    EXPECT_EQ(state.letterboxX, 0);

    // The frustum planes were handed to the camera: a box behind it is culled, one in front is not.
    EXPECT_TRUE(camera->boxInFrustum(box(Vector3(-1, -1, -1), Vector3(1, 1, 1))));
    EXPECT_FALSE(camera->boxInFrustum(box(Vector3(-1, -1, 200), Vector3(1, 1, 210))));
}

// The case name becomes the last part of the test name, so it must be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cameras, CubeProjectionTest,
                         ::testing::Values(ProjectionCase{"perspective", Camera::kPerspective, 0, 0},
                                           ProjectionCase{"jittered", Camera::kPerspective, 8, -4},
                                           ProjectionCase{"orthographic", Camera::kOrthographic, 0, 0},
                                           ProjectionCase{"orthographicJittered", Camera::kOrthographic, -6, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewSetupTest, FittingTheAspectGivesTheDefaultCameraTheViewsAspectAndOthersTheFrames) {
    auto* defaultCamera = new CameraX(&scene, "dflt_cam");
    auto* other = new CameraX(&scene, "Other");
    // The OpenGL viewport stays 64 x 64; the expected aspects follow from the sizes in the state,
    // 800 / 400 and 640 / 480.
    ViewDisplayState state = squareView();
    state.viewWidth = 800;
    state.viewHeight = 400;
    state.frameWidth = 640;
    state.frameHeight = 480;
    state.camera.fitAspect = true;
    glSetupCamera(state, *defaultCamera);
    glSetupCamera(state, *other);
    // Checked after both calls, so setting up the second camera must leave the first one's aspect
    // alone.
    EXPECT_DOUBLE_EQ(defaultCamera->aspect(), 2.0);
    EXPECT_NEAR(other->aspect(), 4.0 / 3.0, 1e-12);
    EXPECT_EQ(state.letterboxX, 133);
    EXPECT_EQ(state.letterboxY, 0);
}

TEST_F(ViewSetupTest, ACameraWithoutAnInverseIsReportedInTheLastErrorTextAndTheDrawGoesOn) {
    auto* camera = new CameraX(&scene, "Flat");
    camera->setMode(Camera::kTransform);
    // A zero y scale makes the determinant 0, so the matrix has no inverse.
    camera->DAGNode::transform().setScale(Vector3(1, 0, 1));
    ViewDisplayState state = squareView();
    // Text left by an earlier test could otherwise satisfy the comparison below.
    clearLastErrorText();
    testing::internal::CaptureStdout();
    glSetupCamera(state, *camera);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_STREQ(lastErrorText(), "BAD Camera INVERT!");
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

namespace {

// The light's world +z axis: where a directional light shines from.
Vector3 lightAxis(LightX& light) {
    const Matrix4& m = light.worldMatrix();
    // The third row holds the image of the z axis; dividing by the length removes any scale.
    Vector3 axis(m.m[2][0], m.m[2][1], m.m[2][2]);
    return axis / axis.length();
}

// A quad over the whole view in the z = 0 plane with the given normal.
void drawFacingQuad(double nx, double ny, double nz, double x0, double x1) {
    // The normal is current state, so setting it once before glBegin covers all four vertices.
    glNormal3d(nx, ny, nz);
    glBegin(GL_QUADS);
    glVertex3d(x0, -200, 0);
    glVertex3d(x1, -200, 0);
    glVertex3d(x1, 200, 0);
    glVertex3d(x0, 200, 0);
    glEnd();
}

// Leaves the diffuse term as the only source of brightness. glInitFrame sets the global ambient to
// 1, so any ambient in the material would lift every pixel and spoil the cosine comparison.
void setDiffuseOnlyMaterial() {
    const GLfloat none[4] = {0, 0, 0, 1}, white[4] = {1, 1, 1, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, none);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, none);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, none);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
}

} // namespace

// A directional light turned away from the view axis lights two tilted faces by the cosine of
// the angle between their normals and its own axis, scaled by its colour and intensity.
TEST_F(ViewSetupTest, DirectionalLightShadesAlongItsOwnAxis) {
    auto* camera = new CameraX(&scene, "C");
    auto* light = new LightX(&scene, "Key");
    light->setType(Light::kDirectional);
    light->setColor(RGBAColor{1.0f, 0.5f, 0.25f, 1.0f});
    light->setIntensity(0.8);
    light->DAGNode::transform().setRotate(Vector3(0, 40, 0));
    const Vector3 axis = lightAxis(*light);
    // The turn of 40 degrees gives |x| = sin 40 = 0.64. With no turn both faces would be equally
    // bright and the test would not tell the axis from the view direction.
    ASSERT_GT(std::fabs(axis.x), 0.5) << "the light is turned about y";

    ViewDisplayState state = squareView();
    glInitFrame(state);
    // Must precede the lights: OpenGL transforms a light's position by the modelview matrix
    // current at the glLight call.
    glSetupCamera(state, *camera);
    EXPECT_EQ(glApplySceneLights(scene, state), 0);
    glEnable(GL_LIGHTING);
    glEnable(GL_NORMALIZE);
    setDiffuseOnlyMaterial();
    // With the light turned 40 degrees and the faces tilted 20 each way, one face is 20 degrees
    // off the axis and the other 60: cosines 0.94 and 0.5, so red is about 0.75 and 0.40.
    const double s = std::sin(20.0 * M_PI / 180.0), c = std::cos(20.0 * M_PI / 180.0);
    drawFacingQuad(-s, 0, c, -200, 0); // left half, tilted to -x
    drawFacingQuad(s, 0, c, 0, 200);   // right half, tilted to +x
    glDisable(GL_LIGHTING);
    const std::vector<float> pixels = readView();
    const double leftLight = std::max(0.0, -s * axis.x + c * axis.z);
    const double rightLight = std::max(0.0, s * axis.x + c * axis.z);
    // Columns 10 and 54 lie well inside the halves, away from the seam in the middle.
    const float* left = &pixels[(32 * kSize + 10) * 4];
    const float* right = &pixels[(32 * kSize + 54) * 4];
    // Intensity times colour gives 0.8 in red, 0.8 x 0.5 = 0.4 in green and 0.8 x 0.25 = 0.2 in
    // blue.
    EXPECT_NEAR(left[0], 0.8 * leftLight, 0.01);
    EXPECT_NEAR(left[1], 0.4 * leftLight, 0.01);
    EXPECT_NEAR(right[0], 0.8 * rightLight, 0.01);
    EXPECT_NEAR(right[2], 0.2 * rightLight, 0.01);
    // Comparing two truth values for inequality: the left face is brighter exactly when the axis
    // does not point to +x.
    EXPECT_NE(left[0] > right[0], axis.x > 0) << "the face turned towards the light is the brighter";

    GLfloat position[4] = {};
    glGetLightfv(GL_LIGHT0, GL_POSITION, position);
    EXPECT_EQ(position[3], 0.0f) << "directional lights are placed at infinity";
    GLfloat cutoff = 0;
    glGetLightfv(GL_LIGHT0, GL_SPOT_CUTOFF, &cutoff);
    EXPECT_EQ(cutoff, 180.0f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ViewSetupTest, SpotConeBecomesCutOffAndExponent) {
    auto* light = new LightX(&scene, "Spot");
    light->setType(Light::kSpot);
    light->setConeAngles(0, 30, 120); // the outer angle is kept at a right angle
    light->DAGNode::transform().setTranslate(Vector3(0, 0, 10));
    double inner = 0, outer = 0;
    // Read back because the light limits the outer angle: 30 and 90 here, with the middle at 60.
    light->coneAngles(0, inner, outer);

    ViewDisplayState state = squareView();
    glInitFrame(state);
    glMatrixMode(GL_MODELVIEW);
    // With an identity view, eye space equals world space, so the queried position and direction
    // compare directly with the light's own.
    glLoadIdentity();
    glApplyLight(light, 0, state);
    GLfloat cutoff = 0, exponent = 0, position[4] = {}, direction[3] = {}, ambient[4] = {1, 1, 1, 1};
    glGetLightfv(GL_LIGHT0, GL_SPOT_CUTOFF, &cutoff);
    glGetLightfv(GL_LIGHT0, GL_SPOT_EXPONENT, &exponent);
    glGetLightfv(GL_LIGHT0, GL_POSITION, position);
    glGetLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, direction);
    glGetLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    EXPECT_EQ(cutoff, 90.0f); // min(outer, 89) + 1
    // The exponent solves cos(middle)^e = 0.9; for 60 degrees that is ln 0.9 / ln 0.5 = 0.152.
    EXPECT_NEAR(exponent, std::log(0.9) / std::log(std::cos((inner + outer) / 2.0 * M_PI / 180.0)), 1e-5);
    EXPECT_NEAR(position[2], 11.0f, 1e-5) << "(0, 0, 1) of the light's space, in eye space";
    EXPECT_EQ(position[3], 1.0f);
    EXPECT_NEAR(direction[2], -1.0f, 1e-5);
    EXPECT_EQ(ambient[0], 0.0f);
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1) << "the light's matrix was popped";

    // A narrow cone: its exponent stays within OpenGL's 0..128.
    light->setConeAngles(0, 0.001, 0.002);
    glApplyLight(light, 0, state);
    glGetLightfv(GL_LIGHT0, GL_SPOT_EXPONENT, &exponent);
    // Unlimited, the middle angle of 0.0015 degrees would give an exponent of about 3 x 10^8.
    EXPECT_LE(exponent, 128.0f);
    EXPECT_GE(exponent, 0.0f);
    // OpenGL refuses an exponent above 128 and keeps the old one, 0.152, which would pass the
    // range checks; this error check is what catches that.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Hidden, ambient and wire-mode lights stay off; scenes of more lights than OpenGL offers draw
// with the first eight and report the rest, without touching light enumerants past the limit.
TEST_F(ViewSetupTest, OnlyTheFirstEightVisibleNonAmbientLightsAreApplied) {
    const int usable = glUsableLightCount();
    // The counts below rest on eight slots, so the test stops here if there are more or fewer.
    ASSERT_EQ(usable, 8);
    for (int i = 0; i < 11; ++i) {
        auto* light = new LightX(&scene, ("L" + std::to_string(i)).c_str());
        if (i == 1) light->setType(Light::kAmbient);
        if (i == 2) light->setVisible(false);
    }
    ViewDisplayState state = squareView();
    glInitFrame(state);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Eleven lights less eight slots leaves 3. The ambient and the hidden light still use up slots
    // 1 and 2, which stay dark instead of passing to later lights.
    EXPECT_EQ(glApplySceneLights(scene, state), 3);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(glIsEnabled(GL_LIGHT0 + i), i != 1 && i != 2) << "light " << i;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    state.shadingMode = 0;
    // The earlier call left six lights enabled, so this one has to switch them off, not merely
    // skip them.
    glApplySceneLights(scene, state);
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(glIsEnabled(GL_LIGHT0 + i)) << "wire mode lights nothing";
}

// Without a ready picture the checkerboard fills the camera's frame (here the whole square view)
// in 8-pixel squares, and the draw leaves the state it found.
TEST_F(ViewSetupTest, CheckerboardFillsTheCameraFrameAndLeavesTheStateAsItWas) {
    auto* camera = new CameraX(&scene, "C");
    ViewDisplayState state = squareView();
    // The picture's camera is found in the scene by this name, so it must match the one created
    // above.
    state.camera.name = AString::fromCString("C");
    state.showBackgroundPicture = true;
    state.showCheckerboard = true;
    state.backgroundPictureReady = false;
    state.opaqueLetterbox = false;
    state.backgroundColor = RGBAColor{0.5f, 0.5f, 0.5f, 1.0f};
    state.smoothTextures = false;
    glInitFrame(state);
    glSetupCamera(state, *camera);
    // Texture binding and lighting are put into a known condition so that the checks after the
    // draw can tell whether they were restored.
    glBindTexture(GL_TEXTURE_2D, 0);
    glEnable(GL_LIGHTING);
    glDrawBackgroundPicture(scene, state);

    const std::vector<float> pixels = readView();
    // The samples at (2, 2), (10, 2) and (10, 10) fall in three neighbouring squares: a and b
    // differ, while c is diagonal to a and matches it.
    const float a = pixels[(2 * kSize + 2) * 4], b = pixels[(2 * kSize + 10) * 4], c = pixels[(10 * kSize + 10) * 4];
    // Sorted, because the test does not fix which shade the corner square has.
    const float light = std::max(a, b), dark = std::min(a, b);
    EXPECT_NEAR(light, 0.5f, 0.01f);
    EXPECT_NEAR(light - dark, 0.15686f, 0.01f);
    EXPECT_NEAR(c, a, 0.01f) << "squares alternate along both axes";
    // Pixel 62 is in square 7 on both axes; 7 + 7 is even, so it has the shade of square (0, 0).
    EXPECT_NEAR(pixels[(62 * kSize + 62) * 4], a, 0.01f) << "the frame reaches the view's corners";

    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    GLint bound = -1, depth = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // An opaque letterbox without a picture shows nothing; so does a missing camera.
    glInitFrame(state);
    state.opaqueLetterbox = true;
    glDrawBackgroundPicture(scene, state);
    state.opaqueLetterbox = false;
    state.camera.name = AString::fromCString("none");
    glDrawBackgroundPicture(scene, state);
    // Both shades of the board are well above 0 (about 0.5 and 0.34), so one read of zero rules
    // out drawing by either call.
    EXPECT_EQ(readView()[(2 * kSize + 2) * 4], 0.0f);
}
