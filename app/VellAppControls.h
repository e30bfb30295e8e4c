#pragma once

#include "app/VellControlPress.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovDirectionKnob.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovRotation.h"
#include "toolkit/ovScale.h"

// The controls the panels use in place of the toolkit's own: the same controls, whose presses
// the open Animation Timeline panel hears of (see VellControlPress).

class VellCheckboxControl : public VellControlPress<ovCheckbox> {
public:
    // Large text is always off.
    VellCheckboxControl(const ovRect& rect, ovWindow* parent, const char* label, int id, bool labelAfterBox, bool radio,
                        const ovColor* background)
        : VellControlPress(rect, parent, label, id, {.labelAfterBox = labelAfterBox, .radio = radio}, background) {}
};

class VellDirectionKnobControl : public VellControlPress<ovDirectionKnob> {
public:
    // Always with the knob's own pictures.
    VellDirectionKnobControl(const char* title, const ovRect& rect, ovWindow* parent, int id, double angle1,
                             double angle2, bool twoArrows, bool withFields)
        : VellControlPress(title, rect, parent, id, angle1, angle2, twoArrows, withFields, false) {}
};

class VellRotationControl : public VellControlPress<ovRotation> {
public:
    // The integer before the last argument has no effect.
    VellRotationControl(const char* name, const ovRect& rect, ovWindow* parent, int id, double x, double y, double z,
                        int titleWidth, int, bool withFields)
        : VellControlPress(name, rect, parent, id, x, y, z, titleWidth, withFields) {}
};

class VellScaleControl : public VellControlPress<ovScale> {
public:
    // The integer before the last argument has no effect.
    VellScaleControl(const char* name, const ovRect& rect, ovWindow* parent, int id, double x, double y, double z, int,
                     bool withFields)
        : VellControlPress(name, rect, parent, id, x, y, z, withFields) {}
};

// A menu brings the timeline to the selected segment after its pop-up, but holds nothing back.
class VellMenuControl : public ovMenu {
public:
    VellMenuControl(const ovRect& rect, ovWindow* parent, int command, bool largeText, const ovColor* color)
        : ovMenu(rect, parent, command, largeText, color, false) {}

    bool onMouseDown(ovEvent& event) override {
        ovMenu::onMouseDown(event);
        showTimelineSegmentFrame();
        return true;
    }
};
