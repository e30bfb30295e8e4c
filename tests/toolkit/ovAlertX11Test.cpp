// An alert on the X11 back-end: a screenshot taken by ImageMagick shows it, and Escape sent by
// xdotool ends it with the second button's answer.
#include <cairo.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovAlert.h"
#include "tests/support/ScratchPath.h"

// Handed to the child processes, so that import and xdotool find the same X display through the
// environment.
extern char** environ;
namespace kw = kinemora::win;

namespace {

// The arguments are taken by value because argv needs writable strings; its pointers refer into
// args, which lives until the child has been waited for. True means that the program started,
// exited normally and returned 0.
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

// The timer callback is a plain function without captures, so it shares its findings with the test
// through these globals.
HWND shownAlert = nullptr;
int faceMatches = 0;
bool screenshotTaken = false;

// Runs inside the alert's own message loop, while the test is still waiting in ovAlert. The timer
// is killed first because taking the picture is slow and one run is enough.
void photographAndEscape(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    const ScratchPath shot("kinemora-alert", ".png");
    screenshotTaken = run({"import", "-window", "root", shot.str()});
    if (screenshotTaken) {
        cairo_surface_t* image = cairo_image_surface_create_from_png(shot.c_str());
        if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
            cairo_surface_flush(image);
            const auto* data = cairo_image_surface_get_data(image);
            const int stride = cairo_image_surface_get_stride(image);
            // The image covers the whole root window, so its pixels are addressed in screen
            // coordinates and the dialog's client point has to be converted.
            POINT corner{4, 4};
            ClientToScreen(shownAlert, &corner);
            RECT client;
            GetClientRect(shownAlert, &client);
            // The dialog's face colour fills its margins.
            for (int dx = 0; dx < 3; ++dx) {
                const int x = corner.x + dx, y = corner.y + client.bottom - 8;
                // A row is stride bytes long and a pixel four. The mask drops the top byte, which
                // holds no colour.
                const auto p = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4) & 0xFFFFFF;
                faceMatches += p == 0xD4D0C8u;
            }
        }
        cairo_surface_destroy(image);
    }
    // Sent even when the screenshot failed, since ovAlert would otherwise never return and the
    // test would hang.
    run({"xdotool", "key", "Escape"});
}

} // namespace

TEST(AlertOnX11, AScreenshotShowsItAndEscapeAnswersTheSecondButton) {
    if (std::string(kw::displayName()) != "x11") GTEST_SKIP() << "needs the X11 back-end";
    kw::setDialogResponder([](HWND dialog) {
        shownAlert = dialog;
        // The delay leaves the dialog time to appear on the screen before it is photographed.
        SetTimer(nullptr, 0, 400, photographAndEscape);
    });
    const int answer = ovAlert(nullptr, "\rThe font could not be read.", "OK", "Cancel", nullptr, 0, nullptr);
    kw::setDialogResponder(nullptr);
    EXPECT_TRUE(screenshotTaken);
    // Three neighbouring pixels are sampled, 4 to 6 from the left and 8 above the bottom edge, and
    // all three must match.
    EXPECT_EQ(faceMatches, 3);
    EXPECT_EQ(answer, 2);
}
