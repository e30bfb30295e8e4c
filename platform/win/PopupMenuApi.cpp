// Pop-up menus drawn by the layer: a borderless column of item buttons run as a modal dialog at
// the point asked for, so that the keyboard (Tab, Enter, Escape) and the test responder work on
// them as on every other dialog. A submenu opens beside its row; Right opens it from the keyboard and Left
// closes it again. A menu bar's pop-up gives way to its neighbouring title at Left or Right.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/win/BuiltinClasses.h"
#include "platform/win/DialogRunner.h"
#include "platform/win/PopupMenus.h"
#include "platform/win/WinGdi.h"
#include "platform/win/WinUser.h"

using namespace kinemora::win;

namespace {

// Rows are numbered from here so that no row takes the id of OK or Cancel.
constexpr int kFirstRowId = 0x1000;
// The narrowest column, in dialog units; a wider text widens it.
constexpr short kRowWidth = 120;
constexpr short kRowHeight = 12;
constexpr short kSeparatorHeight = 4;
// The least room, in pixels, between the widest label and the column of shortcuts.
constexpr int kShortcutGap = 12;
// Enough tabs to reach any column a menu's labels can need.
constexpr int kMostColumnTabs = 64;

// A row's label, and what stands in the column at its right: the shortcut after the item's tab, or a submenu's
// mark.
struct RowText {
    std::string label, right;
};

// The width of one line as the rows draw it: prefix marks taken out, tabs at the font's stops.
int drawnWidth(HDC dc, const std::string& text) {
    RECT r{0, 0, 0, 0};
    DrawTextA(dc, text.c_str(), -1, &r, DT_CALCRECT | DT_SINGLELINE);
    return r.right - r.left;
}

// The text padded with tabs until it reaches the position: the first of the font's tab stops at or past it.
std::string tabbedTo(HDC dc, std::string text, int position) {
    for (int i = 0; i < kMostColumnTabs && drawnWidth(dc, text) < position; ++i) text += '\t';
    return text;
}

// The rows' texts, each label at the row's left and each right part at one column past the widest label, as
// menus set their shortcuts; gives the width, in pixels, that the texts take.
int layOutRows(const std::vector<RowText>& rows, std::vector<std::string>& texts) {
    HDC dc = GetDC(nullptr);
    SelectObject(dc, dialogFont());
    std::size_t widest = 0;
    int labelWidth = 0, rightWidth = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int width = drawnWidth(dc, rows[i].label);
        if (width > labelWidth) labelWidth = width, widest = i;
        if (!rows[i].right.empty()) rightWidth = std::max(rightWidth, drawnWidth(dc, rows[i].right));
    }
    const int column = rightWidth > 0 ? drawnWidth(dc, tabbedTo(dc, rows[widest].label, labelWidth + kShortcutGap)) : 0;
    texts.resize(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        texts[i] = rows[i].right.empty() ? rows[i].label : tabbedTo(dc, rows[i].label, column) + rows[i].right;
    ReleaseDC(nullptr, dc);
    return rightWidth > 0 ? column + rightWidth : labelWidth;
}

struct PopupState {
    HMENU menu;
    int x, y;
    HWND dialog = nullptr;
    // Opened by a press that is still held: letting go over a row picks it.
    bool pressHeld = false;
    // The held press has been dragged onto a row: letting go off the rows then closes the menu.
    bool draggedOntoRows = false;
    // Set for a menu bar's pop-up and the submenus opened from it: where Left or Right sends the keyboard on.
    MenuBarStep* barStep = nullptr;
    // 0 for the pop-up itself, 1 for a submenu of it, and so on.
    int depth = 0;
};

UINT runPopup(HMENU menu, int x, int y, HWND owner, MenuBarStep* barStep, int depth);

std::vector<PopupState*>& openPopups() {
    static std::vector<PopupState*> popups;
    return popups;
}

PopupState* stateOf(HWND dialog) {
    for (PopupState* state : openPopups())
        if (state->dialog == dialog) return state;
    return nullptr;
}

// The item chosen at a row: its command, or, for a submenu, the command chosen in it (0 when
// that was cancelled).
UINT chooseRow(PopupState& state, int position) {
    if (HMENU submenu = GetSubMenu(state.menu, position)) {
        HWND rowButton = GetDlgItem(state.dialog, kFirstRowId + position);
        RECT row{};
        GetWindowRect(rowButton, &row);
        const UINT chosen = runPopup(submenu, row.right, row.top, state.dialog, state.barStep, state.depth + 1);
        // The submenu went on to a neighbouring title of the menu bar: this menu closes on the way there.
        if (chosen == 0 && state.barStep != nullptr && *state.barStep != MenuBarStep::none) {
            EndDialog(state.dialog, 0);
            return 0;
        }
        // Back in this menu, the keyboard goes on from the submenu's row.
        if (chosen == 0 && IsWindow(rowButton)) SetFocus(rowButton);
        return chosen;
    }
    return GetMenuItemID(state.menu, position);
}

// The enabled row under a point of the menu's client area: its position, or -1.
int rowAt(const PopupState& state, LPARAM clientPoint) {
    POINT pointer{GET_X_LPARAM(clientPoint), GET_Y_LPARAM(clientPoint)};
    ClientToScreen(state.dialog, &pointer);
    const int count = GetMenuItemCount(state.menu);
    for (int position = 0; position < count; ++position) {
        HWND row = GetDlgItem(state.dialog, kFirstRowId + position);
        RECT bounds{};
        if (row == nullptr || !IsWindowEnabled(row) || !GetWindowRect(row, &bounds)) continue;
        if (PtInRect(&bounds, pointer)) return position;
    }
    return -1;
}

// A press held from the opening, dragged over the rows and let go. A row's own press and release go to the row;
// a release the menu itself hears over a row ends a press that the menu held, however quickly the input came.
// True when the message was one of it.
bool followHeldPress(PopupState& state, UINT message, LPARAM clientPoint) {
    const bool move = message == WM_MOUSEMOVE && state.pressHeld;
    if (!move && message != WM_LBUTTONUP) return false;
    const int row = rowAt(state, clientPoint);
    if (move) {
        // The row under the pointer shows as the one Enter would choose.
        if (row >= 0) {
            state.draggedOntoRows = true;
            SetFocus(GetDlgItem(state.dialog, kFirstRowId + row));
        }
        return true;
    }
    const bool held = state.pressHeld;
    state.pressHeld = false;
    if (held) ReleaseCapture();
    if (row >= 0) {
        const UINT chosen = chooseRow(state, row);
        if (chosen != 0 && chosen != 0xFFFFFFFF) EndDialog(state.dialog, static_cast<INT_PTR>(chosen));
    } else if (held && state.draggedOntoRows) {
        // Dragged off the rows and let go: nothing is picked.
        EndDialog(state.dialog, 0);
    }
    // Let go where it was pressed, the menu stays open to be clicked.
    return true;
}

// Left and Right, as menus take them: Right opens the submenu of the row that has the focus, Left closes a
// submenu; otherwise a menu bar's pop-up gives way to the title at that side. True when the key was used up.
bool popupArrowKey(HWND dialog, WPARAM key) {
    if (key != VK_LEFT && key != VK_RIGHT) return false;
    PopupState* state = stateOf(dialog);
    if (state == nullptr) return false;
    HWND focus = GetFocus();
    const int row = GetDlgCtrlID(focus) - kFirstRowId;
    if (key == VK_RIGHT && row >= 0 && GetSubMenu(state->menu, row) != nullptr && IsWindowEnabled(focus)) {
        const UINT chosen = chooseRow(*state, row);
        if (chosen != 0 && chosen != 0xFFFFFFFF) EndDialog(dialog, static_cast<INT_PTR>(chosen));
        return true;
    }
    if (key == VK_LEFT && state->depth > 0) {
        EndDialog(dialog, 0);
        return true;
    }
    if (state->barStep != nullptr) {
        *state->barStep = key == VK_RIGHT ? MenuBarStep::next : MenuBarStep::previous;
        EndDialog(dialog, 0);
    }
    return true;
}

INT_PTR popupProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        for (PopupState* state : openPopups())
            if (state->dialog == nullptr) state->dialog = dialog;
        if (PopupState* state = stateOf(dialog)) {
            // The rows, not the dialog's frame above them, start at the point asked for.
            RECT frame{};
            GetWindowRect(dialog, &frame);
            POINT rows{0, 0};
            ClientToScreen(dialog, &rows);
            SetWindowPos(dialog, nullptr, state->x - (rows.x - frame.left), state->y - (rows.y - frame.top), 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER);
            // The held press goes on in the menu: its moves and its release come here. Otherwise no window
            // keeps the mouse from the rows.
            if (state->pressHeld)
                SetCapture(dialog);
            else
                ReleaseCapture();
        }
        return TRUE;
    }
    PopupState* state = stateOf(dialog);
    if (!state) return FALSE;
    if (followHeldPress(*state, message, lParam)) return TRUE;
    if (message != WM_COMMAND) return FALSE;
    int id = LOWORD(wParam);
    // Enter chooses the row that has the focus.
    if (id == IDOK) id = GetDlgCtrlID(GetFocus());
    if (id < kFirstRowId) {
        EndDialog(dialog, 0);
        return TRUE;
    }
    const UINT chosen = chooseRow(*state, id - kFirstRowId);
    // A cancelled submenu leaves this menu open.
    if (chosen != 0 && chosen != 0xFFFFFFFF) EndDialog(dialog, static_cast<INT_PTR>(chosen));
    return TRUE;
}

UINT runPopup(HMENU menu, int x, int y, HWND owner, MenuBarStep* barStep, int depth) {
    const int count = GetMenuItemCount(menu);
    if (count <= 0) return 0;
    PopupState state{menu, x, y};
    state.barStep = barStep;
    state.depth = depth;
    state.pressHeld = (GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0;
    std::vector<RowText> rows(static_cast<std::size_t>(count));
    for (int position = 0; position < count; ++position) {
        const UINT itemState = GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION);
        if (itemState & MF_SEPARATOR) continue;
        char text[256] = {};
        GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
        const std::string item = text;
        const std::size_t tab = item.find('\t');
        RowText& row = rows[static_cast<std::size_t>(position)];
        row.label = std::string((itemState & MF_CHECKED) ? "\x95 " : "") + item.substr(0, tab);
        row.right = (itemState & MF_POPUP) ? "\xbb" : (tab == std::string::npos ? "" : item.substr(tab + 1));
    }
    std::vector<std::string> texts;
    const int textWidth = layOutRows(rows, texts);
    // The row's edges and the text's margin on either side.
    const short rowWidth = std::max<short>(kRowWidth - 4, dialogUnitsAcross(textWidth + 2 * kLeftButtonTextMargin + 4));
    const short columnWidth = static_cast<short>(rowWidth + 4);
    std::vector<CompiledDialogItem> items;
    short top = 2;
    for (int position = 0; position < count; ++position) {
        const UINT itemState = GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION);
        if (itemState & MF_SEPARATOR) {
            items.push_back({"static", -1, "", SS_LEFT, 4, top, static_cast<short>(columnWidth - 8), 1});
            top = static_cast<short>(top + kSeparatorHeight);
            continue;
        }
        DWORD style = BS_PUSHBUTTON | BS_LEFT;
        if (itemState & MF_GRAYED) style |= WS_DISABLED;
        items.push_back({"button", kFirstRowId + position, texts[static_cast<std::size_t>(position)].c_str(), style, 2,
                         top, rowWidth, kRowHeight});
        top = static_cast<short>(top + kRowHeight);
    }
    const CompiledDialog column{0,
                                "",
                                "MS Sans Serif",
                                8,
                                0,
                                0,
                                0,
                                columnWidth,
                                static_cast<short>(top + 2),
                                static_cast<int>(items.size()),
                                items.data()};
    openPopups().push_back(&state);
    const INT_PTR result = runModalDialog(column, owner, popupProc, 0, popupArrowKey);
    openPopups().pop_back();
    return result > 0 ? static_cast<UINT>(result) : 0;
}

} // namespace

namespace kinemora::win {

UINT trackMenuBarPopup(HMENU menu, int x, int y, HWND owner, MenuBarStep& step) {
    step = MenuBarStep::none;
    return runPopup(menu, x, y, owner, &step, 0);
}

} // namespace kinemora::win

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
    const UINT chosen = runPopup(menu, x, y, owner, nullptr, 0);
    if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
    if (chosen != 0 && owner) PostMessageA(owner, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
    return chosen != 0;
}
