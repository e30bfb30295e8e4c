// Tests of the library folder operations and of the path shortening for display.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/LibraryFolderOperations.h"
#include "foundation/LibraryFolders.h"
#include "foundation/PathAbbreviation.h"
#include "tests/platform/sys/TempHome.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> componentsOf(const char* path) {
    std::vector<std::string> out;
    for (const AString& component : splitPathComponents(path)) out.emplace_back(component.cString());
    return out;
}

} // namespace

TEST(PathAbbreviation, SplitTable) {
    struct Case {
        const char* path;
        std::vector<std::string> components;
    };
    const Case cases[] = {
        {"", {}},
        {"/", {}},
        {"a", {"a"}},
        {"/home/user/Edges.ai", {"home", "user", "Edges.ai"}},
        {"//a///b/", {"a", "b"}},
        {"C:/Program Files/x", {"C:", "Program Files", "x"}},
        {"a\\b/c", {"a\\b", "c"}},
    };
    for (const Case& c : cases) EXPECT_EQ(componentsOf(c.path), c.components) << c.path;
    EXPECT_TRUE(componentsOf(nullptr).empty());
}

TEST(PathAbbreviation, AbbreviateTable) {
    struct Case {
        const char* path;
        int maxLength;
        const char* shown;
    };
    const Case cases[] = {
        {"/home/user/Custom Edges/Steps.ai", 100, "/home/user/Custom Edges/Steps.ai"},
        {"/home/user/Custom Edges/Steps.ai", 32, "/home/user/Custom Edges/Steps.ai"},
        {"/home/user/Custom Edges/Steps.ai", 31, ".../user/Custom Edges/Steps.ai"},
        {"/home/user/Custom Edges/Steps.ai", 25, ".../Custom Edges/Steps.ai"},
        {"/home/user/Custom Edges/Steps.ai", 24, ".../Steps.ai"},
        {"/home/user/Custom Edges/Steps.ai", 12, ".../Steps.ai"},
        {"/home/user/Custom Edges/Steps.ai", 10, ".../eps.ai"},
        {"/home/user/Custom Edges/Steps.ai", 4, ""},
        {"/a/Ünïcödé.ai", 10, ".../dé.ai"},
        {"/a/Ünïcödé.ai", 9, ".../é.ai"},
        {"/a/Ünïcödé.ai", 8, ".../.ai"},
        {"//////////", 5, ""},
    };
    for (const Case& c : cases) {
        const AString shown = abbreviatePath(c.path, c.maxLength);
        EXPECT_STREQ(shown.cString(), c.shown) << c.path << " in " << c.maxLength;
        EXPECT_LE(shown.length(), c.maxLength);
    }
}

TEST(LibraryFolderOperations, CreateAndRecycle) {
    TempHome home;
    const std::string library = home.path() + "/Documents/Orvalis/Kinemora 5";
    EXPECT_FALSE(recycleLibraryFolder("Kinemora"));
    ASSERT_TRUE(createLibraryFolder("Kinemora"));
    EXPECT_TRUE(fs::is_directory(library));
    EXPECT_TRUE(createLibraryFolder("Kinemora"));
    TempHome::writeFile(library + "/Custom Edges/Mine.ai", "mine");
    ASSERT_TRUE(recycleLibraryFolder("Kinemora"));
    EXPECT_FALSE(fs::exists(library));
    EXPECT_EQ(TempHome::readFile(home.path() + "/.local/share/Trash/files/Kinemora 5/Custom Edges/Mine.ai"), "mine");
}

TEST(LibraryFolderOperations, RecycleWithoutATrashKeepsTheFolder) {
    TempHome home;
    const std::string library = home.path() + "/Documents/Orvalis/Kinemora 5";
    TempHome::writeFile(library + "/Custom Edges/Mine.ai", "mine");
    TempHome::writeFile(home.path() + "/.local/share/Trash", "not a folder");
    EXPECT_FALSE(recycleLibraryFolder("Kinemora"));
    EXPECT_EQ(TempHome::readFile(library + "/Custom Edges/Mine.ai"), "mine");
}

TEST(LibraryFolderOperations, InstallSupportFileTable) {
    struct Case {
        const char* name;
        SupportFileHome home;
        const char* present;
        bool installed;
        const char* text;
    };
    const Case cases[] = {
        {"Orvalis Kinemora 5 Prefs", SupportFileHome::UserData, nullptr, true, "shipped"},
        {"Orvalis Kinemora 5 Prefs", SupportFileHome::UserData, "user's", true, "user's"},
        {"Startup.ova", SupportFileHome::ProductLibrary, nullptr, true, "shipped"},
        {"Startup.ova", SupportFileHome::ProductLibrary, "user's", true, "user's"},
        {"Not Shipped", SupportFileHome::UserData, nullptr, false, nullptr},
        {"../escape", SupportFileHome::UserData, nullptr, false, nullptr},
        {"..", SupportFileHome::ProductLibrary, nullptr, false, nullptr},
        {"", SupportFileHome::UserData, nullptr, false, nullptr},
    };
    for (const Case& c : cases) {
        TempHome home;
        const std::string support = home.path() + "/program/Support Files - Do not edit";
        for (const char* shipped : {"Orvalis Kinemora 5 Prefs", "Startup.ova"}) {
            TempHome::writeFile(support + "/" + shipped, "shipped");
        }
        TempHome::writeFile(home.path() + "/program/escape", "outside the support folder");
        setModuleFolder((home.path() + "/program").c_str());
        const std::string folder = c.home == SupportFileHome::UserData ? home.path() + "/.config/Orvalis"
                                                                       : home.path() + "/Documents/Orvalis/Kinemora 5";
        if (c.present != nullptr) TempHome::writeFile(folder + "/" + c.name, c.present);
        EXPECT_EQ(installSupportFile("Kinemora", c.name, c.home), c.installed) << c.name;
        if (c.text != nullptr) {
            EXPECT_EQ(TempHome::readFile(folder + "/" + c.name), c.text) << c.name;
        }
        EXPECT_FALSE(fs::exists(home.path() + "/.config/escape"));
        setModuleFolder(nullptr);
    }
    EXPECT_FALSE(installSupportFile("Kinemora", nullptr, SupportFileHome::UserData));
}
