// Tests of ovWindow: creation sets the property and centres top level windows.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "RecordingWindow.h"
#include "ToolkitTestWindows.h"
#include "platform/win/CompiledResources.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "platform/win/WindowManager.h"
#include "toolkit/ovColor.h"
#include "toolkit/ovMessageLoop.h"

// Checks the toolkit's windows against the native windows behind them, from creation and titles to
// tips, hit testing, painting, idle calls and backgrounds. Tests that need a native window start
// from popup(); child windows are locals declared after their parent, so they are destroyed before
// it. Injected pointer moves take effect when dispatchPending() runs. The dialog responder and the
// tool tip switch outlive a single test, and a test that changes one sets it back.
const kinemora::win::CompiledResources& toolkitTestResources();

using toolkittest::RecordingWindow;
namespace kw = kinemora::win;

namespace {

// The size is that of the client area. The window comes back created but not shown, so a test that
// needs the pointer to find it calls show() itself.
std::unique_ptr<RecordingWindow> popup(int w, int h) {
    auto window =
        std::make_unique<RecordingWindow>(ovRect(0, 0, w, h), nullptr, "popup", ovWindowOptions{.popup = true});
    window->create();
    return window;
}

} // namespace

TEST(ovWindowBase, CreationSetsThePropertyAndCentresTopLevelWindows) {
    auto w = popup(200, 100);
    ASSERT_NE(w->nativeHandle(), nullptr);
    EXPECT_TRUE(w->isCreated());
    EXPECT_EQ(ovWindowFromHandle(w->nativeHandle()), w.get());
    RECT r;
    GetWindowRect(w->nativeHandle(), &r);
    EXPECT_EQ(r.left, (ovScreenWidth() - (r.right - r.left)) / 2);
    // The window stands a third down the free height rather than at its middle. With a screen 768
    // high and an outer height of 100, 668 * 2 / 6 gives a top of 222.
    EXPECT_EQ(r.top, (ovScreenHeight() - (r.bottom - r.top)) * 2 / 6);
    ovRect client;
    w->getClientRect(client);
    EXPECT_EQ(client.width(), 200);
    EXPECT_EQ(client.height(), 100);
    HWND handle = w->nativeHandle();
    w.reset();
    EXPECT_FALSE(IsWindow(handle));
}

TEST(ovWindowBase, ASecondCreateWarnsAndDoesNotLeakTheFirstNativeWindow) {
    std::string shown;
    kw::setDialogResponder([&](HWND box) {
        HWND text = GetDlgItem(box, -1);
        char buffer[64] = {};
        GetWindowTextA(text, buffer, sizeof buffer);
        shown = buffer;
        kw::injectKeyStroke(VK_RETURN);
    });
    auto w = popup(50, 50);
    HWND first = w->nativeHandle();
    w->create();
    // The responder holds a reference to the local string, so it is taken out before the test
    // ends.
    kw::setDialogResponder(nullptr);
    EXPECT_EQ(shown, "Double create!");
    // The second create() replaces the native window: the old handle dies and the new one leads
    // back to the same object.
    EXPECT_FALSE(IsWindow(first));
    ASSERT_NE(w->nativeHandle(), nullptr);
    EXPECT_NE(w->nativeHandle(), first);
    EXPECT_EQ(ovWindowFromHandle(w->nativeHandle()), w.get());
}

TEST(ovWindowBase, LongTitlesAreCutToTheirField) {
    const std::string longTitle(400, 't');
    RecordingWindow w(ovRect(0, 0, 10, 10), nullptr, longTitle.c_str());
    // 259 characters and the terminating zero fill 260 bytes; the constructor and setTitle() cut
    // at the same length.
    EXPECT_EQ(std::strlen(w.title()), 259u);
    w.setTitle(std::string(1000, 'u').c_str());
    EXPECT_EQ(std::strlen(w.title()), 259u);
    EXPECT_TRUE(w.needsRedraw());
}

TEST(ovWindowBase, ToolTipsAreCutAndCombinedWithinTheirField) {
    auto w = popup(40, 40);
    w->setToolTip(std::string(255, 'a').c_str());
    EXPECT_EQ(std::strlen(w->toolTip()), 254u);
    ASSERT_NE(w->toolTipHandle(), nullptr);
    w->setToolTip("first\rline");
    EXPECT_STREQ(w->toolTip(), "first\nline");
    w->setHelpText("help\rtext");
    EXPECT_STREQ(w->helpText(), "help\ntext");
    // Once there is help text, toolTip() returns both texts joined. Carriage returns inside the
    // texts have become newlines, while the ones around the rule stay as they are.
    EXPECT_STREQ(w->toolTip(), "first\nline\r_________________________\r\rhelp\ntext");
    // A long tip and a long help text together stay inside the shown field.
    w->setHelpText(std::string(2000, 'h').c_str());
    EXPECT_EQ(std::strlen(w->helpText()), 1023u);
    // The joined text is held to 1023 characters as well: help already cut to that length loses
    // its tail again, since the tip and the rule stand before it.
    EXPECT_EQ(std::strlen(w->toolTip()), 1023u);
    auto plain = popup(40, 40);
    plain->setToolTip("tip");
    HWND control = plain->toolTipHandle();
    ASSERT_NE(control, nullptr);
    plain->setToolTip("");
    EXPECT_EQ(plain->toolTipHandle(), nullptr);
    EXPECT_FALSE(IsWindow(control));
    // The switch holds for the whole program. While it is off, setToolTip() stores no text, and it
    // goes back on for the tests that follow.
    ovSetShowToolTips(false);
    plain->setToolTip("ignored");
    EXPECT_STREQ(plain->toolTip(), "");
    EXPECT_EQ(plain->toolTipHandle(), nullptr);
    ovSetShowToolTips(true);
}

namespace {

// The native tip controls the layer keeps for a window.
std::vector<HWND> toolTipsOwnedBy(HWND owner) {
    std::vector<HWND> tips;
    // Tips are top level windows themselves, so they are found by their owner and not among the
    // owner's children.
    for (kw::NativeWindow* top : kw::WindowManager::instance().topLevels())
        if (top->isToolTip && top->owner == owner) tips.push_back(top->handle);
    return tips;
}

} // namespace

TEST(ovWindowBase, ATipIsMadeWhenThePointerFirstComesOntoItsWindowAndThenShows) {
    auto w = popup(60, 40);
    w->show();
    w->setToolTip("Object Visibility");
    w->setHelpText("help");
    EXPECT_TRUE(toolTipsOwnedBy(w->nativeHandle()).empty());
    RECT r;
    GetWindowRect(w->nativeHandle(), &r);
    kw::injectMouseMove((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    kw::dispatchPending();
    const std::vector<HWND> tips = toolTipsOwnedBy(w->nativeHandle());
    ASSERT_EQ(tips.size(), 1u);
    // The first move alone brings the tip up once it has waited.
    bool shown = false;
    // Up to 500 rounds of 10 ms give the tip about five seconds. Messages are dispatched in each
    // round, or the delay could pass without the tip being shown.
    for (int i = 0; i < 500 && !shown; ++i) {
        kw::dispatchPending();
        shown = IsWindowVisible(tips[0]);
        if (!shown) usleep(10000);
    }
    EXPECT_TRUE(shown);
    // A new text takes the old control away; the next one is made on the next visit.
    w->setToolTip("Lock");
    EXPECT_FALSE(IsWindow(tips[0]));
    EXPECT_TRUE(toolTipsOwnedBy(w->nativeHandle()).empty());
    // The pointer has to leave and come back, since it already stands over the window and a new
    // tip is made as it enters.
    kw::injectMouseMove(r.right + 200, r.bottom + 200);
    kw::dispatchPending();
    kw::injectMouseMove((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    kw::dispatchPending();
    EXPECT_EQ(toolTipsOwnedBy(w->nativeHandle()).size(), 1u);
    kw::injectMouseMove(r.right + 200, r.bottom + 200);
    kw::dispatchPending();
}

TEST(ovWindowBase, WindowlessTreesDrawThroughTheirHost) {
    auto host = popup(300, 200);
    RecordingWindow panel(ovRect(10, 20, 210, 180), host.get(), "panel", {.windowless = true});
    RecordingWindow button(ovRect(5, 5, 45, 25), &panel, "button", {.windowless = true});
    panel.create();
    button.create();
    EXPECT_TRUE(button.isWindowless());
    EXPECT_EQ(button.nativeHandle(), host->nativeHandle());
    EXPECT_EQ(button.hostWindow(), host.get());
    ovRect inRoot;
    button.getBoundsInRoot(inRoot, true);
    // 10 + 5 across and 20 + 5 down: the places of panel and button add up to the root.
    EXPECT_EQ(inRoot.left(), 15);
    EXPECT_EQ(inRoot.top(), 25);
    host->attachToHostHandle(host->nativeHandle(), 100, 50);
    button.getBoundsInRoot(inRoot, true);
    // The host's offset of 100 counts when the flag is true and is left out when it is false,
    // hence 115 here and 15 below.
    EXPECT_EQ(inRoot.left(), 115);
    button.getBoundsInRoot(inRoot, false);
    EXPECT_EQ(inRoot.left(), 15);
    host->attachToHostHandle(host->nativeHandle(), 0, 0);
    // Hit testing inside the windowless tree: left and top inclusive, right and bottom exclusive.
    EXPECT_EQ(panel.childAt(15, 25), &button);
    // The button spans 15 to 54 across and 25 to 44 down, in the host's coordinates and not the
    // panel's. A point on the bare panel gives null, not the panel.
    EXPECT_EQ(panel.childAt(54, 44), &button);
    EXPECT_EQ(panel.childAt(55, 45), nullptr);
    button.hide();
    EXPECT_TRUE(button.isHidden());
    EXPECT_EQ(panel.childAt(15, 25), nullptr);
    button.show();
    EXPECT_EQ(ovDeepestWindowAt(&panel, 15, 25), &button);
}

TEST(ovWindowBase, WindowedHitTestingFindsTheDeepestObject) {
    auto host = popup(300, 200);
    RecordingWindow child(ovRect(50, 50, 150, 150), host.get(), "child");
    child.create();
    RecordingWindow grandchild(ovRect(10, 10, 30, 30), &child, "grandchild");
    grandchild.create();
    // The grandchild lies at 60 to 79 in the host, so 65 is inside it and 55 is on the child
    // alone.
    EXPECT_EQ(host->childAt(65, 65), &grandchild);
    EXPECT_EQ(host->childAt(55, 55), &child);
    EXPECT_EQ(host->childAt(5, 5), nullptr);
    EXPECT_EQ(grandchild.hostWindow(), host.get());
}

TEST(ovWindowBase, TheRepaintWalkPaintsOnlyMarkedWindowsAndTheirSubtrees) {
    auto host = popup(300, 200);
    RecordingWindow a(ovRect(0, 0, 100, 100), host.get(), "a");
    RecordingWindow b(ovRect(100, 0, 200, 100), host.get(), "b");
    RecordingWindow inner(ovRect(10, 10, 50, 50), &a, "inner");
    for (ovWindow* w : {static_cast<ovWindow*>(&a), static_cast<ovWindow*>(&b), static_cast<ovWindow*>(&inner)})
        w->create();
    host->redrawNow(true);
    kw::dispatchPending();
    a.paints = b.paints = inner.paints = 0;
    // A mark on the host would repaint its whole subtree, b included.
    host->setNeedsRedraw(false);
    a.invalidate();
    kw::dispatchPending();
    EXPECT_EQ(a.paints, 0); // marking only marks
    host->redrawNow(false);
    EXPECT_EQ(a.paints, 1);
    // The inner window was not marked itself and is painted because its parent is.
    EXPECT_EQ(inner.paints, 1);
    EXPECT_EQ(b.paints, 0);
    EXPECT_FALSE(a.needsRedraw());
    host->redrawNow(true);
    EXPECT_EQ(b.paints, 1);
    EXPECT_EQ(a.paints, 2);
}

TEST(ovWindowBase, IdleReachesChildrenBeforeTheirParents) {
    RecordingWindow root(ovRect(0, 0, 10, 10), nullptr, "root");
    RecordingWindow child(ovRect(0, 0, 10, 10), &root, "child");
    RecordingWindow grandchild(ovRect(0, 0, 10, 10), &child, "grandchild");
    root.broadcastIdle();
    EXPECT_EQ(root.idles, 1);
    EXPECT_EQ(child.idles, 1);
    EXPECT_EQ(grandchild.idles, 1);
    EXPECT_TRUE(root.hasChildren());
    child.setParent(nullptr);
    EXPECT_FALSE(root.hasChildren());
    EXPECT_EQ(child.parent(), nullptr);
    child.setParent(&root);
    // Setting the same parent twice must not list the child twice.
    child.setParent(&root);
    EXPECT_EQ(root.children().count(), 1);
}

TEST(ovWindowBase, BackgroundsUseTheColourAndContinueAnAncestorsPicture) {
    kw::registerResources(toolkitTestResources());
    auto host = popup(100, 60);
    ovColor green(0, 65535, 0, ovColor::kRGB);
    host->setBackgroundColor(green, false);
    host->redrawNow(true);
    kw::dispatchPending();
    auto pixels = kw::captureWindow(host->nativeHandle());
    EXPECT_EQ(pixels.at(50, 30), 0x00FF00u);
    // A child window continues the host's picture where it lies.
    host->setBackgroundPicture(9001);
    RecordingWindow child(ovRect(2, 1, 40, 30), host.get(), "child");
    child.create();
    host->redrawNow(true);
    kw::dispatchPending();
    pixels = kw::captureWindow(host->nativeHandle());
    EXPECT_EQ(pixels.at(0, 0), 0xFF0000u);
    EXPECT_EQ(pixels.at(0, 3), 0x0000FFu);
    EXPECT_EQ(pixels.at(4, 1), 0xFF0000u); // the child's top-left shows the picture's row 1
    // Row 2 tells the cases apart: a picture started afresh at the child's top, y 1, would show
    // row 1 here, which is red.
    EXPECT_EQ(pixels.at(4, 2), 0x0000FFu);
    // Descendants take a colour with the flag.
    ovColor red(65535, 0, 0, ovColor::kRGB);
    host->setBackgroundColor(red, true);
    ASSERT_NE(child.backgroundColor(), nullptr);
    EXPECT_EQ(child.backgroundColor()->red(), 65535);
}
