// The edges of an extruded object's flattened outline in the 2D drawing editor.
#include "render/gl/OutlineEdgesGL.h"

#include "geometry/InputProfile2.h"
#include "geometry/Shape2DB.h"
#include "platform/gl/OpenGL.h"
#include "render/gl/GLTextureUtilities.h"
#include "render/gl/ViewDisplayState.h"

namespace {

// Draws the loops of a flattened outline as separate line segments over what the frame already
// holds. glDrawOutlineEdges notes the blending and lighting switches, turns off what could hide or
// tint the lines, then asks the curves for the flags of each loop's shape and lets pickEdgeColor
// turn them into a colour before the loop's lines go out. The depth test and depth writes end
// switched on, however they were found.
void setColor(const RGBAColor& color, double alphaFactor) {
    glColor4f(color.r, color.g, color.b, static_cast<float>(color.a * alphaFactor));
}

// An ancestor's selection outranks skip, and skip outranks firstSelection; these selected colours
// ignore opacity. A selected, skipped shape outside the first selection gets
// kOutlineHiddenOtherColor at its own alpha.
void pickEdgeColor(const ViewDisplayState& state, bool selected, bool skip, double opacity,
                   const OutlineEmphasis& emphasis) {
    using S = ViewDisplayState;
    const bool emphasized = emphasis.emphasized, firstSelection = emphasis.firstSelection,
               ancestorSelected = emphasis.ancestorSelected;
    if (emphasized && selected) {
        if (ancestorSelected)
            setColor(state.color(S::kAncestorSelectedMarkColor), 1.0);
        else if (skip)
            setColor(state.color(firstSelection ? S::kOutlineHiddenSelectedColor : S::kOutlineHiddenOtherColor), 1.0);
        else
            setColor(state.color(firstSelection ? S::kOutlineSelectedColor : S::kOutlineSelectedOtherColor), 1.0);
    } else if (emphasized && skip) {
        setColor(state.color(S::kOutlineHighlightColor), opacity);
    } else {
        setColor(state.color(S::kOutlineColor), opacity);
    }
}

} // namespace

void glDrawOutlineEdges(InputProfile2* curves, Shape2DB* outline, const ViewDisplayState& state, double opacity,
                        const OutlineEmphasis& emphasis) {
    if (!outline || outline->loopCount() == 0) return;
    const bool blending = glIsEnabled(GL_BLEND), lighting = glIsEnabled(GL_LIGHTING);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    disableTextureTargets();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    for (int i = 0; i < outline->loopCount(); ++i) {
        const Shape2DB::Loop& loop = outline->loopRecord(i);
        bool skip = false;
        // Material 1 means shape 0. Without curves, loops count as unselected and skip stays
        // false.
        const bool selected = curves ? curves->shapeFlags(loop.material - 1, skip) : false;
        pickEdgeColor(state, selected, skip, opacity, emphasis);
        const int n = loop.positions.count(), positions = outline->positionCount();
        auto valid = [positions](int index) { return index >= 0 && index < positions; };
        glBegin(GL_LINES);
        // n corners give n - 1 segments, and fewer than two give none. GL_LINES keeps the pairs
        // independent, so of corners 0 to 3 with a bad index at 2, just the segment 0-1 is drawn.
        for (int k = 0; k + 1 < n; ++k) {
            if (!valid(loop.positions[k]) || !valid(loop.positions[k + 1])) continue;
            const Point2D& a = outline->position(loop.positions[k]);
            const Point2D& b = outline->position(loop.positions[k + 1]);
            glVertex3d(a.x, a.y, 0.0);
            glVertex3d(b.x, b.y, 0.0);
        }
        glEnd();
    }
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    if (blending) {
        glEnable(GL_BLEND);
        glEnable(GL_ALPHA_TEST);
    }
    if (lighting) glEnable(GL_LIGHTING);
}
