// ovAxisFields: the X, Y and Z number fields of the rotation and scale controls.
#include "toolkit/ovAxisFields.h"

#include <cstdio>

#include "toolkit/ovEditField.h"

// Owns up to three edit fields and moves numbers between them and an array of doubles. The
// pointers stay null until make fills them, and a control may never call it, so the other methods
// accept missing fields. The focus methods walk the column by index, with -1 standing for focus
// outside it.
ovAxisFields::~ovAxisFields() {
    for (ovEditField*& field : fields_) {
        delete field;
        field = nullptr;
    }
}

void ovAxisFields::make(ovWindow* parent, int command, int x, int y, int width, int height, int step) {
    for (int axis = 0; axis < kCount; ++axis) {
        // With y = 10 and step = 20 the tops are 10, 30 and 50.
        const int top = y + axis * step;
        fields_[axis] = new ovEditField(ovRect(x, top, x + width, top + height), parent, command, {.digitsOnly = true});
    }
}

void ovAxisFields::write(const double values[kCount]) {
    for (int axis = 0; axis < kCount; ++axis)
        if (fields_[axis] != nullptr) fields_[axis]->setInt(static_cast<int>(values[axis]));
}

void ovAxisFields::read(double values[kCount]) const {
    for (int axis = 0; axis < kCount; ++axis) {
        if (fields_[axis] == nullptr) continue;
        char text[ovEditField::kTextSize];
        fields_[axis]->getText(text, sizeof text);
        float value = 0.0f;
        // Empty or non-numeric text makes sscanf return something other than 1, so the caller's
        // value stays. Since write drops fractions, 12.7 written and read back untouched becomes
        // 12.
        if (std::sscanf(text, "%f", &value) == 1) values[axis] = value;
    }
}

void ovAxisFields::focusFirst() {
    if (exist()) fields_[0]->takeFocus();
}

int ovAxisFields::focused() const {
    for (int axis = 0; axis < kCount; ++axis)
        if (fields_[axis] != nullptr && fields_[axis]->hasFocus()) return axis;
    return -1;
}

bool ovAxisFields::focusForward() {
    if (!exist()) return false;
    // Without focus in the column, focused() gives -1, so next is 0 and Tab enters at X. From Z
    // next is 3, which leaves.
    const int next = focused() + 1;
    if (next >= kCount) return false;
    fields_[next]->takeFocus();
    return true;
}

bool ovAxisFields::focusBackward() {
    if (!exist()) return false;
    const int current = focused();
    if (current == 0) return false;
    // From outside, Shift+Tab enters at Z (index 2), then goes to 1 and 0; X was already turned
    // away above.
    fields_[current < 0 ? kCount - 1 : current - 1]->takeFocus();
    return true;
}

void ovAxisFields::setEnabled(bool enabled) {
    for (ovEditField* field : fields_) {
        if (field == nullptr) continue;
        if (enabled)
            field->enable();
        else
            field->disable();
    }
}
