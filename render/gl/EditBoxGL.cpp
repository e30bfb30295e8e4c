// The 2D editor's edit box, its handles and its slider panel.
#include "render/gl/EditBoxGL.h"

#include <cmath>

#include "foundation/Transform.h"
#include "platform/gl/OpenGL.h"
#include "render/gl/CurveMarksGL.h"
#include "render/gl/GLViewHost.h"
#include "render/gl/ViewDisplayState.h"
#include "render/gl/ViewTextGL.h"

namespace {

// Draws the edit box and its panel in immediate mode and works out where the panel's parts lie.
// glDrawEditBox hands the state's corners and matrix to glDrawEditorBox, which draws the outline,
// squares, rotation handle and cross, then the panel through drawPanel. Pixel sizes are multiplied
// by unitsPerPixel where they are used. Panel positions start from boxTopRight, which reads the
// box in the state and not the corners passed in. sliderRowPoint leaves out the infoPanelX and
// infoPanelY shift, which drawPanel adds, while sliderPanelBoxes already has it in.
constexpr double kHandle = kCurveHandleSize;
// Sizes derived from the handle size, in pixels.
constexpr double kRotateHandle = 5 * kHandle;
constexpr double kKnobRadius = 1.75 * kHandle;
// With a handle size of 3 the bar is 150 pixels long and starts 15 pixels right of the box, so it
// ends at 165; the panel's background runs from 5 to 175.
constexpr double kSliderLength = 50 * kHandle;
// Heights above the editor's plane: the marks over the box and the panel, the knobs over the bars.
constexpr double kBoxLift = 0.05;
constexpr double kPanelHeight = 0.06;
constexpr double kKnobLift = 0.07;
// Rows of the panel, in pixels.
constexpr double kRowPitch = 34.0;
constexpr double kLabelDrop = 16.0;
constexpr double kBarBelowLabel = 6.0;
constexpr double kBodyRowPitch = 35.0;
constexpr double kDegrees = 3.14159265358979323846 / 180.0;
// The check box's side as a share of a text cell.
constexpr double kCheckboxShare = 0.77;
constexpr double kTextCell = 16.0;

void vertex(const Vector3& p) {
    glVertex3d(p.x, p.y, p.z);
}

void colorRGB(const RGBAColor& c) {
    glColor3f(c.r, c.g, c.b);
}

// The box's angle about z, read as the editor's own transforms read it.
double boxAngle(const Matrix4* matrix) {
    // No matrix means an unturned box. The angle is in degrees, as glDrawRotateArc adds it to
    // steps of 22.5 degrees.
    if (!matrix) return 0.0;
    return Transform::fromMatrix(*matrix, Vector3(), "trs", "xyz").rotate().z;
}

// The top right of the edit box as the state holds it, without the lift of the drawn marks.
void boxTopRight(const ViewDisplayState& state, double& x, double& y) {
    // The two maxima may come from different corners: a box with corners at (±1, ±1) turned by 45
    // degrees gives (1.414, 1.414), where no corner lies.
    x = y = -1e300;
    for (int i = 0; i < 4; ++i) {
        const Vector3 p = state.editBoxMatrix.transformPoint(state.editBoxCorners[i]);
        x = std::max(x, p.x);
        y = std::max(y, p.y);
    }
}

// A handle square 2r + u on a side; `below` puts it under the point (the lower corners and edges).
void handleSquare(const Vector3& p, double r, double u, bool below) {
    // The extra pixel goes right in x, and down or up in y. With r = 3, u = 1 and p.y = 10 the
    // square spans 6 to 13 when below, else 7 to 14.
    const double y0 = below ? p.y - r - u : p.y - r;
    const double y1 = below ? p.y + r : p.y + r + u;
    glBegin(GL_QUADS);
    glVertex3d(p.x - r, y0, p.z);
    glVertex3d(p.x + r + u, y0, p.z);
    glVertex3d(p.x + r + u, y1, p.z);
    glVertex3d(p.x - r, y1, p.z);
    glEnd();
}

Vector3 middle(const Vector3& a, const Vector3& b) {
    return (a + b) * 0.5;
}

void fillBox(const Bounds3& box, float r, float g, float b, float a) {
    glColor4f(r, g, b, a);
    glBegin(GL_QUADS);
    // Drawn at z = 0 whatever height the box carries, so that labels, bars and knobs lie above the
    // background.
    glVertex3d(box.xmin, box.ymin, 0.0);
    glVertex3d(box.xmax, box.ymin, 0.0);
    glVertex3d(box.xmax, box.ymax, 0.0);
    glVertex3d(box.xmin, box.ymax, 0.0);
    glEnd();
}

Vector3 rotatedOffset(const Vector3& top, double x, double y, double z, double angle) {
    Matrix4 rz;
    rz.makeEulerRotation(0.0, 0.0, angle);
    // Only the offset is turned, since top already lies on the transformed box; z is then replaced
    // by the height asked for.
    const Vector3 p = top + rz.transformPoint(Vector3(x, y, 0.0));
    return Vector3(p.x, p.y, z);
}

bool sliderPresent(const ViewDisplayState& state, int row) {
    // Rows count from 1, the array from 0. Exactly -1.0 marks a slider that is not there.
    return state.sliderValue[row - 1] != -1.0;
}

// The last slider row drawn, 0 when none is.
int lastSliderRow(const ViewDisplayState& state) {
    // Missing sliders leave their row empty: with only 1 and 3 present the result is 3, and the
    // check box goes to row 4.
    int last = 0;
    for (int k = 1; k <= kDrawnSliderCount; ++k)
        if (sliderPresent(state, k)) last = k;
    return last;
}

void drawPanel(const ViewDisplayState& state, double r) {
    const double u = state.unitsPerPixel;
    const Vector3 offset(state.infoPanelX * u, state.infoPanelY * u, 0.0);
    glEnable(GL_BLEND);
    const SliderPanelBoxes boxes = sliderPanelBoxes(state);
    fillBox(boxes.title, 0.0f, 0.0f, 0.0f, 0.6f);
    fillBox(boxes.separator, 0.337f, 0.337f, 0.337f, 0.6f);
    fillBox(boxes.body, 0.168f, 0.168f, 0.168f, 0.6f);
    for (int k = 1; k <= kDrawnSliderCount; ++k) {
        if (!sliderPresent(state, k)) continue;
        SliderMarks marks;
        marks.label = sliderRowPoint(k, state, 0.0, SliderRowPart::kLabel) + offset;
        marks.barStart = sliderRowPoint(k, state, 0.0, SliderRowPart::kBar) + offset;
        marks.barEnd = sliderRowPoint(k, state, 1.0, SliderRowPart::kBar) + offset;
        // A value of 0.25 puts the knob 37.5 pixels along the bar. The lift comes on top of
        // kPanelHeight, which brings the knob to z = 0.13, over the bar at 0.06.
        marks.knob = sliderRowPoint(k, state, state.sliderValue[k - 1], SliderRowPart::kBar) + offset +
                     Vector3(0.0, 0.0, kKnobLift);
        glDrawSlider(state, r, state.sliderLabel[k - 1].cString(), marks);
    }
    if (state.showConvertCheckbox) {
        // Without sliders the last row is 0, so the check box takes row 1.
        const Vector3 point = sliderRowPoint(lastSliderRow(state) + 1, state, 0.0, SliderRowPart::kLabel) + offset;
        glDrawCheckbox(state, kConvertCheckboxLabel, point, state.convertChecked);
    }
    glDisable(GL_BLEND);
}

} // namespace

void glDrawEditBox(const ViewDisplayState& state) {
    if (!state.showEditBox || state.hideCurveHandles) return;
    glDisable(GL_LIGHTING);
    colorRGB(state.color(ViewDisplayState::kCameraIconColor));
    glDrawEditorBox(state, state.editBoxCorners, state.editBoxCenter, &state.editBoxMatrix);
}

void glDrawEditorBox(const ViewDisplayState& state, const Vector3 corners[8], const Vector3& center,
                     const Matrix4* matrix) {
    // While the timeline plays, the box is drawn only if bounding boxes are switched on.
    if (!state.showBoundingBoxes && GLViewHost::current().timelinePlaying()) return;
    const double angle = boxAngle(matrix);
    Vector3 c[8];
    for (int i = 0; i < 8; ++i) {
        c[i] = corners[i] + Vector3(0.0, 0.0, kBoxLift);
        if (matrix) c[i] = matrix->transformPoint(c[i]);
        // The face that is outlined is pressed flat into the editor's plane, whatever the matrix
        // does to its depth; the rotation handle and the cross take kBoxLift directly.
        if (i < 4) c[i].z = 0.0;
    }
    const double u = state.unitsPerPixel;
    const double r = kHandle * u;
    const double s = kRotateHandle * u;

    glLineWidth(2.0f);
    // The outline takes in the pixel column right of the box and the pixel row above it.
    glBegin(GL_LINE_LOOP);
    // Corners 0 and 1 are the lower ones, 2 and 3 the upper ones, left before right. The loop
    // therefore runs 0, 1, 3, 2; in plain number order it would cross itself.
    vertex(c[0]);
    vertex(c[1] + Vector3(u, 0.0, 0.0));
    vertex(c[3] + Vector3(u, u, 0.0));
    vertex(c[2] + Vector3(0.0, u, 0.0));
    glEnd();

    glColor3f(1.0f, 0.0f, 0.0f);
    const Vector3 top = middle(c[2], c[3]);
    handleSquare(c[0], r, u, true);
    handleSquare(c[1], r, u, true);
    handleSquare(c[3], r, u, false);
    handleSquare(c[2], r, u, false);
    handleSquare(middle(c[0], c[1]), r, u, true);
    handleSquare(middle(c[1], c[3]), r, u, true);
    handleSquare(top, r, u, false);
    glDrawRotateBracket(top, s, kBoxLift, angle);
    glDrawRotateArc(top, s, kBoxLift, angle);
    handleSquare(middle(c[0], c[2]), r, u, true);

    // The cross marks the centre as handed, which the matrix does not move.
    glBegin(GL_LINES);
    // With r = 3 and u = 1 the cross reaches from -6 to +7 in x and from -7 to +6 in y, the extra
    // pixel falling right and below.
    glVertex3d(center.x - 2 * r, center.y, kBoxLift);
    glVertex3d(center.x + 2 * r + u, center.y, kBoxLift);
    glVertex3d(center.x, center.y - 2 * r - u, kBoxLift);
    glVertex3d(center.x, center.y + 2 * r, kBoxLift);
    glEnd();

    // The first slider or the check box brings up the panel; sliders 2 to 4 alone do not.
    if (sliderPresent(state, 1) || state.showConvertCheckbox) drawPanel(state, r);
    glLineWidth(1.0f);
}

void glDrawRotateBracket(const Vector3& top, double size, double z, double angle) {
    glBegin(GL_LINE_STRIP);
    // Three sides of a rectangle, open towards the box: 15 pixels to either side of the top's
    // middle and 7.5 high before turning.
    vertex(rotatedOffset(top, -size, 0.0, z, angle));
    vertex(rotatedOffset(top, -size, size / 2, z, angle));
    vertex(rotatedOffset(top, size, size / 2, z, angle));
    vertex(rotatedOffset(top, size, 0.0, z, angle));
    glEnd();
}

void glDrawRotateArc(const Vector3& top, double size, double z, double angle) {
    const Vector3 centre = rotatedOffset(top, 0.0, size / 2, z, angle);
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i <= 8; ++i) {
        // Eight steps of 22.5 degrees make a half circle, starting at the box's angle. Its centre
        // is on the bracket's upper side, so at 15 pixels in size the arc peaks 22.5 pixels from
        // the top edge.
        const double theta = (angle + 22.5 * i) * kDegrees;
        glVertex3d(centre.x + size * std::cos(theta), centre.y + size * std::sin(theta), z);
    }
    glEnd();
}

Vector3 sliderRowPoint(int row, const ViewDisplayState& state, double value, SliderRowPart part) {
    const double u = state.unitsPerPixel;
    double x, y;
    boxTopRight(state, x, y);
    const double below = part == SliderRowPart::kBar ? kBarBelowLabel * u : 0.0;
    // For the bar of row 2 at value 0.5 this is 15 + 75 = 90 pixels right of the corner and 16 + 6
    // + 34 = 56 below it.
    return Vector3(x + kRotateHandle * u + kSliderLength * u * value,
                   y - kLabelDrop * u - below - kRowPitch * u * (row - 1), kPanelHeight);
}

Vector3 panelCornerPoint(double dx, double dy, const ViewDisplayState& state) {
    const double u = state.unitsPerPixel;
    double x, y;
    boxTopRight(state, x, y);
    return Vector3(x + u * dx, y - u * dy, kPanelHeight);
}

int sliderPanelRows(const ViewDisplayState& state) {
    return lastSliderRow(state) + (state.showConvertCheckbox ? 1 : 0);
}

SliderPanelBoxes sliderPanelBoxes(const ViewDisplayState& state) {
    const double px = state.infoPanelX, py = state.infoPanelY;
    const int rows = sliderPanelRows(state);
    auto box = [&](double x0, double y0, double x1, double y1) {
        Bounds3 b;
        // The bounds sort out lower and upper, so the callers may give the top edge first although
        // pixels count downwards here.
        b.extendByPoint(panelCornerPoint(x0, y0, state));
        b.extendByPoint(panelCornerPoint(x1, y1, state));
        return b;
    };
    SliderPanelBoxes boxes;
    // infoPanelY counts upwards and panelCornerPoint downwards, hence the minus signs: with py =
    // 10 the title runs from 24 down to 14 pixels above the corner.
    boxes.title = box(px + 5, -py - 14, px + 175, -py - 4);
    boxes.separator = box(px + 5, -py - 4, px + 175, -py - 3);
    boxes.body = box(px + 5, -py - 3, px + 175, kBodyRowPitch * rows - py - 15);
    return boxes;
}

void glDrawSlider(const ViewDisplayState& state, double thickness, const char* label, const SliderMarks& marks) {
    glDrawWorldText(state, label, marks.label, false, nullptr, nullptr, 1.0);
    colorRGB(state.color(ViewDisplayState::kSliderBarColor));
    // The panel passes half a handle square, 3 pixels, so the bar is 0.75 to each side, 1.5 pixels
    // thick. The thickness goes along y only, which suits a level bar.
    const double g = thickness / 4;
    const Vector3& s = marks.barStart;
    const Vector3& e = marks.barEnd;
    glBegin(GL_QUADS);
    glVertex3d(s.x, s.y - g, s.z);
    glVertex3d(s.x, s.y + g, s.z);
    glVertex3d(e.x, e.y + g, e.z);
    glVertex3d(e.x, e.y - g, e.z);
    glEnd();
    colorRGB(state.color(ViewDisplayState::kSliderKnobColor));
    glFillDisc(marks.knob.x, marks.knob.y, kKnobRadius * state.unitsPerPixel, marks.knob.z);
}

void glDrawCheckbox(const ViewDisplayState& state, const char* label, const Vector3& point, bool ticked) {
    const double u = state.unitsPerPixel;
    // 12.32 pixels, so the label, starting 16 pixels right of the point, clears the box. The box
    // is raised by 0.3 of its side, about 3.7 pixels.
    const double q = kCheckboxShare * kTextCell * u;
    glDrawWorldText(state, label, point + Vector3(kTextCell * u, 0.0, 0.0), false, nullptr, nullptr, 1.0);
    const double x0 = point.x, x1 = point.x + q, y0 = point.y + 0.3 * q, y1 = point.y + 1.3 * q;
    if (ticked) {
        colorRGB(state.color(ViewDisplayState::kSliderKnobColor));
        glBegin(GL_QUADS);
        glVertex3d(x0, y0, point.z);
        glVertex3d(x1, y0, point.z);
        glVertex3d(x1, y1, point.z);
        glVertex3d(x0, y1, point.z);
        glEnd();
    }
    // The frame comes after the fill, so it stays visible round a ticked box.
    colorRGB(state.color(ViewDisplayState::kSliderBarColor));
    glLineWidth(2.0f);
    glBegin(GL_LINE_LOOP);
    glVertex3d(x0, y0, point.z);
    glVertex3d(x1, y0, point.z);
    glVertex3d(x1, y1, point.z);
    glVertex3d(x0, y1, point.z);
    glVertex3d(x0, y0, point.z);
    glEnd();
    glLineWidth(1.0f);
}
