// The tooltip texts of ovWindow and their native tooltip control.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/win/WinUser.h"
#include "toolkit/ovTextField.h"
#include "toolkit/ovWindow.h"

namespace {

// The shown tip keeps at most 254 characters of the text it is given.
constexpr std::size_t kTipLimit = 255;

void copyWithNewlines(char* field, std::size_t size, const char* text) {
    ovCopyTextField(field, size, text);
    for (char* p = field; *p; ++p)
        if (*p == '\r') *p = '\n';
}

} // namespace

void ovWindow::setToolTip(const char* text) {
    if (!ovShowToolTips()) return;
    char tip[kTipLimit];
    copyWithNewlines(tip, sizeof tip, text);
    std::string combined = tip;
    if (helpText_[0]) combined += std::string("\r_________________________\r\r") + helpText_;
    // The tip and the help text together can be longer than the field; the field bounds them.
    if (combined.size() >= kToolTipSize) combined.resize(kToolTipSize - 1);
    if (combined == toolTip_) return;
    storeShownToolTip(combined.c_str());
}

void ovWindow::storeShownToolTip(const char* shown) {
    destroyToolTipControl();
    std::snprintf(toolTip_, sizeof toolTip_, "%s", shown);
    if (!toolTip_[0]) return;
    HWND owner = nativeHandle();
    toolTipHandle_ = CreateWindowExA(WS_EX_TOPMOST, "tooltips_class32", nullptr,
                                     WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                                     CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, instance(), nullptr);
    if (!toolTipHandle_) return;
    SendMessageA(toolTipHandle_, TTM_SETDELAYTIME, TTDT_AUTOPOP, 30000);
    TOOLINFOA tool;
    tool.uFlags = TTF_SUBCLASS | TTF_TRANSPARENT;
    tool.hwnd = owner;
    tool.rect = RECT{0, 0, 500, 20};
    tool.hinst = instance();
    tool.lpszText = toolTip_;
    SendMessageA(toolTipHandle_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageA(toolTipHandle_, TTM_SETMAXTIPWIDTH, 0, 500);
}

void ovWindow::setHelpText(const char* text) {
    if (!ovShowToolTips()) return;
    copyWithNewlines(helpText_, sizeof helpText_, text);
    char current[kToolTipSize];
    std::snprintf(current, sizeof current, "%s", toolTip_);
    setToolTip(current);
}

void ovWindow::destroyToolTipControl() {
    if (toolTipHandle_) DestroyWindow(toolTipHandle_);
    toolTipHandle_ = nullptr;
}
