// Axis crosses at the pivots of selected objects and at null objects that group something.
#include "platform/gl/OpenGL.h"
#include "render/gl/GLViewHost.h"
#include "render/gl/SceneAidsGL.h"
#include "render/gl/ViewDisplayState.h"
#include "scene/Object.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"

namespace {

// Half lengths in the space of the matrix handed to the cross: a big cross spans 20 units along
// each axis, a small one 4, and a scaling matrix scales them too.
constexpr double kBigHalfLength = 10.0;
constexpr double kSmallHalfLength = 2.0;

// Text-block nulls and primitives right below the scene root are the text tool's own; they show crosses only
// when the view asks for them.
bool crossesAllowed(Object& object, const ViewDisplayState& state) {
    if (state.showTextNullAids) return true;
    return !isTextBlockNullObject(&object) && !isTopLevelPrimitiveObject(&object);
}

} // namespace

// Draws three lines through the point, along the axes of the matrix's space. The depth test is off
// meanwhile, so geometry in front does not cover them. Only the matrix gets its former value back;
// depth test and depth writes end up on, whatever they were before.
void glDrawAxisCross(const ViewDisplayState& state, const Matrix4& matrix, const Vector3& point,
                     const AxisCrossStyle& style) {
    const bool big = style.big, thick = style.thick, ancestorSelected = style.ancestorSelected;
    const double g = big ? kBigHalfLength : kSmallHalfLength;
    const RGBAColor& c =
        state.color(ancestorSelected ? ViewDisplayState::kAncestorSelectedMarkColor : ViewDisplayState::kAxisColor);
    glColor3f(c.r, c.g, c.b);
    glPushMatrix();
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glMultMatrixd(&matrix.m[0][0]);
    if (thick) glLineWidth(2.0f);
    glBegin(GL_LINES);
    glVertex3d(point.x - g, point.y, point.z), glVertex3d(point.x + g, point.y, point.z);
    glVertex3d(point.x, point.y - g, point.z), glVertex3d(point.x, point.y + g, point.z);
    glVertex3d(point.x, point.y, point.z - g), glVertex3d(point.x, point.y, point.z + g);
    glEnd();
    if (thick) glLineWidth(1.0f);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glPopMatrix();
}

void glDrawAxisCrosses(SceneX& scene, const ViewDisplayState& state) {
    if (!state.showSceneAids || GLViewHost::current().timelinePlaying()) return;
    // In profile mode the null crosses need profileOutline as well; the pivot crosses do not
    // depend on it.
    const bool nullAxes = state.showNullAxes && (!state.profileMode || state.profileOutline);
    if (!nullAxes && !state.showPivotAxes) return;
    const Matrix4 identity;
    for (int i = 0; i < scene.objectCount(); ++i) {
        Object* object = scene.objectAt(i);
        if (!object || !object->isSelected() || !crossesAllowed(*object, state)) continue;
        // In a flat layout the object's placement is ignored, so the pivot's own coordinates are
        // used as they are.
        const Matrix4& matrix = state.flatLayout ? identity : object->worldMatrix();
        const Vector3 pivot = object->transform().pivot();
        // A null without children directly under the root gets no null cross. One that passes here
        // can get a pivot cross too, at the same point.
        if (nullAxes && isNullObject(object) && (object->childCount(false) > 0 || !object->isTopLevel())) {
            DAGNode* parent = object->parent();
            glDrawAxisCross(state, matrix, pivot, AxisCrossStyle{true, true, parent && parent->isSelected()});
        }
        if (state.showPivotAxes) glDrawAxisCross(state, matrix, pivot, AxisCrossStyle{});
    }
}
