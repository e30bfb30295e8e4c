#pragma once

#include <cstddef>

#include "foundation/CommandIO.h"

class TokenSink;

// The keyword streams that read their input one line at a time (memory blocks, compiled-in texts, standard
// streams). Within a line: separators are blank, tab, carriage return and line feed; '#' at the start of a token
// comments out the rest of the line; '"' at the start of a token opens a quoted string that ends at the next
// '"' of the same line, \" inside it standing for a quote; any other character starts a word that runs to the
// next separator. A quoted string left open at the end of its line is a malformed input: the read answers -1
// and reading goes on with the next line. Lines are kept whole however long they are, so a line stream reads a
// text to the same tokens as a file stream.
class LineCommandIO : public CommandIO {
public:
    LineCommandIO(CommandEnabler* root, bool createMissingReferences);
    ~LineCommandIO() override;

    int readToken(char* buffer, int size) override;
    // The offset within the current line.
    int bytePosition() override;

protected:
    // Loads the next line through lineRoom; false at the end of the input.
    virtual bool loadLine() = 0;
    // Storage for a line of `length` bytes and its NUL, keeping the bytes already in it; the loaded line is
    // the NUL-terminated text there.
    char* lineRoom(size_t length);
    // Loads the next line now; false at the end of the input.
    bool loadNextLine();
    // Forgets the loaded line; the next read loads a new one.
    void forgetLine() { cursor_ = nullptr; }
    // The position of the next token within the loaded line, -1 when no line is loaded.
    int column() const { return cursor_ ? static_cast<int>(cursor_ - line_) : -1; }
    void setColumn(int column) { cursor_ = line_ + column; }

private:
    enum class LineScan { Token, EndOfLine, UnterminatedQuote };
    LineScan scanToken(TokenSink& sink);

    char* line_ = nullptr;
    size_t capacity_ = 0;
    const char* cursor_ = nullptr;
};
