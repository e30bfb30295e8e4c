// Menus built by the program and shown as pop-ups by the layer, answered through the keyboard
// by the test responder.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"

namespace kw = kinemora::win;

namespace {

struct PopupMenuTest : ::testing::Test {
    void TearDown() override { kw::setDialogResponder(nullptr); }
};

// Answers each pop-up that opens, in order, with its list of keys.
void answerWith(std::vector<std::vector<int>> keysPerPopup) {
    static std::vector<std::vector<int>> queue;
    queue = std::move(keysPerPopup);
    kw::setDialogResponder([](HWND) {
        if (queue.empty()) return;
        const std::vector<int> keys = queue.front();
        queue.erase(queue.begin());
        for (int key : keys) kw::injectKeyStroke(key);
    });
}

HMENU threeItems() {
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, 11, "Eleven");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, 12, "Twelve");
    AppendMenuA(menu, MF_GRAYED, 13, "Thirteen");
    return menu;
}

// Where the text of a row's picture starts and where its last part (after a gap wider than a word space) starts:
// the first columns holding ink, inside the row's edges and focus mark; -1 where there is none.
struct RowInk {
    int first = -1, lastPart = -1, last = -1;
};

RowInk inkOf(const kw::Capture& row) {
    // The focus mark runs 4 pixels inside the row's edges.
    constexpr int kInsideX = 5, kInsideY = 6, kPartGap = 8;
    RowInk ink;
    int blank = 0;
    for (int x = kInsideX; x < row.width - kInsideX; ++x) {
        bool any = false;
        for (int y = kInsideY; y < row.height - kInsideY && !any; ++y) {
            const std::uint32_t p = row.at(x, y);
            any = ((p >> 16) & 0xFF) < 0x80 && ((p >> 8) & 0xFF) < 0x80 && (p & 0xFF) < 0x80;
        }
        if (!any) {
            ++blank;
            continue;
        }
        if (ink.first < 0) ink.first = x;
        if (ink.lastPart < 0 || blank >= kPartGap) ink.lastPart = x;
        ink.last = x;
        blank = 0;
    }
    return ink;
}

} // namespace

// The labels start at one left edge and the shortcuts stand in one column past the widest label, inside the rows,
// as menus set them; a row without a shortcut holds its label alone.
TEST_F(PopupMenuTest, ShortcutsStandInOneColumnPastTheLabels) {
    const char* const items[] = {"&New Scene\tCtrl+N", "Open Illustrator File...\tCtrl+F", "Cu&t\tCtrl+X",
                                 "Save Scene As..."};
    HMENU menu = CreatePopupMenu();
    for (UINT i = 0; i < 4; ++i) AppendMenuA(menu, MF_STRING, 40 + i, items[i]);
    static std::vector<kw::Capture> rows;
    rows.clear();
    kw::setDialogResponder([](HWND dialog) {
        kw::dispatchPending();
        for (int i = 0; i < 4; ++i) rows.push_back(kw::captureWindow(GetDlgItem(dialog, 0x1000 + i)));
        kw::injectKeyStroke(VK_ESCAPE);
    });
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 10, 10, 0, nullptr, nullptr), 0);
    ASSERT_EQ(rows.size(), 4u);
    std::vector<RowInk> ink;
    for (const kw::Capture& row : rows) ink.push_back(inkOf(row));
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(items[i]);
        ASSERT_GE(ink[i].first, 0);
        // Within the letters' own side bearings.
        EXPECT_NEAR(ink[i].first, ink[0].first, 1) << "the labels start at one edge";
        EXPECT_LT(ink[i].last, rows[i].width - 5) << "the text ends inside the row";
    }
    for (int i : {1, 2}) {
        SCOPED_TRACE(items[i]);
        EXPECT_EQ(ink[i].lastPart, ink[0].lastPart) << "the shortcuts share one column";
    }
    EXPECT_GT(ink[0].lastPart, ink[0].first) << "the shortcut stands apart from its label";
    EXPECT_EQ(ink[3].lastPart, ink[3].first) << "a row without a shortcut holds its label alone";
    DestroyMenu(menu);
}

TEST_F(PopupMenuTest, AppendedItemsKeepTheirTextsStatesAndOrderAndRemovingOneKeepsTheRest) {
    HMENU menu = threeItems();
    HMENU inner = CreatePopupMenu();
    AppendMenuA(inner, MF_STRING, 21, "Inner");
    EXPECT_TRUE(AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(inner), "More"));
    EXPECT_FALSE(AppendMenuA(menu, MF_POPUP, 12345, "Not a menu"));
    ASSERT_EQ(GetMenuItemCount(menu), 5);
    char text[32];
    GetMenuStringA(menu, 2, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "Twelve");
    EXPECT_TRUE(GetMenuState(menu, 1, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_TRUE(GetMenuState(menu, 13, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_EQ(GetSubMenu(menu, 4), inner);
    EXPECT_EQ(GetMenuItemID(menu, 4), 0xFFFFFFFFu);

    EXPECT_TRUE(RemoveMenu(menu, 11, MF_BYCOMMAND));
    EXPECT_FALSE(RemoveMenu(menu, 11, MF_BYCOMMAND));
    EXPECT_TRUE(RemoveMenu(menu, 3, MF_BYPOSITION));
    EXPECT_EQ(GetMenuItemCount(menu), 3);
    // Removing the submenu's item left the submenu alive for its owner to destroy.
    EXPECT_EQ(GetMenuItemCount(inner), 1);
    EXPECT_TRUE(DestroyMenu(inner));
    EXPECT_TRUE(DestroyMenu(menu));
}

TEST_F(PopupMenuTest, TheKeyboardChoosesARowAndEscapeChoosesNothing) {
    HMENU menu = threeItems();
    struct Case {
        std::vector<int> keys;
        BOOL chosen;
    };
    // Enter takes the row with the focus; Tab passes over the separator and the grayed row.
    const Case cases[] = {
        {{VK_RETURN}, 11},
        {{VK_TAB, VK_RETURN}, 12},
        {{VK_TAB, VK_TAB, VK_RETURN}, 11},
        {{VK_ESCAPE}, 0},
    };
    for (const Case& c : cases) {
        answerWith({c.keys});
        EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 10, 10, 0, nullptr, nullptr), c.chosen);
    }
    DestroyMenu(menu);
}

TEST_F(PopupMenuTest, ASubmenuOpensBesideItsRowAndACancelledSubmenuLeavesTheMenuOpen) {
    HMENU menu = CreatePopupMenu();
    HMENU inner = CreatePopupMenu();
    AppendMenuA(inner, MF_STRING, 31, "First inside");
    AppendMenuA(inner, MF_STRING, 32, "Second inside");
    AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(inner), "More");
    AppendMenuA(menu, MF_STRING, 7, "Seven");

    answerWith({{VK_RETURN}, {VK_TAB, VK_RETURN}});
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 10, 10, 0, nullptr, nullptr), 32);

    // The submenu is cancelled; the outer menu stays up and takes the next keys.
    static int popupsSeen = 0;
    popupsSeen = 0;
    kw::setDialogResponder([](HWND) {
        ++popupsSeen;
        if (popupsSeen == 1) {
            kw::injectKeyStroke(VK_RETURN);
        } else {
            kw::injectKeyStroke(VK_ESCAPE);
            // Once the submenu has closed, the outer menu still reads keys: choose Seven.
            SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
                KillTimer(nullptr, id);
                kw::injectKeyStroke(VK_TAB);
                kw::injectKeyStroke(VK_RETURN);
            });
        }
    });
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 10, 10, 0, nullptr, nullptr), 7);
    EXPECT_EQ(popupsSeen, 2);
    DestroyMenu(menu);
}

TEST_F(PopupMenuTest, WithoutReturnCommandTheChoiceIsPostedToTheOwner) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "PopupOwnerTest";
    RegisterClassA(&wc);
    HWND owner = CreateWindowExA(0, "PopupOwnerTest", "owner", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                                 nullptr, nullptr);
    HMENU menu = threeItems();
    answerWith({{VK_TAB, VK_RETURN}});
    EXPECT_TRUE(TrackPopupMenu(menu, 0, 10, 10, 0, owner, nullptr));
    MSG m;
    bool posted = false;
    while (PeekMessageA(&m, owner, WM_COMMAND, WM_COMMAND, PM_REMOVE))
        if (LOWORD(m.wParam) == 12) posted = true;
    EXPECT_TRUE(posted);
    // An empty menu shows nothing.
    HMENU empty = CreatePopupMenu();
    EXPECT_FALSE(TrackPopupMenu(empty, TPM_RETURNCMD, 0, 0, 0, owner, nullptr));
    DestroyMenu(empty);
    DestroyMenu(menu);
    DestroyWindow(owner);
}

// A row's underlined letter picks it, as Enter would on it; a grayed row's letter does nothing, and of two rows
// that share a letter the letter steps between them for Enter to take.
TEST_F(PopupMenuTest, ARowsLetterPicksItAndALetterSharedByTwoRowsStepsBetweenThem) {
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, 21, "&New");
    AppendMenuA(menu, MF_STRING, 22, "&Open...");
    AppendMenuA(menu, MF_STRING, 23, "&Save");
    AppendMenuA(menu, MF_STRING, 24, "&Select");
    AppendMenuA(menu, MF_GRAYED, 25, "&Close");
    struct Case {
        std::vector<int> keys;
        BOOL chosen;
    };
    const Case cases[] = {
        {{'O'}, 22}, {{'S', VK_RETURN}, 23}, {{'S', 'S', VK_RETURN}, 24}, {{'C', VK_ESCAPE}, 0}, {{'Q', VK_RETURN}, 21},
    };
    for (const Case& c : cases) {
        answerWith({c.keys});
        EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 10, 10, 0, nullptr, nullptr), c.chosen);
    }
    DestroyMenu(menu);
}

// Right opens the submenu of the row with the focus and Left closes it again, back on its row; in a menu that no
// menu bar opened, Left and Right on a plain row change nothing.
TEST_F(PopupMenuTest, RightOpensASubmenuAndLeftClosesIt) {
    HMENU menu = CreatePopupMenu();
    HMENU inner = CreatePopupMenu();
    AppendMenuA(inner, MF_STRING, 31, "First inside");
    AppendMenuA(inner, MF_STRING, 32, "Second inside");
    AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(inner), "More");
    AppendMenuA(menu, MF_STRING, 7, "Seven");
    answerWith({{VK_RIGHT}, {VK_DOWN, VK_RETURN}});
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 10, 10, 0, nullptr, nullptr), 32);

    static int popupsSeen = 0;
    popupsSeen = 0;
    kw::setDialogResponder([](HWND) {
        if (++popupsSeen == 1) {
            kw::injectKeyStroke(VK_RIGHT);
            return;
        }
        kw::injectKeyStroke(VK_LEFT);
        // Back on the submenu's row: Down, Left and Right on Seven, then Enter.
        SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
            KillTimer(nullptr, id);
            for (int key : {VK_DOWN, VK_LEFT, VK_RIGHT, VK_RETURN}) kw::injectKeyStroke(key);
        });
    });
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 10, 10, 0, nullptr, nullptr), 7);
    EXPECT_EQ(popupsSeen, 2);
    DestroyMenu(menu);
}
