// The tooltip texts of ovWindow and their native tooltip control.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/win/WinUser.h"
#include "toolkit/ovTextField.h"
#include "toolkit/ovWindow.h"
#include "toolkit/ovWindowToolTips.h"

namespace {

// The shown tip keeps at most 254 characters of the text it is given.
constexpr std::size_t kTipLimit = 255;

void copyWithNewlines(char* field, std::size_t size, const char* text) {
    ovCopyTextField(field, size, text);
    for (char* p = field; *p; ++p)
        if (*p == '\r') *p = '\n';
}

} // namespace

ovWindowToolTips& ovWindow::toolTipTexts() {
    if (!toolTips_) toolTips_ = std::make_unique<ovWindowToolTips>();
    return *toolTips_;
}

const char* ovWindow::toolTip() const {
    return toolTips_ ? toolTips_->toolTip : "";
}

const char* ovWindow::helpText() const {
    return toolTips_ ? toolTips_->helpText : "";
}

HWND ovWindow::toolTipHandle() const {
    return const_cast<ovWindow*>(this)->ensureToolTipControl();
}

void ovWindow::setToolTip(const char* text) {
    if (!ovShowToolTips()) return;
    char tip[kTipLimit];
    copyWithNewlines(tip, sizeof tip, text);
    std::string combined = tip;
    if (helpText()[0]) combined += std::string("\r_________________________\r\r") + helpText();
    // The tip and the help text together can be longer than the field; the field bounds them.
    if (combined.size() >= kToolTipSize) combined.resize(kToolTipSize - 1);
    if (combined == toolTip()) return;
    storeShownToolTip(combined.c_str());
}

void ovWindow::storeShownToolTip(const char* shown) {
    destroyToolTipControl();
    ovWindowToolTips& tips = toolTipTexts();
    std::snprintf(tips.toolTip, sizeof tips.toolTip, "%s", shown);
    tips.tool = nativeHandle();
}

// The native tip is made when it is first wanted (the pointer comes onto the window): a list of thousands of rows
// with a tip on every switch would otherwise keep thousands of popups that no pointer ever reaches.
HWND ovWindow::ensureToolTipControl() {
    if (!toolTips_ || !toolTips_->toolTip[0]) return nullptr;
    if (toolTips_->control) return toolTips_->control;
    HWND owner = nativeHandle();
    if (!owner || owner != toolTips_->tool) return nullptr;
    HWND control = CreateWindowExA(WS_EX_TOPMOST, "tooltips_class32", nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                                   instance(), nullptr);
    if (!control) return nullptr;
    SendMessageA(control, TTM_SETDELAYTIME, TTDT_AUTOPOP, 30000);
    TOOLINFOA tool;
    tool.uFlags = TTF_SUBCLASS | TTF_TRANSPARENT;
    tool.hwnd = owner;
    tool.rect = RECT{0, 0, 500, 20};
    tool.hinst = instance();
    tool.lpszText = toolTips_->toolTip;
    SendMessageA(control, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageA(control, TTM_SETMAXTIPWIDTH, 0, 500);
    toolTips_->control = control;
    return control;
}

void ovWindow::relayMoveToToolTip(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!toolTips_ || !toolTips_->toolTip[0] || toolTips_->control) return;
    HWND control = ensureToolTipControl();
    if (!control) return;
    MSG move{};
    move.hwnd = nativeHandle();
    move.message = message;
    move.wParam = wParam;
    move.lParam = lParam;
    SendMessageA(control, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&move));
}

void ovWindow::setHelpText(const char* text) {
    if (!ovShowToolTips()) return;
    ovWindowToolTips& tips = toolTipTexts();
    copyWithNewlines(tips.helpText, sizeof tips.helpText, text);
    char current[kToolTipSize];
    std::snprintf(current, sizeof current, "%s", tips.toolTip);
    setToolTip(current);
}

void ovWindow::destroyToolTipControl() {
    if (!toolTips_) return;
    if (toolTips_->control) DestroyWindow(toolTips_->control);
    toolTips_->control = nullptr;
}
