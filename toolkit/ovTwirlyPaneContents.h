#pragma once

#include "toolkit/ovTabbedWindow.h"

class ovTwirlyPane;

// The window inside a collapsible pane that holds its controls: it paints the pane grey, lets the
// open pane draw into it, and hands every command of its controls to the pane.
class ovTwirlyPaneContents : public ovTabbedWindow {
public:
    ovTwirlyPaneContents(const ovRect& rect, ovTwirlyPane* pane);
    ~ovTwirlyPaneContents() override;

    const char* className() const override { return "ovTwirlyPaneContents"; }
    bool onCommand(ovEvent& event) override;
    bool onPaint(ovEvent& event) override;

private:
    ovTwirlyPane* pane_;
};
