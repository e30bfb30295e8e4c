#pragma once

#include "toolkit/ovControl.h"

class ovDevice;

// A small triangle pointing down that the user drags along a ruler to set a width in pixels
// between a minimum and a maximum; the value is the marker's x plus an origin.
//
// Notifications (kind kNotifyKind): 1 when a press starts, 0 at every move of the drag (the press
// makes one), 0 at a release inside unless Shift is held then. Nothing while disabled.
class ovWidthMarker : public ovControl {
public:
    static constexpr int kHalfWidth = 6;

    ovWidthMarker(const ovRect& rect, ovWindow* parent, int id, double minimum, double maximum, double value);

    virtual void nothing() {}
    virtual double value() const { return value_; }
    virtual void setValue(double x);
    virtual void setMinimum(double x);
    virtual void setMaximum(double x);
    virtual void setOrigin(int x) { origin_ = x; }
    virtual void drawMarker(ovDevice& device);
    virtual int markerLeft() const { return markerX() - kHalfWidth; }
    virtual int markerRight() const { return markerX() + kHalfWidth; }
    virtual int markerX() const;
    virtual int markerHeight() const;

    double minimum() const { return minimum_; }
    double maximum() const { return maximum_; }
    bool isDragging() const { return dragging_; }

    const char* className() const override { return "ovWidthMarker"; }
    bool onPaint(ovEvent& event) override;
    bool onMouseDown(ovEvent& event) override;
    bool onMouseMove(ovEvent& event) override;
    bool onMouseUp(ovEvent& event) override;
    bool onCommand(ovEvent&) override { return true; }
    void resetState() override;

private:
    double minimum_ = 0.0;
    double maximum_ = 0.0;
    double value_ = 0.0;
    int origin_ = 0;
    int pressX_ = 0;
    bool dragging_ = false;
};
