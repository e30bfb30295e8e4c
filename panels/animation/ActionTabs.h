// The two tabs of an action column, motion and visibility: the controls each holds, and which of them are hidden
// within their tab, so that a tab coming back shows only the controls that were showing.
#pragma once

#include <map>
#include <vector>

class ovControl;
class ovMenu;

class ActionTabs {
public:
    static constexpr int kMotion = 0;
    static constexpr int kVisibility = 1;

    void add(int tab, ovControl* control) { controls_[tab].push_back(control); }
    // Shows or hides the control within its tab; a control of the tab not in front stays hidden until it comes.
    void setShown(ovControl* control, bool shown);
    bool isShown(const ovControl* control) const;
    // Brings the visibility tab (or the motion tab) to the front.
    void showTab(bool visibility);
    bool showsVisibilityTab() const { return visibilityShown_; }

private:
    std::map<const ovControl*, bool> shown_;
    std::vector<ovControl*> controls_[2];
    bool visibilityShown_ = false;
};

// The visibility tab's choices, the same for a pose and a transition: "Visible", "Invisible", "Fade On" and "Fade
// Off" as the values from firstValue on, "Visible" chosen, with the menu's tip.
void fillVisibilityMenu(ovMenu& menu, int firstValue);
// The tip and help of the visibility tab's fade timing bar, which starts disabled.
void describeFadeTiming(ovControl& timing);
