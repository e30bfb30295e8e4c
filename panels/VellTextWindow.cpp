/*
 * Edits a dialog's text block in a modal window and carries the outcome back into the dialog.
 * run() keeps the window on its stack and stays in the modal loop until close() calls ovQuit().
 * Button commands and editor notifications meet in onCommand(), which sends OK through apply() and
 * Cancel straight to close(). The typed text reaches the block only in apply(), while the editor's
 * private clipboard is handed back either way.
 */
#include "panels/VellTextWindow.h"

#include "panels/text/TextBlockFonts.h"
#include "panels/VellTextDialog.h"
#include "text/InstalledFontList.h"
#include "text/TextAttr.h"
#include "text/TextBlock.h"
#include "text/TextChar.h"
#include "toolkit/ovButton.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMessageLoop.h"
#include "views/VellTextEdit.h"

#include <algorithm>

namespace {

constexpr int kMargin = 10;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 24;
constexpr int kSmallest = 240;

// Leaves a strip below the editor for the buttons: a 400 by 300 window gives (10, 10, 390, 256),
// and the buttons start at 266. Windows under 240 by 120 are laid out as if they had that size.
ovRect editorRect(const ovRect& window) {
    const int width = std::max(window.width(), kSmallest), height = std::max(window.height(), kSmallest / 2);
    return ovRect(kMargin, kMargin, width - kMargin, height - 2 * kMargin - kButtonHeight);
}

// Counts from the right edge: at width 400, place 0 spans 310 to 390 and place 1 spans 220 to 300.
ovRect buttonRect(const ovRect& window, int fromRight) {
    const int width = std::max(window.width(), kSmallest), height = std::max(window.height(), kSmallest / 2);
    const int right = width - kMargin - fromRight * (kButtonWidth + kMargin);
    return ovRect(right - kButtonWidth, height - kMargin - kButtonHeight, right, height - kMargin);
}

// The attribute an empty block is typed in: its first run's, in an installed face.
const TextAttr& typingDefaults(TextBlock* block, TextAttr& fallback) {
    // The window offers the installed faces: the list is read once, when a window first opens.
    InstalledFontList::build(false);
    // The result may be the caller's own fallback, which must therefore outlive the returned
    // reference.
    if (block == nullptr || block->attributeCount() == 0) return fallback;
    checkMissingFonts(block, nullptr, false, true);
    return *block->attributeAt(0);
}

} // namespace

VellTextWindow::VellTextWindow(VellTextDialog& dialog)
    : ovWindow(dialog.rect(), nullptr, "3D Text", {.initiallyVisible = false, .popup = true}), dialog_(dialog) {
    create();
    TextAttr fallback;
    const TextAttr& defaults = typingDefaults(dialog.block(), fallback);
    const ovRect inside = editorRect(dialog.rect());
    editor_ =
        std::make_unique<VellTextEdit>(inside, this, kEditorId, inside.width() - 2 * kMargin, dialog.block(), defaults);
    if (TextBlock* scrap = dialog.editorScrap()) {
        VellTextEdit::PrivateClipboard clipboard;
        // The editor gets its own copy, so the dialog's scrap stays valid whatever happens here;
        // an unset length of -1 becomes 0.
        clipboard.block = std::make_unique<TextBlock>(scrap);
        clipboard.start = dialog.editorScrapValues().values[0];
        clipboard.length = std::max(0, dialog.editorScrapValues().values[1]);
        editor_->loadPrivateClipboard(std::move(clipboard));
    }
    cancel_ = std::make_unique<ovButton>(buttonRect(dialog.rect(), 0), this, "Cancel", kCancelCommand, false, nullptr);
    ok_ = std::make_unique<ovButton>(buttonRect(dialog.rect(), 1), this, "OK", kApplyCommand, false, nullptr);
}

VellTextWindow::~VellTextWindow() {
    // The controls go before the window that holds them.
    ok_.reset();
    cancel_.reset();
    editor_.reset();
}

bool VellTextWindow::onCommand(ovEvent& event) {
    int command = event.commandId;
    if (command == kEditorId) {
        // The editor's notifications; the font list and the value fields it may ask for are still to come.
        if (event.value == VellTextEdit::kApply || event.value == VellTextEdit::kApplyKey)
            command = kApplyCommand;
        else if (event.value == VellTextEdit::kCancel)
            command = kCancelCommand;
        else
            return true;
    }
    if (command == kApplyCommand) {
        apply();
        return true;
    }
    if (command == kCancelCommand) {
        close();
        return true;
    }
    return ovWindow::onCommand(event);
}

// Without a block on both sides nothing is reported as applied, and the window just closes.
void VellTextWindow::apply() {
    if (TextBlock* block = dialog_.block(); block && editor_->textBlock()) {
        replaceTextBlockText(*block, *editor_->textBlock());
        if (TextBlock* typed = block->editorBlock()) replaceTextBlockText(*typed, *editor_->textBlock());
        dialog_.setProducedBlock(block);
        dialog_.setTextApplied(true);
    }
    close();
}

void VellTextWindow::close() {
    VellTextEdit::PrivateClipboard clipboard = editor_->savePrivateClipboard();
    // With nothing on the clipboard, the scrap the dialog already holds is left in place.
    if (clipboard.block) {
        VellTextDialog::ScrapValues values;
        values.values[0] = clipboard.start;
        values.values[1] = clipboard.length;
        // The editor's blocks go with it; the dialog keeps its own copy until its caller takes it.
        auto kept = std::make_unique<TextBlock>(dialog_.scrapScene(), "__TempVellTextBlockPrivateScrap");
        kept->copyWithFonts(*clipboard.block);
        dialog_.setEditorScrap(std::move(kept), values);
    }
    hide();
    ovQuit();
}

void VellTextWindow::run(VellTextDialog& dialog) {
    VellTextWindow window(dialog);
    window.show();
    window.editor()->show();
    ovSetFocus(window.editor());
    window.editor()->focusGained();
    ovRunModalLoop(&window);
}

// The two blocks must be different objects: the target is emptied first, so passing the same one
// twice would lose the text.
void replaceTextBlockText(TextBlock& block, const TextBlock& typed) {
    block.deleteRange(0, block.charCount());
    TextAttr fallback;
    for (int k = 0; k < typed.charCount(); ++k) {
        const TextAttr* attr = typed.attributeOf(k);
        block.insertChar(k, typed.charAt(k)->code, attr ? *attr : fallback, false);
        TextChar* character = block.charAt(k);
        // insertChar() has just set the run index that is valid in this block. assign() brings the
        // typed character's index, which counts in the other block's runs, so the local one is put
        // back afterwards.
        const int run = character->attrIndex;
        character->assign(*typed.charAt(k));
        character->attrIndex = run;
    }
    block.setMaxWidth(typed.maxWidth());
}
