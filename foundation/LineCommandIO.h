#pragma once

#include "foundation/CommandIO.h"

// The keyword streams that read their input one line at a time (memory blocks, compiled-in texts, standard
// streams). Within a line: separators are blank, tab, carriage return and line feed; '#' at the start of a token
// comments out the rest of the line; '"' at the start of a token opens a quoted string that ends at the next
// '"' of the same line, \" inside it standing for a quote; any other character starts a word that runs to the
// next separator. A quoted string left open at the end of its line is a malformed input: the read answers -1
// and reading goes on with the next line.
class LineCommandIO : public CommandIO {
public:
    LineCommandIO(CommandEnabler* root, bool createMissingReferences);
    ~LineCommandIO() override;

    int readToken(char* buffer, int size) override;
    // The offset within the current line.
    int bytePosition() override;

protected:
    // Copies the next line (at most lineBufferSize - 1 bytes, NUL-terminated) into `line`; false at the end
    // of the input.
    virtual bool loadLine(char* line) = 0;
    // Loads the next line now; false at the end of the input.
    bool loadNextLine();
    // Forgets the loaded line; the next read loads a new one.
    void forgetLine() { cursor_ = nullptr; }
    const char* loadedLine() const { return line_; }
    // The position of the next token within the loaded line, -1 when no line is loaded.
    int column() const { return cursor_ ? static_cast<int>(cursor_ - line_) : -1; }
    void setColumn(int column) { cursor_ = line_ + column; }

private:
    char* line_;
    const char* cursor_ = nullptr;
};
