// Tests of FileListing: typed paths are taken relative to the folder shown.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <cstdlib>
#include <unistd.h>
#include <filesystem>

#include "platform/win/FileListing.h"

namespace kw = kinemora::win;

// The tests cover the parts of a file dialog that need no window: resolving a typed path, listing
// a folder and reading filter lists. HOME is set first because "~" is replaced by it, and the
// change lasts for the process. Listing works on a real temporary folder, while the other checks
// use only strings.
TEST(FileListing, TypedPathsAreTakenRelativeToTheFolderShown) {
    setenv("HOME", "/home/user", 1);
    struct Case {
        const char* shown;
        const char* typed;
        const char* expected;
    } cases[] = {
        {"/a/b", "c.txt", "/a/b/c.txt"},
        {"/a/b", "/x/y.ai", "/x/y.ai"},
        {"/a/b", "../c", "/a/c"},
        {"/a/b", "./c//d/", "/a/b/c/d"},
        {"/", "..", "/"},
        {"/a", "../../..", "/"},
        {"/a/b", "~/doc.ai", "/home/user/doc.ai"},
        {"/a", "~", "/home/user"},
        {"/a", "c/./../d", "/a/d"},
    };
    // Each ".." drops one folder, so "../c" in "/a/b" gives "/a/c", and going above the root stays
    // at "/". Doubled and trailing slashes disappear.
    for (const Case& c : cases) EXPECT_EQ(kw::resolveTypedPath(c.shown, c.typed), c.expected) << c.typed;
}

TEST(FileListing, FoldersFirstSortedByNameHiddenFilesHiddenAndTheFilterApplied) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's folder.
    const fs::path root = fs::temp_directory_path() / ("listing-" + std::to_string(getpid()));
    fs::create_directories(root / "zeta");
    fs::create_directories(root / "Alpha");
    fs::create_directories(root / ".cache");
    for (const char* name : {"b.AI", "a.ai", "c.txt", ".hidden.ai", "D.eps"}) std::ofstream(root / name) << "x";

    auto names = [](const std::vector<kw::FolderEntry>& entries) {
        std::vector<std::string> out;
        for (const auto& e : entries) out.push_back(e.name + (e.isFolder ? "/" : ""));
        return out;
    };
    using V = std::vector<std::string>;
    // Case is ignored in both sorting and filtering: plain byte order would put "D.eps" before
    // "a.ai", and "b.AI" has to match "*.ai".
    EXPECT_EQ(names(kw::listFolder(root.string(), "*.ai;*.eps", false)),
              (V{"../", "Alpha/", "zeta/", "a.ai", "b.AI", "D.eps"}));
    // The last argument reverses the order within the folders and within the files; "../" stays on
    // top and folders still come before files.
    EXPECT_EQ(names(kw::listFolder(root.string(), "*.*", false, true)),
              (V{"../", "zeta/", "Alpha/", "D.eps", "c.txt", "b.AI", "a.ai"}));
    // With true as the third argument files are left out even when they match.
    EXPECT_EQ(names(kw::listFolder(root.string(), "*.ai", true)), (V{"../", "Alpha/", "zeta/"}));
    // A folder that cannot be read still offers the way up.
    EXPECT_EQ(names(kw::listFolder((root / "missing").string(), "*", false)), (V{"../"}));
    fs::remove_all(root);
}

TEST(FileListing, FilterListsAreReadUpToTheirEnd) {
    // The compiler adds a zero after the written one, and those two in a row end the list.
    const char list[] = "Pictures\0*.png;*.jpg\0All files\0*.*\0";
    const auto filters = kw::parseFilterList(list);
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[0].text, "Pictures");
    EXPECT_EQ(filters[0].patterns, "*.png;*.jpg");
    EXPECT_EQ(filters[1].patterns, "*.*");
    EXPECT_TRUE(kw::parseFilterList("\0").empty());
    // A text without patterns after it still makes an entry.
    EXPECT_EQ(kw::parseFilterList("Lonely\0").size(), 1u);
    // The space after the semicolon is not part of the second pattern.
    EXPECT_TRUE(kw::matchesPatterns("x.JPG", "*.png; *.jpg"));
    EXPECT_FALSE(kw::matchesPatterns("x.jpeg", "*.png;*.jpg"));
}
