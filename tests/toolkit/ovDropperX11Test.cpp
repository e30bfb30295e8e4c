// The dropper on the X11 back-end: another X client (ImageMagick's display) shows a solid colour, xdotool clicks
// the dropper, presses over that window and releases, and the swatch holds the colour; Escape puts it back.
#include <gtest/gtest.h>

#include <cairo.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "ControlOwner.h"
#include "X11Tools.h"
#include "platform/win/ScreenSampling.h"
#include "toolkit/ovColorControl.h"
#include "toolkit/ovDropper.h"

using toolkittest::ControlOwner;
using toolkittest::onScreen;
using toolkittest::onX11;
using toolkittest::pointerTo;
using toolkittest::runTool;
using toolkittest::settle;

namespace {

// The three channels all differ, so a swapped red and blue would not pass for the right colour.
// The swatch holds 16-bit channels: 0x2A is 42 and is expected as 42 * 256 = 10752.
constexpr int kRed = 0x2A, kGreen = 0x5C, kBlue = 0x9E;
// The middle of the square: it starts at (600, 300) and is 120 pixels wide and high, so 60 is
// added to each coordinate.
constexpr POINT kOther{660, 360};

// A solid square shown by another program at (600, 300), until the object goes.
class OtherProgram {
public:
    OtherProgram() {
        const std::string path = ::testing::TempDir() + "dropper-solid.png";
        cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 120, 120);
        cairo_t* cr = cairo_create(image);
        cairo_set_source_rgb(cr, kRed / 255.0, kGreen / 255.0, kBlue / 255.0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_write_to_png(image, path.c_str());
        cairo_surface_destroy(image);
        std::vector<std::string> args = {"display", "-geometry", "+600+300", path};
        std::vector<char*> argv;
        // argv holds pointers into the strings of args, so args must be complete before this loop
        // and stay alive until the spawn has returned.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // posix_spawnp answers an error number instead of setting a pid. Zero then marks "nothing
        // started", which the destructor must respect, because kill(0, ...) would signal the
        // test's own process group.
        if (posix_spawnp(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) pid_ = 0;
    }
    ~OtherProgram() {
        if (pid_ == 0) return;
        kill(pid_, SIGTERM);
        // Reaps the child, so no zombie is left and the window's program has ended before the next
        // test starts.
        waitpid(pid_, nullptr, 0);
    }
    // Waits at most five seconds for the colour to show.
    bool shown() const {
        // 100 rounds of 50 ms make the five seconds; with no child running the answer is false at
        // once.
        for (int i = 0; i < 100 && pid_ != 0; ++i) {
            if (kinemora::win::screenPixelAt(kOther.x, kOther.y) == RGB(kRed, kGreen, kBlue)) return true;
            Sleep(50);
        }
        return false;
    }

private:
    pid_t pid_ = 0;
};

// Takes the arguments by value to put the program name in front, and settles even when the tool
// failed, so that the state read next is up to date.
bool xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    const bool done = runTool(args);
    settle();
    return done;
}

} // namespace

TEST(DropperOnX11, ItSamplesAnotherProgramsPixelsAndEscapeCancels) {
    if (!onX11()) GTEST_SKIP() << "needs the X11 back-end";
    OtherProgram other;
    ASSERT_TRUE(other.shown()) << "ImageMagick's display did not show the colour";
    ControlOwner owner(200, 100, 100, 100);
    ovColorControl swatch(ovRect(60, 10, 90, 30), &owner, "", 1, ovColor(65535, 65535, 65535));
    ovDropper dropper(ovRect(10, 10, 30, 30), &owner, 1, &swatch);
    owner.show();
    settle();
    const POINT onDropper = onScreen(&dropper, 10, 10);
    struct Case {
        const char* name;
        bool escape;
        uint16_t red, blue;
        std::vector<int> heard;
    } cases[] = {
        {"sampled", false, kRed * 256, kBlue * 256, {0, 0}},
        {"cancelled", true, 65535, 65535, {0}},
    };
    for (const Case& c : cases) {
        // Both cases start from white, so the colour left by the first cannot satisfy the second.
        swatch.setColor(ovColor(65535, 65535, 65535));
        owner.heard.clear();
        pointerTo(onDropper);
        xdotool({"click", "1"});
        ASSERT_TRUE(dropper.isSampling()) << c.name;
        pointerTo(kOther);
        xdotool({"mousedown", "1"});
        // (665, 365) is still inside the square, so the move samples the same solid colour.
        pointerTo(POINT{kOther.x + 5, kOther.y + 5});
        settle();
        EXPECT_EQ(swatch.color().green(), kGreen * 256) << c.name; // followed while held
        // Sent while the button is still down. The cancelled case expects a single 0 over press,
        // Escape and release together, where a completed sampling gives two.
        if (c.escape) xdotool({"key", "Escape"});
        xdotool({"mouseup", "1"});
        EXPECT_FALSE(dropper.isSampling()) << c.name;
        EXPECT_EQ(swatch.color().red(), c.red) << c.name;
        EXPECT_EQ(swatch.color().blue(), c.blue) << c.name;
        EXPECT_EQ(owner.values(), c.heard) << c.name;
    }
}
