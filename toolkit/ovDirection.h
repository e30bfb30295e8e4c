#pragma once

#include "toolkit/ovControl.h"

// A circle in which a direction is set: in its 3-D form by an elevation A (-90 to 90, up positive)
// and an azimuth B, in its flat form by one angle A. Dragging turns the angles one degree per
// pixel, a click sets them from where it lands (nine preset spots give exact directions) and a
// double click points backwards. This class draws only its background: the application's
// subclass draws the pointer.
//
// Notifications (kind kNotifyKind): -12345 at a press; 0 for drag steps as the live-update setting
// and Shift decide; 0 at the release as described at onMouseUp; 0 after a double click.
class ovDirection : public ovControl {
public:
    struct Angles {
        double a = 0.0;
        double b = 0.0;
    };

    ovDirection(const char* name, const ovRect& rect, ovWindow* parent, int id, double angleA, double angleB,
                bool threeD);

    virtual void getAngles(double* a, double* b) const;
    virtual void getVector(double* x, double* y, double* z) const { vector(x, y, z); }
    virtual void putVector(double x, double y, double z) { setVector(x, y, z); }
    virtual void setAngles(double a, double b);
    virtual bool is3D() const { return threeD_; }
    // The unit direction the angles give.
    virtual void vector(double* x, double* y, double* z) const;
    // Angles from a direction; a vector shorter than 0.00001 gives 0 and 0.
    virtual void setVector(double x, double y, double z);
    // Whether (x, y) lies on one of the nine preset spots of a circle centred on (cx, cy), and that
    // spot's angles; `back` turns the centre spot's azimuth to 180.
    virtual bool presetSpot(double* a, double* b, int x, int y, int cx, int cy, bool back) const;

    double angleA() const { return a_; }
    double angleB() const { return b_; }
    double defaultAngleA() const { return defaultA_; }
    double defaultAngleB() const { return defaultB_; }
    bool dragStarted() const { return dragStarted_; }
    // The circle's centre and half sizes for the present size.
    void geometry(int& cx, int& cy, int& halfWidth, int& halfHeight) const;

    const char* className() const override { return "ovDirection"; }
    bool onMouseDown(ovEvent& event) override;
    bool onMouseMove(ovEvent& event) override;
    bool onMouseUp(ovEvent& event) override;
    bool onDoubleClick(ovEvent& event) override;
    bool onCommand(ovEvent& event) override;

private:
    Angles clickAngles(bool back) const;

    double defaultA_ = 0.0;
    double defaultB_ = 0.0;
    bool threeD_ = true;
    double a_ = 0.0;
    double b_ = 0.0;
    bool dragStarted_ = false;
    int pressX_ = 0;
    int pressY_ = 0;
    int hoverX_ = 0;
    int hoverY_ = 0;
    double pressA_ = 0.0;
    double pressB_ = 0.0;
    bool backFacing_ = false;
};
