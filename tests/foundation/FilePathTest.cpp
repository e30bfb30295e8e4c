#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "foundation/FilePath.h"
#include "foundation/FolderOperations.h"
#include "KeywordTestSupport.h"

namespace fs = std::filesystem;

namespace {

FilePath pathOf(const char* text) {
    FilePath p;
    p.assign(text);
    return p;
}

} // namespace

TEST(FilePath, NormalisingSetterAndCut) {
    FilePath p;
    p.setNormalized("C:\\a\\b.txt");
    EXPECT_STREQ(p.text(), "C:/a/b.txt");
    const std::string long300(300, 'x');
    p.setNormalized(long300.c_str());
    EXPECT_EQ(std::string(p.text()), std::string(259, 'x'));
    p.assign("a\\b");
    EXPECT_STREQ(p.text(), "a\\b");
    EXPECT_TRUE(FilePath().isEmpty());
}

TEST(FilePath, AppendComponentJoinsWithOneSlash) {
    FilePath p = pathOf("C:/a/");
    p.appendComponent("x");
    EXPECT_STREQ(p.text(), "C:/a/x");
    FilePath empty;
    empty.appendComponent("x");
    EXPECT_STREQ(empty.text(), "x");
    FilePath q = pathOf("dir");
    q.appendComponent("sub\\file");
    EXPECT_STREQ(q.text(), "dir/sub/file");
    FilePath joined;
    EXPECT_TRUE(q.joinTo(joined, "more"));
    EXPECT_STREQ(joined.text(), "dir/sub/file/more");
    const std::string long300(300, 'y');
    q.appendComponent(long300.c_str());
    EXPECT_EQ(std::strlen(q.text()), 259u);
}

TEST(FilePath, AppendComponentToAFullLengthPathStaysInsideItsBuffers) {
    // A path of the full 259 characters and a component of 260 or more fill the joining buffer to its last
    // byte; the result is the first 259 characters of the joined text.
    const std::string full(259, 'p');
    for (size_t componentLength : {259u, 260u, 261u, 600u}) {
        FilePath p = pathOf(full.c_str());
        const std::string component(componentLength, 'c');
        p.appendComponent(component.c_str());
        EXPECT_EQ(std::string(p.text()), full) << componentLength;
    }
    FilePath almost = pathOf(std::string(258, 'p').c_str());
    almost.appendComponent(std::string(300, 'c').c_str());
    EXPECT_EQ(std::string(almost.text()), std::string(258, 'p') + "/");
}

TEST(FilePath, TakingNamesApart) {
    FilePath p = pathOf("C:/a/b");
    EXPECT_EQ(p.stripLastComponent(false), 4);
    EXPECT_STREQ(p.text(), "C:/a");
    p = pathOf("C:/a/b");
    EXPECT_EQ(p.stripLastComponent(true), 4);
    EXPECT_STREQ(p.text(), "C:/a/");
    p = pathOf("name");
    EXPECT_EQ(p.stripLastComponent(false), -1);
    EXPECT_STREQ(p.text(), "name");

    char four[4];
    EXPECT_STREQ(pathOf("C:/a/b.txt").fileName(four, sizeof four), "b.t");
    char whole[32];
    EXPECT_STREQ(pathOf("plain").fileName(whole, sizeof whole), "plain");

    FilePath parent;
    pathOf("C:/a/b.txt").parentDirectory(parent);
    EXPECT_STREQ(parent.text(), "C:/a");
    pathOf("nofolder").parentDirectory(parent);
    EXPECT_STREQ(parent.text(), "nofolder");

    FilePath r = pathOf("/x/y/old.tga");
    r.replaceFileName("new.png");
    EXPECT_STREQ(r.text(), "/x/y/new.png");
    r = pathOf("old");
    r.replaceFileName("new");
    EXPECT_STREQ(r.text(), "new");

    EXPECT_TRUE(pathOf("movie.mov").hasMovExtension());
    EXPECT_FALSE(pathOf("movie.MOV").hasMovExtension());
    EXPECT_FALSE(pathOf("mov").hasMovExtension());
    EXPECT_TRUE(pathOf("a").equals("a"));
    EXPECT_FALSE(pathOf("a").equals("A"));
}

TEST(FilePath, HostPathsFromOtherSystems) {
    struct Case {
        const char* stored;
        const char* expected;
    };
    const Case cases[] = {
        {"Disk:Art:logo.ai", "/Volumes/Disk/Art/logo.ai"},
        {"Disk:Art:logo.ai,12,40", "Disk/Art/logo.ai"},
        {"C:\\Art\\logo.ai", "C:/Art/logo.ai"},
        {"/usr/share/art.ai", "/usr/share/art.ai"},
        {",starts with a comma", ""},
        {"", ""},
        {"C:logo.ai", "C:logo.ai"},
        {"a,b,c", "a,b,c"},
        {"name,7,x", "name,7,x"},
    };
    for (const Case& c : cases) {
        FilePath p;
        p.set(c.stored, true);
        EXPECT_STREQ(p.text(), c.expected) << c.stored;
    }
    const std::string longColon = "Disk:" + std::string(400, 'z');
    FilePath p;
    p.convertHostPath(longColon.c_str());
    EXPECT_EQ(std::strlen(p.text()), 259u);
}

TEST(FilePathFiles, CreateMoveAndExist) {
    TemporaryFolder folder;
    FilePath base = pathOf(folder.path().c_str());
    EXPECT_TRUE(base.exists());
    EXPECT_TRUE(base.createDirectory("made"));
    EXPECT_FALSE(base.createDirectory("made")) << "it exists already";
    EXPECT_TRUE(fs::is_directory(folder.file("made")));

    writeWholeFile(folder.file("a.txt"), "A");
    writeWholeFile(folder.file("b.txt"), "B");
    FilePath a = pathOf(folder.file("a.txt").c_str());
    char target[260];
    std::snprintf(target, sizeof target, "%s", folder.file("b.txt").c_str());
    EXPECT_EQ(a.moveTo(target), -1) << "an existing target is never replaced";
    EXPECT_EQ(readWholeFile(folder.file("b.txt")), "B");
    std::snprintf(target, sizeof target, "%s\\made\\c.txt", folder.path().c_str());
    EXPECT_EQ(a.moveTo(target), 0);
    EXPECT_EQ(std::string(target), folder.file("made/c.txt"));
    EXPECT_EQ(readWholeFile(folder.file("made/c.txt")), "A");
    EXPECT_FALSE(a.exists());
}

TEST(FilePathFiles, RecursiveDeleteNeverFollowsLinksOutOfItsFolder) {
    TemporaryFolder folder;
    fs::create_directories(folder.file("outside/keep"));
    writeWholeFile(folder.file("outside/keep/precious.txt"), "keep me");
    fs::create_directories(folder.file("tree/sub/deeper"));
    writeWholeFile(folder.file("tree/file.txt"), "x");
    writeWholeFile(folder.file("tree/sub/deeper/file.txt"), "x");
    fs::create_directory_symlink(folder.file("outside"), folder.file("tree/sub/link-to-outside"));
    fs::create_symlink(folder.file("outside/keep/precious.txt"), folder.file("tree/file-link"));

    pathOf(folder.file("tree").c_str()).deleteFileOrTree();
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder.file("tree"))));
    EXPECT_EQ(readWholeFile(folder.file("outside/keep/precious.txt")), "keep me");

    // A link given as the thing to delete is removed itself.
    fs::create_directory_symlink(folder.file("outside"), folder.file("top-link"));
    pathOf(folder.file("top-link").c_str()).deleteFileOrTree();
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder.file("top-link"))));
    EXPECT_TRUE(fs::exists(folder.file("outside/keep/precious.txt")));
    EXPECT_EQ(pathOf(folder.file("missing").c_str()).deleteFileOrTree(), 0);
}

TEST(FilePathFiles, DeleteFolderContentsKeepsTheFolder) {
    TemporaryFolder folder;
    fs::create_directories(folder.file("box/a/b"));
    writeWholeFile(folder.file("box/a/b/f"), "x");
    writeWholeFile(folder.file("box/g"), "x");
    deleteFolderContents(folder.file("box").c_str());
    EXPECT_TRUE(fs::is_directory(folder.file("box")));
    EXPECT_TRUE(fs::is_empty(folder.file("box")));
    deleteFolderContents(folder.file("missing").c_str());
}

TEST(FilePathFiles, DirectoryEntriesAreListedOneByOne) {
    TemporaryFolder folder;
    writeWholeFile(folder.file("one"), "");
    writeWholeFile(folder.file("two"), "");
    std::set<std::string> seen;
    bool found = false;
    for (int n = 1;; ++n) {
        char* path = directoryEntryPath(folder.path().c_str(), n, &found);
        if (!path) break;
        seen.insert(path);
        delete[] path;
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(seen,
              (std::set<std::string>{folder.file("."), folder.file(".."), folder.file("one"), folder.file("two")}));
    EXPECT_EQ(directoryEntryPath(folder.file("missing").c_str(), 1, &found), nullptr);
    EXPECT_FALSE(found);
}

TEST(FilePathFiles, PermanentRecycleDeletes) {
    TemporaryFolder folder;
    fs::create_directories(folder.file("gone/inner"));
    EXPECT_TRUE(moveToRecycleBin(folder.file("gone").c_str(), true));
    EXPECT_FALSE(fs::exists(folder.file("gone")));
    EXPECT_FALSE(moveToRecycleBin(folder.file("gone").c_str(), true));
}
