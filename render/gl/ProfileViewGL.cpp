// The bevel profile view of the material splits panel.
#include "render/gl/ProfileViewGL.h"

#include <algorithm>
#include <cmath>

#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/Profile.h"
#include "foundation/Bounds2.h"
#include "foundation/Vector3.h"
#include "geometry/CompositeCurve2.h"
#include "geometry/Curve2.h"
#include "geometry/InputProfile2.h"
#include "platform/gl/OpenGL.h"
#include "render/gl/GLViewSetup.h"
#include "render/gl/MaterialBadges.h"
#include "render/gl/ProfileMarksGL.h"
#include "render/gl/ProfileViewEdit.h"
#include "render/gl/ScreenOverlaysGL.h"
#include "render/gl/ViewDisplayState.h"
#include "render/gl/ViewTextGL.h"
#include "shading/Camera.h"

namespace {

// Draws the perimeter profile mirrored to the left of the hole profile, with the arrows, badges,
// labels and guides of the interval editor. drawBevelProfileView works out the units per pixel and
// the vertical range, stores them in the view and edit state, and then draws an outline and its
// marks side by side, passing flags that tell the side and how x is placed. Sizes meant in pixels
// are multiplied by the units per pixel, u. Intervals are placed by parameter on the input
// profile's shapes, while the outlines come from the flattened profile. A badge being placed comes
// last.
constexpr double kMirrorLine = 33.0;
// Half a badge and the badges' distance from their curve, in pixels.
constexpr double kBadgeHalf = 6.5;
// Measured to the badge's centre: with a half size of 6.5, 3 pixels stay free between the badge
// and a straight upright or level curve.
constexpr double kBadgeDistance = 9.5;
constexpr double kTextCell = 16.0;
constexpr double kLabelDepth = -1000.0;
constexpr GLushort kGuidePattern = 0x0F0F;
constexpr double kLongRangeMargin = 25.0;
// Highlighted stretches of a shape are drawn through this many points per unit of parameter.
constexpr int kHighlightSteps = 96;
// Three rows of one byte each. This needs an unpack alignment of 1, which drawBevelProfileView
// sets; with 4, OpenGL would read past the array.
constexpr GLubyte kDot[3] = {0xFF, 0xFF, 0xFF};

double placedX(double x, int flags) {
    return (flags & kProfileUnmirrored) ? x : -kMirrorLine - x;
}

// The perimeter is known by kProfilePerimeterSide, the hole side by kProfileUnmirrored, so a pass
// must carry the one that fits its profile. With kNeitherSide no pass is active.
bool isActiveSide(const ProfileViewEdit& edit, int flags) {
    return (edit.side == ProfileViewEdit::kPerimeterSide && (flags & kProfilePerimeterSide)) ||
           (edit.side == ProfileViewEdit::kHoleSide && (flags & kProfileUnmirrored));
}

struct ShapePoint {
    Point2D at;
    Point2D normal; // unit
};

ShapePoint pointOn(const CompositeCurve2& shape, double t) {
    ShapePoint p;
    p.at = shape.pointAtParameter(true, t, &p.normal);
    const double length = std::hypot(p.normal.x, p.normal.y);
    // A zero normal stays zero rather than being divided; a badge then sits on the curve itself.
    if (length > 0.0) p.normal = Point2D(p.normal.x / length, p.normal.y / length);
    return p;
}

// The shape as the intervals run along it: from its lower end up.
bool orientedShape(InputProfile2* input, int index, CompositeCurve2& out) {
    // On failure out is left as it was, so a caller must test the result unless it has checked the
    // index itself.
    if (!input || index < 0 || index >= input->shapeCount()) return false;
    out = input->shapes[index];
    out.reverseIfEndBelowStart();
    return true;
}

// A badge's lower left corner for the middle of a stretch: 9.5 pixels off the curve opposite its normal. The
// mirroring of the perimeter puts the corner H to the left, so it is moved H the other way first.
Point2D badgeCorner(const CompositeCurve2& shape, double middle, double u, int flags) {
    // With u = 1 and a badge centre at x = -10 on the perimeter, the corner is moved to -3.5,
    // which placedX turns into -29.5: 6.5 left of the mirrored centre at -23.
    const ShapePoint q = pointOn(shape, middle);
    const double h = kBadgeHalf * u;
    const double x = q.at.x - kBadgeDistance * u * q.normal.x + ((flags & kProfileUnmirrored) ? -h : h);
    return Point2D(x, q.at.y - kBadgeDistance * u * q.normal.y - h);
}

Point2D sideOffset(int side, double amount) {
    // The positive x shift turns into one to the left when the position is mirrored afterwards. On
    // neither side the badge's corner stays at the point.
    if (side == ProfileViewEdit::kPerimeterSide) return Point2D(amount, -amount);
    if (side == ProfileViewEdit::kHoleSide) return Point2D(-amount, -amount);
    return Point2D(0.0, 0.0);
}

// Every point of a polyline; a Bezier curve's end anchors only, its inner points being handles.
void drawPoints(InputProfile2& input, int flags) {
    // The colour has to be set before glRasterPos3d, which takes the current colour along for the
    // bitmap.
    glColor3f(0.0f, 0.3f, 1.0f);
    auto dot = [flags](const CurvePoint& p) {
        glRasterPos3d(placedX(p.x, flags), p.y, 0.1);
        glBitmap(3, 3, 1.5f, 1.5f, 3.0f, 0.0f, kDot);
    };
    for (int s = 0; s < input.shapeCount(); ++s)
        for (const Curve2& curve : input.shapes[s].curves) {
            // The test for points also guards the first and last lookups of the Bezier case.
            if (curve.type == Curve2::Empty || curve.points.isEmpty()) continue;
            if (curve.type == Curve2::Bezier) {
                dot(curve.points[0]);
                dot(curve.points[curve.points.count() - 1]);
                continue;
            }
            for (const CurvePoint& p : curve.points) dot(p);
        }
}

void drawIntervals(Profile* profile, ProfileViewEdit& edit, InputProfile2& input, double u, int flags, double minY,
                   double maxY) {
    const bool perimeter = (flags & kProfilePerimeterSide) != 0;
    const bool dragging = (edit.flags & ProfileViewEdit::kDraggingBoundary) != 0;
    const bool active = isActiveSide(edit, flags);
    for (int o = 0; o < input.shapeCount(); ++o) {
        CompositeCurve2 shape;
        // The result needs no test: input exists and o stays below the shape count.
        orientedShape(&input, o, shape);
        const ProfileProperty::ShapeIntervals* record = edit.findElement(perimeter, o);
        if (!record) continue;
        const ProfileSplitList* splits = edit.splitsOf(perimeter, o);
        // The dragged boundary is left out here because drawDragFeedback draws it at the pointer
        // instead.
        const bool draggedHere = dragging && o == edit.shape && active;
        for (int i = 0; i < record->count(); ++i) {
            const MtlInterval& interval = record->intervals[i];
            const ShapePoint start = pointOn(shape, interval.start);
            // 0 gives a hollow arrow for a boundary the panel lists, 1 a filled one. The match is
            // exact, so the listed value must be the very number stored as the interval's start.
            const int kind = splits && splits->holds(interval.start) ? 0 : 1;
            // Interval 0 starts at the shape's own end, not at a boundary between two materials,
            // so it gets no arrow; on a closed shape a diamond marks that seam. The negated normal
            // puts the marks on the same side as the badges.
            if (i > 0 && !(draggedHere && i == edit.interval))
                glDrawProfileArrow(start.at.x, start.at.y, -start.normal.x, -start.normal.y, u, kind, flags);
            if (i == 0 && shape.isClosed())
                glDrawProfileDiamond(start.at.x, start.at.y, -start.normal.x, -start.normal.y, u, flags);
            // Boundary r parts intervals r - 1 and r. While boundary 2 is dragged, the badges of
            // intervals 1 and 2 are both held back, as their shared boundary is moving.
            if (draggedHere && (i == edit.interval || i + 1 == edit.interval)) continue;
            const double middle = interval.start + (interval.end - interval.start) / 2;
            drawMaterialBadge(profile, edit, badgeCorner(shape, middle, u, flags), interval.material, 0, flags, minY,
                              maxY);
        }
    }
}

void drawDragFeedback(Profile* profile, ProfileViewEdit& edit, InputProfile2& input, double u, int flags, double minY,
                      double maxY) {
    const bool perimeter = (flags & kProfilePerimeterSide) != 0;
    const bool active = isActiveSide(edit, flags);
    Point2D back(-edit.dragDirection.x, -edit.dragDirection.y);
    // 2 means the pointer is on no shape; on a shape, 0 and 1 tell listed from unlisted boundaries
    // as in drawIntervals.
    int kind = 2;
    if (edit.shape >= 0 && edit.dragParameter >= 0.0) {
        const ProfileSplitList* splits = edit.splitsOf(perimeter, edit.shape);
        kind = splits && splits->holds(edit.dragParameter) ? 0 : 1;
    }
    const ProfileProperty::ShapeIntervals* record = edit.findElement(perimeter, edit.shape);
    const int r = edit.interval;
    CompositeCurve2 shape;
    // r is checked against both ends because the stretch reads r - 1 as well as r. orientedShape
    // comes last, so shape is filled once the other tests hold.
    if (edit.shape >= 0 && edit.material >= -1 && active && record && r >= 1 && r < record->count() &&
        orientedShape(&input, edit.shape, shape)) {
        // The two intervals beside the boundary are treated as one: 0 to 0.3 and 0.3 to 1 give one
        // badge at 0.5. Level 2 makes drawIntervalHighlight cover the same stretch.
        const double from = record->intervals[r - 1].start, to = record->intervals[r].end;
        drawMaterialBadge(profile, edit, badgeCorner(shape, from + (to - from) / 2, u, flags), edit.material, 2, flags,
                          minY, maxY);
    }
    if (kind == 2) {
        // The marks may be drawn for both sides in one frame, so the arrow off the shapes belongs
        // to the perimeter pass alone. Its point is used in view coordinates, hence
        // kProfileUnmirrored in the call.
        if (!perimeter) return;
        // Off the shapes the arrow points the way the pointer moves on whichever side of the view it is.
        if (edit.dragPoint.x < -16.5) back.x = edit.dragDirection.x;
        glDrawProfileArrow(edit.dragPoint.x, edit.dragPoint.y, back.x, back.y, u, 2, kProfileUnmirrored);
    } else if (active) {
        glDrawProfileArrow(edit.dragPoint.x, edit.dragPoint.y, back.x, back.y, u, kind, flags);
    }
}

// The stretch of the edited shape that a highlighted interval badge stands for.
void drawIntervalHighlight(Profile* profile, ProfileViewEdit& edit, int level, int flags) {
    const ProfileProperty::ShapeIntervals* record = edit.findElement((flags & kProfilePerimeterSide) != 0, edit.shape);
    const int r = edit.interval;
    CompositeCurve2 shape;
    // Level 2 begins at the interval before r, so it needs r of at least 1.
    if (!record || r < 0 || r >= record->count() || (level >= 2 && r < 1)) return;
    if (!orientedShape(profile->inputProfile(), edit.shape, shape)) return;
    const double from = level >= 2 ? record->intervals[r - 1].start : record->intervals[r].start;
    const double to = record->intervals[r].end;
    // Half a unit of parameter gives 48 steps; a stretch of 0.01 would give one and is raised to
    // two.
    const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(to - from) * kHighlightSteps)));
    // Saves the line width but not the colour, which stays orange for the caller to replace.
    glPushAttrib(GL_LINE_BIT);
    glColor3f(1.0f, 0.2f, 0.0f);
    glLineWidth(3.0f);
    glBegin(GL_LINE_STRIP);
    for (int k = 0; k <= steps; ++k) {
        const Point2D p = pointOn(shape, from + (to - from) * k / steps).at;
        glVertex3d(placedX(p.x, flags), p.y, 5.0);
    }
    glEnd();
    glPopAttrib();
}

void drawFaceHighlight(const ProfileViewEdit& edit, double minY, double maxY) {
    const bool isLong = edit.editedObject && edit.editedObject->isLongExtrusion();
    const double y = edit.mode == ProfileViewEdit::kModeFrontFace ? minY : maxY;
    glPushAttrib(GL_LINE_BIT);
    glColor3f(1.0f, 0.2f, 0.0f);
    glLineWidth(3.0f);
    glBegin(GL_LINES);
    // A long extrusion's bar reaches 20 to either side of the mirror line; otherwise it spans the
    // gap from 0 to -33.
    glVertex3d(isLong ? -13.0 : 0.0, y, 5.0);
    glVertex3d(isLong ? -53.0 : -kMirrorLine, y, 5.0);
    glEnd();
    glPopAttrib();
}

// Emits two vertices only, so it has to be called between glBegin(GL_LINES) and glEnd.
void line(double x0, double y0, double x1, double y1) {
    glVertex3d(x0, y0, 0.0);
    glVertex3d(x1, y1, 0.0);
}

// The vertical range the view shows: 0 to 100, or a long extrusion's perimeter profile widened by 25.
void viewRange(Profile* perimeter, bool isLong, int& minY, int& maxY) {
    minY = 0, maxY = 100;
    InputProfile2* input = perimeter ? perimeter->inputProfile() : nullptr;
    if (!isLong || !input) return;
    DynArray<Point2D> lower, upper;
    input->collectOpenEnds(lower, upper);
    // The open ends set the range where there are any; without them the bounds of the whole
    // profile do.
    if (!lower.isEmpty()) {
        double low = 100000, high = -100000;
        for (const DynArray<Point2D>* ends : {&lower, &upper})
            for (const Point2D& p : *ends) low = std::min(low, p.y), high = std::max(high, p.y);
        // The casts cut towards zero: ends at -3.7 and 57.9 become -3 and 57, and the margin
        // widens them to -28 and 82.
        minY = static_cast<int>(low), maxY = static_cast<int>(high);
    } else {
        const Bounds2 bounds = perimeter->bounds2D();
        minY = static_cast<int>(bounds.ymin), maxY = static_cast<int>(bounds.ymax);
    }
    minY -= static_cast<int>(kLongRangeMargin);
    maxY += static_cast<int>(kLongRangeMargin);
}

void storeViewExtents(ViewDisplayState& state, const Camera& camera, double u) {
    // One width cannot describe other projections, so zeros are stored; drawLabelsAndGuides checks
    // for a zero scale before dividing by it.
    if (camera.projection() != Camera::kOrthographic) {
        state.unitsPerPixel = state.viewLeft = state.viewRight = state.viewBottom = state.viewTop = 0.0;
        return;
    }
    const double w = camera.orthoWidth();
    const Vector3 c = const_cast<Camera&>(camera).worldMatrix().translation();
    state.unitsPerPixel = u;
    // The extents are square, the width serving as height too: a centre of (-16, 50) and a width
    // of 120 give -76 to 44 and -10 to 110.
    state.viewLeft = c.x - w / 2, state.viewRight = state.viewLeft + w;
    state.viewBottom = c.y - w / 2, state.viewTop = state.viewBottom + w;
}

void drawLabelsAndGuides(const ViewDisplayState& state, bool isLong, int minY, int maxY) {
    const RGBAColor& b = state.backgroundColor;
    // The weights add up to 1, so a grey of 0.6 scores 0.6 and gets dark text.
    const bool light = 0.37333333 * b.r + 0.32 * b.g + 0.30666667 * b.b >= 0.5;
    const RGBAColor text = light ? RGBAColor{0.15f, 0.15f, 0.15f, 1.0f} : RGBAColor{1, 1, 1, 1};
    const double U = state.unitsPerPixel;
    double s = 1.0;
    if (isLong) {
        // Beyond one unit per pixel the text shrinks, so that its cell stays 16 units high: at U =
        // 2, s is 0.5.
        if (U > 1.0) s = 1.0 / U;
    } else if (U != 0.0 && 33.0 / U < 75.0) {
        // 33 / U is the gap between the two profiles in pixels. Below 75 the text shrinks with it:
        // U = 0.55 gives 60 pixels and s = 0.8.
        s = 33.0 / U / 75.0;
    }
    const double h16 = kTextCell * U;
    auto label = [&](const char* what, double x, double y, bool vertical) {
        glDrawWorldText(state, what, Vector3(x, y, kLabelDepth), vertical, nullptr, &text, s);
    };
    auto centredAt = [&](const char* what, double x) { return x - 0.5 * s * textWidth(state, what, true); };
    if (isLong) {
        label("FRONT", centredAt("FRONT", -kMirrorLine), maxY - 1.1 * s * h16, false);
        label("BACK", centredAt("BACK", -kMirrorLine), minY - 0.1 * s * h16, false);
    } else {
        label("HOLES", -1.1 * s * h16, 50 + s * h16, true);
        label("OUTSIDE", -kMirrorLine, 50 + 1.8 * s * h16, true);
        label("FRONT", centredAt("FRONT", -17), -0.1 * s * h16, false);
        label("BACK", centredAt("BACK", -17), 100 - 1.1 * s * h16, false);
    }
    glLineStipple(1, kGuidePattern);
    glEnable(GL_LINE_STIPPLE);
    glColor3f(0.72f, 0.72f, 0.72f);
    glBegin(GL_LINES);
    if (isLong) {
        line(-kMirrorLine, minY + 15, -kMirrorLine, maxY - 15);
    } else {
        line(0, minY, 0, maxY);
        line(-kMirrorLine, minY - 10, -kMirrorLine, maxY + 10);
    }
    glEnd();
    // The stipple must be off before the face lines, which are solid.
    glDisable(GL_LINE_STIPPLE);
    glColor3f(0.0f, 0.0f, 0.0f);
    glBegin(GL_LINES);
    for (const int y : {minY, maxY}) isLong ? line(-16, y, -50, y) : line(-2, y, -31, y);
    glEnd();
}

} // namespace

int drawBevelProfileView(SceneX& scene, ViewDisplayState& state, Camera& camera, ObjectX* object,
                         ProfileViewEdit* edit) {
    // A width of 120 over 600 pixels gives 0.2 units per pixel. A view without height gives 0
    // instead of a division by zero.
    const double u = state.viewHeight > 0 ? camera.orthoWidth() / state.viewHeight : 0.0;
    storeViewExtents(state, camera, u);
    ObjectXStyle* style = edit ? edit->editedObject : nullptr;
    Profile* perimeter = style ? style->perimProfile() : nullptr;
    Profile* hole = style ? style->holeProfile() : nullptr;
    // Runs before the range is measured and anything is drawn, so that both see the modified
    // points. Either profile may be missing.
    for (Profile* profile : {perimeter, hole})
        if (InputProfile2* input = profile ? profile->inputProfile() : nullptr) input->applyPointModification();
    const bool isLong = object && object->isLongExtrusion();
    int minY = 0, maxY = 100;
    if (style) viewRange(perimeter, isLong, minY, maxY);
    // Written even without a style, when the range is the plain 0 to 100.
    if (edit) edit->minY = minY, edit->maxY = maxY;

    // The unpacking and the stipple go back as they were: later texture uploads read their rows as before.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    // Pushed ahead of glInitFrame and glSetupCamera, so the switches they change in these groups
    // are taken back too.
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT | GL_LIGHTING_BIT);
    glInitFrame(state);
    glSetupCamera(state, camera);
    glDisable(GL_LIGHTING);
    for (int i = 0; i < 8; ++i) glDisable(GL_LIGHT0 + i);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_TRUE);
    // Rows are read without padding, which the one-byte rows of kDot and the three-byte pixels of
    // the badges rely on.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A style implies an edit, so edit can be used freely inside. Without one just the frame setup
    // and the border are left.
    if (style) {
        glPushMatrix();
        drawLabelsAndGuides(state, isLong, minY, maxY);
        glPopMatrix();
        // The face badges are centred at x = -d: 16.5 is halfway between the two profiles, 32.5 is
        // next to a long extrusion's mirror line.
        const double d = isLong ? 32.5 : 16.5;
        glDrawProfileOutline(perimeter, edit->flatten, kProfilePerimeterSide | kProfileFullWire, state);
        drawBevelProfileMarks(perimeter, *edit, u, kProfilePerimeterSide | kProfileFullWire, minY, maxY, d);
        if (isLong) {
            // A long extrusion shows its perimeter twice, mirrored and dashed, symmetric about x =
            // -33, and no hole profile.
            glDrawProfileOutline(perimeter, edit->flatten, kProfileShiftedOnly | kProfileStippled, state);
        } else if (style->trackProperties()) {
            // Here the hole profile is dashed and gets no marks, so its intervals and points do
            // not show.
            glDrawProfileOutline(hole, edit->flatten, kProfileUnmirrored | kProfileStippled, state);
        } else {
            glDrawProfileOutline(hole, edit->flatten, kProfileUnmirrored | kProfileFullWire, state);
            drawBevelProfileMarks(hole, *edit, u, kProfileUnmirrored | kProfileFullWire, minY, maxY, 16.5);
        }
        drawPlacingBadge(perimeter, *edit, u, minY, maxY);
    }
    if (state.showViewBorder) glDrawViewBorder(scene, state);
    glPopAttrib();
    glPopClientAttrib();
    return 0;
}

void drawBevelProfileMarks(Profile* profile, ProfileViewEdit& edit, double u, int flags, double minY, double maxY,
                           double d) {
    InputProfile2* input = profile ? profile->inputProfile() : nullptr;
    if (!input) return;
    glPushMatrix();
    if (edit.flags & ProfileViewEdit::kShowPoints) drawPoints(*input, flags);
    if (edit.flags & ProfileViewEdit::kShowIntervals) drawIntervals(profile, edit, *input, u, flags, minY, maxY);
    const double h = kBadgeHalf * u;
    // Limited to the perimeter pass so that the two face badges are drawn once. Badges are 13
    // pixels high, so starting 16 below minY and 3 above maxY leaves the same 3 pixel gap at both
    // faces.
    if (edit.editedObject && (flags & kProfilePerimeterSide)) {
        drawMaterialBadge(profile, edit, Point2D(-h - d, minY - kTextCell * u), edit.editedObject->frontMtlidx(), 0,
                          kProfileUnmirrored, minY, maxY);
        drawMaterialBadge(profile, edit, Point2D(-h - d, maxY + 3 * u), edit.editedObject->backMtlidx(), 0,
                          kProfileUnmirrored, minY, maxY);
    }
    // Dragging goes before placing when both flags are set. Placing is handled here for intervals
    // alone; drawPlacingBadge takes the other modes.
    if (edit.flags & ProfileViewEdit::kDraggingBoundary) {
        drawDragFeedback(profile, edit, *input, u, flags, minY, maxY);
    } else if ((edit.flags & ProfileViewEdit::kPlacingMaterial) && edit.mode == ProfileViewEdit::kModeInterval &&
               isActiveSide(edit, flags)) {
        const Point2D offset = sideOffset(edit.side, h);
        drawMaterialBadge(profile, edit, Point2D(edit.dragPoint.x + offset.x, edit.dragPoint.y + offset.y),
                          edit.material, edit.shape >= 0 ? 1 : 0, flags, minY, maxY);
    }
    glPopMatrix();
}

void drawMaterialBadge(Profile* profile, ProfileViewEdit& edit, const Point2D& position, int material, int level,
                       int flags, double minY, double maxY) {
    // Level 0 draws the badge alone, 1 also marks the interval or face it stands for, and 2 marks
    // the two intervals beside a dragged boundary. Interval highlights need a profile, face
    // highlights do not.
    if (level >= 1) {
        if (edit.mode == ProfileViewEdit::kModeInterval && profile)
            drawIntervalHighlight(profile, edit, level, flags);
        else if (edit.mode == ProfileViewEdit::kModeFrontFace || edit.mode == ProfileViewEdit::kModeBackFace)
            drawFaceHighlight(edit, minY, maxY);
    }
    // A raster position outside the view is invalid, and OpenGL then drops the badge whole rather
    // than clipping it. Highlighted badges are lifted to z = 1.
    glRasterPos3d(placedX(position.x, flags), position.y, level >= 1 ? 1.0 : 0.0);
    glColor3f(1.0f, 1.0f, 1.0f);
    glDrawPixels(kMaterialBadgeSize, kMaterialBadgeSize, GL_RGB, GL_UNSIGNED_BYTE, materialBadgePixels(material));
}

void drawPlacingBadge(Profile* profile, ProfileViewEdit& edit, double u, double minY, double maxY) {
    const int wanted = ProfileViewEdit::kShowIntervals | ProfileViewEdit::kPlacingMaterial;
    // Both flags must be set. Interval mode is left out because drawBevelProfileMarks has drawn
    // that badge with the active side.
    if ((edit.flags & wanted) != wanted || edit.mode == ProfileViewEdit::kModeInterval) return;
    const Point2D offset = sideOffset(edit.side, kBadgeHalf * u);
    Point2D at(edit.dragPoint.x + offset.x, edit.dragPoint.y + offset.y);
    // With no target under the pointer the badge is raised by 8 pixels.
    if (edit.mode == ProfileViewEdit::kModeNone) at.y += 8 * u;
    glPushMatrix();
    drawMaterialBadge(profile, edit, at, edit.material, edit.shape >= 0 ? 1 : 0, kProfileUnmirrored, minY, maxY);
    glPopMatrix();
}
