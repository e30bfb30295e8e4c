#include "foundation/AFileIO.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/AFile.h"
#include "foundation/OutOfMemory.h"

namespace {

char* copyText(const char* text)
{
    const size_t n = std::strlen(text);
    char* copy = new (std::nothrow) char[n + 1];
    if (!copy)
        throwOutOfMemory();
    std::memcpy(copy, text, n + 1);
    return copy;
}

void freeText(char*& text)
{
    delete[] text;
    text = nullptr;
}

bool isSeparator(int c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The file a save should finally replace: the target of a symbolic link rather than the link itself.
char* finalTarget(const char* path)
{
    struct stat info;
    if (::lstat(path, &info) == 0 && S_ISLNK(info.st_mode)) {
        char* resolved = ::realpath(path, nullptr);
        if (resolved) {
            char* copy = copyText(resolved);
            std::free(resolved);
            return copy;
        }
    }
    return copyText(path);
}

// Creates an empty, new file beside `path` with the default permissions, and answers its name.
char* createTemporaryBeside(const char* path)
{
    const size_t n = std::strlen(path) + 32;
    char* name = new (std::nothrow) char[n];
    if (!name)
        throwOutOfMemory();
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::snprintf(name, n, "%s.tmp%d-%u", path, static_cast<int>(::getpid()), counter.fetch_add(1));
        const int descriptor = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (descriptor >= 0) {
            ::close(descriptor);
            return name;
        }
        if (errno != EEXIST)
            break;
    }
    delete[] name;
    return nullptr;
}

} // namespace

AFileIO::AFileIO(CommandEnabler* root, bool createMissingReferences)
    : CommandIO(root, createMissingReferences), block_(new (std::nothrow) char[blockSize])
{
    if (!block_)
        throwOutOfMemory();
}

AFileIO::~AFileIO()
{
    detachInput();
    // A stream destroyed by an exception (memory ran out while writing) never replaces the target.
    if (std::uncaught_exceptions() > 0)
        discardOutput();
    else
        closeOutput();
    if (!messageNotOwned_)
        delete message_;
    freeText(messagePath_);
    delete[] block_;
}

void AFileIO::detachInput()
{
    if (input_ && !inputNotOwned_)
        delete input_;
    input_ = nullptr;
    inputNotOwned_ = false;
    position_ = blockEnd_ = nullptr;
    freeText(inputPath_);
}

int AFileIO::openInput(const char* path)
{
    detachInput();
    bytePosition_ = -1;
    if (!path)
        return -1;
    inputPath_ = copyText(path);
    input_ = new AFile(inputPath_);
    if (input_->openRead() != 0) {
        detachInput();
        return -1;
    }
    return 0;
}

int AFileIO::setInput(AFile* file)
{
    detachInput();
    bytePosition_ = -1;
    if (!file)
        return -1;
    input_ = file;
    inputNotOwned_ = true;
    return 0;
}

int AFileIO::openOutput(const char* path)
{
    closeOutput();
    if (!path)
        return -1;
    outputPath_ = finalTarget(path);
    // What could not be opened for writing is not replaced either: a folder, or a file that may not be written.
    struct stat info;
    if (::stat(outputPath_, &info) == 0 && (!S_ISREG(info.st_mode) || ::access(outputPath_, W_OK) != 0)) {
        freeText(outputPath_);
        return -1;
    }
    temporaryPath_ = createTemporaryBeside(outputPath_);
    if (!temporaryPath_) {
        freeText(outputPath_);
        return -1;
    }
    output_ = new AFile(temporaryPath_);
    if (output_->openWrite(0, 0, 512000) != 0) {
        discardOutput();
        return -1;
    }
    return 0;
}

int AFileIO::setOutput(AFile* file)
{
    closeOutput();
    if (!file)
        return -1;
    output_ = file;
    outputNotOwned_ = true;
    return 0;
}

int AFileIO::closeOutput()
{
    if (!output_)
        return 0;
    if (outputNotOwned_) {
        const int result = output_->hasWriteError() ? -1 : 0;
        output_ = nullptr;
        outputNotOwned_ = false;
        return result;
    }
    int result = output_->close();
    delete output_;
    output_ = nullptr;
    if (result == 0) {
        // Keep the permissions of the file being replaced.
        struct stat info;
        if (::stat(outputPath_, &info) == 0)
            ::chmod(temporaryPath_, info.st_mode & 07777);
        if (::rename(temporaryPath_, outputPath_) != 0)
            result = -1;
    }
    if (result != 0)
        ::unlink(temporaryPath_);
    freeText(temporaryPath_);
    freeText(outputPath_);
    return result;
}

void AFileIO::discardOutput()
{
    if (!output_)
        return;
    if (outputNotOwned_) {
        output_ = nullptr;
        outputNotOwned_ = false;
        return;
    }
    output_->close();
    delete output_;
    output_ = nullptr;
    ::unlink(temporaryPath_);
    freeText(temporaryPath_);
    freeText(outputPath_);
}

int AFileIO::openMessageOutput(const char* path)
{
    if (!messageNotOwned_)
        delete message_;
    message_ = nullptr;
    messageNotOwned_ = false;
    freeText(messagePath_);
    if (!path)
        return -1;
    messagePath_ = copyText(path);
    message_ = new AFile(messagePath_);
    if (message_->openWrite(0, 0, 0) != 0) {
        delete message_;
        message_ = nullptr;
        freeText(messagePath_);
        return -1;
    }
    return 0;
}

int AFileIO::setMessageOutput(AFile* file)
{
    if (!messageNotOwned_)
        delete message_;
    freeText(messagePath_);
    message_ = file;
    messageNotOwned_ = true;
    return file ? 0 : -1;
}

void AFileIO::writeIndented(AFile* file, int depth, const char* text)
{
    static const char spaces[] = "                                                                ";
    constexpr int chunk = sizeof spaces - 1;
    for (int left = depth; left > 0; left -= chunk)
        file->write(spaces, left < chunk ? left : chunk);
    file->write(text, static_cast<int>(std::strlen(text)));
}

int AFileIO::writeLine()
{
    if (!output_)
        return -1;
    writeIndented(output_, indentation(), lineBuffer());
    return 0;
}

int AFileIO::writeMessageLine()
{
    if (!message_)
        return 0;
    writeIndented(message_, indentation(), lineBuffer());
    message_->write("\n", 1);
    return 0;
}

int AFileIO::writeBytes(const void* bytes, int n)
{
    if (output_ && n > 0)
        output_->write(bytes, n);
    return 0;
}

bool AFileIO::refillBuffer()
{
    if (!input_)
        return false;
    const int n = input_->read(block_, blockSize - 1);
    if (n <= 0) {
        detachInput();
        return false;
    }
    block_[n] = 0;
    position_ = block_;
    blockEnd_ = block_ + n;
    return true;
}

int AFileIO::slowNextByte()
{
    if (!refillBuffer())
        return -1;
    ++bytePosition_;
    return static_cast<unsigned char>(*position_++);
}

int AFileIO::peekByte()
{
    if (position_ >= blockEnd_ && !refillBuffer())
        return -1;
    return static_cast<unsigned char>(*position_);
}

int AFileIO::readToken(char* buffer, int size)
{
    if (buffer && size > 0)
        buffer[0] = 0;
    int c;
    for (;;) {
        c = nextByte();
        if (c < 0)
            return -3;
        if (isSeparator(c))
            continue;
        if (c == '#') {
            do
                c = nextByte();
            while (c >= 0 && c != '\n' && c != '\r');
            if (c < 0)
                return -3;
            continue;
        }
        break;
    }
    // Tokens are gathered here, cut at 1,023 characters; the rest of a longer token is consumed and dropped.
    char token[fileTokenSize];
    int n = 0;
    if (c == '"') {
        for (;;) {
            c = nextByte();
            if (c < 0)
                return -1; // the file ended inside a quoted string: the input is cut short
            if (c == '"')
                break;
            if (c == '\\' && peekByte() == '"')
                c = nextByte();
            if (n < fileTokenSize - 1)
                token[n++] = static_cast<char>(c);
        }
    } else {
        token[n++] = static_cast<char>(c);
        for (;;) {
            c = nextByte();
            if (c < 0 || isSeparator(c))
                break;
            if (n < fileTokenSize - 1)
                token[n++] = static_cast<char>(c);
        }
    }
    if (buffer && size > 0) {
        const int keep = n < size - 1 ? n : size - 1;
        std::memcpy(buffer, token, static_cast<size_t>(keep));
        buffer[keep] = 0;
    }
    return 0;
}

int AFileIO::readBytes(void* bytes, int n)
{
    if (!input_)
        return -1;
    char* out = static_cast<char*>(bytes);
    while (n > 0) {
        if (position_ >= blockEnd_ && !refillBuffer())
            return -1;
        int take = static_cast<int>(blockEnd_ - position_);
        if (take > n)
            take = n;
        std::memcpy(out, position_, static_cast<size_t>(take));
        position_ += take;
        bytePosition_ += take;
        out += take;
        n -= take;
    }
    return 0;
}

int AFileIO::hasInput()
{
    return input_ != nullptr;
}

int AFileIO::bytePosition()
{
    return bytePosition_;
}

int AFileIO::markBase()
{
    if (!input_ || input_->markBase() != 0)
        return -1;
    bytePosition_ = 0;
    return 0;
}

int AFileIO::syncInputPosition()
{
    if (!input_ || bytePosition_ < 0)
        return 0;
    for (int c = peekByte(); c == '\n' || c == '\r'; c = peekByte())
        nextByte();
    if (!input_)
        return -1;
    const int result = input_->seekFromBase(bytePosition_) == 0 ? 0 : -1;
    position_ = blockEnd_ = nullptr;
    bytePosition_ = -1;
    return result;
}
