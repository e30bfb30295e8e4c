// The user at the 3D Text window: each time a window's modal loop starts, the next act of the script runs on it
// (typing posts the keys to the focused editor, as the keyboard does); without acts left the window is cancelled.
#pragma once

#include "panels/text/VellTextDialog.h"
#include "platform/win/WinConstants.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovMessageLoop.h"
#include "toolkit/ovWindow.h"
#include "views/VellTextEdit.h"

#include <deque>
#include <functional>
#include <string>

namespace apptest {

class TextWindowScript {
public:
    using Act = std::function<void(VellTextDialog& window)>;
    static constexpr int kLineFeed = 10; // the editor's apply, as Ctrl+Return
    static constexpr int kEscape = 27;

    TextWindowScript() {
        current() = this;
        ovSetModalStartHook(&atModalStart);
    }
    ~TextWindowScript() {
        ovSetModalStartHook(nullptr);
        current() = nullptr;
    }
    TextWindowScript(const TextWindowScript&) = delete;
    TextWindowScript& operator=(const TextWindowScript&) = delete;

    // The program sets its own hook when it starts: each act puts the script's back.
    void then(Act act) {
        ovSetModalStartHook(&atModalStart);
        acts.push_back(std::move(act));
    }
    // The act of every window once the one-off acts are played (none: Escape).
    void everyTime(Act act) {
        ovSetModalStartHook(&atModalStart);
        sticky = std::move(act);
    }
    // Types the text, then presses OK (a line feed) or Escape.
    static Act typing(const std::string& text, bool ok = true) {
        return [text, ok](VellTextDialog& window) { type(window, text + char(ok ? kLineFeed : kEscape)); };
    }
    void thenTyping(const std::string& text, bool ok = true) { then(typing(text, ok)); }
    static void type(VellTextDialog& window, const std::string& keys) {
        for (char key : keys)
            PostMessageA(window.editor()->nativeHandle(), WM_CHAR, WPARAM(static_cast<unsigned char>(key)), 0);
    }

    std::deque<Act> acts;
    Act sticky;
    int opened = 0;

private:
    static TextWindowScript*& current() {
        static TextWindowScript* script = nullptr;
        return script;
    }
    static void atModalStart() {
        TextWindowScript* script = current();
        ovWindow* focused = ovFocusedWindow();
        auto* window = focused ? dynamic_cast<VellTextDialog*>(focused->parent()) : nullptr;
        if (script == nullptr || window == nullptr) return;
        ++script->opened;
        if (script->acts.empty()) {
            if (script->sticky)
                script->sticky(*window);
            else
                type(*window, std::string(1, char(kEscape)));
            return;
        }
        Act act = std::move(script->acts.front());
        script->acts.pop_front();
        act(*window);
    }
};

} // namespace apptest
