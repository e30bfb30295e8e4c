#include "foundation/ByteReader.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool isTokenSeparator(int byte)
{
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\v' || byte == '\f' || byte == '\r' || byte == 0;
}

} // namespace

ByteReader::ByteReader(const char* path)
{
    if (path == nullptr)
        throw nullptr;
    path_ = path;
    std::replace(path_.begin(), path_.end(), '\\', '/');
    loadFile();
}

ByteReader::ByteReader(const std::string& path) : ByteReader(path.c_str()) {}

ByteReader::ByteReader(const unsigned char* data, int32_t size)
{
    if (data == nullptr)
        throw nullptr;
    data_ = data;
    size_ = std::max<int32_t>(size, 0);
}

ByteReader::~ByteReader() = default;

void ByteReader::loadFile()
{
    int descriptor = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    struct stat info {};
    // Positions are 32-bit, so only the first 2 GB of a file can be addressed.
    if (::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        size_t wanted = static_cast<size_t>(std::min<off_t>(info.st_size, INT32_MAX));
        fileData_.resize(wanted);
        size_t got = 0;
        while (got < wanted) {
            ssize_t n = ::read(descriptor, fileData_.data() + got, wanted - got);
            if (n <= 0)
                break;
            got += static_cast<size_t>(n);
        }
        fileData_.resize(got);
    }
    ::close(descriptor);
    data_ = fileData_.data();
    size_ = static_cast<int32_t>(fileData_.size());
}

int ByteReader::seek(int32_t position)
{
    held_ = -1;
    position_ = std::clamp<int32_t>(position, 0, size_);
    return 0;
}

int ByteReader::unread(int byte)
{
    held_ = byte & 0xFF;
    return 0;
}

int32_t ByteReader::read(void* buffer, int32_t count)
{
    if (!hasMore() || count <= 0)
        return 0;
    auto* out = static_cast<unsigned char*>(buffer);
    int32_t delivered = 0;
    if (holding()) {
        out[delivered++] = static_cast<unsigned char>(held_);
        held_ = -1;
    }
    int32_t fromSource = std::min(count - delivered, size_ - position_);
    if (fromSource > 0) {
        std::memcpy(out + delivered, data_ + position_, static_cast<size_t>(fromSource));
        position_ += fromSource;
        delivered += fromSource;
    }
    return delivered;
}

int ByteReader::skip(int32_t count)
{
    if (count <= 0)
        return 0;
    if (holding()) {
        held_ = -1;
        --count;
    }
    position_ += std::min(count, size_ - position_);
    return 0;
}

int ByteReader::readToken(char* buffer, size_t capacity)
{
    if (buffer == nullptr || capacity == 0)
        return 0;
    buffer[0] = 0;
    while (hasMore()) {
        int byte = readByte();
        if (!isTokenSeparator(byte)) {
            unread(byte);
            break;
        }
    }
    if (!hasMore())
        return 0;
    size_t length = 0;
    while (hasMore()) {
        int byte = readByte();
        if (isTokenSeparator(byte)) {
            unread(byte);
            break;
        }
        if (length + 1 < capacity)
            buffer[length++] = static_cast<char>(byte);
    }
    buffer[length] = 0;
    return 0;
}

int ByteReader::readString(std::string& out)
{
    char buffer[256];
    readToken(buffer, sizeof buffer);
    out = buffer;
    return 0;
}
