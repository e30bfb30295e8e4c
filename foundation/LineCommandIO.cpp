// LineCommandIO: the keyword streams that read their input one line at a time.
#include "foundation/LineCommandIO.h"

#include <cstdlib>

#include "foundation/KeywordLexis.h"
#include "foundation/OutOfMemory.h"

LineCommandIO::LineCommandIO(CommandEnabler* root, bool createMissingReferences)
    : CommandIO(root, createMissingReferences) {
    // Makes the first 256 bytes at once, so that line_ holds an empty text before any line is
    // loaded.
    lineRoom(255)[0] = 0;
}

LineCommandIO::~LineCommandIO() {
    std::free(line_);
}

char* LineCommandIO::lineRoom(size_t length) {
    if (length + 1 > capacity_) {
        // Doubling keeps a long line's loading linear when it arrives in pieces.
        size_t capacity = capacity_ ? capacity_ : 256;
        while (capacity < length + 1) capacity *= 2;
        // realloc may move the block, which would leave the cursor pointing into freed memory; it
        // is kept as an offset and rebuilt afterwards.
        const ptrdiff_t at = cursor_ ? cursor_ - line_ : -1;
        char* grown = static_cast<char*>(std::realloc(line_, capacity));
        // line_ is replaced only after success, so on failure it still owns the old block for the
        // destructor to free.
        if (!grown) throwOutOfMemory();
        line_ = grown;
        capacity_ = capacity;
        if (at >= 0) cursor_ = line_ + at;
    }
    return line_;
}

// Scans the next token of the loaded line and moves the cursor behind it.
LineCommandIO::LineScan LineCommandIO::scanToken(TokenSink& sink) {
    const char* p = cursor_;
    while (isKeywordSeparator(static_cast<unsigned char>(*p))) ++p;
    // Looked at only where a token starts, so "a#b" is one word while "a #b" is the word "a" and a
    // comment.
    if (*p == 0 || *p == '#') {
        cursor_ = nullptr;
        return LineScan::EndOfLine;
    }
    if (*p != '"') {
        const char* start = p;
        while (*p && !isKeywordSeparator(static_cast<unsigned char>(*p))) ++p;
        sink.append(start, static_cast<int>(p - start));
        // Steps over the one separator that ended the word, but stays on the NUL, so that the next
        // scan finds the end of the line there.
        cursor_ = *p ? p + 1 : p;
        return LineScan::Token;
    }
    for (++p;;) {
        const char* start = p;
        while (*p && *p != '"' && *p != '\\') ++p;
        sink.append(start, static_cast<int>(p - start));
        if (*p == 0) {
            cursor_ = nullptr;
            return LineScan::UnterminatedQuote;
        }
        if (*p == '"') {
            cursor_ = p + 1;
            return LineScan::Token;
        }
        int run = 0;
        while (*p == '\\') {
            ++run;
            ++p;
        }
        // Backslashes have a special meaning only in front of a quote; elsewhere the whole run is
        // text, as in "C:\maps".
        if (*p != '"') {
            sink.appendRepeated('\\', run);
            continue;
        }
        // The decision needs the character behind the quote as well; -1 tells that the line ends
        // there.
        const QuotedBackslashes meaning = quotedBackslashes(run, p[1] ? static_cast<unsigned char>(p[1]) : -1);
        sink.appendRepeated('\\', meaning.kept);
        ++p;
        if (meaning.closes) {
            cursor_ = p;
            return LineScan::Token;
        }
        sink.append("\"", 1);
    }
}

int LineCommandIO::readToken(char* buffer, int size) {
    setTokenFault(TokenFault::None);
    for (;;) {
        TokenSink sink(buffer, size);
        if (!cursor_ && !loadNextLine()) return -3;
        switch (scanToken(sink)) {
        case LineScan::Token:
            // The cursor is already behind the token, so after a token that is too long the next
            // read goes on with the one following it.
            if (sink.finish()) return 0;
            setTokenFault(TokenFault::TooLong);
            return -1;
        // The scan has cleared the cursor, so the next round loads another line; blank and comment
        // lines are passed over this way.
        case LineScan::EndOfLine: continue;
        case LineScan::UnterminatedQuote:
            sink.finish();
            setTokenFault(TokenFault::UnterminatedQuote);
            return -1;
        }
    }
}

bool LineCommandIO::loadNextLine() {
    // Cleared before loading, so that lineRoom carries no old position over and a failed load
    // leaves no line behind.
    cursor_ = nullptr;
    if (!loadLine()) return false;
    cursor_ = line_;
    return true;
}

// Answers 0 without a loaded line, where column() answers -1.
int LineCommandIO::bytePosition() {
    return cursor_ ? static_cast<int>(cursor_ - line_) : 0;
}
