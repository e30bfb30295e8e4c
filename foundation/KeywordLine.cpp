#include "foundation/KeywordLine.h"

namespace {

bool isSeparator(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

LineScan scanLineToken(const char*& cursor, bool backslashEscapes, char* buffer, int size)
{
    char* out = buffer;
    char* const last = size > 0 ? buffer + size - 1 : buffer;
    auto put = [&](char c) {
        if (out < last)
            *out++ = c;
    };
    auto finish = [&](LineScan result) {
        if (size > 0)
            *out = 0;
        return result;
    };

    const char* p = cursor;
    while (isSeparator(*p))
        ++p;
    if (*p == 0 || *p == '#') {
        while (*p)
            ++p;
        cursor = p;
        return finish(LineScan::EndOfLine);
    }
    if (*p == '"') {
        for (++p;; ++p) {
            if (*p == 0) {
                cursor = p;
                return finish(LineScan::UnterminatedQuote);
            }
            if (*p == '"')
                break;
            if (backslashEscapes && *p == '\\' && p[1] == '"')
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
