// The steps shared by every save: which file a path replaces, the temporary file's mode, and the order in which
// the new content reaches the disk.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/sys/ReplacingSave.h"

namespace fs = std::filesystem;

namespace {

// What this program asked of the disk, in order: "sync file", "sync folder", "rename".
std::vector<std::string> diskSteps;

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SaveFolder {
public:
    SaveFolder() {
        char pattern[] = "/tmp/kinemora-save-XXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~SaveFolder() { fs::remove_all(path_); }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    int entries() const {
        return static_cast<int>(std::distance(fs::directory_iterator(path_), fs::directory_iterator()));
    }

private:
    std::string path_;
};

mode_t modeOf(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

std::string save(const std::string& path, const std::string& text) {
    const std::string target = resolveSaveTarget(path.c_str());
    if (target.empty()) return "refused";
    std::string temporary;
    const int descriptor = createSaveTemporary(target, &temporary);
    if (descriptor < 0) return "no temporary";
    const bool written = ::write(descriptor, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(descriptor);
    if (!written) return "not written";
    return finishSave(temporary, target) == 0 ? "saved" : "not finished";
}

} // namespace

// This program's own fsync and rename record each call before doing it, so the tests see the order of the steps.
extern "C" int fsync(int descriptor) {
    struct stat info;
    if (::fstat(descriptor, &info) == 0) diskSteps.push_back(S_ISDIR(info.st_mode) ? "sync folder" : "sync file");
    return static_cast<int>(::syscall(SYS_fsync, descriptor));
}

extern "C" int rename(const char* from, const char* to) {
    diskSteps.push_back("rename");
    return static_cast<int>(::syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, 0));
}

TEST(ReplacingSave, TheTemporaryFileReachesTheDiskBeforeTheRenameAndTheFolderAfter) {
    SaveFolder folder;
    const std::string path = folder.file("durable.txt");
    std::ofstream(path) << "old";
    diskSteps.clear();
    EXPECT_EQ(save(path, "new"), "saved");
    EXPECT_EQ(diskSteps, (std::vector<std::string>{"sync file", "rename", "sync folder"}));
    EXPECT_EQ(fileText(path), "new");
    EXPECT_EQ(folder.entries(), 1);
}

TEST(ReplacingSave, TheNewFileHasTheReplacedModeOrTheUmaskMode) {
    SaveFolder folder;
    const mode_t savedMask = ::umask(027);
    EXPECT_EQ(save(folder.file("fresh.txt"), "x"), "saved");
    EXPECT_EQ(modeOf(folder.file("fresh.txt")), 0640u);
    ::umask(savedMask);
    const std::string kept = folder.file("kept.txt");
    std::ofstream(kept) << "old";
    ::chmod(kept.c_str(), 0604);
    EXPECT_EQ(save(kept, "new"), "saved");
    EXPECT_EQ(modeOf(kept), 0604u);
    if (::geteuid() == 0) {
        // Ownership is kept where the saving user may give it.
        ASSERT_EQ(::chown(kept.c_str(), 4242, 4343), 0);
        EXPECT_EQ(save(kept, "newer"), "saved");
        struct stat info;
        ASSERT_EQ(::stat(kept.c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, 4242u);
        EXPECT_EQ(info.st_gid, 4343u);
    }
}

TEST(ReplacingSave, LinksAreFollowedToTheFileTheyName) {
    SaveFolder folder;
    fs::create_directory(folder.file("a"));
    fs::create_directory(folder.file("b"));
    std::ofstream(folder.file("b/real.txt")) << "old";
    fs::create_symlink("../b/real.txt", folder.file("a/middle"));
    fs::create_symlink("a/middle", folder.file("first"));
    EXPECT_EQ(resolveSaveTarget(folder.file("first").c_str()), folder.file("a/../b/real.txt"));
    EXPECT_EQ(save(folder.file("first"), "new"), "saved");
    EXPECT_EQ(fileText(folder.file("b/real.txt")), "new");
    EXPECT_TRUE(fs::is_symlink(folder.file("first")));
    EXPECT_TRUE(fs::is_symlink(folder.file("a/middle")));

    // A dangling link is followed as opening it for writing would: the file it names is created.
    fs::create_symlink(folder.file("b/later.txt"), folder.file("dangling"));
    EXPECT_EQ(save(folder.file("dangling"), "created"), "saved");
    EXPECT_EQ(fileText(folder.file("b/later.txt")), "created");
    EXPECT_TRUE(fs::is_symlink(folder.file("dangling")));

    // A loop of links names no file.
    fs::create_symlink("loop2", folder.file("loop1"));
    fs::create_symlink("loop1", folder.file("loop2"));
    EXPECT_EQ(save(folder.file("loop1"), "x"), "refused");
    EXPECT_EQ(resolveSaveTarget(""), "");
    EXPECT_EQ(resolveSaveTarget("plain-name"), "plain-name");
}

TEST(ReplacingSave, ALinkInASharedStickyFolderIsFollowedOnlyWhenItsOwnerMayBeTrusted) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the link to another user";
    SaveFolder folder;
    const std::string shared = folder.file("shared");
    fs::create_directory(shared);
    ::chmod(shared.c_str(), 01777);
    std::ofstream(folder.file("victim")) << "not yours";
    fs::create_symlink(folder.file("victim"), shared + "/planted");
    ASSERT_EQ(::lchown((shared + "/planted").c_str(), 4242, 4242), 0);
    EXPECT_EQ(save(shared + "/planted", "overwritten"), "refused");
    EXPECT_EQ(fileText(folder.file("victim")), "not yours");

    // The saving user's own link, or one owned by the folder's owner, is followed.
    fs::create_symlink(folder.file("victim"), shared + "/own");
    EXPECT_EQ(save(shared + "/own", "mine"), "saved");
    EXPECT_EQ(fileText(folder.file("victim")), "mine");
    ::chown(shared.c_str(), 4242, 4242);
    EXPECT_EQ(save(shared + "/planted", "folder owner's"), "saved");
}

// A save killed half-way leaves its temporary file: the next save removes those whose process is gone, and
// leaves those of a running process and every other file.
TEST(ReplacingSave, TheNextSaveRemovesTemporariesOfProcessesThatAreGone) {
    SaveFolder folder;
    const std::string target = folder.file("title.ova");
    // A child that ends at once gives a process number that is surely gone.
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    int status = 0;
    ASSERT_EQ(waitpid(gone, &status, 0), gone);
    const std::string stale = target + ".tmp" + std::to_string(gone) + "-0";
    const std::string running = target + ".tmp" + std::to_string(getppid()) + "-3";
    const std::string others[] = {running, target + ".tmp" + std::to_string(gone) + "-x",
                                  folder.file("other.ova.tmp" + std::to_string(gone) + "-0"), target + ".tmpnotes"};
    std::ofstream(stale) << std::string(4096, 'x');
    for (const std::string& other : others) std::ofstream(other) << "kept";
    EXPECT_EQ(save(target, "new"), "saved");
    EXPECT_FALSE(fs::exists(stale));
    for (const std::string& other : others) EXPECT_EQ(fileText(other), "kept") << other;
    EXPECT_EQ(fileText(target), "new");
}
