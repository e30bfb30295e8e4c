// The projection forms, picking rays and frustum planes of the camera against Mesa and GLU.
#include "CameraTestSupport.h"
#include "MesaOracle.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using cameratest::MesaOracle;
using cameratest::placeAtRandom;
using cameratest::viewMatrices;

// Mesa keeps its matrix stack in single precision: agreement is to a few float steps of each element.
void expectMatchesStack(const Matrix4& ours, const std::vector<double>& mesa, const char* form, int trial) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // Ours is row-vector: element [r][c] is OpenGL's (row c, column r), at column-major index r * 4 + c.
            const double expected = mesa[static_cast<size_t>(r * 4 + c)];
            // The bound is absolute for elements up to 1 and relative above: an element of 1000
            // may differ by 4e-4, one of 0.01 by 4e-7.
            EXPECT_NEAR(ours.m[r][c], expected, 4e-7 * std::max(1.0, std::fabs(expected)))
                << form << " trial " << trial << " element " << r << "," << c;
        }
    }
}

// Loads the frame on OpenGL's projection stack, where MesaOracle::projection reads it afterwards.
// The edges come in OpenGL's order, bottom before top, while the camera's own outputs come top
// before bottom; callers have to swap them.
void loadFrame(const Camera& camera, double l, double r, double b, double t) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (camera.projection() == Camera::kOrthographic)
        glOrtho(l, r, b, t, camera.nearClip(), camera.farClip());
    else
        glFrustum(l, r, b, t, camera.nearClip(), camera.farClip());
}

// The view settings drawn for one trial; the same set goes through the different projection forms,
// so their results differ by the form alone.
struct Framing {
    double pixelAspect, viewAspect, shiftX, shiftY;
};

TEST(CameraProjection, FiveFormsEqualMesaFrustumAndOrtho) {
    MesaOracle mesa;
    ASSERT_TRUE(mesa.ok());
    SceneX scene;
    CameraX camera(&scene, "C");
    // The fixed seed makes a failing trial come back under the same number on the next run.
    std::mt19937 random(20261218);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };

    for (int trial = 0; trial < 200; ++trial) {
        camera.setProjection(trial % 2 == 0 ? Camera::kPerspective : Camera::kOrthographic);
        camera.setLens(uniform(10, 300));
        camera.setAperture(uniform(10, 60));
        camera.setAspect(uniform(0.5, 2.5));
        camera.setOrthoWidth(uniform(10, 2000));
        camera.setClip(uniform(0.05, 5), uniform(50, 50000));
        camera.setUnderScan(trial % 3 == 0 ? 0.0 : uniform(0, 0.3));
        // A third of the views are narrower than the camera's frame, which widens it.
        const Framing f{uniform(0.8, 2.0), trial % 3 == 1 ? camera.aspect() * uniform(0.3, 0.99) : uniform(0.3, 3),
                        uniform(-0.5, 0.5), uniform(-0.5, 0.5)};

        const double u = camera.underScan();
        // Half the frame width before any widening, worked out independently of the camera. A
        // perspective frame is measured at the near plane: near clip 0.1, aperture 35 and lens 50
        // give 0.1 * 35 / 100 = 0.035. An orthographic one is half the ortho width. Under-scan
        // enlarges both, so 0.1 makes 0.035 into 0.0385.
        const double base = camera.projection() == Camera::kOrthographic
                                ? camera.orthoWidth() / 2 * (1 + u)
                                : camera.nearClip() * camera.aperture() / (2 * camera.lens()) * (1 + u);
        // A camera aspect of 1.5 seen in a view of aspect 0.75 gives 2, doubling the frame; a view
        // at least as wide as the camera gives 1.
        const double m = f.viewAspect > 0 && f.viewAspect < camera.aspect() ? camera.aspect() / f.viewAspect : 1.0;
        // Shifts count in whole frame widths and heights, hence the factor 2 on half sizes. With
        // sx = 0.5 the left edge moves to 0 and the right edge to 2 * hw, so the width stays 2 *
        // hw.
        auto edges = [&](double hw, double hh, double sx, double sy, double& l, double& r, double& b, double& t) {
            l = (2 * sx - 1) * hw, r = (2 * sx + 1) * hw, b = (2 * sy - 1) * hh, t = (2 * sy + 1) * hh;
        };
        double l, r, b, t, ol, orr, ot, ob;

        // The plain form: the outputs are the frame edges handed on to OpenGL's frustum call.
        const Matrix4 plain =
            camera.projectionMatrix(f.pixelAspect, f.shiftX, f.shiftY, f.viewAspect, &ol, &orr, &ot, &ob);
        // The half width is the given size here, and the half height follows from it by dividing
        // by pixel aspect and camera aspect.
        edges(base * m, base * m / (f.pixelAspect * camera.aspect()), f.shiftX, f.shiftY, l, r, b, t);
        // The tiny constant keeps the bound above zero should the shift bring an edge to exactly
        // 0.
        EXPECT_NEAR(ol, l, 1e-12 * std::fabs(l) + 1e-300);
        EXPECT_NEAR(ot, t, 1e-12 * std::fabs(t) + 1e-300);
        loadFrame(camera, ol, orr, ob, ot);
        expectMatchesStack(plain, MesaOracle::projection(), "projectionMatrix", trial);

        const Matrix4 vertical =
            camera.projectionMatrixVertical(f.pixelAspect, f.shiftX, f.shiftY, f.viewAspect, &ol, &orr, &ot, &ob);
        // In this form the same base counts as the half height, and the width is derived by
        // multiplying, the reverse of the plain form.
        edges(base * m * f.pixelAspect * camera.aspect(), base * m, f.shiftX, f.shiftY, l, r, b, t);
        EXPECT_NEAR(orr, r, 1e-12 * std::fabs(r));
        loadFrame(camera, l, r, b, t);
        expectMatchesStack(vertical, MesaOracle::projection(), "projectionMatrixVertical", trial);

        const Matrix4 forAspect = camera.projectionMatrixForAspect(f.pixelAspect, f.viewAspect, f.shiftX, f.shiftY);
        // No widening factor here: the half width stays at base whatever the view, and the height
        // follows the view's aspect instead of the camera's.
        edges(base, base / (f.pixelAspect * f.viewAspect), f.shiftX, f.shiftY, l, r, b, t);
        loadFrame(camera, l, r, b, t);
        expectMatchesStack(forAspect, MesaOracle::projection(), "projectionMatrixForAspect", trial);

        const Matrix4 fitted = camera.projectionMatrixFitted(f.pixelAspect, f.viewAspect, f.shiftX, f.shiftY);
        double hw, hh;
        // The fitted form treats the two projections differently. Perspective takes the height
        // from the view's aspect and the width from the camera's. Orthographic keeps the full
        // width for wide views and cuts it for narrow ones. With base 100, square pixels and
        // camera aspect 2, a view of aspect 1 gives half sizes 50 by 50, and one of aspect 2.5
        // gives 100 by 40.
        if (camera.projection() == Camera::kPerspective) {
            hh = base / (f.pixelAspect * f.viewAspect), hw = camera.aspect() * hh;
        } else if (f.viewAspect < camera.aspect()) {
            hh = base / (f.pixelAspect * camera.aspect()), hw = hh * f.pixelAspect * f.viewAspect;
        } else {
            hw = base, hh = base / (f.pixelAspect * f.viewAspect);
        }
        edges(hw, hh, f.shiftX, f.shiftY, l, r, b, t);
        loadFrame(camera, l, r, b, t);
        expectMatchesStack(fitted, MesaOracle::projection(), "projectionMatrixFitted", trial);

        const Matrix4 simple = camera.simpleProjectionMatrix(f.viewAspect);
        // The simple form knows no under-scan, shift or pixel aspect, so the under-scan contained
        // in base is divided out again.
        const double simpleBase = base / (1 + u);
        loadFrame(camera, -simpleBase, simpleBase, -simpleBase / f.viewAspect, simpleBase / f.viewAspect);
        expectMatchesStack(simple, MesaOracle::projection(), "simpleProjectionMatrix", trial);
        // The expectations above don't stop the test, so without this break one wrong formula
        // could report up to 16 elements per form for 200 trials.
        if (HasFailure()) break;
    }
}

TEST(CameraProjection, ViewAspectWidensOnlyNarrowerViews) {
    SceneX scene;
    CameraX camera(&scene, "C");
    camera.setAspect(1.5);
    double l, r, t, b;
    camera.projectionMatrix(1, 0, 0, 1.5, &l, &r, &t, &b);
    // With the default near clip, aperture and lens this is 0.035; the view aspect equals the
    // camera's, so nothing is widened.
    EXPECT_NEAR(r, 0.1 * 35 / (2 * 50), 1e-15); // the standard symmetric frustum
    EXPECT_NEAR(t, r / 1.5, 1e-15);
    double l2, r2, t2, b2;
    camera.projectionMatrix(1, 0, 0, 0.75, &l2, &r2, &t2, &b2);
    // 1.5 / 0.75 = 2 scales both directions, which keeps the frame's proportions.
    EXPECT_NEAR(r2, 2 * r, 1e-15);
    EXPECT_NEAR(t2, 2 * t, 1e-15);
    // An equal or wider view leaves the frame as it is, and so do zero and negative aspects, which
    // therefore must not reach the division. The results are compared exactly because no scaling
    // may take place.
    for (double wide : {1.5, 3.0, 0.0, -1.0}) {
        camera.projectionMatrix(1, 0, 0, wide, &l2, &r2, &t2, &b2);
        EXPECT_EQ(r2, r) << wide;
    }
}

TEST(CameraProjection, LensAndFieldOfViewAgreeWithGluPerspective) {
    MesaOracle mesa;
    ASSERT_TRUE(mesa.ok());
    SceneX scene;
    CameraX camera(&scene, "C");
    std::mt19937 random(7);
    for (int trial = 0; trial < 50; ++trial) {
        const double fov = std::uniform_real_distribution<double>(5, 150)(random);
        const double aspect = std::uniform_real_distribution<double>(0.5, 2.5)(random);
        camera.setAperture(std::uniform_real_distribution<double>(10, 60)(random));
        // The angle depends on lens and aperture together, and setting it changes the lens. The
        // aperture has to be in place first, or the angle would no longer be the one asked for.
        ASSERT_EQ(camera.setFieldOfView(fov), 0);
        EXPECT_NEAR(camera.fieldOfView(), fov, 1e-9);
        camera.setAspect(aspect);
        camera.setClip(0.5, 900);
        // gluPerspective takes the vertical angle; the camera's is horizontal.
        const double pi = 3.14159265358979323846;
        // fov * pi / 360 is half the angle in radians. For 90 degrees and aspect 2 the half width
        // per unit of depth is tan 45 = 1, the half height 0.5, and the vertical angle 2 *
        // atan(0.5), about 53.13 degrees.
        const double fovy = 2 * std::atan(std::tan(fov * pi / 360) / aspect) * 180 / pi;
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(fovy, aspect, 0.5, 900);
        expectMatchesStack(camera.projectionMatrix(1, 0, 0, aspect), MesaOracle::projection(), "gluPerspective", trial);
    }
    const double lens = camera.lens();
    // Feeding the camera its own angle has to give the same lens again, up to rounding.
    EXPECT_EQ(camera.setFieldOfView(camera.fieldOfView()), 0);
    EXPECT_NEAR(camera.lens(), lens, 1e-9 * lens);
    // Angles of zero or less are refused with -1, and the lens stays at its former value.
    EXPECT_EQ(camera.setFieldOfView(0), -1);
    EXPECT_EQ(camera.setFieldOfView(-3), -1);
    EXPECT_EQ(camera.lens(), camera.lens());
    EXPECT_NEAR(camera.lens(), lens, 1e-9 * lens);
}

TEST(CameraProjection, WorldPointRayEqualsGluUnProject) {
    SceneX scene;
    CameraX camera(&scene, "C");
    std::mt19937 random(99);
    const GLint viewport[4] = {0, 0, 640, 480};
    for (int trial = 0; trial < 200; ++trial) {
        placeAtRandom(camera, random, trial);
        double modelView[16], projection[16];
        viewMatrices(camera, modelView, projection);
        // The camera takes screen positions as fractions from 0 to 1, gluUnProject as pixels, so
        // they are multiplied by the viewport size below. Window depth 0 then gives the point on
        // the near plane and depth 1 the one on the far plane.
        const double sx = std::uniform_real_distribution<double>(0, 1)(random);
        const double sy = std::uniform_real_distribution<double>(0, 1)(random);
        Vector3 nearPoint, farPoint;
        camera.worldPointRay(sx, sy, nearPoint, farPoint);
        double expected[2][3];
        ASSERT_EQ(gluUnProject(sx * 640, sy * 480, 0.0, modelView, projection, viewport, &expected[0][0],
                               &expected[0][1], &expected[0][2]),
                  GL_TRUE);
        ASSERT_EQ(gluUnProject(sx * 640, sy * 480, 1.0, modelView, projection, viewport, &expected[1][0],
                               &expected[1][1], &expected[1][2]),
                  GL_TRUE);
        const Vector3 got[2] = {nearPoint, farPoint};
        for (int k = 0; k < 2; ++k) {
            // The allowed error grows with the far clip, since far points have large coordinates:
            // at a far clip of 3000 it is about 3.4e-6.
            const double scale = 1e-9 * (1 + camera.farClip() + 400);
            EXPECT_NEAR(got[k].x, expected[k][0], scale) << "trial " << trial << " point " << k;
            EXPECT_NEAR(got[k].y, expected[k][1], scale) << "trial " << trial << " point " << k;
            EXPECT_NEAR(got[k].z, expected[k][2], scale) << "trial " << trial << " point " << k;
        }
    }
}

TEST(CameraProjection, ScreenCentreRayRunsDownTheAxis) {
    SceneX scene;
    CameraX camera(&scene, "C");
    camera.setClip(2, 700);
    for (int projection : {Camera::kPerspective, Camera::kOrthographic}) {
        camera.setProjection(projection);
        Vector3 a, b;
        // This ray is in camera space, unlike that of worldPointRay: the points lie at minus the
        // near and far clip, although the camera stands at z = 100 in the world. At the centre the
        // sideways offsets vanish, so exact comparison works for both projections.
        camera.screenPointRay(0.5, 0.5, a, b);
        EXPECT_EQ(a.x, 0);
        EXPECT_EQ(a.y, 0);
        EXPECT_EQ(a.z, -2);
        EXPECT_EQ(b.x, 0);
        EXPECT_EQ(b.y, 0);
        EXPECT_EQ(b.z, -700);
    }
}

TEST(CameraProjection, BoxCullingAgainstTheGLPlanes) {
    SceneX scene;
    CameraX camera(&scene, "C"); // orbiting the origin from (0, 0, 100)
    camera.setClip(10, 1000);
    double modelView[16], projection[16];
    viewMatrices(camera, modelView, projection);
    float mv[16], pr[16];
    // The planes are taken from single-precision matrices, ahead of the box queries, which receive
    // nothing but the box.
    for (int i = 0; i < 16; ++i) mv[i] = static_cast<float>(modelView[i]), pr[i] = static_cast<float>(projection[i]);
    EXPECT_TRUE(camera.frustumPlanes(mv, pr));

    // From z = 100, looking down -z, the near plane lies at z = 90 and the far plane at z = -900.
    // At the target the frame reaches 35 to either side, so x = 200 is well outside. The enclosing
    // box has its corners outside the frustum and must still count as inside, so testing corners
    // for containment would not be enough.
    struct Case {
        Bounds3 box;
        bool inside;
    } cases[] = {
        {{-1, 1, -1, 1, -1, 1}, true},             // at the target
        {{-1, 1, -1, 1, 95, 98}, false},           // between the camera and the near plane
        {{-1, 1, -1, 1, 120, 150}, false},         // behind the camera
        {{-1, 1, -1, 1, -1000, -950}, false},      // beyond the far plane
        {{200, 210, -1, 1, -1, 1}, false},         // off to the right
        {{-1e5, 1e5, -1e5, 1e5, -1e5, 1e5}, true}, // enclosing the whole frustum
        {{-30, 30, -1, 1, 80, 95}, true},          // straddling the near plane
    };
    for (const Case& c : cases) {
        EXPECT_EQ(camera.boxInFrustum(c.box), c.inside) << c.box.xmin << " " << c.box.zmin;
    }
}

TEST(CameraProjection, FrameRectangleInAView) {
    SceneX scene;
    CameraX camera(&scene, "C");
    // Rectangles list both x limits before both y limits.
    const int view[4] = {0, 640, 0, 480};
    int rect[4];
    camera.fitRectToAspect(view, 640.0 / 480.0, rect);
    EXPECT_EQ(std::vector<int>(rect, rect + 4), (std::vector<int>{0, 640, 0, 480}));
    // A square frame in 480 rows is 480 wide, leaving (640 - 480) / 2 = 80 on either side; the
    // right limit is the last column, 80 + 480 - 1 = 559.
    camera.fitRectToAspect(view, 1.0, rect); // narrower: bars left and right
    EXPECT_EQ(std::vector<int>(rect, rect + 4), (std::vector<int>{80, 559, 0, 480}));
    // 640 / 2 = 320 rows are used, so the bars are (480 - 320) / 2 = 80 high and the upper limit
    // is 80 + 320 - 1 = 399.
    camera.fitRectToAspect(view, 2.0, rect); // wider: bars above and below
    EXPECT_EQ(std::vector<int>(rect, rect + 4), (std::vector<int>{0, 640, 80, 399}));
    // Under-scan is split between opposite sides: 0.1 takes 5 percent at each edge, 32 of 640 and
    // 24 of 480.
    camera.setUnderScan(0.1);
    camera.fitRectToAspect(view, 640.0 / 480.0, rect);
    EXPECT_EQ(std::vector<int>(rect, rect + 4), (std::vector<int>{32, 608, 24, 456}));
}

} // namespace
