#pragma once

#include <memory>

#include "toolkit/ovColor.h"
#include "toolkit/ovControl.h"

class ovPicture;

// A picture inside rings of 1 pixel; a click selects it, and a selected frame shows two more rings, in red. The
// shader and material panels show their thumbnails in it. Owner notifications: 1 before a click selects, 2 after;
// 0 on a double click, before its release handling.
class ovPictureFrame : public ovControl {
public:
    ovPictureFrame(const ovRect& rect, ovWindow* parent, int command);
    ~ovPictureFrame() override;

    // A copy of the picture, or a blank picture of the client size for none.
    void setPicture(const ovPicture* picture);
    const ovPicture* picture() const { return picture_.get(); }
    // The held picture, for drawing into it in place (redraw the frame after).
    ovPicture* editablePicture() { return picture_.get(); }
    void setFrameColor(const ovColor& color) { frameColor_ = color; }
    // The number of rings of an unselected frame.
    void setFrameWidth(int rings) { frameWidth_ = rings; }
    int frameWidth() const { return frameWidth_; }
    void setSelectable(bool flag) { selectable_ = flag; }
    bool isSelected() const { return selected_; }
    // Ignored when not selectable; with notify the owner hears 0.
    void setSelected(bool selected, bool notify);
    // Ignored when not selectable: 1, selected, redrawn, 2.
    void select();
    // How many rings are drawn now.
    int ringCount() const { return selected_ ? frameWidth_ + 2 : frameWidth_; }

    const char* className() const override { return "ovPictureFrame"; }
    bool onPaint(ovEvent& event) override;
    bool onMouseDown(ovEvent&) override { return false; }
    bool onMouseMove(ovEvent&) override { return false; }
    bool onCommand(ovEvent&) override { return true; }
    bool onMouseUp(ovEvent& event) override;
    bool onDoubleClick(ovEvent& event) override;

private:
    ovColor frameColor_{6};
    int frameWidth_ = 1;
    bool selected_ = false;
    bool selectable_ = true;
    std::unique_ptr<ovPicture> picture_;
};
