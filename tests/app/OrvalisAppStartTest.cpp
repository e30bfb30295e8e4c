// The application's start and stop: one build of its parts, the guarded run's three answers, the closing question
// and the string table by role.
#include "app/AppErrors.h"
#include "app/OrvalisApp.h"
#include "app/UpdateCheck.h"
#include "app/VellAboutDialog.h"
#include "app/VellPrefs.h"
#include "effects/FlagServices.h"
#include "foundation/UserAlert.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "render/gl/MaterialTexturesGL.h"
#include "render/gl/TextureCacheGL.h"
#include "scene/MaterialStackItem.h"
#include "scene/SceneX.h"
#include "shading/MapTexture.h"
#include "shading/MapTextureCache.h"
#include "shading/MaterialX.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovMessageLoop.h"
#include "toolkit/ovWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <unistd.h>
#include <sys/wait.h>
#include <fstream>
#include <filesystem>
#include <ctime>
#include <iterator>
#include <new>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// What the set-up phase does in the guarded-run cases.
enum class SetupEnd { Commit, Decline, ThrowBase, ThrowCoded, ThrowOther };

// An application whose outside decisions are scripted: the set-up window, the unsaved-steps
// question, the save and the error report answer from fields, while the rest runs OrvalisApp's own
// code. Tests set the fields before the call they examine.
class ScriptedApp : public OrvalisApp {
public:
    using OrvalisApp::OrvalisApp;
    SetupEnd end = SetupEnd::Commit;
    // Makes the build of the Forces manager run out of memory, partway through the start.
    bool failBuild = false;
    bool unsavedSteps = false;
    int saveResult = 0;
    // The kinds in the order they were asked for, including one whose build then failed.
    std::vector<ManagerKind> built;
    std::string lastReport;

    bool runSetupWindow() override {
        switch (end) {
        case SetupEnd::Commit: return true;
        case SetupEnd::Decline: return false;
        case SetupEnd::ThrowBase: throw eBaseError{};
        case SetupEnd::ThrowCoded: throw eVellError{-7};
        // A plain double belongs to no error class, so only a catch-all handler can take it.
        case SetupEnd::ThrowOther: throw 3.5;
        }
        return true;
    }
    // Keeps the text instead of showing a message. A later report overwrites an earlier one.
    void reportError(const char* text, bool) override { lastReport = text; }
    int saveScene() override { return saveResult; }

protected:
    bool sceneHasUnsavedSteps() const override { return unsavedSteps; }
    void buildManager(ManagerKind kind) override {
        // Recorded before the throw, which is why a failed start ends its list with Forces.
        built.push_back(kind);
        if (failBuild && kind == ManagerKind::Forces) throw std::bad_alloc();
        OrvalisApp::buildManager(kind);
    }
};

} // namespace

// A second initialize must succeed without building anything again, and a start that fails halfway
// must leave nothing behind.
TEST(OrvalisAppStart, InitializeBuildsOnceAndTearsDownAFailedStart) {
    ScriptedApp app;
    // Constructing the application does not install the string table; initialize does.
    EXPECT_EQ(uiString(4), nullptr);
    ASSERT_TRUE(app.initialize());
    ASSERT_NE(app.stringTable(), nullptr);
    ASSERT_NE(app.prefs(), nullptr);
    ASSERT_NE(app.frameManager(), nullptr);
    // Kept to show that the second initialize leaves the same objects in place and not equal new
    // ones.
    const auto* table = app.stringTable();
    const auto* frames = app.frameManager();
    EXPECT_TRUE(app.initialize());
    // Each manager once, in the order the rest of the system relies on.
    EXPECT_EQ(app.built, std::vector<ManagerKind>(std::begin(kManagerBuildOrder), std::end(kManagerBuildOrder)));
    EXPECT_EQ(std::set<ManagerKind>(app.built.begin(), app.built.end()).size(), app.built.size());
    // Three fixed positions beside the comparison with kManagerBuildOrder: that comparison alone
    // would still pass if somebody reordered the constant.
    EXPECT_EQ(app.built.front(), ManagerKind::Scene);
    EXPECT_EQ(app.built[10], ManagerKind::Frame);
    EXPECT_EQ(app.built.back(), ManagerKind::ObjectClipboard);
    EXPECT_EQ(app.stringTable(), table);
    EXPECT_EQ(app.frameManager(), frames);

    ScriptedApp failing;
    failing.failBuild = true;
    // The bad_alloc from the Forces build does not escape; initialize turns it into false and
    // takes down what was already built.
    EXPECT_FALSE(failing.initialize());
    EXPECT_EQ(failing.built.back(), ManagerKind::Forces);
    EXPECT_FALSE(failing.initialized());
    EXPECT_EQ(failing.stringTable(), nullptr);
    EXPECT_EQ(failing.prefs(), nullptr);
    EXPECT_EQ(failing.frameManager(), nullptr);
}

// The answer tells the caller how the run ended: 0 when set-up went through, -1 when it was
// declined, 100 when an exception was caught. Only the last kind leaves a report.
TEST(OrvalisAppStart, GuardedRunAnswersZeroMinusOneOrHundred) {
    struct Case {
        SetupEnd end;
        int answer;
        const char* report;
    };
    // The number in the text tells the handlers apart: *5 for the base error, *6 for an unknown
    // type. A coded error prints its own code, here -7.
    const Case cases[] = {
        {SetupEnd::Commit, 0, ""},
        {SetupEnd::Decline, -1, ""},
        {SetupEnd::ThrowBase, 100, "\rUnable to complete the operation. (*5)"},
        {SetupEnd::ThrowCoded, 100, "\rFatal Vellumor error (-7) occurred during operation."},
        {SetupEnd::ThrowOther, 100, "\rUnable to complete the operation. (*6)"},
    };
    for (const Case& c : cases) {
        // A new application for each case, so lastReport starts empty and an empty expectation
        // means nothing was reported.
        ScriptedApp app;
        app.end = c.end;
        EXPECT_EQ(app.runGuarded(), c.answer);
        EXPECT_EQ(app.lastReport, c.report);
    }
}

TEST(OrvalisAppStart, StartupWithoutDialogEndsAndRecentChoiceOutOfRangeOpensANewScene) {
    // The user cancels the start-up dialog.
    struct CancellingApp : OrvalisApp {
        int runStartupDialog(const char*, bool, int*) override { return kStartupCancelled; }
    } app;
    ASSERT_TRUE(app.initialize());
    // Cancelling is an ordinary end, so the answer is 0 and no scene is made.
    EXPECT_EQ(app.runGuarded(), 0);
    EXPECT_EQ(app.sceneManager().currentScene(), nullptr);
    // Two entries make 0 and 1 the valid choices. Of the values tried below, -1 lies before the
    // list, 2 is the first past its end and 40 is far outside.
    app.prefs()->addRecentProject("/tmp/one.ova");
    app.prefs()->addRecentProject("/tmp/two.ova");
    for (int extra : {-1, 2, 40}) {
        EXPECT_EQ(app.applyStartupChoice(OrvalisApp::kChoiceRecentScene, extra), 0) << extra;
        ASSERT_NE(app.sceneManager().currentScene(), nullptr);
        // An empty file name shows that the scene is new and not one of the two recent ones.
        EXPECT_TRUE(app.currentSceneFile().empty());
    }
    // An unknown kind of choice is an error, unlike a recent scene out of range, which falls back
    // to a new scene.
    EXPECT_EQ(app.applyStartupChoice(99, 0), -1);
}

// A temporary is named after its project, with ".tmp", the number of the saving process and "-0"
// appended. The clean-up removes it only when that process is gone, so a save under way in another
// process keeps its file.
TEST(OrvalisAppStart, TemporariesThatKilledSavesLeftBesideRecentScenesAreRemoved) {
    OrvalisApp app;
    ASSERT_TRUE(app.initialize(false));
    char folderTemplate[] = "/tmp/kinemora-recent-XXXXXX";
    ASSERT_NE(mkdtemp(folderTemplate), nullptr);
    const std::string folder = folderTemplate;
    const std::string project = folder + "/title.ova";
    std::ofstream(project) << "project";
    // A child that ends at once gives a process number that is surely gone.
    const pid_t gone = fork();
    // _exit leaves the child without running exit handlers or flushing buffers it shares with the
    // test process.
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    int status = 0;
    // The wait is needed: until the parent collects it, an ended child keeps its process number
    // and could still count as existing.
    ASSERT_EQ(waitpid(gone, &status, 0), gone);
    const std::string stale = project + ".tmp" + std::to_string(gone) + "-0";
    // This process is alive, so its number stands for a save that is still running.
    const std::string running = project + ".tmp" + std::to_string(getpid()) + "-0";
    std::ofstream(stale) << std::string(4096, 'x');
    std::ofstream(running) << "a save under way";
    // The clean-up looks beside the projects in the recent list, so the folder is only visited
    // once the project is in it.
    app.prefs()->addRecentProject(project.c_str());
    app.removeTemporariesOfRecentScenes();
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(running));
    EXPECT_TRUE(std::filesystem::exists(project));
    std::filesystem::remove_all(folder);
}

// The program lends every scene's flags its stop question: Escape held, asked every few frames.
TEST(OrvalisAppStart, EscapeStopsALongFlagSimulation) {
    OrvalisApp app;
    ASSERT_TRUE(app.initialize(false));
    // The index -1 is out of range and therefore opens a new scene, without a dialog.
    ASSERT_EQ(app.applyStartupChoice(OrvalisApp::kChoiceRecentScene, -1), 0);
    SceneX* scene = app.sceneManager().currentScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->services().flags, nullptr);
    EXPECT_EQ(scene->services().flags->stopRequested, &OrvalisApp::escapeStopsFlagSimulation);
    // Frame 0 is one where the key is looked at, so false here means that Escape is up.
    EXPECT_FALSE(OrvalisApp::escapeStopsFlagSimulation(0, 5000, 0));
    kinemora::win::injectKey(VK_ESCAPE, true);
    EXPECT_TRUE(OrvalisApp::escapeStopsFlagSimulation(0, 5000, 0));
    EXPECT_TRUE(OrvalisApp::escapeStopsFlagSimulation(32, 5000, 0));
    // Escape is still held, but frame 33 is not one of those where the question looks at the key;
    // 0 and 32 are.
    EXPECT_FALSE(OrvalisApp::escapeStopsFlagSimulation(33, 5000, 0));
    kinemora::win::injectKey(VK_ESCAPE, false);
    // Frame 32 answered true a moment ago, so the answer follows the key and is not remembered.
    EXPECT_FALSE(OrvalisApp::escapeStopsFlagSimulation(32, 5000, 0));
}

// A standalone application without unsaved steps closes without a question. With unsaved steps it
// asks, and a plug-in asks even without them; no answer counts as a refusal.
TEST(OrvalisAppStart, ARefusedQuestionKeepsTheScene) {
    struct Case {
        AppRole role;
        bool unsavedSteps;
        bool confirmed;
    };
    // Alerts are suppressed, so every question that is asked answers -1 (nobody could be asked).
    const Case cases[] = {
        {AppRole::Standalone, false, true},
        {AppRole::Standalone, true, false},
        {AppRole::PlugIn, false, false},
    };
    // Applies beyond this application object, so it is switched back after the loop.
    ovSetAlertsSuppressed(true);
    for (const Case& c : cases) {
        ScriptedApp app(c.role);
        app.unsavedSteps = c.unsavedSteps;
        EXPECT_TRUE(app.confirmCloseScene()); // no scene
        SceneX scene("open");
        app.sceneManager().setCurrentScene(&scene);
        EXPECT_EQ(app.confirmCloseScene(), c.confirmed);
        // The scene is a local that is destroyed before the application, so the manager must let
        // go of it first.
        app.sceneManager().setCurrentScene(nullptr);
    }
    ovSetAlertsSuppressed(false);
}

TEST(OrvalisAppStart, TheSplashStaysAtLeastItsMinimumWhateverTheClockDoes) {
    // A fake clock: sleeps advance it by what they ask, and the start may have taken any time already.
    struct Case {
        double minimum;
        double startAt;
    };
    // The start at 1e6 shows that only elapsed time counts, not the clock's reading. A minimum of
    // 0 must not wait at all.
    for (const Case& c : {Case{2.0, 0.0}, Case{2.0, 1e6}, Case{0.0, 5.0}}) {
        double now = c.startAt;
        int sleeps = 0;
        const SplashClock clock{[&now] { return now; },
                                [&](double seconds) {
                                    // A sleep of zero would leave the fake clock standing, and the
                                    // wait would never reach its minimum.
                                    EXPECT_GT(seconds, 0.0);
                                    now += seconds;
                                    ++sleeps;
                                }};
        const double stood = showStartupSplash("Kinemora", "Version 5.0.0", c.minimum, clock);
        EXPECT_GE(stood, c.minimum);
        // The splash may overstay by less than 0.06 seconds, which limits how long its last sleep
        // can be.
        EXPECT_LT(stood, c.minimum + 0.06);
        if (c.minimum == 0.0) {
            EXPECT_EQ(sleeps, 0);
        }
    }
}

TEST(OrvalisAppStart, AQuietApplicationReportsWithoutAMessageButStillAsksToSave) {
    struct Case {
        bool quiet;
        int boxes;
    };
    // With unsaved steps the save question is one box; the report's own message is the other.
    for (const Case& c : {Case{false, 2}, Case{true, 1}}) {
        int boxes = 0;
        // Counts every box and dismisses it with Escape, so the run never waits for a user.
        kinemora::win::setDialogResponder([&boxes](HWND) {
            ++boxes;
            kinemora::win::injectKeyStroke(VK_ESCAPE);
        });
        ScriptedApp app;
        // Initializing without an argument makes the application quiet; the other case leaves it
        // uninitialized and therefore not quiet.
        if (c.quiet) {
            ASSERT_TRUE(app.initialize());
        }
        EXPECT_EQ(app.quiet(), c.quiet);
        app.unsavedSteps = true;
        SceneX scene("open");
        app.sceneManager().setCurrentScene(&scene);
        // The qualified name bypasses the override in ScriptedApp, which would only record the
        // text. The unsaved-steps question inside still reaches the scripted answer.
        app.OrvalisApp::reportError("\rUnable to complete the operation. (*5)", true);
        app.sceneManager().setCurrentScene(nullptr);
        // The responder holds a reference to boxes, which ends with this round of the loop.
        kinemora::win::setDialogResponder(nullptr);
        EXPECT_EQ(boxes, c.boxes) << c.quiet;
    }
    EXPECT_EQ(OrvalisApp::movieReadingPresent(), OrvalisApp::movieReadingPresent());
    EXPECT_EQ(stopPlayback(), 0);
}

// A few entries differ by role, the others checked here are shared. A number without an entry
// gives null, while an entry without text gives an empty string, so callers must keep the two
// apart.
TEST(OrvalisAppStart, StringTableByRole) {
    struct Case {
        AppRole role;
        const char* t4;
        const char* t53;
        const char* t54;
    };
    const Case cases[] = {{AppRole::Standalone, "Render Movie", "Preview:", "Final:"},
                          {AppRole::PlugIn, "OK", "Draft:", "Best:"}};
    for (const Case& c : cases) {
        OrvalisApp app(c.role);
        ASSERT_TRUE(app.initialize());
        EXPECT_STREQ(uiString(4), c.t4);
        EXPECT_STREQ(uiString(53), c.t53);
        EXPECT_STREQ(uiString(54), c.t54);
        for (int missing : {274, 422, 519, 600, -1}) EXPECT_EQ(uiString(missing), nullptr) << missing;
        for (int empty : {362, 414, 490}) EXPECT_STREQ(uiString(empty), "") << empty;
        EXPECT_STREQ(uiString(0), "Vellumor");
        EXPECT_STREQ(uiString(445), "Select \\ Structure");
        EXPECT_STREQ(uiString(517), "Cancel");
        // The hyphen and the line break are part of the stored text.
        EXPECT_STREQ(uiString(59), "Maintain edge propor-\r\ntions as depth changes");
    }
    // Both applications have ended, and the table went with them.
    EXPECT_EQ(uiString(4), nullptr);
}

// The application lists windows it does not own: here they are locals, taken off the list before
// they end. Windows that were never added are left alone by both the removal and the title change.
TEST(OrvalisAppStart, RenderWindowListKeepsOrderAndFollowsARename) {
    OrvalisApp app;
    ovWindow first(ovRect(0, 0, 10, 10), nullptr, "Logo.ova - Frame 1", {.windowless = true});
    ovWindow second(ovRect(0, 0, 10, 10), nullptr, "Other - Frame 2", {.windowless = true});
    ovWindow stranger(ovRect(0, 0, 10, 10), nullptr, "stranger", {.windowless = true});
    app.addRenderWindow(&first);
    app.addRenderWindow(&second);
    app.removeRenderWindow(&stranger);
    EXPECT_EQ(app.renderWindows(), (std::vector<ovWindow*>{&first, &second}));
    // The toolkit repaints what the application lists as its documents.
    ASSERT_EQ(ovDocumentWindows().count(), 2);
    EXPECT_EQ(ovDocumentWindows()[1], &second);
    app.setRenderWindowTitle(&stranger, "not mine");
    EXPECT_STREQ(stranger.title(), "stranger");
    // Titles are cut to 255 characters, so 45 of these 300 are dropped.
    app.setRenderWindowTitle(&second, std::string(300, 't').c_str());
    EXPECT_EQ(std::string(second.title()), std::string(255, 't'));
    // Puts the title back, because the rename cases below compare against it.
    app.setRenderWindowTitle(&second, "Other - Frame 2");

    struct Rename {
        const char* oldName;
        const char* newName;
        const char* firstTitle;
    };
    // An empty old or new name changes nothing. The last case replaces only the document part:
    // "Logo.ova - Frame 1" becomes "Title.ova - Frame 1". It has to come last, because the windows
    // keep their titles from case to case.
    const Rename renames[] = {
        {"Logo.ova", "", "Logo.ova - Frame 1"},
        {"", "Title.ova", "Logo.ova - Frame 1"},
        {"Logo.ova", "Title.ova", "Title.ova - Frame 1"},
    };
    for (const Rename& r : renames) {
        app.renameDocumentWindows(r.oldName, r.newName);
        EXPECT_STREQ(first.title(), r.firstTitle);
        EXPECT_STREQ(second.title(), "Other - Frame 2");
    }
    app.removeRenderWindow(&first);
    EXPECT_EQ(app.renderWindows(), (std::vector<ovWindow*>{&second}));
    ASSERT_EQ(ovDocumentWindows().count(), 1);
    EXPECT_EQ(ovDocumentWindows()[0], &second);
    app.removeRenderWindow(&second);
    EXPECT_EQ(ovDocumentWindows().count(), 0);
}

TEST(OrvalisAppStart, UpdateCheckStartsOnlyWhenWantedAndNotYetToday) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // localtime_r counts years from 1900 and months from 0, so 124 and 2 become 2024 and 3.
    const UpdateCheckDate today{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    struct Case {
        const char* url;
        UpdateCheckDate last;
        bool starts;
    };
    // A check needs an https address and a last date that is neither today nor -1 in each field.
    // Only the last case has both. Nothing is expected to listen at the address, so the check that
    // starts ends with a refused connection.
    const Case cases[] = {
        {"", {}, false},
        {"https://127.0.0.1:1/version", {-1, -1, -1}, false},
        {"https://127.0.0.1:1/version", today, false},
        {"http://127.0.0.1:1/version", {}, false},
        {"https://127.0.0.1:1/version", {2001, 1, 1}, true},
    };
    for (const Case& c : cases) {
        OrvalisApp app;
        ASSERT_TRUE(app.initialize());
        // The preferences exist only after initialize, so the case is written into them here.
        app.prefs()->settings().updateCheckUrl = c.url;
        app.prefs()->settings().lastUpdateCheck = c.last;
        EXPECT_EQ(app.startUpdateCheck(), c.starts) << c.url;
        // The refused connection ends the check silently within the idle ticks.
        for (int tick = 0; tick < 2000 && app.updateCheck() != nullptr && app.updateCheck()->running(); ++tick) {
            app.idle();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(app.updateCheck() == nullptr || !app.updateCheck()->running());
    }
}

// The views draw a Standard material's colour from its shader texture, which only a texture cache makes: the running
// application has one (without it every such material showed white in the 3D Preview), and lets go of it at its
// end; a cache its host installed first is the host's to keep.
TEST(OrvalisAppStart, TheRunningApplicationGivesMaterialsTheirShaderTextures) {
    {
        // Lives in an inner block so that the check after it sees what the application's end
        // leaves behind.
        OrvalisApp app(AppRole::Standalone);
        ASSERT_TRUE(app.initialize(false));
        ASSERT_NE(MapTextureCache::installed(), nullptr);
        SceneX scene;
        auto* teal = new MaterialX(&scene, "Teal");
        teal->setBaseColor(0.1f, 0.6f, 0.8f, 1.0f);
        MaterialStackItem item;
        item.setMaterialReference(teal->nameRef());
        // Makes the texture: the item refers to the material by its name reference, and the
        // material then holds the result.
        prepareMaterialTextures(item);
        MapTexture* texture = teal->shaderTexture();
        ASSERT_NE(texture, nullptr) << "a Standard material gets the texture its colour is drawn with";
        RGBAColor pixel;
        ASSERT_TRUE(texture->pixelAt(1, 1, pixel));
        // The allowance of 0.02 is about five steps of 1/255, room for rounding in the texture.
        EXPECT_NEAR(pixel.g, 0.6f, 0.02f);
        EXPECT_NEAR(pixel.b, 0.8f, 0.02f);
        // Dropped while the application, and with it the texture cache, still exists.
        teal->dropTextures();
    }
    EXPECT_EQ(MapTextureCache::installed(), nullptr) << "the application's cache goes with it";

    // Declared outside the block, so it outlives the application that must leave it installed.
    TextureCacheGL hosts;
    MapTextureCache::install(&hosts);
    {
        OrvalisApp app(AppRole::Standalone);
        ASSERT_TRUE(app.initialize(false));
        EXPECT_EQ(MapTextureCache::installed(), &hosts);
    }
    EXPECT_EQ(MapTextureCache::installed(), &hosts);
    // The installed pointer refers to a local, so it is cleared before that cache ends.
    MapTextureCache::install(nullptr);
}
