// Tests of FilePath: normalising setter and cut; append component joins with one slash.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "foundation/FilePath.h"
#include "foundation/FolderOperations.h"
#include "KeywordTestSupport.h"

namespace fs = std::filesystem;

namespace {

// Goes through assign, which stores the text as it is. Backslashes therefore survive here, while
// setNormalized would turn them into slashes.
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
    // Paths as long as Linux takes are kept whole; longer text is cut there.
    const std::string longest(FilePath::maxLength, 'x');
    p.setNormalized(longest.c_str());
    EXPECT_EQ(std::string(p.text()), longest);
    // 41 characters over the limit must give the same path as the longest one allowed, without a
    // failure being reported.
    const std::string tooLong(FilePath::maxLength + 41, 'x');
    p.setNormalized(tooLong.c_str());
    EXPECT_EQ(std::string(p.text()), longest);
    // 328 characters, with the backslash near the end, so the slashes have to be turned beyond
    // position 255 as well.
    const std::string past255 = "/" + std::string(120, 'a') + "/" + std::string(200, 'b') + "\\c.png";
    p.setNormalized(past255.c_str());
    EXPECT_EQ(std::string(p.text()), "/" + std::string(120, 'a') + "/" + std::string(200, 'b') + "/c.png");
    p.assign("a\\b");
    EXPECT_STREQ(p.text(), "a\\b");
    EXPECT_TRUE(FilePath().isEmpty());
}

TEST(FilePath, AppendComponentJoinsWithOneSlash) {
    // The slash already at the end is used and no second one is added.
    FilePath p = pathOf("C:/a/");
    p.appendComponent("x");
    EXPECT_STREQ(p.text(), "C:/a/x");
    // An empty path gets no slash in front, since that would turn a relative name into an absolute
    // path.
    FilePath empty;
    empty.appendComponent("x");
    EXPECT_STREQ(empty.text(), "x");
    FilePath q = pathOf("dir");
    // The component is normalised while it is joined, although the path itself came in through
    // assign.
    q.appendComponent("sub\\file");
    EXPECT_STREQ(q.text(), "dir/sub/file");
    FilePath joined;
    EXPECT_TRUE(q.joinTo(joined, "more"));
    EXPECT_STREQ(joined.text(), "dir/sub/file/more");
    const std::string tooLong(FilePath::maxLength + 41, 'y');
    // "dir/sub/file" and a slash take 13 characters; the component fills the rest and is cut at
    // maxLength.
    q.appendComponent(tooLong.c_str());
    EXPECT_EQ(std::strlen(q.text()), size_t(FilePath::maxLength));
}

TEST(FilePath, AppendComponentToAFullLengthPathStaysInsideItsBuffers) {
    // A path of the full length and a component as long or longer fill the joining buffer to its last byte;
    // the result is the first maxLength characters of the joined text.
    const size_t most = FilePath::maxLength;
    const std::string full(most, 'p');
    // The sizes lie on and just past the limit, where a joining buffer that is one byte short
    // would be overrun, and then far beyond it.
    for (size_t componentLength : {most, most + 1, most + 2, 2 * most + 80}) {
        FilePath p = pathOf(full.c_str());
        const std::string component(componentLength, 'c');
        p.appendComponent(component.c_str());
        EXPECT_EQ(std::string(p.text()), full) << componentLength;
    }
    // With one place left the slash takes it and nothing of the component fits, so the result ends
    // in a slash.
    FilePath almost = pathOf(std::string(most - 1, 'p').c_str());
    almost.appendComponent(std::string(most + 41, 'c').c_str());
    EXPECT_EQ(std::string(almost.text()), std::string(most - 1, 'p') + "/");
}

TEST(FilePath, TakingNamesApart) {
    FilePath p = pathOf("C:/a/b");
    // The answer is the index of the slash that was found: in "C:/a/b" it is 4. The argument
    // decides whether that slash stays, and the index is the same both ways.
    EXPECT_EQ(p.stripLastComponent(false), 4);
    EXPECT_STREQ(p.text(), "C:/a");
    p = pathOf("C:/a/b");
    EXPECT_EQ(p.stripLastComponent(true), 4);
    EXPECT_STREQ(p.text(), "C:/a/");
    p = pathOf("name");
    // Without a slash there is nothing to strip: the answer is -1 and the text is left alone.
    EXPECT_EQ(p.stripLastComponent(false), -1);
    EXPECT_STREQ(p.text(), "name");

    char four[4];
    // Four bytes hold three characters and the terminator, so "b.txt" is cut to "b.t".
    EXPECT_STREQ(pathOf("C:/a/b.txt").fileName(four, sizeof four), "b.t");
    char whole[32];
    EXPECT_STREQ(pathOf("plain").fileName(whole, sizeof whole), "plain");

    FilePath parent;
    pathOf("C:/a/b.txt").parentDirectory(parent);
    EXPECT_STREQ(parent.text(), "C:/a");
    // A path without a folder gives itself as its parent, not an empty text. A caller that walks
    // upwards must stop when nothing changes any more.
    pathOf("nofolder").parentDirectory(parent);
    EXPECT_STREQ(parent.text(), "nofolder");

    FilePath r = pathOf("/x/y/old.tga");
    r.replaceFileName("new.png");
    EXPECT_STREQ(r.text(), "/x/y/new.png");
    // Without a slash the whole path counts as the file name and is replaced.
    r = pathOf("old");
    r.replaceFileName("new");
    EXPECT_STREQ(r.text(), "new");

    EXPECT_TRUE(pathOf("movie.mov").hasMovExtension());
    // The comparison minds the case, and the dot is required, so a file simply called "mov" does
    // not match.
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
    // Colon-separated paths become slash paths under /Volumes, but the one with the ",12,40" tail
    // loses the tail and gets no /Volumes. Two commas alone do not cause a cut, since "a,b,c" and
    // "name,7,x" come through whole, while a comma at the very start leaves an empty path.
    // "C:logo.ai" keeps its colon.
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
    // The converted text is longer than a path can be, so the conversion has to respect the limit
    // on its own, not just the plain setters.
    const std::string longColon = "Disk:" + std::string(FilePath::maxLength + 140, 'z');
    FilePath p;
    p.convertHostPath(longColon.c_str());
    EXPECT_EQ(std::strlen(p.text()), size_t(FilePath::maxLength));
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
    // Must be a writable array: moveTo changes the target text to forward slashes, which is
    // checked after the second move.
    char target[260];
    std::snprintf(target, sizeof target, "%s", folder.file("b.txt").c_str());
    // The refusal must leave both files in place: "B" is read back at once, and the later move of
    // a.txt shows that the source is still there.
    EXPECT_EQ(a.moveTo(target), -1) << "an existing target is never replaced";
    EXPECT_EQ(readWholeFile(folder.file("b.txt")), "B");
    std::snprintf(target, sizeof target, "%s\\made\\c.txt", folder.path().c_str());
    EXPECT_EQ(a.moveTo(target), 0);
    EXPECT_EQ(std::string(target), folder.file("made/c.txt"));
    EXPECT_EQ(readWholeFile(folder.file("made/c.txt")), "A");
    // The object goes on naming the old place after the move, so the path it holds no longer
    // exists.
    EXPECT_FALSE(a.exists());
}

TEST(FilePathFiles, RecursiveDeleteNeverFollowsLinksOutOfItsFolder) {
    TemporaryFolder folder;
    fs::create_directories(folder.file("outside/keep"));
    writeWholeFile(folder.file("outside/keep/precious.txt"), "keep me");
    fs::create_directories(folder.file("tree/sub/deeper"));
    writeWholeFile(folder.file("tree/file.txt"), "x");
    writeWholeFile(folder.file("tree/sub/deeper/file.txt"), "x");
    // This link sits inside the tree and points out of it. A recursive delete that entered it
    // would reach precious.txt; removing the link itself is the right step.
    fs::create_directory_symlink(folder.file("outside"), folder.file("tree/sub/link-to-outside"));
    fs::create_symlink(folder.file("outside/keep/precious.txt"), folder.file("tree/file-link"));

    pathOf(folder.file("tree").c_str()).deleteFileOrTree();
    // symlink_status looks at the entry itself. A plain exists follows links and would report a
    // leftover dangling link as gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder.file("tree"))));
    EXPECT_EQ(readWholeFile(folder.file("outside/keep/precious.txt")), "keep me");

    // A link given as the thing to delete is removed itself.
    fs::create_directory_symlink(folder.file("outside"), folder.file("top-link"));
    pathOf(folder.file("top-link").c_str()).deleteFileOrTree();
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder.file("top-link"))));
    EXPECT_TRUE(fs::exists(folder.file("outside/keep/precious.txt")));
    // Deleting something that is not there counts as success.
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
    // A missing folder must simply be put up with; the call has no result to check.
    deleteFolderContents(folder.file("missing").c_str());
}

TEST(FilePathFiles, DirectoryEntriesAreListedOneByOne) {
    TemporaryFolder folder;
    writeWholeFile(folder.file("one"), "");
    writeWholeFile(folder.file("two"), "");
    std::set<std::string> seen;
    bool found = false;
    // Entries are numbered from 1 and a null pointer ends the listing. Each path is allocated with
    // new[] and belongs to the caller, hence the delete[] in the loop.
    for (int n = 1;; ++n) {
        char* path = directoryEntryPath(folder.path().c_str(), n, &found);
        if (!path) break;
        seen.insert(path);
        delete[] path;
    }
    // Still true after the listing ran out, so the flag tells the two null answers apart: true
    // means no more entries, false means the folder itself was not found.
    EXPECT_TRUE(found);
    // Compared as a set because a directory has no fixed order. The entries "." and ".." are
    // listed too, so a caller that walks down the tree has to skip them.
    EXPECT_EQ(seen,
              (std::set<std::string>{folder.file("."), folder.file(".."), folder.file("one"), folder.file("two")}));
    EXPECT_EQ(directoryEntryPath(folder.file("missing").c_str(), 1, &found), nullptr);
    EXPECT_FALSE(found);
}

TEST(FilePathFiles, PermanentRecycleDeletes) {
    TemporaryFolder folder;
    fs::create_directories(folder.file("gone/inner"));
    // True asks for deletion instead of the recycle bin, and a folder goes with its contents. The
    // same call on a path that is gone answers false.
    EXPECT_TRUE(moveToRecycleBin(folder.file("gone").c_str(), true));
    EXPECT_FALSE(fs::exists(folder.file("gone")));
    EXPECT_FALSE(moveToRecycleBin(folder.file("gone").c_str(), true));
}
