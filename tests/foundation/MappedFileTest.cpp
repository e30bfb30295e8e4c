/*
 * Checks that a regular file is mapped byte for byte, that unmappable or locked paths leave the
 * object closed, and that a ByteReader opened on a path tracks its position. The tests work on
 * real files under /tmp, which a failed ASSERT leaves behind because it returns before the
 * removal.
 */
#include "foundation/ByteReader.h"
#include "foundation/MappedFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The process id keeps concurrent runs apart; within one run, each stem must be unique.
std::string tempPath(const char* stem)
{
    return std::string("/tmp/") + stem + std::to_string(getpid());
}

// A failed ASSERT here returns only from this helper, so the calling test still goes on.
void writeFile(const std::string& path, const std::string& content)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(content.data(), 1, content.size(), file);
    std::fclose(file);
}

} // namespace

TEST(MappedFile, RegularFileIsMappedWhole)
{
    const std::string path = tempPath("mapped");
    // The explicit length 9 keeps the zero byte and what follows it; without it the string would
    // end at "font".
    writeFile(path, std::string("font\0data", 9));
    {
        MappedFile file(path.c_str());
        ASSERT_TRUE(file.isOpen());
        ASSERT_EQ(file.size(), 9);
        EXPECT_EQ(std::memcmp(file.data(), "font\0data", 9), 0);
    }
    std::remove(path.c_str());
}

TEST(MappedFile, WhatCannotBeMappedLeavesItEmpty)
{
    const std::string empty = tempPath("mappedEmpty");
    const std::string fifo = tempPath("mappedFifo");
    writeFile(empty, "");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The fifo has no writer, so a plain blocking open for reading would hang the test.
    const char* paths[] = {empty.c_str(), fifo.c_str(), "/tmp", "/nonexistent/kinemora/font.ttf", nullptr};
    for (const char* path : paths) {
        MappedFile file(path);
        EXPECT_FALSE(file.isOpen()) << (path ? path : "null");
        EXPECT_EQ(file.data(), nullptr);
        EXPECT_EQ(file.size(), 0);
    }
    std::remove(empty.c_str());
    std::remove(fifo.c_str());
}

TEST(MappedFile, FileLockedByAWriterIsNotMapped)
{
    const std::string path = tempPath("mappedLocked");
    writeFile(path, "locked");
    FILE* writer = std::fopen(path.c_str(), "rb");
    ASSERT_NE(writer, nullptr);
    // flock locks belong to the open file description, so this one conflicts even within the same
    // process; fclose releases it.
    ASSERT_EQ(flock(fileno(writer), LOCK_EX), 0);
    EXPECT_FALSE(MappedFile(path.c_str()).isOpen());
    std::fclose(writer);
    EXPECT_TRUE(MappedFile(path.c_str()).isOpen());
    std::remove(path.c_str());
}

TEST(ByteReader, MappedFileReadsLikeMemoryAndShowsTheRestInPlace)
{
    const std::string path = tempPath("mappedReader");
    writeFile(path, "abcdef");
    {
        ByteReader reader(path);
        EXPECT_EQ(reader.size(), 6);
        EXPECT_EQ(reader.readByte(), 'a');
        reader.skip(2);
        int32_t count = 0;
        // One byte read and two skipped leave 6 - 3 = 3.
        const unsigned char* rest = reader.remainingBytes(count);
        ASSERT_EQ(count, 3);
        EXPECT_EQ(std::memcmp(rest, "def", 3), 0);
        reader.seek(6);
        reader.remainingBytes(count);
        EXPECT_EQ(count, 0);
    }
    std::remove(path.c_str());
}
