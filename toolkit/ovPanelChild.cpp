#include "toolkit/ovPanelChild.h"

#include "toolkit/ovPanel.h"

ovPanelChild::ovPanelChild(const ovRect& bounds, ovWindow* parent, const char* title, bool initiallyVisible,
                           bool isPopup, bool isMDI, bool windowless, bool reservedA)
    : ovTabbedWindow(bounds, parent, title, initiallyVisible, isPopup, isMDI, windowless, reservedA)
{
}

void ovPanelChild::setContentWidth(int w, bool relayout)
{
    contentWidth_ = w;
    if (relayout) relayoutHost();
}

void ovPanelChild::setContentHeight(int h, bool relayout)
{
    contentHeight_ = h;
    if (relayout) relayoutHost();
}

void ovPanelChild::relayoutHost()
{
    if (auto* panel = dynamic_cast<ovPanel*>(parent())) panel->relayout();
}
