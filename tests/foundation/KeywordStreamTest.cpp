// Tests of KeywordStream: common rules of files and memory blocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/AFile.h"
#include "foundation/AFileIO.h"
#include "foundation/LastErrorText.h"
#include "foundation/MemCmdIO.h"
#include "KeywordTestSupport.h"
#include "SampleNode.h"

namespace {

// Collects tokens until a read answers something other than 0. That code goes to endCode, where -3
// is the end of the input and -1 a failed read; the token of the failed read is not added.
std::vector<std::string> tokensOf(CommandIO& io, int* endCode = nullptr) {
    std::vector<std::string> tokens;
    char token[256];
    int r;
    while ((r = io.readToken(token, sizeof token)) == 0) tokens.push_back(token);
    if (endCode) *endCode = r;
    return tokens;
}

// The same reading as fileTokens but from a memory block, so one table of cases can hold both
// kinds of input to the same rules.
std::vector<std::string> memoryTokens(const std::string& text, int* endCode = nullptr) {
    OwnedBlock block(blockFromText(text));
    MemCmdIO io(nullptr);
    io.setInput(block, 0);
    std::vector<std::string> tokens = tokensOf(io, endCode);
    return tokens;
}

// The stream is declared after the folder and so is destroyed first, which closes the file before
// the folder object goes.
std::vector<std::string> fileTokens(const std::string& text, int* endCode = nullptr) {
    TemporaryFolder folder;
    writeWholeFile(folder.file("in.txt"), text);
    AFileIO io(nullptr, false);
    EXPECT_EQ(io.openInput(folder.file("in.txt").c_str()), 0);
    return tokensOf(io, endCode);
}

using Tokens = std::vector<std::string>;

} // namespace

TEST(KeywordTokens, CommonRulesOfFilesAndMemoryBlocks) {
    struct Case {
        const char* text;
        Tokens tokens;
    };
    // A # starts a comment at the beginning of a token, not inside one, and a quote in the middle
    // of a word is an ordinary character. A closing quote ends its token even without a space, so
    // "after" comes separately. An empty pair of quotes is a token of its own, and \" inside
    // quotes gives a plain quote.
    const Case cases[] = {
        {"a#b c", {"a#b", "c"}},
        {"   # a comment line\nnext", {"next"}},
        {"x \"\" y", {"x", "", "y"}},
        {"\"quoted text\"after", {"quoted text", "after"}},
        {"wo\"rd x", {"wo\"rd", "x"}},
        {"\t a\r\nb\n\n\nc", {"a", "b", "c"}},
        {"keep \"a \\\"b\\\" c\"", {"keep", "a \"b\" c"}},
        {"last", {"last"}},
    };
    for (const Case& c : cases) {
        int code = 0;
        EXPECT_EQ(fileTokens(c.text, &code), c.tokens) << "file: " << c.text;
        // Checked as well as the tokens, because a failed read behind the last token would give
        // the same list.
        EXPECT_EQ(code, -3);
        EXPECT_EQ(memoryTokens(c.text, &code), c.tokens) << "memory: " << c.text;
        EXPECT_EQ(code, -3);
    }
}

TEST(KeywordTokens, FileQuotedStringsSpanLinesButMemoryOnesEndWithTheLine) {
    EXPECT_EQ(fileTokens("\"two\nlines\" x"), (Tokens{"two\nlines", "x"}));
    OwnedBlock block(blockFromText("\"two\nlines\" x"));
    MemCmdIO io(nullptr);
    io.setInput(block, 0);
    char token[256];
    EXPECT_EQ(io.readToken(token, sizeof token), -1); // unterminated on its line: reported, not loaded
    // The text up to the line end is still handed over along with the failure. Reading then goes
    // on at the next line, where the closing quote follows a word and counts as part of it.
    EXPECT_STREQ(token, "two");
    EXPECT_EQ(io.readToken(token, sizeof token), 0);
    EXPECT_STREQ(token, "lines\"");
}

TEST(KeywordTokens, UnterminatedQuoteInAFileIsAFailureNotTheEnd) {
    TemporaryFolder folder;
    writeWholeFile(folder.file("cut.txt"), "name \"never closed");
    AFileIO io(nullptr, false);
    ASSERT_EQ(io.openInput(folder.file("cut.txt").c_str()), 0);
    char token[256];
    EXPECT_EQ(io.readToken(token, sizeof token), 0);
    // The open quote gives -1 once, with an empty token, and just the read after it gives -3. A
    // caller that stops at the first non-zero code can therefore tell a cut file from a complete
    // one.
    EXPECT_EQ(io.readToken(token, sizeof token), -1);
    EXPECT_STREQ(token, "");
    EXPECT_EQ(io.readToken(token, sizeof token), -3);
    EXPECT_FALSE(io.hasInput());
}

TEST(KeywordTokens, ATokenLongerThanTheCallersBufferIsAFailedRead) {
    const std::string longWord(2000, 'w');
    int code = 0;
    // tokensOf reads into 256 bytes, so the 2000 characters cannot fit. The read fails instead of
    // handing over a cut word, and the loop stops before "next".
    EXPECT_EQ(fileTokens(longWord + " next", &code), Tokens{});
    EXPECT_EQ(code, -1);
    EXPECT_EQ(memoryTokens(longWord + " next", &code), Tokens{});
    EXPECT_EQ(code, -1);
    AFileIO io(nullptr, false);
    TemporaryFolder folder;
    writeWholeFile(folder.file("long.txt"), longWord + " next");
    ASSERT_EQ(io.openInput(folder.file("long.txt").c_str()), 0);
    // The limit is the size the caller passes, not one of the stream: 4096 bytes take the same
    // word whole.
    char big[4096];
    EXPECT_EQ(io.readToken(big, sizeof big), 0) << "a caller's larger buffer takes the whole token";
    EXPECT_EQ(std::string(big), longWord);
}

TEST(KeywordTypedReads, ConversionsAndFailures) {
    // The reads below consume these words strictly from left to right, failed ones included, so
    // adding or moving a word shifts each check behind it.
    OwnedBlock block(blockFromText("1.5 12abc x on off On 7 4000000000 -1 0.25 0.5 0.75 end"));
    MemCmdIO io(nullptr);
    io.setInput(block, 0);
    double d = -9;
    EXPECT_EQ(io.readDouble(&d), 0);
    EXPECT_EQ(d, 1.5);
    // "12abc" counts as 12: digits at the start are enough and the rest of the token is dropped.
    // "x" has none, so the next read fails and sets the value to 0.
    EXPECT_EQ(io.readDouble(&d), 0);
    EXPECT_EQ(d, 12);
    EXPECT_EQ(io.readDouble(&d), -1);
    EXPECT_EQ(d, 0) << "a failed read leaves a defined value";
    int s = -9;
    EXPECT_EQ(io.readSwitch(&s), 0);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(io.readSwitch(&s), 0);
    EXPECT_EQ(s, 0);
    // The words are compared with their case, so "On" is refused. The token is used up all the
    // same, and the next read gets the 7, which shows that a number is accepted too.
    EXPECT_EQ(io.readSwitch(&s), -1); // "On"
    EXPECT_EQ(io.readSwitch(&s), 0);
    EXPECT_EQ(s, 7);
    unsigned long ul = 0;
    // Above the largest signed 32-bit value, so a conversion through int would not bring it back.
    EXPECT_EQ(io.readUnsignedLong(&ul), 0);
    EXPECT_EQ(ul, 4000000000UL);
    unsigned u = 0;
    // "-1" is accepted and wraps around to the largest unsigned value instead of failing.
    EXPECT_EQ(io.readUnsigned(&u), 0);
    EXPECT_EQ(u, 4294967295u);
    // The 99 stands behind the three values asked for and shows whether the read writes too far.
    float f[4] = {0, 0, 0, 99};
    EXPECT_EQ(io.readFloats(f, 3), 0);
    EXPECT_EQ(f[2], 0.75f);
    EXPECT_EQ(f[3], 99) << "the fourth value stays untouched";
    double v[3] = {1, 2, 3};
    // The first value already fails, and both places asked for are set to 0; the third keeps its
    // 3.
    EXPECT_EQ(io.readVector2(v), -1); // "end"
    EXPECT_EQ(v[0], 0);
    EXPECT_EQ(v[1], 0);
    EXPECT_EQ(v[2], 3) << "beyond the read";
    d = 5;
    EXPECT_EQ(io.readDouble(&d), -1); // the end of the input
    EXPECT_EQ(d, 0);
}

TEST(KeywordTypedReads, FormatHexWritesLowerCaseDigits) {
    MemCmdIO io(nullptr);
    // The values cover a leading zero digit and the step from 9 to a in either half of a byte. The
    // result is found in the line buffer of the stream, so a later formatted line may replace it.
    const unsigned char bytes[] = {0x00, 0x9F, 0xA0, 0xFF};
    EXPECT_EQ(io.formatHex(bytes, 4), 0);
    EXPECT_STREQ(io.lineBuffer(), "009fa0ff");
}

TEST(MemoryBlocks, OneLineBlockHoldsTheLineAnEmptyLineAndTheMarker) {
    SampleNode root;
    // Four bytes cannot hold even the one line, so the block has to grow. The test goes on with
    // the same handle afterwards.
    OwnedBlock block(GlobalAlloc(GMEM_MOVEABLE, 4));
    {
        MemCmdIO io(&root);
        io.setOutput(block, 0);
        io.writeFormattedLine("a 1\n");
        io.finishOutput();
    }
    // 24 bytes: 5 for the indented line, 1 for the empty line, 17 for the marker line and the
    // terminator, which belongs to the content and is therefore added to the string explicitly.
    const std::string expected = std::string(" a 1\n\n **EndOfStream**\n") + '\0';
    EXPECT_EQ(textOfBlock(block), expected);

    MemCmdIO reader(&root);
    reader.setInput(block, 0);
    char token[256];
    EXPECT_EQ(reader.readToken(token, sizeof token), 0);
    EXPECT_STREQ(token, "a");
    // Peeking leaves the token in place: the read that follows returns "1" once more.
    EXPECT_EQ(reader.peekToken(token, sizeof token), 0);
    EXPECT_STREQ(token, "1");
    EXPECT_EQ(reader.readToken(token, sizeof token), 0);
    EXPECT_STREQ(token, "1");
    // The marker line is taken as the end of the input and never handed out as a token. The
    // position then stands behind the terminator, at 24.
    EXPECT_EQ(reader.readToken(token, sizeof token), -3);
    EXPECT_EQ(reader.bytePosition(), static_cast<int>(expected.size()));
    EXPECT_FALSE(reader.hasInput());
}

TEST(MemoryBlocks, OutputGrowsGeometricallyAndKeepsTheHeader) {
    SampleNode root;
    OwnedBlock block(GlobalAlloc(GMEM_MOVEABLE, 4096));
    // The header is written before the stream takes the block over; offset 8 tells the stream to
    // leave these bytes alone, also when the block grows.
    std::memcpy(GlobalLock(block), "HEADER!!", 8);
    GlobalUnlock(block);
    MemCmdIO io(&root);
    io.setOutput(block, 8);
    std::vector<size_t> sizes;
    for (int i = 0; i < 20000; ++i) {
        io.writeFormattedLine("pv %d %d %d\n", i, i * 2, i * 3);
        // Notes a size just when it differs from the last one, so the list holds one entry for
        // each growth step.
        if (sizes.empty() || sizes.back() != GlobalSize(block)) sizes.push_back(GlobalSize(block));
    }
    ASSERT_GE(sizes.size(), 3u);
    // The space behind the 8 header bytes is doubled, not the whole block: 4096 - 8 = 4088, twice
    // that is 8176, and with the header 8184. The next step gives 2 * 8176 + 8 = 16360.
    EXPECT_EQ(sizes[1], 8184u);
    EXPECT_EQ(sizes[2], 16360u);
    // A line has at most 22 bytes, so 20000 lines stay below 440000. Seven doublings of 4088 give
    // 523264, so about eight sizes are to be expected.
    EXPECT_LT(sizes.size(), 12u) << "growth must double, not add a constant step";
    io.finishOutput();
    EXPECT_EQ(textOfBlock(block).substr(0, 12), "HEADER!! pv ");
}

TEST(MemoryBlocks, ReadingStartsAtTheOffsetAndEmptyLinesAreSkipped) {
    OwnedBlock block(blockFromText("skipthis\n\n\n  one\n\ntwo"));
    MemCmdIO io(nullptr);
    // "skipthis" and its line feed take 9 bytes, so reading starts on an empty line.
    io.setInput(block, 9);
    EXPECT_EQ(tokensOf(io), (Tokens{"one", "two"}));
    char bytes[4];
    EXPECT_EQ(io.readBytes(bytes, 1), -3);
    // Setting the input again starts afresh, although the stream had already reached its end.
    io.setInput(block, 0);
    EXPECT_EQ(io.readBytes(bytes, 4), 0);
    // The length is given because readBytes was asked for four bytes and the array has no room for
    // a terminator.
    EXPECT_EQ(std::string(bytes, 4), "skip");
    EXPECT_EQ(io.bytePosition(), 4);
}

TEST(Files, AFileOfExactlyOneBlockYieldsItsLastToken) {
    // Fills the 49999 bytes exactly, so the token ends with the last byte of the file and no
    // separator follows that could complete it.
    std::string text(49999 - 4, ' ');
    text += "tail";
    EXPECT_EQ(fileTokens(text), Tokens{"tail"});
}

TEST(Files, QuotedStringAndEscapeAcrossTheBlockBoundary) {
    for (int shift = 0; shift < 4; ++shift) {
        // Each shift moves the quoted string one byte to the left, so the mark at 49999 bytes
        // falls on another place inside it. With shift 0 the opening quote is byte 49993 and the
        // mark lies between c and d.
        std::string text(49999 - 6 - shift, ' ');
        text += "\"ab\\\"cd efgh\" z";
        EXPECT_EQ(fileTokens(text), (Tokens{"ab\"cd efgh", "z"})) << shift;
    }
    // The # is byte 49990, so the comment goes on past the mark; a reader that forgot its state
    // there would return the rest of the comment as tokens.
    std::string comment(49990, ' ');
    comment += "# comment across the boundary\nafter";
    EXPECT_EQ(fileTokens(comment), Tokens{"after"});
}

TEST(Files, BytePositionIsTheIndexOfTheLastConsumedByte) {
    TemporaryFolder folder;
    writeWholeFile(folder.file("p.txt"), "ab  cd\nef");
    AFileIO io(nullptr, false);
    // Before any input is set there is no consumed byte, which the -1 expresses.
    EXPECT_EQ(io.bytePosition(), -1);
    io.openInput(folder.file("p.txt").c_str());
    char token[256];
    io.readToken(token, sizeof token);
    EXPECT_EQ(io.bytePosition(), 2); // "ab" and its separator
    io.readToken(token, sizeof token);
    // "cd" lies at 4 and 5 and its line feed at 6. The second space after "ab" is skipped by this
    // read, not by the one before it.
    EXPECT_EQ(io.bytePosition(), 6);
}

TEST(Files, CallersFileStaysOpenAndOwnedFilesClose) {
    TemporaryFolder folder;
    const std::string path = folder.file("shared.txt");
    writeWholeFile(path, "one two");
    AFile file(path.c_str());
    ASSERT_EQ(file.openRead(), 0);
    {
        AFileIO io(nullptr, false);
        // A file handed in stays the property of the caller: the stream may read from it, but must
        // not close it when it goes.
        EXPECT_EQ(io.setInput(&file), 0);
        char token[256];
        io.readToken(token, sizeof token);
        EXPECT_STREQ(token, "one");
    }
    EXPECT_TRUE(file.isOpen());
    file.close();
    {
        AFileIO io(nullptr, false);
        EXPECT_EQ(io.openOutput(path.c_str()), 0);
    }
    // The owned output was closed with the stream: the file can be opened for writing again.
    AFile again(path.c_str());
    EXPECT_EQ(again.openWrite(), 0);
}

TEST(Files, MarkBaseAndSyncLetOtherCodeReadBehindTheLastToken) {
    TemporaryFolder folder;
    const std::string path = folder.file("mixed.bin");
    writeWholeFile(path, "HDR keyword 12\r\nBINARY");
    AFile file(path.c_str());
    ASSERT_EQ(file.openRead(), 0);
    char head[4];
    // Takes "HDR " away first, so the keyword text begins in the middle of the file and positions
    // cannot be counted from byte 0.
    ASSERT_EQ(file.read(head, 4), 4);
    AFileIO io(nullptr, false);
    io.setInput(&file);
    // Records where the keyword text begins in the shared file. It has to come before the first
    // token is read, since syncInputPosition later relies on it.
    ASSERT_EQ(io.markBase(), 0);
    char token[256];
    io.readToken(token, sizeof token);
    int n = 0;
    io.readSwitch(&n);
    EXPECT_EQ(n, 12);
    // The stream may have read further ahead than its last token. This moves the file back to the
    // byte behind it: 4 header bytes, 8 for "keyword " and 4 for "12" with its line end, so BINARY
    // starts at 16.
    EXPECT_EQ(io.syncInputPosition(), 0);
    // Seven zeroed bytes for six read ones leave a terminator for the text comparison.
    char rest[7] = {};
    EXPECT_EQ(file.read(rest, 6), 6);
    EXPECT_STREQ(rest, "BINARY");
}

TEST(RoundTrip, SampleTreeThroughAFileAndAMemoryBlockByteForByte) {
    SampleNode original;
    buildSampleTree(original);
    TemporaryFolder folder;
    const std::string path = folder.file("tree.txt");
    {
        AFileIO io(&original, false);
        ASSERT_EQ(io.openOutput(path.c_str()), 0);
        ASSERT_EQ(original.writeBody(&io), 0);
        ASSERT_EQ(io.closeOutput(), 0);
    }
    const std::string written = readWholeFile(path);
    // Quotes inside a name are written as \" so that reading gives them back. Each level adds one
    // space of indentation, beginning with one for the root; the next two checks show this for the
    // deeper levels.
    EXPECT_NE(written.find(" name \"Top \\\"quoted\\\" name\"\n"), std::string::npos) << written;
    EXPECT_NE(written.find("\n begin SampleNode\n  name \"child a\"\n"), std::string::npos) << written;
    EXPECT_NE(written.find("\n  begin SampleNode\n   name \"say"), std::string::npos) << written;

    SampleNode fromFile;
    {
        AFileIO io(&fromFile, false);
        ASSERT_EQ(io.openInput(path.c_str()), 0);
        ASSERT_EQ(io.readObject(&fromFile), 0) << lastErrorText();
    }
    EXPECT_TRUE(fromFile.sameAs(original));

    // Far too small for the tree, so that the writing has to grow the block on the way.
    OwnedBlock block(GlobalAlloc(GMEM_MOVEABLE, 64));
    {
        MemCmdIO io(&fromFile);
        io.setOutput(block, 0);
        // Written from the tree that came from the file, not from the original, so that losses on
        // either way would add up and show.
        ASSERT_EQ(fromFile.writeBody(&io), 0);
        io.finishOutput();
    }
    SampleNode fromBlock;
    {
        MemCmdIO io(&fromBlock);
        io.setInput(block, 0);
        ASSERT_EQ(io.readObject(&fromBlock), 0) << lastErrorText();
    }
    EXPECT_TRUE(fromBlock.sameAs(original));
    OwnedBlock blockAgain(GlobalAlloc(GMEM_MOVEABLE, 64));
    {
        MemCmdIO io(&fromBlock);
        io.setOutput(blockAgain, 0);
        fromBlock.writeBody(&io);
        io.finishOutput();
    }
    // Comparing the bytes as well catches what sameAs might not look at, such as order or number
    // format.
    EXPECT_EQ(textOfBlock(blockAgain), textOfBlock(block));

    const std::string again = folder.file("again.txt");
    {
        // No closeOutput here: the end of the block finishes the file, and the comparison below
        // has to stay behind it.
        AFileIO io(&fromBlock, false);
        ASSERT_EQ(io.openOutput(again.c_str()), 0);
        fromBlock.writeBody(&io);
    }
    EXPECT_EQ(readWholeFile(again), written);
}

TEST(RoundTrip, TruncatedFileIsReportedAsAFailure) {
    SampleNode original;
    buildSampleTree(original);
    TemporaryFolder folder;
    const std::string path = folder.file("tree.txt");
    {
        AFileIO io(&original, false);
        io.openOutput(path.c_str());
        original.writeBody(&io);
    }
    const std::string whole = readWholeFile(path);
    // The first closing line in the file. Cutting in front of it leaves a nested object open, so
    // the input ends in the middle of a class.
    const size_t cut = whole.find("end SampleNode");
    ASSERT_NE(cut, std::string::npos);
    writeWholeFile(path, whole.substr(0, cut));
    SampleNode loaded;
    AFileIO io(&loaded, false);
    io.openInput(path.c_str());
    EXPECT_EQ(io.readObject(&loaded), -1);
    // rfind with position 0 can match at the very start only, so this asks whether the message
    // begins with the text.
    EXPECT_EQ(std::string(lastErrorText()).rfind("Scene error: input ended inside class <<SampleNode>>", 0), 0u)
        << lastErrorText();
    // After the failure the nested objects are off the stack and just the root is left, so the
    // stream does not hold on to half-read children.
    EXPECT_EQ(io.depth(), 1);
}

TEST(Saving, AFailedSaveLeavesTheOldFileWhole) {
    TemporaryFolder folder;
    SampleNode root;
    buildSampleTree(root);
    // The refusal comes from openOutput itself, so a caller learns of it before writing anything.
    EXPECT_EQ(AFileIO(&root, false).openOutput((folder.path() + "/missing/folder/x.txt").c_str()), -1);
    EXPECT_EQ(AFileIO(&root, false).openOutput(folder.path().c_str()), -1) << "a folder is no file to save to";

    const std::string path = folder.file("keep.txt");
    writeWholeFile(path, "old content");
    {
        AFileIO io(&root, false);
        ASSERT_EQ(io.openOutput(path.c_str()), 0);
        root.writeBody(&io);
        // Gives up the written text on purpose; without this call the end of the block would put
        // the new file in place, as the next block shows.
        io.discardOutput();
    }
    EXPECT_EQ(readWholeFile(path), "old content");
    {
        AFileIO io(&root, false);
        ASSERT_EQ(io.openOutput(path.c_str()), 0);
        root.writeBody(&io);
        EXPECT_EQ(readWholeFile(path), "old content") << "the target changes only when the output is finished";
    }
    EXPECT_NE(readWholeFile(path), "old content");
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 1) << "no temporary file stays behind";
}

TEST(KeywordTypedReads, MultiValueReadsKeepWhatTheyReadBeforeAFailure) {
    OwnedBlock block(blockFromText("1 2 x\n"));
    MemCmdIO io(nullptr);
    io.setInput(block, 0);
    // Starts with 7 in each place, so the 0 at the end shows that the failed value was set and not
    // merely left alone.
    double v[3] = {7, 7, 7};
    EXPECT_EQ(io.readVector3(v), -1);
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(v[1], 2);
    EXPECT_EQ(v[2], 0);
}

TEST(MemoryBlocks, PeekingInTheMiddleOfALineConsumesNothing) {
    OwnedBlock block(blockFromText("begin Child rest\nnext line\n"));
    MemCmdIO io(nullptr);
    io.setInput(block, 0);
    char token[256];
    EXPECT_EQ(io.peekToken(token, sizeof token), 0);
    EXPECT_STREQ(token, "begin");
    EXPECT_EQ(io.readToken(token, sizeof token), 0);
    EXPECT_STREQ(token, "begin");
    // The second peek happens in the middle of a line, where the rest of the line has to remain
    // for the reads that follow.
    EXPECT_EQ(io.peekToken(token, sizeof token), 0);
    EXPECT_STREQ(token, "Child");
    EXPECT_EQ(tokensOf(io), (Tokens{"Child", "rest", "next", "line"}));
    EXPECT_EQ(io.peekToken(token, sizeof token), -3);
}

TEST(Saving, AnExceptionWhileWritingLeavesTheOldFileWhole) {
    TemporaryFolder folder;
    const std::string path = folder.file("keep.txt");
    writeWholeFile(path, "old content");
    SampleNode root;
    try {
        // Lives inside the try block, so the throw destroys it. An ordinary end of scope would
        // finish the save; during an exception the half-written output must be dropped instead.
        AFileIO io(&root, false);
        ASSERT_EQ(io.openOutput(path.c_str()), 0);
        root.writeBody(&io);
        throw static_cast<void*>(nullptr); // memory ran out half way
    } catch (void*) {}
    EXPECT_EQ(readWholeFile(path), "old content");
    // One entry means that the temporary file is gone as well.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), std::filesystem::directory_iterator()),
              1);
}

TEST(MemoryBlocks, SeveralKeywordsOnALastLineWithoutLineFeedAreAllRead) {
    OwnedBlock block(blockFromText("value 3 flag on color 1 2 3 4"));
    SampleNode node;
    MemCmdIO io(&node);
    io.setInput(block, 0);
    // The end of the input is a proper end for the root object, which has no closing line of its
    // own. Inside a nested object the same end is a failure, as TruncatedFileIsReportedAsAFailure
    // shows.
    ASSERT_EQ(io.readObject(&node), 0);
    EXPECT_EQ(node.value, 3);
    EXPECT_EQ(node.flag, 1);
    EXPECT_EQ(node.color[3], 4);
    EXPECT_FALSE(io.hasInput());
}

TEST(MemoryBlocks, ABlockWithNoRoomBehindItsHeaderStillGrows) {
    OwnedBlock block(GlobalAlloc(GMEM_MOVEABLE, 8));
    {
        MemCmdIO io(nullptr);
        // The offset equals the size of the block, so there is no space to double: twice 0 is
        // still 0, and growth has to add something of its own.
        io.setOutput(block, 8);
        io.writeFormattedLine("a 1\n");
        io.finishOutput();
    }
    EXPECT_EQ(textOfBlock(block).substr(8), std::string(" a 1\n\n **EndOfStream**\n") + '\0');
    MemCmdIO none(nullptr);
    // Without an output there is nothing to grow, and the call answers an error code instead of
    // touching a block.
    EXPECT_EQ(none.growOutput(), 100);
}
