// A scene view's paint read back from its own OpenGL context.
#pragma once

#include "platform/gl/OpenGL.h"

#include <vector>

#include <gtest/gtest.h>

#include "toolkit/ovEvent.h"
#include "views/VellSceneView.h"

namespace viewtest {

// Paints the view with its context current and reads width x height pixels back: rows bottom-up, bytes r, g, b, a.
// The context stays current afterwards.
inline std::vector<unsigned char> paintAndReadBack(VellSceneView& view, int width, int height) {
    ovGLContextRecord gl;
    view.glContext(gl);
    EXPECT_TRUE(wglMakeCurrent(gl.dc, gl.context));
    ovEvent event;
    view.onPaint(event);
    std::vector<unsigned char> bytes(size_t(width) * height * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    return bytes;
}

} // namespace viewtest
