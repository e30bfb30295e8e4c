#pragma once

#include <cstdio>

#include "foundation/FileReplacement.h"
#include "foundation/LineCommandIO.h"

// The keyword stream over the standard streams or named text files, read one line at a time.
class TerminalIO : public LineCommandIO {
public:
    explicit TerminalIO(CommandEnabler* root, bool createMissingReferences = false);
    ~TerminalIO() override;

    // Reads the named file instead of standard input; -1 when it cannot be opened.
    int openInput(const char* path);
    int openOutput(const char* path);
    int openMessageOutput(const char* path);
    // 0, or -1 when a write to the output failed (a full disk, a closed pipe).
    int flushOutput();

    int writeLine() override;
    int writeMessageLine() override;
    int writeBytes(const void* bytes, int n) override;
    int readBytes(void* bytes, int n) override;
    int hasInput() override;

protected:
    bool loadLine() override;

private:
    // Named outputs replace their files only when closed after clean writes (at the next open or at the end).
    ReplacingStream outputFile_;
    ReplacingStream messageFile_;
    FILE* input_ = stdin;
    FILE* output_ = stdout;
    FILE* message_ = stderr;
};
