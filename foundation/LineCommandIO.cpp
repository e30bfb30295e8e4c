#include "foundation/LineCommandIO.h"

#include <new>

#include "foundation/OutOfMemory.h"

namespace {

enum class LineScan { Token, EndOfLine, UnterminatedQuote };

bool isSeparator(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Scans the next token from `cursor` into buffer (cut to size - 1 characters, always terminated) and moves the
// cursor behind it.
LineScan scanLineToken(const char*& cursor, char* buffer, int size)
{
    char* out = buffer;
    char* const last = buffer + size - 1;
    auto put = [&](char c) {
        if (out < last)
            *out++ = c;
    };
    auto finish = [&](LineScan result) {
        *out = 0;
        return result;
    };

    const char* p = cursor;
    while (isSeparator(*p))
        ++p;
    if (*p == 0 || *p == '#') {
        cursor = nullptr;
        return finish(LineScan::EndOfLine);
    }
    if (*p == '"') {
        for (++p;; ++p) {
            if (*p == 0) {
                cursor = nullptr;
                return finish(LineScan::UnterminatedQuote);
            }
            if (*p == '"')
                break;
            if (*p == '\\' && p[1] == '"')
                ++p;
            put(*p);
        }
        cursor = p + 1;
        return finish(LineScan::Token);
    }
    while (*p && !isSeparator(*p))
        put(*p++);
    if (*p)
        ++p;
    cursor = p;
    return finish(LineScan::Token);
}

} // namespace

LineCommandIO::LineCommandIO(CommandEnabler* root, bool createMissingReferences)
    : CommandIO(root, createMissingReferences), line_(new (std::nothrow) char[lineBufferSize])
{
    if (!line_)
        throwOutOfMemory();
    line_[0] = 0;
}

LineCommandIO::~LineCommandIO()
{
    delete[] line_;
}

int LineCommandIO::readToken(char* buffer, int size)
{
    char ignored[1];
    if (!buffer || size < 1) {
        buffer = ignored;
        size = 1;
    }
    buffer[0] = 0;
    for (;;) {
        if (!cursor_ && !loadNextLine())
            return -3;
        switch (scanLineToken(cursor_, buffer, size)) {
        case LineScan::Token:
            return 0;
        case LineScan::EndOfLine:
            continue;
        case LineScan::UnterminatedQuote:
            return -1;
        }
    }
}

bool LineCommandIO::loadNextLine()
{
    if (!loadLine(line_))
        return false;
    cursor_ = line_;
    return true;
}

int LineCommandIO::bytePosition()
{
    return cursor_ ? static_cast<int>(cursor_ - line_) : 0;
}
