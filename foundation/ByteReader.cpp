// ByteReader: a forward byte source with one byte of push-back, over a file or a block of memory.
#include "foundation/ByteReader.h"

#include "foundation/AFile.h"
#include "platform/sys/ReadOnlyFileMapping.h"

#include <algorithm>
#include <cstring>

namespace {

bool isTokenSeparator(int byte) {
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\v' || byte == '\f' || byte == '\r' || byte == 0;
}

} // namespace

ByteReader::ByteReader(const char* path) {
    if (path == nullptr) throw nullptr;
    path_ = path;
    std::replace(path_.begin(), path_.end(), '\\', '/');
    loadFile();
}

ByteReader::ByteReader(const std::string& path) : ByteReader(path.c_str()) {}

ByteReader::ByteReader(const unsigned char* data, int32_t size) {
    if (data == nullptr) throw nullptr;
    data_ = data;
    size_ = std::max<int32_t>(size, 0);
}

ByteReader::~ByteReader() = default;

ByteReader::ByteReader(ByteReader&&) noexcept = default;

void ByteReader::loadFile() {
    // Every read is a memory read of the file mapped whole, bounded by its size when it was opened. A file
    // cut short by another program while a font is parsed reads as zeros past its new end, so it can only
    // end the parse, never fault the process.
    mapping_ = std::make_unique<ReadOnlyFileMapping>(path_.c_str(), size_t(INT32_MAX));
    if (mapping_->mapped()) {
        data_ = mapping_->data();
        size_ = int32_t(mapping_->size());
        return;
    }
    mapping_.reset();
    AFile file(path_.c_str());
    if (file.openRead(512000) != 0) return;
    int size = file.size();
    if (size > 0) {
        // Not zero-filled first: every byte is read over.
        fileData_.reset(new unsigned char[static_cast<size_t>(size)]);
        size_ = std::max(file.read(fileData_.get(), size), 0);
        data_ = fileData_.get();
    }
    file.close();
}

ByteReader ByteReader::window(int64_t offset, int64_t length) const {
    static const unsigned char nothing = 0;
    int64_t start = std::clamp<int64_t>(offset, 0, size_);
    int64_t end = std::clamp<int64_t>(length > 0 ? start + length : start, start, size_);
    return ByteReader(data_ ? data_ + start : &nothing, int32_t(end - start));
}

int ByteReader::seek(int32_t position) {
    held_ = -1;
    if (position > size_ || position < 0) overran_ = true;
    position_ = std::clamp<int32_t>(position, 0, size_);
    return 0;
}

int ByteReader::unread(int byte) {
    held_ = byte & 0xFF;
    return 0;
}

int32_t ByteReader::read(void* buffer, int32_t count) {
    if (count <= 0) return 0;
    if (!hasMore()) {
        overran_ = true;
        return 0;
    }
    auto* out = static_cast<unsigned char*>(buffer);
    int32_t delivered = 0;
    if (holding()) {
        out[delivered++] = static_cast<unsigned char>(held_);
        held_ = -1;
    }
    int32_t fromSource = std::min(count - delivered, size_ - position_);
    if (fromSource < count - delivered) overran_ = true;
    if (fromSource > 0) {
        std::memcpy(out + delivered, data_ + position_, static_cast<size_t>(fromSource));
        position_ += fromSource;
        delivered += fromSource;
    }
    return delivered;
}

int ByteReader::skip(int32_t count) {
    if (count <= 0) return 0;
    if (holding()) {
        held_ = -1;
        --count;
    }
    if (count > size_ - position_) overran_ = true;
    position_ += std::min(count, size_ - position_);
    return 0;
}

int ByteReader::readToken(char* buffer, size_t capacity) {
    if (buffer == nullptr || capacity == 0) return 0;
    buffer[0] = 0;
    while (hasMore()) {
        int byte = readByte();
        if (!isTokenSeparator(byte)) {
            unread(byte);
            break;
        }
    }
    if (!hasMore()) return 0;
    size_t length = 0;
    while (hasMore()) {
        int byte = readByte();
        if (isTokenSeparator(byte)) {
            unread(byte);
            break;
        }
        if (length + 1 < capacity) buffer[length++] = static_cast<char>(byte);
    }
    buffer[length] = 0;
    return 0;
}

int ByteReader::readString(std::string& out) {
    char buffer[256];
    readToken(buffer, sizeof buffer);
    out = buffer;
    return 0;
}
