// Tests of Trash: folder moves into home trash with info; same name twice keeps both.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/sys/Trash.h"
#include "tests/platform/sys/TempHome.h"

namespace fs = std::filesystem;

// Each test makes its own TempHome, writes files beneath it, calls moveToTrash and then reads the
// disk to see what happened. A successful move leaves two traces under .local/share/Trash: the
// item itself in files and a .trashinfo record of the same name in info. The return value and the
// source path are checked together, because a failed move has to leave the user's file where it
// was.
TEST(Trash, FolderMovesIntoHomeTrashWithInfo) {
    TempHome home;
    const std::string folder = home.path() + "/Documents/Orvalis/Kinemora 5/Orvalis Swatches";
    TempHome::writeFile(folder + "/mine.ovm", "user content");
    ASSERT_TRUE(moveToTrash(folder.c_str()));
    EXPECT_FALSE(fs::exists(folder));
    const std::string trash = home.path() + "/.local/share/Trash";
    EXPECT_EQ(TempHome::readFile(trash + "/files/Orvalis Swatches/mine.ovm"), "user content");
    const std::string info = TempHome::readFile(trash + "/info/Orvalis Swatches.trashinfo");
    // Searching backwards from position 0 can match only at the very start, so this demands the
    // header and Path as the first two lines.
    EXPECT_EQ(info.rfind("[Trash Info]\nPath=", 0), 0u);
    // The record escapes the path, so "Kinemora 5" becomes "Kinemora%205", while the item in the
    // files folder keeps its plain spaces.
    EXPECT_NE(info.find("/Documents/Orvalis/Kinemora%205/Orvalis%20Swatches\n"), std::string::npos);
    EXPECT_NE(info.find("DeletionDate="), std::string::npos);
}

TEST(Trash, SameNameTwiceKeepsBoth) {
    TempHome home;
    const std::string file = home.path() + "/a.txt";
    TempHome::writeFile(file, "first");
    ASSERT_TRUE(moveToTrash(file.c_str()));
    TempHome::writeFile(file, "second");
    ASSERT_TRUE(moveToTrash(file.c_str()));
    const std::string files = home.path() + "/.local/share/Trash/files";
    EXPECT_EQ(TempHome::readFile(files + "/a.txt"), "first");
    // The number goes after the whole name, giving "a.txt.2" and not "a.2.txt", and the info
    // record has to carry the same changed name to stay paired with its item.
    EXPECT_EQ(TempHome::readFile(files + "/a.txt.2"), "second");
    EXPECT_TRUE(fs::exists(home.path() + "/.local/share/Trash/info/a.txt.2.trashinfo"));
}

TEST(Trash, NothingIsDeletedWhenNoTrashCanBeHad) {
    TempHome home;
    const std::string file = home.path() + "/keep.txt";
    TempHome::writeFile(file, "precious");
    // A file where the trash folder should be: the home trash cannot be made, and the file stays.
    TempHome::writeFile(home.path() + "/.local/share/Trash", "not a folder");
    EXPECT_FALSE(moveToTrash(file.c_str()));
    EXPECT_EQ(TempHome::readFile(file), "precious");
    // A missing path, an empty one and one ending in ".." are refused as well.
    EXPECT_FALSE(moveToTrash((home.path() + "/missing").c_str()));
    EXPECT_FALSE(moveToTrash(""));
    EXPECT_FALSE(moveToTrash((home.path() + "/..").c_str()));
}

TEST(Trash, SymbolicLinkIsTrashedNotItsTarget) {
    TempHome home;
    const std::string target = home.path() + "/real.txt";
    TempHome::writeFile(target, "kept");
    const std::string link = home.path() + "/link.txt";
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    ASSERT_TRUE(moveToTrash(link.c_str()));
    EXPECT_EQ(TempHome::readFile(target), "kept");
    // is_symlink does not follow the link, so this proves that the link itself was moved and not a
    // copy of the text behind it.
    EXPECT_TRUE(fs::is_symlink(home.path() + "/.local/share/Trash/files/link.txt"));
}
