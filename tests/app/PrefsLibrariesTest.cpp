// The preferences' libraries: the preset folder walk against find, custom edges from an Illustrator file and the
// user-drawn bevel file.
#include "app/FolderMenu.h"
#include "app/FolderMenuOnMenu.h"
#include "app/OrvalisApp.h"
#include "app/VellPrefs.h"
#include "extrude/ProfileI.h"
#include "scene/MemberKind.h"
#include "scene/SceneX.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A fresh temporary folder, removed with the object.
class Scratch {
public:
    Scratch() {
        // mkdtemp writes the unique name over the X characters, so the pattern must be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/kinemora-prefs-XXXXXX";
        path_ = mkdtemp(pattern);
    }
    // remove_all deletes symbolic links without following them, so the link loops made in a test
    // below do not trouble the clean-up.
    ~Scratch() { fs::remove_all(path_); }
    // A copy would delete the same folder a second time, possibly while the first object is still
    // using it.
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const std::string& path() const { return path_; }
    void touch(const std::string& relative) const {
        // An ofstream does not create folders, so the parents are made first.
        fs::create_directories(fs::path(path_ + "/" + relative).parent_path());
        std::ofstream(path_ + "/" + relative) << "x";
    }

private:
    std::string path_;
};

// The menu as text: one line per entry, sub-menus indented.
class RecordingMenu : public FolderMenuSink {
public:
    // All nested menus write through the same pointer into one list, so the lines stand in the
    // order in which the walk made the entries.
    explicit RecordingMenu(std::vector<std::string>* lines, std::string indent = "")
        : lines_(lines), indent_(std::move(indent)) {}
    FolderMenuSink* addSubmenu(const std::string& name) override {
        lines_->push_back(indent_ + name + "/");
        // The parent owns its sub-menus. Holding them by unique_ptr keeps the returned raw pointer
        // valid when the vector grows, until the parent itself is destroyed.
        children_.push_back(std::make_unique<RecordingMenu>(lines_, indent_ + "  "));
        return children_.back().get();
    }
    void addItem(const std::string& name, int command) override {
        lines_->push_back(indent_ + name + " " + std::to_string(command));
    }

private:
    std::vector<std::string>* lines_;
    std::string indent_;
    std::vector<std::unique_ptr<RecordingMenu>> children_;
};

// The files find lists under the folder, leaving out names starting with '(' or '.' and what lies below them.
std::vector<std::string> filesByFind(const std::string& folder) {
    // -L follows links, and -prune stops find from entering a folder whose name starts with '(' or
    // '.'. -mindepth 1 exempts the starting folder itself from that name test.
    const std::string command =
        "find -L '" + folder + "' -mindepth 1 \\( -name '(*' -o -name '.*' \\) -prune -o -type f -print 2>/dev/null";
    std::vector<std::string> files;
    FILE* pipe = popen(command.c_str(), "r");
    char line[4096];
    while (pipe != nullptr && std::fgets(line, sizeof line, pipe) != nullptr) {
        std::string text = line;
        // fgets keeps the newline at the end of each path, which would spoil the comparison.
        text.pop_back();
        files.push_back(text);
    }
    if (pipe != nullptr) pclose(pipe);
    std::sort(files.begin(), files.end());
    return files;
}

VellPrefs::Folders foldersIn(const Scratch& scratch) {
    // These are only paths: none of the three folders exists until a test or the preferences
    // create it, and several tests depend on that absence.
    return {scratch.path() + "/data", scratch.path() + "/library", scratch.path() + "/factory"};
}

} // namespace

TEST(FolderMenu, WalkAgreesWithFindAndNumbersDepthFirst) {
    Scratch tree;
    // Five of the nine files should be listed: Spin, Roll, Low, High and One. Numbering from 15000
    // therefore ends with `next` at 15005, the first number not used.
    for (const char* file : {"Spin.ova", "Roll.ova", "Arcs/Low.ova", "Arcs/High.ova", "Arcs/Deep/One.ova",
                             "(hidden)/No.ova", ".cache/No.ova", "Arcs/.No.ova", "Arcs/(No).ova"}) {
        tree.touch(file);
    }
    std::vector<std::string> lines, names, paths;
    RecordingMenu menu(&lines);
    int next = 15000;
    buildFolderMenu(tree.path(), &names, &menu, &next, &paths);
    // Folder listings come in no fixed order, so the paths are sorted before they are compared;
    // `paths` itself keeps the walk's order.
    std::vector<std::string> sorted = paths;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, filesByFind(tree.path()));
    EXPECT_EQ(next, 15005);
    EXPECT_EQ(names.size(), 5u);
    // Every item's number follows the one before it in menu order.
    int expected = 15000;
    for (const std::string& line : lines) {
        if (line.back() == '/') continue;
        // The number follows the last space of the line, so a name that contains spaces would
        // still be read correctly.
        EXPECT_EQ(std::stoi(line.substr(line.rfind(' ') + 1)), expected++) << line;
    }
}

TEST(FolderMenu, ALinkLoopEnds) {
    Scratch tree;
    tree.touch("a/file.ova");
    // One link leads from the sub-folder back up to the root and the other to the sub-folder
    // itself. The walk must end and list the file once, by its direct path, though the links offer
    // endlessly many other paths to it.
    fs::create_directory_symlink(tree.path(), tree.path() + "/a/up");
    fs::create_directory_symlink(tree.path() + "/a", tree.path() + "/a/self");
    std::vector<std::string> paths;
    int next = 0;
    // The names and the menu are optional: with null for both, the walk still collects the paths.
    buildFolderMenu(tree.path(), nullptr, nullptr, &next, &paths);
    EXPECT_EQ(paths, (std::vector<std::string>{tree.path() + "/a/file.ova"}));
}

TEST(PrefsLibraries, CustomEdgesFromAnIllustratorFileAreFoundByLabel) {
    Scratch scratch;
    const VellPrefs::Folders folders = foldersIn(scratch);
    fs::create_directories(folders.documentsLibrary + "/Custom Edges");
    fs::copy_file(KINEMORA_TEST_DATA "/app/two_edges.ai", folders.documentsLibrary + "/Custom Edges/Steps.ai");
    std::ofstream(folders.documentsLibrary + "/Custom Edges/notes.txt") << "not art";
    // Only the folder's own files are edges.
    fs::create_directories(folders.documentsLibrary + "/Custom Edges/Old");
    fs::copy_file(KINEMORA_TEST_DATA "/app/two_edges.ai", folders.documentsLibrary + "/Custom Edges/Old/Steps.ai");
    VellPrefs prefs(folders);
    ASSERT_TRUE(prefs.loadCustomEdges());
    // The illustration holds two edges. A count of 2 shows that neither the text file nor the copy
    // in the Old sub-folder added anything.
    ASSERT_EQ(prefs.customEdges()->profileCount(), 2);
    for (int i = 0; i < 2; ++i) {
        SceneMember* edge = prefs.customEdges()->profileAt(i);
        // A label is the file name, a colon and the edge's name. The lookup must return the very
        // object held by the library, not an equal one.
        EXPECT_EQ(prefs.findCustomEdge((std::string("Steps.ai:") + edge->name()).c_str()), edge);
    }
    EXPECT_EQ(prefs.findCustomEdge("Other.ai:Illustrator Object 1"), nullptr);
}

TEST(PrefsLibraries, DeletingTheLastBevelWritesTheEmptyLibrary) {
    Scratch scratch;
    VellPrefs prefs(foldersIn(scratch));
    // No bevel file has been written yet, which is reported as -1 and not as success with an empty
    // library.
    EXPECT_EQ(prefs.loadUserDrawnBevels(), -1);
    auto* bevel = new ProfileI(prefs.userDrawnBevels(), "Chisel");
    ASSERT_EQ(prefs.saveUserDrawnBevels(), 0);
    // Loading replaces what the library holds: "Chisel" was already in memory, and still the count
    // below is 1, not 2.
    ASSERT_EQ(prefs.loadUserDrawnBevels(), 0);
    ASSERT_EQ(prefs.userDrawnBevels()->profileCount(), 1);
    EXPECT_STREQ(prefs.userDrawnBevels()->profileAt(0)->name(), "Chisel");

    // The load put new objects into the library, so the bevel is fetched again before it is
    // removed; the pointer from above no longer counts.
    bevel = static_cast<ProfileI*>(prefs.userDrawnBevels()->profileAt(0));
    // Removing the member only detaches it, so the delete that follows is the caller's job.
    prefs.userDrawnBevels()->removeMember(bevel, kMemberProfile);
    delete bevel;
    // An empty library must be written as well. If the save were skipped, the old file would stay
    // and the next load would bring "Chisel" back.
    ASSERT_EQ(prefs.saveUserDrawnBevels(), 0);
    ASSERT_EQ(prefs.loadUserDrawnBevels(), 0);
    EXPECT_EQ(prefs.userDrawnBevels()->profileCount(), 0);
}

TEST(PrefsLibraries, ABevelFileThatCannotBeWrittenIsSaidOnceAndTheLibraryStays) {
    Scratch scratch;
    VellPrefs::Folders folders = foldersIn(scratch);
    VellPrefs prefs(folders);
    new ProfileI(prefs.userDrawnBevels(), "Chisel");
    // This first save succeeds and puts a file at the path, so the later failure comes from the
    // folder that takes its place.
    ASSERT_EQ(prefs.saveUserDrawnBevels(), 0);
    const std::string path = prefs.userDrawnBevelsPath();
    // A folder in the place of the file: nothing can be written there.
    fs::remove(path);
    fs::create_directory(path);
    std::vector<std::string> messages;
    kinemora::win::setDialogResponder([&messages](HWND dialog) {
        char text[512] = {};
        GetDlgItemTextA(dialog, -1, text, sizeof text);
        messages.emplace_back(text);
        kinemora::win::injectKeyStroke(VK_RETURN);
    });
    EXPECT_NE(prefs.saveUserDrawnBevels(), 0);
    // The responder holds a reference to the local `messages`, so it is removed before that list
    // goes out of scope.
    kinemora::win::setDialogResponder(nullptr);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Unable to open 'Orvalis User-Drawn Bevels' file for writing."), std::string::npos)
        << messages[0];
    // The message names the file by its title and must not show the user's data folder.
    EXPECT_EQ(messages[0].find(folders.userData), std::string::npos);
    EXPECT_EQ(prefs.userDrawnBevels()->profileCount(), 1);
}

TEST(PrefsLibraries, PresetFoldersAreMadeAndListed) {
    Scratch scratch;
    VellPrefs prefs(foldersIn(scratch));
    // Both lists start with a leftover entry to show that listing clears them first, even when the
    // folder turns out to be empty.
    std::vector<std::string> names{"stale"}, paths{"stale"};
    EXPECT_TRUE(prefs.listPresetFolder("Pose", &names, nullptr, 16000, &paths));
    EXPECT_TRUE(names.empty());
    EXPECT_TRUE(fs::is_directory(scratch.path() + "/library/Animator Presets/Pose"));
    const std::string preset = prefs.animationPresetPath("Pose", "Wave.ova");
    std::ofstream(preset) << "x";
    prefs.listPresetFolder("Pose", &names, nullptr, 16000, &paths);
    EXPECT_EQ(paths, (std::vector<std::string>{preset}));
}

TEST(FolderMenu, SubFoldersBecomeSubmenusOfTheMenuControl) {
    Scratch tree;
    for (const char* file : {"Arcs/High.ova", "Arcs/Deep/One.ova"}) tree.touch(file);
    // The menu needs a parent window, but nothing has to appear on the screen, so the owner starts
    // hidden.
    ovWindow owner(ovRect(0, 0, 200, 200), nullptr, "owner", {.initiallyVisible = false});
    ovMenu menu(ovRect(0, 0, 90, 17), &owner, 77, 0, nullptr, false);
    FolderMenuOnMenu sink(&menu);
    int next = 17000;
    buildFolderMenu(tree.path(), nullptr, &sink, &next, nullptr);
    EXPECT_EQ(next, 17002);
    ASSERT_EQ(menu.itemCount(), 1);
    EXPECT_STREQ(menu.itemText(0), "Arcs");
    ovMenu* arcs = menu.submenuAt(0);
    ASSERT_NE(arcs, nullptr);
    // The deeper folder comes first or last as the listing gives it; its item keeps the numbering going.
    std::vector<int> numbers;
    for (int i = 0; i < arcs->itemCount(); ++i) {
        // submenuAt returns null for an ordinary item, which is how the two kinds of entry are
        // told apart here.
        if (ovMenu* deep = arcs->submenuAt(i)) {
            EXPECT_STREQ(arcs->itemText(i), "Deep");
            ASSERT_EQ(deep->itemCount(), 1);
            EXPECT_STREQ(deep->itemText(0), "One.ova");
            numbers.push_back(deep->itemNumber(0));
        } else {
            EXPECT_STREQ(arcs->itemText(i), "High.ova");
            numbers.push_back(arcs->itemNumber(i));
        }
    }
    // Which entry gets 17000 depends on the listing order, so only the set of numbers is fixed.
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<int>{17000, 17001}));
}

TEST(PrefsLibraries, PreviewScenesAreBuiltWithTheirMembers) {
    Scratch scratch;
    VellPrefs prefs(foldersIn(scratch));
    prefs.loadBuiltinScenes();
    ASSERT_NE(prefs.renderBallsScene(), nullptr);
    EXPECT_STREQ(prefs.renderBallsScene()->sceneName(), "renderBalls");
    EXPECT_NE(prefs.renderBallsScene()->findMember("dflt_cam"), nullptr);
    EXPECT_NE(prefs.renderBallsScene()->findMember("ball"), nullptr);
    EXPECT_NE(prefs.renderBallsScene()->findMember("ballMtl"), nullptr);
    ASSERT_NE(prefs.directionScene(), nullptr);
    EXPECT_NE(prefs.directionScene()->findMember("arrow"), nullptr);
    ASSERT_NE(prefs.objectStyleScene(), nullptr);
    EXPECT_STREQ(prefs.objectStyleScene()->sceneName(), "oStyleScene");
}

TEST(PrefsLibraries, FactoryEdgesReachOnlyAUserWithoutEdges) {
    struct Case {
        bool userHasEdges;
        int edges;
    };
    for (const Case& c : {Case{false, 2}, Case{true, 0}}) {
        Scratch scratch;
        const VellPrefs::Folders folders = foldersIn(scratch);
        fs::create_directories(folders.factory + "/Custom Edges");
        fs::copy_file(KINEMORA_TEST_DATA "/app/two_edges.ai", folders.factory + "/Custom Edges/Factory.ai");
        // The folder's mere existence counts as having edges: it is left empty here, and still no
        // factory file is copied into it, so the load succeeds with 0 edges.
        if (c.userHasEdges) fs::create_directories(folders.documentsLibrary + "/Custom Edges");
        VellPrefs prefs(folders);
        ASSERT_TRUE(prefs.loadCustomEdges());
        EXPECT_EQ(prefs.customEdges()->profileCount(), c.edges);
        EXPECT_EQ(fs::exists(folders.documentsLibrary + "/Custom Edges/Factory.ai"), !c.userHasEdges);
    }
}

TEST(PrefsLibraries, StartingTheApplicationLoadsTheUsersEdgesAndBevels) {
    Scratch scratch;
    // The value is copied into a string because the setenv below may invalidate the pointer that
    // getenv returned.
    const std::string previous = std::getenv("XDG_DATA_HOME") != nullptr ? std::getenv("XDG_DATA_HOME") : "";
    // This has to happen before any VellPrefs or OrvalisApp is built, since those made here
    // without explicit folders find the user's library below this variable, in "kinemora".
    setenv("XDG_DATA_HOME", scratch.path().c_str(), 1);
    const std::string library = scratch.path() + "/kinemora";
    fs::create_directories(library + "/Custom Edges");
    fs::copy_file(KINEMORA_TEST_DATA "/app/two_edges.ai", library + "/Custom Edges/Steps.ai");
    {
        // The writer is gone before the application starts, so the bevel found later can only have
        // come from the saved file.
        VellPrefs writer;
        new ProfileI(writer.userDrawnBevels(), "Chisel");
        ASSERT_EQ(writer.saveUserDrawnBevels(), 0);
    }
    {
        OrvalisApp app;
        ASSERT_TRUE(app.initialize());
        VellPrefs& prefs = *app.prefs();
        ASSERT_EQ(prefs.customEdges()->profileCount(), 2);
        for (int i = 0; i < 2; ++i) {
            SceneMember* edge = prefs.customEdges()->profileAt(i);
            EXPECT_EQ(prefs.findCustomEdge((std::string("Steps.ai:") + edge->name()).c_str()), edge);
        }
        ASSERT_EQ(prefs.userDrawnBevels()->profileCount(), 1);
        EXPECT_STREQ(prefs.userDrawnBevels()->profileAt(0)->name(), "Chisel");
    }
    setenv("XDG_DATA_HOME", previous.c_str(), 1);
}
