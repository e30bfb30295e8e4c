// Text in the OpenGL views, drawn from the label font's glyph atlas.
#include "render/gl/ViewTextGL.h"

#include <cstdio>
#include <string>

#include "foundation/Transform.h"
#include "platform/gl/OpenGL.h"
#include "render/gl/GLViewHost.h"
#include "render/gl/GuideColors.h"
#include "render/gl/RenderResources.h"
#include "render/gl/ScreenCoordinatesGL.h"
#include "render/gl/UtilityTextures.h"
#include "render/gl/ViewDisplayState.h"
#include "scene/Object.h"
#include "scene/SceneX.h"

namespace {

// Draws strings as one textured quad per byte. glDrawViewText chooses the lines of a view and
// hands each to glDrawWindowText, while glDrawWorldText places its quads in the scene. Both
// drawers bracket their quads with beginGlyphs and endGlyphs, find a letter's cell with cellOrigin
// and move on by the glyph's width plus 2, the spacing textWidth measures. The width table comes
// with the atlas, so labelFontTexture has to run before glyphWidth is asked.
constexpr double kCell = 16.0;
constexpr double kCellTexture = 1.0 / 16.0;
// Text placed in the scene shows the left 13 of a cell's 16 texel columns.
constexpr double kWorldColumns = 13.0;
// Four fifths of a cell: the quads of stacked letters overlap by 3.2 pixels.
constexpr double kStackStep = 12.8;

// The atlas bound with the text's filters, blending and colour. The state it changes is saved for
// endGlyphs. False when the program has no label font.
bool beginGlyphs(const RGBAColor* color) {
    registerRenderResources();
    // Pushed before labelFontTexture so that the caller's texture binding is among what is saved.
    // The failing path pops here itself, so endGlyphs belongs only after a true result.
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_CURRENT_BIT);
    if (!labelFontTexture()) {
        glPopAttrib();
        return false;
    }
    glEnable(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The texel is multiplied by the colour set below, so the colour's alpha fades the whole text.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const RGBAColor c = color ? *color : RGBAColor{1.0f, 1.0f, 1.0f, 1.0f};
    glColor4f(c.r, c.g, c.b, c.a);
    return true;
}

// The pop also undoes the depth, lighting and alpha test changes a drawer makes after beginGlyphs,
// which is why glDrawWindowText does not restore them.
void endGlyphs() {
    glDisable(GL_TEXTURE_2D);
    glPopAttrib();
}

int glyphWidth(unsigned char code) {
    return labelGlyphWidths()[code];
}

// The cell's left texel column and top texel row in texture coordinates.
void cellOrigin(unsigned char code, double& u, double& v) {
    // Code 65 ('A') lies in column 1, row 4: u = 0.0625, v = 0.25. Rows count downwards, so v is
    // the upper edge of the letter.
    u = (code % 16) * kCellTexture;
    v = (code / 16) * kCellTexture;
}

// Stacked letters are centred on the cell; the integer halving keeps them on whole pixels.
int stackedOffset(int width) {
    // A glyph 5 wide starts at 8 - 2 = 6, one 16 wide at 0.
    return 8 - width / 2;
}

// The name of the first selected member in list order, or "multiple selected" once two selected
// members have no selected parent. A selected parent with its selected child counts as one.
// Members that are not found are skipped, and no selection gives an empty title.
std::string selectionTitle(SceneX& scene, const ViewDisplayState& state) {
    const char* first = nullptr;
    int outermost = 0;
    for (int i = 0; i < state.drawMembers.count(); ++i) {
        Object* object = scene.findObject(state.drawMembers[i].name());
        if (!object || !object->isSelected()) continue;
        DAGNode* parent = object->parent();
        if (!parent || !parent->isSelected())
            if (++outermost == 2) return "multiple selected";
        if (!first) first = object->name();
    }
    return first ? first : "";
}

// The first source that applies wins, even when it yields an empty string: with showViewName set,
// the selection is not consulted.
std::string titleLine(SceneX& scene, const ViewDisplayState& state) {
    if (!state.titleText.isEmpty()) return state.titleText.cString();
    if (state.showPlayingNotice && GLViewHost::current().timelinePlaying()) return "Animation Playing...";
    if (state.showViewName) return state.viewName.cString();
    if (state.showSelectionName) return selectionTitle(scene, state);
    return "";
}

} // namespace

double textWidth(const ViewDisplayState& state, const char* text, bool scaled) {
    if (!text || !*text) return 0.0;
    // The widths come with the atlas.
    registerRenderResources();
    // Measuring needs a current OpenGL context, because it may be the first use of the atlas. The
    // push and pop keep the caller's texture binding.
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT);
    labelFontTexture();
    glPopAttrib();
    double width = 0.0;
    // The gap goes before each letter but the first: widths 7 and 6 give 7 + (6 + 2) = 15.
    for (const char* c = text; *c; ++c) width += glyphWidth(static_cast<unsigned char>(*c)) + (c == text ? 0 : 2);
    return scaled ? width * state.unitsPerPixel : width;
}

void glDrawWindowText(const ViewDisplayState&, const char* text, double x, double y, bool stacked,
                      const RGBAColor* color) {
    if (!text || !*text) return;
    ScreenCoordinatesGL screen;
    if (!beginGlyphs(color)) return;
    glDepthMask(GL_FALSE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_ALPHA_TEST);
    double px = screen.x0 + x;
    // OpenGL's y runs upwards, so this is the lower edge of the cell: with y0 = 0, height 600 and
    // y = 5 it is 579, and the cell reaches up to 595.
    double top = screen.y0 + screen.height - kCell - y;
    glBegin(GL_QUADS);
    for (const char* p = text; *p; ++p) {
        const unsigned char code = static_cast<unsigned char>(*p);
        const int g = glyphWidth(code);
        const double left = px + (stacked ? stackedOffset(g) : 0);
        double u, v;
        cellOrigin(code, u, v);
        glTexCoord2d(u, v + kCellTexture), glVertex2d(left, top);
        glTexCoord2d(u + kCellTexture, v + kCellTexture), glVertex2d(left + kCell, top);
        glTexCoord2d(u + kCellTexture, v), glVertex2d(left + kCell, top + kCell);
        glTexCoord2d(u, v), glVertex2d(left, top + kCell);
        if (stacked)
            top -= kStackStep;
        else
            px += g + 2;
    }
    glEnd();
    endGlyphs();
}

// Depth test, depth writes and lighting stay as the caller set them, unlike in window text. The
// position is the lower left corner of the first cell, not its top.
void glDrawWorldText(const ViewDisplayState& state, const char* text, const Vector3& position, bool stacked,
                     const Matrix4* matrix, const RGBAColor* color, double scale) {
    if (!text || !*text || !beginGlyphs(color)) return;
    const double e = state.unitsPerPixel;
    Matrix4 rotation;
    // Only the rotation reaches the glyph corners. Their size comes from unitsPerPixel and scale
    // alone, while the pen position goes through the whole matrix.
    if (matrix) Transform::fromMatrix(*matrix, Vector3(), "trs", "xyz").rotationMatrix(rotation);
    Vector3 p = position;
    glBegin(GL_QUADS);
    for (const char* t = text; *t; ++t) {
        const unsigned char code = static_cast<unsigned char>(*t);
        const int g = glyphWidth(code);
        // p advances in the matrix's own space and is transformed anew for each letter, so the
        // line of text follows the matrix's axes.
        const Vector3 pen = matrix ? matrix->transformPoint(p) : p;
        const double d = (stacked ? stackedOffset(g) : 0) * e;
        const double w = kWorldColumns * e;
        const Vector3 corners[4] = {{d, 0, 0}, {d + w, 0, 0}, {d + w, kCell * e, 0}, {d, kCell * e, 0}};
        double u, v;
        cellOrigin(code, u, v);
        // The same 13 columns as the quad's width, out of an atlas 256 texels wide, so the glyph
        // is not stretched.
        const double uRight = u + kWorldColumns / 256.0;
        const double texCoords[4][2] = {{u, v + kCellTexture}, {uRight, v + kCellTexture}, {uRight, v}, {u, v}};
        for (int i = 0; i < 4; ++i) {
            const Vector3 corner = rotation.transformPoint(corners[i] * scale) + pen;
            glTexCoord2dv(texCoords[i]);
            glVertex3d(corner.x, corner.y, corner.z);
        }
        if (stacked)
            p.y -= kStackStep * e * scale;
        else
            p.x += (g + 2) * e * scale;
    }
    glEnd();
    endGlyphs();
}

void glDrawViewText(SceneX& scene, const ViewDisplayState& state) {
    const GLViewHost& host = GLViewHost::current();
    std::string time, frame, wind;
    if (state.showWindInfo) {
        char buffer[96];
        time = "Time: " + host.currentTimecode();
        std::snprintf(buffer, sizeof buffer, "Frame: %d of %d", host.currentFrame(), host.frameEnd());
        frame = buffer;
        std::snprintf(buffer, sizeof buffer, "Wind Speed: %.2f", state.windSpeed);
        wind = buffer;
    }
    const std::string title = titleLine(scene, state);
    // Leaves before any OpenGL state is touched when there is nothing to show.
    if (title.empty() && time.empty() && frame.empty() && wind.empty() && state.noticeText.isEmpty()) return;

    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const double h = viewport[3];
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_ALPHA_TEST);
    const RGBAColor color = contrastGrey(state.backgroundColor);
    const double x = state.letterboxX + 5.0;
    const double margin = state.letterboxY;
    const std::string notice = state.noticeText.cString();
    // The y values count down from the top of the viewport. With h = 600 and no margin, time,
    // frame and wind start at 550, 565 and 580, the title at 5 and the notice at 30. The text
    // members are references, so the strings must outlive the loop.
    const struct {
        const std::string& text;
        double y;
    } lines[] = {{title, margin + 5.0},
                 {time, h - margin - 50.0},
                 {frame, h - margin - 35.0},
                 {wind, h - margin - 20.0},
                 {notice, margin + 30.0}};
    for (const auto& line : lines)
        if (!line.text.empty()) glDrawWindowText(state, line.text.c_str(), x, line.y, false, &color);
    // Sets fixed values instead of restoring the earlier ones: after any text was drawn, blending
    // is off and depth writes, depth test, lighting and alpha test are on.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_ALPHA_TEST);
}
