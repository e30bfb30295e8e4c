// Drawing in window pixels over a view.
#include "render/gl/ScreenCoordinatesGL.h"

// Construction saves the attributes before it touches the matrices, and destruction undoes the
// steps in reverse. The final attribute pop also brings back the caller's matrix mode, so two of
// these objects must nest, never overlap.
ScreenCoordinatesGL::ScreenCoordinatesGL(bool saveBlendFactors) {
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    x0 = viewport[0], y0 = viewport[1], width = viewport[2], height = viewport[3];
    glPushAttrib(GL_ENABLE_BIT | GL_TRANSFORM_BIT | (saveBlendFactors ? GL_COLOR_BUFFER_BIT : 0));
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(x0, x0 + width, y0, y0 + height, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

ScreenCoordinatesGL::~ScreenCoordinatesGL() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
}
