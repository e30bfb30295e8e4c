// TerminalIO: the keyword stream over the standard streams or named text files, read one line at a time.
#include "foundation/TerminalIO.h"

#include <cstring>

namespace {

void writeIndented(FILE* stream, int depth, const char* text) {
    for (int i = 0; i < depth; ++i) std::fputc(' ', stream);
    std::fputs(text, stream);
}

// Closes a stream the object opened, never a standard one, and puts `replacement` in its place.
void closeOpened(FILE*& stream, FILE* replacement) {
    if (stream && stream != stdin && stream != stdout && stream != stderr) std::fclose(stream);
    stream = replacement;
}

int openInput(FILE*& stream, const char* path) {
    closeOpened(stream, nullptr);
    FILE* file = path ? std::fopen(path, "r") : nullptr;
    if (!file) return -1;
    stream = file;
    return 0;
}

} // namespace

TerminalIO::TerminalIO(CommandEnabler* root, bool createMissingReferences)
    : LineCommandIO(root, createMissingReferences) {}

TerminalIO::~TerminalIO() {
    closeOpened(input_, nullptr);
}

int TerminalIO::openInput(const char* path) {
    forgetLine();
    return ::openInput(input_, path);
}

int TerminalIO::openOutput(const char* path) {
    return outputFile_.redirect(output_, stdout, path);
}

int TerminalIO::openMessageOutput(const char* path) {
    return messageFile_.redirect(message_, stderr, path);
}

int TerminalIO::flushOutput() {
    return std::fflush(output_) == 0 && !std::ferror(output_) ? 0 : -1;
}

int TerminalIO::writeLine() {
    writeIndented(output_, indentation(), lineBuffer());
    return 0;
}

int TerminalIO::writeMessageLine() {
    writeIndented(message_, indentation(), lineBuffer());
    return 0;
}

int TerminalIO::writeBytes(const void*, int) {
    return -1;
}

int TerminalIO::readBytes(void*, int) {
    return -1;
}

int TerminalIO::hasInput() {
    return input_ != nullptr;
}

bool TerminalIO::loadLine() {
    // A long line arrives in pieces, which are joined: the line is kept whole.
    constexpr size_t piece = 4096;
    size_t length = 0;
    while (input_) {
        char* line = lineRoom(length + piece);
        if (!std::fgets(line + length, static_cast<int>(piece + 1), input_)) break;
        length += std::strlen(line + length);
        if (length > 0 && line[length - 1] == '\n') return true;
    }
    if (length > 0) {
        lineRoom(length)[length] = 0;
        return true;
    }
    closeOpened(input_, nullptr);
    return false;
}
