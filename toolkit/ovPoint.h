#pragma once

#include <cstdint>

// An integer point of the toolkit.
class ovPoint {
public:
    ovPoint() = default;
    ovPoint(int32_t x, int32_t y) : x_(x), y_(y) {}

    bool equals(const ovPoint& other) const { return x_ == other.x_ && y_ == other.y_; }
    bool notEquals(const ovPoint& other) const { return !equals(other); }
    bool operator==(const ovPoint& other) const { return equals(other); }

    void set(int32_t x, int32_t y) {
        x_ = x;
        y_ = y;
    }
    void offset(int32_t dx, int32_t dy) {
        x_ += dx;
        y_ += dy;
    }
    int32_t x() const { return x_; }
    int32_t y() const { return y_; }

    // To and from the platform's point record (any type with x and y); a null pointer does nothing.
    template <typename PointRecord>
    void toPOINT(PointRecord* out) const {
        if (out == nullptr) return;
        out->x = x_;
        out->y = y_;
    }
    template <typename PointRecord>
    void fromPOINT(const PointRecord* in) {
        if (in == nullptr) return;
        x_ = in->x;
        y_ = in->y;
    }

private:
    int32_t x_ = 0;
    int32_t y_ = 0;
};

// Euclidean distance between two points of three doubles; 0 when the squared distance is not positive.
double distance3D(const double a[3], const double b[3]);
