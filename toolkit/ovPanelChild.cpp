// ovPanelChild: the base of every workspace panel.
#include "toolkit/ovPanelChild.h"

#include "toolkit/ovPanel.h"

// Stores the size a panel's content needs and, when asked, has the hosting ovPanel lay out again.
ovPanelChild::ovPanelChild(const ovRect& bounds, ovWindow* parent, const char* title, const ovWindowOptions& options)
    : ovTabbedWindow(bounds, parent, title, options) {}

void ovPanelChild::setContentWidth(int w, bool relayout) {
    contentWidth_ = w;
    if (relayout) relayoutHost();
}

void ovPanelChild::setContentHeight(int h, bool relayout) {
    contentHeight_ = h;
    if (relayout) relayoutHost();
}

void ovPanelChild::relayoutHost() {
    // With no parent, or one that is not an ovPanel, nothing happens.
    if (auto* panel = dynamic_cast<ovPanel*>(parent())) panel->relayout();
}
