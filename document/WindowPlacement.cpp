// The frame window's placement as the project and Prefs files carry it, and the check for a frame window that
// ended up off the screen.
#include "document/VellSceneManager.h"
#include "toolkit/ovAlert.h"

#include <algorithm>

namespace {

// A stored coordinate below this was never stored.
constexpr int kLowestCoordinate = -9999;
constexpr int kHighestCoordinate = 9999;
// The smallest frame window a placement may give: smaller stored sizes are grown to it.
constexpr int kMinimumWidth = 320;
constexpr int kMinimumHeight = 240;
// How much of the window must stay on the screen.
constexpr int kVisibleEdge = 25;
constexpr int kHighestTop = -20;
// The reset: the stored placement keeps this margin from the screen's edges; the window itself gets the
// default place and size.
constexpr int kResetMargin = 20;
constexpr WindowRect kResetWindow{10, 50, 950, 560};
constexpr int kTextDialogPos[2] = {50, 100};
constexpr int kTextDialogSize[2] = {960, 500};

constexpr int kReset = 2;
constexpr int kStopAsking = 3;

void storeIfPlaced(int value, int* field) {
    if (value >= kLowestCoordinate) *field = value;
}

} // namespace

void VellSceneManager::storeFramePlacement() {
    WindowRect rect;
    if (!host_->frameWindowRect(&rect)) return;
    outerWindow_.valid = true;
    storeIfPlaced(rect.left, &outerWindow_.left);
    storeIfPlaced(rect.top, &outerWindow_.top);
    storeIfPlaced(rect.width, &outerWindow_.width);
    storeIfPlaced(rect.height, &outerWindow_.height);
    outerWindow_.maximised = host_->frameWindowMaximised();
}

// Moves the frame window to the stored placement. The size a file gives is held between the smallest window
// and the screen, so a damaged or foreign file cannot make the window vanish or outgrow the screen; where it
// lies is left to the offscreen check, which asks the user.
void VellSceneManager::placeFrameWindow() {
    if (!outerWindow_.valid) return;
    WindowRect rect{outerWindow_.left, outerWindow_.top, outerWindow_.width, outerWindow_.height};
    int screenWidth = 0, screenHeight = 0;
    const bool screenKnown = host_->screenSize(&screenWidth, &screenHeight);
    rect.width = std::max(rect.width, kMinimumWidth);
    rect.height = std::max(rect.height, kMinimumHeight);
    if (screenKnown) {
        rect.width = std::min(rect.width, std::max(screenWidth, kMinimumWidth));
        rect.height = std::min(rect.height, std::max(screenHeight, kMinimumHeight));
    }
    host_->placeFrameWindow(rect);
    if (outerWindow_.maximised) host_->showFrameWindowMaximised();
}

void VellSceneManager::resetWindowPlacement(int screenWidth, int screenHeight) {
    outerWindow_.valid = true;
    outerWindow_.left = outerWindow_.top = kResetMargin;
    storeIfPlaced(screenWidth - 2 * kResetMargin, &outerWindow_.width);
    storeIfPlaced(screenHeight - 2 * kResetMargin, &outerWindow_.height);
    host_->placeFrameWindow(kResetWindow);
    textManager_.setDialogPos(kTextDialogPos[0], kTextDialogPos[1]);
    textManager_.setDialogSize(kTextDialogSize[0], kTextDialogSize[1]);
}

void VellSceneManager::checkOffscreenWindows() {
    int screenWidth = 0, screenHeight = 0;
    if (!host_->screenSize(&screenWidth, &screenHeight)) return;
    WindowRect window;
    const bool hasWindow = host_->frameWindowRect(&window);
    const HeldKeys keys = host_->heldKeys();
    const bool ctrlAlone = keys.ctrl && !keys.alt && !keys.shift;
    if (hasWindow && ctrlAlone) {
        resetWindowPlacement(screenWidth, screenHeight);
        return;
    }
    if (offscreenCheckDone_ || !preferences_.alertUsersOfOffscreenWindows || !hasWindow) return;
    offscreenCheckDone_ = true;
    if (window.left < -kHighestCoordinate || window.left > kHighestCoordinate) return;
    const bool offscreen = window.left > screenWidth - kVisibleEdge || window.left + window.width < kVisibleEdge ||
                           window.top > screenHeight - kVisibleEdge || window.top < kHighestTop ||
                           window.top + window.height < kVisibleEdge;
    if (!offscreen) return;
    const int answer = ovAlert(nullptr,
                               "\rOne or more windows may be offscreen.\r\rWould you like to Continue, Reset the "
                               "Window Sizes, or Stop Showing This Alert?",
                               "Continue", "Reset", "Stop Asking", 0, "Offscreen Windows");
    if (answer == kReset) {
        resetWindowPlacement(screenWidth, screenHeight);
    } else if (answer == kStopAsking) {
        preferences_.alertUsersOfOffscreenWindows = false;
        ovMessageBox("\rYou can always reset the windows by holding down the Control key while a project is loading.",
                     nullptr);
    }
}
