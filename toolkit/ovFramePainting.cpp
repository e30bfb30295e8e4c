// Frames are drawn from the twelve tab-row pictures the application hands to the toolkit: the
// scroll thumb, the ends and middle of selected and other tabs, and the close box.
#include <algorithm>
#include <memory>

#include "platform/win/WinGdi.h"
#include "toolkit/ovBrush.h"
#include "toolkit/ovColor.h"
#include "toolkit/ovFont.h"
#include "toolkit/ovFrame.h"
#include "toolkit/ovFrameHolderWindow.h"
#include "toolkit/ovOffscreenDevice.h"
#include "toolkit/ovPaintDevice.h"
#include "toolkit/ovPanel.h"
#include "toolkit/ovPicture.h"

namespace {

ovPicture* tabPictures[ovFrame::kTabPictureCount] = {};

constexpr int kEndWidth = 10;
constexpr int kCloseBox = 6;
constexpr int kCapWidth = 3;

// Draws the picture stretched over the rectangle.
void stretch(ovDevice& device, const ovPicture* picture, const ovRect& to) {
    if (picture == nullptr || to.width() <= 0 || to.height() <= 0) return;
    const auto* info = reinterpret_cast<const BITMAPINFO*>(picture->headerPointer());
    if (info == nullptr || picture->bitsPointer() == nullptr) return;
    StretchDIBits(device.dc(), to.left(), to.top(), to.width(), to.height(), 0, 0, picture->width(), picture->height(),
                  picture->bitsPointer(), info, DIB_RGB_COLORS, SRCCOPY);
}

void place(ovDevice& device, const ovPicture* picture, int x, int y) {
    if (picture != nullptr) stretch(device, picture, ovRect(x, y, x + picture->width(), y + picture->height()));
}

} // namespace

void ovFrame::setTabPictures(ovPicture* const pictures[kTabPictureCount]) {
    for (int i = 0; i < kTabPictureCount; ++i) tabPictures[i] = pictures != nullptr ? pictures[i] : nullptr;
}

ovPicture* ovFrame::tabPicture(int index) {
    return index >= 0 && index < kTabPictureCount ? tabPictures[index] : nullptr;
}

bool ovFrame::hasTabPictures() {
    for (const ovPicture* picture : tabPictures)
        if (picture == nullptr) return false;
    return true;
}

bool ovFrame::onPaint(ovEvent&) {
    ovPaintDevice paint(this);
    // Until the application has handed over the pictures there is nothing to draw with.
    if (!hasTabPictures()) {
        laidOut_ = false;
        return false;
    }
    ovRect client;
    getClientRect(client);
    client.moveToOrigin();
    const int w = client.width(), h = client.height();
    // A frame with a window of its own draws straight onto it: the window's pixels reach the screen only when the
    // paint is presented, so they serve as the picture kept between paints and nothing is copied. Through the
    // window's whole device, not the paint's, they take the whole paint, as a kept picture would; a new size
    // starts them black, as a new picture starts. A windowless frame draws into its kept picture and copies it.
    std::unique_ptr<ovOffscreenDevice> offscreen;
    std::unique_ptr<ovDevice> direct;
    if (isWindowless()) {
        offscreen = std::make_unique<ovOffscreenDevice>(this, paintBitmap_);
    } else {
        direct = std::make_unique<ovDevice>(this, true);
        if (w != paintedWidth_ || h != paintedHeight_) direct->fillRect(client, ovBrush(ovColor(0, 0, 0)));
        paintedWidth_ = w;
        paintedHeight_ = h;
    }
    ovDevice& device = offscreen ? static_cast<ovDevice&>(*offscreen) : *direct;
    const ovBrush grey(ovWorkspaceGrey());
    const int top = tabRowTop();
    if (tabsOverflow()) {
        device.fillRect(ovRect(kBorder, kBorder, w - kBorder, kBorder + kScrollBandHeight + 2 * kTabRowInset), grey);
        const int x = kBorder + thumbPosition_, y = kBorder + kTabRowInset;
        const int grip = tabPictures[kThumbGrip]->width();
        const int rest = std::max(0, thumbWidth_ - 2 * kCapWidth - grip);
        place(device, tabPictures[kThumbLeft], x, y);
        stretch(device, tabPictures[kThumbFill],
                ovRect(x + kCapWidth, y, x + kCapWidth + rest / 2, y + kScrollBandHeight));
        place(device, tabPictures[kThumbGrip], x + kCapWidth + rest / 2, y);
        const int after = x + kCapWidth + rest / 2 + grip;
        stretch(device, tabPictures[kThumbFill], ovRect(after, y, after + rest - rest / 2, y + kScrollBandHeight));
        place(device, tabPictures[kThumbRight], after + rest - rest / 2, y);
    }
    // The kept picture holds the last paint: the band above an unscrolled tab row is cleared as a new one was.
    if (!tabsOverflow()) device.fillRect(ovRect(kBorder, kBorder, w - kBorder, top), ovBrush(ovColor(0, 0, 0)));
    device.fillRect(ovRect(kBorder, top, w - kBorder, top + kTabRowHeight), grey);
    if (panels_.count() == 0) device.fillRect(panelArea(), grey);
    ovFont font(0);
    font.select(&device);
    int left = kBorder - tabRowScroll();
    for (int i = 0; i < panels_.count(); ++i) {
        const bool chosen = i == selected_;
        const int first = chosen ? kSelectedLeft : kOtherLeft;
        const int titleWidth = panels_[i]->titleWidth();
        place(device, tabPictures[first], left, top);
        stretch(device, tabPictures[first + 1],
                ovRect(left + kEndWidth, top, left + kEndWidth + kCloseBox + titleWidth + 8, top + kTabRowHeight));
        if (chosen)
            place(device, tabPictures[kCloseBoxPicture], left + kEndWidth, top + (kTabRowHeight - kCloseBox) / 2 + 1);
        SetTextColor(device.dc(), chosen ? RGB(0, 0, 0) : RGB(225, 225, 225));
        device.drawText(panels_[i]->title(), ovRect(left + 20, top + 2, left + 20 + titleWidth, top + kTabRowHeight), 0,
                        false);
        place(device, tabPictures[first + 2], left + kEndWidth + kCloseBox + titleWidth + 8, top);
        left += tabWidth(i) + kTabGap;
    }
    font.deselect();
    // The line that closes the tab row after the last tab.
    device.fillRect(ovRect(std::max(kBorder, left - kTabGap), top + kTabRowHeight, w, top + kTabRowHeight + 1), grey);
    device.fillRect(ovRect(0, 0, w, kBorder), grey);
    device.fillRect(ovRect(0, h - kBorder, w, h), grey);
    device.fillRect(ovRect(0, 0, kBorder, h), grey);
    device.fillRect(ovRect(w - kBorder, 0, w, h), grey);
    if (dropHighlight_ != kNoHighlight) {
        const ovBrush highlight(ovDropHighlightColor());
        const int band = top + kTabRowHeight;
        switch (dropHighlight_) {
        case kTabArea:
            for (int inset = 0; inset < kBorder; ++inset)
                device.frameRect(ovRect(inset, inset, w - inset, band - inset), highlight);
            break;
        case kLeftStrip: device.fillRect(ovRect(0, 0, kBorder, h), highlight); break;
        case kRightStrip: device.fillRect(ovRect(w - kBorder, 0, w, h), highlight); break;
        case kTopStrip: device.fillRect(ovRect(0, 0, w, kBorder), highlight); break;
        default: device.fillRect(ovRect(0, h - kBorder, w, h), highlight); break;
        }
    }
    if (offscreen) offscreen->copyTo(&paint);
    laidOut_ = false;
    return false;
}
