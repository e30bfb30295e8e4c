// AFile: a file handle: one file opened in one of four modes, raw reads and writes, positions.
#include "foundation/AFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Puts one 64 KB buffer between the caller and a POSIX descriptor. It holds either bytes read
// ahead or writes not yet handed over, never both, and buffered_ says which; a change of direction
// empties it first. The descriptor therefore runs ahead of the caller's position while reading and
// behind it while writing, which tell and seekFromBase allow for. A failed write is remembered and
// reported by close. The typed readers and writers return 0 whatever happens, so their result says
// nothing about success.
constexpr int bufferSize = 64 * 1024;

bool writeFully(int descriptor, const unsigned char* data, int n) {
    while (n > 0) {
        const ssize_t written = ::write(descriptor, data, static_cast<size_t>(n));
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // The system may take fewer bytes than offered, so the loop goes on with the rest.
        data += written;
        n -= static_cast<int>(written);
    }
    return true;
}

int readSome(int descriptor, unsigned char* data, int n) {
    for (;;) {
        const ssize_t got = ::read(descriptor, data, static_cast<size_t>(n));
        if (got < 0 && errno == EINTR) continue;
        // An error and the end of the file both give 0; callers cannot tell them apart.
        return got < 0 ? 0 : static_cast<int>(got);
    }
}

} // namespace

// Only the pointer is kept, so the string must stay alive until the last open. No file is touched
// yet.
AFile::AFile(const char* path) : path_(path) {}

AFile::~AFile() {
    // Pending bytes are still written here, but a failure is lost; call close() first to learn of
    // it.
    close();
}

int AFile::reset() {
    // The handle is forgotten, not closed; what was written through the object still reaches the file, as it
    // would have without the buffer.
    if (descriptor_ >= 0) settle();
    // Without a path every later open on this object fails.
    path_ = nullptr;
    descriptor_ = -1;
    writable_ = false;
    base_ = 0;
    delete[] buffer_;
    buffer_ = nullptr;
    bufferStart_ = bufferLength_ = 0;
    buffered_ = Buffered::Nothing;
    writeFailed_ = false;
    return 0;
}

int AFile::openWith(int flags, int lockKind) {
    // Reopening an open object would leak its descriptor and lock; close it first.
    close();
    if (!path_) return -1;
    // Opened without blocking so that a named pipe given as a file cannot hang the open; pipes, sockets and
    // folders are refused.
    const int descriptor = ::open(path_, flags | O_CLOEXEC | O_NONBLOCK, 0666);
    if (descriptor < 0) return -1;
    struct stat info;
    // The type is checked first, then blocking is restored for normal reads and writes, then the
    // lock is taken. LOCK_NB makes a conflicting lock fail the open at once instead of waiting.
    if (::fstat(descriptor, &info) != 0 || S_ISDIR(info.st_mode) || S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode) ||
        ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) != 0 ||
        ::flock(descriptor, lockKind | LOCK_NB) != 0) {
        ::close(descriptor);
        return -1;
    }
    buffer_ = new (std::nothrow) unsigned char[bufferSize];
    if (!buffer_) {
        ::close(descriptor);
        return -1;
    }
    // The members change only when nothing can fail any more, so a failed open leaves the object
    // closed.
    descriptor_ = descriptor;
    writable_ = (flags & O_ACCMODE) != O_RDONLY;
    bufferStart_ = bufferLength_ = 0;
    buffered_ = Buffered::Nothing;
    writeFailed_ = false;
    return 0;
}

int AFile::openRead(int) {
    // A shared lock admits other readers but conflicts with the exclusive lock of the writing
    // modes.
    return openWith(O_RDONLY, LOCK_SH) == 0 ? 0 : -1;
}

int AFile::openAppend(int) {
    // Without O_CREAT the file must already exist.
    if (openWith(O_WRONLY, LOCK_EX) != 0) return -1;
    if (::lseek(descriptor_, 0, SEEK_END) < 0) {
        close();
        return -1;
    }
    return 0;
}

int AFile::openWrite(uint32_t, uint32_t, int) {
    // Truncation waits for the lock, so a file held by another handle is never emptied.
    if (openWith(O_WRONLY | O_CREAT, LOCK_EX) != 0) return 1;
    if (::ftruncate(descriptor_, 0) != 0) {
        close();
        return 1;
    }
    return 0;
}

int AFile::openReadWrite(int, int, int) {
    // Existing content stays, and the position starts at 0.
    return openWith(O_RDWR | O_CREAT, LOCK_EX) == 0 ? 0 : 1;
}

int AFile::close() {
    if (descriptor_ < 0) return 0;
    // The flush must precede the close of the descriptor. writeFailed_ adds failures of earlier
    // writes, which callers may not have noticed.
    bool ok = flushWrites() && !writeFailed_;
    if (::close(descriptor_) != 0) ok = false;
    descriptor_ = -1;
    delete[] buffer_;
    buffer_ = nullptr;
    bufferStart_ = bufferLength_ = 0;
    buffered_ = Buffered::Nothing;
    return ok ? 0 : -1;
}

bool AFile::flushWrites() {
    if (buffered_ != Buffered::PendingWrites) return true;
    const bool ok = writeFully(descriptor_, buffer_, bufferLength_);
    if (!ok) writeFailed_ = true;
    // The bytes are dropped even after a failure, when part of them may already be in the file;
    // the flag then makes write refuse further data.
    bufferLength_ = 0;
    buffered_ = Buffered::Nothing;
    return ok;
}

void AFile::dropReadAhead() {
    if (buffered_ != Buffered::ReadAhead) return;
    const int unread = bufferLength_ - bufferStart_;
    // Steps back over what the caller has not consumed: 65536 bytes read and 100 used moves the
    // descriptor back by 65436.
    if (unread > 0) ::lseek(descriptor_, -unread, SEEK_CUR);
    bufferStart_ = bufferLength_ = 0;
    buffered_ = Buffered::Nothing;
}

// Brings the descriptor's position to the position the caller sees.
bool AFile::settle() {
    if (descriptor_ < 0) return false;
    dropReadAhead();
    return flushWrites();
}

int AFile::size() {
    if (descriptor_ < 0) return 0;
    // Pending writes go out first, so that fstat counts them.
    flushWrites();
    struct stat info;
    if (::fstat(descriptor_, &info) != 0) return 0;
    return static_cast<int>(static_cast<uint32_t>(info.st_size));
}

int AFile::tell() {
    if (descriptor_ < 0) return -1;
    const off_t position = ::lseek(descriptor_, 0, SEEK_CUR);
    if (position < 0) return -1;
    // Descriptor at 65536 with 65436 bytes unread gives 100; in the next case, descriptor at 1000
    // with 50 bytes pending gives 1050.
    if (buffered_ == Buffered::ReadAhead) return static_cast<int>(position - (bufferLength_ - bufferStart_));
    if (buffered_ == Buffered::PendingWrites) return static_cast<int>(position + bufferLength_);
    return static_cast<int>(position);
}

int AFile::markBase() {
    const int position = tell();
    if (position < 0) return -1;
    // Neither close nor a new open clears the base; reset does.
    base_ = position;
    return 0;
}

int AFile::seekFromBase(int offset) {
    // Added in 64 bits, so the sum cannot overflow. A negative offset is fine as long as the
    // target is not below 0.
    const int64_t target = static_cast<int64_t>(base_) + offset;
    if (!settle() || target < 0) return -1;
    return ::lseek(descriptor_, static_cast<off_t>(target), SEEK_SET) < 0 ? -1 : 0;
}

int AFile::write(const void* data, int n) {
    // A handle opened for reading only takes no data and does not move.
    if (descriptor_ < 0 || !writable_ || n <= 0 || !data || writeFailed_) return 0;
    dropReadAhead();
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    // With 65000 bytes pending, a write of 1000 empties the buffer first and then starts it
    // afresh. Data that does not fit and is at least a buffer long goes straight to the file,
    // after the pending bytes, which keeps the order.
    if (n > bufferSize - bufferLength_) {
        if (!flushWrites()) return 0;
        if (n >= bufferSize) {
            if (!writeFully(descriptor_, bytes, n)) {
                writeFailed_ = true;
                return 0;
            }
            return n;
        }
    }
    std::memcpy(buffer_ + bufferLength_, bytes, static_cast<size_t>(n));
    bufferLength_ += n;
    buffered_ = Buffered::PendingWrites;
    // The count means accepted, not written: a failure may show only in a later call or in close.
    return n;
}

int AFile::read(void* out, int n) {
    if (descriptor_ < 0 || n <= 0 || !out) return 0;
    // Pending writes must reach the file before the descriptor moves on, or they would land after
    // the bytes read here.
    if (!flushWrites()) return 0;
    unsigned char* target = static_cast<unsigned char*>(out);
    int done = 0;
    while (done < n) {
        if (buffered_ == Buffered::ReadAhead && bufferStart_ < bufferLength_) {
            int take = bufferLength_ - bufferStart_;
            if (take > n - done) take = n - done;
            std::memcpy(target + done, buffer_ + bufferStart_, static_cast<size_t>(take));
            bufferStart_ += take;
            done += take;
            continue;
        }
        buffered_ = Buffered::Nothing;
        bufferStart_ = bufferLength_ = 0;
        // A remainder of at least a buffer is read directly into the target; the tail goes through
        // the buffer, leaving the surplus for the next call.
        if (n - done >= bufferSize) {
            const int got = readSome(descriptor_, target + done, n - done);
            if (got <= 0) break;
            done += got;
            continue;
        }
        const int got = readSome(descriptor_, buffer_, bufferSize);
        if (got <= 0) break;
        bufferLength_ = got;
        buffered_ = Buffered::ReadAhead;
    }
    return done;
}

int AFile::nextByte() {
    // Serves a byte without the loop in read, which is called only to refill. Bytes come back as 0
    // to 255, so -1 is unmistakably the end.
    if (buffered_ == Buffered::ReadAhead && bufferStart_ < bufferLength_) return buffer_[bufferStart_++];
    unsigned char c;
    return read(&c, 1) == 1 ? c : -1;
}

int AFile::readLine(char* buffer, int max) {
    if (!buffer) return 0;
    char* p = buffer;
    int count = 0;
    // The buffer needs max + 1 bytes, the last for the terminator. After "\r\n" the '\n' is left
    // over and the next call skips it; empty lines vanish the same way.
    while (count < max) {
        const int c = nextByte();
        if (c < 0) break;
        if (c == '\n' || c == '\r') {
            if (p == buffer) continue; // line ends before the first character are skipped
            break;
        }
        *p++ = static_cast<char>(c);
        ++count;
    }
    *p = 0;
    return count;
}

int AFile::readLineKeepEmpty(char* buffer, int max) {
    if (!buffer) return 0;
    char* p = buffer;
    int count = 0;
    if (max <= 0) {
        *p = 0;
        return 0;
    }
    for (;;) {
        const int c = nextByte();
        if (c < 0) break;
        if (c == '\n' || c == '\r') {
            // An empty line comes back as one space with count 1, so that with a positive max a
            // result of 0 means the end of the file.
            if (count == 0) {
                *p++ = ' ';
                count = 1;
            }
            break;
        }
        *p++ = static_cast<char>(c);
        if (++count >= max) break;
    }
    *p = 0;
    return count;
}

int AFile::writeByte(int value) {
    const unsigned char b = static_cast<unsigned char>(value);
    write(&b, 1);
    return 0;
}

int AFile::writeU16BE(unsigned value) {
    // High byte first: 0x1234 is stored as 0x12, 0x34.
    const unsigned char b[2] = {static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
    write(b, 2);
    return 0;
}

int AFile::writeU32BE(uint32_t value) {
    const unsigned char b[4] = {static_cast<unsigned char>(value >> 24), static_cast<unsigned char>(value >> 16),
                                static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
    write(b, 4);
    return 0;
}

int AFile::writeFloatBE(float value) {
    uint32_t bits;
    // Copies the bit pattern, not the value: 1.0f becomes 0x3F800000.
    std::memcpy(&bits, &value, sizeof bits);
    return writeU32BE(bits);
}

int AFile::readByte(unsigned char* out) {
    unsigned char b = 0;
    *out = read(&b, 1) == 1 ? b : 0;
    return 0;
}

int AFile::readBool(bool* out) {
    unsigned char b = 0;
    *out = read(&b, 1) == 1 && b != 0;
    return 0;
}

int AFile::readU16BE(uint16_t* out) {
    // A short read gives 0, not a value made from the bytes that did arrive; readU32BE does the
    // same.
    unsigned char b[2];
    *out = read(b, 2) == 2 ? static_cast<uint16_t>(b[0] << 8 | b[1]) : 0;
    return 0;
}

int AFile::readU32BE(uint32_t* out) {
    unsigned char b[4];
    *out = read(b, 4) == 4 ? (uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3]) : 0;
    return 0;
}

int AFile::readFloatBE(float* out) {
    uint32_t bits = 0;
    readU32BE(&bits);
    std::memcpy(out, &bits, sizeof bits);
    return 0;
}

bool copyFile(const char* source, const char* target) {
    AFile in(source);
    if (in.openRead() != 0) return false;
    const int size = in.size();
    AFile out(target);
    // The source is already open, so a missing one leaves the target untouched. If both paths name
    // one file, the source's shared lock makes this open fail before anything is truncated.
    if (out.openWrite() != 0) return false;
    static constexpr int chunk = 1 << 20;
    unsigned char* block = new (std::nothrow) unsigned char[chunk];
    bool ok = block != nullptr;
    for (int copied = 0; ok && copied < size;) {
        const int want = size - copied < chunk ? size - copied : chunk;
        // A source that shrinks during the copy gives a short read and fails the copy.
        ok = in.read(block, want) == want && out.write(block, want) == want;
        copied += want;
    }
    delete[] block;
    // The last bytes may still be in the buffer, so the copy succeeds only if close does. After a
    // failure the partial target is removed.
    if (out.close() != 0) ok = false;
    if (!ok) ::unlink(target);
    return ok;
}
