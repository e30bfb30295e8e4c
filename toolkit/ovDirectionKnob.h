#pragma once

#include "toolkit/ovControl.h"

class ovDevice;
class ovEditField;
class ovPicture;

// A dial for an angle, or in its range form for two angles with a coloured arc between them (a
// spread of directions), with a title and optionally one numeric field per angle. Angles are in
// degrees, clockwise from straight up, and accumulate whole turns. The user drags an arrow, drags
// both by pressing inside the range, or presses elsewhere to make the nearest arrow jump to the
// pointer; arrows snap to multiples of 90 degrees unless Shift is held.
//
// Notifications (kind kNotifyKind): -12345 at a press, 0 for each drag step while live updates
// are on and Shift is up, 0 at the release; a typed angle passes on what its field reports.
class ovDirectionKnob : public ovControl {
public:
    enum Grab { kNone = 0, kArrow1 = 1, kArrow2 = 2, kBothArrows = 3 };
    // The title and the fields take this much on the left of the dial.
    static constexpr int kTitleWidth = 85;
    static constexpr int kKnobPicture = 28130;
    static constexpr int kDisabledKnobPicture = 28131;
    static constexpr int kAlternateKnobPicture = 20602;
    static constexpr int kAlternateDisabledKnobPicture = 20603;

    ovDirectionKnob(const char* title, const ovRect& rect, ovWindow* parent, int id, double angle1, double angle2,
                    bool twoArrows, bool withFields, bool alternatePictures = false);
    ~ovDirectionKnob() override;

    virtual void focusField();
    virtual double angle1() const { return angle1_; }
    virtual double angle2() const { return angle2_; }
    virtual void setAngle1(double a);
    virtual void setAngle2(double a);
    virtual void setTwoArrows(bool on);
    virtual bool hasTwoArrows() const { return twoArrows_; }

    // Writes "%d" of each angle, truncated toward zero, into its field.
    void updateFields();
    int grabbed() const { return grabbed_; }
    double defaultAngle1() const { return default1_; }
    double defaultAngle2() const { return default2_; }
    ovEditField* field1() const { return field1_; }
    ovEditField* field2() const { return field2_; }
    // The dial's radius and centre for the present size.
    int radius() const;
    ovPoint dialCentre() const;

    const char* className() const override { return "ovDirectionKnob"; }
    bool onPaint(ovEvent& event) override;
    bool onMouseDown(ovEvent& event) override;
    bool onMouseMove(ovEvent& event) override;
    bool onMouseUp(ovEvent& event) override;
    bool onCommand(ovEvent& event) override;
    void disable() override;
    void enable() override;
    bool acceptFocusForward() override;
    bool acceptFocusBackward() override;

private:
    void makeFields();
    void deleteFields();
    double pointerAngle(int x, int y) const;
    double grabOffsetFor(double pointer, double wrapped) const;
    void grabNearest(double pointer);
    double dragArrow(int arrow, bool snap);
    void drawArrow(ovDevice& device, double angle, COLORREF color) const;
    void drawRange(ovDevice& device) const;

    ovPicture* knobPicture_ = nullptr;
    ovPicture* disabledPicture_ = nullptr;
    bool withFields_ = false;
    ovEditField* field1_ = nullptr;
    ovEditField* field2_ = nullptr;
    double default1_ = 0.0;
    double default2_ = 0.0;
    double angle1_ = 0.0;
    double angle2_ = 0.0;
    bool twoArrows_ = false;
    int pressX_ = 0;
    int pressY_ = 0;
    int pointerX_ = 0;
    int pointerY_ = 0;
    int grabbed_ = kNone;
    double grabOffset_ = 0.0;
};
