// The overlay polyline, the sketch being drawn and the wind arrow.
#include <cmath>

#include "platform/gl/OpenGL.h"
#include "render/gl/SceneAidsGL.h"
#include "render/gl/ViewDisplayState.h"

namespace {

// Draws three overlays in immediate mode, each from its own entry point. The 3D path and the wind
// arrow ignore depth and end with depth writes on and the line width at 1; the sketch sets nothing
// but its colour and is drawn under the state it finds. The path also leaves lighting off and the
// depth test on.
constexpr double kDegrees = 3.14159265358979323846 / 180.0;
constexpr double kAlmostOne = 0.999999999;

void colorRGB(const RGBAColor& c) {
    glColor3f(c.r, c.g, c.b);
}

void colorRGBA(const RGBAColor& c) {
    glColor4f(c.r, c.g, c.b, c.a);
}

} // namespace

void glDrawPath3D(SceneX&, const ViewDisplayState& state) {
    const int count = state.path3DPoints.count();
    if (!state.showPath3D || count == 0) return;
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    colorRGBA(state.color(ViewDisplayState::kPath3DColor));
    glLineWidth(2.0f);
    // The points' own colours count when there is one per point; otherwise the whole path takes
    // kPath3DColor. Points pair up into separate lines, so five points give two lines.
    const bool ownColors = state.path3DColors.count() == count;
    glBegin(GL_LINES);
    for (int i = 0; i < count; ++i) {
        if (ownColors) colorRGBA(state.path3DColors[i]);
        const Vector3& p = state.path3DPoints[i];
        glVertex3d(p.x, p.y, p.z);
    }
    glEnd();
    glLineWidth(1.0f);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

void glDrawSketch(SceneX&, const ViewDisplayState& state) {
    const int count = state.sketchPoints.count();
    if (count <= 0) return;
    // The square on the first point spans -3 to +4 pixels in x and -4 to +3 in y, seven pixels a
    // side at any zoom.
    const double u = state.unitsPerPixel, c = 3.0 * u;
    colorRGB(state.color(ViewDisplayState::kSketchColor));
    const Point2D& first = state.sketchPoints[0];
    glBegin(GL_QUADS);
    glVertex3d(first.x - c, first.y - c - u, 0.0);
    glVertex3d(first.x + c + u, first.y - c - u, 0.0);
    glVertex3d(first.x + c + u, first.y + c, 0.0);
    glVertex3d(first.x - c, first.y + c, 0.0);
    glEnd();
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i < count; ++i) glVertex3d(state.sketchPoints[i].x, state.sketchPoints[i].y, 0.0);
    glEnd();
}

Matrix4 basisAlong(const Vector3& v) {
    Vector3 x, y;
    // v must have unit length: then taking v's share out of the z axis leaves a vector at right
    // angles to v. Close to the z axis that remainder vanishes and has no direction, so x is built
    // directly; v = (0, 0, -1) gives x = (-1, 0, 0).
    if (-kAlmostOne < v.z && v.z < kAlmostOne) {
        x = Vector3::normalized(Vector3(0.0, 0.0, 1.0) - v * v.z);
        y = v.cross(x);
    } else {
        x = Vector3(v.z, 0.0, -v.x);
        y = Vector3(0.0, 1.0, 0.0);
    }
    Matrix4 basis;
    basis.setRow(0, x);
    basis.setRow(1, y);
    basis.setRow(2, v);
    return basis;
}

void glDrawWindArrow(const ViewDisplayState&, const Vector3& direction) {
    glPushAttrib(GL_ENABLE_BIT);
    glPushMatrix();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_TEXTURE_2D);
    glLineWidth(2.0f);
    glColor4f(0.7f, 0.7f, 1.0f, 0.25f);
    const Matrix4 basis = basisAlong(direction);
    glMultMatrixd(&basis.m[0][0]);
    // Three periods of a wave over the arrow's 100 units.
    glBegin(GL_LINES);
    // Segment j runs from z = j - 50 to j - 49, so the last one ends at z = 50 with the sine back
    // at 0, where the prongs meet.
    for (int j = 0; j < 100; ++j) {
        glVertex3d(0.0, 2.0 * std::sin(10.8 * j * kDegrees), j - 50.0);
        glVertex3d(0.0, 2.0 * std::sin(10.8 * (j + 1) * kDegrees), j - 49.0);
    }
    const double prongs[4][2] = {{-5.0, 0.0}, {5.0, 0.0}, {0.0, 5.0}, {0.0, -5.0}};
    for (const auto& prong : prongs) {
        glVertex3d(0.0, 0.0, 50.0);
        glVertex3d(prong[0], prong[1], 45.0);
    }
    glEnd();
    glLineWidth(1.0f);
    glPopMatrix();
    glPopAttrib();
    // GL_ENABLE_BIT brings back the switches but not the blend function, line width or depth mask.
    // Blending is then switched off even if it was found on.
    glDisable(GL_BLEND);
    // The next frame's depth clear needs depth writes on.
    glDepthMask(GL_TRUE);
}
