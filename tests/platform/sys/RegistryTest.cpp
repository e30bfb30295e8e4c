// Tests of Registry: missing key and file; values persist in the keyword file; small buffer answers more data.
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

#include "platform/sys/Registry.h"
#include "tests/platform/sys/TempHome.h"

namespace {

std::string queryText(HKEY key, const char* name) {
    char buffer[256];
    DWORD size = sizeof buffer;
    DWORD type = 0;
    // Any error reads as "(missing)", including a text that does not fit in the 256 bytes.
    if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS) {
        return "(missing)";
    }
    // The string ends at the first zero byte, so this relies on the zero that the tests store
    // along with each text.
    return type == REG_SZ ? std::string(buffer) : "(not text)";
}

} // namespace

TEST(Registry, MissingKeyAndFile) {
    // The TempHome comes before the first registry call in each test, because the file's place
    // follows from HOME; without it the user's own file would be used.
    TempHome home;
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Adobe\\After Effects\\12.0", 0, KEY_READ, &key),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, nullptr);
    EXPECT_EQ(std::string(registryFilePath()), home.path() + "/.config/Orvalis/Registry");
}

TEST(Registry, ValuesPersistInTheKeywordFile) {
    TempHome home;
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Adobe\\After Effects\\12.0", &key), ERROR_SUCCESS);
    const std::string path = "C:\\Program Files\\Adobe \"CS6\"\\Plug-ins\\";
    // The size counts the closing zero, hence the + 1. The path has spaces, quotes and a final
    // backslash, which would swallow the end quote in the file if it were not escaped.
    ASSERT_EQ(RegSetValueExA(key, "PluginInstallPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                             static_cast<DWORD>(path.size() + 1)),
              ERROR_SUCCESS);
    const DWORD build = 7;
    ASSERT_EQ(RegSetValueExA(key, "Build", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&build), sizeof build),
              ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE); // a closed handle is refused, not reused

    // The file is read directly to pin its format, not just the round trip through the functions.
    const std::string text = TempHome::readFile(registryFilePath());
    // Backslashes are doubled in the file, and doubled again by the C++ literal: four here stand
    // for two in the file and one in the key name.
    EXPECT_NE(text.find("Key \"HKEY_LOCAL_MACHINE\\\\SOFTWARE\\\\Adobe\\\\After Effects\\\\12.0\""), std::string::npos);
    EXPECT_NE(text.find("Value \"Build\" Number 7"), std::string::npos);

    // Read back without case, through a parent key.
    HKEY adobe = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "software\\ADOBE", 0, KEY_READ, &adobe), ERROR_SUCCESS);
    HKEY version = nullptr;
    ASSERT_EQ(RegOpenKeyExA(adobe, "After Effects\\12.0", 0, KEY_READ, &version), ERROR_SUCCESS);
    EXPECT_EQ(queryText(version, "plugininstallpath"), path);
    // The size goes in as the room available, so it must be set before the query.
    DWORD number = 0, size = sizeof number, type = 0;
    ASSERT_EQ(RegQueryValueExA(version, "BUILD", nullptr, &type, reinterpret_cast<BYTE*>(&number), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(number, 7u);
    RegCloseKey(version);
    RegCloseKey(adobe);
}

TEST(Registry, SmallBufferAnswersMoreData) {
    TempHome home;
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Software\\Orvalis", &key), ERROR_SUCCESS);
    const char text[] = "a longer text";
    ASSERT_EQ(RegSetValueExA(key, "Name", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text), ERROR_SUCCESS);
    char small[4] = {'x', 'x', 'x', 'x'};
    // Goes in as 4, the room in the buffer, and comes back as 14: thirteen letters and spaces plus
    // the closing zero. A caller can use that to allocate and ask again.
    DWORD size = sizeof small;
    EXPECT_EQ(RegQueryValueExA(key, "Name", nullptr, nullptr, reinterpret_cast<BYTE*>(small), &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, sizeof text);
    // The first byte is still the filler, so a text that does not fit is not started.
    EXPECT_EQ(small[0], 'x');
    // An absent name is reported as such even when no buffer is given.
    EXPECT_EQ(RegQueryValueExA(key, "Absent", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}

TEST(Registry, ALineBreakInATextStaysInsideItsValue) {
    // File names may hold line breaks; such a path must read back whole and add no keys of its own.
    TempHome home;
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Software\\Orvalis", &key), ERROR_SUCCESS);
    // Written raw, this would add a key line and a value line to the file. It ends in a real
    // backslash and the letter n, which must not come back as a line break.
    const std::string path = "/home/a\nKey \"HKEY_LOCAL_MACHINE\\\\Injected\"\nValue \"x\" Number 1\n\\n";
    ASSERT_EQ(RegSetValueExA(key, "Recent", 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                             static_cast<DWORD>(path.size() + 1)),
              ERROR_SUCCESS);
    RegCloseKey(key);
    const std::string text = TempHome::readFile(registryFilePath());
    // The search starts with a line break because the same words may well stand inside the value's
    // text; they only do harm at the start of a line.
    EXPECT_EQ(text.find("\nKey \"HKEY_LOCAL_MACHINE"), std::string::npos);
    EXPECT_EQ(text.find("\nValue \"x\""), std::string::npos);

    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Orvalis", 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(queryText(key, "Recent"), path);
    EXPECT_EQ(queryText(key, "x"), "(missing)");
    RegCloseKey(key);
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Injected", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
}

TEST(Registry, DamagedFileLinesAreSkipped) {
    TempHome home;
    // The good value stands among bad lines: a value before any key, a text without its end quote,
    // a number above the DWORD limit of 4294967295, a number with letters after it, a key without
    // its end quote, and stray bytes.
    TempHome::writeFile(home.path() + "/.config/Orvalis/Registry", "Value \"Orphan\" String \"x\"\n"
                                                                   "Key \"HKEY_LOCAL_MACHINE\\\\SOFTWARE\\\\Good\"\n"
                                                                   "Value \"Ok\" String \"fine\"\n"
                                                                   "Value \"Cut\" String \"no end quote\n"
                                                                   "Value \"Big\" Number 99999999999\n"
                                                                   "Value \"Word\" Number 12abc\n"
                                                                   "Key \"unterminated\n"
                                                                   "Value \"Lost\" String \"y\"\n"
                                                                   "garbage \x01\x02\xff\n");
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Good", 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(queryText(key, "Ok"), "fine");
    EXPECT_EQ(queryText(key, "Cut"), "(missing)");
    EXPECT_EQ(queryText(key, "Big"), "(missing)");
    EXPECT_EQ(queryText(key, "Word"), "(missing)");
    // Lost follows the broken key line, so its key is unknown. It must not fall to Good, the last
    // key that was read properly.
    EXPECT_EQ(queryText(key, "Lost"), "(missing)");
    RegCloseKey(key);
    // A handle the registry never gave out must be refused by value, not followed as a pointer.
    EXPECT_EQ(RegOpenKeyExA(reinterpret_cast<HKEY>(0x1234), "x", 0, KEY_READ, &key), ERROR_INVALID_HANDLE);
}

TEST(Registry, SavingThroughALinkedFileKeepsTheLinkAndTheMode) {
    // Settings folders are often links into a shared set of dotfiles: the save writes the file the link names.
    TempHome home;
    const std::string real = home.path() + "/dotfiles/Registry";
    // An empty file counts as a registry without keys; it exists beforehand so that there is a
    // mode to keep.
    TempHome::writeFile(real, "");
    ::chmod(real.c_str(), 0640);
    // writeFile made only the dotfiles folder, and the link needs its own folder to exist first.
    std::filesystem::create_directories(home.path() + "/.config/Orvalis");
    std::filesystem::create_symlink(real, home.path() + "/.config/Orvalis/Registry");
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Software\\Linked", &key), ERROR_SUCCESS);
    const DWORD one = 1;
    ASSERT_EQ(RegSetValueExA(key, "One", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof one), ERROR_SUCCESS);
    RegCloseKey(key);
    // A save that renamed its new file onto this path would replace the link with a plain file and
    // leave the shared one unchanged.
    EXPECT_TRUE(std::filesystem::is_symlink(home.path() + "/.config/Orvalis/Registry"));
    EXPECT_NE(TempHome::readFile(real).find("Value \"One\" Number 1"), std::string::npos);
    struct stat info;
    ASSERT_EQ(::stat(real.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also carries, leaving the permissions to
    // compare.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}
