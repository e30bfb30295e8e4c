// A top-level window's menu bar: the client area makes room for it, a press on a title initialises the menu
// and sends the command chosen in its pop-up, Alt with a title's mnemonic does the same from any window inside,
// and removing the bar gives the room back.
#include <gtest/gtest.h>

#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "tests/platform/win/WinTestWindow.h"

using namespace wintest;
namespace kw = kinemora::win;

void registerTestResources();

namespace {

struct MenuBarTest : ::testing::Test {
    HWND top = nullptr;
    HMENU menu = nullptr;
    void SetUp() override {
        registerTestResources();
        top = makeTopLevel(100, 100, 300, 200);
        menu = LoadMenuA(nullptr, MAKEINTRESOURCEA(70));
        ASSERT_NE(menu, nullptr);
        kw::dispatchPending();
        clearReceived();
    }
    void TearDown() override {
        kw::setDialogResponder(nullptr);
        DestroyWindow(top);
        DestroyMenu(menu);
        kw::dispatchPending();
    }
    // Presses the bar at x (client coordinates of the bar) with the pop-up answered by the keys.
    void pressBar(int x, std::vector<int> keys) {
        answerPopupWith(std::move(keys));
        POINT origin{0, 0};
        ClientToScreen(top, &origin);
        kw::injectMouseMove(origin.x + x, origin.y - 5);
        kw::injectMouseButton(0, true);
        kw::injectMouseButton(0, false);
        kw::dispatchPending();
    }
    static void answerPopupWith(std::vector<int> keys) {
        static std::vector<int> answer;
        answer = std::move(keys);
        kw::setDialogResponder([](HWND) {
            for (int key : answer) kw::injectKeyStroke(key);
        });
    }
};

} // namespace

TEST_F(MenuBarTest, TheClientAreaMakesRoomForTheBarAndGetsItBack) {
    RECT before{}, with{}, after{}, outer{};
    GetClientRect(top, &before);
    GetWindowRect(top, &outer);
    EXPECT_TRUE(SetMenu(top, menu));
    EXPECT_EQ(GetMenu(top), menu);
    GetClientRect(top, &with);
    EXPECT_EQ(with.right, before.right);
    EXPECT_EQ(with.bottom, before.bottom - 20);
    ASSERT_FALSE(receivedOf(WM_SIZE).empty());
    RECT outerWith{};
    GetWindowRect(top, &outerWith);
    EXPECT_EQ(outerWith.top, outer.top);
    EXPECT_EQ(outerWith.bottom, outer.bottom);
    EXPECT_TRUE(SetMenu(top, nullptr));
    GetClientRect(top, &after);
    EXPECT_EQ(after.bottom, before.bottom);
    // A child window has no bar, and a handle that is not a menu is refused.
    HWND child = makeChild(top, 3, 0, 0, 10, 10);
    EXPECT_FALSE(SetMenu(child, menu));
    EXPECT_FALSE(SetMenu(top, reinterpret_cast<HMENU>(0x1234)));
}

TEST_F(MenuBarTest, APressOnATitleInitialisesTheMenuAndSendsTheChosenCommand) {
    SetMenu(top, menu);
    kw::dispatchPending();
    clearReceived();
    // The first title is "File"; Enter takes its first row, "Open".
    pressBar(10, {VK_RETURN});
    ASSERT_EQ(receivedOf(WM_INITMENU).size(), 1u);
    EXPECT_EQ(reinterpret_cast<HMENU>(receivedOf(WM_INITMENU)[0].wParam), menu);
    const std::vector<Received> commands = receivedOf(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(LOWORD(commands[0].wParam), 101);
    EXPECT_EQ(commands[0].lParam, 0);
    // The bar takes no client clicks.
    EXPECT_TRUE(receivedOf(WM_LBUTTONDOWN).empty());
    EXPECT_TRUE(receivedOf(WM_LBUTTONUP).empty());

    clearReceived();
    pressBar(10, {VK_ESCAPE});
    EXPECT_EQ(receivedOf(WM_INITMENU).size(), 1u);
    EXPECT_TRUE(receivedOf(WM_COMMAND).empty());
    // Far right of the titles there is nothing to open.
    clearReceived();
    pressBar(290, {});
    EXPECT_TRUE(receivedOf(WM_INITMENU).empty());
}

TEST_F(MenuBarTest, AltWithATitlesMnemonicOpensItFromAWindowInside) {
    SetMenu(top, menu);
    HWND child = makeChild(top, 3, 0, 0, 50, 50);
    SetFocus(child);
    kw::dispatchPending();
    struct Case {
        int key;
        std::vector<int> popupKeys;
        int initMenus;
        int command; // 0: none
    };
    const Case cases[] = {
        {'F', {VK_RETURN}, 1, 101},         // "&File": Enter takes its first row
        {'F', {VK_TAB, VK_RETURN}, 1, 111}, // Tab walks to the submenu, whose one row is taken
        {'H', {}, 1, 200},                  // "&Help" is a command of its own
        {'Q', {}, 0, 0},                    // no title has Q
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<char>(c.key));
        clearReceived();
        answerPopupWith(c.popupKeys);
        kw::injectKeyStroke(c.key, {.alt = true});
        kw::dispatchPending();
        EXPECT_EQ(static_cast<int>(receivedOf(WM_INITMENU).size()), c.initMenus);
        const std::vector<Received> commands = receivedOf(WM_COMMAND);
        if (c.command == 0) {
            EXPECT_TRUE(commands.empty());
            continue;
        }
        ASSERT_EQ(commands.size(), 1u);
        EXPECT_EQ(commands[0].window, top);
        EXPECT_EQ(LOWORD(commands[0].wParam), c.command);
    }
}

// Left and Right in a title's pop-up open the neighbouring title's, round the bar and over a title that is a
// command of its own; the menu is initialised once, and the row then taken is the one command sent.
TEST_F(MenuBarTest, LeftAndRightWalkTheTitlesRoundTheBar) {
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenuA(file, MF_STRING, 101, "&Open");
    HMENU edit = CreatePopupMenu();
    AppendMenuA(edit, MF_STRING, 301, "&Undo");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
    AppendMenuA(bar, MF_STRING, 200, "&Help");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), "&Edit");
    SetMenu(top, bar);
    kw::dispatchPending();
    struct Case {
        std::vector<int> popupKeys;
        int command;
    };
    const Case cases[] = {
        {{VK_RIGHT, VK_RETURN}, 301},           // File, over Help, to Edit
        {{VK_RIGHT, VK_RIGHT, VK_RETURN}, 101}, // round to File again
        {{VK_LEFT, VK_RETURN}, 301},            // File's left neighbour is the last title
        {{VK_RIGHT, VK_LEFT, VK_RETURN}, 101},
        {{VK_RIGHT, VK_ESCAPE}, 0},
    };
    for (const Case& c : cases) {
        clearReceived();
        static std::vector<int> keys;
        keys = c.popupKeys;
        // Each pop-up takes the next key; the last pop-up takes the rest.
        kw::setDialogResponder([](HWND) {
            if (keys.empty()) return;
            const bool last = keys.size() == 1 || (keys[0] != VK_LEFT && keys[0] != VK_RIGHT);
            if (last) {
                for (int key : keys) kw::injectKeyStroke(key);
                keys.clear();
                return;
            }
            kw::injectKeyStroke(keys.front());
            keys.erase(keys.begin());
        });
        kw::injectKeyStroke('F', {.alt = true});
        kw::dispatchPending();
        EXPECT_EQ(receivedOf(WM_INITMENU).size(), 1u);
        const std::vector<Received> commands = receivedOf(WM_COMMAND);
        if (c.command == 0) {
            EXPECT_TRUE(commands.empty());
            continue;
        }
        ASSERT_EQ(commands.size(), 1u);
        EXPECT_EQ(LOWORD(commands[0].wParam), c.command);
    }
    SetMenu(top, nullptr);
    DestroyMenu(bar);
}
