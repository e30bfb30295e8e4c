// The OpenGL texture helpers: uploads, mipmaps, deletion, kinds, checkerboard and built-in pictures.
#include <gtest/gtest.h>

#include "RenderGLTestSupport.h"
#include "platform/win/CompiledResources.h"
#include "render/gl/GLTextureUtilities.h"
#include "render/image/ImageBuffer.h"
#include "render/gl/UtilityTextures.h"

// Uploads pictures through the texture helpers and reads the texels back from OpenGL to compare
// them with what went in. gradient makes the source picture, while expectTextureEquals and
// mipmapLevels examine whichever 2D texture is bound at the time, so the tests rely on a helper
// leaving its texture bound. The function declared here supplies the bitmaps that the banner and
// font test registers before it asks for those textures. After a deletion or release, glIsTexture
// tells whether the names are really gone.
const kinemora::win::CompiledResources& renderGLTestResources();

using rendergl::SharedGroupTest;

namespace {

std::unique_ptr<ImageBuffer> gradient(int format, int width, int height, size_t memoryLimit = 0) {
    auto image = std::make_unique<ImageBuffer>(width, height, format, nullptr, memoryLimit);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image->setPixel(x, y, RGBAColor{x / float(width), y / float(height), 0.5f, 1.0f - x / float(2 * width)});
    return image;
}

// Level 0 equals the image, row 0 first.
void expectTextureEquals(const ImageBuffer& image, float tolerance) {
    const std::vector<float> texels = rendergl::readTexture2D(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            RGBAColor want;
            // The cast lets getPixel be called through a const reference; the picture is only read
            // here.
            const_cast<ImageBuffer&>(image).getPixel(x, y, want);
            const float* got = &texels[(static_cast<size_t>(y) * image.width() + x) * 4];
            ASSERT_NEAR(got[0], want.r, tolerance) << x << "," << y;
            ASSERT_NEAR(got[1], want.g, tolerance) << x << "," << y;
            ASSERT_NEAR(got[2], want.b, tolerance) << x << "," << y;
            ASSERT_NEAR(got[3], want.a, tolerance) << x << "," << y;
        }
}

// Counts levels until one reports width 0, which is what OpenGL answers for a level that was never
// defined. A full chain for 64 x 32 has widths 64, 32, 16, 8, 4, 2 and 1, so the result is 7; the
// bound of 16 ends the loop if no empty level turns up.
GLint mipmapLevels(int width, int height) {
    GLint level = 0;
    for (GLint w = 1; level < 16; ++level) {
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &w);
        if (w == 0) break;
    }
    (void)width;
    (void)height;
    return level;
}

// One kind of source picture. A memoryLimit of 0 also selects the small 64 x 32 size in the test,
// and any other value the large one.
struct UploadCase {
    const char* name;
    int format;
    size_t memoryLimit;
    float tolerance;
};

} // namespace

class UploadTest : public SharedGroupTest, public ::testing::WithParamInterface<UploadCase> {};

TEST_P(UploadTest, AnImageUploadedWithMipmapsReadsBackEqualAtLevelZero) {
    const UploadCase c = GetParam();
    // 1024 x 512 float pixels pass a 2 MB limit and so are tiled. Sides are powers of two:
    // GLU scales other sizes before it builds the levels.
    const int width = c.memoryLimit ? 1024 : 64;
    const int height = c.memoryLimit ? 512 : 32;
    auto image = gradient(c.format, width, height, c.memoryLimit);
    // A tiled picture has no single block of pixels to point at. Without this check the tiled case
    // could pass while going down the same road as the plain ones.
    ASSERT_EQ(image->pixelData() == nullptr, c.memoryLimit != 0);
    GLuint name = 0;
    genTextures(1, &name);
    ASSERT_EQ(uploadImageTexture(name, image.get()), 0);
    // The read-back below looks at the bound texture and is given no name, so the upload must have
    // left this one bound.
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), name);
    EXPECT_GT(mipmapLevels(width, height), 5);
    expectTextureEquals(*image, c.tolerance);
    deleteTextures(1, &name);
    EXPECT_EQ(name, 0u);
}

// Half a step of an eight-bit channel, 0.5/255 or about 0.002, is the most that rounding to the
// nearest byte can move a value. The float cases allow slightly more, for the arithmetic on the
// way.
INSTANTIATE_TEST_SUITE_P(Images, UploadTest,
                         ::testing::Values(UploadCase{"floats", ImageBuffer::kFloat, 0, 0.51f / 255.0f},
                                           UploadCase{"bytes", ImageBuffer::kByte, 0, 0.5f / 255.0f},
                                           UploadCase{"tiled", ImageBuffer::kFloat, 2u << 20, 0.51f / 255.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SharedGroupTest, UploadingNothingBindsOnlyAndANullImageFails) {
    GLuint name = 0;
    genTextures(1, &name);
    EXPECT_EQ(uploadImageTexture(name, nullptr), -1);
    // A default-constructed picture counts as nothing to upload, which succeeds with the name
    // bound, whereas a null pointer is an error.
    ImageBuffer empty;
    EXPECT_EQ(uploadImageTexture(name, &empty), 0);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), name);
    deleteTextures(1, &name);
}

TEST_F(SharedGroupTest, AFailedMipmapBuildIsReportedNotSwallowed) {
    const float pixel[4] = {1, 1, 1, 1};
    // A width of 0 and then an unusable pixel format: both must come back as a nonzero result, and
    // neither may leave an error in OpenGL for a later glGetError to find.
    EXPECT_NE(buildMipmaps2D(GL_TEXTURE_2D, GL_RGBA, 0, 1, GL_RGBA, GL_FLOAT, pixel), 0);
    EXPECT_NE(buildMipmaps2D(GL_TEXTURE_2D, GL_RGBA, 1, 1, 0x7777, GL_FLOAT, pixel), 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glEnable(0x7777); // an error left by someone else does not fail the next build
    EXPECT_EQ(buildMipmaps2D(GL_TEXTURE_2D, GL_RGBA, 1, 1, GL_RGBA, GL_FLOAT, pixel), 0);
}

TEST_F(SharedGroupTest, DeletingTexturesZeroesTheNames) {
    GLuint names[2] = {};
    genTextures(2, names);
    // Copies are needed because deleteTextures overwrites the array with zeros, and the old names
    // are asked about afterwards.
    const GLuint first = names[0], second = names[1];
    // A name from glGenTextures becomes a texture when it is first bound. Without these binds
    // glIsTexture would be false from the start and the last two checks would prove nothing.
    glBindTexture(GL_TEXTURE_2D, first);
    glBindTexture(GL_TEXTURE_2D, second);
    deleteTextures(2, names);
    EXPECT_EQ(names[0], 0u);
    EXPECT_EQ(names[1], 0u);
    EXPECT_FALSE(glIsTexture(first));
    EXPECT_FALSE(glIsTexture(second));
}

TEST_F(SharedGroupTest, EnablingATextureKindDisablesTheOtherTwoAndAnUnknownKindChangesNothing) {
    const struct {
        int kind;
        bool rectangle, oneD, twoD;
    } cases[] = {{0, true, false, false}, {1, false, true, false}, {2, false, false, true}};
    // The cases share one context, so each later one starts with the kind before it still enabled
    // and shows that the switch turns it off.
    for (const auto& c : cases) {
        enableTextureTarget(c.kind);
        EXPECT_EQ(glIsEnabled(GL_TEXTURE_RECTANGLE) != 0, c.rectangle) << c.kind;
        EXPECT_EQ(glIsEnabled(GL_TEXTURE_1D) != 0, c.oneD) << c.kind;
        EXPECT_EQ(glIsEnabled(GL_TEXTURE_2D) != 0, c.twoD) << c.kind;
    }
    // The loop ended with kind 2, so 2D is still enabled here. Kind 3 is unknown and must leave
    // this mixed state exactly as it is.
    glEnable(GL_TEXTURE_1D); // 2D and 1D on together
    enableTextureTarget(3);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_1D));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_RECTANGLE));
    disableTextureTargets();
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_1D));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

TEST_F(SharedGroupTest, TheCheckerboardReadsBackAsEightPixelSquares) {
    // The two shades lie 40/255, about 0.157, apart. A background of 0.1 in all three channels is
    // darker than that step, so the light squares rise to 40/255 and the dark ones are black. With
    // green at 0.9 the light squares keep the background, and the dark ones lose the step per
    // channel, stopping at 0: red 0.1 becomes 0 and green about 0.743.
    const struct {
        RGBAColor background;
        float light[3];
        float dark[3];
    } cases[] = {
        {{0.1f, 0.1f, 0.1f, 1.0f}, {40 / 255.f, 40 / 255.f, 40 / 255.f}, {0, 0, 0}},
        {{0.5f, 0.6f, 0.7f, 1.0f}, {0.5f, 0.6f, 0.7f}, {0.5f - 40 / 255.f, 0.6f - 40 / 255.f, 0.7f - 40 / 255.f}},
        {{0.1f, 0.9f, 0.1f, 1.0f}, {0.1f, 0.9f, 0.1f}, {0.0f, 0.9f - 40 / 255.f, 0.0f}},
    };
    for (const auto& c : cases) {
        const GLuint name = checkerTexture(32, 16, c.background);
        ASSERT_NE(name, 0u);
        const std::vector<float> texels = rendergl::readTexture2D(32, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 32; ++x) {
                // Whole-number division gives the square's column and row, and an odd sum is dark:
                // texel (0, 0) is light, (8, 0) dark and (8, 8) light again.
                const float* want = ((x / 8 + y / 8) % 2) ? c.dark : c.light;
                const float* got = &texels[(y * 32 + x) * 4];
                // The texture keeps 8 bits per channel.
                ASSERT_NEAR(got[0], want[0], 0.51f / 255.0f) << x << "," << y;
                ASSERT_NEAR(got[1], want[1], 0.51f / 255.0f) << x << "," << y;
                ASSERT_NEAR(got[2], want[2], 0.51f / 255.0f) << x << "," << y;
                ASSERT_FLOAT_EQ(got[3], 1.0f);
            }
    }
}

TEST_F(SharedGroupTest, TheCheckerboardIsMadeOnceForASizeAndColour) {
    const GLuint first = checkerTexture(16, 16, RGBAColor{0.5f, 0.5f, 0.5f, 1.0f});
    // Red differs by 0.0005, well under one eight-bit step of about 0.0039, and still counts as
    // the same colour.
    EXPECT_EQ(checkerTexture(16, 16, RGBAColor{0.5005f, 0.5f, 0.5f, 1.0f}), first);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), first);
    const GLuint second = checkerTexture(16, 16, RGBAColor{0.2f, 0.5f, 0.5f, 1.0f});
    // OpenGL may hand a freed name out again, so first and second can be equal. The check fails
    // only if the old name still exists as a separate texture.
    EXPECT_FALSE(glIsTexture(first) && first != second) << "the old texture is deleted";
    releaseSharedGLTextures();
    EXPECT_FALSE(glIsTexture(second));
}

TEST_F(SharedGroupTest, TheBannerAndLabelFontComeFromTheProgramsBitmapsWithRedAsAlpha) {
    // This has to come before the first request for the banner or the font, since both are made
    // from the registered bitmaps.
    kinemora::win::registerResources(renderGLTestResources());
    const GLuint banner = offlineBannerTexture();
    ASSERT_NE(banner, 0u);
    EXPECT_EQ(offlineBannerTexture(), banner) << "made once";
    EXPECT_EQ(offlineBannerWidth(), 8);
    EXPECT_EQ(offlineBannerHeight(), 2);
    const std::vector<float> bannerTexels = rendergl::readTexture2D(8, 2);
    EXPECT_FLOAT_EQ(bannerTexels[0 * 4 + 0], 1.0f); // white
    EXPECT_FLOAT_EQ(bannerTexels[0 * 4 + 3], 1.0f); // red mark: opaque
    EXPECT_FLOAT_EQ(bannerTexels[1 * 4 + 3], 0.0f); // black: clear
    EXPECT_FLOAT_EQ(bannerTexels[(8 + 7) * 4 + 3], 1.0f) << "row 0 of the picture is the texture's first row";

    const GLuint font = labelFontTexture();
    ASSERT_NE(font, 0u);
    EXPECT_EQ(labelFontTexture(), font);
    // The table is indexed by character code, and code 32 is the space.
    EXPECT_EQ(labelGlyphWidths()[16], 9);
    EXPECT_EQ(labelGlyphWidths()[0], 0);
    EXPECT_EQ(labelGlyphWidths()[32], 4) << "the space keeps its own width";
    const std::vector<float> fontTexels = rendergl::readTexture2D(16, 64);
    EXPECT_FLOAT_EQ(fontTexels[(19 * 16 + 9) * 4 + 3], 1.0f);
    // A red value of 0x30 arrives as alpha 48/255, about 0.188, so intermediate coverage is kept
    // and not forced to clear or opaque.
    EXPECT_NEAR(fontTexels[(20 * 16 + 12) * 4 + 3], 0x30 / 255.0f, 0.5f / 255);

    forgetLabelFontTexture();
    const GLuint again = labelFontTexture();
    EXPECT_NE(again, 0u);
    EXPECT_TRUE(glIsTexture(font)) << "forgetting does not delete";
    // Once forgotten, the first font texture is no longer known to the helpers, and
    // releaseSharedGLTextures would not reach it. The test deletes it by its own copy of the name.
    glDeleteTextures(1, &font);
    releaseSharedGLTextures();
    EXPECT_FALSE(glIsTexture(banner));
    EXPECT_FALSE(glIsTexture(again));
}
