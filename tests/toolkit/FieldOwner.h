// A tabbed top-level window that owns edit fields under test, records what they tell it, and
// records the characters that reach it; and the typing of key scripts into the focused window.
#pragma once

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovTabbedWindow.h"

namespace toolkittest {

class FieldOwner : public ovTabbedWindow {
public:
    explicit FieldOwner(int width = 300, int height = 200, int x = 0, int y = 0)
        : ovTabbedWindow(ovRect(x, y, x + width, y + height), nullptr, "fields", {.popup = true}) {
        setCentreOnCreate(false);
        create();
    }
    bool onCommand(ovEvent& event) override {
        heard.emplace_back(event.commandId, event.value);
        return ovTabbedWindow::onCommand(event);
    }
    bool onKeyDown(ovEvent& event) override {
        keys.push_back(event.key);
        return false;
    }
    std::vector<int> values() const {
        std::vector<int> out;
        for (const auto& h : heard) out.push_back(h.second);
        return out;
    }
    std::vector<std::pair<int, int>> heard;
    std::vector<int> keys;
};

// Types a script into the focused window: characters, and <Enter>, <Tab>, <Esc>, <BS>, <Left>,
// <Home>, <End>, <C-c>, <C-v>, <C-x> for those keys.
inline void typeKeys(const std::string& script) {
    namespace kw = kinemora::win;
    struct Named {
        const char* name;
        int key;
        kw::HeldKeys held;
    };
    static const Named names[] = {
        {"<Enter>", VK_RETURN, {}},
        {"<Tab>", VK_TAB, {}},
        {"<Esc>", VK_ESCAPE, {}},
        {"<BS>", VK_BACK, {}},
        {"<Left>", VK_LEFT, {}},
        {"<Home>", VK_HOME, {}},
        {"<End>", VK_END, {}},
        {"<C-c>", 'C', {.control = true}},
        {"<C-v>", 'V', {.control = true}},
        {"<C-x>", 'X', {.control = true}},
    };
    for (std::size_t i = 0; i < script.size();) {
        bool matched = false;
        for (const Named& n : names)
            if (script.compare(i, std::strlen(n.name), n.name) == 0) {
                kw::injectKeyStroke(n.key, n.held);
                i += std::strlen(n.name);
                matched = true;
                break;
            }
        if (!matched) {
            const char c = script[i++];
            if (c >= 'a' && c <= 'z')
                kw::injectKeyStroke(c - 'a' + 'A');
            else if (c >= 'A' && c <= 'Z')
                kw::injectKeyStroke(c, {.shift = true});
            else if (c >= '0' && c <= '9')
                kw::injectKeyStroke(c);
            else if (c == ' ')
                kw::injectKeyStroke(VK_SPACE);
            else if (c == '-')
                kw::injectKeyStroke(VK_OEM_MINUS);
            else if (c == '.')
                kw::injectKeyStroke(VK_OEM_PERIOD);
        }
        kw::dispatchPending();
    }
    kw::dispatchPending();
}

} // namespace toolkittest
