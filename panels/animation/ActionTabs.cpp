/*
 * Keeps the controls of two tabs apart and remembers, for each control hidden by setShown, that it
 * must stay hidden when its tab returns. setShown acts on screen at once only where the tab in
 * front allows it, and showTab replays the record. The two free functions set up the visibility
 * controls.
 */
#include "panels/animation/ActionTabs.h"

#include <algorithm>

#include "panels/animation/AnimUiText.h"
#include "toolkit/ovControl.h"
#include "toolkit/ovMenu.h"

void ActionTabs::setShown(ovControl* control, bool shown) {
    shown_[control] = shown;
    // Showing a control of the tab behind is only recorded here; hiding takes effect whichever tab
    // is in front.
    const std::vector<ovControl*>& current = controls_[visibilityShown_ ? kVisibility : kMotion];
    if (!shown)
        control->hide();
    else if (std::find(current.begin(), current.end(), control) != current.end())
        control->show();
}

bool ActionTabs::isShown(const ovControl* control) const {
    // A control never passed to setShown has no entry and counts as shown.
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

void fillVisibilityMenu(ovMenu& menu, int firstValue) {
    const char* names[] = {"Visible", "Invisible", "Fade On", "Fade Off"};
    for (int i = 0; i < 4; ++i) menu.addItem(animUiText(509 + i, names[i]), firstValue + i);
    menu.selectItem(firstValue);
    menu.setToolTip("Choose what this visibility action will do.");
}

void describeFadeTiming(ovControl& timing) {
    timing.setToolTip("Sets how far through the pose the fade\rwill start and finish.");
    timing.setHelpText("The timing bar represents the duration of\rthe pose segment.\r\rThe white arrow sets when the "
                       "fade starts.\r\rThe black arrow sets when the fade finishes.");
    timing.disable();
}
