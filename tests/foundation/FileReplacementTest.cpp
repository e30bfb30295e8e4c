// Saves through the standard-stream and compiled-in-text streams replace their files only when complete.
#include "foundation/CommandEnabler.h"
#include "foundation/FileReplacement.h"
#include "foundation/StringsIO.h"
#include "foundation/TerminalIO.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <dirent.h>
#include <unistd.h>

namespace {

std::string tempPath(const char* stem)
{
    return std::string("/tmp/") + stem + std::to_string(::getpid());
}

void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Whether any file of /tmp begins with the name of `path` followed by ".tmp".
bool temporaryLeftBeside(const std::string& path)
{
    const std::string prefix = path.substr(path.rfind('/') + 1) + ".tmp";
    bool found = false;
    if (DIR* folder = ::opendir("/tmp")) {
        while (dirent* entry = ::readdir(folder))
            found = found || std::string(entry->d_name).rfind(prefix, 0) == 0;
        ::closedir(folder);
    }
    return found;
}

class Nothing : public CommandEnabler {
public:
    int writeBody(CommandIO*) override { return 0; }
    NameTable* keywordTable() override { return nullptr; }
    const char* className() const override { return "Nothing"; }
};

} // namespace

TEST(ReplacingStream, TheOldFileStaysUntilTheNewOneIsComplete)
{
    const std::string path = tempPath("replacing");
    writeFile(path, "old text\n");
    ReplacingStream stream;
    FILE* file = stream.open(path.c_str());
    ASSERT_NE(file, nullptr);
    std::fputs("new text\n", file);
    EXPECT_EQ(readFile(path), "old text\n");
    EXPECT_EQ(stream.close(), 0);
    EXPECT_EQ(readFile(path), "new text\n");
    std::remove(path.c_str());
}

TEST(ReplacingStream, AFailedWriteLeavesTheOldFileAndNoTemporary)
{
    const std::string path = tempPath("replacingFailed");
    writeFile(path, "old text\n");
    ReplacingStream stream;
    FILE* file = stream.open(path.c_str());
    ASSERT_NE(file, nullptr);
    std::fputs("half", file);
    std::fgetc(file);  // reading a write-only stream sets its error flag, as a full disk would
    EXPECT_EQ(stream.close(), -1);
    EXPECT_EQ(readFile(path), "old text\n");
    EXPECT_FALSE(temporaryLeftBeside(path));
    std::remove(path.c_str());
}

TEST(ReplacingStream, AFolderOrAMissingFolderIsRefused)
{
    ReplacingStream stream;
    EXPECT_EQ(stream.open("/tmp"), nullptr);
    EXPECT_EQ(stream.open("/nonexistent-folder/file.txt"), nullptr);
    EXPECT_EQ(stream.close(), 0);
}

TEST(NamedStreamOutputs, ReplaceTheirFilesWhenTheStreamEnds)
{
    const std::string terminalPath = tempPath("terminalOut");
    const std::string stringsPath = tempPath("stringsOut");
    writeFile(terminalPath, "previous\n");
    writeFile(stringsPath, "previous\n");
    Nothing root;
    {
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
    EXPECT_EQ(readFile(stringsPath), " \"line 2\",\n");
    std::remove(terminalPath.c_str());
    std::remove(stringsPath.c_str());
}
