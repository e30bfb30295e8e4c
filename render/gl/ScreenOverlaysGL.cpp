// The overlays a scene view draws in window pixels over everything.
#include "render/gl/ScreenOverlaysGL.h"

#include "platform/gl/OpenGL.h"
#include "render/gl/GLViewHost.h"
#include "render/gl/GuideColors.h"
#include "render/gl/RenderResources.h"
#include "render/gl/ScreenCoordinatesGL.h"
#include "render/gl/UtilityTextures.h"
#include "render/gl/ViewDisplayState.h"

namespace {

// Each overlay puts a ScreenCoordinatesGL on the stack, so it draws in viewport pixels and gets
// the matrices and enable flags back when that object leaves scope. State outside those saved
// groups, such as the depth write mask, has to be reset by hand. frameAreaOf fits the output frame
// into the view for the guides and cursor boxes, while the letterbox and the offline border work
// from the margins in the state. The small helpers emit immediate-mode geometry in the current
// colour.
constexpr float kBorderGrey = 0.237f;
constexpr double kOfflineBand = 27.0;

// The output frame's place inside the view: its left and bottom margins and its size in pixels.
struct FrameArea {
    double left = 0.0, bottom = 0.0, width = 0.0, height = 0.0;
};

// Width over height as displayed, with non-square pixels counted in: 720 by 480 at a pixel aspect
// of 1.2 gives 1.8. The frame height must not be 0.
double frameAspect(const ViewDisplayState& state) {
    return state.pixelAspect * state.frameWidth / state.frameHeight;
}

double viewAspect(const ViewDisplayState& state) {
    return state.viewWidth / state.viewHeight;
}

// Fits the frame into the view by its tighter side. With a 4:3 frame, a 1600 by 900 view is the
// wider one, so the frame takes the full height and is 1200 by 900 between side margins. An 800 by
// 900 view gives 800 by 600 between margins below and above.
FrameArea frameAreaOf(const ViewDisplayState& state) {
    const double aspect = frameAspect(state);
    if (viewAspect(state) >= aspect)
        return {double(state.letterboxX), 0.0, state.viewHeight * aspect, state.viewHeight};
    return {0.0, double(state.letterboxY), state.viewWidth, state.viewWidth / aspect};
}

void grey(float level, float alpha) {
    glColor4f(level, level, level, alpha);
}

void rectangle(double x0, double y0, double x1, double y1) {
    glRectd(x0, y0, x1, y1);
}

void lineStripRectangle(double x0, double y0, double x1, double y1) {
    glBegin(GL_LINE_STRIP);
    glVertex2d(x0, y0);
    glVertex2d(x1, y0);
    glVertex2d(x1, y1);
    glVertex2d(x0, y1);
    glVertex2d(x0, y0);
    glEnd();
}

// Emits two vertices and no glBegin, so callers must be inside a GL_LINES block.
void segment(double x0, double y0, double x1, double y1) {
    glVertex2d(x0, y0);
    glVertex2d(x1, y1);
}

} // namespace

void glDrawLetterbox(SceneX&, const ViewDisplayState& state) {
    if (state.letterboxX == 0 && state.letterboxY == 0) return;
    // The blend function belongs to the colour buffer attributes, so they are saved too because
    // glBlendFunc is called below.
    ScreenCoordinatesGL screen(true);
    const double x0 = screen.x0, y0 = screen.y0, w = screen.width, h = screen.height;
    glDisable(GL_LIGHTING);
    const RGBAColor edge = letterboxLineColor(state.backgroundColor);
    const RGBAColor fill =
        state.opaqueLetterbox ? RGBAColor{0.0f, 0.0f, 0.0f, 1.0f} : letterboxFillColor(state.backgroundColor);
    // The same choice as in frameAreaOf, equal aspects included, so the bars lie on the sides
    // where the frame leaves room.
    const bool sideBars = frameAspect(state) <= viewAspect(state);
    glColor4f(edge.r, edge.g, edge.b, edge.a);
    glBegin(GL_LINES);
    if (sideBars) {
        const double o = state.letterboxX;
        segment(x0 + o, y0 - 1.0, x0 + o, y0 + h + 1.0);
        segment(w - o - 1.0, y0 - 1.0, w - o - 1.0, y0 + h + 1.0);
    } else {
        const double o = state.letterboxY;
        segment(x0 - 1.0, y0 + o, x0 + w + 1.0, y0 + o);
        segment(x0 - 1.0, y0 + h - o, x0 + w + 1.0, y0 + h - o);
    }
    glEnd();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(fill.r, fill.g, fill.b, fill.a);
    if (sideBars) {
        const double o = state.letterboxX;
        rectangle(x0, y0, x0 + o, y0 + h + 1.0);
        rectangle(x0 + w - o - 1.0, y0, x0 + w + 1.0, y0 + h + 1.0);
    } else {
        const double o = state.letterboxY;
        rectangle(x0, y0, x0 + w, y0 + o);
        rectangle(x0, y0 + h - o, x0 + w, y0 + h + 1.0);
    }
    glDisable(GL_BLEND);
}

void glDrawViewBorder(SceneX&, const ViewDisplayState& state) {
    ScreenCoordinatesGL screen;
    const double x0 = screen.x0, y0 = screen.y0, w = screen.width, h = screen.height;
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    const int rings = state.thickViewBorder ? state.viewBorderWidth : 1;
    glBegin(GL_LINES);
    for (int i = 0; i < rings; ++i) {
        if (i == 0 && state.isActiveView)
            glColor4f(1.0f, 0.91f, 0.0f, 1.0f);
        else
            grey(kBorderGrey, 1.0f);
        // Every ring runs through pixel centres: on the pixels' edges the left and bottom rings fall outside.
        const double left = x0 + 0.5 + i, bottom = y0 + 0.5 + i;
        // In a viewport 100 pixels wide starting at 0, ring 0 has its sides at 0.5 and 99.5 and
        // ring 1 at 1.5 and 98.5.
        const double right = x0 + w - 0.5 - i, top = y0 + h - 0.5 - i;
        // Along its own direction each line runs to the ring's outer pixel edge, not to the pixel
        // centre, so that the corners are covered.
        segment(x0 + i, bottom, x0 + w - i, bottom);
        segment(right, bottom, right, y0 + h - i);
        segment(right, top, x0 + i, top);
        segment(left, top, left, y0 + i);
    }
    glEnd();
    // The squares come after the rings and are two pixels larger than their width, so they cover
    // the ring corners: 3 rings give squares of 5 pixels.
    if (state.thickViewBorder) {
        const double side = rings + 2;
        grey(0.5f, 1.0f);
        rectangle(x0, y0, x0 + side, y0 + side);
        rectangle(x0 + w - side, y0, x0 + w, y0 + side);
        rectangle(x0, y0 + h - side, x0 + side, y0 + h);
        rectangle(x0 + w - side, y0 + h - side, x0 + w, y0 + h);
    }
    // The depth write mask is not among the attributes the screen object restores, so this setting
    // stays in force after the return.
    glDepthMask(GL_TRUE);
}

void glDrawFrameGuides(SceneX&, const ViewDisplayState& state) {
    if (!state.gridActionSafe && !state.gridTitleSafe && !state.gridLowerThird && !state.gridUpperThird &&
        !state.grid12Field && !state.grid4x3Inside16x9)
        return;
    // The guides' alphas keep them faint, the thirds and the middle of the twelfths stronger than the rest:
    // they are blended over the view.
    ScreenCoordinatesGL screen(true);
    const double x0 = screen.x0, y0 = screen.y0, w = screen.width, h = screen.height;
    const FrameArea frame = frameAreaOf(state);
    const double W = frame.width, F = frame.height;
    const double L = x0 + frame.left, R = w - frame.left, B = y0 + frame.bottom, T = h - frame.bottom;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    grey(0.5f, 0.3f);
    const auto inset = [&](double across, double up) { lineStripRectangle(L + across, B + up, R - across, T - up); };
    // The fractions count per side: 0.05 leaves the middle 90 percent of the width and height, and
    // 0.1 below leaves 80 percent.
    if (state.gridActionSafe) inset(0.05 * W, 0.05 * F);
    if (state.gridTitleSafe) inset(0.1 * W, 0.1 * F);
    glBegin(GL_LINES);
    if (state.gridLowerThird) segment(L, B + F / 3.0, R, B + F / 3.0);
    if (state.gridUpperThird) segment(L, B + 2.0 * F / 3.0, R, B + 2.0 * F / 3.0);
    glEnd();
    if (state.grid12Field) {
        glBegin(GL_LINES);
        for (int k = 1; k <= 11; ++k) {
            if (k == 3 || k == 9)
                grey(0.6f, 0.3f);
            else if (k == 6)
                grey(0.5f, 0.3f);
            else
                grey(0.7f, 0.1f);
            segment(L, B + k * F / 12.0, R, B + k * F / 12.0);
            segment(L + k * W / 12.0, B, L + k * W / 12.0, T);
        }
        glEnd();
        grey(0.5f, 0.3f);
    }
    if (state.grid4x3Inside16x9) {
        // A 4:3 picture as tall as a 16:9 frame has three quarters of its width, which leaves an
        // eighth on each side: in 1600 by 900 the lines stand 200 in and enclose 1200 by 900.
        const double A = W / 8.0;
        glBegin(GL_LINES);
        segment(L + A, B, L + A, T);
        segment(R - A, B, R - A, T);
        glEnd();
        // The title-safe rectangle of that inner area: for the same frame it lies 200 + 120 = 320
        // in from the sides and 90 from the bottom and top.
        inset(A + 0.1 * (W - 2.0 * A), 0.1 * F);
    }
    // The cross has no switch of its own. It appears whenever one of the guides let the call past
    // the test at the top.
    grey(0.7f, 0.1f);
    const double xc = (w + x0) / 2.0, yc = (h + y0) / 2.0;
    glBegin(GL_LINES);
    segment(xc - W / 12.0, yc, xc + W / 12.0, yc);
    segment(xc, yc - F / 12.0, xc, yc + F / 12.0);
    glEnd();
    glDisable(GL_BLEND);
}

void glDrawCursorBoxes(SceneX&, const ViewDisplayState& state) {
    const bool cursorBox = state.cursorBoxX >= 0 && state.cursorBoxY >= 0;
    // A marquee whose two corners coincide has no extent and is not drawn; if they differ in one
    // direction alone, it shows as a line.
    const bool marquee = state.marqueeX0 >= 0 && state.marqueeY0 >= 0 &&
                         (state.marqueeX1 != state.marqueeX0 || state.marqueeY1 != state.marqueeY0);
    if (!cursorBox && !marquee) return;
    ScreenCoordinatesGL screen;
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_DEPTH_TEST);
    const FrameArea frame = frameAreaOf(state);
    // Window rows are counted from the top.
    const double Y = 2.0 * frame.bottom + frame.height;
    if (cursorBox) {
        // Flips a row counted from the top: with a bottom margin of 50 and a frame 500 high, Y is
        // 600, so row 100 becomes height 500.
        const double cx = state.cursorBoxX, cy = Y - state.cursorBoxY;
        const double hw = state.cursorBoxWidth / 2.0, hh = state.cursorBoxHeight / 2.0;
        grey(0.75f, 0.25f);
        lineStripRectangle(cx - hw, cy - hh, cx + hw, cy + hh);
    }
    if (marquee) {
        glColor4f(0.9f, 0.2f, 0.2f, 0.8f);
        lineStripRectangle(screen.x0 + state.marqueeX0, Y - state.marqueeY0, screen.x0 + state.marqueeX1,
                           Y - state.marqueeY1);
    }
    glEnable(GL_ALPHA_TEST);
    // Depth writes must be turned back on here, because the screen object saves the enable flags
    // on either side of this line but not the write mask.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

void glDrawOfflineBorder(const ViewDisplayState& state) {
    if (!GLViewHost::current().offlineMode()) return;
    ScreenCoordinatesGL screen(true);
    const double x0 = screen.x0, y0 = screen.y0, w = screen.width, h = screen.height;
    registerRenderResources();
    // The screen object does not save texture state. This second push covers the texture binding
    // and the environment mode set below.
    glPushAttrib(GL_TEXTURE_BIT);
    // Nothing further down binds a texture, so the banner quads sample whatever is bound once this
    // call and the state changes after it are done.
    const bool picture = offlineBannerTexture() != 0;
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const double f = state.letterboxY, band = kOfflineBand;
    glColor4f(1.0f, 0.0f, 0.0f, 0.1f);
    rectangle(x0, y0 + 1.0 + f, x0 + w, y0 + 1.0 + f + band);
    rectangle(x0, y0 + h - f - band, x0 + w, y0 + h - f);
    // The side bands stop where the bottom and top bands begin. An overlap would be blended twice
    // and show as darker corners, with 0.19 of red instead of 0.1.
    rectangle(x0, y0 + 1.0 + f + band, x0 + band, y0 + h - f - band);
    rectangle(x0 + w - band, y0 + 1.0 + f + band, x0 + w, y0 + h - f - band);
    if (picture) {
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        // Modulating with opaque white leaves the picture's own colours and alpha unchanged.
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        const double P = offlineBannerWidth(), Q = offlineBannerHeight();
        const double xc = x0 + (w - x0) / 2.0;
        // Texture row 0 is the picture's top row.
        const auto banner = [&](double bottom, double top) {
            glBegin(GL_QUADS);
            glTexCoord2d(0.0, 1.0), glVertex2d(xc - P / 2.0, bottom);
            glTexCoord2d(1.0, 1.0), glVertex2d(xc + P / 2.0, bottom);
            glTexCoord2d(1.0, 0.0), glVertex2d(xc + P / 2.0, top);
            glTexCoord2d(0.0, 0.0), glVertex2d(xc - P / 2.0, top);
            glEnd();
        };
        banner(y0 + f + 16.5 - Q / 2.0, y0 + f + 15.5 + Q / 2.0);
        banner(y0 + h - f - 14.0 - Q / 2.0, y0 + h - f - 14.0 + Q / 2.0);
        glDisable(GL_TEXTURE_2D);
    }
    glDisable(GL_BLEND);
    // The attribute stack is last in, first out, so this push has to be popped before the screen
    // object's destructor pops its own.
    glPopAttrib();
}
