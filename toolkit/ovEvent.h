#pragma once

#include <cstdint>

#include "platform/win/WinTypes.h"
#include "toolkit/ovPoint.h"

class ovWindow;

// The event record one native message turns into, with the modifier keys held when it was made.
class ovEvent {
public:
    enum Kind : int32_t {
        kIgnored = 0,
        kLeftButtonUp = 1,
        kLeftButtonDown = 2,
        kMouseMove = 3,
        kMouseLeave = 4,
        kDoubleClick = 5,
        kCommand = 6,
        kPaint = 7,
        kEraseBackground = 8,
        kDestroy = 9,
        kSize = 10,
        kKeyDown = 11,
        kKeyUp = 12,
        kCreate = 13,
        kLineDown = 14,
        kLineUp = 15,
        kPageDown = 16,
        kPageUp = 17,
        kThumbPosition = 18,
        kWheel = 19,
        kKillFocus = 20,
        kOther = 21,
    };
    // The value of a command that carries none.
    static constexpr int32_t kNoValue = -10000;
    // The private message of command events (WM_APP + 100).
    static constexpr UINT kCommandMessage = 0x8064;

    ovEvent() = default;
    ovEvent(const ovEvent&) = default;
    ovEvent& operator=(const ovEvent&) = default;
    // Translates a native message for a window.
    ovEvent(ovWindow* window, UINT message, WPARAM wParam, LPARAM lParam);
    virtual ~ovEvent() = default;

    virtual void setResult(int32_t value) { result = value; }
    virtual int32_t getResult() const { return result; }
    virtual int32_t kind() const { return eventKind; }

    ovWindow* window = nullptr;
    int32_t eventKind = kOther;
    ovPoint position;
    bool control = false;
    bool shift = false;
    bool alt = false;
    int32_t key = 0;
    int32_t commandId = 0;
    int32_t value = kNoValue;
    int32_t result = 0;
    uint32_t message = 0;
    uint32_t wParam = 0;
    int32_t lParam = 0;
};

// The last mouse position of a button or move message, in the receiving window's client coordinates.
ovPoint ovLastMousePosition();
// Reads the selected value of a toolkit menu control that sent a selection notification; the
// controls install it. Without it, such notifications carry no value.
using ovMenuValueReader = int (*)(ovWindow* menu);
void ovSetMenuValueReader(ovMenuValueReader reader);
