#pragma once

#include "toolkit/ovTabbedWindow.h"

class ovPicture;

// The base of every control: a visible child window with a command id by which its owner knows
// it, the pressed, hover and disabled states, hit testing, and the notification of its owner.
// A concrete control overrides its drawing (onPaint), the mouse handlers it answers differently
// and, where it has them, its sizing; the state below is plain and shared by all.
class ovControl : public ovTabbedWindow {
public:
    static constexpr int kHelpTextSize = 256;
    // Notification values every control shares; the kind is always kNotifyKind.
    static constexpr int kNotifyKind = 21;
    static constexpr int kActionDone = 0;
    static constexpr int kDoubleClicked = 1;
    static constexpr int kTabSeen = 2;
    static constexpr int kChangeStarts = -12345;
    static constexpr int kHoverNotifyValue = 12345;

    ovControl(const ovRect& bounds, ovWindow* parent, const char* title, int controlId);
    // A control made as the options say (a top-level pop-up without a parent, say).
    ovControl(const ovRect& bounds, ovWindow* parent, const char* title, int controlId, const ovWindowOptions& options);
    // Leaves the tab order of every window that lists it, and tells the event handlers still
    // running for it that it is gone.
    ~ovControl() override;

    virtual bool hitTest(const ovPoint& point);
    virtual void redraw() { refresh(); }
    virtual void setControlId(int id) { controlId_ = id; }
    virtual void disable();
    virtual void enable();
    void setEnabled(bool enabled) { enabled ? enable() : disable(); }
    virtual bool isDisabled() const { return disabled_; }
    // Tab or Shift+Tab moved onto the control; controls that cannot take the focus answer false.
    virtual bool acceptFocusForward();
    virtual bool acceptFocusBackward();
    // Copies at most 255 characters and turns hover tracking on; false without a text.
    virtual bool setHoverText(const char* text);
    virtual const char* hoverText() const { return hoverText_; }
    virtual void setHoverTracking(bool flag) { hoverTracking_ = flag; }
    virtual bool hoverTracking() const { return hoverTracking_; }
    virtual void setHovering(bool flag) { hovering_ = flag; }
    virtual bool isHovering() const { return hovering_; }
    virtual void setUndoMark(bool flag) { undoMark_ = flag; }
    virtual bool undoMark() const { return undoMark_; }
    virtual bool isPointerInside() const { return pointerInside_; }
    virtual bool isPressedInside() const { return pointerInside_ && isPressed(); }
    virtual bool isPressed() const { return pressed_; }
    virtual void enableHotTracking() { hotTracking_ = true; }
    virtual void disableHotTracking() { hotTracking_ = false; }
    // Unless disabled: the parent's sendCommand (command id, value, kind).
    virtual void notifyOwner(int value, int kind);

    bool highlightsOnHover() const override { return hotTracking_; }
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

    // Follows one control through a handler that notifies its owner: an owner may delete the
    // control from its command handler, and the handler must then stop touching it.
    class Watch {
    public:
        explicit Watch(ovControl* control);
        ~Watch();
        Watch(const Watch&) = delete;
        Watch& operator=(const Watch&) = delete;
        bool gone() const { return control_ == nullptr; }

    private:
        friend class ovControl;
        ovControl* control_;
        Watch* next_;
    };

protected:
    // Subclasses set it around the base onMouseUp to send their own notification instead.
    void suppressReleaseNotification(bool flag) { releaseSuppressed_ = flag; }
    bool releaseNotificationSuppressed() const { return releaseSuppressed_; }
    // For subclasses that follow the pointer without the base move handling (a drag under way).
    void setPointerInside(bool flag) { pointerInside_ = flag; }
    // Notifies and answers whether the control still exists afterwards.
    bool notifyAndSurvive(int value);

private:
    friend class ovTabbedWindow;
    void listedIn(ovTabbedWindow* window) { tabOrders_.append(window); }
    void unlistedFrom(ovTabbedWindow* window);

    bool pointerIsOver(const ovPoint& point);

    bool pressed_ = false;
    char hoverText_[kHelpTextSize] = {};
    bool hoverTracking_ = false;
    bool hovering_ = false;
    bool undoMark_ = false;
    bool disabled_ = false;
    int controlId_ = 0;
    bool pointerInside_ = false;
    bool hotTracking_ = false;
    bool releaseSuppressed_ = false;
    // The windows whose tab order lists this control.
    DynArray<ovTabbedWindow*> tabOrders_{0, 2};
    Watch* watches_ = nullptr;
};
