#pragma once

#include <functional>

#include "toolkit/ovWindow.h"

// The about box, so far only in its splash mode: a 600 x 300 pop-up with the product's name and version that
// start-up shows while the managers are built. The box's pages, credits and help links are not here yet.
class VellAboutBox : public ovWindow {
public:
    static constexpr int kSplashWidth = 600;
    static constexpr int kSplashHeight = 300;

    VellAboutBox(const ovRect& bounds, const char* productName, const char* versionText);

    bool onPaint(ovEvent& event) override;
    const char* className() const override { return "VellAboutBox"; }

private:
    const char* versionText_;
};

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
