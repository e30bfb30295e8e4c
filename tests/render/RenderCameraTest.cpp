// Both roads of a final render look through the same camera: the one the settings name, the scene's first when
// the name is empty or names no camera, and neither road makes a picture of a scene without any camera.
#include "SquareMesh.h"
#include "render/image/ImageBuffer.h"
#include "render/RenderCamera.h"
#include "render/gl/TextureCacheGL.h"
#include "render/VellSceneRenderer.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"
#include "shading/MapTextureCache.h"
#include "shading/MaterialX.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "platform/sys/Sanitizers.h"

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

// The roads to compare. Under the address sanitizer Mesa faults on a fragment program's first draw, so that
// build compares nothing but the software road.
std::vector<int> roads() {
#if defined(KINEMORA_ADDRESS_SANITIZER)
    return {ViewDisplayState::kRenderSoftware};
#else
    return {ViewDisplayState::kRenderSoftware, ViewDisplayState::kRenderOpenGL};
#endif
}

class RenderCameraTest : public ::testing::Test {
protected:
    void SetUp() override { MapTextureCache::install(&cache); }
    void TearDown() override {
        cache.clear(false);
        MapTextureCache::install(nullptr);
    }

    // An orbit camera looking down -z at (x, 0, 0).
    static CameraX* cameraAt(SceneX& into, const char* name, double x) {
        auto* camera = new CameraX(&into, name);
        camera->setMode(Camera::kOrbit);
        camera->setDistance(100.0);
        camera->setTarget(Vector3(x, 0.0, 0.0));
        camera->setClip(10.0, 1000.0);
        return camera;
    }
    // An unlit red square at the origin.
    static void redSquare(SceneX& into) {
        auto* object = new ObjectP(&into, "Square", rendertest::squareMesh(30.0));
        auto* material = new MaterialX(&into, "Paint");
        material->setMaterialStyle(MaterialX::kAbsolute);
        material->setBaseColor(1.0f, 0.0f, 0.0f, 1.0f);
        object->assignMaterial(0, "Paint", true);
    }
    ViewDisplayState outputState(int road, const char* cameraName) {
        ViewDisplayState state = renderer.outputSettings();
        state.renderMethod = road;
        renderer.prepareOutputState(state, kWidth, kHeight, 1.0);
        state.frameWidth = kWidth;
        state.frameHeight = kHeight;
        state.quality.antiAliasFactor = 1;
        state.quality.renderShadows = false;
        state.camera.name.assignCString(cameraName);
        return state;
    }
    // The mean column of the pixels the square covers (-1 when it covers none), and how many it covers.
    static double squareColumn(const ImageBuffer& picture, int* covered = nullptr) {
        const auto* pixels = static_cast<const RGBAColor*>(picture.pixelData());
        double sum = 0.0;
        int count = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (pixels[y * kWidth + x].a > 0.5f) {
                    sum += x;
                    ++count;
                }
        if (covered) *covered = count;
        return count ? sum / count : -1.0;
    }

    TextureCacheGL cache;
    VellSceneRenderer renderer;
};

TEST_F(RenderCameraTest, BothRoadsLookThroughTheNamedCameraElseTheFirst) {
    SceneX scene;
    CameraX* first = cameraAt(scene, "First", 0.0);
    CameraX* second = cameraAt(scene, "Second", 12.0);
    redSquare(scene);
    // The square stands in the middle of the first camera's view and left of the middle in the second's.
    struct Case {
        const char* name;
        CameraX* expected;
    };
    const Case cases[] = {{"Second", second}, {"First", first}, {"", first}, {"Renamed since", first}};
    for (const Case& c : cases) {
        int firstRoadCovered = -1;
        for (int road : roads()) {
            const std::string label = std::string("camera \"") + c.name + "\", method " + std::to_string(road);
            ViewDisplayState state = outputState(road, c.name);
            EXPECT_EQ(renderCamera(scene, state), c.expected) << label;
            std::unique_ptr<ImageBuffer> picture = renderer.renderFrame(scene, state);
            ASSERT_NE(picture, nullptr) << label;
            int covered = 0;
            const double column = squareColumn(*picture, &covered);
            ASSERT_GE(column, 0.0) << label << ": the square is not in the picture";
            // Both roads see the square at one size through the same camera.
            if (firstRoadCovered < 0) firstRoadCovered = covered;
            EXPECT_NEAR(covered, firstRoadCovered, firstRoadCovered / 20) << label;
            if (c.expected == first)
                EXPECT_NEAR(column, (kWidth - 1) / 2.0, 1.0) << label;
            else
                EXPECT_LT(column, (kWidth - 1) / 2.0 - 4.0) << label;
            EXPECT_STREQ(state.camera.name.cString(), c.name) << label << ": the settings' camera name changed";
        }
    }
}

TEST_F(RenderCameraTest, NeitherRoadRendersASceneWithoutACamera) {
    SceneX scene;
    redSquare(scene);
    for (const char* name : {"", "dflt_cam"}) {
        for (int road : roads()) {
            const std::string label = std::string("camera \"") + name + "\", method " + std::to_string(road);
            ViewDisplayState state = outputState(road, name);
            try {
                renderer.renderFrame(scene, state);
                ADD_FAILURE() << label << ": a scene without a camera rendered";
            } catch (const SceneRenderError& error) {
                EXPECT_STREQ(error.what(), kNoRenderCameraText) << label;
            }
        }
    }
}

} // namespace
