// VellAnimPane: a container of the Animation Controls panel that passes its controls' commands up.
#include "panels/animation/VellAnimPane.h"

VellAnimPane::VellAnimPane(const ovRect& bounds, ovWindow* parent) : ovTabbedWindow(bounds, parent, "") {
    create();
}

bool VellAnimPane::onCommand(ovEvent& event) {
    if (ovTabbedWindow::onCommand(event)) return true;
    return parent() != nullptr && parent()->onCommand(event);
}
