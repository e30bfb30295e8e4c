// The file list of the file dialogs.
#include <algorithm>

#include "platform/win/BuiltinClasses.h"
#include "platform/win/ControlPainting.h"
#include "platform/win/FileDialogState.h"
#include "platform/win/WinGdi.h"
#include "platform/win/WinUser.h"

namespace kinemora::win {

namespace {

// Draws the list window and handles its input, working on a FileDialogState reached through the
// window's user data. fileListProc turns clicks and keys into a row number for select, which
// clamps it, scrolls it into view and tells the dialog when the selection changed. The wheel moves
// topRow alone and leaves the selection where it is. Each of these ends in InvalidateRect, and the
// WM_PAINT that follows redraws the visible rows from the state.
constexpr int kRowHeight = 16;

// The pointer is borrowed: nothing here frees it, so the state must stay alive while the user data
// points to it.
FileDialogState* stateOf(HWND list) {
    return reinterpret_cast<FileDialogState*>(GetWindowLongPtrA(list, GWLP_USERDATA));
}

int visibleRows(HWND list) {
    RECT r;
    GetClientRect(list, &r);
    // Only whole rows count: a height of 100 gives 100 / 16 = 6. The minimum of 1 keeps the
    // scrolling in select correct and the page keys moving in a very low window.
    return std::max(1, static_cast<int>((r.bottom - r.top) / kRowHeight));
}

void select(HWND list, FileDialogState& state, int row) {
    if (state.entries.empty()) return;
    row = std::clamp(row, 0, static_cast<int>(state.entries.size()) - 1);
    const int rows = visibleRows(list);
    // Scrolls no further than needed: with topRow 0 and 6 rows, row 8 gives 8 - 6 + 1 = 3, so rows
    // 3 to 8 show.
    if (row < state.topRow) state.topRow = row;
    if (row >= state.topRow + rows) state.topRow = row - rows + 1;
    if (row != state.selected) {
        state.selected = row;
        fileDialogSelectionChanged(state);
    }
    InvalidateRect(list, nullptr, FALSE);
}

void paint(HWND list, FileDialogState& state) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(list, &ps);
    RECT client;
    GetClientRect(list, &client);
    fillSolid(dc, client, 0xFFFFFF);
    SelectObject(dc, dialogFont());
    SetBkMode(dc, TRANSPARENT);
    const int rows = visibleRows(list);
    for (int i = 0; i < rows && state.topRow + i < static_cast<int>(state.entries.size()); ++i) {
        const int index = state.topRow + i;
        const FolderEntry& entry = state.entries[index];
        RECT row{client.left + 1, client.top + i * kRowHeight + 1, client.right - 1,
                 client.top + (i + 1) * kRowHeight + 1};
        const bool chosen = index == state.selected;
        if (chosen) fillSolid(dc, row, kSelectionColor);
        SetTextColor(dc, chosen ? 0xFFFFFF : 0);
        const std::string text = entry.isFolder && entry.name != ".." ? entry.name + "/" : entry.name;
        row.left += 4;
        // DT_NOPREFIX draws a '&' in a name as it is instead of underlining the next character.
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &row,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    drawEdge(dc, client, true);
    EndPaint(list, &ps);
}

LRESULT fileListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    FileDialogState* state = stateOf(list);
    if (state == nullptr) return DefWindowProcA(list, message, wParam, lParam);
    switch (message) {
    case WM_PAINT: paint(list, *state); return 0;
    case WM_LBUTTONDOWN:
        SetFocus(list);
        select(list, *state, state->topRow + GET_Y_LPARAM(lParam) / kRowHeight);
        return 0;
    case WM_LBUTTONDBLCLK:
        select(list, *state, state->topRow + GET_Y_LPARAM(lParam) / kRowHeight);
        // In an empty list select returns at once, so selected can still be -1 here.
        if (state->selected >= 0) fileDialogActivate(*state);
        return 0;
    case WM_MOUSEWHEEL: {
        const int notches = static_cast<short>(HIWORD(wParam)) / 120;
        const int last = std::max(0, static_cast<int>(state->entries.size()) - visibleRows(list));
        // With 10 entries and 6 rows, last is 4, which keeps the final page full.
        state->topRow = std::clamp(state->topRow - notches * 3, 0, last);
        InvalidateRect(list, nullptr, FALSE);
        return 0;
    }
    case WM_KEYDOWN: {
        const int page = visibleRows(list);
        switch (wParam) {
        case VK_UP: select(list, *state, state->selected - 1); return 0;
        case VK_DOWN: select(list, *state, state->selected + 1); return 0;
        case VK_PRIOR: select(list, *state, state->selected - page); return 0;
        case VK_NEXT: select(list, *state, state->selected + page); return 0;
        case VK_HOME: select(list, *state, 0); return 0;
        case VK_END: select(list, *state, static_cast<int>(state->entries.size()) - 1); return 0;
        default: break;
        }
        break;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS: InvalidateRect(list, nullptr, FALSE); return 0;
    default: break;
    }
    return DefWindowProcA(list, message, wParam, lParam);
}

} // namespace

void registerFileListClass() {
    static bool done = false;
    if (done) return;
    done = true;
    WNDCLASSA wc;
    wc.lpszClassName = kFileListClass;
    wc.lpfnWndProc = fileListProc;
    // Without CS_DBLCLKS the window gets no WM_LBUTTONDBLCLK, and a double click would only
    // select.
    wc.style = CS_DBLCLKS;
    RegisterClassA(&wc);
}

} // namespace kinemora::win
