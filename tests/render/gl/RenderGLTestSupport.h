// The share group and a window context for the renderer's OpenGL tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/gl/OpenGL.h"
#include "platform/gl/WinGL.h"

namespace rendergl {

// A visible window with a context of the share group, current for the whole test; the
// shared contexts are released at the end, so that every test starts from a fresh probe.
class SharedGroupTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A new window of that size with a new context of the group, current from then on.
    void resizeWindow(int width, int height);
    HWND window = nullptr;
    HDC dc = nullptr;
    HGLRC context = nullptr;

private:
    void openWindow(int width, int height);
    void closeWindow();
};

// Draws the rectangle texture bound on unit 0 over the whole viewport of the current context
// and reads the pixels back (rows bottom-up, r, g, b, a floats).
std::vector<float> drawRectangleTextureAndRead(int width, int height);
// Level 0 of the 2D texture bound, as floats r, g, b, a.
std::vector<float> readTexture2D(int width, int height);

} // namespace rendergl
