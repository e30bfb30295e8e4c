// Tests of ovWindowEvents: keys of plain windows follow the key table.
#include <gtest/gtest.h>

#include <memory>

#include "RecordingWindow.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovAppWindows.h"

using toolkittest::RecordingWindow;
namespace kw = kinemora::win;

namespace {

// Works on a real native window, so messages take the same route as in the program: through the
// window procedure into the events that RecordingWindow stores by name.
struct WindowEvents : ::testing::Test {
    std::unique_ptr<RecordingWindow> window;
    HWND hwnd = nullptr;
    void SetUp() override {
        window = std::make_unique<RecordingWindow>(ovRect(0, 0, 200, 100), nullptr, "events",
                                                   ovWindowOptions{.popup = true});
        window->create();
        hwnd = window->nativeHandle();
        ASSERT_NE(hwnd, nullptr);
        // Creating a window queues messages of its own. They are delivered first and the record is
        // cleared afterwards, so each test starts from an empty one.
        kw::dispatchPending();
        window->heard.clear();
    }
    // Delivers what is still queued while the window exists, so that input injected by one test
    // does not turn up in the next.
    void TearDown() override { kw::dispatchPending(); }
    // Gives the code of the latest key press, or -1 when none was recorded; callers clear the
    // record first so that an older key cannot answer.
    int lastKey() {
        const auto keys = window->of("keyDown");
        return keys.empty() ? -1 : keys.back().event.key;
    }
};

} // namespace

TEST_F(WindowEvents, KeysOfPlainWindowsFollowTheKeyTable) {
    // Keys without a character are reported as 1000 plus the virtual key code: Tab is 9, so 1009.
    // Characters are reported as themselves, so an unmodified '5' must be silent at WM_KEYDOWN or
    // it would count twice. With Ctrl held the digit is reported at the key press, as 1053.
    // Control characters become letters: 3 + 96 = 99, which is 'c'.
    struct Case {
        UINT message;
        WPARAM wParam;
        bool control;
        int key; // -1: no key event
    } cases[] = {
        {WM_KEYDOWN, VK_TAB, false, 1009}, {WM_KEYDOWN, VK_LEFT, false, 1037}, {WM_KEYDOWN, VK_DELETE, false, 1046},
        {WM_KEYDOWN, '5', false, -1}, // the digit comes as its character
        {WM_CHAR, '5', false, 53},         {WM_KEYDOWN, '5', true, 1053},      {WM_KEYDOWN, VK_MULTIPLY, true, 1106},
        {WM_CHAR, 3, true, 'c'}, // Ctrl+C
        {WM_KEYDOWN, 'A', false, -1},      {WM_CHAR, 'A', false, 'A'},
    };
    for (const Case& c : cases) {
        window->heard.clear();
        // Ctrl has to be down while the message is handled. SendMessageA returns only after that,
        // so the key can be released right away and the next case starts without it.
        if (c.control) kw::injectKey(VK_CONTROL, true);
        SendMessageA(hwnd, c.message, c.wParam, 0);
        if (c.control) kw::injectKey(VK_CONTROL, false);
        EXPECT_EQ(lastKey(), c.key) << c.message << " " << c.wParam;
    }
}

TEST_F(WindowEvents, MdiChildrenGetTabTwiceAndControlLettersAlways) {
    HWND frame = CreateWindowExA(0, "__ovWindowClassName", "frame", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr,
                                 nullptr, nullptr, nullptr);
    CLIENTCREATESTRUCT ccs;
    HWND client =
        CreateWindowExA(0, "MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 300, 300, frame, nullptr, nullptr, &ccs);
    // These handles are shared by the whole program and must be set before the document is
    // created, because an MDI child takes the client window as its parent.
    ovSetTopLevelHandles(frame, client, nullptr);
    {
        // The inner block ends the document's life while its parent still exists; destroying the
        // frame first would destroy the native child window under it.
        RecordingWindow doc(ovRect(10, 10, 110, 90), nullptr, "doc", {.mdi = true});
        doc.create();
        ASSERT_NE(doc.nativeHandle(), nullptr);
        EXPECT_EQ(GetParent(doc.nativeHandle()), client);
        EXPECT_EQ(ovWindowFromHandle(doc.nativeHandle()), &doc);
        SendMessageA(doc.nativeHandle(), WM_KEYDOWN, VK_TAB, 0);
        // Tab's character code 9 is also that of Ctrl+I, so it arrives a second time as 9 + 96 =
        // 105, 'i'. By the same sum, 22 gives 'v'.
        SendMessageA(doc.nativeHandle(), WM_CHAR, 9, 0);
        SendMessageA(doc.nativeHandle(), WM_CHAR, 22, 0); // Ctrl+V, with or without Ctrl held
        // An MDI child reports a digit at the key press even without Ctrl: '7' is 55, so 1055. A
        // plain window waits for the character.
        SendMessageA(doc.nativeHandle(), WM_KEYDOWN, '7', 0);
        const auto keys = doc.of("keyDown");
        ASSERT_EQ(keys.size(), 4u);
        EXPECT_EQ(keys[0].event.key, 1009);
        EXPECT_EQ(keys[1].event.key, 'i');
        EXPECT_EQ(keys[2].event.key, 'v');
        EXPECT_EQ(keys[3].event.key, 1055);
        // Keys reach an MDI child only while the frame window is visible.
        ShowWindow(frame, SW_HIDE);
        doc.heard.clear();
        SendMessageA(doc.nativeHandle(), WM_KEYDOWN, VK_TAB, 0);
        EXPECT_TRUE(doc.of("keyDown").empty());
    }
    // Cleared before the frame is destroyed, so that later tests do not find handles of dead
    // windows.
    ovSetTopLevelHandles(nullptr, nullptr, nullptr);
    DestroyWindow(frame);
}

TEST_F(WindowEvents, AltSpaceOpensNoSystemMenu) {
    // For SC_KEYMENU the last parameter is the character typed with Alt. The space is swallowed
    // with a result of 1 and leaves no event, while 'f' below is still passed on.
    EXPECT_EQ(SendMessageA(hwnd, WM_SYSCOMMAND, SC_KEYMENU, ' '), 1);
    EXPECT_TRUE(window->of("other").empty());
    SendMessageA(hwnd, WM_SYSCOMMAND, SC_KEYMENU, 'f');
    EXPECT_EQ(window->of("other").size(), 1u);
}

TEST_F(WindowEvents, InjectedClicksWheelAndKeysArriveAsEvents) {
    // Injected keys go to the window with the focus, so it must be set before they are sent.
    SetFocus(hwnd);
    kw::injectClick(hwnd, 30, 40);
    kw::injectWheel(120);
    kw::injectKeyStroke(VK_HOME);
    kw::injectKeyStroke('Q');
    // Injected input only waits in the queue until this call; nothing is recorded before it.
    kw::dispatchPending();
    const auto downs = window->of("mouseDown");
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].event.position.x(), 30);
    EXPECT_EQ(downs[0].event.position.y(), 40);
    EXPECT_EQ(downs[0].event.kind(), ovEvent::kLeftButtonDown);
    EXPECT_EQ(window->of("mouseUp").size(), 1u);
    const auto wheels = window->of("wheel");
    ASSERT_EQ(wheels.size(), 1u);
    EXPECT_FLOAT_EQ(wheels[0].dx, 0.0f);
    // The wheel distance is divided by 120 and its sign is turned: 120 becomes -1.
    EXPECT_FLOAT_EQ(wheels[0].dy, -1.0f); // one notch away from the user
    const auto keys = window->of("keyDown");
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].event.key, 1036);
    // Q has no Shift with it, so its character is a small 'q'. Its key press adds no event of its
    // own, which keeps the count at two, but both releases are reported.
    EXPECT_EQ(keys[1].event.key, 'q');
    EXPECT_EQ(window->of("keyUp").size(), 2u);
}

TEST_F(WindowEvents, ADoubleClickReportsThePositionOfThePrecedingPress) {
    kw::injectClick(hwnd, 20, 25);
    // A second press at the same spot, soon after the click, makes a genuine double click. With
    // the message sent by hand below, that gives the two expected events.
    kw::injectMouseButton(0, true);
    kw::injectMouseButton(0, false);
    kw::dispatchPending();
    // The double-click message's own position is not used.
    SendMessageA(hwnd, WM_LBUTTONDBLCLK, 0, MAKELPARAM(90, 80));
    const auto doubles = window->of("doubleClick");
    ASSERT_EQ(doubles.size(), 2u);
    for (const auto& d : doubles) {
        EXPECT_EQ(d.event.position.x(), 20);
        EXPECT_EQ(d.event.position.y(), 25);
    }
}

TEST_F(WindowEvents, MouseLeaveIsAFarMoveOnlyWithoutAHeldButton) {
    SendMessageA(hwnd, WM_MOUSELEAVE, 0, 0);
    auto moves = window->of("mouseMove");
    ASSERT_EQ(moves.size(), 1u);
    // The leave message has no position. A point outside the window lets code that tracks the
    // mouse see that it is gone.
    EXPECT_EQ(moves[0].event.position.x(), -100);
    EXPECT_EQ(moves[0].event.position.y(), -100);
    window->heard.clear();
    kw::injectMouseButton(0, true);
    // While a button is held no such move is made, since a drag would otherwise jump to (-100,
    // -100).
    SendMessageA(hwnd, WM_MOUSELEAVE, 0, 0);
    kw::injectMouseButton(0, false);
    EXPECT_TRUE(window->of("mouseMove").empty());
}

TEST_F(WindowEvents, CommandsFromButtonsAndMenusCarryTheirValues) {
    RecordingWindow child(ovRect(10, 10, 60, 30), window.get(), "child");
    child.create();
    // The mask keeps the lower 27 bits of the sender's handle, so the value is not the whole
    // handle and can't be turned back into one.
    constexpr LPARAM kValueBits = (1 << 27) - 1;

    // Notification 0 from a button: the event window's host takes the focus; the value is the sender's bits.
    HWND button =
        CreateWindowExA(0, "BUTTON", "OK", WS_CHILD | WS_VISIBLE, 0, 40, 40, 14, hwnd, nullptr, nullptr, nullptr);
    ASSERT_NE(button, nullptr);
    SetFocus(hwnd);
    // Building the event is enough to move the focus; no handler is called. In wParam the low word
    // is the command id, 12, and the high word the notification.
    ovEvent pressed(&child, WM_COMMAND, MAKEWPARAM(12, 0), reinterpret_cast<LPARAM>(button));
    EXPECT_EQ(pressed.kind(), ovEvent::kCommand);
    EXPECT_EQ(pressed.commandId, 12);
    EXPECT_EQ(pressed.value, static_cast<int32_t>(reinterpret_cast<LPARAM>(button) & kValueBits));
    EXPECT_EQ(GetFocus(), child.hostWindow()->nativeHandle());

    // Notification 0 from a window of another class: the same value, and the focus stays.
    RecordingWindow other(ovRect(0, 60, 20, 20), window.get(), "other");
    other.create();
    // The focus is put back first, or the check below could not tell whether this event moved it.
    SetFocus(hwnd);
    ovEvent notButton(&child, WM_COMMAND, MAKEWPARAM(12, 0), reinterpret_cast<LPARAM>(other.nativeHandle()));
    EXPECT_EQ(notButton.value, static_cast<int32_t>(reinterpret_cast<LPARAM>(other.nativeHandle()) & kValueBits));
    EXPECT_EQ(GetFocus(), hwnd);

    // Notification 1: the selected value of the sending menu control; -1 without a reader; a sender that carries
    // no toolkit object leaves the value at -10000.
    ovSetMenuValueReader([](ovWindow* menu) { return menu->id() == 1012 ? 3 : -1; });
    other.setId(1012);
    EXPECT_EQ(ovEvent(&child, WM_COMMAND, MAKEWPARAM(13, 1), reinterpret_cast<LPARAM>(other.nativeHandle())).value, 3);
    EXPECT_EQ(ovEvent(&child, WM_COMMAND, MAKEWPARAM(13, 1), reinterpret_cast<LPARAM>(button)).value, -10000);
    // Tests the case without a reader and also leaves none behind for later tests.
    ovSetMenuValueReader(nullptr);
    EXPECT_EQ(ovEvent(&child, WM_COMMAND, MAKEWPARAM(13, 1), reinterpret_cast<LPARAM>(other.nativeHandle())).value, -1);
    // This native button belongs to no toolkit object, so the test destroys it itself.
    DestroyWindow(button);
}

TEST_F(WindowEvents, CommandsAndScrollMessagesBecomeTheirKinds) {
    window->setId(77);
    // A value in the lower 27 bits when bit 27 is set.
    ovEvent value(window.get(), WM_COMMAND, MAKEWPARAM(12, 1), (1 << 27) | 5);
    EXPECT_EQ(value.kind(), ovEvent::kCommand);
    EXPECT_EQ(value.value, 5);
    EXPECT_EQ(value.commandId, 12);
    for (int code : {3, 7, 8, 9})
        EXPECT_EQ(ovEvent(window.get(), WM_COMMAND, MAKEWPARAM(12, code), 0).kind(), ovEvent::kIgnored);
    // The private message has no notification code: the two parameters are the id and the value as
    // they stand.
    ovEvent privateCommand(window.get(), ovEvent::kCommandMessage, 33, 4);
    EXPECT_EQ(privateCommand.kind(), ovEvent::kCommand);
    EXPECT_EQ(privateCommand.commandId, 33);
    EXPECT_EQ(privateCommand.value, 4);
    // Scroll bars must carry a toolkit object.
    EXPECT_EQ(ovEvent(window.get(), WM_VSCROLL, 1, 0).kind(), ovEvent::kIgnored);
    RecordingWindow bar(ovRect(0, 0, 15, 80), window.get(), "bar");
    // Differs from the window's 77, so the check of commandId shows that a scroll event carries
    // the id of the bar.
    bar.setId(1011);
    bar.create();
    const LPARAM barHandle = reinterpret_cast<LPARAM>(bar.nativeHandle());
    struct Case {
        int code;
        int kind;
    } cases[] = {{0, ovEvent::kLineUp},   {1, ovEvent::kLineDown},      {2, ovEvent::kPageUp},
                 {3, ovEvent::kPageDown}, {4, ovEvent::kThumbPosition}, {5, ovEvent::kOther}};
    for (const Case& c : cases) {
        // The low word is the scroll code and the high word the position, which becomes the value
        // of a thumb event.
        ovEvent e(window.get(), WM_VSCROLL, MAKEWPARAM(c.code, 42), barHandle);
        EXPECT_EQ(e.kind(), c.kind) << c.code;
        EXPECT_EQ(e.commandId, 1011);
    }
    EXPECT_EQ(ovEvent(window.get(), WM_VSCROLL, MAKEWPARAM(4, 42), barHandle).value, 42);
    // sendCommand calls the handler directly; kind 21 becomes a command.
    window->heard.clear();
    window->sendCommand(5, 9, ovEvent::kOther);
    const auto commands = window->of("command");
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].event.kind(), ovEvent::kCommand);
    EXPECT_EQ(commands[0].event.value, 9);
    EXPECT_EQ(commands[0].event.commandId, 5);
}

TEST_F(WindowEvents, EventsTakeTheModifiersHeldWhenTheyWereMade) {
    kw::injectKey(VK_SHIFT, true);
    // The modifiers are read while the event is built. Shift is released before the checks, so
    // they can pass only if the event kept its own copy.
    ovEvent shifted(window.get(), WM_KEYDOWN, 'A', 0);
    kw::injectKey(VK_SHIFT, false);
    EXPECT_TRUE(shifted.shift);
    EXPECT_FALSE(shifted.control);
    ovEvent plain;
    EXPECT_EQ(plain.kind(), ovEvent::kOther);
    EXPECT_EQ(plain.value, ovEvent::kNoValue);
    EXPECT_EQ(plain.window, nullptr);
}

// Keys typed in one burst (a real Alt+Home whose release arrives before the program reads the Home) keep the
// modifiers as they were when the key went down; a mouse message keeps the Shift and Ctrl it was made with.
TEST_F(WindowEvents, QueuedKeysAndClicksKeepTheModifiersOfTheirMaking) {
    // Keystrokes go to the focused window, so without this none of the cases would be recorded
    // here.
    ovSetFocus(window.get());
    kw::dispatchPending();
    struct Case {
        const char* what;
        kw::HeldKeys held;
    } cases[] = {{"alt", {.alt = true}}, {"ctrl", {.control = true}}, {"shift", {.shift = true}}, {"none", {}}};
    for (const Case& c : cases) {
        window->heard.clear();
        // Queues the modifier and the key, presses and releases alike, before any of it is read.
        // When Home is handled the modifier is already up, so its state must be the one that
        // belongs to the message.
        kw::injectKeyStroke(VK_HOME, c.held);
        kw::dispatchPending();
        const auto keys = window->of("keyDown");
        ASSERT_FALSE(keys.empty()) << c.what;
        // Home is the last key to go down, so back() finds it whatever the modifier key itself may
        // have recorded before.
        EXPECT_EQ(keys.back().event.key, 1000 + VK_HOME) << c.what;
        EXPECT_EQ(keys.back().event.alt, c.held.alt) << c.what;
        EXPECT_EQ(keys.back().event.control, c.held.control) << c.what;
        EXPECT_EQ(keys.back().event.shift, c.held.shift) << c.what;
    }
    // No key is held here: Shift and Ctrl come from the flags in the message. A mouse message has
    // no flag for Alt, which stays false.
    ovEvent click(window.get(), WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT | MK_CONTROL, MAKELPARAM(5, 5));
    EXPECT_TRUE(click.shift);
    EXPECT_TRUE(click.control);
    EXPECT_FALSE(click.alt);
}
