// The small scenes the OpenGL road's tests render: an orbit camera looking down -z at the origin and
// unlit flat squares of one colour, which move with the track manager's time when asked to.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "../SquareMesh.h"
#include "RenderGLTestSupport.h"
#include "animation/VellTrackManager.h"
#include "geometry/PackedObjDB.h"
#include "render/image/ImageBuffer.h"
#include "render/gl/TextureCacheGL.h"
#include "render/gl/ViewDisplayState.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"
#include "shading/MaterialX.h"

namespace glrender {

using rendertest::squareMesh;

class SceneFixture : public rendergl::SharedGroupTest {
protected:
    void SetUp() override {
        rendergl::SharedGroupTest::SetUp();
        MapTextureCache::install(&cache);
        camera = orbitCamera("C");
        state.camera.name.assignCString("C");
        state.viewWidth = state.frameWidth = 64;
        state.viewHeight = state.frameHeight = 48;
        state.pixelAspect = 1.0;
        state.clearColor = RGBAColor{0.0f, 0.0f, 0.0f, 0.0f};
        state.showBackgroundPicture = false;
        state.quality.antiAliasFactor = 1;
        state.shadingMode = 2;
        setApplicationTrackManager(&manager);
    }
    void TearDown() override {
        setApplicationTrackManager(nullptr);
        cache.clear(false);
        MapTextureCache::install(nullptr);
        rendergl::SharedGroupTest::TearDown();
    }

    CameraX* orbitCamera(const char* name) {
        auto* c = new CameraX(&scene, name);
        c->setMode(Camera::kOrbit);
        c->setDistance(100.0);
        c->setTarget(Vector3());
        return c;
    }
    // An unlit square of the colour at (x, y, z).
    ObjectP* square(const char* name, double span, const RGBAColor& color, const Vector3& at) {
        auto* object = new ObjectP(&scene, name, squareMesh(span));
        const std::string materialName = std::string(name) + "Paint";
        auto* material = new MaterialX(&scene, materialName.c_str());
        material->setMaterialStyle(MaterialX::kAbsolute);
        material->setBaseColor(color.r, color.g, color.b, color.a);
        object->assignMaterial(0, materialName.c_str(), true);
        object->transform().setTranslate(at);
        return object;
    }
    std::unique_ptr<ImageBuffer> newPicture() {
        return std::make_unique<ImageBuffer>(static_cast<int>(state.viewWidth), static_cast<int>(state.viewHeight),
                                             ImageBuffer::kFloat);
    }
    static RGBAColor pixel(const ImageBuffer& picture, int x, int y) {
        RGBAColor c;
        picture.getPixel(x, y, c);
        return c;
    }
    // Pixels whose alpha lies strictly between 0 and 1 (edges shared between covered and uncovered).
    static int partialPixels(const ImageBuffer& picture) {
        int count = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const float a = pixel(picture, x, y).a;
                count += a > 0.02f && a < 0.98f;
            }
        return count;
    }

    SceneX scene;
    TextureCacheGL cache;
    VellTrackManager manager;
    CameraX* camera = nullptr;
    ViewDisplayState state;
};

} // namespace glrender
