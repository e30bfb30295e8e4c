// The raster scene: strips, object indices, near clipping, depth, threads and object filing.
#include "render/raster/RasterBucket.h"
#include "render/raster/RasterScene.h"
#include "render/raster/RasterSceneError.h"
#include "scene/SceneX.h"

#include <gtest/gtest.h>

#include <omp.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

RasterSettings settingsOf(int width, int height, int antiAlias) {
    RasterSettings settings;
    settings.width = width;
    settings.height = height;
    settings.antiAlias = antiAlias;
    return settings;
}

// One camera-plane unit per sample: X = x + W/2, Y = y + H/2, depth = -z.
RasterCamera orthoCamera(double width) {
    RasterCamera camera;
    camera.perspective = false;
    camera.orthoWidth = width;
    return camera;
}

TEST(RasterSceneTest, ThousandBySixHundredAtThreeMakesTheStrips) {
    RasterCamera camera = orthoCamera(3000);
    RasterScene scene(nullptr, settingsOf(1000, 600, 3), &camera, false, nullptr);
    EXPECT_EQ(scene.width(), 3000);
    EXPECT_EQ(scene.height(), 1800);
    EXPECT_EQ(scene.createdBucketCount(), 2 * 38);
    EXPECT_EQ(scene.bucketCount(), 0); // empty buckets are never visited
    // Two triangles over the whole screen reach every strip.
    const Vector3 a[3] = {{-1600, -1000, -5}, {1600, -1000, -5}, {1600, 1000, -5}};
    const Vector3 b[3] = {{-1600, -1000, -5}, {1600, 1000, -5}, {-1600, 1000, -5}};
    scene.addCameraTriangle(a, 0, 0, kTriangleOpaque, 0);
    scene.addCameraTriangle(b, 0, 1, kTriangleOpaque, 0);
    scene.finishFiling();
    ASSERT_EQ(scene.bucketCount(), 76);
    // Column by column, top row down.
    EXPECT_EQ(scene.bucketAt(0)->x1(), 1535);
    EXPECT_EQ(scene.bucketAt(37)->y0(), 1776);
    EXPECT_EQ(scene.bucketAt(37)->y1(), 1799); // the last row is 24 samples high
    EXPECT_EQ(scene.bucketAt(38)->x0(), 1536);
    EXPECT_EQ(scene.bucketAt(38)->x1(), 2999); // 1464 wide
    EXPECT_EQ(scene.bucketAt(0)->triangleCount(), 2);
}

TEST(RasterSceneTest, WideObjectIndicesAndLongFansKeepTheirNumbers) {
    RasterCamera camera = orthoCamera(64);
    RasterScene scene(nullptr, settingsOf(64, 32, 1), &camera, false, nullptr);
    const Vector3 p[3] = {{-10, -10, -5}, {10, -10, -5}, {0, 10, -5}};
    // The 70,001st glyph of a scene and triangle 300 of a long cap polygon.
    ASSERT_EQ(scene.addCameraTriangle(p, 7, 300, kTriangleOpaque, 70000), 1);
    scene.finishFiling();
    RasterBucket* bucket = scene.rasterizeBucket(0);
    ASSERT_NE(bucket, nullptr);
    EXPECT_EQ(bucket->triangleInfo(0).objectIndex, 70000u);
    EXPECT_EQ(bucket->triangleInfo(0).fan, 300);
    const RasterFragment* f = bucket->sampleFragments(32, 10); // inside the first strip (rows 0 to 15)
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->objectIndex, 70000u);
}

TEST(RasterSceneTest, NearPlaneDropsOrSplitsTriangles) {
    RasterCamera camera = orthoCamera(64);
    camera.nearClip = 1.0;
    RasterScene scene(nullptr, settingsOf(64, 32, 1), &camera, false, nullptr);
    const Vector3 behind[3] = {{-10, -10, -0.5}, {10, -10, -0.5}, {0, 10, 2}};
    EXPECT_EQ(scene.addCameraTriangle(behind, 0, 0, kTriangleOpaque, 0), 0);
    const Vector3 straddling[3] = {{-10, -10, -5}, {10, -10, -5}, {0, 10, 3}};
    EXPECT_EQ(scene.addCameraTriangle(straddling, 0, 0, kTriangleOpaque, 0), 2);
    const Vector3 edgeOn[3] = {{-10, 0, -5}, {10, 0, -5}, {0, 0, -9}};
    EXPECT_EQ(scene.addCameraTriangle(edgeOn, 0, 0, kTriangleOpaque, 0), 0);
}

TEST(RasterSceneTest, SceneWithoutTheCameraFailsWithAMessage) {
    SceneX empty;
    RasterSettings settings = settingsOf(16, 16, 1);
    settings.cameraName = "front";
    try {
        RasterScene scene(&empty, settings, nullptr, false, nullptr);
        if (empty.findCamera("dflt_cam") == nullptr) FAIL() << "no exception";
    } catch (const RasterSceneError& error) {
        EXPECT_NE(std::strstr(error.what(), "front"), nullptr);
    }
    EXPECT_THROW(RasterScene(nullptr, settings, nullptr, false, nullptr), RasterSceneError);
}

// The front depth of every sample, rows bottom to top as the scene numbers them, -1 where nothing lies.
std::vector<float> depthsOf(RasterScene& scene) {
    std::vector<float> depths(size_t(scene.width()) * scene.height(), -1.0f);
#pragma omp parallel for schedule(dynamic, 1)
    for (int position = 0; position < scene.bucketCount(); ++position) {
        RasterBucket* bucket = scene.rasterizeBucket(position);
        for (int y = bucket->y0(); y <= bucket->y1(); ++y)
            for (int x = bucket->x0(); x <= bucket->x1(); ++x)
                if (const RasterFragment* f = bucket->sampleFragments(x, y))
                    depths[size_t(y) * scene.width() + x] = f->depth;
        scene.releaseBucket(position);
    }
    return depths;
}

void addTilted(RasterScene& scene, double size, double depth, int count) {
    // A fan of tilted triangles around the centre, with depth growing toward the right.
    for (int i = 0; i < count; ++i) {
        const double a0 = 2 * M_PI * i / count, a1 = 2 * M_PI * (i + 1) / count;
        const Vector3 p[3] = {{0, 0, -depth},
                              {size * std::cos(a0), size * std::sin(a0), -depth - 0.01 * size * std::cos(a0)},
                              {size * std::cos(a1), size * std::sin(a1), -depth - 0.01 * size * std::cos(a1)}};
        scene.addCameraTriangle(p, i, 0, kTriangleOpaque, uint32_t(i));
    }
}

TEST(RasterSceneTest, PerspectiveDepthFollowsThePlane) {
    RasterCamera camera; // lens 50, aperture 35
    RasterScene scene(nullptr, settingsOf(200, 100, 1), &camera, false, nullptr);
    // A plane at depth 10 facing the camera: every covered sample lies at depth 10.
    const Vector3 p[3] = {{-2, -1, -10}, {2, -1, -10}, {0, 1, -10}};
    ASSERT_EQ(scene.addCameraTriangle(p, 0, 0, kTriangleOpaque, 0), 1);
    // A second one tilted, from depth 20 at its left to 30 at its right.
    const Vector3 q[3] = {{-1, -0.5, -20}, {1, -0.5, -30}, {1, 0.5, -30}};
    ASSERT_EQ(scene.addCameraTriangle(q, 1, 0, kTriangleOpaque, 1), 1);
    scene.finishFiling();
    const std::vector<float> depths = depthsOf(scene);
    // Screen of the first: x = +-2 at depth 10 -> X = +-2 * 5 * 200/35 + 100.
    const double xs = 200.0 / 35.0 * 5.0;
    int covered = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            const float d = depths[size_t(y) * 200 + x];
            if (d > 0) {
                ++covered;
                EXPECT_NEAR(d, 10.0, 1e-4);
            }
        }
    // Area of the screen triangle (base 4 xs, height 2 xs * pixel aspect 1): sample count within its border.
    const double area = 0.5 * (4 * xs) * (2 * xs);
    EXPECT_NEAR(covered, area, 4 * xs + 2 * 2 * xs);
}

TEST(RasterSceneTest, SameDepthsOnOneAndFifteenThreads) {
    RasterCamera camera;
    auto render = [&](int threads) {
        omp_set_num_threads(threads);
        RasterScene scene(nullptr, settingsOf(600, 200, 2), &camera, false, nullptr);
        addTilted(scene, 3.0, 10.0, 97);
        addTilted(scene, 2.0, 9.5, 31);
        scene.finishFiling();
        return depthsOf(scene);
    };
    const std::vector<float> one = render(1);
    const std::vector<float> fifteen = render(15);
    ASSERT_EQ(one.size(), fifteen.size());
    EXPECT_EQ(std::memcmp(one.data(), fifteen.data(), one.size() * sizeof(float)), 0);
    omp_set_num_threads(omp_get_num_procs());
}

} // namespace

#include "scene/ObjectP.h"
#include "shading/CameraX.h"

namespace {

struct PlaneScene {
    PlaneScene() {
        // A new camera stands at (0, 0, 100) looking down -z; the plane faces it 10 units away.
        new CameraX(&scene, "dflt_cam");
        plane = ObjectP::createPlaneObject(&scene, "Plane", 4, 2, 0);
        plane->transform().setTranslate(Vector3{0, 0, 90});
    }
    RasterScene build(bool depthOnly, DynArray<Object*>* objects) {
        RasterSettings settings;
        settings.width = 64;
        settings.height = 32;
        return RasterScene(&scene, settings, nullptr, depthOnly, objects);
    }
    SceneX scene;
    ObjectP* plane = nullptr;
};

// Flags of every triangle filed anywhere, or -1 when none was.
int flagsOfFiled(const RasterScene& scene) {
    int flags = -1;
    for (int position = 0; position < scene.bucketCount(); ++position) {
        const RasterBucket* bucket = scene.bucketAt(position);
        for (int n = 0; n < bucket->triangleCount(); ++n)
            flags = bucket->triangleInfo(n).flags & (kTriangleOpaque | kTriangleFaded);
    }
    return flags;
}

TEST(RasterSceneObjectsTest, OpacityDecidesWhetherAndHowAnObjectIsFiled) {
    PlaneScene fixture;
    struct Case {
        double opacity;
        int flags;
        int objects;
    } cases[] = {{1.0, kTriangleOpaque, 1}, {0.5, kTriangleOpaque | kTriangleFaded, 1}, {0.0, -1, 0}};
    for (const Case& c : cases) {
        fixture.plane->setOpacity(c.opacity);
        DynArray<Object*> objects;
        RasterScene scene = fixture.build(false, &objects);
        EXPECT_EQ(flagsOfFiled(scene), c.flags) << c.opacity;
        EXPECT_EQ(objects.count(), c.objects) << c.opacity;
    }
}

TEST(RasterSceneObjectsTest, AnObjectHiddenOnBothSidesOnlyCastsShadows) {
    PlaneScene fixture;
    fixture.plane->setObjectFlag(kObjectCullFront | kObjectCullBack, true);
    EXPECT_EQ(fixture.build(false, nullptr).bucketCount(), 0);
    DynArray<Object*> casters;
    EXPECT_GT(fixture.build(true, &casters).bucketCount(), 0);
    EXPECT_EQ(casters.count(), 1);
}

} // namespace

#include "shading/MaterialX.h"

namespace {

// Samples with a front fragment, and those whose front fragment is a hidden-line fill.
std::pair<int, int> coverageOf(RasterScene& scene) {
    int covered = 0, fills = 0;
    for (int position = 0; position < scene.bucketCount(); ++position) {
        RasterBucket* bucket = scene.rasterizeBucket(position);
        for (int y = bucket->y0(); y <= bucket->y1(); ++y)
            for (int x = bucket->x0(); x <= bucket->x1(); ++x)
                if (const RasterFragment* f = bucket->sampleFragments(x, y)) {
                    ++covered;
                    fills += f->id < 0;
                }
        scene.releaseBucket(position);
    }
    return {covered, fills};
}

TEST(RasterSceneObjectsTest, LineMaterialsDrawEdgesAndHiddenLineFills) {
    PlaneScene fixture;
    const auto [plain, plainFills] = coverageOf(*std::make_unique<RasterScene>(
        &fixture.scene, RasterSettings{256, 128, 1, 1.0, false, true, nullptr}, nullptr, false, nullptr));
    EXPECT_GT(plain, 100);
    EXPECT_EQ(plainFills, 0);

    auto* lines = new MaterialX(&fixture.scene, "Lines");
    lines->setMaterialStyle(MaterialX::kWireframe);
    fixture.plane->assignMaterial(0, "Lines", true);
    const auto [wire, wireFills] = coverageOf(*std::make_unique<RasterScene>(
        &fixture.scene, RasterSettings{256, 128, 1, 1.0, false, true, nullptr}, nullptr, false, nullptr));
    EXPECT_GT(wire, 0);
    EXPECT_LT(wire, plain); // only the edges are drawn
    EXPECT_EQ(wireFills, 0);

    lines->setMaterialStyle(MaterialX::kHiddenLine);
    const auto [hidden, hiddenFills] = coverageOf(*std::make_unique<RasterScene>(
        &fixture.scene, RasterSettings{256, 128, 1, 1.0, false, true, nullptr}, nullptr, false, nullptr));
    EXPECT_GE(hidden, plain); // the fill hides what lies behind; edges drawn half a width outside the outline
    EXPECT_GT(hiddenFills, 0);
    EXPECT_LT(hiddenFills, hidden);
}

} // namespace
