// Tab order through a control's edit fields.
#include "toolkit/ovFieldPairFocus.h"

#include "toolkit/ovEditField.h"

bool takeFocusForwardThroughFields(ovEditField* first, ovEditField* second) {
    if (first->hasFocus()) {
        if (second == nullptr) return false;
        second->takeFocus();
        return true;
    }
    if (second != nullptr && second->hasFocus()) return false;
    first->takeFocus();
    return true;
}

bool takeFocusBackwardThroughFields(ovEditField* first, ovEditField* second) {
    if (second != nullptr && second->hasFocus()) {
        first->takeFocus();
        return true;
    }
    if (first->hasFocus()) return false;
    (second != nullptr ? second : first)->takeFocus();
    return true;
}
