// The panels' subclasses of the controls: with the Animation Timeline panel open, its track layout
// is held from the press of each control to its release; with it closed each behaves as its base.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/OrvalisApp.h"
#include "app/SetupPanelKinds.h"
#include "app/VellAppControls.h"
#include "app/VellFrameManager.h"
#include "panels/VellAnimTimelinePanel.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovRealtimeSliders.h"
#include "toolkit/ovWindow.h"

namespace fs = std::filesystem;

namespace {

class Owner : public ovWindow {
public:
    // The window is created here already, so it exists before a control is made on it.
    Owner() : ovWindow(ovRect(0, 0, 300, 200), nullptr, "owner", {.popup = true}) { create(); }
    // Keeps the values in order of arrival. A control may send more than one command per click, so
    // the tests look at the last.
    bool onCommand(ovEvent& event) override {
        heard.push_back(event.value);
        return true;
    }
    std::vector<int> heard;
};

// The same event serves for press, move and release, so the pointer stays where it was pressed and
// nothing is dragged.
ovEvent at(int x, int y) {
    ovEvent event;
    event.position.set(x, y);
    return event;
}

// One control of each subclass, made on the owner, pressed at a point inside it.
struct Subject {
    const char* name;
    // Returns a bare pointer that the caller has to delete; the tests put it in a unique_ptr
    // declared after the owner, so the control goes first.
    std::function<ovControl*(Owner*)> make;
    int x, y;
};

// The table is built before any test runs, when there is neither an application nor an owner, so
// it holds makers instead of controls. Each point has to hit a part that takes the press, since
// onMouseDown is expected to answer true.
const Subject kSubjects[] = {
    {"check box",
     [](Owner* o) -> ovControl* {
         return new VellCheckboxControl(ovRect(0, 0, 80, 16), o, "Shadow", 3, true, false, nullptr);
     },
     4, 4},
    {"knob",
     [](Owner* o) -> ovControl* {
         return new VellDirectionKnobControl("Bend", ovRect(0, 0, 145, 60), o, 3, 0, 0, false, false);
     },
     115, 10},
    {"rotation",
     [](Owner* o) -> ovControl* {
         return new VellRotationControl("Turn", ovRect(0, 0, 135, 60), o, 3, 0, 0, 0, 49, 0, false);
     },
     70, 31},
    {"scale",
     [](Owner* o) -> ovControl* {
         return new VellScaleControl("Size", ovRect(0, 0, 135, 100), o, 3, 1, 1, 1, 0, false);
     },
     30, 60},
};

struct AppControls : ::testing::Test {
    void SetUp() override {
        // A writable array, because mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/kinemora-appcontrols-XXXXXX";
        folder = mkdtemp(pattern);
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) oldConfig = old;
        // Set before the application is initialized, so that configuration looked up through this
        // variable falls in the test's own folder and not in the user's.
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        setRealtimeSliders(false);
        app = std::make_unique<OrvalisApp>();
        ASSERT_TRUE(app->initialize());
    }
    void TearDown() override {
        // Also runs after a failed SetUp, hence the tests for null. The panels are destroyed while
        // the application still stands, and the folder is removed only once both are gone.
        if (app && app->frameManager()) app->frameManager()->destroyPanels();
        app.reset();
        setRealtimeSliders(true);
        fs::remove_all(folder);
        // A variable that was set but empty comes back unset; the XDG rules treat the two alike.
        if (oldConfig.empty())
            unsetenv("XDG_CONFIG_HOME");
        else
            setenv("XDG_CONFIG_HOME", oldConfig.c_str(), 1);
    }
    VellAnimTimelinePanel* openTimeline() {
        app->frameManager()->buildPanels(false, 1280, 1024);
        return openTimelinePanel();
    }

    std::string folder;
    std::string oldConfig;
    std::unique_ptr<OrvalisApp> app;
};

} // namespace

TEST_F(AppControls, TheOpenTimelineHoldsItsLayoutFromPressToRelease) {
    VellAnimTimelinePanel* timeline = openTimeline();
    ASSERT_NE(timeline, nullptr);
    Owner owner;
    for (const Subject& s : kSubjects) {
        std::unique_ptr<ovControl> control(s.make(&owner));
        // Counted after the control is made, so whatever its construction caused is left out.
        const int layouts = timeline->trackLayouts(), requests = timeline->segmentFrameRequests();
        ovEvent press = at(s.x, s.y);
        EXPECT_TRUE(control->onMouseDown(press)) << s.name;
        EXPECT_TRUE(timeline->controlPressed()) << s.name;
        EXPECT_EQ(timeline->segmentFrameRequests(), requests + 1) << s.name;
        // This refresh would lay out the tracks if no control were pressed; the count has to stay
        // where it was.
        timeline->refresh(true);
        EXPECT_EQ(timeline->trackLayouts(), layouts) << s.name << ": laid out during the press";
        EXPECT_TRUE(control->onMouseMove(press));
        EXPECT_TRUE(control->onMouseUp(press)) << s.name;
        EXPECT_FALSE(timeline->controlPressed()) << s.name;
        timeline->refresh(true);
        // One layout for the release and the refresh together: the refresh held back during the
        // press is not made up for by a second one.
        EXPECT_EQ(timeline->trackLayouts(), layouts + 1) << s.name;
    }
}

TEST_F(AppControls, AMenuBringsTheTimelineToTheSegmentWithoutHoldingIt) {
    VellAnimTimelinePanel* timeline = openTimeline();
    ASSERT_NE(timeline, nullptr);
    Owner owner;
    VellMenuControl menu(ovRect(0, 0, 80, 16), &owner, 4, false, nullptr);
    menu.addItem("First", 7);
    menu.addItem("Second", 8);
    const int requests = timeline->segmentFrameRequests();
    // While the list is open the timeline has not been asked yet: it shows the segment the pick leaves selected.
    static VellAnimTimelinePanel* shown = nullptr;
    // -1 cannot equal a real count, so the test also fails if the list never opened.
    static int requestsWhileOpen = -1;
    shown = timeline;
    // Set before the press, because the list opens and closes inside onMouseDown. Tab and Return
    // then pick "Second", whose id is 8.
    kinemora::win::setDialogResponder([](HWND) {
        requestsWhileOpen = shown->segmentFrameRequests();
        kinemora::win::injectKeyStroke(VK_TAB);
        kinemora::win::injectKeyStroke(VK_RETURN);
    });
    ovEvent press = at(4, 4);
    menu.onMouseDown(press);
    kinemora::win::setDialogResponder(nullptr);
    EXPECT_EQ(requestsWhileOpen, requests);
    EXPECT_EQ(timeline->segmentFrameRequests(), requests + 1);
    EXPECT_EQ(menu.currentId(), 8);
    // No release was sent, so a menu that held the timeline as the other controls do would still
    // show as pressed here.
    EXPECT_FALSE(timeline->controlPressed());
    EXPECT_FALSE(menu.submenuHolder());
}

TEST_F(AppControls, WithTheTimelineClosedEachBehavesAsItsBase) {
    // initialize() alone opens no timeline; this test leaves out buildPanels for that reason.
    ASSERT_EQ(openTimelinePanel(), nullptr);
    Owner owner;
    for (const Subject& s : kSubjects) {
        // The owner is shared by the subjects, so the commands of the previous one have to go.
        owner.heard.clear();
        std::unique_ptr<ovControl> control(s.make(&owner));
        ovEvent press = at(s.x, s.y);
        control->onMouseDown(press);
        control->onMouseUp(press);
        // Every one of them announces the press and reports the click inside.
        ASSERT_FALSE(owner.heard.empty()) << s.name;
        EXPECT_EQ(owner.heard.back(), 0) << s.name;
    }
    VellCheckboxControl box(ovRect(0, 0, 80, 16), &owner, "Shadow", 3, true, false, nullptr);
    ovEvent press = at(4, 4);
    box.onMouseDown(press);
    box.onMouseUp(press);
    EXPECT_TRUE(box.isChecked());
}
