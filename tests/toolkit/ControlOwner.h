// A window that owns controls under test and records what they tell it.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/win/WinTesting.h"
#include "toolkit/ovColor.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovWindow.h"

namespace toolkittest {

class ControlOwner : public ovWindow {
public:
    explicit ControlOwner(int width = 300, int height = 200, int x = 0, int y = 0)
        : ovWindow(ovRect(x, y, x + width, y + height), nullptr, "owner", {.popup = true}) {
        setCentreOnCreate(false);
        create();
        setBackgroundColor(ovColor(50000, 50000, 50000), false);
    }
    bool onCommand(ovEvent& event) override {
        heard.emplace_back(event.commandId, event.value);
        if (onHeard) onHeard(event);
        return true;
    }
    std::vector<int> values() const {
        std::vector<int> out;
        for (const auto& h : heard) out.push_back(h.second);
        return out;
    }
    std::vector<std::pair<int, int>> heard;
    std::function<void(ovEvent&)> onHeard;
};

inline ovEvent mouseAt(int x, int y) {
    ovEvent event;
    event.position.set(x, y);
    return event;
}

// Paints a window now and answers its client area as shown.
inline kinemora::win::Capture painted(ovWindow& window) {
    window.invalidateNow();
    kinemora::win::dispatchPending();
    return kinemora::win::captureWindow(window.nativeHandle(), false);
}

} // namespace toolkittest
