#pragma once

// How a slider spreads its values along the track: linearly, or along a two-part curve whose left
// half covers the minimum to a middle value linearly and whose right half rises as a power to the
// maximum, so that small values get room on a track that reaches far.
class ovSliderScale {
public:
    ovSliderScale() = default;
    // A middle at or below the minimum, or at or beyond the maximum, gives a linear scale.
    static ovSliderScale linear(double minimum, double maximum);
    static ovSliderScale curve(double minimum, double maximum, double middle);

    // A fraction of the track (0 at its left end, 1 at its right) to a value, and back.
    double valueAt(double fraction) const;
    double fractionOf(double value) const;

    bool isCurve() const { return curved_; }
    double middle() const { return middle_; }
    // The power of the right half, the square root of (maximum - minimum) / (middle - minimum): positions
    // f >= 0.5 hold minimum + f^exponent * (maximum - minimum), at least 1.
    double exponent() const { return exponent_; }

private:
    static constexpr double kRightHalfFloor = 1.0;
    double minimum_ = 0.0;
    double maximum_ = 1.0;
    double middle_ = 0.0;
    double exponent_ = 1.0;
    bool curved_ = false;
};
