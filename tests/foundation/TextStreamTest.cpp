// Tests of TextStream: compiled in text reads back to the same object; writing the sample gives the compiled text.
#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "foundation/AFileIO.h"
#include "foundation/LastErrorText.h"
#include "foundation/StringsIO.h"
#include "foundation/TerminalIO.h"
#include "KeywordTestSupport.h"
#include "SampleNode.h"

namespace {

// The sample tree as StringsIO writes it, compiled in.
const char* const compiledSampleTree[] = {
#include "tests/data/keyword/SampleTreeStrings.inc"
    ""};

const std::string compiledTextPath = std::string(KINEMORA_TEST_DATA) + "/keyword/SampleTreeStrings.inc";

std::string writtenByAFileIO(SampleNode& root, const TemporaryFolder& folder) {
    const std::string path = folder.file("reference.txt");
    AFileIO io(&root, false);
    EXPECT_EQ(io.openOutput(path.c_str()), 0);
    root.writeBody(&io);
    EXPECT_EQ(io.closeOutput(), 0);
    return readWholeFile(path);
}

// Points a standard descriptor at a file for the life of the object.
class RedirectedDescriptor {
public:
    RedirectedDescriptor(int descriptor, const std::string& path, int flags)
        : descriptor_(descriptor), saved_(::dup(descriptor)) {
        std::fflush(nullptr);
        const int file = ::open(path.c_str(), flags, 0644);
        ::dup2(file, descriptor);
        ::close(file);
    }
    ~RedirectedDescriptor() {
        std::fflush(nullptr);
        ::dup2(saved_, descriptor_);
        ::close(saved_);
    }

private:
    int descriptor_;
    int saved_;
};

} // namespace

TEST(StringsIO, CompiledInTextReadsBackToTheSameObject) {
    SampleNode original;
    buildSampleTree(original);
    SampleNode compiled;
    StringsIO io(&compiled);
    ASSERT_EQ(io.setInput(compiledSampleTree), 0);
    ASSERT_EQ(io.readObject(&compiled), 0) << lastErrorText();
    EXPECT_TRUE(compiled.sameAs(original));
    EXPECT_FALSE(io.hasInput());
}

TEST(StringsIO, WritingTheSampleGivesTheCompiledText) {
    SampleNode original;
    buildSampleTree(original);
    TemporaryFolder folder;
    const std::string path = folder.file("strings.inc");
    {
        StringsIO io(&original);
        ASSERT_EQ(io.openOutput(path.c_str()), 0);
        original.writeBody(&io);
    }
    EXPECT_EQ(readWholeFile(path), readWholeFile(compiledTextPath)) << "the committed compiled-in text is out of date";
    // Every literal holds one written line: the escaped quotes of the text value stay escaped.
    EXPECT_NE(readWholeFile(path).find(R"( "name \"Top \\\"quoted\\\" name\"",)"
                                       "\n"),
              std::string::npos);
}

TEST(StringsIO, FixedWidthRowsAndEndOfInput) {
    const char rows[4][12] = {"value 2.5", "flag on", "", "value 9"};
    SampleNode node;
    StringsIO io(&node);
    ASSERT_EQ(io.setInput(&rows[0][0], 12), 0);
    ASSERT_EQ(io.readObject(&node), 0);
    EXPECT_EQ(node.value, 2.5);
    EXPECT_EQ(node.flag, 1);
    const char* const none[] = {nullptr};
    EXPECT_EQ(io.setInput(none), -1);
    EXPECT_FALSE(io.hasInput());
    char byte;
    EXPECT_EQ(io.readBytes(&byte, 1), -1);
    EXPECT_EQ(io.writeBytes(&byte, 1), -1);
}

TEST(StringsIO, UnterminatedQuoteFailsAndReadingGoesOnWithTheNextLine) {
    const char* const texts[] = {"name \"open", "value 4", ""};
    SampleNode node;
    StringsIO io(&node);
    io.setInput(texts);
    EXPECT_EQ(io.readObject(&node), -1);
    EXPECT_EQ(std::string(lastErrorText()).rfind("Error processing scene command <<name>>", 0), 0u) << lastErrorText();
    char token[256];
    EXPECT_EQ(io.readToken(token, sizeof token), 0);
    EXPECT_STREQ(token, "value");
}

TEST(TerminalIO, NamedFilesRoundTripByteForByte) {
    SampleNode original;
    buildSampleTree(original);
    TemporaryFolder folder;
    const std::string reference = writtenByAFileIO(original, folder);
    const std::string path = folder.file("terminal.txt");
    {
        TerminalIO io(&original);
        ASSERT_EQ(io.openOutput(path.c_str()), 0);
        original.writeBody(&io);
        EXPECT_EQ(io.flushOutput(), 0);
    }
    EXPECT_EQ(readWholeFile(path), reference);
    SampleNode loaded;
    TerminalIO in(&loaded);
    ASSERT_EQ(in.openInput(path.c_str()), 0);
    ASSERT_EQ(in.readObject(&loaded), 0) << lastErrorText();
    EXPECT_TRUE(loaded.sameAs(original));
    EXPECT_FALSE(in.hasInput());
    EXPECT_EQ(in.openInput(folder.file("missing").c_str()), -1);
}

TEST(TerminalIO, StandardStreamsRoundTripByteForByte) {
    SampleNode original;
    buildSampleTree(original);
    TemporaryFolder folder;
    const std::string reference = writtenByAFileIO(original, folder);
    const std::string path = folder.file("stdout.txt");
    {
        RedirectedDescriptor out(STDOUT_FILENO, path, O_WRONLY | O_CREAT | O_TRUNC);
        TerminalIO io(&original);
        original.writeBody(&io);
        EXPECT_EQ(io.flushOutput(), 0);
    }
    EXPECT_EQ(readWholeFile(path), reference);
    SampleNode loaded;
    {
        RedirectedDescriptor in(STDIN_FILENO, path, O_RDONLY);
        std::clearerr(stdin);
        TerminalIO io(&loaded);
        ASSERT_EQ(io.readObject(&loaded), 0) << lastErrorText();
    }
    std::clearerr(stdin);
    EXPECT_TRUE(loaded.sameAs(original));
}

TEST(StringsIO, SeveralKeywordsOnTheLastLineAreAllRead) {
    const char* const texts[] = {"name \"n\"", "value 3 flag on color 1 2 3 4", ""};
    SampleNode node;
    StringsIO io(&node);
    io.setInput(texts);
    ASSERT_EQ(io.readObject(&node), 0);
    EXPECT_EQ(node.value, 3);
    EXPECT_EQ(node.flag, 1);
    EXPECT_EQ(node.color[3], 4);
}
