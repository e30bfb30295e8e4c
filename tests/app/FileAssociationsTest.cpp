// The file associations in a temporary home, checked with the desktop's own tools (desktop-file-validate,
// xdg-mime), and the project named on the command line.
#include "app/FileAssociations.h"
#include "app/OrvalisApp.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
namespace kw = kinemora::win;

namespace {

// Checks registerFileTypes and openCommandLineFile through what they leave behind: files on disk,
// the answers of command-line tools and the texts of dialogs. The Associations fixture points the
// process environment at a fresh directory, so the tools started through popen inherit it and look
// where registerFileTypes has just written. The CommandLine fixture runs a whole OrvalisApp, and a
// dialog responder records each message and closes it, so a refused file name can't leave the test
// waiting.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first line a command prints, and its status.
std::string firstLineOf(const std::string& command, int* status = nullptr) {
    // Stays empty when the command prints nothing or the pipe can't be opened. In the second case
    // *status isn't touched either, so a caller's starting value of -1 still reads as a failure.
    std::string line;
    if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
        char buffer[512];
        // One read, so at most 511 characters of the first line are kept.
        if (fgets(buffer, sizeof buffer, pipe) != nullptr) line = buffer;
        // This is the wait status, not the bare exit code; 0 still means a normal exit with code
        // 0.
        const int result = pclose(pipe);
        if (status != nullptr) *status = result;
    }
    // Without the newline the result compares equal to a plain MIME type or desktop file name.
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return line;
}

// The shell looks the name up and its output is dropped; only the exit status counts. The name
// goes into the command unquoted, so pass plain tool names.
bool haveTool(const char* name) {
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// A home of its own for the desktop's tools, restored afterwards.
struct Associations : ::testing::Test {
    void SetUp() override {
        // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer
        // to a literal.
        char pattern[] = "/tmp/kinemora-home-XXXXXX";
        home = mkdtemp(pattern);
        // Only variables that are set are recorded, so TearDown can tell an unset one, which it
        // unsets again, from one that was set to an empty string.
        for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS", "XDG_CURRENT_DESKTOP"})
            if (const char* value = std::getenv(name)) saved[name] = value;
        // Not created here: registerFileTypes has to cope with a data folder that doesn't exist
        // yet. The config folder is created because a test writes mimeapps.list straight into it.
        dataHome = home + "/share";
        configHome = home + "/config";
        fs::create_directories(configHome);
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
        // The desktop whose file manager reads the shared MIME database by its rules (GLib's gio): the generic
        // fallback of xdg-mime reads the folders in the wrong order and lets the system's globs win.
        setenv("XDG_CURRENT_DESKTOP", "GNOME", 1);
    }
    void TearDown() override {
        for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS", "XDG_CURRENT_DESKTOP"}) {
            auto found = saved.find(name);
            if (found != saved.end())
                setenv(name, found->second.c_str(), 1);
            else
                unsetenv(name);
        }
        fs::remove_all(home);
    }
    std::string home, dataHome, configHome;
    std::map<std::string, std::string> saved;
};

} // namespace

TEST_F(Associations, TheFirstStartWritesTheProgramsFilesAndASecondRewritesNothing) {
    // The result counts what was written: an icon for each type and three more, the entry and the
    // MIME package among them. With everything up to date it is 0.
    EXPECT_EQ(registerFileTypes("/opt/kinemora/bin/kinemora", dataHome), 3 + kFileTypeCount);
    const fs::path desktop = fs::path(dataHome) / "applications/kinemora.desktop";
    const fs::path package = fs::path(dataHome) / "mime/packages/kinemora.xml";
    ASSERT_TRUE(fs::exists(desktop));
    ASSERT_TRUE(fs::exists(package));
    for (const FileTypeEntry& type : kFileTypes)
        EXPECT_TRUE(fs::exists(fs::path(dataHome) / "icons/hicolor/scalable/mimetypes" /
                               (mimeIconName(type.mimeType) + ".svg")))
            << type.extension;
    // The times are compared as well as the count, since a rewrite with the same content would
    // show only here.
    const auto desktopTime = fs::last_write_time(desktop);
    const auto packageTime = fs::last_write_time(package);
    EXPECT_EQ(registerFileTypes("/opt/kinemora/bin/kinemora", dataHome), 0);
    EXPECT_EQ(fs::last_write_time(desktop), desktopTime);
    EXPECT_EQ(fs::last_write_time(package), packageTime);
    // The program moved: only its entry is stale.
    EXPECT_EQ(registerFileTypes("/usr/local/bin/kinemora", dataHome), 1);
    // The path stands in double quotes, and the newline in the searched text shows that nothing
    // follows the %f.
    EXPECT_NE(readAll(desktop).find("Exec=\"/usr/local/bin/kinemora\" %f\n"), std::string::npos);
}

TEST_F(Associations, TheEntryPassesTheDesktopsValidatorWhateverThePathHolds) {
    if (!haveTool("desktop-file-validate")) GTEST_SKIP() << "desktop-file-validate is not installed";
    // The second path gathers the characters that are special in an Exec line: space, percent,
    // double quote, dollar, backtick and backslash.
    for (const char* path : {"/opt/kinemora/kinemora", "/home/a user/50% \"new\" $HOME/k`x`\\kinemora"}) {
        // Each round has a new path, so at least the entry must be rewritten; otherwise the
        // validator would look at the previous round's file.
        ASSERT_GE(registerFileTypes(path, dataHome), 1) << path;
        int status = -1;
        const std::string said =
            firstLineOf("desktop-file-validate '" + dataHome + "/applications/kinemora.desktop'", &status);
        EXPECT_EQ(status, 0) << path << ": " << said;
        // The validator can print warnings and still exit with 0, so its output has to be empty
        // too.
        EXPECT_EQ(said, "") << path;
    }
    // A path that would break the entry's lines falls back to the program's name.
    registerFileTypes("/tmp/evil\nExec=rm -rf ~", dataHome);
    EXPECT_NE(readAll(fs::path(dataHome) / "applications/kinemora.desktop").find("Exec=kinemora %f\n"),
              std::string::npos);
}

TEST_F(Associations, TheDesktopKnowsEachTypeAndOpensItWithTheProgramButKeepsTheUsersOtherDefault) {
    // xdg-mime is asked, gio answers for the GNOME desktop set in SetUp, and the two update tools
    // build the caches those answers come from.
    if (!haveTool("xdg-mime") || !haveTool("gio") || !haveTool("update-mime-database") ||
        !haveTool("update-desktop-database"))
        GTEST_SKIP() << "xdg-utils, libglib2.0-bin, shared-mime-info or desktop-file-utils is not installed";
    // The user chose another program for materials already.
    fs::create_directories(fs::path(dataHome) / "applications");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // registration runs. The entry lists the material type itself, which makes it a real candidate
    // for the default.
    std::ofstream(fs::path(dataHome) / "applications/other.desktop")
        << "[Desktop Entry]\nType=Application\nName=Other\nExec=true %f\nMimeType=application/x-kinemora-material;\n";
    const std::string choices = "[Default Applications]\napplication/x-kinemora-material=other.desktop\n";
    std::ofstream(fs::path(configHome) / "mimeapps.list") << choices;

    ASSERT_GT(registerFileTypes("/opt/kinemora/kinemora", dataHome), 0);
    for (const FileTypeEntry& type : kFileTypes) {
        for (const std::string& name : {std::string("scene") + type.extension, std::string("SCENE") + type.extension}) {
            const fs::path file = fs::path(home) / name;
            // A single byte of text carries no signature, so the type has to come from the file's
            // name.
            std::ofstream(file) << "x";
            EXPECT_EQ(firstLineOf("xdg-mime query filetype '" + file.string() + "'"), type.mimeType) << name;
            fs::remove(file);
        }
        const std::string expected =
            std::string(type.mimeType) == "application/x-kinemora-material" ? "other.desktop" : "kinemora.desktop";
        EXPECT_EQ(firstLineOf(std::string("xdg-mime query default ") + type.mimeType), expected) << type.mimeType;
    }
    // Compared byte for byte: the registration may neither add its own defaults to the user's list
    // nor reorder it.
    EXPECT_EQ(readAll(fs::path(configHome) / "mimeapps.list"), choices);
}

namespace {

struct CommandLine : ::testing::Test {
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        folder = fs::temp_directory_path() / ("command-line-" + std::to_string(getpid()));
        fs::create_directories(folder);
        // Installed before initialize, so a dialog during start-up would be answered as well.
        kw::setDialogResponder([this](HWND dialog) {
            char text[1024] = {};
            // Item -1 is the text of a message box; it is read before the keystroke closes the
            // box.
            GetDlgItemTextA(dialog, -1, text, sizeof text);
            messages.push_back(text);
            kw::injectKeyStroke(VK_RETURN);
        });
        ASSERT_TRUE(app.initialize());
    }
    void TearDown() override {
        // The responder holds a pointer to this fixture, so it has to go before the fixture does.
        kw::setDialogResponder(nullptr);
        fs::remove_all(folder);
    }
    fs::path folder;
    std::vector<std::string> messages;
    OrvalisApp app;
};

} // namespace

TEST_F(CommandLine, AProjectInCapitalsOpensAndOtherNamesAreRefusedWithTheMessage) {
    ASSERT_EQ(app.sceneManager().openScene(nullptr, {}), 0);
    const std::string project = (folder / "TITLE.OVA").string();
    ASSERT_EQ(app.sceneManager().writeFile(project.c_str(), false), 0);
    // With no scene left open, the null check after the loop proves that none of the refused names
    // opened one.
    app.sceneManager().closeScene(false, false);

    // In turn: no extension, a space after the extension, quotes around the path, and another
    // extension. The name is taken literally, neither trimmed nor unquoted.
    for (const char* refused : {"abc", "title.ova ", "\"/tmp/title.ova\"", "/tmp/title.txt"}) {
        messages.clear();
        EXPECT_FALSE(app.openCommandLineFile(refused)) << refused;
        ASSERT_EQ(messages.size(), 1u) << refused;
        // The message repeats the name exactly as it was given, quotes and trailing space
        // included.
        EXPECT_EQ(messages[0], std::string("\rUnable to open: ") + refused +
                                   "\r\rTry opening the file inside of the application or importing the file. 0");
    }
    EXPECT_EQ(app.sceneManager().currentScene(), nullptr);

    EXPECT_TRUE(app.openCommandLineFile(project.c_str()));
    EXPECT_EQ(app.currentSceneFile(), project);
    EXPECT_NE(app.sceneManager().currentScene(), nullptr);
}

TEST_F(CommandLine, AFailingOpenOfAnAcceptedProjectLeavesTheSceneFileEmpty) {
    const std::string project = (folder / "TITLE.OVA").string();
    ASSERT_EQ(app.sceneManager().openScene(nullptr, {}), 0);
    ASSERT_EQ(app.sceneManager().writeFile(project.c_str(), false), 0);
    // Gives the scene file a value first, so that the empty string at the end is a change and not
    // the starting state.
    ASSERT_TRUE(app.openCommandLineFile(project.c_str()));
    ASSERT_EQ(app.currentSceneFile(), project);
    const std::string missing = (folder / "gone.ovp").string();
    // True means that the name was accepted, not that the file was opened: gone.ovp doesn't exist,
    // and the answer is still true.
    EXPECT_TRUE(app.openCommandLineFile(missing.c_str()));
    EXPECT_EQ(app.currentSceneFile(), "");
}
