#pragma once

#include "panels/text/VellTextDialogUIState.h"
#include "text/TextAttr.h"
#include "toolkit/ovTabbedWindow.h"

#include <array>
#include <memory>
#include <string>

class ovButton;
class ovCaption;
class ovCheckbox;
class ovEditField;
class ovMenu;
class VellFontMenu;
class ovPictureButton;
class ovScrollbar;
class ovScrollButton;
class ovWidthMarker;
class SceneX;
class TextBlock;
class VellFontPane;
class VellTextEdit;

// The "3D Text" window: the font pane on the left; on the right the attribute rows, the alignment buttons, the
// block options, OK and Cancel, the width marker and the text editor. The caller runs it in a modal loop over a
// block of the scene and reads its answers after the loop. The window edits the editor's own copy of the text;
// OK writes the typed text into the block only once every question of OK was answered, and the caller's text
// command builds the characters as one undo step. Cancel leaves the block as it was.
class VellTextDialog : public ovTabbedWindow {
public:
    // Command ids.
    static constexpr int kOk = 1;
    static constexpr int kCancel = 2;
    static constexpr int kRebuildAllBox = 3;
    static constexpr int kFontMenu = 4;
    static constexpr int kAlignLeft = 5; // .. 9 for the five alignments
    static constexpr int kCenterBlockBox = 11;
    static constexpr int kWhitespaceBox = 12;
    static constexpr int kPreviewsBox = 13;
    static constexpr int kSizeField = 14; // the fields are 14, 16 .. 26, their preset menus one above
    static constexpr int kAddFavorite = 28;
    static constexpr int kWidthMarker = 29;
    static constexpr int kEditor = 30;
    static constexpr int kHorizontalBar = 31;
    static constexpr int kVerticalBar = 32;
    static constexpr int kFontPane = 34;
    static constexpr int kRowCount = 7;
    // The value of a preset item that stands for 0, and the automatic leading.
    static constexpr int kZeroPreset = -25000;
    static constexpr int kAutoLeading = -1000;
    static constexpr int kStartSize = 72;
    static constexpr int kSmallestWarnedSize = 60;

    VellTextDialog(const ovRect& bounds, const char* title, TextBlock* block, int left, int top, const char* fontName,
                   const double* origin, bool textOnly, bool buildOption, void* further,
                   const VellTextDialogServices& services);
    ~VellTextDialog() override;

    void setTextBlock(TextBlock* block, const char* fontName);
    bool substituteMissingFonts();
    void syncFromLastCharacter();
    bool isCenterTextBlockChecked() const;
    void setCenterTextBlockChecked(bool on);
    bool isRebuildAllChecked() const;
    void setRebuildAllChecked(bool on);
    bool isCreateWhitespaceChecked() const;
    void setCreateWhitespaceChecked(bool on);
    // The block option the window never creates: reading gives false, setting does nothing.
    bool isLockBaselineChecked() const { return false; }
    void setLockBaselineChecked(bool) {}

    // The answers after the loop.
    bool accepted() const { return state_.accepted; }
    bool resetTweaks() const { return state_.resetTweaks; }
    bool centreChanged() const { return state_.centreChanged; }
    TextBlock* block() const { return block_; }
    // The block as it was when the window opened, for the caller's change test.
    TextBlock* savedCopy() const { return saved_.get(); }
    const VellTextDialogUIState& state() const { return state_; }

    // The text editor's private scrap: a copy of the characters last copied, with its two values; taken over
    // from the previous window and handed back when this one closes.
    struct ScrapValues {
        int values[2] = {0, -1};
    };
    void setEditorScrap(std::unique_ptr<TextBlock> scrap, const ScrapValues& values);
    std::unique_ptr<TextBlock> takeEditorScrap();
    const ScrapValues& editorScrapValues() const { return scrapValues_; }
    TextBlock* editorScrap() const { return editorScrap_.get(); }
    // What the caller gave and the window keeps without using it.
    const double* origin() const { return origin_; }
    void* further() const { return further_; }
    // The scene a scrap handed to the window lives in while the window's caller has not taken it.
    SceneX* scrapScene();

    // The parts, for the caller's scrap and for tests.
    VellTextEdit* editor() const { return editor_.get(); }
    VellFontPane* fontPane() const { return pane_.get(); }
    VellFontMenu* fontMenu() const { return fontMenu_.get(); }
    const char* fontCaptionText() const;
    std::string fieldText(int fieldId) const;
    bool isAlignmentPressed(int alignment) const;
    const TextAttr& currentAttribute() const { return current_; }
    // Types a value into a row's field and confirms it, as the user does.
    void enterFieldValue(int fieldId, const char* text);
    // Chooses a preset of a row's menu, by its item value.
    void choosePreset(int menuId, int value);

    const char* className() const override { return "VellTextDialog"; }
    bool onCommand(ovEvent& event) override;
    bool onPaint(ovEvent& event) override;
    bool onSize(ovEvent& event) override;
    bool onMouseDown(ovEvent&) override { return false; }
    bool onMouseMove(ovEvent&) override { return false; }
    bool onMouseUp(ovEvent& event) override;
    bool onKeyDown(ovEvent& event) override;
    // The window itself never keeps the keyboard: typing belongs to the editor.
    void onFocusGained() override;
    void resetState() override;

private:
    struct ValueRow {
        std::unique_ptr<ovCaption> caption;
        std::unique_ptr<ovEditField> field;
        std::unique_ptr<ovScrollButton> step; // holds the field: it goes first
        std::unique_ptr<ovMenu> presets;
    };

    void buildControls();
    void buildValueRows();
    void layout(int width, int height);
    void place(ovWindow& control, int offset, int y, int width, int height);
    void focusEditor();
    // The window's modal messages, with the font pane told before and after each.
    int modalAlert(const char* text, const char* first, const char* second, const char* third);
    void modalMessage(const char* text);
    bool modalPrompt(const char* title, const char* question, char* text);
    void setAlignmentButtons(int alignment);
    void refreshFromSelection();
    void showFontOfSelection();
    // The font menu's item for an attribute: the favourite that styles as it does, else its font's entry.
    int menuItemOf(const TextAttr& attribute) const;
    void updateScrollBars(bool keepCaretInView);
    void followFontMenu();
    void chooseFont(int value);
    void applyField(int fieldId);
    void applyPreset(int menuId, int value);
    void applyFavorite(int index);
    void addFavorite();
    void refreshFontMenu();
    // The font menu and the pane select item n of the font list (0: none).
    void selectFontItem(int item);
    void editorNotified(int value);
    void paneNotified(int value);
    // OK: the questions on copies first, then the block is written.
    void accept();
    bool askSizeWarning();
    bool askVariables(std::string* expanded);
    bool askTweaks();
    void writeBlock();
    void cancel();
    void close();
    void showMissingFonts();

    VellTextDialogServices services_;
    VellTextDialogUIState state_;
    TextBlock* block_ = nullptr;
    std::unique_ptr<SceneX> savedScene_;
    std::unique_ptr<TextBlock> saved_;
    TextAttr current_;
    double origin_[3] = {0, 0, 0};
    void* further_ = nullptr;
    bool forwardingKey_ = false;
    std::unique_ptr<SceneX> scrapScene_;
    std::unique_ptr<TextBlock> editorScrap_;
    ScrapValues scrapValues_;

    std::unique_ptr<VellFontMenu> fontMenu_;
    std::unique_ptr<ovCaption> fontCaption_;
    std::array<std::unique_ptr<ovPictureButton>, 5> alignButtons_;
    std::unique_ptr<ovCheckbox> previewsBox_;
    std::unique_ptr<ovCheckbox> centerBox_;
    std::unique_ptr<ovCheckbox> whitespaceBox_;
    std::array<ValueRow, kRowCount> rows_;
    std::unique_ptr<ovButton> favoriteButton_;
    std::unique_ptr<ovButton> okButton_;
    std::unique_ptr<ovButton> cancelButton_;
    std::unique_ptr<ovCheckbox> rebuildAllBox_;
    std::unique_ptr<ovWidthMarker> widthMarker_;
    std::unique_ptr<VellTextEdit> editor_;
    std::unique_ptr<ovScrollbar> verticalBar_;
    std::unique_ptr<ovScrollbar> horizontalBar_;
    std::unique_ptr<VellFontPane> pane_;
    // The controls placed from the pane's right edge, with their offsets.
    struct Placed {
        ovWindow* control;
        int offset, y, width, height;
    };
    std::vector<Placed> placed_;
};
