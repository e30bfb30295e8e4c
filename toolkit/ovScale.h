#pragma once

#include "toolkit/ovAxisControl.h"

// A box in oblique projection beside optional X, Y and Z factor fields (1 = unchanged). Dragging
// a front edge scales along its axis (horizontal edges X, vertical edges Y, receding edges Z),
// dragging inside scales all three (with Ctrl, all three become X at the press times the
// factor). The factor grows by 1/200 per pixel up or right and falls to 0 over 200 pixels down
// or left. See ovAxisControl for the notifications.
class ovScale : public ovAxisControl {
public:
    enum Mode { kAll = 1, kXEdge = 2, kYEdge = 3, kZEdge = 4 };
    static constexpr int kFirstPicture = 28120;
    // The pixels of drag that double a factor, or bring it to 0.
    static constexpr int kFullDrag = 200;
    static constexpr int kCornerCount = 7;

    ovScale(const char* name, const ovRect& rect, ovWindow* parent, int id, double x, double y, double z,
            bool withFields);

    // p0 to p6: the front face is p0, p6, p4, p5; the top p0, p1, p2, p6; the right p6, p2, p3, p4.
    const ovPoint& corner(int index) const { return corners_[index]; }
    // The factor a drag of d pixels gives.
    static double factorFor(int d);

    int dragModeAt(int x, int y) const override;
    const char* className() const override { return "ovScale"; }
    bool onPaint(ovEvent& event) override;
    bool onCommand(ovEvent& event) override;

protected:
    void dragTo(int dx, int dy, bool control) override;
    void showValues() override;

private:
    void paintDisabledBox(ovDevice& device) const;

    ovPoint corners_[kCornerCount];
    int titleWidth_ = 0;
    int fieldX_ = 0;
    int fieldY_ = 0;
};
