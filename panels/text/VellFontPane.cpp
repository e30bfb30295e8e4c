/*
 * Folds the text manager's flat font list into a two-column picker: favourites and fonts on the
 * right, the faces of the current family on the left, each column with its own scroll bar. Keys,
 * mouse and name searches move an anchor; commitSelection copies the anchor to the selection and
 * reports the choice to the owner. Rows hold positions in the manager's list, so rowsChanged must
 * follow a change of that list before the rows are used again. Painting starts from the bars'
 * positions and goes through an offscreen device.
 */
#include "panels/text/VellFontPane.h"

#include "document/VellTextManager.h"
#include "foundation/SystemUtilities.h"
#include "panels/text/FontFavoriteStore.h"
#include "platform/win/WinConstants.h"
#include "platform/win/WinGdi.h"
#include "platform/win/WinUser.h"
#include "text/TextAttr.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovColor.h"
#include "toolkit/ovControlDrawing.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovOffscreenDevice.h"
#include "toolkit/ovPaintDevice.h"
#include "toolkit/ovPalette.h"
#include "toolkit/ovScrollbar.h"
#include "toolkit/ovTickSource.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

// The sort name that marks a separator entry. rowLabel turns it into kSeparatorText, which
// paintRow recognises and draws as a line instead of text.
constexpr const char* kSeparatorEntry = "|";
constexpr const char* kSeparatorText = "---";
constexpr const char* kNoSelection = "multiple selected";
constexpr const char* kUnknownFont = "<unknown font>";
constexpr int kAlertStyle = 4;
constexpr int kYesButton = 1;
constexpr int kResizeCursor = 363;

// Keys as the toolkit delivers them: navigation keys and Delete with 1000 added to their virtual-key code.
constexpr int kEnterKey = 13;
constexpr int kBackspaceKey = 8;
constexpr int kTabKey = 1000 + VK_TAB;
constexpr int kPageUpKey = 1000 + VK_PRIOR;
constexpr int kPageDownKey = 1000 + VK_NEXT;
constexpr int kEndKey = 1000 + VK_END;
constexpr int kHomeKey = 1000 + VK_HOME;
constexpr int kLeftKey = 1000 + VK_LEFT;
constexpr int kUpKey = 1000 + VK_UP;
constexpr int kRightKey = 1000 + VK_RIGHT;
// VK_DOWN is 40, the code of '(', so without the added 1000 this key could not be told from that
// type-ahead character.
constexpr int kDownKey = 1000 + VK_DOWN;
constexpr int kDeleteKey = 1000 + VK_DELETE;

// The colours of the rows.
constexpr COLORREF kSelectedFill = RGB(127, 127, 255);
constexpr COLORREF kSelectedOutline = RGB(63, 63, 127);
constexpr COLORREF kUnfocusedText = RGB(90, 90, 90);
constexpr COLORREF kSeparatorLine = RGB(64, 64, 64);
constexpr int kBackgroundKind = 1;
constexpr int kGripKind = 5;
constexpr int kAnchorKind = 23;
constexpr int kSplitterKind = 8;

// Gives the outline of an anchor band from its fill; each channel is halved and rounded down, so
// (200, 100, 51) becomes (100, 50, 25).
COLORREF halfBrightness(COLORREF color) {
    return RGB(GetRValue(color) / 2, GetGValue(color) / 2, GetBValue(color) / 2);
}

// An empty start matches every text. The casts to unsigned char are needed because tolower is
// undefined for negative values, which bytes above 127 can be.
bool startsWithIgnoringCase(const std::string& text, const std::string& start) {
    if (start.size() > text.size()) return false;
    for (size_t i = 0; i < start.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(start[i])))
            return false;
    return true;
}

// Lower-case letters typed with Ctrl are refused, so that a Ctrl combination does not start a
// search. Digits do not take part in type-ahead.
bool isTypeAheadCharacter(int key, bool control) {
    if (key >= 'A' && key <= 'Z') return true;
    if (key >= 'a' && key <= 'z') return !control;
    return key == ' ' || key == '(' || key == ')' || key == '-' || key == '_';
}

// A preview font, 14 pixels high, normal weight, upright and antialiased; selected while it lives.
class PreviewFont {
public:
    // When the font cannot be created nothing is selected, and the text is drawn in the font the
    // device already has.
    PreviewFont(HDC dc, const std::string& face)
        : dc_(dc), font_(CreateFontA(VellFontPane::kPreviewHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0,
                                     ANTIALIASED_QUALITY, 0, face.c_str())),
          previous_(font_ ? SelectObject(dc, font_) : nullptr) {}
    // The old font goes back first, because a GDI object must not be deleted while it is selected
    // in a device context.
    ~PreviewFont() {
        if (previous_) SelectObject(dc_, previous_);
        if (font_) DeleteObject(font_);
    }
    // A copy would select the old font back and delete the same handle a second time.
    PreviewFont(const PreviewFont&) = delete;
    PreviewFont& operator=(const PreviewFont&) = delete;

private:
    // The order of these members matters: they are initialised as declared, and previous_ needs
    // font_ to exist already.
    HDC dc_;
    HFONT font_;
    HGDIOBJ previous_;
};

// Uses the font selected in the device, so a PreviewFont must still be alive at the call. The
// transparent mode lets the row's band show behind the letters, and DT_VCENTER works only together
// with DT_SINGLELINE.
void drawLabel(ovDevice& device, const std::string& text, const ovRect& box, COLORREF color) {
    SetTextColor(device.dc(), color);
    SetBkMode(device.dc(), TRANSPARENT);
    RECT r{box.left(), box.top(), box.right(), box.bottom()};
    DrawTextA(device.dc(), text.c_str(), int(text.size()), &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

} // namespace

// The pane's own window is created before the bars, which are its children. From left to right
// come the faces column with its bar at the right end, a splitter, the list with its bar, and a
// second splitter at the pane's edge. rowsChanged comes last because it sets the ranges of both
// bars.
VellFontPane::VellFontPane(const ovRect& bounds, ovWindow* owner, int id, const VellTextManager& fonts,
                           FontFavoriteStore* favorites)
    : ovControl(bounds, owner, "VellFontPane", id), fonts_(fonts), favorites_(favorites) {
    create();
    setBackgroundColor(ovColor(kBackgroundKind), false);
    const int w = bounds.width(), h = bounds.height(), c = state_.styleColumnWidth;
    listBar_ = std::make_unique<ovScrollbar>(ovRect(w - kSplitterWidth - kScrollBarWidth, 0, w - kSplitterWidth, h),
                                             this, kListScrollId, true, 0, 0, 0);
    facesBar_ =
        std::make_unique<ovScrollbar>(ovRect(c - kScrollBarWidth, 0, c, h), this, kFacesScrollId, true, 0, 0, 0);
    rowsChanged();
}

// The bars are children of this pane but owned by its pointers, so they are released here while
// the pane still exists.
VellFontPane::~VellFontPane() {
    facesBar_.reset();
    listBar_.reset();
}

const std::vector<FontEntry>& VellFontPane::entries() const {
    return fonts_.menuList();
}

// An entry with followers heads a family and takes them into its row. Follower counts 0, 2, 0, 0,
// 1, 0 give rows at entries 0, 1 and 4 with 0, 3 and 2 faces. Anchor and selection keep their row
// numbers, whatever those rows hold now.
void VellFontPane::rowsChanged() {
    rows_.clear();
    const std::vector<FontEntry>& list = entries();
    for (size_t i = 0; i < list.size();) {
        Row row;
        row.entry = int(i);
        const int followers = std::max(0, list[i].followers);
        // A single font gets 0 faces, not 1, so a face count above 0 means a family. Loops that
        // must visit single fonts too use max(1, faceCount).
        row.faces = followers > 0 ? followers + 1 : 0;
        rows_.push_back(row);
        i += 1 + size_t(followers);
    }
    updateScrollRanges();
}

// A negative face counts as the first one. The result is null for a row outside the list, and it
// points into the manager's list, so it must not be kept across a change of that list.
const FontEntry* VellFontPane::entryOf(int row, int face) const {
    if (row < 0 || row >= rowCount()) return nullptr;
    const int index = rows_[size_t(row)].entry + std::max(0, face);
    return index < int(entries().size()) ? &entries()[size_t(index)] : nullptr;
}

bool VellFontPane::isSeparatorRow(int row) const {
    const FontEntry* entry = entryOf(row, 0);
    return entry && entry->sortName == kSeparatorEntry;
}

int VellFontPane::width() const {
    ovRect r;
    getBounds(r);
    return r.width();
}

int VellFontPane::height() const {
    ovRect r;
    getBounds(r);
    return r.height();
}

// Counts whole rows only, and at least one, while updateScrollRanges also counts a row that is
// partly visible.
int VellFontPane::rowsThatFit() const {
    return std::max(1, height() / kRowHeight);
}

int VellFontPane::faceCount(int row) const {
    return row >= 0 && row < rowCount() ? rows_[size_t(row)].faces : 0;
}

std::string VellFontPane::rowLabel(int row) const {
    const FontEntry* entry = entryOf(row, 0);
    if (entry == nullptr) return kUnknownFont;
    if (entry->sortName == kSeparatorEntry) return kSeparatorText;
    // A favourite is known by its display name, even when its font is not installed here.
    if (isFavoriteRow(row))
        return favorites_ && row < favorites_->count() ? favorites_->at(row)->displayName() : entry->sortName;
    // A family row shows the family name because its single faces are named in the other column.
    return faceCount(row) > 0 ? entry->family : entry->sortName;
}

std::string VellFontPane::faceLabel(int row, int face) const {
    const FontEntry* entry = face < std::max(1, faceCount(row)) ? entryOf(row, face) : nullptr;
    if (entry == nullptr) return kUnknownFont;
    if (face == 0) return "Plain";
    // The style part of the face's name: what follows the family.
    const std::string& family = entryOf(row, 0)->family;
    // With family "Sans", both "Sans Bold" and "SansBold" give "Bold", as one space after the
    // family is skipped. A full name equal to the family, or not starting with it, is shown whole.
    if (entry->fullName.size() > family.size() && entry->fullName.compare(0, family.size(), family) == 0)
        return entry->fullName.substr(family.size() + (entry->fullName[family.size()] == ' ' ? 1 : 0));
    return entry->fullName;
}

std::string VellFontPane::rowPreviewFace(int row) const {
    // Ctrl held turns the previews the other way while it is held.
    const bool previews = state_.previews != state_.controlHeld;
    if (!previews) return kPlainFace;
    // A favourite's display name need not be a font name, so the preview takes the face from its
    // attribute.
    if (isFavoriteRow(row) && favorites_ && row < favorites_->count()) return favorites_->at(row)->fontName();
    return rowLabel(row);
}

void VellFontPane::setAnchor(int row, int face) {
    state_.anchorRow = row;
    state_.anchorFace = face;
}

// Items are numbered from 1 and 0 means none. For a row starting at entry 4 with 3 faces, item 6
// is entry 5 and so face 1. Nothing is reported to the owner, unlike a choice made through
// commitSelection.
void VellFontPane::selectMenuItem(int item) {
    menuItem_ = std::max(0, item);
    state_.selectedRow = state_.selectedFace = VellFontPaneUIState::kNoRow;
    for (int row = 0; item > 0 && row < rowCount(); ++row) {
        const int first = rows_[size_t(row)].entry, span = std::max(1, rows_[size_t(row)].faces);
        if (item - 1 >= first && item - 1 < first + span) {
            state_.selectedRow = row;
            state_.selectedFace = item - 1 - first;
            break;
        }
    }
    setAnchor(state_.selectedRow, state_.selectedFace);
    refresh();
}

// The position in the manager's list, or -1 without a selection; commitSelection adds one to get
// the menu item, so no selection becomes item 0.
int VellFontPane::selectedEntryIndex() const {
    const int row = state_.selectedRow;
    if (row < 0 || row >= rowCount()) return -1;
    const int index = rows_[size_t(row)].entry + std::max(0, state_.selectedFace);
    return index < int(entries().size()) ? index : -1;
}

std::string VellFontPane::selectedName() const {
    const int index = selectedEntryIndex();
    return index < 0 ? kNoSelection : entries()[size_t(index)].fullName;
}

// A favourite's row number and codes such as kFontChosen travel through the same value, so a code
// must not equal a possible favourite row.
void VellFontPane::report(int value) {
    notifyOwner(value, kNotifyKind);
}

// Makes the anchor the selection and tells the owner. A favourite is reported by its row number,
// another font as kFontChosen, and a separator or no row not at all. With searchByName the
// selection then moves to the first row after the favourites that holds the same full name, so a
// font listed twice ends up at its first place.
void VellFontPane::commitSelection(bool searchByName) {
    state_.selectedRow = state_.anchorRow;
    state_.selectedFace = state_.anchorFace;
    if (state_.favoriteCount > 0 && isFavoriteRow(state_.selectedRow)) {
        report(state_.selectedRow);
    } else if (!isSeparatorRow(state_.selectedRow) && state_.selectedRow >= 0) {
        report(kFontChosen);
        const std::string name = selectedName();
        // Skips the favourites and the separator below them: with 3 favourites in rows 0 to 2 and
        // the separator in row 3, the search starts at row 4.
        const int firstFont = state_.favoriteCount > 0 ? rows_.empty() ? 0 : state_.favoriteCount + 1 : 0;
        for (int row = firstFont; searchByName && row < rowCount(); ++row) {
            bool found = false;
            for (int face = 0; face < std::max(1, faceCount(row)) && !found; ++face)
                if (entryOf(row, face)->fullName == name) {
                    found = true;
                    // The same face under the same name is no new choice.
                    if (row != state_.selectedRow || face != std::max(0, state_.selectedFace)) {
                        setAnchor(row, face);
                        state_.selectedRow = row;
                        state_.selectedFace = face;
                        report(kFontChosen);
                    }
                }
            if (found) break;
        }
        scrollToSelection(true);
    }
    menuItem_ = selectedEntryIndex() + 1;
    refresh();
}

// Brings the selection or the anchor into view in both columns and moves a bar only when its row
// or face is outside the whole rows shown. With 30 rows and room for 10, row 25 sets the position
// to min(25, 20) = 20, so the last page stays full.
void VellFontPane::scrollToSelection(bool useSelection) {
    const int row = useSelection ? state_.selectedRow : state_.anchorRow;
    const int face = std::max(0, useSelection ? state_.selectedFace : state_.anchorFace);
    const int fit = rowsThatFit();
    const int position = listBar_->position();
    if (row >= 0 && (row < position || row >= position + fit))
        listBar_->setPosition(std::max(0, std::min(row, rowCount() - fit)));
    const int facesPosition = facesBar_->position();
    if (face < facesPosition || face >= facesPosition + fit)
        facesBar_->setPosition(std::max(0, std::min(face, faceCount(row) - fit)));
    refresh();
}

// The partly visible row counts as fitting here, and the added 1 lets the list scroll far enough
// to show the last row whole. With room for ten and a half rows, fit is 11, and 30 rows give a
// maximum of 20, where rows 20 to 29 are fully visible. The faces range follows the anchor row, so
// it must be set again when the anchor changes rows.
void VellFontPane::updateScrollRanges() {
    const int fit = height() / kRowHeight + (height() % kRowHeight ? 1 : 0);
    listBar_->setRange(0, std::max(0, rowCount() - fit + 1));
    listBar_->setPageSize(std::max(1, fit));
    facesBar_->setRange(0, std::max(0, faceCount(state_.anchorRow) - fit + 1));
    facesBar_->setPageSize(std::max(1, fit));
}

void VellFontPane::setFavoriteCount(int count, bool keepSelection) {
    const int old = state_.favoriteCount;
    state_.favoriteCount = std::max(0, count);
    if (!keepSelection || count == old || state_.selectedRow < 0) return;
    // The favourites and their separator come and go above the selected row.
    const int shift = old == 0 ? count + 1 : count == 0 ? -(old + 1) : count - old;
    state_.selectedRow = std::max(0, state_.selectedRow + shift);
    setAnchor(state_.selectedRow, state_.selectedFace);
    commitSelection(true);
}

// Favourites are numbered from 1 here, and a number outside the favourites is ignored. The report
// is kFontChosen, not the row number that commitSelection sends for a favourite.
void VellFontPane::selectFavorite(int n) {
    if (n < 1 || n > state_.favoriteCount) return;
    state_.selectedRow = n - 1;
    state_.selectedFace = 0;
    setAnchor(n - 1, 0);
    report(kFontChosen);
    scrollToSelection(true);
}

// An exact match respects case, a prefix match does not. The first hit in list order becomes the
// selection and is reported, and its row is returned; without a hit nothing changes and the result
// is -1.
int VellFontPane::findByName(const char* text, bool prefixMatch, bool skipFavorites) {
    const std::string wanted = text ? text : "";
    const int first = skipFavorites && state_.favoriteCount > 0 ? state_.favoriteCount + 1 : 0;
    for (int row = first; row < rowCount(); ++row)
        for (int face = 0; face < std::max(1, faceCount(row)); ++face) {
            const std::string& name = entryOf(row, face)->fullName;
            if (name == wanted || (prefixMatch && startsWithIgnoringCase(name, wanted))) {
                setAnchor(row, face);
                commitSelection(false);
                return row;
            }
        }
    return -1;
}

void VellFontPane::setPreviews(bool on) {
    state_.previews = on;
    refresh();
}

void VellFontPane::setControlHeld(bool held) {
    // onIdle calls this repeatedly, so an unchanged state must not cause a repaint.
    if (held == state_.controlHeld) return;
    state_.controlHeld = held;
    refresh();
}

void VellFontPane::onFocusGained() {
    state_.unfocused = false;
    refresh();
}

void VellFontPane::onFocusLost() {
    state_.unfocused = true;
    refresh();
}

// The new bounds are set first because updateScrollRanges reads the height back from the window.
// In a pane that became too narrow the faces column gives way, so that the list keeps
// kStyleColumnRoom.
void VellFontPane::placeAt(const ovRect& bounds) {
    setBounds(bounds);
    const int w = bounds.width(), h = bounds.height();
    if (w < state_.styleColumnWidth + kStyleColumnRoom) state_.styleColumnWidth = std::max(0, w - kStyleColumnRoom);
    const int c = state_.styleColumnWidth;
    listBar_->setBounds(ovRect(w - kSplitterWidth - kScrollBarWidth, 0, w - kSplitterWidth, h));
    facesBar_->setBounds(ovRect(c - kScrollBarWidth, 0, c, h));
    updateScrollRanges();
}

bool VellFontPane::onCommand(ovEvent& event) {
    // The scroll bars leave the stepping to their owner; the rows follow them.
    ovScrollbar* bar = event.commandId == kListScrollId    ? listBar_.get()
                       : event.commandId == kFacesScrollId ? facesBar_.get()
                                                           : nullptr;
    if (bar) switch (event.eventKind) {
        case ovEvent::kLineDown: bar->stepBy(1); break;
        case ovEvent::kLineUp: bar->stepBy(-1); break;
        case ovEvent::kPageDown: bar->stepPages(1); break;
        case ovEvent::kPageUp: bar->stepPages(-1); break;
        default: break;
        }
    // Event kinds without a step of their own also come here, so the rows are redrawn at the bar's
    // present position.
    refresh();
    return true;
}

bool VellFontPane::onWheel(float, float dy) {
    // A positive dy moves towards the first row. Only the list scrolls, wherever the pointer is.
    listBar_->stepBy(int(-dy));
    refresh();
    return true;
}

// Keys.

bool VellFontPane::moveInList(int key) {
    // Moves only the anchor; the caller commits it. The result is false for a key that does not
    // navigate, so that onKeyDown can try it as something else.
    const int last = rowCount() - 1, page = std::max(1, listBar_->pageSize());
    int row = state_.anchorRow;
    switch (key) {
    case kPageUpKey: row = std::max(0, row - page); break;
    case kPageDownKey: row = std::min(last, row + page); break;
    case kHomeKey: row = 0; break;
    case kEndKey: row = last; break;
    case kUpKey:
        row = std::max(0, row - 1);
        // Single steps jump over the separator: with it in row 2, Up from row 3 goes to row 1. The
        // other keys may land on it, and commitSelection then reports nothing.
        if (isSeparatorRow(row)) row = std::max(0, row - 1);
        break;
    case kDownKey:
        row = std::min(last, row + 1);
        if (isSeparatorRow(row)) row = std::min(last, row + 1);
        break;
    default: return false;
    }
    // The face of the former row has no meaning in the new one, so the anchor starts at the first
    // face.
    setAnchor(row, 0);
    return true;
}

// The counterpart of moveInList for the faces column: the anchor row stays and only its face
// moves. In a row without faces the anchor stays at face 0.
bool VellFontPane::moveInFaces(int key) {
    const int last = std::max(0, faceCount(state_.anchorRow) - 1), page = std::max(1, facesBar_->pageSize());
    int face = std::max(0, state_.anchorFace);
    switch (key) {
    case kPageUpKey: face = std::max(0, face - page); break;
    case kPageDownKey: face = std::min(last, face + page); break;
    case kHomeKey: face = 0; break;
    case kEndKey: face = last; break;
    case kUpKey: face = std::max(0, face - 1); break;
    case kDownKey: face = std::min(last, face + 1); break;
    default: return false;
    }
    state_.anchorFace = face;
    return true;
}

// Characters collect until the deadline passes in onIdle, so "h" followed by "e" looks for "he".
// When the buffer is full a further character is dropped, but the search is repeated and the
// deadline still moves on. Favourites are left out of the search.
void VellFontPane::typeAhead(char character) {
    if (int(state_.typedAhead.size()) < VellFontPaneUIState::kTypeAheadLength)
        state_.typedAhead.push_back(char(std::tolower(static_cast<unsigned char>(character))));
    if (findByName(state_.typedAhead.c_str(), true, true) >= 0) scrollToSelection(false);
    state_.typeAheadDeadline = ovTickCount() + kTypeAheadMilliseconds;
}

void VellFontPane::deleteSelectedFavorite() {
    const int row = state_.selectedRow;
    if (!isFavoriteRow(row) || favorites_ == nullptr || row >= favorites_->count()) return;
    const TextAttr* favorite = favorites_->at(row);
    char question[TextAttr::kMaxNameLength + 80];
    std::snprintf(question, sizeof question, "\rAre you sure you want to delete the Font Favorite:\r%s",
                  favorite->displayName());
    if (ovAlert(this, question, "Yes", "No", nullptr, kAlertStyle, nullptr) != kYesButton) return;
    // The name is copied before the removal, so that nothing is read through the favourite's
    // pointer afterwards.
    const std::string fontName = favorite->fontName();
    favorites_->remove(row);
    // The report must come before rowsChanged, which reads the list the owner rebuilds in answer
    // to it.
    report(kFavoritesChanged);
    // The owner rebuilt the menu with one favourite less: the deleted favourite's font is selected.
    rowsChanged();
    for (int r = 0; r < rowCount(); ++r)
        for (int face = 0; face < std::max(1, faceCount(r)); ++face)
            if (entryOf(r, face)->fullName == fontName && !isFavoriteRow(r)) {
                setAnchor(r, face);
                commitSelection(true);
                favorites_->save();
                return;
            }
    // Reached when the deleted favourite's font is not in the list; the selection is then left
    // alone, but the shortened favourites are still saved.
    favorites_->save();
}

// Returns false for the keys it handles and true for the rest. The order of the tests counts: Ctrl
// with Return or Tab must be caught before the plain keys, which choose the font and go back to
// the editor instead of accepting the window.
bool VellFontPane::onKeyDown(ovEvent& event) {
    const int key = event.key;
    if (event.control && (key == 'z' || key == 'y')) {
        report(key == 'z' ? kUndo : kRedo);
        return false;
    }
    if (key == kBackspaceKey || key == kDeleteKey) {
        deleteSelectedFavorite();
        return false;
    }
    // Ctrl+Return arrives as a line feed (Ctrl+J), Ctrl+Tab as its control character.
    if (event.control && (key == kEnterKey || key == kTabKey || key == 'j' || key == 'm')) {
        report(kAcceptWindow);
        return false;
    }
    if (key == kEnterKey || key == kTabKey) {
        commitSelection(true);
        report(kBackToEditor);
        return false;
    }
    if (key == kLeftKey || key == kRightKey) {
        // The list is the right column and the faces are the left one, so the arrow names the
        // column that takes the keys.
        state_.listColumnFocused = key == kRightKey;
        scrollToSelection(false);
        updateScrollRanges();
        return false;
    }
    if (state_.listColumnFocused ? moveInList(key) : moveInFaces(key)) {
        // Moving with the keys chooses at once, without the search by name: a font listed twice
        // would otherwise pull the anchor to its first row while the user steps through the list.
        commitSelection(false);
        scrollToSelection(false);
        updateScrollRanges();
        return false;
    }
    if (isTypeAheadCharacter(key, event.control)) {
        typeAhead(char(key));
        return false;
    }
    return true;
}

void VellFontPane::onIdle() {
    const uint32_t now = ovTickCount();
    // The typed characters are dropped after the pause, so the next key starts a new search.
    if (!state_.typedAhead.empty() && ovTickPassed(now, state_.typeAheadDeadline)) {
        state_.typedAhead.clear();
        state_.typeAheadDeadline = now + kTypeAheadMilliseconds;
        refresh();
    }
    // Ctrl is polled here, and the high bit means that it is down now. This happens only while the
    // pane has the focus and the pointer is over it.
    if (!state_.unfocused && isPointerInside()) setControlHeld((GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0);
}

// Mouse.

bool VellFontPane::onMouseDown(ovEvent& event) {
    // A press only takes the focus and may start a drag; the choice is made on release, in
    // onMouseUp.
    const int x = event.position.x(), c = state_.styleColumnWidth, w = width();
    if (x >= c && x < c + kSplitterWidth) {
        state_.draggingColumn = true;
        // The offset keeps the grabbed point under the pointer: with the column at 120 and a press
        // at 122 it is -2, so moving to 150 puts the column at 148.
        state_.dragOffset = c - x;
    } else if (x >= w - kSplitterWidth) {
        state_.draggingEdge = true;
        state_.dragOffset = w - x;
    }
    ovSetFocus(this);
    // With the mouse captured, a drag goes on when the pointer leaves the pane.
    if (state_.draggingColumn || state_.draggingEdge) captureMouse();
    return false;
}

bool VellFontPane::onMouseMove(ovEvent& event) {
    const int x = event.position.x(), c = state_.styleColumnWidth, w = width();
    const bool overSplitter = (x >= c && x < c + kSplitterWidth) || x >= w - kSplitterWidth;
    SetCursor(overSplitter || state_.draggingColumn || state_.draggingEdge
                  ? LoadCursorA(moduleInstance(), MAKEINTRESOURCEA(kResizeCursor))
                  : LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW)));
    if (state_.draggingColumn) {
        // The column leaves kStyleColumnRoom for the list; in a pane too narrow for both limits,
        // kNarrowestStyleColumn wins.
        state_.styleColumnWidth =
            std::max(kNarrowestStyleColumn, std::min(x + state_.dragOffset, w - kStyleColumnRoom));
        facesBar_->setBounds(ovRect(state_.styleColumnWidth - kScrollBarWidth, 0, state_.styleColumnWidth, height()));
        updateScrollRanges();
        refresh();
    } else if (state_.draggingEdge) {
        // The lower limit also holds when maximumWidth is smaller, so the pane never gets narrower
        // than kNarrowest by dragging.
        const int limit = std::max(kNarrowest, state_.maximumWidth);
        const int wanted = std::max(kNarrowest, std::min(x + state_.dragOffset, limit));
        ovRect bounds;
        getBounds(bounds);
        // The owner hears of a real change of width only, not of every move of the pointer.
        if (wanted != bounds.width()) {
            placeAt(ovRect(bounds.left(), bounds.top(), bounds.left() + wanted, bounds.bottom()));
            report(kWidthChanged);
        }
    }
    return false;
}

bool VellFontPane::onMouseUp(ovEvent& event) {
    // The end of a drag must not count as a click, so it returns before the anchor is moved and
    // committed.
    if (state_.draggingColumn || state_.draggingEdge) {
        state_.draggingColumn = state_.draggingEdge = false;
        releaseMouse();
        return false;
    }
    ovSetFocus(this);
    pressAt(event.position.x(), event.position.y());
    commitSelection(true);
    return false;
}

// Turns a point into an anchor by adding the rows scrolled past to the row under y, and gives the
// keys to the column that was hit. Splitters and scroll bars are left out, and the caller commits
// the result.
void VellFontPane::pressAt(int x, int y) {
    const int c = state_.styleColumnWidth, w = width();
    if (x < c - kScrollBarWidth) {
        if (state_.anchorRow < 0 || state_.anchorRow >= rowCount()) return;
        state_.listColumnFocused = false;
        const int face = facesBar_->position() + y / kRowHeight;
        if (faceCount(state_.anchorRow) > 0 && face != state_.anchorFace && face < faceCount(state_.anchorRow)) {
            state_.anchorFace = face;
            refresh();
        }
    } else if (x >= c + kSplitterWidth && x < w - kSplitterWidth - kScrollBarWidth) {
        state_.listColumnFocused = true;
        const int row = listBar_->position() + y / kRowHeight;
        // Below the last row the anchor row stays and its face becomes -1, which entryOf and
        // selectedEntryIndex read as the first face. Clicking the anchor row again keeps its face,
        // and the separator cannot be chosen.
        if (row >= rowCount())
            state_.anchorFace = -1;
        else if (row != state_.anchorRow && !isSeparatorRow(row))
            setAnchor(row, 0);
        updateScrollRanges();
        refresh();
    }
}

// Painting.

bool VellFontPane::onPaint(ovEvent&) {
    // All rows are drawn offscreen and copied in one step. The bars lie over the copied area, so
    // they are redrawn after it.
    ovPaintDevice paint(this);
    ovOffscreenDevice device(this);
    const int w = width(), h = height(), c = state_.styleColumnWidth;
    ovFillRect(device, ovRect(0, 0, w, h), ovPaletteColor(kBackgroundKind));
    for (int bar : {c, w - kSplitterWidth}) {
        ovFillRect(device, ovRect(bar, 0, bar + kSplitterWidth, h), ovPaletteColor(kSplitterKind));
        for (int grip : {1, 3})
            ovStrokeLines(device, ovPaletteColor(kGripKind), 1, {{bar + grip, h / 2 - 5}, {bar + grip, h / 2 + 5}});
    }
    const bool focused = !state_.unfocused;
    for (int row = listBar_->position(), y = 0; row < rowCount() && y < h; ++row, y += kRowHeight)
        paintRow(device, row, y, focused);
    device.copyTo(&paint);
    listBar_->redraw();
    facesBar_->redraw();
    return false;
}

// Paints one list row and, for the current row, the faces column as well: with the focus that is
// the anchor's row, without it the selected one. The faces are therefore drawn only while their
// row is in view.
void VellFontPane::paintRow(ovDevice& device, int row, int y, bool focused) {
    const int x = state_.styleColumnWidth + kSplitterWidth, w = width();
    const COLORREF text = focused ? RGB(0, 0, 0) : kUnfocusedText;
    const ovRect band(x, y, w - kScrollBarWidth, y + kRowHeight);
    const bool selected = row == state_.selectedRow, anchor = row == state_.anchorRow;
    if (selected) {
        ovFillRect(device, band, kSelectedFill);
        if (state_.listColumnFocused && focused && anchor) ovFrameRect(device, band, kSelectedOutline);
        if ((anchor && state_.anchorFace == state_.selectedFace) || !focused) paintFaces(device, row, focused);
    } else if (anchor && focused) {
        ovFillRect(device, band, ovPaletteColor(kAnchorKind));
        if (state_.listColumnFocused) ovFrameRect(device, band, halfBrightness(ovPaletteColor(kAnchorKind)));
        paintFaces(device, row, focused);
    }
    if (faceCount(row) > 0) {
        // A family with further faces points at its faces column.
        const HBRUSH brush = CreateSolidBrush(text);
        const HGDIOBJ previousBrush = SelectObject(device.dc(), brush);
        // The tip is at the left because the faces column lies to the left of the list.
        const POINT tip[3] = {{x + 5, y + 10}, {x + 9, y + 6}, {x + 9, y + 14}};
        Polygon(device.dc(), tip, 3);
        SelectObject(device.dc(), previousBrush);
        DeleteObject(brush);
    }
    const std::string label = rowLabel(row);
    // The separator is finished before a preview font would be created for it.
    if (label == kSeparatorText) {
        ovStrokeLines(device, kSeparatorLine, 1, {{x + 3, y + 10}, {w - 19, y + 10}});
        return;
    }
    const PreviewFont font(device.dc(), rowPreviewFace(row));
    drawLabel(device, label, ovRect(x + 15, y, w - 16, y + kRowHeight), text);
}

// A row without faces draws nothing here, so a single font leaves the column empty. The selected
// face gets its fill only while the anchor is in the selected row; otherwise the band marks the
// anchor's face.
void VellFontPane::paintFaces(ovDevice& device, int row, bool focused) {
    const int c = state_.styleColumnWidth, h = height();
    const COLORREF text = focused ? RGB(0, 0, 0) : kUnfocusedText;
    const bool previews = state_.previews != state_.controlHeld;
    for (int face = facesBar_->position(), y = 0; face < faceCount(row) && y < h; ++face, y += kRowHeight) {
        const ovRect band(0, y, c - kScrollBarWidth, y + kRowHeight);
        if (row == state_.selectedRow && face == state_.selectedFace && state_.selectedRow == state_.anchorRow) {
            ovFillRect(device, band, kSelectedFill);
            if (!state_.listColumnFocused && focused && face == state_.anchorFace)
                ovFrameRect(device, band, kSelectedOutline);
        } else if (face == state_.anchorFace && focused) {
            ovFillRect(device, band, ovPaletteColor(kAnchorKind));
            if (!state_.listColumnFocused) ovFrameRect(device, band, halfBrightness(ovPaletteColor(kAnchorKind)));
        }
        // Faces are previewed by full name, since the family name alone would show them all alike.
        const PreviewFont font(device.dc(), previews ? entryOf(row, face)->fullName : std::string(kPlainFace));
        drawLabel(device, faceLabel(row, face), ovRect(5, y, c - 1, y + kRowHeight), text);
    }
}
