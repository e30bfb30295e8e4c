// Tests of ByteReader: unread byte comes back and tell counts it; token stops at white space which stays readable.
#include "foundation/ByteReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

// Reads bytes and words through ByteReader, from memory and from temporary files, with the same
// expectations for both. One byte can be pushed back, and each way of reading, as well as the
// position and the end test, has to take it into account. At the end the reads give zeros, empty
// words or a count of 0, so hasMore is what tells the end from a zero in the data. The last cases
// cover files that shrink while they are open and many readers on one file. The helper only
// changes the pointer type, so the text must outlive the reader.
const unsigned char* bytes(const char* text) {
    return reinterpret_cast<const unsigned char*>(text);
}

std::string writeTempFile(const std::string& content) {
    // mkstemp replaces the six X in place, so the name has to be a writable array. The file is
    // created and stays until the caller removes it.
    char name[] = "/tmp/bytereaderXXXXXX";
    int fd = mkstemp(name);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(write(fd, content.data(), content.size()), static_cast<ssize_t>(content.size()));
    close(fd);
    return name;
}

} // namespace

TEST(ByteReader, UnreadByteComesBackAndTellCountsIt) {
    ByteReader reader(bytes("xyz"), 3);
    reader.readByte();
    // The byte put back need not be the one that was read. It takes up one position, so tell goes
    // from 1 to 0, and after it the source goes on with 'y'.
    reader.unread(200);
    EXPECT_EQ(reader.tell(), 0);
    EXPECT_EQ(reader.readByte(), 200);
    EXPECT_EQ(reader.tell(), 1);
    EXPECT_EQ(reader.readByte(), 'y');
}

TEST(ByteReader, TokenStopsAtWhiteSpaceWhichStaysReadable) {
    ByteReader reader(bytes("  abc def"), 9);
    char word[256];
    reader.readToken(word, sizeof word);
    EXPECT_STREQ(word, "abc");
    // The blank that ended the word is still unread, so a caller can see which separator followed.
    EXPECT_EQ(reader.readByte(), ' ');
    reader.readToken(word, sizeof word);
    EXPECT_STREQ(word, "def");
    EXPECT_FALSE(reader.hasMore());
    reader.readToken(word, sizeof word);
    EXPECT_STREQ(word, "");
}

TEST(ByteReader, TokenSkipsNulAndEndsAtNul) {
    // A zero byte acts like white space: the leading one is skipped with the blank, and the one
    // after "ab" ends the word.
    const unsigned char data[] = {0, ' ', 'a', 'b', 0, 'c'};
    ByteReader reader(data, sizeof data);
    std::string word;
    reader.readString(word);
    EXPECT_EQ(word, "ab");
    reader.readString(word);
    EXPECT_EQ(word, "c");
}

TEST(ByteReader, LongTokenIsCutAndConsumedWhole) {
    std::string text(1000, 'q');
    text += " next";
    ByteReader reader(bytes(text.c_str()), static_cast<int32_t>(text.size()));
    char word[8];
    reader.readToken(word, sizeof word);
    // Seven characters and the terminator fill the buffer. The other 993 are consumed as well, so
    // the next call finds "next" and not the rest of the long word.
    EXPECT_STREQ(word, "qqqqqqq");
    reader.readToken(word, sizeof word);
    EXPECT_STREQ(word, "next");

    ByteReader again(bytes(text.c_str()), static_cast<int32_t>(text.size()));
    std::string longWord;
    again.readString(longWord);
    // Even with a std::string as the target a word is cut at 255 characters.
    EXPECT_EQ(longWord.size(), 255u);
}

TEST(ByteReader, ReadDeliversHeldByteFirst) {
    ByteReader reader(bytes("abcdef"), 6);
    reader.readByte();
    reader.unread('a');
    char buffer[4] = {};
    // The held 'a' comes first and counts towards the four bytes, and the source supplies "bcd".
    EXPECT_EQ(reader.read(buffer, 4), 4);
    EXPECT_EQ(std::string(buffer, 4), "abcd");
}

TEST(ByteReader, ReadAtEndDeliversFewerThenNothing) {
    ByteReader reader(bytes("abc"), 3);
    char buffer[8] = {'-', '-', '-', '-', '-', '-', '-', '-'};
    EXPECT_EQ(reader.read(buffer, 8), 3);
    EXPECT_EQ(reader.read(buffer, 8), 0);
    // Only the three bytes that exist are stored. The rest of the buffer is left as it was and no
    // terminator is added.
    EXPECT_EQ(buffer[3], '-');
    EXPECT_EQ(reader.readByte(), 0);
}

TEST(ByteReader, LastByteUnreadIsDeliveredOnceMore) {
    ByteReader reader(bytes("ab"), 2);
    reader.readByte();
    int last = reader.readByte();
    EXPECT_FALSE(reader.hasMore());
    // After the last byte the source is used up, but a held byte counts as more to read, for one
    // further read.
    reader.unread(last);
    EXPECT_TRUE(reader.hasMore());
    EXPECT_EQ(reader.readByte(), 'b');
    EXPECT_FALSE(reader.hasMore());
}

TEST(ByteReader, SeekClampsAndDropsHeldByte) {
    ByteReader reader(bytes("abcdef"), 6);
    reader.readByte();
    reader.unread('z');
    // Seeking discards the held 'z', otherwise it would come out in place of 'd'.
    EXPECT_EQ(reader.seek(3), 0);
    EXPECT_EQ(reader.readByte(), 'd');
    // Targets outside the source are moved to the nearest end: 100 becomes 6 and -5 becomes 0.
    reader.seek(100);
    EXPECT_EQ(reader.tell(), 6);
    EXPECT_FALSE(reader.hasMore());
    reader.seek(-5);
    EXPECT_EQ(reader.tell(), 0);
}

TEST(ByteReader, SkipStopsAtEnd) {
    ByteReader reader(bytes("abcdef"), 6);
    reader.skip(2);
    EXPECT_EQ(reader.readByte(), 'c');
    reader.skip(1000);
    EXPECT_FALSE(reader.hasMore());
    EXPECT_EQ(reader.tell(), 6);
}

TEST(ByteReader, FileWithoutFinalLineEndReadsToLastByte) {
    std::string path = writeTempFile("line one\nlast");
    ByteReader reader(path);
    std::string seen;
    while (reader.hasMore()) seen += static_cast<char>(reader.readByte());
    EXPECT_EQ(seen, "line one\nlast");
    std::remove(path.c_str());
}

TEST(ByteReader, MissingFileIsEmptySource) {
    // A file that cannot be opened does not throw. It behaves like an empty source, so callers
    // notice it through hasMore.
    ByteReader reader("/nonexistent/kinemora/font.ttf");
    EXPECT_FALSE(reader.hasMore());
    EXPECT_EQ(reader.readByte(), 0);
    EXPECT_EQ(reader.tell(), 0);
    char buffer[4];
    EXPECT_EQ(reader.read(buffer, 4), 0);
}

TEST(ByteReader, NullSourcesThrow) {
    // The casts select the constructor: one source given as a path, one as memory.
    EXPECT_ANY_THROW(ByteReader(static_cast<const char*>(nullptr)));
    EXPECT_ANY_THROW(ByteReader(static_cast<const unsigned char*>(nullptr), 4));
}

TEST(ByteReader, FilePathUsesForwardSlashes) {
    ByteReader reader("C:\\fonts\\x.ttf");
    EXPECT_EQ(reader.path(), "C:/fonts/x.ttf");
}

TEST(ByteReader, FileReadsLikeMemoryAndShowsTheRestInPlace) {
    const std::string path = writeTempFile("abcdef");
    {
        ByteReader reader(path);
        EXPECT_EQ(reader.size(), 6);
        EXPECT_EQ(reader.readByte(), 'a');
        reader.skip(2);
        int32_t count = 0;
        // The position is 1 + 2 = 3, so the pointer shows the last three bytes.
        const unsigned char* rest = reader.remainingBytes(count);
        ASSERT_EQ(count, 3);
        EXPECT_EQ(std::memcmp(rest, "def", 3), 0);
        reader.seek(6);
        reader.remainingBytes(count);
        EXPECT_EQ(count, 0);
    }
    std::remove(path.c_str());
}

// A file that another program shortens while it is read: the reader keeps the size it opened with, the bytes
// before the new end read as they were and the rest as zeros, page by page, without faulting.
TEST(ByteReader, FileShrunkWhileReadReadsZerosPastItsNewEnd) {
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    // Three full pages and 17 bytes, so the last page is only partly covered by the file.
    const std::string content(3 * page + 17, 'x');
    // The cuts leave nothing, half a page, exactly one page, ten bytes of the second, and all full
    // pages without the tail.
    for (const size_t newSize : {size_t(0), page / 2, page, page + 10, 3 * page}) {
        const std::string path = writeTempFile(content);
        {
            ByteReader reader(path);
            ASSERT_EQ(reader.size(), int32_t(content.size()));
            // Cut only after the reader has taken its size. Touching a mapped page that lies
            // wholly past the new end raises a bus error, which the reader has to turn into zeros.
            ASSERT_EQ(truncate(path.c_str(), off_t(newSize)), 0);
            size_t kept = 0, zeros = 0;
            while (reader.hasMore()) {
                const int byte = reader.readByte();
                kept += byte == 'x';
                zeros += byte == 0;
            }
            EXPECT_EQ(kept, newSize) << "cut to " << newSize;
            // With pages of 4096 bytes and a cut to 2048, the 12305 bytes read as 2048 times 'x'
            // and 10257 zeros.
            EXPECT_EQ(zeros, content.size() - newSize) << "cut to " << newSize;
        }
        std::remove(path.c_str());
    }
}

// A file read through many readers at once, more than the mappings the process keeps track of, reads whole in
// every one of them.
TEST(ByteReader, ManyOpenFilesAllReadWhole) {
    const std::string path = writeTempFile("0123456789");
    {
        std::vector<ByteReader> readers;
        // The vector moves its elements as it grows, so the readers must also survive a change of
        // address.
        for (int i = 0; i < 100; ++i) readers.emplace_back(path);
        for (ByteReader& reader : readers) {
            ASSERT_EQ(reader.size(), 10);
            reader.seek(9);
            EXPECT_EQ(reader.readByte(), '9');
        }
    }
    std::remove(path.c_str());
}
