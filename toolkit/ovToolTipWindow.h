#pragma once

#include "toolkit/ovWindow.h"

// The toolkit's own tooltip popup. A click on a tip that has a help text expands it in place
// into the help text; a marker at its left shows that help exists.
class ovToolTipWindow : public ovWindow {
public:
    ovToolTipWindow(const ovRect& bounds, int anchor);
    ~ovToolTipWindow() override;

    const char* className() const override { return "ovToolTipWindow"; }
    void show() override;
    void hide() override;
    bool onPaint(ovEvent& event) override;
    bool onMouseDown(ovEvent&) override { return true; }
    bool onMouseMove(ovEvent& event) override;
    bool onMouseUp(ovEvent& event) override;

    void showFor(ovWindow* target, const char* text, const char* helpText, int x, int y, bool expanded);
    void keepOnScreen(int x, int y);

    int anchor() const { return anchor_; }
    ovWindow* target() const { return target_; }
    bool isExpanded() const { return expanded_; }
    bool isOverMarker() const { return overMarker_; }

private:
    bool hasHelp() const { return helpText()[0] != '\0'; }

    int anchor_ = 0;
    ovWindow* target_ = nullptr;
    bool expanded_ = false;
    bool overMarker_ = false;
};

// The one tooltip window alive, or null.
ovToolTipWindow* ovCurrentToolTipWindow();
