#include "foundation/AFileIO.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <new>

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
    if (replacement_.begin(path) != 0)
        return -1;
    output_ = new AFile(replacement_.temporaryPath());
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
    const int closed = output_->close();
    delete output_;
    output_ = nullptr;
    if (closed != 0) {
        replacement_.abandon();
        return -1;
    }
    return replacement_.commit();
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
    replacement_.abandon();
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
