// ovEditField: the one-line text and number entry over the layer's edit window.
#include "toolkit/ovEditField.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "platform/win/WinGdi.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovTextField.h"

namespace {

constexpr int kCtrlC = 3, kCtrlV = 22, kCtrlX = 24;
constexpr int kBackspace = 8, kTab = 9, kEnter = 13, kEscape = 27, kSpace = 32;
// Keypad Enter arrives as Enter with the extended-key bit of the key data set.
constexpr LPARAM kExtendedKey = LPARAM{1} << 24;
// Handles start here, clear of every other notification value a field sends.
constexpr int kFirstHandle = 0x10000;

// The 32-bit handles of the living fields, which a Ctrl+click sends instead of an address.
struct FieldHandles {
    std::unordered_map<int, ovEditField*> fields;
    int next = kFirstHandle;
};

FieldHandles& handles() {
    static FieldHandles table;
    return table;
}

HFONT fieldFont() {
    static HFONT font =
        CreateFontA(10, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, ANTIALIASED_QUALITY, 0, "MS Sans Serif");
    return font;
}

bool controlHeld() {
    return (GetKeyState(VK_CONTROL) & 0x8000) != 0;
}

bool isDigitsOnlyCharacter(WPARAM c) {
    return (c >= '0' && c <= '9') || c == kBackspace || c == '.' || c == '-';
}

} // namespace

ovEditField::ovEditField(const ovRect& rect, ovWindow* parent, int id, const ovEditFieldOptions& options)
    : ovControl(rect, parent, "", 0) {
    ovEditField::resetState();
    setId(id);
    digitsOnly_ = options.digitsOnly;
    multiLine_ = options.multiLine;
    upperCase_ = options.upperCase;
    emptyAllowed_ = options.emptyAllowed;
    commitByRefocusing_ = options.commitByRefocusing;
    FieldHandles& table = handles();
    handle_ = table.next++;
    table.fields[handle_] = this;
    DWORD style = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
    if (multiLine_) style |= ES_MULTILINE;
    useSystemClass({.name = "EDIT", .style = style, .extendedStyle = WS_EX_CLIENTEDGE});
    create();
    HWND hwnd = nativeHandle();
    if (hwnd == nullptr) return;
    SendMessageA(hwnd, EM_LIMITTEXT, kTextSize - 1, 0);
    previousProc_ = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hwnd, GWLP_WNDPROC));
    SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ovEditFieldProc));
    SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(fieldFont()), 0);
}

ovEditField::~ovEditField() {
    handles().fields.erase(handle_);
    // The window goes with the base; it answers to its own procedure again until then.
    if (HWND hwnd = nativeHandle(); hwnd && previousProc_)
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousProc_));
    previousProc_ = nullptr;
}

ovEditField* ovEditField::fromHandle(int handle) {
    const auto found = handles().fields.find(handle);
    return found == handles().fields.end() ? nullptr : found->second;
}

void ovEditField::resetState() {
    ovControl::resetState();
    step_ = 1.0;
    largeStep_ = 10.0;
    thirdStep_ = 1.0;
    digitsOnly_ = false;
    multiLine_ = false;
    spaceToParent_ = false;
}

void ovEditField::setRange(double minimum, double maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
}

void ovEditField::setSteps(double step, double thirdStep, double largeStep) {
    step_ = step;
    thirdStep_ = thirdStep;
    largeStep_ = largeStep;
}

void ovEditField::setText(const char* text) {
    ovCopyTextField(savedText_, sizeof savedText_, text);
    ovCopyTextField(committedText_, sizeof committedText_, text);
    SetWindowTextA(nativeHandle(), savedText_);
}

void ovEditField::setInt(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    setText(text);
}

void ovEditField::setDouble(double value) {
    char text[32] = "0";
    if (value != 0.0) std::snprintf(text, sizeof text, "%g", value);
    setText(text);
}

void ovEditField::readText(char* buffer) const {
    GetWindowTextA(nativeHandle(), buffer, kTextSize);
}

bool ovEditField::getText(char* buffer, int size) const {
    if (buffer == nullptr || size <= 0) return false;
    char text[kTextSize];
    readText(text);
    ovCopyTextField(buffer, static_cast<std::size_t>(size), text);
    return std::strlen(text) < static_cast<std::size_t>(size);
}

int ovEditField::getInt() const {
    char text[kTextSize];
    readText(text);
    return std::atoi(text);
}

double ovEditField::getDouble() const {
    char text[kTextSize];
    readText(text);
    return std::atof(text);
}

void ovEditField::notifyChanged() {
    notifyOwner(kActionDone, kNotifyKind);
}

void ovEditField::notifyOwner(int value, int kind) {
    if (parent() != nullptr) parent()->sendCommand(windowId(), value, kind);
}

void ovEditField::selectAllLater() {
    PostMessageA(nativeHandle(), EM_SETSEL, 0, -1);
}

void ovEditField::focusTopLevel() {
    if (ovWindow* top = hostWindow(); top && top != this) SetFocus(top->nativeHandle());
}

void ovEditField::commit() {
    char text[kTextSize];
    readText(text);
    if (text[0] == '\0' && !emptyAllowed_) setText(savedText_);
    readText(savedText_);
    if (commitByRefocusing_) {
        focusTopLevel();
        ovSetFocus(this);
        selectAllLater();
        return;
    }
    Watch watch(this);
    notifyOwner(kChangeStarts, kNotifyKind);
    if (watch.gone()) return;
    readText(committedText_);
    notifyOwner(kCommitted, kNotifyKind);
    if (watch.gone()) return;
    notifyOwner(kActionDone, kNotifyKind);
}

void ovEditField::revert() {
    setText(savedText_);
    std::memcpy(committedText_, savedText_, sizeof committedText_);
    focusTopLevel();
    Watch watch(this);
    notifyOwner(kActionDone, kNotifyKind);
    if (!watch.gone() && parent() != nullptr) ovSetFocus(parent());
}

void ovEditField::onFocusLost() {
    char text[kTextSize];
    readText(text);
    if (std::strcmp(text, committedText_) != 0) {
        std::memcpy(committedText_, text, sizeof committedText_);
        notifyOwner(kActionDone, kNotifyKind);
    } else if (notifyOnFocusLoss_ && !isHidden()) {
        notifyOwner(kActionDone, kNotifyKind);
    }
}

bool ovEditField::hasFocus() const {
    return GetFocus() != nullptr && GetFocus() == nativeHandle();
}

void ovEditField::setLineLimit(int count) {
    lineLimitSet_ = true;
    lineLimit_ = count;
}

int ovEditField::lineBreaks() const {
    char text[kTextSize];
    readText(text);
    int count = 0;
    for (const char* c = text; *c; ++c) count += *c == '\r';
    return count;
}

void ovEditField::takeFocus() {
    if (!isDisabled()) SetFocus(nativeHandle());
}

bool ovEditField::onPaint(ovEvent&) {
    // The edit window draws itself.
    return true;
}

void ovEditField::redraw() {
    InvalidateRect(nativeHandle(), nullptr, FALSE);
}

void ovEditField::disable() {
    EnableWindow(nativeHandle(), FALSE);
}

void ovEditField::enable() {
    EnableWindow(nativeHandle(), TRUE);
}

bool ovEditField::isDisabled() const {
    return nativeHandle() != nullptr && !IsWindowEnabled(nativeHandle());
}

bool ovEditField::acceptFocusForward() {
    if (hasFocus()) return false;
    takeFocus();
    return true;
}

bool ovEditField::acceptFocusBackward() {
    return acceptFocusForward();
}

LRESULT ovEditField::passOn(UINT message, WPARAM wParam, LPARAM lParam) {
    return CallWindowProcA(previousProc_, nativeHandle(), message, wParam, lParam);
}

void ovEditField::clickedWithControl() {
    readText(committedText_);
    notifyOwner(handle_, kNotifyKind);
}

LRESULT ovEditField::filteredOn(WPARAM c, LPARAM lParam) {
    if (digitsOnly_ && !isDigitsOnlyCharacter(c)) return 0;
    if (upperCase_ && c >= 'a' && c <= 'z') c = c - 'a' + 'A';
    return passOn(WM_CHAR, c, lParam);
}

LRESULT ovEditField::typedTab(LPARAM lParam) {
    char text[kTextSize];
    readText(text);
    if (text[0] == '\0' && !emptyAllowed_) setText(savedText_);
    readText(text);
    if (std::strcmp(text, committedText_) != 0) std::memcpy(committedText_, text, sizeof committedText_);
    Watch watch(this);
    commit();
    if (watch.gone()) return 0;
    notifyOwner(kTabSeen, kNotifyKind);
    if (watch.gone()) return 0;
    return filteredOn(kTab, lParam);
}

LRESULT ovEditField::typedEnter(WPARAM c, LPARAM lParam) {
    if ((lParam & kExtendedKey) || !multiLine_) {
        Watch watch(this);
        commit();
        if (!watch.gone()) focusTopLevel();
        return 0;
    }
    if (lineLimitSet_ && lineBreaks() >= lineLimit_) return 0;
    return filteredOn(c, lParam);
}

LRESULT ovEditField::typed(WPARAM c, LPARAM lParam) {
    switch (c) {
    case kCtrlC:
    case kCtrlV:
    case kCtrlX: return passOn(WM_CHAR, c, lParam);
    case kEscape: revert(); return 0;
    case kTab: return typedTab(lParam);
    case kEnter: return typedEnter(c, lParam);
    case kSpace:
        if (spaceToParent_ && parent() != nullptr) {
            ovSetFocus(parent());
            SendMessageA(parent()->nativeHandle(), WM_CHAR, c, lParam);
            return 0;
        }
        return filteredOn(c, lParam);
    default: return filteredOn(c, lParam);
    }
}

LRESULT ovEditField::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DESTROY: {
        const WNDPROC previous = previousProc_;
        SetWindowLongPtrA(nativeHandle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        previousProc_ = nullptr;
        return CallWindowProcA(previous, nativeHandle(), message, wParam, lParam);
    }
    case WM_SETFOCUS:
        if (!isHidden()) selectAllLater();
        break;
    case WM_KILLFOCUS: {
        Watch watch(this);
        onFocusLost();
        if (watch.gone()) return 0;
        passOn(EM_SETSEL, static_cast<WPARAM>(-1), 0);
        break;
    }
    case WM_LBUTTONDOWN:
        if (isHidden()) break;
        if (controlHeld()) {
            Watch watch(this);
            clickedWithControl();
            if (watch.gone()) return 0;
        }
        SetFocus(nativeHandle());
        break;
    case WM_CHAR:
        if (isHidden()) break;
        return typed(wParam, lParam);
    default: break;
    }
    return passOn(message, wParam, lParam);
}

LRESULT ovEditField::ovEditFieldProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* field = dynamic_cast<ovEditField*>(ovWindowFromHandle(hwnd));
    if (field == nullptr || field->previousProc_ == nullptr) return 0;
    return field->handleMessage(message, wParam, lParam);
}
