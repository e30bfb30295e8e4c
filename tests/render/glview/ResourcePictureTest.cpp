// Pictures compiled into the program read as opaque float images.
#include <gtest/gtest.h>

#include <memory>

#include "platform/win/CompiledResources.h"
#include "render/image/ImageBuffer.h"
#include "render/gl/ResourcePicture.h"

// Loads one picture from the test program's own resources and checks its size, name and pixel
// values, then checks that an id without a picture fails and leaves the caller's pointer null.
const kinemora::win::CompiledResources& renderGLViewTestResources();

TEST(ResourcePicture, BecomesAnOpaqueFloatImageTopRowFirst) {
    // The loader is given only an id and a name, so the resources have to be registered before it
    // is called.
    kinemora::win::registerResources(renderGLViewTestResources());
    std::unique_ptr<ImageBuffer> image;
    ASSERT_EQ(loadResourcePicture(365, "|ExtMap54321", image), 0);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width(), 3);
    EXPECT_EQ(image->height(), 2);
    EXPECT_STREQ(image->name(), "|ExtMap54321");
    // Bytes become floats by dividing by 255: the grey pixel's 128 turns into 128 / 255, about
    // 0.502.
    const struct {
        int x, y;
        float r, g, b;
    } pixels[] = {{0, 0, 1, 0, 0}, {1, 0, 0, 1, 0}, {2, 0, 0, 0, 1},
                  {0, 1, 1, 1, 1}, {1, 1, 0, 0, 0}, {2, 1, 128 / 255.0f, 128 / 255.0f, 128 / 255.0f}};
    for (const auto& p : pixels) {
        RGBAColor c;
        image->getPixel(p.x, p.y, c);
        EXPECT_FLOAT_EQ(c.r, p.r) << p.x << "," << p.y;
        EXPECT_FLOAT_EQ(c.g, p.g) << p.x << "," << p.y;
        EXPECT_FLOAT_EQ(c.b, p.b) << p.x << "," << p.y;
        EXPECT_FLOAT_EQ(c.a, 1.0f);
    }

    std::unique_ptr<ImageBuffer> untouched;
    EXPECT_EQ(loadResourcePicture(366, "none", untouched), -1);
    EXPECT_EQ(untouched, nullptr);
    EXPECT_EQ(loadProxyLayerMapPicture(untouched), -1) << "this program has no stand-in picture";
}
