// The marks of the profile viewer: arrows and diamonds along a bevel profile, and profile outlines.
#include "render/gl/ProfileMarksGL.h"

#include "extrude/Profile.h"
#include "extrude/ProfileGeometry.h"
#include "platform/gl/OpenGL.h"
#include "render/gl/ViewDisplayState.h"
#include "scene/Object.h"

namespace {

// Draws arrows, diamonds and outlines in the units of a profile, mapping x just before a vertex
// goes to OpenGL. Arrows and diamonds are laid out in a local frame, which MarkFrame turns, scales
// and then mirrors; the outline comes from the flattened profile, with its own choice of mirrored,
// plain or shifted x. The colours set here stay current afterwards.
constexpr double kMirrorShift = 33.0;
constexpr GLushort kOutlineLinePattern = 0x0F0F;

double markX(double x, int flags) {
    // x = 5 lands at -38, and x = -38 back at 5: the mirroring undoes itself.
    return (flags & kProfileUnmirrored) ? x : -x - kMirrorShift;
}

struct MarkFrame {
    double x, y, dx, dy, s;
    int flags;
    // The point T + along s D + across s P, with P = (dy, -dx).
    void vertex(double along, double across, double z) const {
        // The offset is added before mirroring, so a mark flips with its profile. With D = (1, 0)
        // and s = 1, barb A lies (14, -4.5) from the tip.
        const double px = x + along * s * dx + across * s * dy;
        const double py = y + along * s * dy - across * s * dx;
        glVertex3d(markX(px, flags), py, z);
    }
};

} // namespace

void glDrawProfileArrow(double x, double y, double dx, double dy, double scale, int fillMode, int flags) {
    const MarkFrame f{x, y, dx, dy, scale, flags};
    if (fillMode == 2)
        glColor3f(0.953125f, 0.6875f, 0.6875f);
    else
        glColor3f(1.0f, 0.2f, 0.0f);
    // Tip T, barbs A and B, notch N.
    auto T = [&](double z) { f.vertex(0, 0, z); };
    auto A = [&](double z) { f.vertex(14, 4.5, z); };
    auto B = [&](double z) { f.vertex(14, -4.5, z); };
    auto N = [&](double z) { f.vertex(10, 0, z); };
    if (fillMode != 0) {
        glBegin(GL_TRIANGLES);
        // The notch makes the shape concave, so it is split along T-N into two triangles. The
        // edges lie 0.1 away in z, so that fill and edges do not share a depth.
        T(0.2), N(0.2), B(0.2);
        T(0.2), A(0.2), N(0.2);
        glEnd();
    }
    glBegin(GL_LINES);
    T(0.3), B(0.3);
    B(0.3), N(0.3);
    N(0.3), A(0.3);
    A(0.3), T(0.3);
    glEnd();
}

void glDrawProfileDiamond(double x, double y, double dx, double dy, double scale, int flags) {
    const MarkFrame f{x, y, dx, dy, scale, flags};
    glColor3f(1.0f, 0.2f, 0.0f);
    const double corners[5][2] = {{0, 0}, {10, 0}, {14, -4.5}, {18, 0}, {14, 4.5}}; // T, C, E, F, G
    // T-C is the stem, and the other four segments close the diamond C-E-F-G.
    const int segments[5][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 1}};
    glBegin(GL_LINES);
    for (const auto& segment : segments)
        for (int end : segment) f.vertex(corners[end][0], corners[end][1], 0.3);
    glEnd();
}

void glDrawProfileOutline(Profile* profile, double tolerance, int flags, const ViewDisplayState& state) {
    if (!profile) return;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    ProfileGeometry* outline = profile->flattenedProfile(
        {.applyMirror = true, .tolerance = tolerance, .cornerAngle = Object::defaultHardShadingAngle()}, nullptr);
    const RGBAColor& wire = state.color(ViewDisplayState::kWireColor);
    const float k = (flags & kProfileFullWire) ? 1.0f : 0.5f;
    glColor3f(wire.r * k, wire.g * k, wire.b * k);
    const bool stippled = (flags & kProfileStippled) != 0;
    if (stippled) {
        glLineStipple(1, kOutlineLinePattern);
        glEnable(GL_LINE_STIPPLE);
    }
    auto mapX = [flags](double x) {
        // x = -10 stays -10 unmirrored, becomes -43 shifted and -23 mirrored; kProfileUnmirrored
        // wins over kProfileShiftedOnly.
        if (flags & kProfileUnmirrored) return x;
        return (flags & kProfileShiftedOnly) ? x - kMirrorShift : -x - kMirrorShift;
    };
    // A null outline draws nothing, yet still reaches the stipple switch and the matrix pop below.
    for (int i = 0; outline && i < outline->loopCount(); ++i) {
        const Shape2DB::Loop& loop = outline->loopRecord(i);
        if (loop.kind < 0 || loop.kind > 2) continue;
        const int n = loop.positions.count(), positions = outline->positionCount();
        bool whole = true;
        // One bad index drops the whole loop, since joining what is left would draw an edge the
        // outline does not have.
        for (int k = 0; k < n; ++k) whole = whole && loop.positions[k] >= 0 && loop.positions[k] < positions;
        if (!whole) continue;
        auto vertex = [&](int k) {
            const Point2D& p = outline->position(loop.positions[k]);
            glVertex3d(mapX(p.x), p.y, 0.0);
        };
        glBegin(GL_LINES);
        for (int k = 0; k + 1 < n; ++k) vertex(k), vertex(k + 1);
        if (loop.kind <= 1 && n > 1) vertex(n - 1), vertex(0);
        glEnd();
    }
    if (stippled) glDisable(GL_LINE_STIPPLE);
    glPopMatrix();
}
