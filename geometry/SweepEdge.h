#pragma once

#include <cmath>
#include <cstdint>

// An edge as the winding classification of a shape's edges sees it in the frame of one sweep: the positions it
// spans, the line through it (height = slope x position + intercept) and its direction, +1 when it runs toward
// lower positions and -1 otherwise.
struct SweepEdge {
    double min = 1e20, max = -1e20;
    double slope = 0.0, intercept = 0.0;
    int32_t direction = 0;
    int32_t edge = -1;
};

// A test of one sweep edge at one position: the directions of the other edges that span the position
// (min <= position < max), summed by the side of the tested edge they pass on.
struct WindingTest {
    int32_t record; // the tested sweep edge
    double position;
};

struct WindingSums {
    int32_t above = 0, below = 0;
};

// Edges this close to the tested one in height, slope and intercept lie on its line and count on neither side.
constexpr double kSameLine = 0.001;

inline double heightAt(double slope, double intercept, double position) {
    return slope * position + intercept;
}

// Adds the direction of the line (slope, intercept) to the side of the tested edge, which has height h at the
// position, that the line passes on there, unless both lie on one line. Every way of summing the tests goes
// through here, so that they agree to the last bit.
inline void countLine(const SweepEdge& tested, double h, double slope, double intercept, int32_t direction,
                      double position, WindingSums& sums) {
    const double k = heightAt(slope, intercept, position);
    if (std::fabs(k - h) < kSameLine && std::fabs(slope - tested.slope) < kSameLine &&
        std::fabs(intercept - tested.intercept) < kSameLine)
        return;
    if (h < k)
        sums.above += direction;
    else
        sums.below += direction;
}
