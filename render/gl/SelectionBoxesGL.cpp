// Boxes round selected objects, with the particles and springs of their flag simulations.
#include "effects/ovSpringSystem.h"
#include "foundation/Bounds3.h"
#include "platform/gl/OpenGL.h"
#include "render/gl/EditBoxGL.h"
#include "render/gl/GLViewHost.h"
#include "render/gl/SceneAidsGL.h"
#include "render/gl/ViewDisplayState.h"
#include "scene/Object.h"
#include "scene/ObjectP.h"

namespace {

// glDrawSelectionBox decides whether an object gets a box and in which colour, draws its spring
// system, sets up the object's matrix and passes the bounds on. glDrawBoundsBox turns bounds into
// eight corners and glDrawBox draws their twelve edges, or leaves them to the 2D editor's own box.
// Colours are set before these calls, as the box functions set none for the edges they draw
// themselves.
constexpr double kBoxLift = 0.05;

// A node between the object and the scene root is selected.
bool ancestorSelected(Object& object) {
    for (DAGNode* node = object.parent(); node && !node->isRoot(); node = node->parent())
        if (node->isSelected()) return true;
    return false;
}

void colorRGB(const RGBAColor& c) {
    glColor3f(c.r, c.g, c.b);
}

void vertex(const Vector3& p) {
    glVertex3d(p.x, p.y, p.z);
}

} // namespace

void glDrawSelectionBox(Object& object, const ViewDisplayState& state) {
    if (state.editor2DMode) return;
    // With both faces culled the object shows no surface, so it gets no box either.
    if (object.hasObjectFlag(kObjectCullFront) && object.hasObjectFlag(kObjectCullBack)) return;
    if (state.finalOutput && !object.isActiveAndVisible()) return;
    const bool isNull = isNullObject(&object);
    // A selected ancestor takes precedence over the object's own selection. Inside a selected
    // group the box appears just for objects flagged kObjectSelectsAsUnit, even if the object is
    // selected itself; its springs are drawn in either case.
    const bool inSelectedGroup = ancestorSelected(object);
    if (!inSelectedGroup && !object.isSelected()) return;
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_BLEND);
    glPushMatrix();
    // This has to come before the world matrix is applied: the particle positions are drawn in the
    // surrounding coordinates, not in the object's.
    glDrawSpringSystem(state, object);
    if (!state.flatLayout) glMultMatrixd(&object.worldMatrix().m[0][0]);
    bool draw = true;
    if (inSelectedGroup) {
        draw = object.hasObjectFlag(kObjectSelectsAsUnit);
        colorRGB(state.color(ViewDisplayState::kAncestorSelectedColor));
    } else {
        colorRGB(state.color(object.isPrimarySelected() ? ViewDisplayState::kFirstSelectionColor
                                                        : ViewDisplayState::kOtherSelectionColor));
    }
    if (draw) {
        glDisable(GL_LIGHTING);
        Bounds3 bounds = state.flatLayout ? object.parentBounds(0) : object.localBounds(0);
        Vector3 center = bounds.center();
        if (isNull) {
            // The box of a null object is moved to its pivot: with a pivot x of 10, bounds from -5
            // to 5 become 5 to 15. The centre was taken before the shift, so it is moved as well.
            const Vector3& pivot = object.transform().pivot();
            bounds.xmin += pivot.x, bounds.xmax += pivot.x;
            bounds.ymin += pivot.y, bounds.ymax += pivot.y;
            bounds.zmin += pivot.z, bounds.zmax += pivot.z;
            center += pivot;
        }
        glDrawBoundsBox(state, bounds, center, nullptr);
    }
    glPopMatrix();
}

void glDrawBoundsBox(const ViewDisplayState& state, const Bounds3& bounds, const Vector3& center,
                     const Matrix4* matrix) {
    if (!state.showBoundingBoxes && GLViewHost::current().timelinePlaying()) return;
    Vector3 corners[8];
    bounds.corners(corners);
    glDrawBox(state, corners, center, matrix);
}

void glDrawBox(const ViewDisplayState& state, const Vector3 corners[8], const Vector3& center, const Matrix4* matrix) {
    // The 2D editor branches off before the playback test, so a direct call still draws its box
    // while the timeline plays.
    if (state.editor2DMode) return glDrawEditorBox(state, corners, center, matrix);
    if (!state.showBoundingBoxes && GLViewHost::current().timelinePlaying()) return;
    Vector3 c[8];
    for (int i = 0; i < 8; ++i) {
        // The lift is added before the matrix is applied, so it follows the box's own z axis.
        c[i] = corners[i] + Vector3(0.0, 0.0, kBoxLift);
        if (matrix) c[i] = matrix->transformPoint(c[i]);
    }
    // Corners 0 to 3 form one face and 4 to 7 the opposite one. Taking them as 0, 1, 3, 2 walks
    // round the face instead of crossing it, and the lines below join each corner to its partner
    // four places on.
    for (const int face : {0, 4}) {
        glBegin(GL_LINE_LOOP);
        for (const int k : {0, 1, 3, 2}) vertex(c[face + k]);
        glEnd();
    }
    glBegin(GL_LINES);
    for (int i = 0; i < 4; ++i) vertex(c[i]), vertex(c[i + 4]);
    glEnd();
}

void glDrawSpringSystem(const ViewDisplayState& state, Object& object) {
    const ovSpringSystem* system = ovSpringSystem::of(&object);
    if (!system) return;
    const RGBAColor& axis = state.color(ViewDisplayState::kAxisColor);
    // Covers the point size alone; the line width of 1 set further down stays in force afterwards.
    glPushAttrib(GL_POINT_BIT);
    glPointSize(5.0f);
    glBegin(GL_POINTS);
    for (const ovParticle& particle : system->particles) {
        if (particle.locked && !system->marking)
            glColor3f(0.0f, 0.0f, 1.0f);
        else
            colorRGB(axis);
        vertex(particle.position);
    }
    glEnd();
    glPopAttrib();
    colorRGB(state.color(ViewDisplayState::kFirstSelectionColor));
    glLineWidth(1.0f);
    const int count = system->particles.count();
    glBegin(GL_LINES);
    for (const ovSpring& spring : system->springs) {
        // A spring naming a particle the system does not have is left out.
        if (spring.a < 0 || spring.a >= count || spring.b < 0 || spring.b >= count) continue;
        vertex(system->particles[spring.a].position);
        vertex(system->particles[spring.b].position);
    }
    glEnd();
}
