// Tests of AFile: read line skips line ends and blank lines.
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

#include "foundation/AFile.h"
#include "KeywordTestSupport.h"

namespace {

// Checks AFile against real files in a temporary folder, mostly by comparing its answers and the
// bytes left on disk with literal expectations. The helper turns a whole file into one string of
// bracketed lines, so that a single comparison covers the split, the cut and the end of the file.
// It stops after the first empty answer, or after eight reads if none comes. The other cases open
// handles in inner blocks or close them by hand, because an open writer keeps other handles out
// and buffered data reaches the disk at the close. The last case replays random operations against
// a string that plays the part of the file.
std::string readLines(const std::string& bytes, bool keepEmpty, int max) {
    TemporaryFolder folder;
    const std::string path = folder.file("lines.txt");
    writeWholeFile(path, bytes);
    AFile file(path.c_str());
    EXPECT_EQ(file.openRead(), 0);
    std::string result;
    char buffer[64];
    for (int i = 0; i < 8; ++i) {
        const int n = keepEmpty ? file.readLineKeepEmpty(buffer, max) : file.readLine(buffer, max);
        EXPECT_EQ(static_cast<size_t>(n), std::strlen(buffer));
        result += "[" + std::string(buffer) + "]";
        if (n == 0) break;
    }
    return result;
}

} // namespace

TEST(AFileLines, ReadLineSkipsLineEndsAndBlankLines) {
    // The reader treats "\r\n\r\n" as one gap: "ab", then "cd", then an empty answer with length 0
    // that marks the end.
    EXPECT_EQ(readLines("ab\r\n\r\ncd", false, 60), "[ab][cd][]");
    // Leading line ends are skipped too, "\n\r" works like "\r\n", and a lone "\r" ends the last
    // line without adding an empty one.
    EXPECT_EQ(readLines("\n\nab\n\rcd\r", false, 60), "[ab][cd][]");
    // The limit counts characters without the terminator, so a buffer needs max + 1 bytes. A
    // longer line is not lost: the next call goes on with "def", and the line end left over is
    // then skipped.
    EXPECT_EQ(readLines("abcdef\n", false, 3), "[abc][def][]");
    EXPECT_EQ(readLines("", false, 60), "[]");
}

TEST(AFileLines, ReadLineKeepEmptyAnswersASpaceForEachEmptyLine) {
    // The "\r" ends "ab" and the "\n" then counts as an empty line of its own. It comes back as
    // one space with length 1, because length 0 is the answer for the end of the file.
    EXPECT_EQ(readLines("ab\r\ncd", true, 60), "[ab][ ][cd][]");
    EXPECT_EQ(readLines("abcdef", true, 4), "[abcd][ef][]");
}

TEST(AFileModes, OpenModesTruncateKeepOrRefuse) {
    TemporaryFolder folder;
    const std::string path = folder.file("f.bin");
    writeWholeFile(path, "existing");
    {
        // Read and write access keeps the eight bytes and starts at position 0. The block closes
        // the handle before the next open, which would otherwise be refused.
        AFile rw(path.c_str());
        ASSERT_EQ(rw.openReadWrite(), 0);
        EXPECT_EQ(rw.tell(), 0);
        EXPECT_EQ(rw.size(), 8);
    }
    {
        AFile append(path.c_str());
        ASSERT_EQ(append.openAppend(), 0);
        // Append starts behind the existing bytes, so the "+" lands at offset 8. The destructor
        // writes it out, as the check after the block shows.
        EXPECT_EQ(append.tell(), 8);
        EXPECT_EQ(append.write("+", 1), 1);
    }
    EXPECT_EQ(readWholeFile(path), "existing+");
    {
        AFile write(path.c_str());
        ASSERT_EQ(write.openWrite(), 0);
        // Opening for writing empties the file at once, before any write.
        EXPECT_EQ(write.size(), 0);
    }
    const std::string missing = folder.file("missing.bin");
    AFile append(missing.c_str());
    // Append does not create a file: the open fails and leaves nothing on disk.
    EXPECT_EQ(append.openAppend(), -1);
    EXPECT_FALSE(std::filesystem::exists(missing));
    AFile read(missing.c_str());
    EXPECT_EQ(read.openRead(), -1);
    // A handle whose open failed still answers: it has size 0 and delivers no bytes.
    EXPECT_EQ(read.size(), 0);
    char byte;
    EXPECT_EQ(read.read(&byte, 1), 0);
    // Linux lets a folder be opened for reading, so success of the system's open is not enough to
    // accept a path.
    AFile folderAsFile(folder.path().c_str());
    EXPECT_EQ(folderAsFile.openRead(), -1);
    const std::string pipe = folder.file("pipe");
    // With no writer at the other end, an ordinary open for reading would wait here and the run
    // would hang.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    AFile pipeAsFile(pipe.c_str());
    EXPECT_EQ(pipeAsFile.openRead(), -1) << "a named pipe is refused instead of blocking the open";
    const std::string unreachable = folder.path() + "/no/such/dir.bin";
    AFile cannotCreate(unreachable.c_str());
    // The two modes that can create a file report failure as 1, while read and append report -1.
    // Callers that compare with one fixed value must know which mode they used.
    EXPECT_EQ(cannotCreate.openWrite(), 1);
    EXPECT_EQ(cannotCreate.openReadWrite(), 1);
}

TEST(AFileModes, AWriterExcludesEveryOtherHandle) {
    TemporaryFolder folder;
    const std::string path = folder.file("locked.txt");
    writeWholeFile(path, "content");
    AFile writer(path.c_str());
    ASSERT_EQ(writer.openReadWrite(), 0);
    AFile second(path.c_str());
    // Opening for writing truncates, so the lock has to be held before the file is emptied.
    // Truncating first would destroy "content" even though the open is refused.
    EXPECT_EQ(second.openWrite(), 1);
    EXPECT_EQ(second.openRead(), -1);
    writer.close();
    EXPECT_EQ(readWholeFile(path), "content") << "a refused open must not truncate";
    AFile reader1(path.c_str());
    AFile reader2(path.c_str());
    // Readers share the file with each other, but one open reader is enough to refuse a writer.
    EXPECT_EQ(reader1.openRead(), 0);
    EXPECT_EQ(reader2.openRead(), 0);
    EXPECT_EQ(second.openWrite(), 1);
}

TEST(AFileValues, BigEndianNumbersAndBytes) {
    TemporaryFolder folder;
    const std::string path = folder.file("be.bin");
    {
        AFile out(path.c_str());
        ASSERT_EQ(out.openWrite(), 0);
        out.writeU16BE(0x1234);
        out.writeU32BE(0x01020304);
        // Only the low eight bits are stored: 0x1FF becomes 0xFF.
        out.writeByte(0x1FF);
        out.writeFloatBE(1.5f);
    }
    // The length is given because the bytes contain zeros, which would end a plain literal early.
    // It is 2 + 4 + 1 + 4 = 11, and the last four bytes, 3f c0 00 00, are 1.5 as an IEEE single.
    EXPECT_EQ(readWholeFile(path), std::string("\x12\x34\x01\x02\x03\x04\xff\x3f\xc0\x00\x00", 11));
    AFile in(path.c_str());
    ASSERT_EQ(in.openRead(), 0);
    uint16_t u16 = 0;
    uint32_t u32 = 0;
    unsigned char b = 0;
    float f = 0;
    in.readU16BE(&u16);
    in.readU32BE(&u32);
    in.readByte(&b);
    in.readFloatBE(&f);
    EXPECT_EQ(u16, 0x1234);
    EXPECT_EQ(u32, 0x01020304u);
    EXPECT_EQ(b, 0xFF);
    EXPECT_EQ(f, 1.5f);
    // At the end of the file the reads store 0 instead of leaving the destination as it was.
    u32 = 77;
    // Starts as true so that a read which left it alone would be noticed.
    bool flag = true;
    in.readU32BE(&u32);
    in.readBool(&flag);
    EXPECT_EQ(u32, 0u);
    EXPECT_FALSE(flag);
    // The two reads past the end have not moved the position beyond the size.
    EXPECT_EQ(in.tell(), in.size());
}

TEST(AFilePositions, MarkBaseSeekAndMixedReadWrite) {
    TemporaryFolder folder;
    const std::string path = folder.file("pos.bin");
    writeWholeFile(path, "0123456789");
    AFile file(path.c_str());
    ASSERT_EQ(file.openReadWrite(), 0);
    // The third byte stays zero and ends the string after each read of two bytes.
    char two[3] = {};
    file.read(two, 2);
    // The base becomes offset 2, the current position, and later offsets count from there.
    EXPECT_EQ(file.markBase(), 0);
    file.read(two, 2);
    EXPECT_STREQ(two, "23");
    EXPECT_EQ(file.seekFromBase(0), 0);
    EXPECT_EQ(file.tell(), 2);
    // Overwrites "23" directly after a seek, and the read that follows needs no seek in between. C
    // streams demand one when switching from writing to reading, so the class has to take care of
    // that itself.
    EXPECT_EQ(file.write("ab", 2), 2);
    EXPECT_EQ(file.tell(), 4);
    file.read(two, 2);
    EXPECT_STREQ(two, "45");
    // Base 2 minus 3 would be offset -1, before the start, so the seek is refused.
    EXPECT_EQ(file.seekFromBase(-3), -1);
    file.close();
    EXPECT_EQ(readWholeFile(path), "01ab456789");
    AFile closed(path.c_str());
    EXPECT_EQ(closed.markBase(), -1);
}

TEST(AFileCopy, CopiesWholeFilesAndRefusesWithoutTouchingTheTarget) {
    TemporaryFolder folder;
    const std::string empty = folder.file("empty");
    writeWholeFile(empty, "");
    EXPECT_TRUE(copyFile(empty.c_str(), folder.file("empty.copy").c_str()));
    EXPECT_EQ(readWholeFile(folder.file("empty.copy")), "");

    std::string big(3 << 20, 'x');
    // The marks are 4097 bytes apart, so each sits one byte further into its 4096-byte block than
    // the one before. A block that was dropped, repeated or swapped would therefore show up in the
    // comparison.
    for (size_t i = 0; i < big.size(); i += 4097) big[i] = static_cast<char>('a' + i % 26);
    writeWholeFile(folder.file("big"), big);
    EXPECT_TRUE(copyFile(folder.file("big").c_str(), folder.file("big.copy").c_str()));
    EXPECT_EQ(readWholeFile(folder.file("big.copy")), big);

    writeWholeFile(folder.file("target"), "untouched");
    // The source has to be opened before the target is emptied, or a missing source would cost the
    // caller the old target.
    EXPECT_FALSE(copyFile(folder.file("nothing").c_str(), folder.file("target").c_str()));
    EXPECT_EQ(readWholeFile(folder.file("target")), "untouched");
    // Opening the target for writing would truncate the source as well, since both are the same
    // file.
    EXPECT_FALSE(copyFile(folder.file("big").c_str(), folder.file("big").c_str())) << "copying onto itself";
    EXPECT_EQ(readWholeFile(folder.file("big")), big);
}

TEST(AFileWrites, AFailedWriteIsReportedByClose) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // Writes to this device fail with "no space left", which gives a write error without filling a
    // disk.
    AFile full("/dev/full");
    ASSERT_EQ(full.openReadWrite(), 0);
    // The bytes only reach the buffer, so the write reports success. The error appears when the
    // buffer is flushed, which is why callers must look at the result of close.
    EXPECT_EQ(full.write("abc", 3), 3); // buffered
    EXPECT_EQ(full.close(), -1);
}

TEST(AFileWrites, AReadOnlyHandleTakesNoDataAndKeepsItsPosition) {
    TemporaryFolder folder;
    const std::string path = folder.file("read-only.txt");
    writeWholeFile(path, "abcdef");
    AFile file(path.c_str());
    ASSERT_EQ(file.openRead(), 0);
    char two[3] = {};
    ASSERT_EQ(file.read(two, 2), 2);
    // A refused write answers 0 and leaves the position at 2, so the next read goes on with "cd".
    EXPECT_EQ(file.write("XY", 2), 0);
    EXPECT_EQ(file.writeByte('Z'), 0);
    EXPECT_EQ(file.tell(), 2);
    ASSERT_EQ(file.read(two, 2), 2);
    EXPECT_STREQ(two, "cd");
    // The refused writes do not count as a write error at the close.
    EXPECT_EQ(file.close(), 0);
    EXPECT_EQ(readWholeFile(path), "abcdef");
}

TEST(AFileWrites, ResetKeepsWhatWasWritten) {
    TemporaryFolder folder;
    const std::string path = folder.file("reset.txt");
    AFile file(path.c_str());
    ASSERT_EQ(file.openWrite(), 0);
    EXPECT_EQ(file.write("written before the reset", 24), 24);
    // Reset writes out the buffered bytes, closes the handle and forgets the path. The file is
    // therefore complete on disk while the object still exists.
    EXPECT_EQ(file.reset(), 0);
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.path(), nullptr);
    EXPECT_EQ(readWholeFile(path), "written before the reset");
}

TEST(AFileBuffering, RandomReadsWritesAndSeeksMatchAPlainModel) {
    // The buffering inside AFile must be invisible: every answer equals that of a file without buffers, here
    // modelled by a string and a position.
    TemporaryFolder folder;
    const std::string path = folder.file("model.bin");
    std::string model(200000, '\0');
    // The factor 7 is odd, so the pattern repeats only after 256 bytes and data from a nearby
    // wrong offset differs.
    for (size_t i = 0; i < model.size(); ++i) model[i] = static_cast<char>(i * 7 + 3);
    writeWholeFile(path, model);
    AFile file(path.c_str());
    ASSERT_EQ(file.openReadWrite(), 0);
    size_t position = 0;
    // A fixed seed makes each run take the same steps, so the step number in a failure message can
    // be reproduced.
    unsigned seed = 12345;
    auto next = [&seed](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        // The low bits of such a generator repeat after few calls, so they are shifted out before
        // the remainder is taken.
        return (seed >> 8) % range;
    };
    std::string buffer(150000, '\0');
    for (int step = 0; step < 3000; ++step) {
        // About a quarter of the lengths range up to 99999 and the others stay below 300, so both
        // small and large transfers take place. The buffer of 150000 bytes holds the longest.
        const int n = static_cast<int>(next(4) == 0 ? next(100000) : next(300));
        switch (next(5)) {
        case 0: { // read
            const int got = file.read(buffer.data(), n);
            // Near the end only the bytes that are left can be delivered: at position 199990 of
            // 200000, a request for 300 yields 10.
            const size_t expected =
                std::min<size_t>(static_cast<size_t>(n), model.size() - std::min(position, model.size()));
            ASSERT_EQ(got, static_cast<int>(expected)) << "step " << step;
            ASSERT_EQ(buffer.substr(0, expected), model.substr(position, expected)) << "step " << step;
            position += expected;
            break;
        }
        case 1: { // write
            for (int i = 0; i < n; ++i) buffer[static_cast<size_t>(i)] = static_cast<char>(next(256));
            ASSERT_EQ(file.write(buffer.data(), n), n);
            // A write that runs past the end makes the file longer, and the model has to grow
            // before its bytes are replaced.
            if (position + static_cast<size_t>(n) > model.size()) model.resize(position + static_cast<size_t>(n));
            model.replace(position, static_cast<size_t>(n), buffer.data(), static_cast<size_t>(n));
            position += static_cast<size_t>(n);
            break;
        }
        case 2: { // seek
            file.markBase();
            // The extra 1 lets the target be the end of the file, from where reads deliver nothing
            // and writes extend it.
            const int target = static_cast<int>(next(static_cast<unsigned>(model.size()) + 1));
            // The base was just set to the current position, so the offset is the distance to the
            // target and may be negative.
            ASSERT_EQ(file.seekFromBase(target - static_cast<int>(position)), 0);
            position = static_cast<size_t>(target);
            break;
        }
        case 3: ASSERT_EQ(file.tell(), static_cast<int>(position)) << "step " << step; break;
        default: ASSERT_EQ(file.size(), static_cast<int>(model.size())) << "step " << step; break;
        }
    }
    ASSERT_EQ(file.close(), 0);
    EXPECT_EQ(readWholeFile(path), model);
}
