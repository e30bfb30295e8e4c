// Tests of copyFolderTree: hostile names, deep trees, links and loops, and failures named in the report.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "platform/sys/FolderTreeCopy.h"
#include "tests/platform/sys/TempHome.h"

namespace fs = std::filesystem;

namespace {

// Every entry below a folder (files as "f name", folders as "d name", links as "l name"), relative to it.
std::set<std::string> entriesBelow(const std::string& folder) {
    std::set<std::string> entries;
    // The iterator does not follow links to folders by default, so a loop of links cannot trap the
    // walk. It throws when the folder is missing, so a test that expects an empty set also needs
    // the target folder to exist.
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
        // The link test must come first, because is_directory looks through a link and would list
        // a link to a folder as "d". Whatever is neither link nor folder counts as "f", a socket
        // included.
        const char kind = it->is_symlink() ? 'l' : it->is_directory() ? 'd' : 'f';
        entries.insert(std::string(1, kind) + " " + fs::relative(it->path(), folder).string());
    }
    return entries;
}

} // namespace

TEST(FolderTreeCopy, HostileNamesArriveByteForByte) {
    TempHome home;
    const std::string source = home.path() + "/source";
    // The last name is 255 bytes long, the longest a usual Linux file system takes, so a copy that
    // put a suffix on it for a temporary file would fail here.
    const std::string names[] = {
        "plain.ai",  "with space.ai",       "-starts-with-dash",  "quote\"and'apostrophe",
        "new\nline", "back\\slash",         "ünïcödé ⟨edges⟩.ai", "$(touch pwned)",
        "*glob?[x]", std::string(255, 'n'),
    };
    // Each file holds its own name as text, so contents swapped between two files would show as
    // well as a wrong name.
    for (const std::string& name : names) TempHome::writeFile(source + "/" + name, "edge " + name);
    TempHome::writeFile(source + "/.hidden/inner", "inner");
    FolderCopyReport report;
    ASSERT_TRUE(copyFolderTree(source, home.path() + "/target", report));
    EXPECT_TRUE(report.failures.empty());
    // Ten names and .hidden/inner make 11; the folder .hidden itself is not counted.
    EXPECT_EQ(report.filesCopied, static_cast<int>(std::size(names)) + 1);
    EXPECT_EQ(entriesBelow(home.path() + "/target"), entriesBelow(source));
    for (const std::string& name : names) {
        EXPECT_EQ(TempHome::readFile(home.path() + "/target/" + name), "edge " + name) << name;
    }
    EXPECT_FALSE(fs::exists(home.path() + "/pwned"));
}

TEST(FolderTreeCopy, DeepTreeBeyondOldPathLimits) {
    TempHome home;
    std::string relative;
    // Each level adds 28 bytes, or 29 once the number has two digits: 10 * 28 + 30 * 29 = 1150
    // bytes. The leading slash lets the result follow "/source" directly.
    for (int depth = 0; depth < 40; ++depth) relative += "/level " + std::to_string(depth) + std::string(20, 'x');
    ASSERT_GT(relative.size(), 1024u);
    TempHome::writeFile(home.path() + "/source" + relative + "/bottom.ai", "deep");
    FolderCopyReport report;
    ASSERT_TRUE(copyFolderTree(home.path() + "/source", home.path() + "/target", report));
    EXPECT_EQ(TempHome::readFile(home.path() + "/target" + relative + "/bottom.ai"), "deep");
}

TEST(FolderTreeCopy, LinksAndLoops) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; all they need
        // comes in through the two folders.
        void (*arrange)(const std::string& source, const std::string& outside);
        std::set<std::string> copied;
        // The expected number of reported entries; zero also means that copyFolderTree must return
        // true.
        int failures;
    };
    const Case cases[] = {
        {"a link to a file is copied as the file",
         [](const std::string& source, const std::string& outside) {
             TempHome::writeFile(outside + "/real.ai", "real");
             fs::create_symlink(outside + "/real.ai", source + "/linked.ai");
         },
         {"f linked.ai"},
         0},
        {"a link to a folder outside is not entered",
         [](const std::string& source, const std::string& outside) {
             TempHome::writeFile(outside + "/secret", "secret");
             // The expected set is empty and so is the report: a link to a folder is left out
             // without counting as a failure.
             fs::create_directory_symlink(outside, source + "/out");
         },
         {},
         0},
        {"a link back up the tree ends",
         [](const std::string& source, const std::string&) {
             TempHome::writeFile(source + "/a/b.ai", "b");
             // Following either link would never end: a/up leads back to the source and a/self to
             // its own folder. Both must be missing from the copy, with no failure reported.
             fs::create_directory_symlink(source, source + "/a/up");
             fs::create_directory_symlink(source + "/a", source + "/a/self");
         },
         {"d a", "f a/b.ai"},
         0},
        {"a dangling link is reported",
         [](const std::string& source, const std::string& outside) {
             TempHome::writeFile(source + "/kept.ai", "kept");
             // Nothing creates outside/gone, so the link has no file to copy. The neighbouring
             // kept.ai must still arrive, which shows that one failure does not end the walk.
             fs::create_symlink(outside + "/gone", source + "/dangling");
         },
         {"f kept.ai"},
         1},
    };
    for (const Case& c : cases) {
        TempHome home;
        const std::string source = home.path() + "/source", outside = home.path() + "/outside";
        // Both folders must exist before arrange runs, since making a link does not create the
        // folder that holds it.
        fs::create_directories(source);
        fs::create_directories(outside);
        c.arrange(source, outside);
        FolderCopyReport report;
        EXPECT_EQ(copyFolderTree(source, home.path() + "/target", report), c.failures == 0) << c.what;
        EXPECT_EQ(static_cast<int>(report.failures.size()), c.failures) << c.what;
        EXPECT_EQ(entriesBelow(home.path() + "/target"), c.copied) << c.what;
    }
}

TEST(FolderTreeCopy, ATargetInsideTheSourceIsNotCopiedIntoItself) {
    TempHome home;
    const std::string source = home.path() + "/source";
    TempHome::writeFile(source + "/one.ai", "1");
    TempHome::writeFile(source + "/sub/two.ai", "2");
    FolderCopyReport report;
    // The target is created below a folder that is itself being copied. A walk that entered it
    // would meet its own output, so sub/copy must be absent from the result while sub/two.ai is
    // still copied.
    ASSERT_TRUE(copyFolderTree(source, source + "/sub/copy", report));
    EXPECT_EQ(entriesBelow(source + "/sub/copy"), (std::set<std::string>{"f one.ai", "d sub", "f sub/two.ai"}));
    FolderCopyReport self;
    EXPECT_FALSE(copyFolderTree(source, source, self));
    // The report is reused here because only the return value matters in these two calls.
    EXPECT_FALSE(copyFolderTree(home.path() + "/missing", home.path() + "/target", self));
    // A missing source must be refused before the target folder is created.
    EXPECT_FALSE(fs::exists(home.path() + "/target"));
}

TEST(FolderTreeCopy, AnEntryThatCannotBeReadIsReportedAndAnOldCopyStaysWhole) {
    TempHome home;
    const std::string source = home.path() + "/source", target = home.path() + "/target";
    TempHome::writeFile(source + "/open.ai", "new");
    // The old file has the same name as the socket made below, so a copy that emptied or removed
    // the target before reading the source would lose it.
    TempHome::writeFile(target + "/socket.ai", "old");
    // A socket has a name in the folder but no bytes to read, whoever asks.
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = source + "/socket.ai";
    // Strictly less leaves room for the closing zero: copy() adds none, but the address was zeroed
    // when it was declared.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    // Binding is what creates the entry in the source folder; no listen call is needed for that.
    ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    FolderCopyReport report;
    EXPECT_FALSE(copyFolderTree(source, target, report));
    // Closing does not remove the socket's name from the folder; it goes when TempHome clears the
    // tree.
    close(listener);
    EXPECT_EQ(report.failures, std::vector<std::string>{socketPath});
    EXPECT_EQ(report.filesCopied, 1);
    EXPECT_EQ(TempHome::readFile(target + "/socket.ai"), "old");
    EXPECT_EQ(TempHome::readFile(target + "/open.ai"), "new");
    // The exact set also shows that the failed copy left no partial or temporary file in the
    // target.
    EXPECT_EQ(entriesBelow(target), (std::set<std::string>{"f open.ai", "f socket.ai"}));
}

TEST(FolderTreeCopy, DotEntriesStayBehindWhenAsked) {
    TempHome home;
    const std::string source = home.path() + "/source";
    TempHome::writeFile(source + "/shown.txt", "shown");
    TempHome::writeFile(source + "/.hidden.txt", "hidden");
    // HEAD has no dot of its own, so it stays behind only if the whole .git folder is skipped. The
    // entry in sub checks that the rule holds below the top level too.
    TempHome::writeFile(source + "/.git/HEAD", "ref");
    TempHome::writeFile(source + "/sub/.also-hidden", "hidden");
    TempHome::writeFile(source + "/sub/kept", "kept");
    FolderCopyReport report;
    ASSERT_TRUE(copyFolderTree(source, home.path() + "/target", report, {.skipDotEntries = true}));
    EXPECT_EQ(entriesBelow(home.path() + "/target"), (std::set<std::string>{"f shown.txt", "d sub", "f sub/kept"}));
    EXPECT_EQ(report.filesCopied, 2);
}
