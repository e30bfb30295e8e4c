#pragma once

#include "toolkit/ovPanel.h"

class ovFrameWindow;

// The window that covers the workspace area of the frame window and holds its frames; it draws
// the workspace's border and, while a tab is dragged onto an edge, that edge's highlight.
class ovFrameHolderWindow : public ovPanel {
public:
    static constexpr int kHolderKind = -1000;

    ovFrameHolderWindow(const ovRect& rect, ovFrameWindow* frameWindow);

    const char* className() const override { return "ovFrameHolderWindow"; }
    bool onPaint(ovEvent& event) override;

private:
    ovFrameWindow* frameWindow_;
};

// The workspace grey and the drop highlight.
const ovColor& ovWorkspaceGrey();
const ovColor& ovDropHighlightColor();
