// The tab order of a window: its list of tab stops and the passing of the focus among them.
#include "toolkit/ovTabbedWindow.h"

#include "toolkit/ovControl.h"
#include "toolkit/ovEvent.h"

namespace {

constexpr int kTabCommandValue = 2;

bool canTakeFocus(ovControl* control) {
    return !control->isHidden() && !control->isDisabled();
}

} // namespace

int ovTabbedWindow::addTabStop(ovControl* control) {
    if (control == nullptr) return -1;
    for (int i = 0; i < tabStops_.count(); ++i) {
        ovControl* listed = tabStops_[i];
        if (listed->id() == control->id() && listed->windowId() == control->windowId()) return -1;
    }
    tabStops_.append(control);
    control->listedIn(this);
    return 0;
}

bool ovTabbedWindow::removeTabStop(ovControl* control) {
    const int index = tabStops_.indexOf(control);
    if (index < 0) return false;
    tabStops_.removeAt(index, 1);
    control->unlistedFrom(this);
    return true;
}

ovTabbedWindow::~ovTabbedWindow() {
    for (ovControl* stop : tabStops_) stop->unlistedFrom(this);
}

bool ovTabbedWindow::onCommand(ovEvent& event) {
    if (event.value != kTabCommandValue) return false;
    const int count = tabStops_.count();
    bool found = false;
    for (int start = 0; start < count; ++start) {
        ovControl* origin = tabStops_[start];
        if (!canTakeFocus(origin)) continue;
        if (origin->id() != event.commandId && origin->windowId() != event.commandId) continue;
        found = true;
        // The walk leaves the asking control and ends when one stop takes the focus or the walk is
        // back where it began (the focus then stays put).
        auto step = [&](int i) { return event.shift ? (i + count - 1) % count : (i + 1) % count; };
        for (int index = step(start); index != start; index = step(index)) {
            ovControl* stop = tabStops_[index];
            if (canTakeFocus(stop) && (event.shift ? stop->acceptFocusBackward() : stop->acceptFocusForward())) break;
        }
        break;
    }
    return found;
}
