#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "toolkit/ovWindow.h"

class ovButton;
class ovCaption;

// The about box: a 600 x 300 pop-up with the product's name, its version line and the credits. A click
// anywhere closes it, unless it is the start-up splash, which start-up shows while the managers are built and
// which ignores clicks.
class VellAboutDialog : public ovWindow {
public:
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 300;
    static constexpr int kBackgroundPicture = 1019;
    // The command that closes the box, also sent by its button.
    static constexpr int kCloseCommand = -1;

    VellAboutDialog(const ovRect& bounds, const char* title, bool splash, const char* versionText);
    ~VellAboutDialog() override;

    const char* className() const override { return "VellAboutDialog"; }
    bool onCommand(ovEvent& event) override;
    bool onPaint(ovEvent& event) override;
    bool onMouseUp(ovEvent& event) override;

    bool splash() const { return splash_; }
    int captionCount() const { return static_cast<int>(captions_.size()); }
    const ovCaption* caption(int index) const { return captions_[static_cast<std::size_t>(index)].get(); }

private:
    void close();

    bool splash_;
    std::vector<std::unique_ptr<ovCaption>> captions_;
    std::unique_ptr<ovButton> button_;
};

// The version line of the about box: "major.minor.build suffix".
std::string aboutVersionLine(int major, int minor, int build, const char* suffix);

// How long the splash stays and how its wait passes; tests give a clock of their own.
struct SplashClock {
    std::function<double()> seconds;
    std::function<void(double seconds)> sleep;
    static SplashClock wallClock();
};

// Start-up's splash: the about box in splash mode, painted at once, kept up until at least minimumSeconds have
// passed since it was painted, then hidden and deleted. Answers the seconds it stood.
double showStartupSplash(const char* productName, const char* versionText, double minimumSeconds,
                         const SplashClock& clock);
