#pragma once

#include <memory>
#include <string>
#include <vector>

#include "toolkit/ovWindow.h"

class ovButton;
class ovDivider;
class ovMenu;

// What the start-up dialog offers and what it asks of the application: whether the program runs on its own
// (then it has the Open button and the recent scenes), the recent scenes' paths, and how to empty that list.
struct StartupDialogSetup {
    bool standalone = true;
    std::vector<std::string> recentScenes;
    // Empties the recent-scene list of the preferences and writes the preferences file.
    void (*clearRecentScenes)(void* owner) = nullptr;
    void* owner = nullptr;
};

// The small modal window of how to start: 3D text, Illustrator art, a primitive, imported models or an empty
// scene, an open project or a recent scene. It only records the choice; the application carries it out once
// the dialog has closed.
class VellStartupDialog : public ovWindow {
public:
    // The choices, each also the id of the button that offers it.
    enum Choice {
        kEmptyScene = 1,
        kOpenProject = 2,
        kIllustratorFile = 3,
        kImport3DModels = 5,
        k3DText = 6,
        kPrimitive = 8,
        kLatheObject = 9,
        kIllustratorSecondOption = 11,
        kRecentScene = 12,
        kCancelled = 13,
    };
    static constexpr int kWidth = 294;
    static constexpr int kHeight = 286;
    // The plug-ins' dialog has no Open button and no recent scenes.
    static constexpr int kPlugInHeightCut = 61;

    VellStartupDialog(const ovRect& rect, const char* title, StartupDialogSetup setup);
    ~VellStartupDialog() override;

    const char* className() const override { return "VellStartupDialog"; }
    bool onCommand(ovEvent& event) override;
    bool onKeyDown(ovEvent& event) override;
    bool onPaint(ovEvent& event) override;

    int choice() const { return choice_; }
    int extra() const { return extra_; }
    int buttonCount() const { return static_cast<int>(buttons_.size()); }
    ovButton* button(int index) const { return buttons_[static_cast<std::size_t>(index)].get(); }
    // The recent-scene menu, or null when there is none (or it was emptied).
    ovMenu* recentMenu() const { return recentMenuShown_ ? recentMenu_.get() : nullptr; }

private:
    void choose(int choice);
    void buildRecentMenu();

    StartupDialogSetup setup_;
    int choice_ = kCancelled;
    int extra_ = -1;
    bool recentMenuShown_ = false;
    std::vector<std::unique_ptr<ovButton>> buttons_;
    std::unique_ptr<ovMenu> recentMenu_;
    std::unique_ptr<ovDivider> divider_;
};
