#include "panels/animation/ActionTabs.h"

#include <algorithm>

#include "toolkit/ovControl.h"

void ActionTabs::setShown(ovControl* control, bool shown) {
    shown_[control] = shown;
    const std::vector<ovControl*>& current = controls_[visibilityShown_ ? kVisibility : kMotion];
    if (!shown)
        control->hide();
    else if (std::find(current.begin(), current.end(), control) != current.end())
        control->show();
}

bool ActionTabs::isShown(const ovControl* control) const {
    const auto found = shown_.find(control);
    return found == shown_.end() || found->second;
}

void ActionTabs::showTab(bool visibility) {
    visibilityShown_ = visibility;
    // A control hidden within its tab stays hidden when the tab comes back.
    for (ovControl* control : controls_[visibility ? kMotion : kVisibility]) control->hide();
    for (ovControl* control : controls_[visibility ? kVisibility : kMotion])
        if (isShown(control)) control->show();
}
