// The 2D grid, the bevel-profile grid and the ground grid.
#include <cmath>

#include "platform/gl/OpenGL.h"
#include "render/gl/GLViewHost.h"
#include "render/gl/GuideColors.h"
#include "render/gl/SceneAidsGL.h"
#include "render/gl/ViewTextGL.h"
#include "render/gl/ViewDisplayState.h"

namespace {

// Draws three grids as immediate-mode lines straight from the view's display state. The two flat
// ones share gridSteps for the line positions and run between beginFlatBlend and endFlatBlend,
// whose matrix push and pop must stay paired; with the depth test off there, the axes cover the
// grid because they are drawn after it. glDrawProfileGrid falls back to glDrawGrid2D outside
// profile editing. The floor grid has its own loop and leaves the depth test as it finds it.
constexpr double kGridDepth = -1000.0;
constexpr double kAxisDepth = -999.0;
// The profile runs from 0 to 100 across a band of half height 20.
constexpr double kProfileLength = 100.0;
constexpr double kBand = 20.0;
// Two units short of the band's half height, so the end ticks stop inside its edges.
constexpr double kTick = 18.0;

void color(const RGBAColor& c) {
    glColor4f(c.r, c.g, c.b, c.a);
}

void colorWithAlpha(const RGBAColor& c, double alpha) {
    glColor4f(c.r, c.g, c.b, static_cast<float>(alpha));
}

// Only adds vertices, so it must run between glBegin(GL_LINES) and glEnd.
void line(double x0, double y0, double x1, double y1, double z) {
    glVertex3d(x0, y0, z);
    glVertex3d(x1, y1, z);
}

// More lines than this across one view or floor are a damaged setting, not a grid anyone could see; they
// are left out rather than drawn for minutes.
constexpr double kMostLines = 100000.0;

// Grid lines only where they are visible and at least five pixels apart.
bool gridLinesShown(const ViewDisplayState& state) {
    // At 0.1 units a pixel a spacing of 1 covers ten pixels and shows; at 0.25 it covers four and
    // is hidden.
    return state.grid2DAlpha >= 0.00001 && state.grid2DSpacing > 0.0 && 5.0 * state.unitsPerPixel < state.grid2DSpacing;
}

// The multiples k of the spacing from one below the low end of the view up to, not including, one above
// its high end; trunc is toward zero.
template <class Visit>
void gridSteps(double low, double high, double spacing, Visit visit) {
    // From -25 to 35 with a spacing of 10, first is -3 and last is 4, so lines fall at -30, -20
    // and so on up to 30.
    const double first = std::trunc(low / spacing) - 1.0, last = std::trunc(high / spacing) + 1.0;
    // Written as a negation so that a NaN from damaged bounds also returns here.
    if (!(last - first <= kMostLines)) return;
    for (double k = first; k < last; k += 1.0) visit(k * spacing);
}

// Blending with straight alpha, nothing lit, textured or depth-tested, depth kept.
void beginFlatBlend() {
    glPushMatrix();
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_ALPHA_TEST);
}

// Puts back only the matrix, blending and depth writing. The depth test, lighting, 2D texturing
// and the alpha test stay off, and a later draw that needs one enables it itself, as glInitFrame
// does for the depth test.
void endFlatBlend() {
    glPopMatrix();
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void drawProfileGridLines(const ViewDisplayState& state) {
    const double d = state.grid2DSpacing;
    const double bottom = state.viewBottom - 1.0, top = state.viewTop + 1.0;
    const double left = state.viewLeft - 1.0, right = state.viewRight + 1.0;
    colorWithAlpha(state.color(ViewDisplayState::kGrid2DColor), state.grid2DAlpha);
    glBegin(GL_LINES);
    if (!state.profileVertical) {
        gridSteps(state.viewLeft, state.viewRight, d, [&](double x) {
            if (x < 0.0 || x > kProfileLength) return;
            // The band stays free of grid lines: each one is drawn as a piece below -20 and a
            // piece above 20.
            line(x, bottom, x, -kBand, kGridDepth);
            line(x, kBand, x, top, kGridDepth);
        });
        gridSteps(state.viewBottom, state.viewTop, d, [&](double y) {
            if (std::fabs(y) > kBand) line(0.0, y, kProfileLength, y, kGridDepth);
        });
    } else {
        gridSteps(state.viewLeft, state.viewRight, d, [&](double x) {
            if (x <= -kBand || x >= kBand) line(x, bottom, x, top, kGridDepth);
        });
        gridSteps(state.viewBottom, state.viewTop, d, [&](double y) {
            line(left, y, -kBand, y, kGridDepth);
            line(kBand, y, right, y, kGridDepth);
        });
    }
    glEnd();
}

void drawProfileTicksAndBand(const ViewDisplayState& state) {
    const RGBAColor& axis = state.color(ViewDisplayState::kGrid2DAxisColor);
    // Line width cannot change between glBegin and glEnd, so it is set first and put back to 1 at
    // the end for later lines.
    glLineWidth(2.0f);
    colorWithAlpha(axis, 1.0);
    glBegin(GL_LINES);
    for (double at : {0.0, kProfileLength}) {
        if (!state.profileVertical)
            line(at, -kTick, at, kTick, kAxisDepth);
        else
            line(-kTick, at, kTick, at, kAxisDepth);
    }
    glEnd();
    // The band's edges fade with the grid, while the end ticks above keep full opacity.
    colorWithAlpha(axis, state.grid2DAlpha);
    glBegin(GL_LINES);
    for (double at : {kBand, -kBand}) {
        if (!state.profileVertical)
            line(0.0, at, kProfileLength, at, kAxisDepth);
        else
            line(at, 0.0, at, kProfileLength, kAxisDepth);
    }
    glEnd();
    glLineWidth(1.0f);
}

void drawProfileLabels(const ViewDisplayState& state) {
    const double upp = state.unitsPerPixel;
    // Sixteen pixels in world units, so offsets built from it follow the zoom.
    const double D = 16.0 * upp;
    const double pixelsPerForty = 40.0 / upp;
    // Labels shrink once the band's 40 units cover fewer than 75 pixels: at 1 unit a pixel the
    // scale is 40 / 75 = 0.53, at 0.5 the band covers 80 pixels and the scale stays 1.
    const double c = pixelsPerForty < 75.0 ? pixelsPerForty / 75.0 : 1.0;
    const RGBAColor text = contrastGrey(state.backgroundColor);
    const auto label = [&](const char* t, double x, double y, bool stacked) {
        glDrawWorldText(state, t, Vector3(x, y, kGridDepth), stacked, nullptr, &text, c);
    };
    if (!state.profileVertical) {
        label("OUTSIDE", 50.0 - 4.0 * D, kBand + 1.1 * D, false);
        label("HOLES", 50.0 - 3.0 * D, -kBand - 0.1 * D, false);
        label("FRONT", 0.1 * D, D, true);
        label("BACK", kProfileLength - 1.1 * D, 0.6 * D, true);
    } else {
        label("OUTSIDE", -kBand, 50.0 + c * (2.8 * D - D), true);
        label("HOLES", kBand - 1.1 * c * D, 50.0 + c * (2.0 * D - D), true);
        label("FRONT", -0.5 * c * textWidth(state, "FRONT", true), -0.1 * c * D, false);
        label("BACK", -0.5 * c * textWidth(state, "BACK", true), kProfileLength - 1.1 * c * D, false);
    }
}

} // namespace

void glDrawGrid2D(SceneX&, const ViewDisplayState& state) {
    if (!state.showGrid2D) return;
    beginFlatBlend();
    const double d = state.grid2DSpacing;
    if (gridLinesShown(state)) {
        color(state.color(ViewDisplayState::kGrid2DColor));
        glBegin(GL_LINES);
        gridSteps(state.viewLeft, state.viewRight, d,
                  [&](double x) { line(x, state.viewBottom - 1.0, x, state.viewTop + 1.0, kGridDepth); });
        gridSteps(state.viewBottom, state.viewTop, d,
                  [&](double y) { line(state.viewLeft - 1.0, y, state.viewRight + 1.0, y, kGridDepth); });
        glEnd();
    }
    color(state.color(ViewDisplayState::kGrid2DAxisColor));
    glLineWidth(2.0f);
    glBegin(GL_LINES);
    // The comparisons are strict: an axis lying exactly on the view's edge is left out.
    if (state.viewLeft < 0.0 && 0.0 < state.viewRight)
        line(0.0, state.viewBottom - 1.0, 0.0, state.viewTop + 1.0, kAxisDepth);
    if (state.viewBottom < 0.0 && 0.0 < state.viewTop)
        line(state.viewLeft - 1.0, 0.0, state.viewRight + 1.0, 0.0, kAxisDepth);
    glEnd();
    glLineWidth(1.0f);
    endFlatBlend();
}

void glDrawProfileGrid(SceneX& scene, const ViewDisplayState& state, double) {
    // The fallback comes before beginFlatBlend because glDrawGrid2D opens and closes its own;
    // showGrid2D counts only there.
    if (!state.profileEditMode) {
        glDrawGrid2D(scene, state);
        return;
    }
    beginFlatBlend();
    if (gridLinesShown(state)) drawProfileGridLines(state);
    drawProfileTicksAndBand(state);
    drawProfileLabels(state);
    endFlatBlend();
}

void glDrawFloorGrid(SceneX&, const ViewDisplayState& state) {
    if (!state.showSceneAids || !state.showFloor || GLViewHost::current().timelinePlaying()) return;
    const double e = state.floorExtent, d = state.floorSpacing, h = state.floorHeight;
    glPushMatrix();
    color(state.color(ViewDisplayState::kFloorColor));
    glBegin(GL_LINES);
    // A spacing of 0 or less would never reach the extent: only the axes then.
    const bool lines = d > 0.0 && e / d <= kMostLines;
    // Starts at 1 because the centre lines are the axes below. An extent of 10 with a spacing of 3
    // gives lines at 3, 6 and 9 on each side and none at the rim; multiplying i by d keeps
    // rounding errors from adding up.
    for (int i = 1; lines && i * d <= e; ++i) {
        const double t = i * d;
        glVertex3d(e, h, t), glVertex3d(-e, h, t);
        glVertex3d(e, h, -t), glVertex3d(-e, h, -t);
        glVertex3d(t, h, e), glVertex3d(t, h, -e);
        glVertex3d(-t, h, e), glVertex3d(-t, h, -e);
    }
    glEnd();
    glLineWidth(2.0f);
    color(state.color(ViewDisplayState::kFloorAxisColor));
    glBegin(GL_LINES);
    glVertex3d(e, h, 0.0), glVertex3d(-e, h, 0.0);
    glVertex3d(0.0, h, e), glVertex3d(0.0, h, -e);
    glEnd();
    glLineWidth(1.0f);
    glPopMatrix();
}
