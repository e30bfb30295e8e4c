// VellTextFileViewer: a text file read-only in a resizable window, with Close and Save....
#include "app/VellTextFileViewer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/TextViewerLines.h"
#include "foundation/FileReplacement.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovButton.h"
#include "toolkit/ovColor.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovFilePicker.h"
#include "toolkit/ovMessageLoop.h"
#include "toolkit/ovPaintDevice.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovTextList.h"

namespace {

constexpr int kFooterPicture = 22020;
constexpr int kBackgroundPreset = 1;
constexpr int kTextFileKind = 31;
constexpr int kButtonWidth = 60;
constexpr int kButtonHeight = 20;
// The insets run from the right edge of the area to the left edge of each button. Close covers the
// pixels from 86 to 26 before the edge and Save from 166 to 106, which leaves 20 between them.
constexpr int kCloseInset = 86;
constexpr int kSaveInset = 166;
constexpr int kButtonRise = 46;
constexpr int kListMargin = 10;
// The part of the height that the list does not get: the 10 pixels above it, the 46 of the button
// rise and 10 more between list and buttons.
constexpr int kListFooter = 66;
// The first %s takes the file's name and the second the reason; saveAs passes them in this order.
constexpr char kSaveFailed[] = "\rThe text could not be saved to %s:\r%s";

ovRect sized(int x, int y, int width, int height) {
    return ovRect(x, y, x + width, y + height);
}

} // namespace

// Reads the file into lines and leaves the rest to the constructor below, so both ways of opening
// a viewer build the same window.
VellTextFileViewer::VellTextFileViewer(const ovRect& rect, ovWindow* parent, const char* title, const char* path)
    : VellTextFileViewer(rect, parent, title, readViewerLines(path)) {}

VellTextFileViewer::VellTextFileViewer(const ovRect& rect, ovWindow* parent, const char* title,
                                       std::vector<std::string> lines)
    : ovTabbedWindow(rect, parent, title, {.popup = true}), lines_(std::move(lines)) {
    create();
    setBackgroundColor(ovColor(kBackgroundPreset), false);
    // The controls start with empty rectangles and get their places from layOut. That call must
    // follow the creation of all three, because layOut uses each of them without a null check.
    close_ = std::make_unique<ovButton>(ovRect(), this, "Close", kCloseCommand, false, nullptr);
    save_ = std::make_unique<ovButton>(ovRect(), this, "Save...", kSaveCommand, false, nullptr);
    list_ = std::make_unique<ovTextList>(ovRect(), this, kListCommand, lines_);
    layOut(rect);
    footer_ = std::make_unique<ovPicture>(kFooterPicture);
    makeResizable();
}

VellTextFileViewer::~VellTextFileViewer() {
    // The controls go in the reverse order of their creation, while the window that is their
    // parent still exists.
    list_.reset();
    save_.reset();
    close_.reset();
}

// For an area of 600 by 400 at the origin, Close lands at (514, 354) and Save at (434, 354). The
// list starts at (10, 10) and is 580 by 334, so it ends at 344, ten pixels above the buttons.
void VellTextFileViewer::layOut(const ovRect& r) {
    close_->setBounds(sized(r.right() - kCloseInset, r.bottom() - kButtonRise, kButtonWidth, kButtonHeight));
    save_->setBounds(sized(r.right() - kSaveInset, r.bottom() - kButtonRise, kButtonWidth, kButtonHeight));
    list_->setBounds(
        sized(r.left() + kListMargin, r.top() + kListMargin, r.width() - 2 * kListMargin, r.height() - kListFooter));
}

bool VellTextFileViewer::onSize(ovEvent&) {
    ovRect client;
    // The new size is taken from the window itself and not from the event. The repaint is needed
    // because the footer picture is placed from the bottom edge and moves with it.
    getClientRect(client);
    layOut(client);
    invalidate();
    return true;
}

bool VellTextFileViewer::onPaint(ovEvent&) {
    ovPaintDevice device(this);
    paintBackground(device);
    ovRect client;
    getClientRect(client);
    // The picture is skipped while it does not exist or has no height; otherwise it is drawn along
    // the bottom across the full client width.
    if (footer_ && footer_->height() > 0)
        footer_->draw(device, 0, client.height() - footer_->height(), client.width(), 0, 0);
    return false;
}

bool VellTextFileViewer::onMouseUp(ovEvent&) {
    invalidate();
    return true;
}

bool VellTextFileViewer::onCommand(ovEvent& event) {
    if (event.commandId == kCloseCommand)
        ovQuit();
    else if (event.commandId == kSaveCommand)
        saveAs();
    // All other commands, those of the list included, count as handled and stop here.
    return true;
}

int VellTextFileViewer::writeLines(const char* path, std::string& message) const {
    ReplacingStream out;
    FILE* stream = out.open(path);
    if (stream == nullptr) {
        // If opening failed without setting errno, a permission error is reported, so the message
        // never gives "no error" as its reason.
        message = std::strerror(errno != 0 ? errno : EACCES);
        return -1;
    }
    for (const std::string& line : lines_) {
        std::fwrite(line.data(), 1, line.size(), stream);
        std::fputc('\n', stream);
    }
    // Cleared so that a value left by an earlier call is not reported as the reason for a failing
    // close; if close sets none either, an I/O error is named.
    errno = 0;
    if (out.close() != 0) {
        message = std::strerror(errno != 0 ? errno : EIO);
        return -1;
    }
    return 0;
}

void VellTextFileViewer::saveAs() {
    ovFileSpec spec;
    const int kinds[] = {kTextFileKind};
    // Cancelling the file picker ends the command without a message.
    if (!spec.chooseSaveFile(1, kinds, nullptr, "", nullptr, nullptr)) return;
    std::string reason;
    if (writeLines(spec.path(), reason) == 0) return;
    // The viewer stays open, so that the user can choose another place.
    char text[ovFileSpec::kTextSize + 512];
    // snprintf cuts a text that is too long, so the message may be shortened but cannot overrun
    // the buffer.
    std::snprintf(text, sizeof text, kSaveFailed, spec.name(), reason.c_str());
    ovMessageBox(text, this);
}

void showTextFileModally(const ovRect& rect, const char* title, const char* path) {
    // The viewer lives on the stack for as long as the modal loop runs. Close ends the loop
    // through ovQuit, and the window is destroyed on return.
    VellTextFileViewer viewer(rect, nullptr, title, path);
    viewer.show();
    ovRunModalLoop(&viewer);
}
