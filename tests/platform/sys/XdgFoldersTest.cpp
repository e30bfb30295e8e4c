// Tests of XdgFolders: defaults under home; xdg variables and user dirs; relative or missing values are ignored.
#include <gtest/gtest.h>

#include "platform/sys/XdgFolders.h"
#include "tests/platform/sys/TempHome.h"

// The tests set up a home folder and environment variables, then compare the folders that
// specialFolderPath and userDataHome write into their out argument. The return value tells whether
// a folder could be worked out, so out counts only after true. Environment changes affect the
// whole process, so each test starts with a fresh TempHome before setting its own variables.
TEST(XdgFolders, DefaultsUnderHome) {
    TempHome home;
    std::string out;
    ASSERT_TRUE(specialFolderPath(CSIDL_APPDATA, out));
    EXPECT_EQ(out, home.path() + "/.config");
    ASSERT_TRUE(specialFolderPath(CSIDL_PERSONAL, out));
    EXPECT_EQ(out, home.path() + "/Documents");
    ASSERT_TRUE(userDataHome(out));
    EXPECT_EQ(out, home.path() + "/.local/share");
    EXPECT_FALSE(specialFolderPath(0x7777, out));
}

TEST(XdgFolders, XdgVariablesAndUserDirs) {
    TempHome home;
    // The trailing slash must not reach the result: "/cfg/" comes back as "/cfg".
    setenv("XDG_CONFIG_HOME", (home.path() + "/cfg/").c_str(), 1);
    TempHome::writeFile(home.path() + "/cfg/user-dirs.dirs",
                        "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                        "XDG_DOCUMENTS_DIR=\"$HOME/Papiere\"\n");
    std::string out;
    ASSERT_TRUE(specialFolderPath(CSIDL_APPDATA, out));
    EXPECT_EQ(out, home.path() + "/cfg");
    ASSERT_TRUE(specialFolderPath(CSIDL_PERSONAL, out));
    EXPECT_EQ(out, home.path() + "/Papiere");
}

TEST(XdgFolders, RelativeOrMissingValuesAreIgnored) {
    TempHome home;
    setenv("XDG_CONFIG_HOME", "relative/cfg", 1);
    std::string out;
    ASSERT_TRUE(specialFolderPath(CSIDL_APPDATA, out));
    EXPECT_EQ(out, home.path() + "/.config");
    // A user dirs entry that is neither absolute nor based on $HOME is passed over, so the default
    // Documents folder is returned.
    TempHome::writeFile(home.path() + "/.config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"docs\"\n");
    ASSERT_TRUE(specialFolderPath(CSIDL_PERSONAL, out));
    EXPECT_EQ(out, home.path() + "/Documents");
    unsetenv("HOME");
    unsetenv("XDG_CONFIG_HOME");
    // Without HOME and without the variable no base is left to build on, so the call has to fail.
    EXPECT_FALSE(specialFolderPath(CSIDL_APPDATA, out));
}
