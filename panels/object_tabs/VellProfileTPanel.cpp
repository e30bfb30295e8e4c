// VellProfileTPanel: the text character profile tab page.
#include "panels/object_tabs/VellProfileTPanel.h"

#include "extrude/ObjectX.h"
#include "extrude/ProfileT.h"
#include "panels/layers/LayerRowText.h"
#include "panels/object_tabs/ObjectTabControls.h"
#include "panels/object_tabs/VellObjectTabHost.h"
#include "text/TextBlock.h"
#include "toolkit/ovButton.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovColor.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovFill.h"

namespace {

// 197 * 257 is 50629, or 0xC5C5: the byte 0xC5 repeated in both halves of a 16-bit channel.
constexpr int kTextGrey = 197 * 257;

} // namespace

VellProfileTPanel::VellProfileTPanel(const ovRect& rect, ovTwirlyPane* pane, VellObjectTabHost* host)
    : VellBasePanel(rect, pane, host) {
    // Made with this panel as parent and kEditTextId as its command, the id onCommand tests for.
    edit_ = std::make_unique<ovButton>(pageBox(11, 5, 143, 17), this, "Edit Text", kEditTextId, false, nullptr);
    const ovRect textRect(16, 32, 149, 92);
    // One unit larger than the text on each side: (15, 31) to (150, 93) around (16, 32) to (149,
    // 92).
    fill_ = addFill(ovRect(textRect.left() - 1, textRect.top() - 1, textRect.right() + 1, textRect.bottom() + 1), this,
                    ovColor(0, 0, 0));
    const ovColor grey(kTextGrey, kTextGrey, kTextGrey);
    text_ = addCaption(textRect, this, "", 0, {.fontChoice = 0, .alignment = 1}, &grey);
}

VellProfileTPanel::~VellProfileTPanel() {
    // The button goes while the panel it was given as parent is still whole; the fill and the
    // caption are left to the base.
    edit_.reset();
}

// Null without a host, without a current object, or when either cast fails; the callers read each
// of these as "no text here".
ProfileT* VellProfileTPanel::currentCharacter() const {
    auto* extruded = host() != nullptr ? dynamic_cast<ObjectX*>(host()->currentObject()) : nullptr;
    return extruded != nullptr ? dynamic_cast<ProfileT*>(extruded->faceProfile()) : nullptr;
}

// The argument is ignored: enablePage looks up the current object's profile itself, so the page
// follows the host's selection.
void VellProfileTPanel::updateForProfile(Profile*) {
    enablePage(true);
}

// Also the page's refresh: each call with `on` reads the text again. When off, or without a text
// block, the three parts are hidden and the caption keeps its old text.
void VellProfileTPanel::enablePage(bool on) {
    ProfileT* character = on ? currentCharacter() : nullptr;
    TextBlock* block = character != nullptr ? character->textBlock() : nullptr;
    if (block == nullptr) {
        for (ovWindow* part :
             {static_cast<ovWindow*>(edit_.get()), static_cast<ovWindow*>(fill_), static_cast<ovWindow*>(text_)})
            showWindow(part, false);
        return;
    }
    // Room for the shown characters, each up to four bytes, cut between characters.
    char text[kShownCharacters * 4 + 1] = {};
    block->textToBuffer(text, sizeof text);
    std::string shown = text;
    std::size_t characters = 0, at = 0;
    while (at < shown.size() && characters < kShownCharacters) {
        const unsigned char lead = static_cast<unsigned char>(shown[at]);
        // Steps by the length a UTF-8 lead byte announces: 0x41 moves 1, 0xC3 moves 2, 0xE2 moves
        // 3, 0xF0 moves 4. A stray continuation byte such as 0x80 moves 1, so the loop still
        // advances.
        at += lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        ++characters;
    }
    // A character cut short at the buffer's end can carry `at` past the string, hence the limit to
    // its size.
    text_->setText(cutAtCharacter(shown, static_cast<int>(std::min(at, shown.size()))).c_str());
    for (ovWindow* part :
         {static_cast<ovWindow*>(edit_.get()), static_cast<ovWindow*>(fill_), static_cast<ovWindow*>(text_)})
        showWindow(part, true);
}

bool VellProfileTPanel::onCommand(ovEvent& event) {
    if (event.commandId != kEditTextId || host() == nullptr) return false;
    ProfileT* character = currentCharacter();
    TextBlock* block = character != nullptr ? character->textBlock() : nullptr;
    if (block == nullptr) return false;
    host()->editTextBlock(block);
    host()->refreshPreview();
    return true;
}
