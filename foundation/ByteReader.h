#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class ReadOnlyFileMapping;

// A forward byte source with one byte of push-back, over a file or a block of memory. The font readers
// parse tables, counted runs and PostScript-like words with it, so the same parser code runs on a file
// and on font data already in memory. Reading past the end is not an error: reads answer 0 or deliver
// fewer bytes.
class ByteReader {
public:
    // File source. A file that cannot be opened reads as an empty source; a null path throws.
    explicit ByteReader(const char* path);
    explicit ByteReader(const std::string& path);
    // Memory source over a block the caller keeps alive; a null block throws.
    ByteReader(const unsigned char* data, int32_t size);
    ~ByteReader();

    ByteReader(const ByteReader&) = delete;
    ByteReader& operator=(const ByteReader&) = delete;
    ByteReader(ByteReader&&) noexcept;

    // A memory source over length bytes from offset of this source's data, clamped to it: a table or a
    // record of a file read through a reader that cannot see past its own bytes. It stays valid while
    // this source lives.
    ByteReader window(int64_t offset, int64_t length) const;
    // Whether the data began at offset and held all length bytes that window() was asked for.
    static bool fits(int64_t offset, int64_t length, int32_t size) {
        return offset >= 0 && length >= 0 && offset <= size && length <= size - offset;
    }
    // Whether a read, skip or seek asked for bytes past the end (which answered 0 or fewer bytes).
    bool overran() const { return overran_; }

    bool hasMore() const { return position_ - (holding() ? 1 : 0) < size_; }
    int32_t tell() const { return position_ - (holding() ? 1 : 0); }
    int seek(int32_t position);
    int unread(int byte);
    // The held byte, else the next byte, else 0 at the end.
    int readByte() {
        if (holding()) {
            int byte = held_;
            held_ = -1;
            return byte;
        }
        if (position_ < size_) return data_[position_++];
        overran_ = true;
        return 0;
    }
    int32_t read(void* buffer, int32_t count);
    // The bytes after the last one read, to the end, so that a parser can walk a long run of them without a
    // call per byte (and skip() past what it used). A pushed-back byte is not among them.
    const unsigned char* remainingBytes(int32_t& count) const {
        count = size_ - position_;
        return data_ + position_;
    }
    int skip(int32_t count);

    // Skips white space and NUL bytes, then stores the following run of other bytes as text. The byte that
    // ends the word is pushed back. A word longer than capacity - 1 bytes is cut to fit and the rest of it is
    // consumed, so that the next read starts after the whole word.
    int readToken(char* buffer, size_t capacity);
    int readString(std::string& out);

    const std::string& path() const { return path_; }
    int32_t size() const { return size_; }

private:
    void loadFile();
    bool holding() const { return held_ >= 0; }

    std::string path_;
    // A file source maps the file, or where it cannot be mapped reads it whole (through AFile) into fileData_.
    std::unique_ptr<ReadOnlyFileMapping> mapping_;
    std::unique_ptr<unsigned char[]> fileData_;
    const unsigned char* data_ = nullptr;
    int32_t size_ = 0;
    int32_t position_ = 0;
    int held_ = -1;
    bool overran_ = false;
};
