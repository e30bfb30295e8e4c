// ovMenu: a pop-up menu button: it shows its current item and, when clicked, lists its items in a pop-up menu.
#include "toolkit/ovMenu.h"

#include <cctype>
#include <strings.h>
#include <utility>

#include "platform/win/WinGdi.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovBrush.h"
#include "toolkit/ovControlDrawing.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovFont.h"
#include "toolkit/ovOffscreenDevice.h"
#include "toolkit/ovPaintDevice.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovTickSource.h"

// Keeps a list of items with a current one and shows that item's text on a button. The selection
// is a pair: while submenuIndex_ is -1, current_ indexes this menu's items; otherwise
// submenuIndex_ names the header and current_ indexes the items of its submenu. Selecting by id or
// text first finds a Place, which makeCurrent applies; arrow keys move through step and enterAt
// instead. Selecting from code doesn't notify the owner, whereas arrow keys, matched typing and
// choose() do. Painting draws the face, then the label, into an offscreen device and copies the
// result to the window.
ovMenuOpenHookFn ovMenuOpenHook = nullptr;

namespace {

constexpr int kClickNotifyKind = ovControl::kNotifyKind;
// Navigation keys as some window procedures pass them: the virtual key plus 1000.
constexpr int kShiftedKeyBase = 1000;

// The cast yields null for a null window or another kind of control, and both then read as -1.
int readMenuValue(ovWindow* window) {
    auto* menu = dynamic_cast<ovMenu*>(window);
    return menu != nullptr ? menu->selectedValue() : -1;
}

// Keeps at most 255 bytes, leaving room for the terminator in a buffer of kTextSize; null becomes
// an empty text.
std::string cutToItemText(const char* text) {
    std::string copy = text != nullptr ? text : "";
    if (copy.size() > ovMenu::kTextSize - 1) copy.resize(ovMenu::kTextSize - 1);
    return copy;
}

// Ignores case. With prefixOnly, a must begin with b, so "Blur Soft" matches "blur s", and an
// empty b matches any text. A null b matches nothing.
bool sameText(const std::string& a, const char* b, bool prefixOnly) {
    if (b == nullptr) return false;
    if (!prefixOnly) return strcasecmp(a.c_str(), b) == 0;
    const size_t n = std::char_traits<char>::length(b);
    return a.size() >= n && strncasecmp(a.c_str(), b, n) == 0;
}

// The character a key stands for in type-ahead, or 0.
char typedCharacter(const ovEvent& event) {
    // Virtual key codes of letters equal their capitals in ASCII. Digits without Shift give 0, so
    // they don't take part in type-ahead.
    const int key = event.key;
    if (key >= 'A' && key <= 'Z') return static_cast<char>(std::tolower(key));
    if (key == ' ') return ' ';
    if (key == VK_OEM_MINUS) return event.shift ? '_' : '-';
    if (event.shift && key == '9') return '(';
    if (event.shift && key == '0') return ')';
    return 0;
}

// Multiplying by 257 spreads 0 to 255 over the full 16-bit range: 255 becomes 65535 and 180
// becomes 46260.
ovBrush menuGrey(int n) {
    return ovBrush(n * 257, n * 257, n * 257);
}

} // namespace

// The colour is copied into face_, so the caller's object need not outlive this call. Each menu
// registers the same reader function, so repeating that changes nothing.
ovMenu::ovMenu(const ovRect& rect, ovWindow* parent, int command, bool largeText, const ovColor* color,
               bool submenuHolder)
    : ovPictureButton(rect, parent, command, 0), hasFace_(color != nullptr),
      face_(color != nullptr ? *color : ovColor()), largeText_(largeText), submenuHolder_(submenuHolder) {
    ovSetMenuValueReader(readMenuValue);
}

ovMenu::~ovMenu() {
    clear();
}

bool ovMenu::addItem(const char* text, int number) {
    const bool valid = number != 0;
    if (!valid) ovMessageBox("\rALERT: 0-based menus aren't allowed. Contact Orvalis Tech Support.", nullptr);
    items_.push_back({cutToItemText(text), number, nullptr});
    // Only the entry that lands first sets currentId_, to agree with current_ being 0. Behind a
    // leading separator or submenu, an added item leaves currentId_ as it was.
    if (items_.size() == 1) currentId_ = number;
    hadItems_ = true;
    redrawShown();
    return valid;
}

void ovMenu::addSeparator() {
    items_.push_back({"---", kSeparatorNumber, nullptr});
    hadItems_ = true;
}

// Add a submenu only once, since clear() deletes the pointer of each entry. All headers share
// kSubmenuNumber, so a header can't be told from another by its number.
void ovMenu::addSubmenu(const char* text, ovMenu* submenu) {
    if (submenu == nullptr) return;
    submenu->hide();
    items_.push_back({cutToItemText(text), kSubmenuNumber, submenu});
    hadItems_ = true;
}

// Resets the position but keeps currentId_, the split and the title; the next addItem lands first
// and so sets currentId_ again.
void ovMenu::clear() {
    for (Item& item : items_) delete item.submenu;
    items_.clear();
    current_ = 0;
    submenuIndex_ = -1;
    redrawShown();
}

void ovMenu::setCurrentIndex(int index) {
    // With a split at 4, index 6 moves the second group's selection and leaves current_ alone,
    // while index 3 moves the first group's. The index isn't clamped; one out of range stores the
    // id -1.
    if (splitIndex_ > 0 && index >= splitIndex_) {
        secondCurrent_ = index;
        secondId_ = itemNumber(index);
    } else {
        current_ = index;
        currentId_ = itemNumber(index);
    }
    submenuIndex_ = -1;
    redrawShown();
}

// Looks current_ up in this menu's own items, whatever submenuIndex_ says; currentId() is the one
// that follows a submenu. The position is written even when the result is -1.
int ovMenu::selectedValue(int* position) const {
    if (position != nullptr) *position = current_;
    if (items_.empty()) return -1;
    if (current_ < 0 || current_ >= itemCount()) return -1;
    return items_[current_].number;
}

// Works the id out from the position instead of returning currentId_, so after selectItem with an
// unknown id it gives the first item's number. second is written only when the menu has items and
// a split is set, so callers should initialise it.
int ovMenu::currentId(int* second) const {
    if (items_.empty()) return -1;
    if (second != nullptr && splitIndex_ >= 0) *second = itemNumber(secondCurrent_);
    if (submenuIndex_ == -1) return itemNumber(current_);
    const ovMenu* submenu = submenuAt(submenuIndex_);
    return submenu != nullptr ? submenu->itemNumber(current_) : -1;
}

const char* ovMenu::itemText(int position) const {
    return inRange(position) ? items_[position].text.c_str() : "";
}

int ovMenu::itemNumber(int position) const {
    return inRange(position) ? items_[position].number : -1;
}

ovMenu* ovMenu::submenuAt(int position) const {
    return inRange(position) ? items_[position].submenu : nullptr;
}

// Shares the search of the const version; casting const away is allowed because this overload runs
// on a non-const menu.
ovMenu::Item* ovMenu::findItem(int id) {
    return const_cast<Item*>(std::as_const(*this).findItem(id));
}

// Searches in list order and enters a submenu right after its header, so the first match wins when
// an id occurs twice. The pointer lasts only until items are added or cleared, because the vector
// may move them.
const ovMenu::Item* ovMenu::findItem(int id) const {
    for (const Item& item : items_) {
        if (item.number == id) return &item;
        if (item.submenu != nullptr)
            if (const Item* inner = item.submenu->findItem(id)) return inner;
    }
    return nullptr;
}

// Hands out the live item, so changes take effect directly. Lookups compare the item's number, so
// changing id in the record doesn't change how the item is found.
ovMenuItemRecord* ovMenu::findItemRecord(int id) {
    return findItem(id);
}

void ovMenu::enableItem(int id, bool enabled) {
    if (Item* item = findItem(id)) item->disabled = !enabled;
}

bool ovMenu::isItemEnabled(int id) const {
    const Item* item = findItem(id);
    // An unknown id counts as enabled.
    return item == nullptr || !item->disabled;
}

void ovMenu::setItemStyle(int id, bool bold, bool italic, bool marked) {
    if (Item* item = findItem(id)) {
        item->bold = bold;
        item->italic = italic;
        item->marked = marked;
    }
}

void ovMenu::setItemStyleAt(int index, bool bold, bool italic, bool marked) {
    if (!inRange(index)) return;
    items_[index].bold = bold;
    items_[index].italic = italic;
    items_[index].marked = marked;
}

void ovMenu::clearItemStyles() {
    // The marked flag stays, and items in submenus aren't touched.
    for (Item& item : items_) item.bold = item.italic = false;
}

int ovMenu::indexOfText(const char* text) const {
    for (int i = 0; i < itemCount(); ++i)
        if (sameText(items_[i].text, text, false)) return i;
    return -1;
}

// This menu's own texts go before those in submenus. A header matched by its own text returns
// kSubmenuNumber, and found tells a real hit from the -1 of a miss.
int ovMenu::idOfText(const char* text, bool* found) const {
    int id = -1;
    bool hit = false;
    if (const int index = indexOfText(text); index >= 0) {
        id = items_[index].number;
        hit = true;
    }
    for (int i = 0; !hit && i < itemCount(); ++i)
        if (items_[i].submenu != nullptr) id = items_[i].submenu->idOfText(text, &hit);
    if (found != nullptr) *found = hit;
    return hit ? id : -1;
}

int ovMenu::indexOfId(int id) const {
    for (int i = 0; i < itemCount(); ++i)
        if (items_[i].number == id) return i;
    return -1;
}

// Renames every item with this id, submenus included, not just the first. It doesn't redraw, so a
// changed current text shows at the next paint.
void ovMenu::setItemTextById(int id, const char* text) {
    for (Item& item : items_) {
        if (item.number == id) item.text = cutToItemText(text);
        if (item.submenu != nullptr) item.submenu->setItemTextById(id, text);
    }
}

void ovMenu::setItemText(int index, const char* text) {
    if (inRange(index)) items_[index].text = cutToItemText(text);
}

bool ovMenu::itemTextById(int id, std::string& text) const {
    if (const Item* item = findItem(id)) {
        text = item->text;
        return true;
    }
    return false;
}

// With items A=1, a submenu of B=2 and C=3, then D=4, id 3 gives {1, 1} and id 4 gives {2, -1}.
// Headers aren't matched by their own number, so kSubmenuNumber finds nothing.
ovMenu::Place ovMenu::placeOfId(int id) const {
    for (int i = 0; i < itemCount(); ++i) {
        if (const ovMenu* submenu = items_[i].submenu) {
            if (const int inner = submenu->indexOfId(id); inner >= 0) return {i, inner};
        } else if (items_[i].number == id) {
            return {i, -1};
        }
    }
    return {};
}

// Expects a Place found in the present item list, since its indices are used unchecked. With
// nothing found, the first item shows but currentId_ keeps its old value.
void ovMenu::makeCurrent(const Place& place) {
    if (place.index < 0) {
        submenuIndex_ = -1;
        current_ = 0;
    } else if (place.inner >= 0) {
        ovMenu* submenu = items_[place.index].submenu;
        // The submenu records the choice too, because stepWithin later moves on from the submenu's
        // own current_.
        submenu->setCurrentIndex(place.inner);
        submenuIndex_ = place.index;
        current_ = place.inner;
        currentId_ = submenu->itemNumber(place.inner);
    } else if (splitIndex_ > 0 && place.index >= splitIndex_) {
        // The first group's selection, including one inside a submenu, stays as it is.
        secondCurrent_ = place.index;
        secondId_ = items_[place.index].number;
    } else {
        submenuIndex_ = -1;
        current_ = place.index;
        currentId_ = items_[place.index].number;
    }
    redrawShown();
}

void ovMenu::selectItem(int id) {
    makeCurrent(placeOfId(id));
}

// With matchPath, an item "Soft" under the header "Blur" is compared as "Blur Soft"; items outside
// submenus are compared by their own text. prefixOnly counts only together with matchPath, and
// headers never match by themselves.
ovMenu::Place ovMenu::placeOfText(const char* text, bool matchPath, bool prefixOnly) const {
    const bool prefix = matchPath && prefixOnly;
    for (int i = 0; i < itemCount(); ++i) {
        const ovMenu* submenu = items_[i].submenu;
        if (submenu == nullptr) {
            if (sameText(items_[i].text, text, prefix)) return {i, -1};
            continue;
        }
        for (int j = 0; j < submenu->itemCount(); ++j) {
            const std::string& own = submenu->items_[j].text;
            if (sameText(matchPath ? items_[i].text + " " + own : own, text, prefix)) return {i, j};
        }
    }
    return {};
}

int ovMenu::selectItemByText(const char* text, bool matchPath, bool prefixOnly) {
    const Place place = placeOfText(text, matchPath, prefixOnly);
    makeCurrent(place);
    if (place.index < 0) return -1;
    // Read from the place and not from currentId_, which a pick in the second group leaves
    // unchanged.
    return place.inner >= 0 ? items_[place.index].submenu->itemNumber(place.inner) : items_[place.index].number;
}

// Runs on the submenu that holds the selection. It passes over separators and doesn't wrap; at
// either end, or with only separators ahead, it returns false and changes nothing.
bool ovMenu::stepWithin(int direction) {
    int index = current_ + direction;
    while (inRange(index) && items_[index].number == kSeparatorNumber && inRange(index + direction)) index += direction;
    if (!inRange(index) || items_[index].number == kSeparatorNumber) return false;
    current_ = index;
    currentId_ = items_[index].number;
    return true;
}

// Settles on the first usable entry from index onward, entering a submenu when it meets one. The
// loop stops at the last entry, so the test after it also rejects a separator at the end of the
// list.
bool ovMenu::enterAt(int index, int direction) {
    while (inRange(index) && items_[index].number == kSeparatorNumber && inRange(index + direction)) index += direction;
    if (!inRange(index) || items_[index].number == kSeparatorNumber) return false;
    ovMenu* submenu = items_[index].submenu;
    if (submenu == nullptr) {
        submenuIndex_ = -1;
        current_ = index;
        currentId_ = items_[index].number;
        return true;
    }
    // An empty submenu has nothing to land on, so the search goes on behind it; running off the
    // list ends the recursion with false.
    if (submenu->itemCount() == 0) return enterAt(index + direction, direction);
    // Moving down enters at the top and moving up at the bottom: a submenu of 3 items is entered
    // from below at index 2.
    const int inner = direction > 0 ? 0 : submenu->itemCount() - 1;
    submenu->current_ = inner;
    submenu->currentId_ = submenu->itemNumber(inner);
    submenuIndex_ = index;
    current_ = inner;
    currentId_ = submenu->currentId_;
    return true;
}

// With A, a submenu of B and C, then D, stepping forward from C finds no more room in the submenu
// and goes on from the header's neighbour to D. It neither redraws nor notifies; moveByArrow does
// both afterwards.
bool ovMenu::step(int direction) {
    if (items_.empty()) return false;
    if (submenuIndex_ >= 0) {
        ovMenu* submenu = submenuAt(submenuIndex_);
        if (submenu != nullptr && submenu->stepWithin(direction)) {
            current_ = submenu->current_;
            currentId_ = submenu->currentId_;
            return true;
        }
        return enterAt(submenuIndex_ + direction, direction);
    }
    return enterAt(current_ + direction, direction);
}

bool ovMenu::currentDisabled() const {
    if (submenuIndex_ == -1) return inRange(current_) && items_[current_].disabled;
    const ovMenu* submenu = submenuAt(submenuIndex_);
    return submenu != nullptr && submenu->inRange(current_) && submenu->items_[current_].disabled;
}

void ovMenu::saveSelection(int& current, int& submenu, int& id) const {
    current = current_;
    submenu = submenuIndex_;
    id = currentId_;
}

// Arrow keys pass over disabled items; when only disabled items lie ahead up to the end, the
// current item stays where it was rather than resting on one of them.
bool ovMenu::moveByArrow(int direction) {
    int current = 0, submenu = 0, id = 0;
    // Saved first because step overwrites all three, even when it ends on a disabled item.
    saveSelection(current, submenu, id);
    if (!step(direction)) return false;
    while (currentDisabled())
        if (!step(direction)) break;
    if (currentDisabled()) {
        current_ = current;
        submenuIndex_ = submenu;
        currentId_ = id;
        // step moved the submenu's own position as well, and the next stepWithin starts from
        // there.
        if (ovMenu* holder = submenuAt(submenuIndex_)) holder->current_ = current_;
        return false;
    }
    redrawShown();
    notifyOwner(currentId(), kClickNotifyKind);
    return true;
}

bool ovMenu::typeCharacter(char c) {
    const uint32_t now = ovTickCount();
    // Checked here as well as in onIdle, since a key may arrive after the deadline but before the
    // next idle call.
    if (!typeAhead_.empty() && ovTickPassed(now, typeAheadDeadline_)) typeAhead_.clear();
    // Beyond 19 characters the new one is dropped, though the deadline still moves on.
    if (typeAhead_.size() < kTypeAheadLimit) typeAhead_ += c;
    typeAheadDeadline_ = now + kTypeAheadMs;
    // With prefixOnly off, the typed text must equal a whole item text or "submenu item" path,
    // apart from case.
    const Place place = placeOfText(typeAhead_.c_str(), true, false);
    makeCurrent(place);
    // Nothing matched: the first item shows and nobody hears of it.
    if (place.index < 0) return false;
    notifyOwner(currentId(), kClickNotifyKind);
    if (focusHighlight_) {
        focusActive_ = true;
        ovSetFocus(this);
    }
    redrawShown();
    return true;
}

bool ovMenu::onKeyDown(ovEvent& event) {
    int key = event.key;
    // A key of 1037 becomes 37, VK_LEFT. Only the arrow tests use the reduced value; type-ahead
    // reads the event's own key.
    if (key > kShiftedKeyBase) key -= kShiftedKeyBase;
    // A character that matches nothing falls through and ends up at the owner like other unused
    // keys.
    if (const char c = typedCharacter(event); c != 0 && typeCharacter(c)) return true;
    if (key == VK_LEFT || key == VK_UP) {
        moveByArrow(-1);
        return true;
    }
    if (key == VK_RIGHT || key == VK_DOWN) {
        moveByArrow(1);
        return true;
    }
    if (ovWindow* owner = parent()) {
        // Focus moves to the owner before it gets the event, whose key is passed on unreduced.
        ovSetFocus(owner);
        owner->onKeyDown(event);
    }
    return true;
}

// Runs two independent timers, the 500 ms blink of a focused menu and the 1000 ms life of the
// typed text, and redraws at most once for both.
void ovMenu::onIdle() {
    const uint32_t now = ovTickCount();
    bool changed = false;
    if (focusActive_ && ovTickPassed(now, blinkDeadline_)) {
        blinkPhase_ = !blinkPhase_;
        blinkDeadline_ = now + kBlinkMs;
        changed = true;
    }
    if (!typeAhead_.empty() && ovTickPassed(now, typeAheadDeadline_)) {
        typeAhead_.clear();
        typeAheadDeadline_ = now + kTypeAheadMs;
        changed = true;
    }
    if (changed) redrawShown();
}

void ovMenu::takeFocusHook(int gained) {
    focusActive_ = gained != 0 && focusHighlight_;
    redrawShown();
}

void ovMenu::setCheckMode(bool on) {
    checkMode_ = on;
    // Leaving check mode erases the check marks of this menu's items, so turning it on again
    // starts with none.
    if (!on)
        for (Item& item : items_) item.checked = false;
}

void ovMenu::setChecked(int index, bool checked) {
    if (checkMode_ && inRange(index)) items_[index].checked = checked;
}

void ovMenu::setTitle(const char* title, bool markCurrent, bool titleOnlyAtFirst) {
    title_ = title != nullptr ? cutToItemText(title) : std::string();
    checkShown_ = markCurrent;
    titleOnlyAtFirst_ = titleOnlyAtFirst;
    redrawShown();
}

std::string ovMenu::shownText() const {
    if (!hadItems_ || items_.empty()) return {};
    // A title replaces the item text entirely and is shown uncut, even if it contains a colon.
    if (!title_.empty() && (!titleOnlyAtFirst_ || current_ == 0)) return title_;
    std::string text;
    if (submenuIndex_ == -1) {
        text = itemText(current_);
    } else if (const ovMenu* submenu = submenuAt(submenuIndex_)) {
        text = submenu->itemText(current_);
    }
    // "Size:Large" shows as "Large"; only the first colon counts, so "a:b:c" gives "b:c".
    if (const size_t colon = text.find(':'); colon != std::string::npos) text.erase(0, colon + 1);
    return text;
}

void ovMenu::choose(int position) {
    if (!inRange(position) || items_[position].number == kSeparatorNumber) return;
    current_ = position;
    currentId_ = items_[position].number;
    submenuIndex_ = -1;
    // The selection is complete before the owner is notified, so a handler that asks the menu back
    // finds the new item.
    redrawShown();
    notifyOwner(items_[position].number, kClickNotifyKind);
}

bool ovMenu::onPaint(ovEvent& event) {
    if (submenuHolder_) return false;
    // A menu with a normal picture leaves its painting to the picture button, so neither face nor
    // label is drawn here.
    if (normalPicture() != nullptr) return ovPictureButton::onPaint(event);
    ovPaintDevice paint(this);
    ovOffscreenDevice device(this);
    ovRect client;
    getClientRect(client);
    client.moveToOrigin();
    paintFace(device, client);
    paintLabel(device, client);
    // The finished image reaches the window in one copy, so half-drawn stages don't flicker.
    device.copyTo(&paint);
    return false;
}

void ovMenu::paintFace(ovDevice& device, const ovRect& client) {
    const int l = client.left(), t = client.top(), r = client.right(), b = client.bottom();
    const int h = client.height();
    // The arrow strip is 19 wide on buttons lower than 18, such as the 16 high rows of ovMakeMenu,
    // and 22 on others.
    const int strip = h < 18 ? 19 : 22;
    const bool pressed = isPressedInside();
    // A menu without a colour of its own sits on its parent's face; the flat style's press darkens its own
    // colour to three quarters.
    if (flat_ && pressed && hasFace_)
        device.fillRect(client, ovBrush(ovColor(face_.red() * 3 / 4, face_.green() * 3 / 4, face_.blue() * 3 / 4)));
    else if (hasFace_)
        device.fillRect(client, ovBrush(face_));
    else
        ovPaintParentBackground(*this, device, client);
    // A flat menu ends here, without frame or arrows. The other style now covers the whole client
    // area with its own greys.
    if (flat_) return;
    if (isDisabled()) {
        device.frameRect(client, ovBrush(7 * 257, 0, 0));
        ovRect inner = client;
        inner.inset(1, 1);
        device.fillRect(inner, menuGrey(180));
        device.fillRect(ovRect(r - 1 - strip, t + 3, r - strip, b - 3), menuGrey(170));
    } else {
        device.fillRect(client, menuGrey(pressed ? 102 : 180));
        device.frameRect(client, menuGrey(64));
        // Light top and left edges with dark bottom and right ones make the button look raised;
        // pressing brings both close to the middle grey.
        const ovBrush light = pressed ? menuGrey(119) : menuGrey(255);
        const ovBrush dark = pressed ? menuGrey(136) : menuGrey(119);
        device.fillRect(ovRect(l + 1, t + 1, l + 2, b - 2), light);
        device.fillRect(ovRect(l + 1, t + 1, r - 1, t + 2), light);
        device.fillRect(ovRect(l + 1, b - 2, r - 2, b - 1), dark);
        device.fillRect(ovRect(r - 2, t + 1, r - 1, b - 2), dark);
        const int from = pressed ? t + 1 : t + 2;
        // Two neighbouring one-pixel lines, the right one lighter, form the groove between label
        // and arrow strip.
        device.fillRect(ovRect(r - strip, from, r - strip + 1, b - 2), menuGrey(pressed ? 136 : 238));
        device.fillRect(ovRect(r - strip - 1, from, r - strip, b - 2), menuGrey(pressed ? 119 : 170));
    }
    // Up and down triangles in the arrow strip.
    const bool blinking = focusActive_ && blinkPhase_;
    // Disabled wins over pressed, and pressed over the blink of a focused menu.
    const ovBrush arrow = isDisabled() ? menuGrey(136)
                          : pressed    ? menuGrey(255)
                          : blinking   ? ovBrush(102 * 257, 102 * 257, 204 * 257)
                                       : menuGrey(0);
    const int rows = strip == 19 ? 2 : 3;
    const int tip = strip == 19 ? r - 11 : r - 13;
    // For a height of 16 this is t + 5: the up triangle takes rows t + 5 and t + 6, and the down
    // triangle t + 9 and t + 10.
    int y = t + (h - (strip == 19 ? 8 : 10)) / 2 + 1;
    // Row k is 2 + 2k wide and starts k further left, so the widths are 2, 4 and, in the larger
    // size, 6.
    for (int k = 0; k < rows; ++k, ++y) device.fillRect(ovRect(tip - k, y, tip - k + 2 + 2 * k, y + 1), arrow);
    y += 2;
    for (int k = rows - 1; k >= 0; --k, ++y) device.fillRect(ovRect(tip - k, y, tip - k + 2 + 2 * k, y + 1), arrow);
}

void ovMenu::paintLabel(ovDevice& device, const ovRect& client) {
    const std::string label = shownText();
    if (label.empty()) return;
    // The interface fonts by kind: 2 the large one, 0 the ordinary one.
    ovFont font(largeText_ ? 2 : 0);
    // Selected before textHeight is called, so that the line is measured in the font it is drawn
    // with.
    font.select(&device);
    SetTextColor(device.dc(), isDisabled() ? RGB(100, 100, 100) : RGB(0, 0, 0));
    const int l = client.left(), t = client.top(), r = client.right(), b = client.bottom();
    // Leaves 8 on the left and 19 on the right, which keeps the text clear of the arrows; a flat
    // menu has none and uses the full width.
    ovRect box = flat_ ? ovRect(l, t + 2, r, b - 2) : ovRect(l + 8, t + 2, r - 19, b - 2);
    // One line as high as a capital, centred in the button's height and across the box.
    const int lineHeight = device.textHeight("X");
    // With a height of 16 and a line of 10, the text runs from t + 3 to t + 13.
    const int top = t + (client.height() - lineHeight) / 2;
    box = ovRect(box.left(), top, box.right(), top + lineHeight);
    device.drawText(label.c_str(), box, 1, false);
    // Done while the font object still exists; it is destroyed when this method returns.
    font.deselect();
}
