// The install run behind the Install button, on the headless display: the helper's status, the 32-bit road, the
// former and earlier folders, a missing source, the FxPlug's location and the shown location.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>

#include "TempRoot.h"
#include "installer/PlantaroUI.h"
#include "installer/ProductPlacement.h"
#include "tests/app/FileDialogScript.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovCheckbox.h"

namespace fs = std::filesystem;

namespace {

// The whole text is compared with the recorded alert, so a change of one word in the installer's
// message fails the test.
constexpr char kSystemFilesFailed[] = "An error occurred while copying required Windows System files. Make sure you "
                                      "have Administrator permissions when installing this software.";

// A package beside a stand-in helper that notes its start and exits with the given status; the dialogs that come
// up are answered as a user would, their texts kept.
class InstallerFixture : public ::testing::Test {
protected:
    std::string package() const { return root_.scratch() + "/package"; }
    std::string files(const std::string& below) const { return package() + "/install files/" + below; }
    // The script writes its arguments to helper-ran in the scratch folder, outside both the
    // package and the install root. Calling this again overwrites the script, so a test can change
    // the helper's status between two installs from the same window.
    void helperExits(int status) const {
        TempRoot::writeFile(package() + "/sendavo", "#!/bin/sh\necho \"$@\" >\"" + root_.scratch() +
                                                        "/helper-ran\"\nexit " + std::to_string(status) + "\n");
        // A file made by writeFile has no execute permission; without this the helper could not be
        // started as a program.
        chmod((package() + "/sendavo").c_str(), 0755);
    }
    // The note is not removed between runs, so this stays true after the first start of the helper
    // within a test.
    bool helperRan() const { return fs::exists(root_.scratch() + "/helper-ran"); }
    // The tests lay out the package before they call this, because the install kind, the location
    // and its caption are read from the window as soon as it is built. The root and the package
    // come from the fixture; a test that needs another root builds its PlantaroUI itself.
    std::unique_ptr<PlantaroUI> window(const std::string& product, bool thirtyTwoBitRoad = false) {
        InstallerSettings settings;
        settings.thirtyTwoBitRoad = thirtyTwoBitRoad;
        return std::make_unique<PlantaroUI>(ovRect(0, 0, 620, 420), InstallerContext{root_.root(), settings, package()},
                                            product, "");
    }

    // The alerts add up over the whole test, so a comparison covers each install run so far.
    const std::vector<std::string>& messages() const { return dialogs_.alerts(); }

    // Declared first, so the folder and the environment variables are ready before the dialogs are
    // scripted, and are removed last.
    TempRoot root_;
    FileDialogScript dialogs_;
};

} // namespace

TEST_F(InstallerFixture, AFailedHelperIsAFailedInstall) {
    TempRoot::writeFile(files("App Files/bin/app"), "program");
    helperExits(3);
    auto ui = window("Orvalis Product");
    EXPECT_FALSE(ui->install());
    EXPECT_TRUE(helperRan());
    EXPECT_STREQ(ui->statusCaption()->text(), "ERROR: Installation Failed.");
    EXPECT_EQ(messages(), std::vector<std::string>{kSystemFilesFailed});
    // The application is copied before the helper's status decides the result, and a failure does
    // not take the copy back.
    EXPECT_EQ(TempRoot::readFile(root_.path("Program Files/Orvalis Product/bin/app")), "program");

    // The second attempt uses the same window and finds the product folder left by the first one;
    // it must still succeed and replace the error in the caption.
    helperExits(0);
    EXPECT_TRUE(ui->install());
    EXPECT_STREQ(ui->statusCaption()->text(), "Installation Complete.");
    // The shell joins the arguments with single spaces and echo ends the line, so this pins their
    // order: the package folder, --root, then the install root. The script's > truncates the note,
    // so only the second run is in it.
    EXPECT_EQ(TempRoot::readFile(root_.scratch() + "/helper-ran"), package() + " --root " + root_.path() + "\n");
}

TEST_F(InstallerFixture, TheThirtyTwoBitRoadCopiesTheSystemFilesItself) {
    TempRoot::writeFile(files("App Files/app"), "program");
    TempRoot::writeFile(files("SysWOW64/libgomp.so.1"), "32-bit run time");
    // Both folders hold a file of the same name with different text, so the text found in the
    // target tells which folder it came from.
    TempRoot::writeFile(files("System32/libgomp.so.1"), "64-bit run time");
    helperExits(0);
    auto ui = window("Orvalis Product", true);
    EXPECT_TRUE(ui->install());
    // The helper is present and would succeed; only this check shows that the copy in lib was made
    // without it.
    EXPECT_FALSE(helperRan());
    EXPECT_EQ(TempRoot::readFile(root_.path("lib/libgomp.so.1")), "32-bit run time");
    EXPECT_TRUE(messages().empty());
}

TEST_F(InstallerFixture, OnlyOurEarlierFoldersGoToTheTrash) {
    TempRoot::writeFile(files("App Files/new.txt"), "new");
    helperExits(0);
    // The former name of the product, left by an earlier install of ours, and an earlier install of this name.
    TempRoot::writeFile(root_.path("Program Files/Example/old.txt"), "old");
    // The marker is what lets the installer move this folder. "Orvalis Example" without its first
    // word gives the former name "Example".
    writeInstallMarker(root_.path("Program Files/Example"), "Example");
    TempRoot::writeFile(root_.path("Program Files/Orvalis Example/stale.txt"), "stale");
    writeInstallMarker(root_.path("Program Files/Orvalis Example"), "Orvalis Example");
    auto ui = window("Orvalis Example");
    EXPECT_TRUE(ui->install());
    EXPECT_FALSE(fs::exists(root_.path("Program Files/Example")));
    EXPECT_EQ(TempRoot::readFile(root_.trash() + "/Example/old.txt"), "old");
    // The earlier folder is moved away before the new files are copied. Had they been copied over
    // it, stale.txt would still be here.
    EXPECT_FALSE(fs::exists(root_.path("Program Files/Orvalis Example/stale.txt")));
    EXPECT_EQ(TempRoot::readFile(root_.path("Program Files/Orvalis Example/new.txt")), "new");

    // Folders of someone else's stay: the former name without our marker, and the product folder's own files.
    TempRoot::writeFile(root_.path("Program Files/Other/theirs.txt"), "theirs");
    TempRoot::writeFile(root_.path("Program Files/Orvalis Other/theirs.txt"), "theirs");
    // The package is unchanged, so this install brings new.txt as well, now under a name whose
    // folders carry no marker.
    auto other = window("Orvalis Other");
    EXPECT_TRUE(other->install());
    EXPECT_EQ(TempRoot::readFile(root_.path("Program Files/Other/theirs.txt")), "theirs");
    // An unmarked product folder is installed into, not replaced: the other files and new.txt end
    // up side by side.
    EXPECT_EQ(TempRoot::readFile(root_.path("Program Files/Orvalis Other/theirs.txt")), "theirs");
    EXPECT_EQ(TempRoot::readFile(root_.path("Program Files/Orvalis Other/new.txt")), "new");
    EXPECT_TRUE(fs::exists(root_.path("Program Files")));
}

TEST_F(InstallerFixture, AMissingSourceCopiesNothing) {
    TempRoot::writeFile(files("App Files/app"), "program");
    TempRoot::writeFile(files("SysWOW64/libgomp.so.1"), "32-bit run time");
    helperExits(0);
    auto ui = window("Orvalis Product");
    // The source is removed after the window was built, so the window still expects an application
    // and the loss shows up only during install().
    fs::remove_all(files("App Files"));
    EXPECT_FALSE(ui->install());
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(messages(), (std::vector<std::string>{"Sorry. We don't have installation files for this product.",
                                                    "Support Info:\r" + files("App Files") + "\rApp Files"}));
    EXPECT_FALSE(helperRan());
    // The source is checked before anything is made: not even the location folder exists, and the
    // system files in the package have not been handed to the helper.
    EXPECT_FALSE(fs::exists(root_.path("Program Files")));
    EXPECT_STREQ(ui->statusCaption()->text(), "ERROR: Installation Failed.");
}

TEST_F(InstallerFixture, AnFxPlugGoesIntoTheLocationItself) {
    TempRoot::writeFile(files("FX Files/Effect.fxplug"), "effect");
    // "Neighbour" is what remains of the product name without "Orvalis ", so this folder sits
    // where a former install would be. It has no marker and must stay.
    TempRoot::writeFile(root_.path("Program Files/Neighbour/keep.txt"), "keep");
    helperExits(0);
    auto ui = window("Orvalis Neighbour");
    EXPECT_EQ(ui->installKind(), InstallKind::FxPlug);
    EXPECT_TRUE(ui->install());
    EXPECT_EQ(TempRoot::readFile(root_.path("Program Files/Effect.fxplug")), "effect");
    EXPECT_EQ(TempRoot::readFile(root_.path("Program Files/Neighbour/keep.txt")), "keep");
    // The target here is a folder shared with other products. A marker in it would declare the
    // whole of Program Files ours, and marked folders are what goes to the trash.
    EXPECT_FALSE(fs::exists(root_.path("Program Files/") + kInstallMarkerName));
}

TEST_F(InstallerFixture, OnlyTheApplicationOfBothAsksForNoLocation) {
    TempRoot::writeFile(files("App Files/app"), "program");
    TempRoot::writeFile(files("AE Files 64/plugin.aex"), "plug-in");
    helperExits(0);
    auto ui = window("Orvalis Both");
    ASSERT_EQ(ui->installKind(), InstallKind::ApplicationAndAfterEffects);
    EXPECT_EQ(ui->location(), ""); // no host is installed
    EXPECT_STREQ(ui->locationCaption()->text(), "<not set>");
    // The Install command checks the acceptance first; without this tick it would only show a
    // message.
    ui->acceptCheckbox()->check();
    // With the plug-in left out, only the application remains. It goes to Program Files under the
    // install root, so the empty location does not matter.
    ui->pluginCheckbox()->uncheck();
    ui->sendCommand(PlantaroUI::kInstallCommand, 0, 21);
    EXPECT_TRUE(ui->installed());
    EXPECT_TRUE(messages().empty()); // neither a folder browser nor a message
    EXPECT_EQ(dialogs_.fileDialogs(), 0);
    EXPECT_EQ(TempRoot::readFile(root_.path("Program Files/Orvalis Both/app")), "program");
    // The kind describes what the package holds, not what the user ticked, so it is unchanged by
    // the cleared checkbox.
    EXPECT_EQ(ui->installKind(), InstallKind::ApplicationAndAfterEffects);
}

TEST_F(InstallerFixture, InstallWithoutAcceptingOnlyTellsTheUser) {
    TempRoot::writeFile(files("App Files/app"), "program");
    helperExits(0);
    auto ui = window("Orvalis Product");
    // The acceptance is checked on the command's way to the install. Other tests call install()
    // directly and need no tick.
    ui->sendCommand(PlantaroUI::kInstallCommand, 0, 21);
    EXPECT_FALSE(ui->installed());
    EXPECT_EQ(messages(), std::vector<std::string>{"You must accept the terms of the Orvalis Software License "
                                                   "Agreement before installing."});
    EXPECT_FALSE(fs::exists(root_.path("Program Files")));
}

TEST_F(InstallerFixture, ALocationThatDoesNotFitIsNotSet) {
    TempRoot::writeFile(files("App Files/app"), "program");
    // The two names and their slashes add 262 characters to the scratch path, which makes the
    // whole too long for a location. Each name alone stays below the 255 bytes that common Linux
    // file systems allow, so the folders can be created.
    const std::string deep = root_.scratch() + "/" + std::string(200, 'd') + "/" + std::string(60, 'e');
    fs::create_directories(deep);
    InstallerSettings settings;
    // The long folder has to be the install root itself, which window() cannot provide.
    PlantaroUI ui(ovRect(0, 0, 620, 420), InstallerContext{InstallRoot(deep), settings, package()}, "P", "");
    // A path that does not fit gives an empty location, not a shortened one that would name
    // another folder.
    EXPECT_EQ(ui.location(), "");
    EXPECT_STREQ(ui.locationCaption()->text(), "<not set>");
}

TEST_F(InstallerFixture, TheChosenLocationIsShownShortenedOrNotSet) {
    TempRoot::writeFile(files("App Files/app"), "program");
    const std::string chosen = root_.scratch() + "/Adobe/Adobe After Effects CS5/Support Files/Plug-ins";
    fs::create_directories(chosen);
    const std::string deep = root_.scratch() + "/" + std::string(200, 'd') + "/" + std::string(60, 'e');
    fs::create_directories(deep);
    auto ui = window("Orvalis Product");
    dialogs_.choose(chosen);
    ui->sendCommand(PlantaroUI::kChangeLocationCommand, 0, 21);
    EXPECT_EQ(dialogs_.fileDialogs(), 1);
    EXPECT_EQ(ui->location(), chosen);
    // Only the caption is shortened: the scratch folder and "Adobe" give way to "...", while
    // location() keeps the full path.
    EXPECT_STREQ(ui->locationCaption()->text(), ".../Adobe After Effects CS5/Support Files/Plug-ins");
    dialogs_.choose(deep);
    ui->sendCommand(PlantaroUI::kChangeLocationCommand, 0, 21);
    // A choice that does not fit also clears the good location chosen before it.
    EXPECT_EQ(ui->location(), "");
    EXPECT_STREQ(ui->locationCaption()->text(), "<not set>");
    // Without a location, Install asks for one first; cancelled, nothing is installed.
    ui->acceptCheckbox()->check();
    dialogs_.cancel();
    ui->sendCommand(PlantaroUI::kInstallCommand, 0, 21);
    // The count runs over the whole test: two dialogs from the change command and one that Install
    // opened because no location was set.
    EXPECT_EQ(dialogs_.fileDialogs(), 3);
    EXPECT_FALSE(ui->installed());
}
