#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneFixture.h"
#include "render/SceneDrawGL.h"
#include "render/SceneDrawHooks.h"
#include "scene/ObjectSettings.h"
#include "shading/LightX.h"

namespace {

class SceneDrawGLTest : public glrender::SceneFixture {
protected:
    void SetUp() override {
        glrender::SceneFixture::SetUp();
        glViewport(0, 0, 64, 48);
    }
    void TearDown() override {
        sceneDrawHooks() = SceneDrawHooks();
        glrender::SceneFixture::TearDown();
    }
    std::vector<float> read() {
        std::vector<float> pixels(64 * 48 * 4);
        glReadPixels(0, 0, 64, 48, GL_RGBA, GL_FLOAT, pixels.data());
        return pixels;
    }
    int redPixels() {
        const std::vector<float> pixels = read();
        int red = 0;
        for (size_t i = 0; i < pixels.size(); i += 4) red += pixels[i] > 0.9f && pixels[i + 1] < 0.1f;
        return red;
    }
};

} // namespace

TEST_F(SceneDrawGLTest, DrawsTheObjectsThroughTheNamedCamera) {
    square("Red", 20.0, RGBAColor{1, 0, 0, 1}, Vector3());
    ASSERT_EQ(drawScene(scene, state), 0);
    const int red = redPixels();
    EXPECT_GT(red, 200);
    EXPECT_LT(red, 64 * 48 / 2);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
