/*
 * Builds a window that edits a text block, with a font list on the left, value fields and buttons
 * on top and a scrolling editor below. Commands from the controls arrive in onCommand, which
 * updates current_, the attribute for new text, and passes the change to the editor. The editor's
 * notifications return through editorNotified, and refreshFromSelection shows the selection's
 * values again. The hidden font menu and the pane share item numbers counted from 1 over one list,
 * so both must be refilled when that list is rebuilt. Construction ends with setTextBlock, whose
 * layout needs the controls in place.
 */
#include "panels/text/VellTextDialog.h"
#include "panels/text/VellFontMenu.h"

#include "document/VellTextManager.h"
#include "panels/text/FontFavoriteStore.h"
#include "panels/text/TextBlockFonts.h"
#include "panels/text/VellFontPane.h"
#include "panels/text/VellTextDialogRows.h"
#include "platform/win/WinConstants.h"
#include "scene/SceneX.h"
#include "text/Font.h"
#include "text/InstalledFontList.h"
#include "text/TextBlock.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovButton.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovMessageLoop.h"
#include "toolkit/ovPictureButton.h"
#include "toolkit/ovScrollButton.h"
#include "toolkit/ovScrollbar.h"
#include "toolkit/ovWidthMarker.h"
#include "views/VellTextEdit.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

constexpr int kPaneStartWidth = 400;
constexpr int kPaneRoom = 568; // what the window keeps beside the pane
constexpr int kScrollThickness = 16;
constexpr int kEditorTop = 100;
constexpr int kMarkerTop = 90;
// These x positions count from the right edge of the font pane, not from the window's: layout adds
// the pane's width to them, so with a pane 400 wide the first caption starts at 622.
constexpr int kFirstCaption = 222, kFirstField = 267, kFirstStep = 297, kFirstMenu = 311;
constexpr int kSecondCaption = 350, kSecondField = 412, kSecondStep = 442, kSecondMenu = 456;
constexpr int kStepPicture = 1087, kStepUpperPicture = 1088, kStepLowerPicture = 1089;
constexpr int kPresetPicture = 1090, kPresetPressedPicture = 1091;
// The scroll positions in state_ count these steps, not pixels: a vertical position of 3 moves the
// editor by 60 pixels.
constexpr int kHorizontalStep = 10, kVerticalStep = 20;
constexpr int kScrollPage = 25;
constexpr const char* kMultipleSelected = "multiple selected";
constexpr const char* kPreparing = "Preparing Font List...";

// The bodies of the controls' tips, under their titles.
constexpr const char* kCenterBlockHelp =
    "When OFF, the baseline of the top line of\rtext is used as the registration point.\rGood for lower "
    "thirds.\r\rWhen ON, the center of the text block is\rused as the registration point.\rGood for doing main "
    "titles.";
constexpr const char* kWhitespaceHelp =
    "When ON the spaces between words become\rpart of the animation timing.\r\rFor instance when doing a cascade "
    "this\rfeature breaks up a stream of letters so\ryou\u00D5ll see gaps between the words.";
constexpr const char* kFavoriteHelp =
    "A Favorite holds all character attributes:\rfont, size, scale, baseline shift, etc.\r\rFavorites are added to "
    "the top of the font list.\r\rFavorites can be deleted by selecting one\rand hitting the delete key.";
constexpr const char* kRebuildAllHelp =
    "Strips away custom position, rotation\rand scale adjustments, for all\rcharacters in this text block.\r\rThis "
    "feature is used to reset objects when\rthey get out of alignment.  Especially when\ryou move one or two "
    "letters in a block,\rthen edit the words causing them to look\rout of position.\r\rWhen you use this feature "
    "you may have\rto re-apply any custom position changes\ryou made. However, it is usually easier to\rreposition "
    "all the words at once rather\rthan moving one or two letters to match\rthe others.\r\rWhen doing text "
    "substitution it is important\rnot to do custom positioning in the\rObject Drawing panel otherwise you may "
    "get\runexpected results.  Always move your\robjects around with the 3D controls.";
constexpr const char* kWidthMarkerHelp =
    "Sets where text will soft-wrap.\r\rEven though this is a text block,\rcharacters are not locked "
    "together.\rEvery object can be moved\rindependently in the 3D windows.\r\rIf doing Text Substitution be "
    "sure\rto make the block size large enough\rto handle the substituted text.";

// The pictures of the alignment buttons, released and pressed.
constexpr int kAlignmentPictures[5][2] = {{346, 345}, {344, 343}, {342, 341}, {1085, 1086}, {1202, 1203}};
const char* const kAlignmentTips[5] = {"Align Left", "Align Center", "Align Right",
                                       "Justify with last line\raligned left", "Justify all lines"};

// Drops the fraction towards zero, so 72.9 is shown as 72 and -3.7 as -3.
int wholePart(double value) {
    return int(std::trunc(value));
}

// The message shown while the font list is read for the first time. It stays up until the second of the
// monotonic clock in which it appeared has passed, so that it can be read; a wall clock set back never holds it.
void showPreparingFontList(VellTextManager& fonts, const DynArray<TextAttr*>& favorites) {
    ovWindow notice(ovRect(100, 100, 300, 120), nullptr, kPreparing, {.popup = true});
    notice.create();
    ovCaption caption(ovRect(0, 0, 200, 20), &notice, kPreparing, 0, ovCaption::kCentred);
    notice.show();
    // The list is built on this same thread, so the notice has to be painted now; a paint left for
    // the message loop would come after the work it announces.
    notice.redrawNow(true);
    const auto shown = std::chrono::steady_clock::now();
    fonts.buildFontList(false, favorites);
    // The cast cuts the time down to its whole second: a notice shown at 41.7 s stays until 42, a
    // wait of at most 0.3 s. When building the list takes longer than that, there is no wait at
    // all.
    const auto second = std::chrono::duration_cast<std::chrono::seconds>(shown.time_since_epoch());
    const auto next = std::chrono::steady_clock::time_point(second + std::chrono::seconds(1));
    if (std::chrono::steady_clock::now() < next) std::this_thread::sleep_until(next);
    notice.hide();
}

} // namespace

// Collects the attribute pointers of the store in its own order, without copying the attributes; a
// null store gives an empty array. The order matters, because a favourite's index here is also its
// place at the head of the menu list.
DynArray<TextAttr*> favoriteArray(const FontFavoriteStore* favorites) {
    DynArray<TextAttr*> array;
    for (int i = 0; favorites && i < favorites->count(); ++i) array.append(favorites->at(i));
    return array;
}

VellTextDialog::VellTextDialog(const ovRect& bounds, const char* title, TextBlock* block, int left, int top,
                               const char* fontName, const double* origin, bool textOnly, bool buildOption,
                               void* further, const VellTextDialogServices& services)
    : ovTabbedWindow(bounds, nullptr, title, {.initiallyVisible = false, .popup = true}), services_(services),
      further_(further) {
    // The two options are stored before any control is made or any command can arrive.
    state_.textOnly = textOnly;
    state_.buildOption = buildOption;
    if (origin)
        for (int i = 0; i < 3; ++i) origin_[i] = origin[i];
    if (block) {
        // The block as it opened, for the change test of OK; kept in a scene of its own.
        savedScene_ = std::make_unique<SceneX>("__TextDialogSaver scene");
        // The copy is built on the saver scene, so that scene has to exist first.
        saved_ = std::make_unique<TextBlock>(savedScene_.get(), "__TextDialogSaver");
        saved_->copyFrom(*block);
    }
    setCentreOnCreate(false);
    create();
    setBackgroundColor(ovColor(1), false);

    // The list is built before the pane and the menu are made, because both take their entries
    // from it. The notice is shown only when the list is still empty; otherwise the list is just
    // rebuilt with the current favourites.
    if (services_.fonts) {
        const DynArray<TextAttr*> favorites = favoriteArray(services_.favorites);
        if (services_.fonts->menuList().empty())
            showPreparingFontList(*services_.fonts, favorites);
        else
            services_.fonts->buildFontList(false, favorites);
    }
    ovRect client;
    getClientRect(client);
    static const VellTextManager noFonts;
    pane_ = std::make_unique<VellFontPane>(ovRect(0, 0, kPaneStartWidth, std::max(1, client.height())), this, kFontPane,
                                           services_.fonts ? *services_.fonts : noFonts, services_.favorites);
    // showPreviews points to a flag the caller owns. With a null pointer the pane keeps its own
    // default, which is on, and the check box made later follows the same rule.
    if (services_.showPreviews) pane_->setPreviews(*services_.showPreviews);

    // The attribute new text takes: size 72 in the given font, else the default attribute's.
    current_.size = kStartSize;
    // A name that is empty or starts with a space counts as no name, here and in setTextBlock, and
    // leaves the default attribute's font in place.
    if (fontName && fontName[0] != '\0' && fontName[0] != ' ') current_.setFontName(fontName);
    // Alignment is the index of its button, so 1 is the centre one. A block with characters
    // replaces this, the size and the font with the attributes of its last character.
    current_.alignment = 1;
    if (block && block->charCount() > 0)
        if (const TextAttr* last = block->attributeOf(block->charCount() - 1)) current_.assign(*last);
    state_.alignment = current_.alignment;

    // current_ has to be settled by now: the font caption is created with its font name.
    buildControls();
    const int width = block ? block->maxWidth() : 525;
    widthMarker_ = std::make_unique<ovWidthMarker>(ovRect(0, 0, 100, 10), this, kWidthMarker, 50, 10000, width);
    widthMarker_->setToolTip("Set the size of the Text Block");
    widthMarker_->setHelpText(kWidthMarkerHelp);
    editor_ = std::make_unique<VellTextEdit>(ovRect(0, 0, 100, 100), this, kEditor, width, block, current_);
    verticalBar_ =
        std::make_unique<ovScrollbar>(ovRect(0, 0, kScrollThickness, 100), this, kVerticalBar, true, 0, 0, 0);
    horizontalBar_ =
        std::make_unique<ovScrollbar>(ovRect(0, 0, 100, kScrollThickness), this, kHorizontalBar, false, 0, 0, 0);
    verticalBar_->setPageSize(kScrollPage);
    horizontalBar_->setPageSize(kScrollPage);

    makeResizable();
    moveTo(left, top);
    show();
    // The picture buttons show once their window does.
    for (auto& button : alignButtons_) button->show();
    for (ValueRow& row : rows_) row.step->show();
    editor_->show();
    // Runs once the pane, the editor, the marker and the bars exist, since it uses them directly
    // and ends in a layout of the whole window.
    setTextBlock(block, fontName);
    // The pane may grow until 568 pixels remain beside it: a window 1000 wide allows a pane of
    // 432. onSize repeats this whenever the window changes.
    pane_->setMaximumWidth(bounds.width() - kPaneRoom);
}

VellTextDialog::~VellTextDialog() {
    // The controls go before the window that holds them.
    pane_.reset();
    horizontalBar_.reset();
    verticalBar_.reset();
    editor_.reset();
    widthMarker_.reset();
    rebuildAllBox_.reset();
    cancelButton_.reset();
    okButton_.reset();
    favoriteButton_.reset();
    for (ValueRow& row : rows_) {
        row.presets.reset();
        // The step button was given a plain pointer to the field, so it is destroyed before the
        // field.
        row.step.reset();
        row.field.reset();
        row.caption.reset();
    }
    whitespaceBox_.reset();
    centerBox_.reset();
    previewsBox_.reset();
    for (auto& button : alignButtons_) button.reset();
    fontCaption_.reset();
    fontMenu_.reset();
}

// Records a control that moves with the pane's right edge; layout replays the list each time it
// runs. The entry holds the control's address, so a control must not be replaced after it has been
// registered here.
void VellTextDialog::place(ovWindow& control, int offset, int y, int width, int height) {
    placed_.push_back({&control, offset, y, width, height});
}

// Creates the controls above the editor. Most get a rectangle at the origin that fixes only their
// size, because layout gives them their position before the user works with them.
void VellTextDialog::buildControls() {
    // The menu only holds the font list the pane and the window exchange items of: it is never shown.
    fontMenu_ = std::make_unique<VellFontMenu>(ovRect(0, 4, 200, 21), this, kFontMenu);
    fontMenu_->hide();
    place(*fontMenu_, 0, 4, 200, 17);
    if (services_.fonts) fontMenu_->fill(services_.fonts->menuList());
    // The caption only shows the font's name: it sends no command, the id 6 is the centre button's.
    fontCaption_ = std::make_unique<ovCaption>(ovRect(0, 4, 200, 21), this, current_.fontName(), 0, 0);
    place(*fontCaption_, 0, 4, 200, 17);
    for (int i = 0; i < 5; ++i) {
        // The command ids run on from kAlignLeft in the order of the picture and tip tables, so
        // command minus kAlignLeft is the alignment itself. Reordering one table alone would show
        // the wrong picture or tip for an alignment.
        alignButtons_[size_t(i)] = std::make_unique<ovPictureButton>(ovRect(0, 0, 25, 13), this, kAlignLeft + i, 0);
        alignButtons_[size_t(i)]->setNormalPicture(kAlignmentPictures[i][0]);
        alignButtons_[size_t(i)]->setOnPicture(kAlignmentPictures[i][1]);
        alignButtons_[size_t(i)]->setToolTip(kAlignmentTips[i]);
        place(*alignButtons_[size_t(i)], 42 + 25 * i, 24, 25, 13);
    }
    const ovCheckbox::Style style;
    previewsBox_ = std::make_unique<ovCheckbox>(ovRect(0, 0, 140, 17), this, "Show Font Previews", kPreviewsBox, style);
    previewsBox_->setToolTip("Turn off font previews");
    if (!services_.showPreviews || *services_.showPreviews) previewsBox_->check();
    place(*previewsBox_, 39, 38, 140, 17);
    centerBox_ = std::make_unique<ovCheckbox>(ovRect(0, 0, 140, 17), this, "Center Text Block", kCenterBlockBox, style);
    centerBox_->setToolTip("Used when doing versioning");
    centerBox_->setHelpText(kCenterBlockHelp);
    place(*centerBox_, 39, 55, 140, 17);
    whitespaceBox_ =
        std::make_unique<ovCheckbox>(ovRect(0, 0, 150, 17), this, "Create Whitespace Objects", kWhitespaceBox, style);
    whitespaceBox_->setToolTip("Used to adjust timing in an animation.");
    whitespaceBox_->setHelpText(kWhitespaceHelp);
    place(*whitespaceBox_, 39, 72, 150, 17);
    buildValueRows();
    favoriteButton_ =
        std::make_unique<ovButton>(ovRect(0, 0, 126, 17), this, "Add Font To Favorites", kAddFavorite, false, nullptr);
    favoriteButton_->setToolTip("Turns the selected character into a Favorite");
    favoriteButton_->setHelpText(kFavoriteHelp);
    place(*favoriteButton_, 348, 65, 126, 17);
    // OK, Cancel and the rebuild box are not registered with place, because they hang from the
    // window's right edge; layout positions them by themselves.
    okButton_ = std::make_unique<ovButton>(ovRect(0, 0, 70, 20), this, "OK", kOk, false, nullptr);
    cancelButton_ = std::make_unique<ovButton>(ovRect(0, 0, 70, 20), this, "Cancel", kCancel, false, nullptr);
    rebuildAllBox_ =
        std::make_unique<ovCheckbox>(ovRect(0, 0, 70, 30), this, "Rebuild all\rcharacters", kRebuildAllBox, style);
    rebuildAllBox_->setToolTip("Resets the letters back\rto default position");
    rebuildAllBox_->setHelpText(kRebuildAllHelp);
}

// Makes one caption, field, step button and preset menu for each kind in the table, stopping at
// the shorter of the table and rows_. The pieces of a row find each other by id: the step button
// shares the field's id and the preset menu has the next one.
void VellTextDialog::buildValueRows() {
    const std::vector<TextValueRow>& rowKinds = textValueRows();
    for (size_t i = 0; i < rowKinds.size() && i < rows_.size(); ++i) {
        const TextValueRow& kind = rowKinds[i];
        ValueRow& row = rows_[i];
        const int captionX = kind.secondColumn ? kSecondCaption : kFirstCaption;
        const int fieldX = kind.secondColumn ? kSecondField : kFirstField;
        const int menuX = kind.secondColumn ? kSecondMenu : kFirstMenu;
        const int captionWidth = kind.secondColumn ? 62 : 45;
        row.caption = std::make_unique<ovCaption>(ovRect(0, 0, captionWidth, 17), this, kind.caption, 0, 0);
        row.caption->setToolTip(kind.toolTip);
        if (kind.helpText) row.caption->setHelpText(kind.helpText);
        place(*row.caption, captionX, kind.y + 2, captionWidth, 17);
        row.field = std::make_unique<ovEditField>(ovRect(0, 0, 30, 17), this, kind.fieldId,
                                                  ovEditFieldOptions{.emptyAllowed = true});
        place(*row.field, fieldX, kind.y, 30, 17);
        // The step button has the field's id: it commits the stepped value in the field's name.
        const double large = kind.largeStep;
        // A plain click changes the value by 1, and one with Shift by the kind's large step, the
        // same amount in both directions.
        row.step =
            std::make_unique<ovScrollButton>(ovRect(0, 0, 14, 17), this, kind.fieldId, row.field.get(),
                                             ovSpinSteps{.up = 1, .down = -1, .shiftUp = large, .shiftDown = -large});
        row.step->setNormalPicture(kStepPicture);
        row.step->setUpperPressedPicture(kStepUpperPicture);
        row.step->setLowerPressedPicture(kStepLowerPicture);
        row.step->show();
        place(*row.step, kind.secondColumn ? kSecondStep : kFirstStep, kind.y, 14, 17);
        // The menu's id is the field's plus one, and onCommand relies on that to tell a preset
        // from a typed value. A new field id must therefore leave the following id unused by other
        // controls.
        row.presets = std::make_unique<ovMenu>(ovRect(0, 0, 18, 17), this, kind.fieldId + 1, 0, nullptr, false);
        row.presets->setNormalPicture(kPresetPicture);
        row.presets->setOnPicture(kPresetPressedPicture);
        // A value of 0 in the table marks a separator, so a preset that really means zero is
        // listed as kZeroPreset and turned back into 0 by applyPreset.
        for (const auto& [text, value] : kind.presets) {
            if (value == 0)
                row.presets->addSeparator();
            else
                row.presets->addItem(text, value);
        }
        if (kind.presetsShareTip) row.presets->setToolTip(kind.toolTip);
        place(*row.presets, menuX, kind.y, 18, 17);
    }
}

// Positions everything from two measures, the window's size and the pane's present width; a width
// or height of 0 or less means the client area's own. In a 1000 by 600 client area with a pane 400
// wide, the editor covers x 400 to 984 and y 100 to 584, with the bars in the 16 pixels beyond it.
void VellTextDialog::layout(int width, int height) {
    ovRect client;
    getClientRect(client);
    const int w = width > 0 ? width : client.width(), h = height > 0 ? height : client.height();
    ovRect paneBounds;
    pane_->getBounds(paneBounds);
    const int p = paneBounds.width(), s = kScrollThickness;
    pane_->placeAt(ovRect(0, 0, p, h));
    okButton_->setBounds(ovRect(w - 80, 5, w - 10, 25));
    cancelButton_->setBounds(ovRect(w - 80, 30, w - 10, 50));
    rebuildAllBox_->setBounds(ovRect(w - 80, 55, w - 10, 85));
    widthMarker_->setBounds(ovRect(p + 3, kMarkerTop, w - s, kMarkerTop + 10));
    // In a window too low for the editor, the bottom edge is held one pixel below the top, so the
    // rectangle never turns inside out: with a height of 90 it runs from 100 to 101.
    editor_->setBounds(ovRect(p, kEditorTop, w - s, std::max(kEditorTop + 1, h - s)));
    verticalBar_->setBounds(ovRect(w - s, kEditorTop, w, std::max(kEditorTop + 1, h - s)));
    horizontalBar_->setBounds(ovRect(p, h - s, w - s, h));
    for (const Placed& item : placed_)
        item.control->setBounds(ovRect(p + item.offset, item.y, p + item.offset + item.width, item.y + item.height));
    setAlignmentButtons(state_.alignment);
    // Follows the placing of the editor, because the scroll ranges are worked out from its new
    // bounds.
    updateScrollBars(false);
    refreshFromSelection();
}

bool VellTextDialog::onSize(ovEvent&) {
    layout(0, 0);
    ovRect bounds;
    getBounds(bounds);
    pane_->setMaximumWidth(bounds.width() - kPaneRoom);
    invalidate();
    return true;
}

bool VellTextDialog::onPaint(ovEvent& event) {
    return ovWindow::onPaint(event);
}

void VellTextDialog::resetState() {
    ovTabbedWindow::resetState();
}

void VellTextDialog::onFocusGained() {
    focusEditor();
}

void VellTextDialog::focusEditor() {
    if (!editor_) return;
    ovSetFocus(editor_.get());
}

bool VellTextDialog::onMouseUp(ovEvent& event) {
    if (!editor_) return false;
    ovRect r;
    editor_->getBounds(r);
    if (r.containsPoint(event.position)) refreshFromSelection();
    return false;
}

bool VellTextDialog::onKeyDown(ovEvent& event) {
    // A key the editor leaves comes back up to the window: it is not sent down again.
    if (!editor_ || forwardingKey_) return true;
    // The flag is raised before the focus moves and the key is sent, and dropped only after the
    // editor returns, so a key that comes back in between ends at the test above instead of going
    // round without end.
    forwardingKey_ = true;
    focusEditor();
    const bool result = editor_->onKeyDown(event);
    forwardingKey_ = false;
    return result;
}

// Opening on a block.

void VellTextDialog::setTextBlock(TextBlock* block, const char* fontName) {
    // The favourites are counted first because the item numbers chosen further down run over them.
    // block_ is set before showMissingFonts, which reads it, and the font is settled before its
    // menu item is looked up.
    pane_->setFavoriteCount(services_.favorites ? services_.favorites->count() : 0, false);
    block_ = block;
    state_.accepted = false;
    showMissingFonts();
    state_.alignment = current_.alignment;
    if (block) widthMarker_->setValue(block->maxWidth());
    // An empty or absent block starts again from the start size and the given font, while a filled
    // one goes on in the style of its last character.
    if (block == nullptr || block->charCount() == 0) {
        current_.size = kStartSize;
        if (fontName && fontName[0] != '\0' && fontName[0] != ' ') current_.setFontName(fontName);
    } else if (const TextAttr* last = block->attributeOf(block->charCount() - 1)) {
        current_.assign(*last);
    }
    if (centerBox_ && block) block->isCentred() ? centerBox_->check() : centerBox_->uncheck();
    if (whitespaceBox_ && block)
        block->createsWhitespaceObjects() ? whitespaceBox_->check() : whitespaceBox_->uncheck();
    // A font this machine lacks (the default face among them) is set in its installed substitute.
    if (InstalledFontList::findFont(current_.fontName()) < 0) {
        const std::string substitute = substituteFontName();
        if (!substitute.empty()) current_.setFontName(substitute.c_str());
    }
    // findFont gives a negative number for a font that is not installed; the index then falls back
    // to 0, the first installed font.
    current_.fontIndex = std::max(0, InstalledFontList::findFont(current_.fontName()));
    // Measured only now because the width depends on the font chosen above.
    current_.emWidth = current_.measureEmWidth();
    selectFontItem(menuItemOf(current_));
    // Only an empty block receives the attribute; characters already in a block keep their own.
    if (block && block->charCount() == 0) editor_->setAttributes(current_);
    editor_->setMaxWidth(int(widthMarker_->value()), false);
    updateScrollBars(false);
    layout(0, 0);
    focusEditor();
}

bool VellTextDialog::substituteMissingFonts() {
    invalidate();
    return checkMissingFonts(editor_ ? editor_->textBlock() : nullptr, this, false, true);
}

// Substitution comes first, so that the attribute copied from the last character already carries
// the font that replaced a missing one.
void VellTextDialog::syncFromLastCharacter() {
    substituteMissingFonts();
    TextBlock* working = editor_ ? editor_->textBlock() : nullptr;
    if (working == nullptr || working->charCount() == 0) return;
    if (const TextAttr* last = working->attributeOf(working->charCount() - 1)) current_.assign(*last);
    selectFontItem(menuItemOf(current_));
    fontCaption_->setText(current_.fontName());
}

// Goes through the fonts of the opened block and names those not installed in a single message.
// With no block, or nothing missing, no message appears.
void VellTextDialog::showMissingFonts() {
    if (block_ == nullptr) return;
    static constexpr size_t kLimit = 512;
    std::string notice =
        "This text uses fonts that are not available on this computer. NOTE: There was a change in how fonts "
        "were tracked between version 4 and version 5, so sometimes this message appears even though the font is "
        "installed on your computer.  Not to worry, just reselect the font and everything will work fine."
        "\r\r\r\r\rMissing fonts: ";
    bool missing = false;
    for (int i = 0; i < block_->fontCount(); ++i) {
        std::string name = block_->fontAt(i)->name;
        // The lookup uses the name as stored; bytes above 127 are blanked only afterwards, for
        // display, since blanking them earlier could make an installed font look missing.
        if (InstalledFontList::findFont(name.c_str()) >= 0) continue;
        for (char& c : name)
            if (static_cast<unsigned char>(c) > 127) c = ' ';
        const std::string part = (missing ? ", " : "") + name;
        // Only whole names, while the notice stays below its bound.
        if (notice.size() + part.size() >= kLimit) break;
        notice += part;
        missing = true;
    }
    if (missing) modalMessage(notice.c_str());
}

// Check boxes.

bool VellTextDialog::isCenterTextBlockChecked() const {
    // Without its box an option reads as off, and setting it does nothing; the other check box
    // methods below follow the same rule.
    return centerBox_ && centerBox_->isChecked();
}
void VellTextDialog::setCenterTextBlockChecked(bool on) {
    if (centerBox_) on ? centerBox_->check() : centerBox_->uncheck();
}
bool VellTextDialog::isRebuildAllChecked() const {
    return rebuildAllBox_ && rebuildAllBox_->isChecked();
}
void VellTextDialog::setRebuildAllChecked(bool on) {
    if (rebuildAllBox_) on ? rebuildAllBox_->check() : rebuildAllBox_->uncheck();
}
bool VellTextDialog::isCreateWhitespaceChecked() const {
    return whitespaceBox_ && whitespaceBox_->isChecked();
}
void VellTextDialog::setCreateWhitespaceChecked(bool on) {
    if (whitespaceBox_) on ? whitespaceBox_->check() : whitespaceBox_->uncheck();
}

// Showing the selection.

const char* VellTextDialog::fontCaptionText() const {
    return fontCaption_->text();
}

// Only the edit field is compared, though the step button has the same id. At most 63 characters
// are returned, and an unknown id gives an empty string, which applyField takes as nothing to do.
std::string VellTextDialog::fieldText(int fieldId) const {
    for (const ValueRow& row : rows_)
        if (row.field && row.field->windowId() == fieldId) {
            char text[64] = {};
            row.field->getText(text, sizeof text);
            return text;
        }
    return {};
}

bool VellTextDialog::isAlignmentPressed(int alignment) const {
    return alignment >= 0 && alignment < 5 && alignButtons_[size_t(alignment)] &&
           alignButtons_[size_t(alignment)]->isOn();
}

// Presses one button and releases the others. An index outside 0 to 4, such as the -1 used for
// mixed alignments, releases all five.
void VellTextDialog::setAlignmentButtons(int alignment) {
    for (int i = 0; i < 5; ++i) i == alignment ? alignButtons_[size_t(i)]->setOn() : alignButtons_[size_t(i)]->setOff();
}

void VellTextDialog::showFontOfSelection() {
    const VellTextEdit::SharedValue font = editor_->fontIndex();
    if (!font.shared) {
        // Item 0 clears the choice in both the menu and the pane, since a selection with several
        // fonts matches no single row.
        selectFontItem(0);
        fontCaption_->setText(kMultipleSelected);
        return;
    }
    const FontEntry* entry = InstalledFontList::entryAt(int(font.value));
    if (entry == nullptr || services_.fonts == nullptr) return;
    const char* typing = editor_->typingAttribute().fontName();
    // The name in the typing attribute is preferred while that font is installed; otherwise the
    // name of the entry found by index is used.
    const std::string name = InstalledFontList::findFont(typing) >= 0 ? typing : entry->fullName;
    current_.setFontName(name.c_str());
    const int item = menuItemOf(current_);
    // This runs on each refresh, and choosing an item also moves the pane's anchor, so nothing is
    // selected again while the menu and the pane both show the right item.
    if (pane_->menuItem() != item || fontMenu_->currentItem() != item) selectFontItem(item);
    current_.fontIndex = std::max(0, InstalledFontList::findFont(name.c_str()));
    fontMenu_->showName(name.c_str());
    fontCaption_->setText(name.c_str());
}

// Gives the item number, counted from 1, for an attribute, or 0 when the list lacks it. A matching
// favourite wins over the plain font. With 3 favourites the list holds them at 0 to 2 and the
// separator at 3, so the font at index 4 is item 5.
int VellTextDialog::menuItemOf(const TextAttr& attribute) const {
    if (services_.fonts == nullptr) return 0;
    const int favorite = services_.favorites ? services_.favorites->indexOf(attribute) : -1;
    if (favorite >= 0) return favorite + 1;
    // The favourites head the list under their fonts' names: the font itself is sought below them.
    const std::vector<FontEntry>& list = services_.fonts->menuList();
    const int favorites = services_.favorites ? services_.favorites->count() : 0;
    // The separator exists only when there are favourites, so the search skips one more than their
    // count, or nothing when there are none.
    for (size_t i = favorites > 0 ? size_t(favorites) + 1 : 0; i < list.size(); ++i)
        if (list[i].fullName == attribute.fontName()) return int(i) + 1;
    return 0;
}

// Shows what the selection has in common: a value that differs within it leaves its field blank,
// and differing alignments leave the buttons released.
void VellTextDialog::refreshFromSelection() {
    if (!editor_ || !editor_->textBlock()) return;
    showFontOfSelection();
    const VellTextEdit::SharedValue alignment = editor_->alignment();
    setAlignmentButtons(alignment.shared ? int(alignment.value) : -1);
    for (ValueRow& row : rows_) {
        const int id = row.field->windowId();
        const auto [value, shared] = sharedRowValue(*editor_, id);
        char text[32] = "";
        if (shared) {
            // A negative leading stands for the automatic one and is shown in brackets without its
            // sign, so -86.4 appears as (86). applyField recognises the brackets and leaves such a
            // value alone.
            if (id == kSizeField + 2 && value < 0)
                std::snprintf(text, sizeof text, "(%d)", wholePart(-value));
            else
                std::snprintf(text, sizeof text, "%d", wholePart(value));
        }
        row.field->setText(text);
    }
}

// Works out both ranges from the text and the editor's size, brings the positions within them and
// passes the result to the bars and the editor. Call it after a change to the text, the width or
// the editor's bounds.
void VellTextDialog::updateScrollBars(bool keepCaretInView) {
    if (!editor_) return;
    ovRect e;
    editor_->getBounds(e);
    const int wide = std::max(int(widthMarker_->value()), editor_->maxLineWidth());
    // The 6 pixels are extra room at the right. A text 525 wide in an editor of 400 gives 131 /
    // 10, rounded up to 14 steps; one that fits gives 0.
    const int horizontalRange = std::max(0, int(std::ceil((wide - e.width() + 6) / double(kHorizontalStep))));
    const double tall = (editor_->textHeight() - e.height()) / double(kVerticalStep);
    // An overflow of less than one step counts as none, and a larger one is rounded up: 15 pixels
    // too many give 0, and 36 give 2.
    const int verticalRange = tall < 1 ? 0 : int(std::ceil(tall));
    int h = std::min(state_.horizontalScroll, horizontalRange), v = std::min(state_.verticalScroll, verticalRange);
    if (keepCaretInView) {
        const VellTextEdit::Caret caret = editor_->caretPosition();
        // The caret's position is in text coordinates, so the scrolled distance is taken off to
        // get its place in the visible part.
        const int x = caret.x - kHorizontalStep * h;
        // The view moves a little further than needed, so that the next few characters do not
        // scroll it again. In an editor 400 wide, a caret at 420 with no scroll adds 20 / 10 + 2 =
        // 4 steps and ends at 380. The divisors 10 and 20 below equal the two step sizes and must
        // change with them.
        if (x - 10 < 0)
            h += x / 10 - 2;
        else if (e.width() < x + 10)
            h += (x - e.width()) / 10 + 2;
        const int y = caret.y - kVerticalStep * v, line = caret.height;
        if (y - 2 * line < 0)
            v += (y - line) / 20 - 2;
        else if (e.height() < y + line)
            v += (y - e.height()) / 20 + 2;
    }
    // The caret adjustment can overshoot either end, for instance going below 0 near the start of
    // a line, so both positions are limited again.
    state_.horizontalScroll = std::clamp(h, 0, horizontalRange);
    state_.verticalScroll = std::clamp(v, 0, verticalRange);
    horizontalBar_->setRangeAndPosition(0, horizontalRange, state_.horizontalScroll);
    verticalBar_->setRangeAndPosition(0, verticalRange, state_.verticalScroll);
    editor_->setScroll(kHorizontalStep * state_.horizontalScroll, kVerticalStep * state_.verticalScroll);
    widthMarker_->redraw();
    horizontalBar_->redraw();
    verticalBar_->redraw();
}

void VellTextDialog::followFontMenu() {
    // The pane moved its selection with the favourites it holds; the refilled menu's numbers are the pane's again.
    fontMenu_->selectEntryItem(pane_->selectedEntryIndex() + 1);
    pane_->updateScrollRanges();
    pane_->scrollToSelection(true);
    fontCaption_->setText(pane_->selectedName().c_str());
}

// Commands.

bool VellTextDialog::onCommand(ovEvent& event) {
    const int command = event.commandId, value = event.value;
    // A value of 2 marks a Tab, which the tabbed window gets first; if it takes the command,
    // nothing below runs. Cancel is exempt and keeps its own handling.
    if (value == 2 && command != kCancel && ovTabbedWindow::onCommand(event)) return true;
    if (command == kEditor) {
        editorNotified(value);
        return true;
    }
    if (command == kFontPane) {
        paneNotified(value);
        return true;
    }
    if (command >= kAlignLeft && command < kAlignLeft + 5) {
        state_.alignment = command - kAlignLeft;
        current_.alignment = state_.alignment;
        setAlignmentButtons(state_.alignment);
        editor_->setAlignment(state_.alignment);
        // The keyboard goes back to the editor, so typing can go on after a click on a button.
        focusEditor();
        return true;
    }
    // A typed value and a step arrive under the field's own id, a preset under the id after it.
    // The field is tested first, so an id that was both would be treated as a field.
    if (textValueRowOf(command)) {
        applyField(command);
        return true;
    }
    if (textValueRowOf(command - 1)) {
        applyPreset(command, value);
        return true;
    }
    switch (command) {
    case kOk: accept(); break;
    case kCancel: cancel(); break;
    case kPreviewsBox:
        pane_->setPreviews(previewsBox_->isChecked());
        if (services_.showPreviews) *services_.showPreviews = previewsBox_->isChecked();
        break;
    case kAddFavorite: addFavorite(); break;
    case kFontMenu: chooseFont(value); break;
    case kWidthMarker:
        if (block_) block_->setMaxWidth(int(widthMarker_->value()));
        editor_->setMaxWidth(int(widthMarker_->value()), value != 0);
        updateScrollBars(false);
        focusEditor();
        break;
    case kHorizontalBar:
    case kVerticalBar: {
        // The bar is moved only for line and page events; for other kinds the position it already
        // has is taken as it is.
        ovScrollbar& bar = command == kHorizontalBar ? *horizontalBar_ : *verticalBar_;
        switch (event.eventKind) {
        case ovEvent::kLineDown: bar.stepBy(1); break;
        case ovEvent::kLineUp: bar.stepBy(-1); break;
        case ovEvent::kPageDown: bar.stepPages(1); break;
        case ovEvent::kPageUp: bar.stepPages(-1); break;
        default: break;
        }
        (command == kHorizontalBar ? state_.horizontalScroll : state_.verticalScroll) = bar.position();
        // Passing false keeps the caret out of it; otherwise a caret outside the view would pull
        // the text back from where the user has just scrolled.
        updateScrollBars(false);
        editor_->redraw();
        break;
    }
    default: break;
    }
    return true;
}

// Requests such as cancel, apply or a favourite key return early. Other values mean the text or
// selection has changed, so current_, the width marker, the bars and the fields are read back from
// the editor.
void VellTextDialog::editorNotified(int value) {
    if (value == VellTextEdit::kCancel) return cancel();
    if (value == VellTextEdit::kApplyKey || value == VellTextEdit::kApply) return accept();
    if (value == VellTextEdit::kFontList) {
        ovSetFocus(pane_.get());
        return;
    }
    // Five consecutive values stand for favourites 1 to 5: the first one plus 2 chooses favourite
    // 3.
    if (value >= VellTextEdit::kFontEntry1 && value <= VellTextEdit::kFontEntry1 + 4) {
        pane_->selectFavorite(value - VellTextEdit::kFontEntry1 + 1);
        return;
    }
    current_.assign(editor_->typingAttribute());
    widthMarker_->setValue(editor_->maxWidth());
    // Only a change of the text scrolls the caret into view; other notifications just bring the
    // ranges up to date.
    updateScrollBars(value == VellTextEdit::kChanged);
    refreshFromSelection();
    editor_->redraw();
}

void VellTextDialog::paneNotified(int value) {
    // A favourite is applied whole, then chosen as its font like any entry.
    if (value >= 0 && value < VellFontPane::kWidthChanged) applyFavorite(value);
    switch (value) {
    case VellFontPane::kWidthChanged:
        layout(0, 0);
        invalidate();
        return;
    case VellFontPane::kAcceptWindow: accept(); return;
    case VellFontPane::kBackToEditor: focusEditor(); return;
    case VellFontPane::kFavoritesChanged:
        // The menu is refilled before the pane gets its new count, and the selection is carried
        // over last, because its item number has a meaning only in the rebuilt list.
        refreshFontMenu();
        pane_->setFavoriteCount(services_.favorites ? services_.favorites->count() : 0, false);
        followFontMenu();
        return;
    case VellFontPane::kUndo: editor_->undo(); return;
    case VellFontPane::kRedo: editor_->redo(); return;
    default:
        fontCaption_->setText(pane_->selectedName().c_str());
        // chooseFont reads the menu's current item, so the pane's selection has to be copied into
        // the menu before the call.
        fontMenu_->selectEntryItem(pane_->selectedEntryIndex() + 1);
        // As the menu's own command 4, called here: a value of 2 is a favourite's number, not a Tab.
        chooseFont(value);
        return;
    }
}

// Rebuilds the list with the present favourites and gives it to both of its users, the menu and
// the pane. The pane is told last, when the new list is ready to read.
void VellTextDialog::refreshFontMenu() {
    if (services_.fonts) {
        services_.fonts->buildFontList(false, favoriteArray(services_.favorites));
        fontMenu_->fill(services_.fonts->menuList());
    }
    pane_->rowsChanged();
}

void VellTextDialog::selectFontItem(int item) {
    fontMenu_->selectEntryItem(item);
    // The pane is given the item the menu reports, not the one asked for, so the two agree even if
    // the menu settles on another.
    pane_->selectMenuItem(fontMenu_->currentItem());
}

// Makes the menu's current entry the font of current_ and of the editor. Items count from 1, so
// item 5 is list[4]; an item of 0, one past the end of the list, or a missing font manager changes
// nothing.
void VellTextDialog::chooseFont(int value) {
    const int item = fontMenu_->currentItem();
    if (item < 1 || services_.fonts == nullptr) return;
    const std::vector<FontEntry>& list = services_.fonts->menuList();
    if (size_t(item) > list.size()) return;
    const FontEntry* entry = &list[size_t(item) - 1];
    if (!services_.fonts->scanned()) {
        // A face whose file is not a font file is dropped from the list.
        std::string file = entry->file;
        // Lower case lets FONT.TTF pass as well as font.ttf. The cast is needed because tolower is
        // undefined for negative values, which a plain char above 127 can have.
        for (char& c : file) c = char(std::tolower(static_cast<unsigned char>(c)));
        const auto endsWith = [&](const char* end) {
            return file.size() >= std::strlen(end) &&
                   file.compare(file.size() - std::strlen(end), std::string::npos, end) == 0;
        };
        // Kind 0 goes with the two printer font extensions, the other kinds with the three for
        // outline files. An empty file name matches none of them and so counts as missing.
        const bool good = entry->kind == 0 ? endsWith(".pfb") || endsWith(".pfa")
                                           : endsWith(".ttf") || endsWith(".otf") || endsWith(".ttc");
        if (!good) {
            char message[512];
            // The message is composed before the rebuild because entry points into the list being
            // rebuilt. Neither entry nor list is used after it, and the method returns with the
            // text's font unchanged.
            std::snprintf(
                message, sizeof message,
                "\rThe font '%s' is missing its printer font.\rI will now rebuild the font list, removing all "
                "missing fonts.\rYour can avoid this message in the future by not selecting this font.",
                entry->fullName.c_str());
            modalMessage(message);
            services_.fonts->buildFontList(true, favoriteArray(services_.favorites));
            fontMenu_->fill(services_.fonts->menuList());
            pane_->rowsChanged();
            editor_->redraw();
            return;
        }
    }
    // A favourite's entry stands for its font: the font's own entry, the first below the favourites, is taken.
    if (value >= 0) {
        const int favorites = services_.favorites ? services_.favorites->count() : 0;
        for (size_t i = favorites > 0 ? size_t(favorites) + 1 : 0; i < list.size(); ++i)
            if (list[i].fullName == entry->fullName) {
                entry = &list[i];
                break;
            }
    }
    const std::string name = entry->fullName;
    current_.setFontName(name.c_str());
    current_.fontIndex = std::max(0, InstalledFontList::findFont(name.c_str()));
    fontMenu_->showName(name.c_str());
    fontCaption_->setText(name.c_str());
    editor_->setFontName(name.c_str());
    editor_->redraw();
}

// An index beyond the store's count is ignored. Reporting kMoved afterwards makes current_, the
// fields and the caption take over the favourite's values, without scrolling to the caret.
void VellTextDialog::applyFavorite(int index) {
    if (services_.favorites == nullptr || index >= services_.favorites->count()) return;
    editor_->setAttributes(*services_.favorites->at(index));
    editorNotified(VellTextEdit::kMoved);
}

void VellTextDialog::applyField(int fieldId) {
    const std::string text = fieldText(fieldId);
    // A bracketed leading is the automatic one shown: confirming it changes nothing.
    if (fieldId == kSizeField + 2 && !text.empty() && text.front() == '(' && text.back() == ')') return;
    // A blank field is how a mixed selection is shown, so confirming it leaves the differing
    // values as they are.
    if (text.empty()) return;
    // atof reads the number at the start and gives 0 when there is none: "12pt" counts as 12 and
    // "abc" as 0.
    const double value = std::atof(text.c_str());
    if (value == attributeValue(current_, fieldId)) return;
    setAttributeValue(current_, fieldId, value);
    applyRowValue(*editor_, fieldId, value);
    refreshFromSelection();
}

void VellTextDialog::applyPreset(int menuId, int value) {
    const int fieldId = menuId - 1;
    // The automatic leading bypasses the field, because its shown form in brackets would be
    // ignored by applyField; it is set on current_ and the editor directly.
    if (fieldId == kSizeField + 2 && value == kAutoLeading) {
        current_.leading = kAutoLeading;
        editor_->setLeading(kAutoLeading);
        refreshFromSelection();
        return;
    }
    char text[32];
    // Other presets are written into the field as text and follow the same path as a typed value,
    // with kZeroPreset becoming "0".
    std::snprintf(text, sizeof text, "%d", value == kZeroPreset ? 0 : value);
    enterFieldValue(fieldId, text);
}

void VellTextDialog::enterFieldValue(int fieldId, const char* text) {
    for (ValueRow& row : rows_)
        if (row.field->windowId() == fieldId) {
            // The text must be in the field first, because applyField reads the value from there
            // and takes only the id. An id without a row changes nothing.
            row.field->setText(text);
            applyField(fieldId);
        }
}

// Does the same as a choice made in the preset menu itself; menuId is the menu's id, one above
// that of its field.
void VellTextDialog::choosePreset(int menuId, int value) {
    applyPreset(menuId, value);
}
