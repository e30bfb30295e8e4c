#pragma once

#include "foundation/DynArray.h"
#include "platform/win/WinTypes.h"
#include "text/TextAttr.h"
#include "text/TextBlock.h"
#include "toolkit/ovControl.h"
#include "views/GlyphMetrics.h"

#include <memory>
#include <string>
#include <vector>

class SceneX;

// The text editing control of the 3D Text window. It edits a private copy of a 3D text object's block, with
// mixed fonts and attributes, laid out exactly as the 3D glyphs will be: a caret and a selection, a width marker,
// a private clipboard that keeps the attributes (the plain text goes to the system clipboard too), and its own undo
// stack. Every character carries the index it had when editing began (its link), so that the window can match the
// edited characters to the glyph objects that exist. The owner hears of changes through its command handler.
class VellTextEdit : public ovControl {
public:
    // Notification values (command kind 21, the control's id).
    static constexpr int kChanged = 12345;       // after a handled key: text, caret or attributes may have changed
    static constexpr int kMoved = 0;             // after a click, a drag step, a double click, undo and redo
    static constexpr int kApply = -1;            // Ctrl+Return or a line feed
    static constexpr int kCancel = -1234567;     // Escape
    static constexpr int kFontList = -1234565;   // Ctrl+F
    static constexpr int kApplyKey = -1234566;   // Ctrl+J
    static constexpr int kFontEntry1 = -1234564; // Ctrl+1 .. Ctrl+5: kFontEntry1 + 0 .. 4
    // The undo stack's size when the preference does not say.
    static constexpr int kDefaultUndos = 50;
    // The caret blinks at this pace while nothing happens.
    static constexpr DWORD kBlinkMilliseconds = 400;

    // Edits a copy of the text the block names as its editor block (the block itself when it names none); the
    // default attribute stands in for an empty block's. Throws when a block cannot be made.
    VellTextEdit(const ovRect& rect, ovWindow* parent, int id, int maxWidth, TextBlock* textBlock,
                 const TextAttr& defaultAttr);
    ~VellTextEdit() override;

    // Drops every undo state and the private clipboard; with a block, edits a copy of its text from now on.
    // Records the first undo state.
    void resetForBlock(TextBlock* textBlock);
    // Drops every undo state and the edited block.
    void clear();
    TextBlock* textBlock() const { return block_.get(); }
    void selectAll();
    void setMaxWidth(int width, bool recordUndo);
    int maxWidth() const { return maxWidth_; }
    // The most undo states kept (the NumberUndos preference); 0 keeps as many as the scene's undo ring may.
    void setUndoLimit(int numberUndos);
    void setScroll(int x, int y);

    // Attribute setters: each records an undo state, changes the selected characters and the typing attribute.
    void setAttributes(const TextAttr& attr);
    void setFontName(const char* name);
    void setAlignment(int alignment);
    void setSize(double size);
    void setLeading(double leading);
    void setSpacing(double spacing);
    void setKerning(double kerning);
    void setWidthScale(double scale);
    void setHeightScale(double scale);
    void setBaseShift(double shift);

    // The value the selected characters have and whether they all share it; without a selection the typing
    // attribute's. Leading is the effective leading, negative when automatic.
    struct SharedValue {
        double value = 0;
        bool shared = true;
    };
    SharedValue fontIndex() const;
    SharedValue alignment() const;
    SharedValue size() const;
    SharedValue leading() const;
    SharedValue spacing() const;
    SharedValue widthScale() const;
    SharedValue heightScale() const;
    SharedValue baseShift() const;
    SharedValue kerning() const;

    struct Caret {
        int x = 0, y = 0, height = 0;
    };
    Caret caretPosition() const { return {caretX_, caretY_, caretHeight_}; }
    int maxLineWidth() const;
    int textHeight() const;

    void undo();
    void redo();

    // The private clipboard, handed to the object manager between two openings of the window and back.
    struct PrivateClipboard {
        std::unique_ptr<TextBlock> block;
        int start = 0;
        int length = 0;
    };
    PrivateClipboard savePrivateClipboard();
    void loadPrivateClipboard(PrivateClipboard clipboard);

    // The key handling behind onKeyDown, with the modifier keys held; false for keys left to the owner.
    struct Modifiers {
        bool shift = false;
        bool alt = false;
        bool control = false;
    };
    bool handleKey(int code, const Modifiers& held);
    // Toggles the caret when the blink time has passed since the last change; now is the tick count.
    void blinkCaret(DWORD now);
    // Lays the text out as a paint does (lines, caret) without drawing.
    void updateLayout();

    int selectionStart() const { return selStart_; }
    int selectionLength() const { return selLength_; }
    bool caretAtEnd() const { return caretAtEnd_; }
    bool isCaretVisible() const { return caretVisible_; }
    bool isFocused() const { return focused_; }
    int undoStateCount() const { return int(states_.size()); }
    int undoPosition() const { return position_; }
    const TextAttr& typingAttribute() const { return typing_; }
    const DynArray<TextLine>& lines() const { return lines_; }

    const char* className() const override { return "VellTextEdit"; }
    bool onPaint(ovEvent& event) override;
    bool onDoubleClick(ovEvent& event) override;
    bool onMouseDown(ovEvent& event) override;
    void onFocusGained() override;
    void onFocusLost() override;
    bool onMouseUp(ovEvent& event) override;
    bool onMouseMove(ovEvent& event) override;
    void onMouseEnter(void*) override {}
    void onMouseLeave(void*) override {}
    bool onKeyDown(ovEvent& event) override;
    void onIdle() override;

private:
    struct EditState {
        std::unique_ptr<TextBlock> text; // none for a state that only records the caret
        TextAttr typing;
        int selStart = 0;
        int selLength = 0;
        int maxWidth = 0;
    };

    // Blocks and undo.
    // A copy in the editor's own scene; the fonts only for the block that is measured.
    std::unique_ptr<TextBlock> copyOfBlock(const TextBlock& source, const char* name, bool withFonts);
    void recordState(bool withText);
    std::unique_ptr<EditState> presentState(bool withText);
    void restoreState(const EditState& state);

    // Editing.
    int count() const { return block_ ? block_->charCount() : 0; }
    int codeAt(int index) const { return block_->charAt(index)->code; }
    int caretIndex() const { return caretAtEnd_ ? selStart_ + selLength_ : selStart_; }
    int insertionLink() const;
    void deleteSelection();
    void insertCharacter(uint16_t code, const TextAttr& attr, bool ownRun, int link);
    void typeCharacter(uint16_t code);
    void copySelection();
    void paste();
    void takeTypingAttribute(int index);
    std::u16string selectedText() const;

    // Keys.
    bool handleNavigation(int code, const Modifiers& held);
    bool handleAltArrow(int code, const Modifiers& held);
    void moveCaretTo(int target, bool extend);
    int lineOf(int index) const;
    int lineEnd(int line) const;
    double caretXOf(int index) const;
    int positionAbove(int from) const;
    int positionBelow(int from) const;

    // Attributes.
    template <typename Change>
    void changeRange(int first, int length, Change change, bool touchFont);
    template <typename Change>
    void changeSelection(Change change, bool touchFont);
    template <typename Change>
    void changeSelectionOrBefore(Change change);
    template <typename Read>
    SharedValue query(Read read) const;

    // Mouse.
    int hitPosition(int x, int y, bool dragMode) const;
    void notify(int value);

    // Painting.
    void layoutForPaint(HDC dc);

    std::unique_ptr<SceneX> scratch_;
    std::unique_ptr<TextBlock> block_;
    int maxWidth_ = 0;
    bool focused_ = true;
    bool caretVisible_ = true;
    DWORD lastBlink_ = 0;
    TextAttr typing_;
    TextAttr defaultAttr_;
    int selStart_ = 0;
    int selLength_ = 0;
    bool caretAtEnd_ = true;
    int caretX_ = 0, caretY_ = 0, caretHeight_ = 0, caretLine_ = 0;
    int scrollX_ = 0, scrollY_ = 0;
    DynArray<TextLine> lines_{0, 10};
    GlyphFontShelf fonts_;
    int pressX_ = 0, pressY_ = 0, anchor_ = 0, anchorEnd_ = 0;
    bool mousePressed_ = false;
    PrivateClipboard scrap_;
    // What copy put on the system clipboard: while the clipboard still holds it, paste takes the private copy.
    std::string systemCopy_;
    std::vector<std::unique_ptr<EditState>> states_;
    int position_ = -1;
    int undoLimit_ = kDefaultUndos;
};
