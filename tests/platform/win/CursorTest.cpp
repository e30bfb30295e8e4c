// Cursors: compiled cursors and the system ones loaded by id, the shown cursor, and on the X11 back-end the
// picture the X server shows for it over the window, read back through XFixes.
#include <gtest/gtest.h>

#include <string>

#include "WinTestWindow.h"
#include "X11CursorImage.h"
#include "platform/win/CompiledResources.h"
#include "platform/win/WinConstants.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"

void registerTestResources();

using namespace wintest;
namespace kw = kinemora::win;

namespace {

constexpr int kBlockCursor = 81;

HCURSOR loaded(int id) {
    registerTestResources();
    return LoadCursorA(nullptr, MAKEINTRESOURCEA(id));
}

TEST(Cursors, ACompiledCursorIsFoundByItsHandleAndShown) {
    const HCURSOR block = loaded(kBlockCursor);
    ASSERT_NE(block, nullptr);
    const kw::CompiledCursor* compiled = kw::compiledCursorOf(block);
    ASSERT_NE(compiled, nullptr);
    EXPECT_EQ(compiled->id, kBlockCursor);
    EXPECT_EQ(compiled->hotX, 5);
    EXPECT_EQ(kw::compiledCursorOf(loaded(IDC_ARROW)), nullptr) << "the display draws the system cursors";
    EXPECT_EQ(loaded(12345), nullptr);
    EXPECT_EQ(kw::compiledCursorOf(nullptr), nullptr);

    const HCURSOR before = SetCursor(block);
    EXPECT_EQ(GetCursor(), block);
    EXPECT_EQ(SetCursor(loaded(IDC_SIZEWE)), block);
    EXPECT_EQ(GetCursor(), loaded(IDC_SIZEWE));
    SetCursor(before);
}

TEST(Cursors, OnX11ThePointerShowsTheCompiledPictureWithAWhiteRim) {
    if (std::string(kw::displayName()) != "x11") GTEST_SKIP() << "needs the X11 back-end";
    HWND top = makeTopLevel(60, 60, 120, 100);
    kw::dispatchPending();
    const HCURSOR before = SetCursor(loaded(kBlockCursor));
    kw::dispatchPending();
    // The window is mapped by the server in its own time: until then the pointer shows the root's cursor.
    ShownCursorImage image;
    const DWORD deadline = GetTickCount() + 5000;
    while (readShownCursorImage(110, 100, image) && image.width != 12 && GetTickCount() < deadline) {
        kw::dispatchPending();
        Sleep(10);
    }
    SetCursor(before);
    DestroyWindow(top);
    ASSERT_EQ(image.width, 12);
    ASSERT_EQ(image.height, 12);
    EXPECT_EQ(image.hotX, 5);
    EXPECT_EQ(image.hotY, 6);
    auto at = [&](int x, int y) { return image.pixels[static_cast<size_t>(y) * image.width + x]; };
    EXPECT_EQ(at(5, 6), 0xFF000000u) << "the block is black";
    EXPECT_EQ(at(3, 6), 0xFFFFFFFFu) << "a white rim one pixel wide";
    EXPECT_EQ(at(7, 4), 0xFFFFFFFFu);
    EXPECT_EQ(at(1, 1) >> 24, 0u) << "the rest of the picture is left out";
    EXPECT_EQ(at(9, 6) >> 24, 0u);
}

} // namespace
