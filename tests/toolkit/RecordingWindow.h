// A toolkit window that records the events its handlers receive.
#pragma once

#include <string>
#include <vector>

#include "toolkit/ovEvent.h"
#include "toolkit/ovWindow.h"

namespace toolkittest {

// Keeps a copy of the event for handlers that go through the shared recorder, then mostly reports
// it as unhandled. Wheel movement arrives without an event, so its entry holds a default one plus
// the two deltas, which stay zero elsewhere. Painting and idling are only counted.
struct Heard {
    // Not copied, so it must point to text that outlives the entry, as the string literals passed
    // here do.
    const char* handler;
    ovEvent event;
    float dx = 0, dy = 0;
};

class RecordingWindow : public ovWindow {
public:
    using ovWindow::ovWindow;
    std::vector<Heard> heard;
    int paints = 0;
    int idles = 0;

    const char* className() const override { return "RecordingWindow"; }
    bool onKeyDown(ovEvent& e) override { return note("keyDown", e); }
    bool onKeyUp(ovEvent& e) override { return note("keyUp", e); }
    bool onMouseDown(ovEvent& e) override { return note("mouseDown", e); }
    bool onMouseUp(ovEvent& e) override { return note("mouseUp", e); }
    bool onMouseMove(ovEvent& e) override { return note("mouseMove", e); }
    bool onDoubleClick(ovEvent& e) override { return note("doubleClick", e); }
    bool onCommand(ovEvent& e) override { return note("command", e); }
    bool onOtherMessage(ovEvent& e) override {
        // The recorder's false is dropped: these messages are reported as handled.
        note("other", e);
        return true;
    }
    bool onWheel(float dx, float dy) override {
        heard.push_back({"wheel", ovEvent(), dx, dy});
        return false;
    }
    bool onPaint(ovEvent& e) override {
        // Counted first, then the base class still does the painting.
        ++paints;
        return ovWindow::onPaint(e);
    }
    void onIdle() override { ++idles; }

    std::vector<Heard> of(const char* handler) const {
        std::vector<Heard> out;
        // Compares text rather than pointers, and keeps the order of arrival.
        for (const Heard& h : heard)
            if (std::string(h.handler) == handler) out.push_back(h);
        return out;
    }

private:
    bool note(const char* handler, ovEvent& e) {
        heard.push_back({handler, e});
        return false;
    }
};

} // namespace toolkittest
