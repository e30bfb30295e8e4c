#pragma once

#include "toolkit/ovTabbedWindow.h"

// One container of the Animation Controls panel (its main pane, an easy strip or a section window): it paints its
// background and nothing else, cycles the focus through its own fields, and hands every other command to its
// parent, so that each control of the panel reaches the panel's one command handler.
class VellAnimPane : public ovTabbedWindow {
public:
    VellAnimPane(const ovRect& bounds, ovWindow* parent);

    const char* className() const override { return "VellAnimPane"; }
    bool onCommand(ovEvent& event) override;
    void resetState() override {}
};
