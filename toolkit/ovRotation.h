#pragma once

#include "toolkit/ovAxisControl.h"

// A ball beside a title, with optional X, Y and Z angle fields (degrees). Dragging inside the
// ball turns it freely (X by the vertical, Y by the horizontal movement; with Ctrl, Z by the
// horizontal), dragging one of its two drawn rings turns about that ring's axis, dragging the rim
// turns about the viewing axis; one pixel is one degree. See ovAxisControl for the notifications.
class ovRotation : public ovAxisControl {
public:
    enum Mode { kBall = 1, kVerticalRing = 2, kHorizontalRing = 3, kRim = 4 };
    static constexpr int kFirstPicture = 28110;
    // How much a ring is squeezed across its axis.
    static constexpr double kRingSqueeze = 2.2222222222222223;

    ovRotation(const char* name, const ovRect& rect, ovWindow* parent, int id, double x, double y, double z,
               int titleWidth, bool withFields);

    int ballRadius() const { return radius_; }
    ovPoint ballCentre() const { return ovPoint(centreX_, centreY_); }

    int dragModeAt(int x, int y) const override;
    const char* className() const override { return "ovRotation"; }
    bool onPaint(ovEvent& event) override;
    bool onCommand(ovEvent& event) override;

protected:
    void dragTo(int dx, int dy, bool control) override;

private:
    int titleWidth_ = 0;
    int radius_ = 0;
    int centreX_ = 0;
    int centreY_ = 0;
};
