// VellTextEdit: the layout of the edited text, the caret's place and the paint.
#include "views/VellTextEdit.h"

#include "platform/win/WinGdi.h"
#include "text/TextChar.h"
#include "toolkit/ovColor.h"
#include "toolkit/ovControlDrawing.h"
#include "toolkit/ovOffscreenDevice.h"
#include "toolkit/ovPaintDevice.h"
#include "views/TextBlockLayout.h"

#include <algorithm>

namespace {

// The laid-out text starts this many pixels in from the window's left and top edges: each paint
// step takes a layout position, subtracts the scroll offset and adds the margin.
constexpr int kMargin = 5;
constexpr COLORREF kBackground = RGB(238, 238, 238);
constexpr COLORREF kHighlight = RGB(197, 197, 197);
constexpr COLORREF kCaret = RGB(0, 0, 0);
constexpr int kFramePreset = 9, kDisabledFramePreset = 3, kMarkerAreaPreset = 7, kMarkerLinePreset = 2;

} // namespace

void VellTextEdit::updateLayout() {
    layoutForPaint(nullptr);
}

// With a null dc this only lays out the text and places the caret, so updateLayout and the paint
// share one calculation of the caret.
void VellTextEdit::layoutForPaint(HDC dc) {
    if (!block_) return;
    block_->markVariables();
    GlyphMeasurer measurer(*block_, &fonts_);
    breakTextBlockLines(*block_, lines_, maxWidth_, defaultAttr_, measurer);
    placeTextBlockCharacters(*block_, lines_, maxWidth_, defaultAttr_, nullptr);
    // The caret: where the character at the caret begins, on its line's baseline, as tall as the line's ascent.
    caretLine_ = lineOf(selStart_);
    // posX counts from the middle of the text area. With maxWidth_ 200 the shift is 97.5, so a
    // character at posX -97.5 starts at pixel 0.
    const double shift = maxWidth_ * 0.5 - 2.5;
    const int n = count();
    // Past the last character there is nothing to stand before: the caret takes that character's
    // right edge, or the start of its own line after a carriage return (13) or in empty text.
    if (selStart_ < n)
        caretX_ = layoutPixels(block_->charAt(selStart_)->posX + shift);
    else if (n > 0 && codeAt(n - 1) != 13)
        caretX_ = layoutPixels(block_->charAt(n - 1)->posX + block_->charAt(n - 1)->charWidth + shift);
    else
        caretX_ = lines_[caretLine_].xOffset;
    int baseline = 0;
    // Rounding happens at every line, as in the selection loop below, so the caret and the
    // highlight agree on each baseline.
    for (int i = 0; i <= caretLine_; ++i) baseline = layoutPixels(baseline + lines_[i].leading);
    caretY_ = baseline;
    caretHeight_ = lines_[caretLine_].ascent;
    if (dc == nullptr) return;

    // The selection under the characters.
    for (int line = 0, top = 0; line < lines_.count(); ++line) {
        const int lineBaseline = layoutPixels(top + lines_[line].leading);
        top = lineBaseline;
        const int end = lineEnd(line);
        // Only the overlap of line and selection is drawn: a line holding 10 to 19 and a selection
        // of 10 from 15 give 15 to 19.
        for (int k = std::max(lines_[line].firstChar, selStart_); k < std::min(end, selStart_ + selLength_); ++k) {
            const TextChar& character = *block_->charAt(k);
            // Without this a character of no width would still get a bar one pixel wide, from the
            // + 1 below.
            if (character.charWidth <= 0) continue;
            const int left = layoutPixels(character.posX + shift);
            const int right =
                std::min(layoutPixels(character.posX + shift + character.charWidth), maxWidth_ - kMargin) + 1;
            const int rowTop = lineBaseline - lines_[line].ascent;
            RECT box{left - scrollX_ + kMargin, rowTop - scrollY_ + kMargin, right - scrollX_ + kMargin,
                     rowTop + lines_[line].height - scrollY_ + kMargin};
            HBRUSH brush = CreateSolidBrush(kHighlight);
            FillRect(dc, &box, brush);
            DeleteObject(brush);
        }
    }
    // The characters themselves, laid out afresh so that justification widens them once.
    breakTextBlockLines(*block_, lines_, maxWidth_, defaultAttr_, measurer);
    TextDrawTarget target;
    target.dc = dc;
    target.focused = focused_;
    target.scrollX = scrollX_;
    target.scrollY = scrollY_;
    placeTextBlockCharacters(*block_, lines_, maxWidth_, defaultAttr_, &target);
}

bool VellTextEdit::onPaint(ovEvent&) {
    ovPaintDevice paint(this);
    ovOffscreenDevice device(this);
    ovRect client;
    getClientRect(client);
    client.moveToOrigin();
    ovFillRect(device, client, kBackground);
    ovFrameRect(device, client, ovColorRef(ovColor(isDisabled() ? kDisabledFramePreset : kFramePreset)));
    if (maxWidth_ > 0) {
        // With maxWidth_ 200 and scrollX_ 30 the line stands at 172 and the area right of it
        // starts at 173.
        const int marker = maxWidth_ - scrollX_ + 2;
        ovFillRect(device, ovRect(marker + 1, client.top() + 1, client.right() - 1, client.bottom() - 1),
                   ovColorRef(ovColor(kMarkerAreaPreset)));
        ovFillRect(device, ovRect(marker, client.top() + 1, marker + 1, client.bottom() - 1),
                   ovColorRef(ovColor(kMarkerLinePreset)));
    }
    // This has to come before the caret is drawn, because it sets caretX_, caretY_ and
    // caretHeight_.
    layoutForPaint(device.dc());
    if (block_ && focused_ && selLength_ == 0) {
        const int x = caretX_ - scrollX_ + kMargin, y = caretY_ - scrollY_ + kMargin;
        ovFillRect(device, ovRect(x, y - caretHeight_, x + 1, y), caretVisible_ ? kCaret : kBackground);
    }
    // Everything above went to the offscreen device, so the window changes in one copy and shows
    // no half-drawn state.
    device.copyTo(&paint);
    return false;
}
