#pragma once

#include <memory>

class Curve2;

// The transition shape of a warp: one cubic Bezier curve through four points in the unit square, read as
// y(x). Built once per application of a warp and read by every vertex (reading is safe from many threads).
class WarpEase {
public:
    WarpEase(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3);
    ~WarpEase();
    WarpEase(const WarpEase&) = delete;
    WarpEase& operator=(const WarpEase&) = delete;

    // The y of the curve point whose x is t (found by bisection to 0.0001).
    double operator()(double t) const;

private:
    std::unique_ptr<Curve2> curve_;
};
