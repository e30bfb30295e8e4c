// VellAboutDialog: the about box, and the start-up splash that shows it.
#include "app/VellAboutDialog.h"

#include "app/SplashPicture.h"

#include "toolkit/ovButton.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMessageLoop.h"
#include "toolkit/ovPicture.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

// The wait is cut into short sleeps so that a splash never oversleeps its minimum by much.
constexpr double kSleepStep = 0.05;
// 40 on the left and a width of 520 leave 40 on the right of a 600 wide box, so centred captions
// are centred in the box too.
constexpr int kCaptionLeft = 40;
constexpr int kCaptionWidth = 520;
constexpr int kLineHeight = 20;
constexpr int kCentred = ovCaption::kCentred;
constexpr int kLeft = ovCaption::kLeftTop | ovCaption::kCentreVertically;
// The escape ends at the space; a hexadecimal digit directly after it would be read as part of the
// escape.
constexpr const char* kCopyright = "Copyright \xa9 2026 the Kinemora developers";
constexpr const char* kCredits[] = {"Programming: the Kinemora developers",
                                    "Rendering: Vellumor software renderer and OpenGL preview",
                                    "Fonts: FreeType; drawing: cairo"};

} // namespace

// 4, 1, 27 and "beta" give "4.1.27 beta". A null suffix counts as empty and leaves the space at
// the end; text beyond 95 characters is cut off.
std::string aboutVersionLine(int major, int minor, int build, const char* suffix) {
    char line[96];
    std::snprintf(line, sizeof line, "%d.%d.%d %s", major, minor, build, suffix != nullptr ? suffix : "");
    return line;
}

// The splash flag changes two things: a splash gets no OK button, and close() does nothing for it.
// Picture and captions are the same in both forms.
VellAboutDialog::VellAboutDialog(const ovRect& bounds, const char* title, bool splash, const char* versionText)
    : ovWindow(bounds, nullptr, title, {.initiallyVisible = false, .popup = true}), splash_(splash) {
    create();
    // The program's own resource when it has one; the drawn splash otherwise, so the captions always stand on
    // a picture that they continue.
    setBackgroundPicture(kBackgroundPicture);
    // A missing resource shows as a null picture. The drawn one takes its size from the bounds,
    // and release() hands its ownership to the window.
    if (backgroundPicture() == nullptr)
        adoptBackgroundPicture(makeSplashPicture(bounds.width(), bounds.height()).release());
    // Captions share one column and one height, so a caller gives just the top edge, text, font
    // and alignment. They are kept in the order added, which is the order caption(index) answers.
    auto add = [this](int top, const char* text, int fontChoice, int alignment) {
        captions_.push_back(
            std::make_unique<ovCaption>(ovRect(kCaptionLeft, top, kCaptionLeft + kCaptionWidth, top + kLineHeight),
                                        this, text, fontChoice, alignment));
    };
    // The centred lines start at 60, 84 and 108, a step of line height plus 4. The last ends at
    // 128, clear of the "Credits" heading at 150.
    add(60, "Kinemora", 2, kCentred);
    add(60 + kLineHeight + 4, versionText, 0, kCentred);
    add(60 + 2 * (kLineHeight + 4), kCopyright, 0, kCentred);
    add(150, "Credits", 1, kLeft);
    // Credit lines start at 172 and follow at 192 and 212 without a gap; a further entry in
    // kCredits would take 232.
    int top = 150 + kLineHeight + 2;
    for (const char* line : kCredits) {
        add(top, line, 0, kLeft);
        top += kLineHeight;
    }
    if (!splash_) {
        const int width = bounds.width();
        // In a 600 wide box the button spans 510 to 580 across and 260 to 282 down. It sends
        // kCloseCommand, which comes back through onCommand.
        button_ = std::make_unique<ovButton>(ovRect(width - 90, kHeight - 40, width - 20, kHeight - 18), this, "OK",
                                             kCloseCommand, false, nullptr);
    }
}

// Defined here because the header only declares ovButton and ovCaption, and deleting them needs
// their full types. The children go while the window they were given as parent still exists.
VellAboutDialog::~VellAboutDialog() {
    button_.reset();
    captions_.clear();
}

// The common end of the button and the mouse click. It does not hide or delete the window; that is
// left to whoever made it.
void VellAboutDialog::close() {
    if (!splash_) ovQuit();
}

// Commands other than the close command are reported handled as well, but have no effect.
bool VellAboutDialog::onCommand(ovEvent& event) {
    if (event.commandId == kCloseCommand) close();
    return true;
}

bool VellAboutDialog::onPaint(ovEvent& event) {
    ovWindow::onPaint(event);
    return false;
}

// Goes through close(), so the check for the splash is made in one place.
bool VellAboutDialog::onMouseUp(ovEvent&) {
    close();
    return true;
}

// Built on the steady clock, whose readings do not go backwards; a wait measured with it survives
// a change of the system time.
SplashClock SplashClock::wallClock() {
    return {[] { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); },
            [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }};
}

double showStartupSplash(const char* productName, const char* versionText, double minimumSeconds,
                         const SplashClock& clock) {
    auto splash = std::make_unique<VellAboutDialog>(ovRect(0, 0, VellAboutDialog::kWidth, VellAboutDialog::kHeight),
                                                    productName, true, versionText);
    splash->show();
    splash->invalidate();
    ovRepaintAll();
    // The start of the wait is taken once the splash has been repainted, so slow painting does not
    // shorten the time it can be seen.
    const double painted = clock.seconds();
    for (double waited = 0; waited < minimumSeconds; waited = clock.seconds() - painted) {
        // The last step is cut to what remains: with 0.03 left it sleeps 0.03 and not 0.05.
        clock.sleep(std::min(kSleepStep, minimumSeconds - waited));
    }
    // Measured again after the loop, so the answer includes any time by which the last sleep ran
    // over.
    const double stood = clock.seconds() - painted;
    splash->hide();
    return stood;
}
