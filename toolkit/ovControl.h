#pragma once

#include "toolkit/ovTabbedWindow.h"

class ovPicture;

// The base of every control: a visible child window with a control id by which its owner knows
// it, the pressed, hover and disabled states, hit testing, and the notification of its owner.
class ovControl : public ovTabbedWindow {
public:
    static constexpr int kHoverTextSize = 256;
    // The notification value sent when hovering starts or ends.
    static constexpr int kHoverNotifyValue = 12345;

    ovControl(const ovRect& bounds, ovWindow* parent, const char* title, int controlId);

    virtual bool hitTest(const ovPoint& point);
    virtual void redraw() { refresh(); }
    virtual void setControlId(int id) { controlId_ = id; }
    virtual void disable();
    virtual void enable();
    virtual bool isDisabled() const { return disabled_; }
    // Controls that cannot take the focus answer false.
    virtual bool takeTabFocus();
    virtual bool takeBackTabFocus();
    virtual void setHoverText(const char* text);
    virtual const char* hoverText() const { return hoverText_; }
    virtual void setHoverNotify(bool flag) { hoverNotify_ = flag; }
    virtual bool hoverNotifyEnabled() const { return hoverNotify_; }
    virtual void setHovering(bool flag) { hovering_ = flag; }
    virtual bool isHovering() const { return hovering_; }
    virtual void setExtraFlag(bool flag) { extraFlag_ = flag; }
    virtual bool extraFlag() const { return extraFlag_; }
    virtual bool isMouseInside() const { return mouseInside_; }
    virtual bool isPressedInside() const { return mouseInside_ && isPressed(); }
    virtual bool isPressed() const { return pressed_; }
    virtual void enableHoverHighlight() { highlightOnHover_ = true; }
    virtual void disableHoverHighlight() { highlightOnHover_ = false; }
    // Unless disabled: the parent's sendCommand (control id, value, kind).
    virtual void notifyOwner(int value, int kind);

    bool highlightsOnHover() const override { return highlightOnHover_; }
    const char* className() const override { return "ovControl"; }
    int id() const override { return controlId_; }
    bool onDoubleClick(ovEvent& event) override;
    bool onMouseDown(ovEvent& event) override;
    bool onMouseUp(ovEvent& event) override;
    bool onMouseMove(ovEvent& event) override;
    void onMouseEnter(void* arg) override;
    void onMouseLeave(void* arg) override;
    void resetState() override;

    // The process-wide cache of resource pictures, indexed by resource id: a picture is loaded
    // once and then shared. Freed once at program end.
    static ovPicture* pictureFromResource(int resourceId);
    static void freePictureCache();

protected:
    // Subclasses set it around the base onMouseUp to send their own notification instead.
    void setSuppressClickNotify(bool flag) { suppressClickNotify_ = flag; }

private:
    bool isPointerInside(const ovPoint& point);

    bool pressed_ = false;
    char hoverText_[kHoverTextSize] = {};
    bool hoverNotify_ = false;
    bool hovering_ = false;
    bool extraFlag_ = false;
    bool disabled_ = false;
    int controlId_ = 0;
    bool mouseInside_ = false;
    bool highlightOnHover_ = false;
    bool suppressClickNotify_ = false;
};
