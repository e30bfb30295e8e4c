// Tests of ovGLWindow: is a control that keeps one context until released.
#include <cairo.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <memory>
#include <string>
#include <vector>

#include "ToolkitTestWindows.h"
#include "tests/support/ScratchPath.h"
#include "platform/gl/OpenGL.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovGLWindow.h"

// Handed to posix_spawnp, so that the child runs with this process's environment.
extern char** environ;
namespace kw = kinemora::win;

namespace {

// Clears to blue and draws a red triangle over the lower left half of the centre.
void drawScene() {
    // A context must be current before this is called. Both matrices are reset to identity, so the
    // vertices are plain -1 to 1 coordinates: in a view of 64 by 48 pixels the corners fall at
    // (16, 12), (48, 12) and (16, 36), counted from the bottom left.
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor3f(1.0f, 0.0f, 0.0f);
    glBegin(GL_TRIANGLES);
    glVertex2f(-0.5f, -0.5f);
    glVertex2f(0.5f, -0.5f);
    glVertex2f(-0.5f, 0.5f);
    glEnd();
}

// Runs a program found on the path and waits for it. The result is true only for a normal exit
// with status 0, so a program that is not installed gives false. The argument pointers refer to
// args, which is held by value and outlives the call, and the list must end in a null.
bool run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Handles messages for the whole period instead of once, because answers from a display server
// arrive some time after the request.
void settle(int milliseconds) {
    const DWORD end = GetTickCount() + milliseconds;
    while (GetTickCount() < end) {
        kw::dispatchPending();
        Sleep(5);
    }
}

int hookCalls = 0;

// Stands in for the context maker: it counts its calls and supplies a device context but no GL
// context.
void countingMaker(HWND window, HGLRC& context, HDC& dc) {
    ++hookCalls;
    dc = GetDC(window);
    context = nullptr; // a failed context: the window draws nothing
}

} // namespace

TEST(ovGLWindow, IsAControlThatKeepsOneContextUntilReleased) {
    std::unique_ptr<ovWindow> parent(toolkittest::makePopup(120, 80));
    // Declared after the parent, so it is destroyed before it.
    ovGLWindow view(ovRect(10, 10, 74, 58), parent.get(), "view", 7, false);
    EXPECT_STREQ(view.className(), "ovControl");
    EXPECT_EQ(view.id(), 7);
    ASSERT_NE(view.nativeHandle(), nullptr);

    ovGLContextRecord first, again;
    view.glContext(first);
    ASSERT_NE(first.context, nullptr);
    ASSERT_NE(first.dc, nullptr);
    view.glContext(again);
    EXPECT_EQ(again.context, first.context);

    view.hide();
    EXPECT_TRUE(view.isHidden());
    view.glContext(again);
    EXPECT_EQ(again.context, first.context) << "hiding keeps the context";

    view.releaseContext();
    view.glContext(again);
    EXPECT_NE(again.context, nullptr);
    EXPECT_NE(again.context, first.context);
    // first still holds the old handles, and making them current has to fail; a different handle
    // alone would not show that the old context was deleted.
    EXPECT_FALSE(wglMakeCurrent(first.dc, first.context)) << "the released context is gone";
}

TEST(ovGLWindow, ClearsAndDrawsATriangleThatTheWindowShows) {
    std::unique_ptr<ovWindow> parent(toolkittest::makePopup(120, 80));
    ovGLWindow view(ovRect(10, 10, 74, 58), parent.get(), "view", 1, true);
    // Messages left from creating the windows are handled now, so that they come before the
    // drawing and not after it.
    kw::dispatchPending();
    ovGLContextRecord record;
    view.glContext(record);
    ASSERT_TRUE(wglMakeCurrent(record.dc, record.context));
    drawScene();
    ASSERT_TRUE(SwapBuffers(record.dc));
    wglMakeCurrent(nullptr, nullptr);
    kw::dispatchPending();
    const kw::Capture shown = kw::captureWindow(parent->nativeHandle());
    // The view sits at (10, 10) of the parent; its GL row r is window row 47 - r.
    EXPECT_EQ(shown.at(10 + 20, 10 + 47 - 14), 0xFF0000u);
    // Row 5 is GL row 42, above the triangle's top at 36, so the clear colour shows.
    EXPECT_EQ(shown.at(10 + 50, 10 + 5), 0x0000FFu);
    EXPECT_NE(shown.at(10 + 70, 10 + 5), 0x0000FFu) << "outside the view";
}

TEST(ovGLWindow, ContextHooksDecideHowContextsAreMade) {
    std::unique_ptr<ovWindow> parent(toolkittest::makePopup(60, 60));
    hookCalls = 0;
    ovGLWindow::setContextHooks(&countingMaker, nullptr);
    {
        // The inner scope destroys the view while the hooks it was made with are still set.
        ovGLWindow view(ovRect(0, 0, 20, 20), parent.get(), "view", 1, true);
        ovGLContextRecord record;
        view.glContext(record); // the failed context is asked for again
        EXPECT_EQ(record.context, nullptr);
        // One call came while the view was made and one from glContext: a null context is not kept
        // as a result.
        EXPECT_EQ(hookCalls, 2);
    }
    // The hooks are shared by all GL windows, so they are reset for the tests that follow.
    ovGLWindow::setContextHooks(nullptr, nullptr);
}

TEST(ovGLWindow, OnX11AScreenshotShowsTheTriangle) {
    if (std::string(kw::displayName()) != "x11") GTEST_SKIP() << "needs the X11 back-end";
    auto* parent = new ovWindow(ovRect(100, 100, 260, 240), nullptr, "gl", {.popup = true});
    parent->setCentreOnCreate(false);
    parent->create();
    auto* view = new ovGLWindow(ovRect(20, 20, 120, 100), parent, "view", 1, true);
    settle(200);
    ovGLContextRecord record;
    view->glContext(record);
    ASSERT_TRUE(wglMakeCurrent(record.dc, record.context));
    drawScene();
    SwapBuffers(record.dc);
    wglMakeCurrent(nullptr, nullptr);
    settle(200);
    // (20, 20) is the view's corner in the parent. The screenshot covers the whole root window, so
    // the corner is converted to screen coordinates instead of being assumed from the requested
    // position.
    POINT origin{20, 20};
    ClientToScreen(parent->nativeHandle(), &origin);
    const ScratchPath shot("kinemora-glwindow", ".png");
    ASSERT_TRUE(run({"import", "-window", "root", shot.str()}));
    cairo_surface_t* image = cairo_image_surface_create_from_png(shot.c_str());
    // Cairo returns a surface in an error state, not null, when the file cannot be read, so the
    // status is checked before the pixels are touched.
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    cairo_surface_flush(image);
    const auto* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    // Rows are stride bytes apart and pixels four bytes; the mask drops the top byte and leaves
    // red, green and blue.
    auto pixel = [&](int x, int y) {
        return *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4) & 0xFFFFFF;
    };
    // GL row 20 of the 80-row view is screen row 59 below the view's top.
    EXPECT_EQ(pixel(origin.x + 30, origin.y + 79 - 20), 0xFF0000u);
    EXPECT_EQ(pixel(origin.x + 90, origin.y + 5), 0x0000FFu);
    cairo_surface_destroy(image);
    // The child goes before its parent, and the wait afterwards lets the window disappear from the
    // screen.
    delete view;
    delete parent;
    settle(50);
}
