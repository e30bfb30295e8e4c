// VellTextEdit: the blocks it keeps, its undo stack, typing, the clipboards and the attribute setters.
#include "views/VellTextEdit.h"

#include "document/UndoHistory.h"
#include "platform/win/WinClipboard.h"
#include "platform/win/WinUser.h"
#include "scene/SceneX.h"
#include "text/InstalledFontList.h"
#include "text/TextChar.h"
#include "views/TextBlockLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Edits a working copy of a text block that lives in the editor's own scratch scene. Typing and
// paste go through insertCharacter, which replaces the selection and gives the new character a
// link derived from its neighbour. Attribute setters record a state first where they need one,
// then change the selected characters and the typing attribute through changeRange, while query
// reads values back for display. undo and redo swap the present state with a stored one, so the
// same list serves both directions. The private clipboard keeps attributes that the plain system
// text cannot carry.
constexpr int kReturn = 13;
constexpr int kLineFeed = 10;
// The link of a character inserted into an empty block: there is nothing before it.
constexpr int kNoLinkBefore = -1;
// Inserted characters get links at or below this, so they never name an existing glyph.
constexpr int kInsertedLinkBase = -100;

std::u16string utf16Of(const std::string& utf8) {
    std::u16string out;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte tells how many continuation bytes follow, and the mask keeps its payload
        // bits. E2 82 AC has two: 2, then 0x82, then 0x20AC.
        const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        size_t k = 1;
        // Also bounded by the end of the string, so a sequence cut short is decoded from the bytes
        // there are.
        for (; k <= size_t(extra) && i + k < utf8.size(); ++k) code = code << 6 | (utf8[i + k] & 0x3F);
        i += k;
        // A character code here is a single 16-bit unit, so a code point above 0xFFFF becomes one
        // question mark rather than a surrogate pair.
        out.push_back(code > 0xFFFF ? u'?' : char16_t(code));
    }
    return out;
}

std::string utf8Of(const std::u16string& text) {
    std::string out;
    for (char16_t c : text) {
        if (c < 0x80) {
            out.push_back(char(c));
        } else if (c < 0x800) {
            // The shift binds tighter than the bitwise or: 0xE9 gives C3 A9. In the three-byte
            // case 0x20AC gives E2 82 AC.
            out.push_back(char(0xC0 | c >> 6));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else {
            out.push_back(char(0xE0 | c >> 12));
            out.push_back(char(0x80 | (c >> 6 & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// The text the editor starts from: the typed text the block names as its editor block; a block whose editor block
// holds nothing (its text was set without the editor) is edited from its own characters.
TextBlock* typedTextOf(TextBlock* block) {
    if (block == nullptr) return nullptr;
    TextBlock* editor = block->editorBlock();
    // When both blocks are empty the editor block is still the one chosen.
    return editor && (editor->charCount() > 0 || block->charCount() == 0) ? editor : block;
}

} // namespace

VellTextEdit::VellTextEdit(const ovRect& rect, ovWindow* parent, int id, int maxWidth, TextBlock* textBlock,
                           const TextAttr& defaultAttr)
    : ovControl(rect, parent, "", id), scratch_(std::make_unique<SceneX>("__TempVellTextBlock scene")),
      maxWidth_(maxWidth) {
    create();
    defaultAttr_.assign(defaultAttr);
    TextBlock* source = typedTextOf(textBlock);
    if (source) source->renumberChars();
    block_ = source ? copyOfBlock(*source, "__TempVellTextBlock", true)
                    : std::make_unique<TextBlock>(scratch_.get(), "__TempVellTextBlock");
    block_->setMaxWidth(maxWidth_);
    // The caret starts after the last character, and typing continues with that character's
    // attributes; empty text starts with the defaults.
    selStart_ = count();
    typing_.assign(count() > 0 && block_->attributeOf(count() - 1) ? *block_->attributeOf(count() - 1) : defaultAttr_);
    if (textBlock) block_->lines() = textBlock->lines();
    lastBlink_ = GetTickCount();
    // Passing null keeps the block built above and just empties the history and clipboard and
    // records the first state.
    resetForBlock(nullptr);
}

VellTextEdit::~VellTextEdit() {
    clear();
}

std::unique_ptr<TextBlock> VellTextEdit::copyOfBlock(const TextBlock& source, const char* name, bool withFonts) {
    // makeUniqueName is given a writable buffer. Working text, undo states and scrap copies share
    // the scratch scene and repeat the same base names, so the name is made unique before the
    // block is created.
    char unique[256];
    std::snprintf(unique, sizeof unique, "%s", name);
    scratch_->makeUniqueName(unique);
    auto copy = std::make_unique<TextBlock>(scratch_.get(), unique);
    if (withFonts)
        copy->copyWithFonts(source);
    else
        copy->copyFrom(source);
    return copy;
}

void VellTextEdit::resetForBlock(TextBlock* textBlock) {
    states_.clear();
    position_ = -1;
    scrap_ = PrivateClipboard{};
    systemCopy_.clear();
    if (textBlock) {
        TextBlock* source = typedTextOf(textBlock);
        source->renumberChars();
        block_ = copyOfBlock(*source, "__Temp_Vell_TextBlock", true);
        block_->setMaxWidth(maxWidth_);
        // The caret stays where it was if the new text is long enough, otherwise it moves to the
        // end.
        selStart_ = std::min(selStart_, count());
        selLength_ = 0;
    }
    recordState(true);
}

// Releases the states and the working block while scratch_, the scene they were created in, is
// still alive.
void VellTextEdit::clear() {
    states_.clear();
    position_ = -1;
    block_.reset();
}

void VellTextEdit::selectAll() {
    selStart_ = 0;
    selLength_ = count();
}

void VellTextEdit::setMaxWidth(int width, bool recordUndo) {
    // Recorded before maxWidth_ changes, so the state holds the old width. The text is not copied,
    // as it does not change.
    if (recordUndo) recordState(false);
    maxWidth_ = width;
    if (block_) block_->setMaxWidth(width);
    refresh();
}

void VellTextEdit::setUndoLimit(int numberUndos) {
    // No limit would keep a whole copy of the text for every word typed: 0 keeps what the scene's undo ring may.
    undoLimit_ = numberUndos <= 0 ? UndoHistory::kMostSteps : std::min(numberUndos, UndoHistory::kMostSteps);
}

void VellTextEdit::setScroll(int x, int y) {
    scrollX_ = x;
    scrollY_ = y;
    refresh();
}

// Undo.

std::unique_ptr<VellTextEdit::EditState> VellTextEdit::presentState(bool withText) {
    auto state = std::make_unique<EditState>();
    if (withText && block_) state->text = copyOfBlock(*block_, "__Vell_State_Block", false);
    state->typing.assign(typing_);
    state->selStart = selStart_;
    state->selLength = selLength_;
    state->maxWidth = maxWidth_;
    return state;
}

// States up to position_ can be undone and those after it redone, so a new record first discards
// the redo part. At the limit the oldest is dropped: with a limit of 3 and three states, the new
// one lands in slot 2 and position_ stays 2.
void VellTextEdit::recordState(bool withText) {
    states_.resize(size_t(position_ + 1));
    if (int(states_.size()) >= undoLimit_ && !states_.empty()) states_.erase(states_.begin());
    states_.push_back(presentState(withText));
    position_ = int(states_.size()) - 1;
}

void VellTextEdit::restoreState(const EditState& state) {
    // A state without text leaves the characters alone. Text is restored before the selection
    // because count(), used for the clamps, depends on it.
    if (state.text && block_) block_->copyFrom(*state.text);
    typing_.assign(state.typing);
    selStart_ = std::clamp(state.selStart, 0, count());
    selLength_ = std::clamp(state.selLength, 0, count() - selStart_);
    maxWidth_ = state.maxWidth;
    if (block_) block_->setMaxWidth(maxWidth_);
}

void VellTextEdit::undo() {
    if (position_ < 0) return;
    std::unique_ptr<EditState>& current = states_[size_t(position_)];
    // The present state is taken before the restore overwrites it, and with text only if the
    // stored one has text. It then goes into the same slot: undoing from B to A leaves B there,
    // and redo swaps them back.
    std::unique_ptr<EditState> present = presentState(current->text != nullptr);
    restoreState(*current);
    current = std::move(present);
    --position_;
    refresh();
    notify(kMoved);
}

void VellTextEdit::redo() {
    // The slot just after position_ holds what the last undo replaced; without one there is
    // nothing to redo.
    if (position_ + 1 >= int(states_.size())) return;
    std::unique_ptr<EditState>& next = states_[size_t(position_ + 1)];
    std::unique_ptr<EditState> present = presentState(next->text != nullptr);
    restoreState(*next);
    next = std::move(present);
    ++position_;
    refresh();
    notify(kMoved);
}

// Editing.

int VellTextEdit::insertionLink() const {
    if (count() == 0) return kNoLinkBefore;
    if (selLength_ > 0 || selStart_ == 0) return block_->charAt(selStart_)->origIndex;
    return block_->charAt(selStart_ - 1)->origIndex;
}

void VellTextEdit::deleteSelection() {
    if (selLength_ <= 0) return;
    block_->deleteRange(selStart_, selLength_);
    selLength_ = 0;
}

void VellTextEdit::insertCharacter(uint16_t code, const TextAttr& attr, bool ownRun, int link) {
    deleteSelection();
    const bool afterReturn = selStart_ > 0 && codeAt(selStart_ - 1) == kReturn;
    // A character following a return starts a run of its own, whatever the caller asked for,
    // unless it is itself a return.
    block_->insertChar(selStart_, code, attr, ownRun || (code != kReturn && afterReturn));
    TextChar* inserted = block_->charAt(selStart_);
    // A link from an existing glyph is mapped below the base: 4 becomes -104. A character typed
    // after that one finds -104 and keeps it, so a typed stretch still leads back to glyph 4.
    inserted->origIndex = link < -1 ? link : kInsertedLinkBase - link;
    ++selStart_;
}

void VellTextEdit::typeCharacter(uint16_t code) {
    const int link = insertionLink();
    insertCharacter(code, typing_, code == kReturn, link);
}

void VellTextEdit::takeTypingAttribute(int index) {
    if (count() == 0) return;
    // The index is clamped, so a caret position at the end of the text reads the last character.
    const TextAttr* attr = block_->attributeOf(std::clamp(index, 0, count() - 1));
    if (attr) typing_.assign(*attr);
}

std::u16string VellTextEdit::selectedText() const {
    std::u16string text;
    for (int k = selStart_; k < selStart_ + selLength_; ++k) {
        const int code = codeAt(k);
        text.push_back(code == kReturn ? u'\n' : char16_t(code));
    }
    return text;
}

void VellTextEdit::copySelection() {
    // The whole block is copied along with the range; paste picks the characters out by start and
    // length.
    scrap_.block = copyOfBlock(*block_, "__TempVellTextBlockPrivateScrap", false);
    scrap_.start = selStart_;
    scrap_.length = selLength_;
    // Other programs get the plain text; the private copy keeps the attributes for this editor.
    if (selLength_ > 0) {
        systemCopy_ = utf8Of(selectedText());
        // If the system clipboard refuses the text, the remembered string is cleared so that paste
        // does not take other clipboard text for this copy.
        if (!kinemora::win::putClipboardUtf8Text(systemCopy_)) systemCopy_.clear();
    }
}

void VellTextEdit::paste() {
    recordState(true);
    // One link is taken while the selection still exists and is used for the whole pasted text.
    const int link = insertionLink();
    std::string utf8;
    const bool hasSystemText = kinemora::win::clipboardUtf8Text(utf8) && !utf8.empty();
    // The private copy only while the system clipboard still holds what it put there: text copied since in
    // another program (or another field) is newer.
    const bool ownCopy = !hasSystemText || (!systemCopy_.empty() && utf8 == systemCopy_);
    const bool usePrivate = scrap_.block && scrap_.length > 0 && ownCopy;
    // With nothing to paste the selection is left in place.
    if (usePrivate || hasSystemText) deleteSelection();
    if (usePrivate) {
        const TextBlock& scrap = *scrap_.block;
        const int end = std::min(scrap_.start + scrap_.length, scrap.charCount());
        for (int k = std::max(scrap_.start, 0); k < end; ++k) {
            const TextAttr* attr = scrap.attributeOf(k);
            // The typing attribute follows the pasted characters, so typing afterwards continues
            // in the style of the last one.
            if (attr) typing_.assign(*attr);
            insertCharacter(scrap.charAt(k)->code, typing_, false, link);
        }
    } else if (hasSystemText) {
        for (char16_t c : utf16Of(utf8)) {
            if (c == 0) break;
            // Line feeds turn into the return code the block uses, the reverse of what
            // selectedText does.
            insertCharacter(c == kLineFeed || c == kReturn ? kReturn : c, typing_, false, link);
        }
    }
    refresh();
}

VellTextEdit::PrivateClipboard VellTextEdit::savePrivateClipboard() {
    PrivateClipboard out;
    if (scrap_.block) out.block = copyOfBlock(*scrap_.block, "__TempVellTextBlockPrivateScrap", false);
    out.start = scrap_.start;
    out.length = scrap_.length;
    return out;
}

void VellTextEdit::loadPrivateClipboard(PrivateClipboard clipboard) {
    // Copied instead of taken over, so the kept block belongs to this editor's scratch scene and
    // not to that of the editor that saved it.
    scrap_.block = clipboard.block ? copyOfBlock(*clipboard.block, "__TempVellTextBlockPrivateScrap", false) : nullptr;
    scrap_.start = clipboard.start;
    scrap_.length = scrap_.block ? std::clamp(clipboard.length, 0, scrap_.block->charCount()) : 0;
}

// Attributes.

template <typename Change>
void VellTextEdit::changeRange(int first, int length, Change change, bool touchFont) {
    if (length > 0) {
        // Neighbouring characters can share one attribute object, so the range is separated first;
        // otherwise the change would reach characters outside it.
        block_->isolateRange(first, length);
        std::vector<TextAttr*> changed;
        for (int k = first; k < first + length; ++k) {
            TextAttr* attr = block_->attributeOf(k);
            // Set before the duplicate test below, so characters that share an already changed
            // attribute are marked too.
            if (touchFont) block_->charAt(k)->isNew = true;
            // A shared attribute is changed once, which spares repeated font work.
            if (attr == nullptr || std::find(changed.begin(), changed.end(), attr) != changed.end()) continue;
            changed.push_back(attr);
            change(*attr);
        }
    }
    // Applies even when the range is empty, so a setter used with a bare caret affects the next
    // typed character.
    change(typing_);
    refresh();
}

template <typename Change>
void VellTextEdit::changeSelection(Change change, bool touchFont) {
    if (!block_) return;
    changeRange(selStart_, selLength_, change, touchFont);
}

template <typename Change>
void VellTextEdit::changeSelectionOrBefore(Change change) {
    if (!block_) return;
    if (selLength_ > 0)
        changeRange(selStart_, selLength_, change, false);
    else
        changeRange(selStart_ - 1, selStart_ > 0 ? 1 : 0, change, false);
}

void VellTextEdit::setAttributes(const TextAttr& attr) {
    recordState(true);
    changeSelection(
        [&attr](TextAttr& target) {
            const int kept = target.alignment;
            target.assign(attr);
            // An alignment of -1 in the incoming attribute means to keep what the target has, so
            // it is saved before assign overwrites it.
            if (attr.alignment == -1) target.alignment = kept;
            // A font that is not found gives a negative index, which becomes 0. The em width is
            // measured last, once name and index are in place.
            target.fontIndex = std::max(0, InstalledFontList::findFont(target.fontName()));
            target.emWidth = target.measureEmWidth();
        },
        true);
}

void VellTextEdit::setFontName(const char* name) {
    if (name == nullptr) return;
    if (std::string(name) != typing_.fontName()) recordState(true);
    changeSelection(
        [name](TextAttr& target) {
            target.setFontName(name);
            target.fontIndex = std::max(0, InstalledFontList::findFont(name));
            target.emWidth = target.measureEmWidth();
        },
        true);
}

void VellTextEdit::setAlignment(int alignment) {
    if (!block_) return;
    recordState(true);
    // Every paragraph the selection touches, whole.
    int first = 0, end = 0, ignored = 0;
    block_->paragraphBounds(selStart_, &first, &ignored);
    block_->paragraphBounds(selStart_ + selLength_, &ignored, &end);
    // For "ab", return, "cd" with the caret at 1, the bounds are 0 and 2, and this step takes in
    // the return, giving the range 0 to 3.
    if (end < count()) ++end; // the paragraph's return
    changeRange(
        first, end - first, [alignment](TextAttr& target) { target.alignment = alignment; }, false);
}

void VellTextEdit::setSize(double size) {
    recordState(true);
    changeSelection(
        [size](TextAttr& target) {
            target.size = size;
            // The font is rebuilt after the new size is stored.
            target.rebuildFont();
        },
        false);
}

void VellTextEdit::setLeading(double leading) {
    recordState(true);
    // Zero or less selects automatic leading, and small positive values are raised: 0.05 is stored
    // as 0.1.
    const double stored = leading <= 0 ? TextAttr::kAutomaticLeading : std::max(leading, 0.1);
    changeSelectionOrBefore([stored](TextAttr& target) { target.leading = stored; });
    typing_.leading = leading;
}

void VellTextEdit::setSpacing(double spacing) {
    recordState(true);
    changeSelectionOrBefore([spacing](TextAttr& target) { target.spacing = spacing; });
}

void VellTextEdit::setKerning(double kerning) {
    recordState(true);
    changeSelectionOrBefore([kerning](TextAttr& target) { target.kerning = kerning; });
}

void VellTextEdit::setWidthScale(double scale) {
    recordState(true);
    changeSelection([scale](TextAttr& target) { target.widthScale = scale; }, false);
}

void VellTextEdit::setHeightScale(double scale) {
    recordState(true);
    changeSelection([scale](TextAttr& target) { target.heightScale = scale; }, false);
}

void VellTextEdit::setBaseShift(double shift) {
    recordState(true);
    changeSelection([shift](TextAttr& target) { target.baseShift = shift; }, false);
}

template <typename Read>
VellTextEdit::SharedValue VellTextEdit::query(Read read) const {
    SharedValue result;
    // Without a selection the answer is what the next typed character would get.
    if (!block_ || selLength_ == 0) {
        result.value = read(typing_);
        return result;
    }
    for (int k = selStart_; k < selStart_ + selLength_; ++k) {
        const TextAttr* attr = block_->attributeOf(k);
        const double value = read(attr ? *attr : defaultAttr_);
        // The value stays that of the first selected character: sizes 12, 12 and 18 give 12 with
        // shared set to false.
        if (k == selStart_)
            result.value = value;
        else if (value != result.value)
            result.shared = false;
    }
    return result;
}

VellTextEdit::SharedValue VellTextEdit::fontIndex() const {
    // Looked up by name rather than read from the stored index; a font that is not installed
    // reports 0.
    return query([](const TextAttr& a) { return double(std::max(0, InstalledFontList::findFont(a.fontName()))); });
}
VellTextEdit::SharedValue VellTextEdit::alignment() const {
    return query([](const TextAttr& a) { return double(a.alignment); });
}
VellTextEdit::SharedValue VellTextEdit::size() const {
    return query([](const TextAttr& a) { return a.size; });
}
VellTextEdit::SharedValue VellTextEdit::leading() const {
    // Reads the leading meant for display, since the stored field may hold the marker for
    // automatic leading.
    return query([](const TextAttr& a) { return a.displayLeading(); });
}
VellTextEdit::SharedValue VellTextEdit::spacing() const {
    return query([](const TextAttr& a) { return a.spacing; });
}
VellTextEdit::SharedValue VellTextEdit::widthScale() const {
    return query([](const TextAttr& a) { return a.widthScale; });
}
VellTextEdit::SharedValue VellTextEdit::heightScale() const {
    return query([](const TextAttr& a) { return a.heightScale; });
}
VellTextEdit::SharedValue VellTextEdit::baseShift() const {
    return query([](const TextAttr& a) { return a.baseShift; });
}
VellTextEdit::SharedValue VellTextEdit::kerning() const {
    return query([](const TextAttr& a) { return a.kerning; });
}

int VellTextEdit::maxLineWidth() const {
    // The leading colons select the free function; without them the name would find this method.
    return ::maxLineWidth(lines_);
}

int VellTextEdit::textHeight() const {
    return ::textHeight(lines_);
}

void VellTextEdit::notify(int value) {
    notifyOwner(value, kNotifyKind);
}
