#pragma once

#include "foundation/Vector3.h"
#include "toolkit/ovAxisFields.h"
#include "toolkit/ovControl.h"

class ovPicture;

// What the rotation ball and the scale box share: three components with the values given at
// construction as defaults, an optional column of X, Y and Z fields, one picture per drag mode,
// and the press, drag, release and double-click protocol. A subclass says which drag mode a
// press point starts (dragModeAt), what a drag does (dragTo) and how it draws itself.
//
// Notifications (kind kNotifyKind): -12345 at a press; 0 for drag steps while the live-update
// setting and Shift differ; 0 at the release when it ends inside (the control base), when the
// drag ended outside, or when live updates are on and Shift is held; -12345 and 0 for a double
// click, which brings the defaults back.
class ovAxisControl : public ovControl {
public:
    static constexpr int kModeCount = 5;
    enum DragMode { kNoDrag = 0, kAllAxes = 1 };

    ovAxisControl(const char* name, const ovRect& rect, ovWindow* parent, int id, const Vector3& values,
                  int firstPicture);

    virtual void focusField();
    virtual double x() const { return values_[0]; }
    virtual double y() const { return values_[1]; }
    virtual double z() const { return values_[2]; }
    virtual Vector3 values() const { return {values_[0], values_[1], values_[2]}; }
    virtual void setX(double value) { setComponent(0, value); }
    virtual void setY(double value) { setComponent(1, value); }
    virtual void setZ(double value) { setComponent(2, value); }
    virtual void setValues(const Vector3& values);
    virtual int dragMode() const { return dragMode_; }
    // The drag mode a press at (x, y) starts, in client coordinates.
    virtual int dragModeAt(int x, int y) const = 0;

    Vector3 defaults() const { return {defaults_[0], defaults_[1], defaults_[2]}; }
    ovEditField* field(int axis) const { return fields_.field(axis); }
    // Each field shows "%d" of its value truncated toward zero.
    void updateFields() { fields_.write(values_); }

    bool onMouseDown(ovEvent& event) override;
    bool onMouseMove(ovEvent& event) override;
    bool onMouseUp(ovEvent& event) override;
    bool onDoubleClick(ovEvent& event) override;
    void disable() override;
    void enable() override;
    bool acceptFocusForward() override;
    bool acceptFocusBackward() override;

protected:
    // The values for a drag of (dx, dy) pixels (right and down positive) from the press point.
    virtual void dragTo(int dx, int dy, bool control) = 0;
    void setComponent(int axis, double value);
    // A setter stored new values: the control redraws.
    virtual void showValues() { redraw(); }

    // A field saw Tab: the focus moves on among the fields, and leaves the control through the owner.
    void passTabOn();
    ovAxisFields& fields() { return fields_; }
    ovPicture* modePicture() const;
    double pressValue(int axis) const { return pressValues_[axis]; }
    double& value(int axis) { return values_[axis]; }
    const double* rawValues() const { return values_; }

private:
    ovPicture* pictures_[kModeCount] = {};
    ovAxisFields fields_;
    double defaults_[3] = {};
    double values_[3] = {};
    bool dragStarted_ = false;
    double pressValues_[3] = {};
    int pressX_ = 0;
    int pressY_ = 0;
    int dragMode_ = kNoDrag;
};
