// The package's texts: the product name that names a folder, the post-install address, the shortcut list and
// the lines of the release notes viewer.
#include <gtest/gtest.h>

#include "TempRoot.h"
#include "app/VellTextFileViewer.h"
#include "installer/InstallerViewerLines.h"
#include "installer/PackageTexts.h"
#include "installer/Shortcuts.h"

// The name becomes a single path component, so separators, control characters and the two special
// names "." and ".." are refused, while "..." is an ordinary name. The limit is 255 bytes, and an
// empty name is accepted.
TEST(PackageTexts, TheProductNameIsOneFolderName) {
    const std::pair<std::string, bool> cases[] = {
        {"Orvalis Kinemora 5", true},
        {"", true},
        {"Kinemora (x64) - ünïcode", true},
        {std::string(255, 'k'), true},
        {std::string(256, 'k'), false},
        {".", false},
        {"..", false},
        {"../x", false},
        {"a/b", false},
        {"a\\b", false},
        {"tab\there", false},
        {std::string("nul\0byte", 8), false},
        {"del\x7f", false},
        {"...", true},
    };
    for (const auto& [name, accepted] : cases) EXPECT_EQ(isAcceptableProductName(name), accepted) << name;
}

// An empty first line still counts as read, and only a missing file returns false. At most 1023
// characters are taken, so the line of 2000 is cut there.
TEST(PackageTexts, TheFirstLineLosesItsLineEnd) {
    TempRoot root;
    const std::pair<std::string, std::string> cases[] = {
        {"Orvalis Kinemora\r\nsecond line\r\n", "Orvalis Kinemora"},
        {"\r\n", ""},
        {"no line end", "no line end"},
        {std::string(2000, 'p'), std::string(1023, 'p')},
    };
    for (const auto& [text, first] : cases) {
        TempRoot::writeFile(root.path("product.txt"), text);
        std::string line;
        ASSERT_TRUE(readFirstLine(root.path("product.txt").c_str(), line));
        EXPECT_EQ(line, first);
    }
    std::string line;
    EXPECT_FALSE(readFirstLine(root.path("missing.txt").c_str(), line));
}

// An address needs the http or https scheme in any letter case, something after the slashes, and
// no blank. Paths, options such as "--help" and other schemes are refused.
TEST(PackageTexts, OnlyWebAddressesAreOpened) {
    const std::pair<const char*, bool> cases[] = {
        {"https://example.invalid/thanks", true},
        {"HTTP://example.invalid", true},
        {"file:///bin/sh", false},
        {"/bin/sh", false},
        {"--help", false},
        {"https://", false},
        {"javascript:alert(1)", false},
        {"https://a b", false},
        {"", false},
    };
    for (const auto& [address, opened] : cases) EXPECT_EQ(isWebAddress(address), opened) << address;
}

// Of the first eight lines only App.exe and bin/tool survive: a forward slash below the folder is
// allowed, whereas a parent step, an absolute path, a backslash or a control character drops the
// line. The 300 letters are read in pieces of at most 255, so they come out as two names of 255
// and 45.
TEST(Shortcuts, TheListSkipsCommentsBlanksAndNamesLeadingOutOfTheFolder) {
    const std::string list = "# comment\r\n leading blank\r\nApp.exe\r\n\r\n../evil\n/etc/passwd\nbin\\x\nbin/tool\n"
                             "ctl\x01name\n" +
                             std::string(300, 'L') + "\n";
    EXPECT_EQ(shortcutNames(list),
              (std::vector<std::string>{"App.exe", "bin/tool", std::string(255, 'L'), std::string(45, 'L')}));
}

TEST(Shortcuts, ShortcutsAreWrittenOnlyForFilesThatExist) {
    TempRoot root;
    const std::string app = root.path("Program Files/Product");
    TempRoot::writeFile(app + "/App.exe", "program");
    TempRoot::writeFile(root.path("shortcut.txt"), "App.exe\nMissing.exe\n");
    const int written =
        createShortcutsFromList(root.path("shortcut.txt"), app, {root.root().desktop(), root.root().programsMenu()});
    // One existing file times two target folders times two formats, .url and .desktop, makes four.
    // Missing.exe adds nothing to the count.
    EXPECT_EQ(written, 4);
    const std::string expected =
        "[InternetShortcut]\r\nURL=" + app + "/App.exe\r\nIconIndex=0\r\nIconFile=" + app + "/App.exe\r\n";
    EXPECT_EQ(TempRoot::readFile(root.path("Desktop/App.exe.url")), expected);
    EXPECT_EQ(TempRoot::readFile(root.path("Start Menu/Programs/App.exe.url")), expected);
    EXPECT_FALSE(std::filesystem::exists(root.path("Desktop/Missing.exe.url")));
    // The quotes are needed because the path contains the blank of "Program Files".
    EXPECT_NE(TempRoot::readFile(root.path("Desktop/App.exe.desktop")).find("Exec=\"" + app + "/App.exe\""),
              std::string::npos);
}

// A shown line holds at most 70 characters. A longer one breaks before its last blank, and that
// blank opens the next line. Without a blank it is cut hard, so 71 letters become 70 and 1. A
// blank in first place is no break point, as it would leave an empty line: 76 characters become 70
// and 6.
TEST(InstallerViewerLines, LinesWrapBeforeTheLastBlankAndEveryLineEndCounts) {
    const std::string a70(70, 'a');
    const std::string with40 = std::string(40, 'b') + " " + std::string(30, 'c');
    // Makes sure the sample is exactly one character too long, so that it has to wrap.
    ASSERT_EQ(with40.size(), 71u);
    struct Case {
        std::string line;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {a70, {a70}},
        {with40, {std::string(40, 'b'), " " + std::string(30, 'c')}},
        {std::string(71, 'd'), {std::string(70, 'd'), "d"}},
        {" " + std::string(75, 'e'), {" " + std::string(69, 'e'), std::string(6, 'e')}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> shown;
        appendInstallerWrappedLines(c.line, shown);
        EXPECT_EQ(shown, c.shown) << c.line;
    }
    TempRoot root;
    TempRoot::writeFile(root.path("readme.txt"), "one\r\ntwo\r\n\nlast");
    // Carriage return and line feed each end a line, and an empty line is shown as one blank.
    // "one\r\n" therefore gives "one" and " ", and the extra line feed after "two" gives a second
    // " ".
    EXPECT_EQ(readInstallerViewerLines(root.path("readme.txt").c_str()),
              (std::vector<std::string>{"one", " ", "two", " ", " ", "last"}));
    EXPECT_TRUE(readInstallerViewerLines(root.path("missing.txt").c_str()).empty());
}

// What is saved is the wrapped text and not the original: the carriage return leaves a line with
// one blank, the long line stays split in two, and the last line gets a line feed that the source
// file lacked.
TEST(InstallerViewerLines, SaveWritesTheShownLinesEndedByLineFeeds) {
    TempRoot root;
    TempRoot::writeFile(root.path("eula.txt"), "terms\r\n" + std::string(40, 'b') + " " + std::string(30, 'c'));
    VellTextFileViewer viewer(ovRect(0, 0, 580, 460), nullptr, "Software License Agreement",
                              readInstallerViewerLines(root.path("eula.txt").c_str()));
    std::string reason;
    ASSERT_EQ(viewer.writeLines(root.path("saved.txt").c_str(), reason), 0) << reason;
    EXPECT_EQ(TempRoot::readFile(root.path("saved.txt")),
              "terms\n \n" + std::string(40, 'b') + "\n " + std::string(30, 'c') + "\n");
}
