#pragma once

#include "toolkit/ovControl.h"
#include "toolkit/ovEvent.h"

class VellAnimTimelinePanel;

// The Animation Timeline panel while it is open in the set-up window; null otherwise (and before
// the application has its frame manager).
VellAnimTimelinePanel* openTimelinePanel();
// A control of the panels was pressed or released: the open timeline holds back its track
// layout from the press to the release and brings its current frame to the selected segment.
void beginTimelineControlPress();
void endTimelineControlPress();
void showTimelineSegmentFrame();

// The press bracket of the application's subclasses of the controls: the base handles each
// button event as always, then the open timeline hears of the press and the release. Every
// event is reported handled.
template <class Base>
class VellControlPress : public Base {
public:
    using Base::Base;

    // The owner may delete the control from its handler of the base's notification.
    bool onMouseDown(ovEvent& event) override {
        ovControl::Watch watch(this);
        Base::onMouseDown(event);
        if (!watch.gone()) beginTimelineControlPress();
        return true;
    }
    bool onMouseUp(ovEvent& event) override {
        Base::onMouseUp(event);
        // The press ends for the timeline even when the control is gone.
        endTimelineControlPress();
        return true;
    }
    bool onMouseMove(ovEvent& event) override {
        Base::onMouseMove(event);
        return true;
    }
};
