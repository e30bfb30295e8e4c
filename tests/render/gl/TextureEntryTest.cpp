// A texture cache entry uploads its picture once.
#include <gtest/gtest.h>

#include <memory>

#include "RenderGLTestSupport.h"
#include "render/image/ImageBuffer.h"
#include "render/gl/TextureGL.h"

using rendergl::SharedGroupTest;

namespace {

// A cache entry uploads its picture once, in the current context, and gives its name back up on request.
TEST_F(SharedGroupTest, ACacheEntryUploadsItsPictureOnce) {
    auto picture = std::make_unique<ImageBuffer>(8, 4, ImageBuffer::kFloat);
    picture->fill(RGBAColor{0.25f, 0.5f, 0.75f, 1.0f});
    TextureGL entry(std::move(picture), false, true, 0.0);
    const GLuint name = entry.glTexture();
    ASSERT_NE(name, 0u);
    EXPECT_EQ(entry.glTexture(), name);
    glBindTexture(GL_TEXTURE_2D, name);
    const std::vector<float> texels = rendergl::readTexture2D(8, 4);
    ASSERT_EQ(texels.size(), 8u * 4 * 4);
    EXPECT_NEAR(texels[2], 0.75f, 0.01f);
    EXPECT_EQ(glIsTexture(name), GL_TRUE);
    entry.deleteGLTexture();
    EXPECT_EQ(entry.glName(), 0u);
    EXPECT_EQ(glIsTexture(name), GL_FALSE);
}

} // namespace
