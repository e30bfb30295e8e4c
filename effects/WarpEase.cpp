// The ease curve of the warp transitions.

#include "effects/WarpEase.h"

#include "geometry/Curve2.h"

WarpEase::WarpEase(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3)
    : curve_(std::make_unique<Curve2>()) {
    curve_->type = Curve2::Bezier;
    curve_->clearPoints();
    curve_->appendPoint(x0, y0);
    curve_->appendPoint(x1, y1);
    curve_->appendPoint(x2, y2);
    curve_->appendPoint(x3, y3);
}

// Defined here, where Curve2 is complete: the header only declares it, and unique_ptr needs the
// full type to delete it.
WarpEase::~WarpEase() = default;

double WarpEase::operator()(double t) const {
    // t is a position along x, not the Bezier parameter.
    return curve_->pointAtX(t, nullptr).y;
}
