// MemCmdIO: the keyword stream over movable global-memory blocks.
#include "foundation/MemCmdIO.h"

#include <climits>
#include <cstring>
#include <new>

#include "foundation/OutOfMemory.h"

namespace {
const char endOfStream[] = "**EndOfStream**";
}

MemCmdIO::MemCmdIO(CommandEnabler* root, bool createMissingReferences)
    : MemCmdIO(root, globalMemory(), createMissingReferences) {}

MemCmdIO::MemCmdIO(CommandEnabler* root, const MovableMemory& memory, bool createMissingReferences)
    : LineCommandIO(root, createMissingReferences), memory_(&memory) {}

MemCmdIO::~MemCmdIO() {
    releaseInput();
    releaseOutput();
}

void MemCmdIO::releaseInput() {
    if (input_) memory_->unlock(memory_->owner, input_);
    input_ = nullptr;
    inputBytes_ = nullptr;
    inputSize_ = readOffset_ = 0;
    forgetLine();
}

void MemCmdIO::releaseOutput() {
    if (output_) memory_->unlock(memory_->owner, output_);
    output_ = nullptr;
    outputBytes_ = nullptr;
    outputOffset_ = growStep_ = room_ = 0;
}

int MemCmdIO::setInputHandle(void* handle, int startOffset) {
    releaseInput();
    if (!handle) return 0;
    input_ = handle;
    inputBytes_ = static_cast<const char*>(memory_->lock(memory_->owner, handle));
    // A block that cannot be locked is no input; it is not unlocked later either.
    if (!inputBytes_) input_ = nullptr;
    const size_t size = inputBytes_ ? memory_->size(memory_->owner, handle) : 0;
    inputSize_ = size > INT_MAX ? INT_MAX : static_cast<int>(size);
    readOffset_ = startOffset < 0 ? 0 : startOffset;
    return 0;
}

int MemCmdIO::setOutputHandle(void* handle, int startOffset) {
    releaseOutput();
    if (!handle) return 0;
    output_ = handle;
    outputBytes_ = static_cast<char*>(memory_->lock(memory_->owner, handle));
    if (!outputBytes_) {
        output_ = nullptr;
        return 0;
    }
    const size_t size = memory_->size(memory_->owner, handle);
    const int blockSize = size > INT_MAX ? INT_MAX : static_cast<int>(size);
    if (startOffset < 0) startOffset = 0;
    if (startOffset > blockSize) startOffset = blockSize;
    outputOffset_ = startOffset;
    room_ = blockSize - startOffset;
    // A block with no room behind the offset still grows, by a modest first step.
    growStep_ = room_ > 0 ? room_ : 4096;
    return 0;
}

int MemCmdIO::growOutput() {
    if (!output_ || growStep_ <= 0) return 100;
    const int64_t newSize = static_cast<int64_t>(outputOffset_) + room_ + growStep_;
    if (newSize > INT_MAX) return 100;
    memory_->unlock(memory_->owner, output_);
    const bool grown = memory_->resize(memory_->owner, output_, static_cast<size_t>(newSize));
    outputBytes_ = static_cast<char*>(memory_->lock(memory_->owner, output_));
    if (!grown || !outputBytes_) return 100;
    room_ += growStep_;
    // Growing by a constant step would copy the block over and over; doubling keeps writing linear.
    growStep_ = growStep_ > INT_MAX / 2 ? INT_MAX : growStep_ * 2;
    return 0;
}

void MemCmdIO::makeRoom(int n) {
    while (room_ < n)
        if (growOutput() != 0) throwOutOfMemory();
}

int MemCmdIO::writeLine() {
    if (!output_) return -1;
    const int depth = indentation();
    const int length = static_cast<int>(std::strlen(lineBuffer()));
    makeRoom(depth + length + 1);
    char* out = outputBytes_ + outputOffset_;
    std::memset(out, ' ', static_cast<size_t>(depth));
    std::memcpy(out + depth, lineBuffer(), static_cast<size_t>(length));
    out[depth + length] = '\n';
    outputOffset_ += depth + length + 1;
    room_ -= depth + length + 1;
    return 0;
}

int MemCmdIO::writeBytes(const void* bytes, int n) {
    if (!output_ || n <= 0) return 0;
    makeRoom(n + 1);
    std::memcpy(outputBytes_ + outputOffset_, bytes, static_cast<size_t>(n));
    outputOffset_ += n;
    room_ -= n;
    return 0;
}

int MemCmdIO::finishOutput() {
    if (!output_) return 0;
    std::memcpy(lineBuffer(), endOfStream, sizeof endOfStream);
    writeLine();
    const int finalSize = outputOffset_ + 1;
    memory_->unlock(memory_->owner, output_);
    memory_->resize(memory_->owner, output_, static_cast<size_t>(finalSize));
    outputBytes_ = static_cast<char*>(memory_->lock(memory_->owner, output_));
    if (!outputBytes_) return 100;
    const size_t size = memory_->size(memory_->owner, output_);
    // The byte behind the text is a NUL, so the block can also be read as one C text.
    if (size >= static_cast<size_t>(finalSize)) outputBytes_[outputOffset_] = 0;
    room_ = static_cast<int>(size) - outputOffset_;
    return 0;
}

bool MemCmdIO::loadLine() {
    // Copies the next non-empty line, whole, without its line feed.
    while (inputBytes_ && readOffset_ < inputSize_) {
        const char* start = inputBytes_ + readOffset_;
        const int left = inputSize_ - readOffset_;
        const void* feed = std::memchr(start, '\n', static_cast<size_t>(left));
        const int length = feed ? static_cast<int>(static_cast<const char*>(feed) - start) : left;
        lineStart_ = readOffset_;
        readOffset_ += feed ? length + 1 : length;
        if (length == 0) continue;
        char* line = lineRoom(static_cast<size_t>(length));
        std::memcpy(line, start, static_cast<size_t>(length));
        line[length] = 0;
        return true;
    }
    return false;
}

int MemCmdIO::readToken(char* buffer, int size) {
    const int result = LineCommandIO::readToken(buffer, size);
    if (result == 0 && buffer && std::strcmp(buffer, endOfStream) == 0) {
        readOffset_ = inputSize_;
        forgetLine();
        return -3;
    }
    return result;
}

int MemCmdIO::peekToken(char* buffer, int size) {
    // Looking ahead must not consume: a partly read line is loaded again and the cursor put back in it.
    const int offset = readOffset_;
    const int lineStart = lineStart_;
    const int at = column();
    const int result = readToken(buffer, size);
    forgetLine();
    if (at >= 0) {
        readOffset_ = lineStart;
        if (loadNextLine()) setColumn(at);
    } else {
        readOffset_ = offset;
    }
    return result;
}

int MemCmdIO::readBytes(void* bytes, int n) {
    if (!inputBytes_ || n < 0 || inputSize_ - readOffset_ < n) return -3;
    std::memcpy(bytes, inputBytes_ + readOffset_, static_cast<size_t>(n));
    readOffset_ += n;
    return 0;
}

int MemCmdIO::hasInput() {
    // The last line of a block may be loaded already with tokens left in it.
    return inputBytes_ && (readOffset_ < inputSize_ || column() >= 0);
}

int MemCmdIO::bytePosition() {
    return readOffset_;
}
