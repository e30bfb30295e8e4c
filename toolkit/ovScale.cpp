// ovScale: the scale box with its edges and factor fields.
#include "toolkit/ovScale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/win/WinGdi.h"
#include "toolkit/ovControlDrawing.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovPaintDevice.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovShapeDrawing.h"

namespace {

constexpr int kFieldWidth = 30;
constexpr int kFieldHeight = 16;
constexpr int kFieldStep = 20;
constexpr int kLabelWidth = 9;
constexpr int kPictureX = -4;
constexpr int kPictureY = 23;
// A press this near an edge grabs it.
constexpr int kEdgeReach = 2;
constexpr COLORREF kDisabledLine = RGB(150, 150, 150);
const char* const kAxisLabels[] = {"X", "Y", "Z"};

// Inclusive on both sides, so an edge is grabbed over a band five pixels wide.
bool close(int a, int b) {
    return std::abs(a - b) <= kEdgeReach;
}

bool within(int v, int low, int high) {
    return low <= v && v <= high;
}

POINT at(const ovPoint& p, int dx = 0, int dy = 0) {
    return POINT{p.x() + dx, p.y() + dy};
}

} // namespace

// The corners are computed once from the client size and serve the hit tests and the disabled box.
// A 140 by 120 client gives s = 50, b = 25, hh = 50 and y0 = 78, so the front face runs from p0
// (2, 53) to p4 (52, 103) and the back corner p2 is (76, 28).
ovScale::ovScale(const char* name, const ovRect& rect, ovWindow* parent, int id, double x, double y, double z,
                 bool withFields)
    : ovAxisControl(name, rect, parent, id, {x, y, z}, kFirstPicture), titleWidth_(rect.width()) {
    create();
    ovRect client;
    getClientRect(client);
    // With fields 30 wide this leaves three pixels free at the right side.
    fieldX_ = client.right() - 33;
    const int hh = (client.bottom() - client.top() - 20) / 2;
    fieldY_ = hh - 8;
    const int s = static_cast<int>((client.right() - client.left() - 40) * 0.5);
    const int b = s / 2;
    const int x0 = b + 2;
    const int y0 = static_cast<int>(s * 0.167 + hh + 20);
    corners_[0].set(2, y0 - b);
    corners_[1].set(x0, y0 - 2 * b);
    corners_[2].set(x0 + s - 1, y0 - 2 * b);
    corners_[3].set(x0 + s - 1, y0 + s - 2 * b - 1);
    corners_[4].set(x0 + b, y0 + b);
    corners_[5].set(x0 - b, y0 + b);
    corners_[6].set(x0 + b, y0 - b);
    if (withFields) {
        fields().make(this, id, fieldX_, fieldY_, kFieldWidth, kFieldHeight, kFieldStep);
        updateFields();
    }
}

// Growth has no upper limit, but shrinking stops at 0, so a drag cannot turn a factor negative:
// 100 gives 1.5, -50 gives 0.75 and -300 gives 0.
double ovScale::factorFor(int d) {
    if (d >= 0) return 1.0 + static_cast<double>(d) / kFullDrag;
    return 1.0 - static_cast<double>(std::min(-d, kFullDrag)) / kFullDrag;
}

// Edges are tested before the inside, and X before Y before Z, so a press on a corner where edges
// meet goes to the first match; p0 itself counts as an X edge.
int ovScale::dragModeAt(int x, int y) const {
    const ovPoint* p = corners_;
    if ((close(y, p[1].y()) && within(x, p[1].x(), p[2].x())) ||
        (close(y, p[0].y()) && within(x, p[0].x(), p[6].x())) || (close(y, p[5].y()) && within(x, p[5].x(), p[4].x())))
        return kXEdge;
    if ((close(x, p[0].x()) && within(y, p[0].y(), p[5].y())) ||
        (close(x, p[6].x()) && within(y, p[6].y(), p[4].y())) || (close(x, p[2].x()) && within(y, p[2].y(), p[3].y())))
        return kYEdge;
    // The receding edges run up and to the right at 45 degrees: x + y is constant along them.
    auto receding = [&](const ovPoint& from, const ovPoint& to) {
        // The test accepts sums from one below to three above the starting corner's. With p0 at
        // (2, 53) the sum is 55, so (15, 40) hits the edge from p0 to p1. The y range is given as
        // to, from because the edge rises towards its end.
        return close(x + y - 1, from.x() + from.y()) && within(x, from.x(), to.x()) && within(y, to.y(), from.y());
    };
    if (receding(p[0], p[1]) || receding(p[6], p[2]) || receding(p[4], p[3])) return kZEdge;
    // This is the bounding rectangle of the whole box, so the two corner triangles outside the
    // drawn outline also count as inside.
    if (within(x, p[0].x(), p[3].x()) && within(y, p[1].y(), p[5].y())) return kAll;
    return kNoDrag;
}

void ovScale::dragTo(int dx, int dyDown, bool control) {
    // Screen y grows downwards; the flip makes an upward drag enlarge.
    const int dy = -dyDown;
    int d;
    if (dragMode() == kXEdge) {
        d = dx;
    } else if (dragMode() == kYEdge) {
        // The X and Y edges listen to one direction only. The receding edges and the inside follow
        // the larger movement, and on a tie the smaller signed value: 5 right and 5 down gives -5,
        // a shrink.
        d = dy;
    } else if (dx == 0 || std::abs(dy) > std::abs(dx)) {
        d = dy;
    } else if (std::abs(dy) == std::abs(dx)) {
        d = std::min(dx, dy);
    } else {
        d = dx;
    }
    const double e = factorFor(d);
    switch (dragMode()) {
    case kAll:
        // Scaling starts from the press values, so moves do not compound. From (2, 1, 1), a drag
        // of 100 gives (3, 1.5, 1.5), or (3, 3, 3) with Ctrl.
        for (int axis = 0; axis < 3; ++axis) value(axis) = (control ? pressValue(0) : pressValue(axis)) * e;
        break;
    case kXEdge: value(0) = pressValue(0) * e; break;
    case kYEdge: value(1) = pressValue(1) * e; break;
    case kZEdge: value(2) = pressValue(2) * e; break;
    default: break;
    }
}

// onPaint here does not refresh the field texts, so that has to happen beside the redraw.
void ovScale::showValues() {
    redraw();
    updateFields();
}

void ovScale::paintDisabledBox(ovDevice& device) const {
    const ovPoint* p = corners_;
    // The six outer corners in order trace the outline; p6 lies inside it and is reached only by
    // the lines drawn afterwards.
    ovFillPolygon(device, RGB(255, 255, 255), RGB(255, 255, 255),
                  {at(p[0]), at(p[1]), at(p[2]), at(p[3]), at(p[4]), at(p[5])});
    // Each line ends one pixel short, the horizontal ones in x, the others in y.
    for (const auto& [from, to] : {std::pair{1, 2}, {0, 6}, {5, 4}})
        ovStrokeLines(device, kDisabledLine, 1, {at(p[from]), at(p[to])});
    for (const auto& [from, to] : {std::pair{0, 1}, {6, 2}, {4, 3}, {0, 5}, {6, 4}, {2, 3}})
        ovStrokeLines(device, kDisabledLine, 1, {at(p[from]), at(p[to])});
}

bool ovScale::onPaint(ovEvent&) {
    ovPaintDevice device(this);
    ovRect client;
    getClientRect(client);
    client.moveToOrigin();
    paintBackground(device);
    const ovControlFontScope font(device, 0);
    device.drawText(title(), ovRect(0, 0, titleWidth_, client.bottom()), 1, true);
    if (isDisabled()) {
        paintDisabledBox(device);
        return false;
    }
    if (fields().exist())
        for (int axis = 0; axis < 3; ++axis) {
            const int top = fieldY_ + axis * kFieldStep;
            device.drawText(kAxisLabels[axis], ovRect(fieldX_ - kLabelWidth, top, fieldX_, top + kFieldHeight), 0,
                            false);
        }
    // The enabled box is a picture at a fixed position, while presses are tested against corners_,
    // so the two have to agree for a press to land on the edge the user sees.
    if (ovPicture* picture = modePicture()) picture->draw(device, kPictureX, kPictureY, 0, 0, 0);
    return false;
}

bool ovScale::onCommand(ovEvent& event) {
    if (event.commandId == 0) return false;
    if (event.value == kTabSeen && !isDisabled()) {
        passTabOn();
        return true;
    }
    // The owner hears of the change while the old values still stand. It may destroy this control
    // in response, so a false answer means leaving without touching any member.
    if ((event.value == ovEditField::kCommitted || event.value == kTabSeen) && !isDisabled())
        if (!notifyAndSurvive(kChangeStarts)) return true;
    double read[3] = {x(), y(), z()};
    fields().read(read);
    // The values are taken without comparing them, so a commit that changes nothing still redraws
    // and notifies.
    for (int axis = 0; axis < 3; ++axis) value(axis) = read[axis];
    redraw();
    notifyOwner(event.value, kNotifyKind);
    return true;
}
