// ovDirection: a direction set by an elevation and an azimuth, or by one angle, in a circle.
#include "toolkit/ovDirection.h"

#include <algorithm>
#include <cmath>

#include "foundation/Matrix4.h"
#include "foundation/Vector3.h"
#include "toolkit/ovDialAngles.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovRealtimeSliders.h"

namespace {

constexpr double kDiagonal = 0.7071;
constexpr double kTinyVector = 0.00001;
constexpr double kCleanTolerance = 0.0001;

// Entries within a hair of 0 or 1 become exact, so that the preset directions come out exact.
void clean(Matrix4& m) {
    for (auto& row : m.m)
        for (double& e : row) {
            if (std::fabs(e) < kCleanTolerance) e = 0.0;
            if (std::fabs(e - 1.0) < kCleanTolerance) e = 1.0;
        }
}

// Rounding can push a quotient slightly past 1, where acos would give NaN; hence the clamp.
double degreesOfAcos(double c) {
    return std::acos(std::clamp(c, -1.0, 1.0)) * ovDial::kDegreesPerRadian;
}

void put(double* out, double value) {
    if (out != nullptr) *out = value;
}

} // namespace

ovDirection::ovDirection(const char* name, const ovRect& rect, ovWindow* parent, int id, double angleA, double angleB,
                         bool threeD)
    : ovControl(rect, parent, name, id), defaultA_(angleA), defaultB_(angleB), threeD_(threeD), a_(angleA), b_(angleB) {
    create();
}

void ovDirection::getAngles(double* a, double* b) const {
    put(a, a_);
    put(b, b_);
}

void ovDirection::setAngles(double a, double b) {
    a_ = a;
    b_ = b;
    redraw();
}

// The centre lies one pixel left of and above the half sizes: a 100 x 100 client gives half sizes
// of 50 and a centre of (49, 49).
void ovDirection::geometry(int& cx, int& cy, int& halfWidth, int& halfHeight) const {
    ovRect client;
    getClientRect(client);
    client.moveToOrigin();
    halfWidth = client.width() / 2;
    halfHeight = client.height() / 2;
    cx = client.left() + halfWidth - 1;
    cy = client.top() + halfHeight - 1;
}

void ovDirection::vector(double* x, double* y, double* z) const {
    Matrix4 rotation;
    Vector3 start;
    if (threeD_) {
        rotation.makeEulerRotation(a_, b_, 0.0, "zyx");
        // With both angles 0 the rotation leaves this vector as it is, and the negated z below
        // makes it (0, 0, 1), which setVector() turns back into 0 and 0.
        start = {0.0, 0.0, -1.0};
    } else {
        rotation.makeEulerRotation(0.0, 0.0, a_, "zyx");
        start = {0.0, 1.0, 0.0};
    }
    clean(rotation);
    const Vector3 v = rotation.transformPoint(start);
    put(x, v.x);
    put(y, v.y);
    put(z, -v.z);
}

void ovDirection::setVector(double x, double y, double z) {
    const double length = std::sqrt(x * x + y * y + z * z);
    // Written as a negated comparison so that a NaN length also ends here.
    if (!(length >= kTinyVector)) {
        a_ = b_ = 0.0;
        redraw();
        return;
    }
    if (threeD_) {
        const double flat = std::sqrt(x * x + z * z);
        // Straight up or down has no azimuth: flat is 0, and taking bz as 1 gives b_ = 0 instead
        // of dividing by zero.
        const double bz = flat > 0.0 ? z / flat : 1.0;
        // vector() turns a positive azimuth towards -x, so the far side of the turn is x > 0.
        b_ = degreesOfAcos(bz);
        if (flat > 0.0 && x / flat > 0.0) b_ = 360.0 - b_;
        a_ = 90.0 - degreesOfAcos(y / length);
    } else {
        const double flat = std::sqrt(x * x + y * y);
        a_ = flat > 0.0 ? degreesOfAcos(y / flat) : 0.0;
        if (x > 0.0) a_ = 360.0 - a_;
    }
    redraw();
}

bool ovDirection::presetSpot(double* a, double* b, int x, int y, int cx, int cy, bool back) const {
    // The spots scale with the centre: cx = 49 gives g = 9, so the centre spot spans x from 41 to
    // 59, and the side spots take x <= 9 and x >= 89.
    const int g = cx / 5;
    auto near = [g](int value, int v) { return v - g + 1 <= value && value <= v + g + 1; };
    auto nearF = [g](double value, double v) { return v - g + 1 <= value && value <= v + g + 1; };
    struct Spot {
        bool hit;
        double a, b;
    };
    const Spot spots[] = {
        {near(x, cx) && near(y, cy), 0, back ? 180.0 : 0.0},
        {near(x, cx) && y <= g, 90, 0},
        {near(x, cx) && y >= 2 * cy - g, -90, 0},
        {x <= g && near(y, cy), 0, 90},
        {x >= 2 * cx - g && near(y, cy), 0, -90},
        {nearF(x, cx + kDiagonal * cx) && nearF(y, cy + kDiagonal * cy), -45, -90},
        {nearF(x, cx - kDiagonal * cx) && nearF(y, cy + kDiagonal * cy), -45, 90},
        {nearF(x, cx + kDiagonal * cx) && nearF(y, cy - kDiagonal * cy), 45, -90},
        {nearF(x, cx - kDiagonal * cx) && nearF(y, cy - kDiagonal * cy), 45, 90},
    };
    // The first hit in table order wins; without a hit the outputs are left untouched.
    for (const Spot& spot : spots)
        if (spot.hit) {
            put(a, spot.a);
            put(b, spot.b);
            return true;
        }
    return false;
}

bool ovDirection::onMouseDown(ovEvent& event) {
    if (isDisabled()) return false;
    // The owner may destroy the control while handling this, so a false result leaves before a
    // member is touched.
    if (!notifyAndSurvive(kChangeStarts)) return false;
    pressX_ = event.position.x();
    pressY_ = event.position.y();
    pressA_ = a_;
    pressB_ = b_;
    // The azimuth is not kept within one turn, so it is reduced first: -170 becomes 190, which
    // faces backwards. The limit keeps the conversion to int in range, and NaN counts as 0.
    int azimuth = static_cast<int>(std::fabs(b_) < 2e9 ? b_ : 0.0) % 360;
    if (azimuth < 0) azimuth += 360;
    backFacing_ = azimuth >= 91 && azimuth <= 269;
    dragStarted_ = false;
    ovControl::onMouseDown(event);
    return onMouseMove(event);
}

bool ovDirection::onMouseMove(ovEvent& event) {
    if (isDisabled()) return false;
    ovControl::onMouseMove(event);
    const int x = event.position.x(), y = event.position.y();
    if (!isPressed()) {
        hoverX_ = x;
        hoverY_ = y;
        return false;
    }
    if (!dragStarted_ && x == pressX_ && y == pressY_) return false;
    // Once the pointer has left the pixel of the press this stays a drag, even when the pointer
    // comes back to it.
    dragStarted_ = true;
    const int dx = x - pressX_, dy = y - pressY_;
    if (threeD_) {
        // Both angles are worked out from the values at the press, so rounding does not build up
        // over the steps. Facing backwards, the azimuth runs the other way so that the direction
        // still follows the pointer: 10 pixels to the right turn 0 into -10 but 180 into 190, and
        // both lean towards +x.
        b_ = backFacing_ ? pressB_ + dx : pressB_ - dx;
        a_ = std::clamp(pressA_ - dy, -90.0, 90.0);
    } else {
        a_ = pressA_ - dx;
    }
    redraw();
    if (ovReportsDragStep(event.shift)) notifyAndSurvive(kActionDone);
    return false;
}

ovDirection::Angles ovDirection::clickAngles(bool back) const {
    int cx, cy, hw, hh;
    geometry(cx, cy, hw, hh);
    Angles spot;
    if (presetSpot(&spot.a, &spot.b, pressX_, pressY_, cx, cy, back)) return spot;
    Angles angles;
    // Measured from the press, not the release, with 90 degrees to a half size: cy = 49, a press
    // at y = 24 and hh = 50 give 45.
    angles.a = hh > 0 ? static_cast<double>((cy - pressY_) * 90) / hh : 0.0;
    const double across = hw > 0 ? static_cast<double>((cx - pressX_) * 90) / hw : 0.0;
    // The backward direction keeps its side and is mirrored in depth: 30 becomes 150 and -30
    // becomes -150.
    if (!back)
        angles.b = across;
    else
        angles.b = across >= 0.0 ? 180.0 - across : -180.0 - across;
    return angles;
}

bool ovDirection::onMouseUp(ovEvent& event) {
    if (isDisabled()) return false;
    if (!dragStarted_ && isPressed()) {
        const Angles click = clickAngles(false);
        a_ = click.a;
        b_ = click.b;
        redraw();
    }
    // Both states are read before the base class handles the release, which may change them or end
    // the control's life. A plain click released outside, without Shift, is not reported from
    // here.
    const bool inside = isPointerInside();
    const bool dragged = dragStarted_;
    Watch watch(this);
    ovControl::onMouseUp(event);
    if (watch.gone()) return false;
    if ((!inside && dragged) || (realtimeSliders() && event.shift)) notifyAndSurvive(kActionDone);
    return false;
}

bool ovDirection::onDoubleClick(ovEvent& event) {
    if (isDisabled()) return false;
    Watch watch(this);
    ovControl::onDoubleClick(event);
    if (watch.gone()) return false;
    const Angles click = clickAngles(true);
    a_ = click.a;
    b_ = click.b;
    // Marks the press as used up: otherwise the release after the double click would pass for a
    // plain click, and onMouseUp() would replace the backward angles with forward ones.
    dragStarted_ = true;
    redraw();
    notifyAndSurvive(kActionDone);
    return false;
}

bool ovDirection::onCommand(ovEvent& event) {
    if (event.value == 1) {
        redraw();
        notifyAndSurvive(kActionDone);
    }
    return true;
}
