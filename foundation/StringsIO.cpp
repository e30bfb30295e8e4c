// StringsIO: the keyword stream over texts compiled into the program (the built-in scene and swatch scenes).
#include "foundation/StringsIO.h"

#include <cstring>

namespace {

void writeSpaces(FILE* stream, int n) {
    for (int i = 0; i < n; ++i) std::fputc(' ', stream);
}

// The line as the body of a C string literal: quotes and backslashes escaped, and every byte that a source file
// should not hold raw as a three-digit octal escape, so that the compiled literal is the line byte for byte.
void writeLiteralBody(FILE* stream, const char* text) {
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p && *p != '\n'; ++p) {
        if (*p == '"' || *p == '\\')
            std::fprintf(stream, "\\%c", *p);
        else if (*p < 32 || *p >= 127)
            std::fprintf(stream, "\\%03o", *p);
        else
            std::fputc(*p, stream);
    }
}

} // namespace

StringsIO::StringsIO(CommandEnabler* root, bool createMissingReferences)
    : LineCommandIO(root, createMissingReferences) {}

StringsIO::~StringsIO() = default;

int StringsIO::setInput(const char* const* texts) {
    texts_ = nullptr;
    rows_ = nullptr;
    next_ = 0;
    forgetLine();
    if (!texts || !texts[0]) return -1;
    texts_ = texts;
    return 0;
}

int StringsIO::setInput(const char* rows, int rowWidth) {
    texts_ = nullptr;
    rows_ = nullptr;
    next_ = 0;
    forgetLine();
    if (!rows || rowWidth <= 0) return -1;
    rows_ = rows;
    rowWidth_ = rowWidth;
    return 0;
}

int StringsIO::openOutput(const char* path) {
    return outputFile_.redirect(output_, stdout, path);
}

int StringsIO::openMessageOutput(const char* path) {
    return messageFile_.redirect(message_, stderr, path);
}

int StringsIO::writeLine() {
    writeSpaces(output_, indentation());
    std::fputc('"', output_);
    writeLiteralBody(output_, lineBuffer());
    std::fputs("\",\n", output_);
    return 0;
}

int StringsIO::writeMessageLine() {
    writeSpaces(message_, indentation());
    std::fputs(lineBuffer(), message_);
    return 0;
}

int StringsIO::writeBytes(const void*, int) {
    return -1;
}

int StringsIO::readBytes(void*, int) {
    return -1;
}

int StringsIO::hasInput() {
    // The last line may be loaded already with tokens left in it.
    if (column() >= 0) return 1;
    return moreLines();
}

bool StringsIO::moreLines() const {
    if (texts_) return texts_[next_] != nullptr && texts_[next_][0] != 0;
    if (rows_) return rows_[static_cast<size_t>(next_) * rowWidth_] != 0;
    return false;
}

bool StringsIO::loadLine() {
    if (!moreLines()) return false;
    const char* text;
    size_t length;
    if (texts_) {
        text = texts_[next_];
        length = std::strlen(text);
    } else {
        text = rows_ + static_cast<size_t>(next_) * rowWidth_;
        const void* nul = std::memchr(text, 0, static_cast<size_t>(rowWidth_));
        length = nul ? static_cast<size_t>(static_cast<const char*>(nul) - text) : static_cast<size_t>(rowWidth_);
    }
    ++next_;
    char* line = lineRoom(length);
    std::memcpy(line, text, length);
    line[length] = 0;
    return true;
}
