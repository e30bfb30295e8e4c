// Windows and pixel access for the toolkit's tests.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win/WinGdi.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovColor.h"
#include "toolkit/ovPanelChild.h"
#include "toolkit/ovWindow.h"

namespace toolkittest {

// A top-level popup window of the given client size, created at once.
inline ovWindow* makePopup(int width, int height, const char* title = "test") {
    auto* w = new ovWindow(ovRect(0, 0, width, height), nullptr, title, {.popup = true});
    w->create();
    return w;
}

// The colour of one pixel of a device context, as 0x00RRGGBB.
inline std::uint32_t pixelAt(HDC dc, int x, int y) {
    const COLORREF c = GetPixel(dc, x, y);
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// The text of a dialog's control.
inline std::string dialogText(HWND dialog, int id) {
    char buffer[512] = {};
    GetDlgItemTextA(dialog, id, buffer, sizeof buffer);
    return buffer;
}

// A panel content of no behaviour of its own, for hosting in panels and frames.
class TestPanelContent : public ovPanelChild {
public:
    TestPanelContent() : ovPanelChild(ovRect(0, 0, 10, 10), nullptr, "content") {
        setBackgroundColor(ovColor(60000, 60000, 60000), false);
    }
    void refreshFromModel() override {}
    void selectionChanged() override {}
};

} // namespace toolkittest
