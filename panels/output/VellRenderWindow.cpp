/*
 * Shows a rendered picture in a scrollable window and saves it to a file. The window owns two
 * forms of the picture: the original, which saving starts from, and a copy flattened onto the
 * window's background, which painting draws. Size events lead to layOut, which sets the scroll
 * bars' places and ranges; scroll commands and the wheel only move the bars and invalidate, and
 * onPaint then reads the bar positions. Closing can be reported by more than one message, and
 * closedNatively handles the first, asking a running render to stop and telling the list.
 */
#include "panels/output/VellRenderWindow.h"

#include "foundation/FileKinds.h"
#include "panels/output/RenderWindowLayout.h"
#include "platform/win/WinUser.h"
#include "render/image/ImageBuffer.h"
#include "render/raster/RenderPoll.h"
#include "toolkit/ovAppWindows.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovFilePicker.h"
#include "toolkit/ovPaintDevice.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovScrollbar.h"
#include "toolkit/ovToolTipWindow.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

constexpr char kSavePrompt[] = "Save Rendering to File";
// What the scroll values leave of the client area on the right and at the bottom while painting.
constexpr int kPaintMargin = 15;

// Kinds saved with their alpha channel as 32-bit pictures: Targa, PNG and TIFF.
bool keepsAlpha(int kind) {
    return kind == 7 || kind == 10 || kind == 13;
}

bool isPictureKind(int kind) {
    return kind >= 7 && kind <= 13 && kind != 12;
}

// The remembered file-type row of the Save dialog, one for the whole process.
int rememberedFilter = 0;

// A document child where the frame window has a document area; an owned window of its own otherwise, which the
// desktop lists under its title.
ovWindowOptions renderWindowOptions() {
    // The two styles exclude each other: a document child needs a frame window to live in.
    const bool documentArea = ovMainWindowHandle() != nullptr;
    return {.initiallyVisible = false, .popup = !documentArea, .mdi = documentArea, .resizable = true};
}

} // namespace

int VellRenderWindow::scrollThickness() {
    return ovScrollbar::kArrowLength;
}

VellRenderWindow::VellRenderWindow(const ovRect& bounds, const char* title, std::unique_ptr<ImageBuffer> picture,
                                   const RGBAColor& background, const RGBAColor& outputBackground,
                                   RenderWindowList* list)
    : ovWindow(bounds, nullptr, title, renderWindowOptions()), background_(background),
      outputBackground_(outputBackground), list_(list) {
    if (ovToolTipWindow* tips = ovCurrentToolTipWindow()) tips->hide();
    // The window is created hidden, so centering it causes no visible jump. On a 1920 wide screen,
    // an 800 wide window goes to 560; a 2200 wide one would get -140 and is held at 0.
    create();
    if (nativeHandle() != nullptr) {
        ovRect outer;
        getWindowRect(outer);
        // A window larger than the screen starts at its corner, so that its title and its top-left stay in reach.
        moveTo(std::max(0, (ovScreenWidth() - outer.width()) / 2),
               std::max(0, (ovScreenHeight() - outer.height()) / 2));
    }
    // The bars start empty and get their bounds and ranges from layOut, so they must exist before
    // it runs. onCommand tells them apart by the ids 0 and 1.
    horizontal_ = new ovScrollbar(ovRect(0, 0, 0, 0), this, 0, false, 0, 0, 0);
    vertical_ = new ovScrollbar(ovRect(0, 0, 0, 0), this, 1, true, 0, 0, 0);
    setImage(std::move(picture), true);
    layOut();
}

VellRenderWindow::~VellRenderWindow() {
    // The bars are children: the base's teardown unlinks them, so they go first.
    delete horizontal_;
    delete vertical_;
}

// Takes ownership of the picture and drops the old display copy first. Without a rebuild, or with
// an empty picture, there is no copy and onPaint leaves the painting to the base class. The bars
// are not adjusted here; that takes a call to layOut.
void VellRenderWindow::setImage(std::unique_ptr<ImageBuffer> picture, bool rebuildDisplayCopy) {
    display_.reset();
    picture_ = std::move(picture);
    if (rebuildDisplayCopy && picture_ && picture_->width() > 0) {
        const float rgb[3] = {background_.r, background_.g, background_.b};
        display_ = picture_->flattenOntoColor(rgb, true);
        ++displayCopiesBuilt_;
    }
    invalidate();
}

void VellRenderWindow::fitToImage() {
    if (nativeHandle() == nullptr || !picture_) return;
    ovRect own;
    getWindowRect(own);
    // Without a document area to keep to, the window keeps to the screen.
    RECT mainRect{0, 0, ovScreenWidth(), ovScreenHeight()};
    if (HWND main = ovMainWindowHandle()) GetWindowRect(main, &mainRect);
    const int w = picture_->width(), h = picture_->height();
    // Each axis is decided alone. With the left edge at 100, a limit of 1920 and a picture 800
    // wide, the window becomes 850 wide; with the left edge at 1500 the picture would end at 2300,
    // so the width is cut to 1920 - 1500 - 1 = 419.
    const int width = own.left() + w > mainRect.right ? mainRect.right - own.left() - 1 : w + 50;
    const int height = own.top() + h > mainRect.bottom ? mainRect.bottom - own.top() - 1 : h + 50;
    SetWindowPos(nativeHandle(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    layOut();
}

// Returns -1 when there is no picture or the kind is not a picture kind, otherwise the result of
// the save. The destination is rewritten with the kind's extension, so the caller sees the name
// really used.
int VellRenderWindow::saveImageAs(ovFileSpec& destination, int kind) {
    if (!picture_ || !isPictureKind(kind)) return -1;
    char path[ovFileSpec::kTextSize] = {};
    std::snprintf(path, sizeof path, "%s", destination.path());
    replaceExtensionForKind(path, kind, static_cast<int>(sizeof path));
    destination = ovFileSpec(path);
    if (keepsAlpha(kind)) return picture_->saveFile(path, true);
    // Kinds without alpha are flattened onto the output background, which may differ from the one
    // the window shows, so the file need not match the screen.
    const float rgb[3] = {outputBackground_.r, outputBackground_.g, outputBackground_.b};
    std::unique_ptr<ImageBuffer> flat = picture_->flattenOntoColor(rgb, true);
    return flat ? flat->saveFile(path, false) : -1;
}

int VellRenderWindow::savePictureDialog(int kindCount, const int* kinds) {
    if (!picture_ || picture_->width() <= 0 || picture_->height() <= 0) return -1;
    const std::string name = proposedPictureName(title());
    ovFileSpec file;
    int kind = kinds != nullptr && kindCount > 0 ? kinds[0] : 0;
    // Cancelling returns 0, the same as a successful save, so 0 alone does not tell the caller
    // that a file was written.
    if (!file.chooseSaveFile(kindCount, kinds, kSavePrompt, name.c_str(), &kind, &rememberedFilter)) return 0;
    const int result = saveImageAs(file, kind);
    // Comes after the save, when the file name already has its final extension.
    if (result == 0 && list_ != nullptr) list_->retitleRenderWindow(this, file.name());
    return result;
}

void VellRenderWindow::layOut() {
    if (!picture_ || picture_->width() <= 0 || nativeHandle() == nullptr) return;
    ovRect client;
    getClientRect(client);
    const int t = scrollThickness();
    const RenderWindowLayout layout =
        layoutRenderWindow(client.width(), client.height(), picture_->width(), picture_->height(), t, t);
    // The bars are not placed in this pass: resizing sends a size message, and onSize comes back
    // here with the new client area. The change is added to the outer size because the frame
    // around the client area stays the same.
    if (layout.shrink) {
        ovRect outer;
        getWindowRect(outer);
        SetWindowPos(nativeHandle(), nullptr, 0, 0, outer.width() + layout.shrinkWidth,
                     outer.height() + layout.shrinkHeight, SWP_NOMOVE | SWP_NOZORDER);
        invalidate();
        return;
    }
    vertical_->setBounds(layout.vertical);
    vertical_->setPageSize(layout.verticalPage);
    vertical_->setRange(0, layout.verticalRange);
    horizontal_->setBounds(layout.horizontal);
    horizontal_->setPageSize(layout.horizontalPage);
    horizontal_->setRange(0, layout.horizontalRange);
    invalidate();
}

bool VellRenderWindow::onSize(ovEvent&) {
    layOut();
    return true;
}

bool VellRenderWindow::onPaint(ovEvent& event) {
    if (!display_) return ovWindow::onPaint(event);
    ovRect client;
    getClientRect(client);
    int x = horizontal_->position(), y = vertical_->position();
    const int w = display_->width(), h = display_->height();
    // A window widened after scrolling to the end pulls the picture's edge back to the visible edge.
    if (w < x + client.width() - kPaintMargin) {
        x = std::max(0, x - (x + client.width() - kPaintMargin - w));
        horizontal_->setPosition(x);
    }
    if (h < y + client.height() - kPaintMargin) {
        y = std::max(0, y - (y + client.height() - kPaintMargin - h));
        vertical_->setPosition(y);
    }
    std::unique_ptr<ovPicture> shown(display_->toPicture(nullptr, nullptr, false, 0, 0));
    ovPaintDevice device(this);
    // The negative offsets move the scrolled-to point of the picture to the window's top-left
    // corner.
    if (shown) shown->draw(device, -x, -y, 0, 0, 0);
    return false;
}

bool VellRenderWindow::onCommand(ovEvent& event) {
    ovScrollbar* bar = event.commandId == 0 ? horizontal_ : event.commandId == 1 ? vertical_ : nullptr;
    if (bar == nullptr) return true;
    switch (event.eventKind) {
    case ovEvent::kLineDown: bar->stepBy(1); break;
    case ovEvent::kLineUp: bar->stepBy(-1); break;
    case ovEvent::kPageDown: bar->stepPages(1); break;
    case ovEvent::kPageUp: bar->stepPages(-1); break;
    case ovEvent::kThumbPosition: bar->setPosition(event.value); break;
    // Other scroll notices leave the position alone and cause no repaint.
    default: return true;
    }
    invalidate();
    return true;
}

bool VellRenderWindow::onWheel(float dx, float dy) {
    // The cast drops fractions, so a wheel step of 0.6 moves nothing and 1.8 moves by 1.
    horizontal_->setPosition(horizontal_->position() + static_cast<int>(dx));
    vertical_->setPosition(vertical_->position() + static_cast<int>(dy));
    invalidate();
    return true;
}

bool VellRenderWindow::onMouseDown(ovEvent&) {
    if (list_ != nullptr) list_->renderWindowActivated(this);
    show();
    invalidate();
    return true;
}

bool VellRenderWindow::onMouseUp(ovEvent&) {
    invalidate();
    return true;
}

bool VellRenderWindow::onOtherMessage(ovEvent& event) {
    if (event.message == WM_CLOSE) closedNatively();
    // The low word of WM_ACTIVATE is 0 when the window loses activation, so only gaining it is
    // passed to the list.
    if (event.message == WM_ACTIVATE && LOWORD(event.wParam) != 0 && list_ != nullptr)
        list_->renderWindowActivated(this);
    return true;
}

bool VellRenderWindow::onDestroy(ovEvent&) {
    closedNatively();
    return true;
}

void VellRenderWindow::closedNatively() {
    // WM_CLOSE and the later destruction both lead here; the flag lets only the first through, so
    // the list hears of the closing once.
    if (closed_) return;
    // A render still feeding this window stops after its frame and leaves the window to the list.
    closed_ = true;
    setRenderAbort(true, RenderPoll::kWindowClosed);
    // Without a handle, layOut and fitToImage return at once, so late calls do not touch a window
    // that is gone.
    setNativeHandle(nullptr);
    // The list is told last, when the flag and the handle already show the window as closed.
    if (list_ != nullptr) list_->renderWindowClosed(this);
}
