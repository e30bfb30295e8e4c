// Saves through the standard-stream and compiled-in-text streams replace their files only when complete.
#include "foundation/AFileIO.h"
#include "foundation/CommandEnabler.h"
#include "foundation/FileReplacement.h"
#include "foundation/StringsIO.h"
#include "foundation/TerminalIO.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The process id keeps test runs that go on at the same time from sharing files in /tmp.
std::string tempPath(const char* stem) {
    return std::string("/tmp/") + stem + std::to_string(::getpid());
}

void writeFile(const std::string& path, const std::string& text) {
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the next line reads it.
    std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened gives an empty text, the same as an empty file.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Whether any file of /tmp begins with the name of `path` followed by ".tmp".
bool temporaryLeftBeside(const std::string& path) {
    // For "/tmp/replacing77" this is "replacing77.tmp". Just /tmp is searched, so the path has to
    // lie there.
    const std::string prefix = path.substr(path.rfind('/') + 1) + ".tmp";
    bool found = false;
    if (DIR* folder = ::opendir("/tmp")) {
        while (dirent* entry = ::readdir(folder)) found = found || std::string(entry->d_name).rfind(prefix, 0) == 0;
        ::closedir(folder);
    }
    return found;
}

// The smallest object that can stand at the root of a stream: it has no keywords and writes no
// body, so the files hold what the test writes and what the stream adds.
class Nothing : public CommandEnabler {
public:
    int writeBody(CommandIO*) override { return 0; }
    NameTable* keywordTable() override { return nullptr; }
    const char* className() const override { return "Nothing"; }
};

} // namespace

TEST(ReplacingStream, TheOldFileStaysUntilTheNewOneIsComplete) {
    const std::string path = tempPath("replacing");
    writeFile(path, "old text\n");
    ReplacingStream stream;
    FILE* file = stream.open(path.c_str());
    ASSERT_NE(file, nullptr);
    std::fputs("new text\n", file);
    // Opening must not have emptied the target: until close the old text is what others read.
    EXPECT_EQ(readFile(path), "old text\n");
    EXPECT_EQ(stream.close(), 0);
    EXPECT_EQ(readFile(path), "new text\n");
    std::remove(path.c_str());
}

TEST(ReplacingStream, AFailedWriteLeavesTheOldFileAndNoTemporary) {
    const std::string path = tempPath("replacingFailed");
    writeFile(path, "old text\n");
    ReplacingStream stream;
    FILE* file = stream.open(path.c_str());
    ASSERT_NE(file, nullptr);
    std::fputs("half", file);
    std::fgetc(file); // reading a write-only stream sets its error flag, as a full disk would
    // The result of close is the one place where the caller learns that the save failed, so it
    // must not be ignored.
    EXPECT_EQ(stream.close(), -1);
    EXPECT_EQ(readFile(path), "old text\n");
    EXPECT_FALSE(temporaryLeftBeside(path));
    std::remove(path.c_str());
}

TEST(ReplacingStream, AFolderOrAMissingFolderIsRefused) {
    ReplacingStream stream;
    // An existing folder and a path whose folder is missing are both refused at open, before
    // anything is written.
    EXPECT_EQ(stream.open("/tmp"), nullptr);
    EXPECT_EQ(stream.open("/nonexistent-folder/file.txt"), nullptr);
    // After a refused open there is nothing to finish, so close has nothing to report.
    EXPECT_EQ(stream.close(), 0);
}

TEST(NamedStreamOutputs, ReplaceTheirFilesWhenTheStreamEnds) {
    const std::string terminalPath = tempPath("terminalOut");
    const std::string stringsPath = tempPath("stringsOut");
    writeFile(terminalPath, "previous\n");
    writeFile(stringsPath, "previous\n");
    Nothing root;
    {
        // Neither stream is closed by hand: the end of this block destroys them, and that is what
        // puts the new files in place. The checks inside the block must therefore still find the
        // previous text.
        TerminalIO terminal(&root);
        StringsIO strings(&root);
        ASSERT_EQ(terminal.openOutput(terminalPath.c_str()), 0);
        ASSERT_EQ(strings.openOutput(stringsPath.c_str()), 0);
        terminal.writeFormattedLine("line %d\n", 1);
        strings.writeFormattedLine("line %d\n", 2);
        EXPECT_EQ(readFile(terminalPath), "previous\n");
        EXPECT_EQ(readFile(stringsPath), "previous\n");
    }
    // One space of indentation for the root object on the stack.
    EXPECT_EQ(readFile(terminalPath), " line 1\n");
    // The same line becomes a quoted string with a trailing comma, ready to stand in a C array;
    // its line feed comes after the comma, not inside the quotes.
    EXPECT_EQ(readFile(stringsPath), " \"line 2\",\n");
    std::remove(terminalPath.c_str());
    std::remove(stringsPath.c_str());
}

namespace {

// Saves one line through each keyword saver that takes a path, as a program would.
struct NamedSaver {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*save)(const std::string& path);
};

// The file stream is closed explicitly and its result checked; the other two finish when the
// stream object is destroyed at the end of the lambda.
const NamedSaver namedSavers[] = {
    {"file stream",
     [](const std::string& path) {
         // Declared before the stream, so it is destroyed after it: the stream keeps a root for as
         // long as it may still write.
         Nothing root;
         AFileIO io(&root, false);
         ASSERT_EQ(io.openOutput(path.c_str()), 0);
         io.writeFormattedLine("saved\n");
         EXPECT_EQ(io.closeOutput(), 0);
     }},
    {"terminal stream",
     [](const std::string& path) {
         Nothing root;
         TerminalIO io(&root);
         ASSERT_EQ(io.openOutput(path.c_str()), 0);
         io.writeFormattedLine("saved\n");
     }},
    {"compiled-in text stream",
     [](const std::string& path) {
         Nothing root;
         StringsIO io(&root);
         ASSERT_EQ(io.openOutput(path.c_str()), 0);
         io.writeFormattedLine("saved\n");
     }},
};

} // namespace

TEST(EverySaver, ReplacesTheFileALinkNamesAndKeepsItsMode) {
    for (const NamedSaver& saver : namedSavers) {
        // The savers share one folder name, so each round has to remove the folder at its end;
        // otherwise creating the links again would fail.
        const std::string folder = tempPath("everySaver");
        std::filesystem::create_directories(folder + "/real");
        writeFile(folder + "/real/file.txt", "old\n");
        ::chmod((folder + "/real/file.txt").c_str(), 0604);
        // The target is relative and is resolved from the folder of the link, not from the working
        // directory. A saver that replaced the link instead of the file behind it would fail the
        // is_symlink check.
        std::filesystem::create_symlink("real/file.txt", folder + "/link.txt");
        saver.save(folder + "/link.txt");
        EXPECT_TRUE(std::filesystem::is_symlink(folder + "/link.txt")) << saver.name;
        // Searched for, not compared, because the streams put different indentation and quotes
        // around the word.
        EXPECT_NE(readFile(folder + "/real/file.txt").find("saved"), std::string::npos) << saver.name;
        struct stat info;
        ASSERT_EQ(::stat((folder + "/real/file.txt").c_str(), &info), 0);
        // The mask drops the file type bits and keeps the permissions. 0604 is not what a usual
        // umask gives (022 makes 0644), so it must have been carried over from the old file.
        EXPECT_EQ(info.st_mode & 07777, 0604u) << saver.name;

        // A dangling link is followed: the file it names is created, the link stays.
        std::filesystem::create_symlink("real/new.txt", folder + "/dangling.txt");
        saver.save(folder + "/dangling.txt");
        EXPECT_TRUE(std::filesystem::is_symlink(folder + "/dangling.txt")) << saver.name;
        EXPECT_NE(readFile(folder + "/real/new.txt").find("saved"), std::string::npos) << saver.name;
        // Exactly file.txt and new.txt: a temporary file would have to lie beside the real file,
        // not beside the link.
        EXPECT_EQ(
            std::distance(std::filesystem::directory_iterator(folder + "/real"), std::filesystem::directory_iterator()),
            2)
            << saver.name << ": no temporary file stays behind";
        std::filesystem::remove_all(folder);
    }
}
