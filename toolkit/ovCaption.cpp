// ovCaption: a static text label, over the parent's background or in a coloured box.
#include "toolkit/ovCaption.h"

#include <memory>
#include <optional>

#include "platform/win/WinGdi.h"
#include "toolkit/ovControlDrawing.h"
#include "toolkit/ovFont.h"
#include "toolkit/ovOffscreenDevice.h"
#include "toolkit/ovPaintDevice.h"
#include "toolkit/ovTextField.h"

namespace {

// Builds a static label and paints its title over the background or in a box filled with its own
// colour. The constructor and setters store font choice, colour, alignment and offsets, and
// onPaint reads those fields afresh on each call. FontScope selects the font for both onPaint and
// textWidth, so a measured width belongs to the font that is drawn. A windowless caption takes the
// same drawing path, but into an offscreen device that is copied out at the end.
constexpr int kFontKindOfChoice[] = {0, 2, 3};
constexpr int kNoCommand = -1;

} // namespace

ovCaption::ovCaption(const ovRect& rect, ovWindow* parent, const char* text, int fontChoice, int alignment,
                     const ovColor* color, bool coloured, int textOffsetX, int textOffsetY, const char* faceName,
                     int faceHeight)
    : ovControl(rect, parent, text, kNoCommand), coloured_(coloured), alignment_(alignment), textOffsetX_(textOffsetX),
      textOffsetY_(textOffsetY) {
    // A choice outside 0 to 2 skips the table and leaves fontKind_ at 0. Choice 2 gives kind 3 and
    // sets bold_, which matters just for a face of its own: the shared kinds are selected by
    // fontKind_ alone.
    if (fontChoice >= 0 && fontChoice <= 2) fontKind_ = kFontKindOfChoice[fontChoice];
    bold_ = fontChoice == 2;
    if (color != nullptr) color_ = *color;
    if (faceName != nullptr && faceName[0] != '\0') {
        ovCopyTextField(faceName_, sizeof faceName_, faceName);
        faceHeight_ = faceHeight;
    }
    create();
}

void ovCaption::setFontChoice(int choice) {
    if (choice < 0 || choice > 2) return;
    fontKind_ = kFontKindOfChoice[choice];
    bold_ = choice == 2;
    redraw();
}

void ovCaption::setText(const char* text) {
    setTitle(text);
    redraw();
}

void ovCaption::setColor(const ovColor* color) {
    if (color != nullptr) {
        coloured_ = true;
        color_ = *color;
    }
    redraw();
}

void ovCaption::setCaptionBackground(const ovColor& color) {
    setBackgroundColor(color, false);
    setNeedsRedraw(false);
    setColor(&color);
}

void ovCaption::resetState() {
    ovControl::resetState();
    color_ = ovColor(1);
    alignment_ = kLeftTop;
}

// The caption's font on a device until it ends: a face of its own, made for the while, or one of the kinds that
// all controls share.
class ovCaption::FontScope {
public:
    // Exactly one of the two members is filled, and a stored face name wins over fontKind_.
    FontScope(const ovCaption& caption, ovDevice& device) {
        if (caption.faceName_[0] != '\0') {
            ownFace_ = std::make_unique<ovFont>(caption.faceName_, caption.faceHeight_, caption.bold_, false);
            ownFace_->select(&device);
        } else {
            sharedFont_.emplace(device, caption.fontKind_);
        }
    }
    ~FontScope() {
        // The destructor body runs before ownFace_ is destroyed, so the font leaves the device
        // while it still exists.
        if (ownFace_) ownFace_->deselect();
    }
    FontScope(const FontScope&) = delete;
    FontScope& operator=(const FontScope&) = delete;

private:
    std::unique_ptr<ovFont> ownFace_;
    std::optional<ovControlFontScope> sharedFont_;
};

int ovCaption::textWidth() {
    ovDevice device(this, true);
    const FontScope font(*this, device);
    return device.textWidth(title());
}

bool ovCaption::onPaint(ovEvent&) {
    if (isHidden()) return false;
    ovPaintDevice paint(this);
    ovRect client;
    getClientRect(client);
    client.moveToOrigin();
    // A windowless caption draws through an offscreen device like every windowless control.
    std::unique_ptr<ovOffscreenDevice> offscreen;
    if (isWindowless()) offscreen = std::make_unique<ovOffscreenDevice>(this);
    ovDevice& device = offscreen ? static_cast<ovDevice&>(*offscreen) : paint;

    std::optional<FontScope> font;
    font.emplace(*this, device);
    int flags = 0;
    // Translates the caption's bits to those of drawText: kCentred, 6, becomes 3, and kLeftTop, 1,
    // becomes 0.
    if (alignment_ & kCentreHorizontally) flags |= 1;
    if (alignment_ & kCentreVertically) flags |= 2;
    ovRect text = client;
    // Shifts just the text; the fill below still covers the whole client area.
    text.offset(textOffsetX_, textOffsetY_);
    if (coloured_) {
        if (!isWindowless()) ovFillRect(device, client, ovColorRef(color_));
        // OPAQUE makes GDI paint the background colour behind the characters, which is the
        // colouring a windowless caption gets here, as it skips the fill.
        const int previousMode = SetBkMode(device.dc(), OPAQUE);
        const COLORREF previousBack = SetBkColor(device.dc(), ovColorRef(color_));
        const COLORREF previousText = SetTextColor(device.dc(), RGB(0, 0, 0));
        RECT r{text.left(), text.top(), text.right(), text.bottom()};
        DrawTextA(device.dc(), title(), -1, &r,
                  DT_WORDBREAK | (flags & 1 ? DT_CENTER : 0) | (flags & 2 ? DT_VCENTER : 0));
        SetTextColor(device.dc(), previousText);
        SetBkColor(device.dc(), previousBack);
        SetBkMode(device.dc(), previousMode);
    } else {
        paintBackground(device);
        const COLORREF previousText = SetTextColor(device.dc(), RGB(0, 0, 0));
        device.drawText(title(), text, flags, true);
        SetTextColor(device.dc(), previousText);
    }
    // Ends the font's selection before the offscreen picture is copied.
    font.reset();
    if (offscreen) offscreen->copyTo(&paint);
    return false;
}
