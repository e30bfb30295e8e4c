// Depth and coverage of the software rasterizer at one sample per pixel against Mesa's depth buffer.
#include "render/raster/RasterBucket.h"
#include "render/raster/RasterScene.h"

#include <GL/osmesa.h>
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Draws one set of opaque triangles twice, through Mesa's off-screen OpenGL and through
// RasterScene, and compares the pictures pixel by pixel. compareWithMesa builds the scene first,
// because mesaDepths takes its projection from the scene's own camera and scales. Both sides then
// become arrays of distance in front of the camera, rows bottom-up, with -1 for an empty pixel.
// The picture size and clip distances are shared, so a change to them reaches both sides.
constexpr int kWidth = 160;
constexpr int kHeight = 96;
constexpr double kNear = 1.0;
constexpr double kFar = 100.0;

struct Triangle {
    Vector3 p[3];
};

// Overlapping, tilted and interpenetrating triangles in front of the camera.
std::vector<Triangle> fixtureTriangles(double scale) {
    std::vector<Triangle> triangles;
    // The fan's centre lies at depth 20 and its rim at 20 + 4 cos(a), so the corner at angle 0 has
    // depth 24.
    for (int i = 0; i < 7; ++i) {
        const double a0 = 2 * M_PI * i / 7, a1 = 2 * M_PI * (i + 1) / 7;
        triangles.push_back({{{0.3 * scale, 0.1 * scale, -20},
                              {scale * std::cos(a0), scale * std::sin(a0), -20 - 4 * std::cos(a0)},
                              {scale * std::cos(a1), scale * std::sin(a1), -20 - 4 * std::cos(a1)}}});
    }
    // The corners of the last two triangles span depths 12 to 30, well between kNear and kFar, so
    // neither clip plane cuts the fixture.
    triangles.push_back(
        {{{-1.2 * scale, -0.7 * scale, -15}, {1.1 * scale, -0.4 * scale, -26}, {0.2 * scale, 0.9 * scale, -19}}});
    triangles.push_back(
        {{{-0.9 * scale, 0.8 * scale, -30}, {-0.2 * scale, -0.9 * scale, -12}, {0.9 * scale, 0.6 * scale, -22}}});
    return triangles;
}

// Mesa's depths (distance in front of the camera) per pixel, rows bottom-up; -1 where nothing was drawn.
std::vector<float> mesaDepths(const std::vector<Triangle>& triangles, const RasterScene& scene) {
    // Mesa draws straight into this array, so it has to outlive the time the context is current.
    std::vector<unsigned char> colour(size_t(kWidth) * kHeight * 4);
    OSMesaContext context = OSMesaCreateContextExt(OSMESA_RGBA, 24, 0, 0, nullptr);
    EXPECT_NE(context, nullptr);
    EXPECT_TRUE(OSMesaMakeCurrent(context, colour.data(), GL_UNSIGNED_BYTE, kWidth, kHeight));
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const bool perspective = scene.isPerspective();
    if (perspective) {
        // Window x = W/2 + x * lens * xScale / depth, as the rasterizer projects.
        const double halfX = kWidth * kNear / (2 * scene.camera().lens * scene.xScale());
        const double halfY = kHeight * kNear / (2 * scene.camera().lens * scene.yScale());
        glFrustum(-halfX, halfX, -halfY, halfY, kNear, kFar);
    } else {
        glOrtho(-kWidth / (2 * scene.xScale()), kWidth / (2 * scene.xScale()), -kHeight / (2 * scene.yScale()),
                kHeight / (2 * scene.yScale()), kNear, kFar);
    }
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glBegin(GL_TRIANGLES);
    for (const Triangle& t : triangles)
        for (const Vector3& p : t.p) glVertex3d(p.x, p.y, p.z);
    glEnd();
    glFinish();
    std::vector<float> window(size_t(kWidth) * kHeight);
    glReadPixels(0, 0, kWidth, kHeight, GL_DEPTH_COMPONENT, GL_FLOAT, window.data());
    OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0);
    OSMesaDestroyContext(context);
    // A pixel still at the clear value 1 was never drawn. Perspective window depth is not linear
    // in distance: z = 0 gives 200 / (101 + 99) = 1, the near distance, while z = 0.5 gives 200 /
    // 101, about 1.98, not the midpoint 50.5 of the orthographic case.
    for (float& z : window) {
        if (z >= 1.0f)
            z = -1.0f;
        else if (perspective)
            z = float(2 * kFar * kNear / ((kFar + kNear) - (2.0 * z - 1.0) * (kFar - kNear)));
        else
            z = float(kNear + z * (kFar - kNear));
    }
    return window;
}

std::vector<float> rasterDepths(RasterScene& scene) {
    // Prefilled with -1 because pixels in buckets that are not visited get no value in the loop
    // below.
    std::vector<float> depths(size_t(kWidth) * kHeight, -1.0f);
    for (int position = 0; position < scene.bucketCount(); ++position) {
        RasterBucket* bucket = scene.rasterizeBucket(position);
        for (int y = bucket->y0(); y <= bucket->y1(); ++y)
            for (int x = bucket->x0(); x <= bucket->x1(); ++x) {
                double depth = -1.0;
                bucket->resolvePixelWithDepth(x, y, &depth);
                depths[size_t(y) * kWidth + x] = float(depth);
            }
        // Comes after the bucket's depths have been copied out.
        scene.releaseBucket(position);
    }
    return depths;
}

// Every pixel inside Mesa's picture of the surfaces (its 3x3 neighbourhood all covered or all empty, with no
// jump in depth) must agree in coverage and depth. On edges, pixel centres that lie exactly on an edge go to
// different sides under Mesa's top-left rule and the rasterizer's centre rule, so those may differ, rarely.
void compareWithMesa(bool perspective) {
    RasterCamera camera;
    camera.perspective = perspective;
    camera.orthoWidth = 40.0;
    camera.nearClip = kNear;
    camera.farClip = kFar;
    RasterSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.antiAlias = 1;
    RasterScene scene(nullptr, settings, &camera, false, nullptr);
    std::vector<Triangle> triangles = fixtureTriangles(perspective ? 6.0 : 15.0);
    for (size_t i = 0; i < triangles.size(); ++i)
        scene.addCameraTriangle(triangles[i].p, int32_t(i), 0, kTriangleOpaque, uint32_t(i));
    scene.finishFiling();
    const std::vector<float> mesa = mesaDepths(triangles, scene);
    const std::vector<float> ours = rasterDepths(scene);
    int interior = 0, edgeMismatches = 0, covered = 0, edges = 0;
    for (int y = 1; y + 1 < kHeight; ++y)
        for (int x = 1; x + 1 < kWidth; ++x) {
            const size_t i = size_t(y) * kWidth + x;
            // An empty neighbourhood passes too, as its depths are all -1. Between covered pixels,
            // a step from 20 to 20.6 already counts as an edge.
            bool uniform = true;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    uniform = uniform && (mesa[i + dy * kWidth + dx] < 0) == (mesa[i] < 0) &&
                              std::fabs(mesa[i + dy * kWidth + dx] - mesa[i]) < 0.5f;
            if (!uniform) {
                ++edges;
                // Edge pixels are judged on coverage alone; their depths are not compared.
                edgeMismatches += (mesa[i] < 0) != (ours[i] < 0);
                continue;
            }
            ++interior;
            ASSERT_EQ(mesa[i] < 0, ours[i] < 0) << x << "," << y;
            if (mesa[i] >= 0) {
                ++covered;
                // The tolerance grows with distance: 0.004 at depth 20.
                EXPECT_NEAR(ours[i], mesa[i], 2e-4 * mesa[i]) << x << "," << y;
            }
        }
    // Without this minimum, two empty pictures would agree everywhere and pass.
    EXPECT_GT(covered, 1000);
    EXPECT_LT(edgeMismatches, edges / 10);
}

TEST(RasterMesaTest, OrthographicDepthAndCoverageMatchMesa) {
    compareWithMesa(false);
}

// Reaches the division by depth and the non-linear depth conversion, which the orthographic run
// leaves out.
TEST(RasterMesaTest, PerspectiveDepthAndCoverageMatchMesa) {
    compareWithMesa(true);
}

} // namespace
