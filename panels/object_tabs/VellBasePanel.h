#pragma once

#include "panels/materials/VellTabBase.h"

class Object;
class Profile;
class VellObjectTabHost;

// The common base of the object tab pages: it paints its background and offers the three updates that each page
// takes where it needs them. The pages work on the host's current object; without a host they show nothing and
// change nothing.
class VellBasePanel : public VellTabBase {
public:
    VellBasePanel(const ovRect& rect, ovTwirlyPane* pane, VellObjectTabHost* host);

    const char* className() const override { return "VellBasePanel"; }
    bool onPaint(ovEvent& event) override;

    // The page shows the object (null: none).
    virtual void updateForObject(Object* object);
    // The page shows the profile (null: none).
    virtual void updateForProfile(Profile* profile);
    virtual void enablePage(bool on);

protected:
    VellObjectTabHost* host() const { return host_; }

private:
    VellObjectTabHost* host_;
};

// Shows or hides a window, null taken.
void showWindow(ovWindow* window, bool shown);
// Enables or disables a control, null taken.
void enableControl(class ovControl* control, bool on);
