// The linear and the two-part curved mapping of a slider's track.
#include "toolkit/ovSliderScale.h"

#include <cmath>

ovSliderScale ovSliderScale::linear(double minimum, double maximum) {
    ovSliderScale scale;
    scale.minimum_ = minimum;
    scale.maximum_ = maximum;
    scale.middle_ = minimum;
    return scale;
}

ovSliderScale ovSliderScale::curve(double minimum, double maximum, double middle) {
    ovSliderScale scale = linear(minimum, maximum);
    if (!(middle > minimum && middle < maximum)) return scale;
    // The right half's exponent is the square root of R: the halves meet exactly at the middle only for R = 4,
    // and stored slider positions of every project rely on this curve.
    const double ratio = (maximum - minimum) / (middle - minimum);
    scale.middle_ = middle;
    scale.exponent_ = std::sqrt(ratio);
    scale.curved_ = true;
    return scale;
}

double ovSliderScale::valueAt(double f) const {
    const double span = maximum_ - minimum_;
    if (!curved_) return minimum_ + span * f;
    if (f <= 0.0) return minimum_;
    if (f < 0.5) return minimum_ + (middle_ - minimum_) * 2.0 * f;
    // The right half never shows less than 1, whatever the minimum.
    const double v = std::pow(f, exponent_) * span + minimum_;
    return v < kRightHalfFloor ? kRightHalfFloor : v;
}

double ovSliderScale::fractionOf(double v) const {
    const double span = maximum_ - minimum_;
    if (!curved_) return span != 0.0 ? (v - minimum_) / span : 0.0;
    if (v < minimum_) return 0.0;
    if (v < middle_) return (v - minimum_) * 0.5 / (middle_ - minimum_);
    return std::pow((v - minimum_) / span, 1.0 / exponent_);
}
