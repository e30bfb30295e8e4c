#pragma once

#include <cstdio>

#include "foundation/FileReplacement.h"
#include "foundation/LineCommandIO.h"

// The keyword stream over texts compiled into the program (the built-in scene and swatch scenes): one array
// element, or one fixed-width row, per line, ended by an empty element. Written objects come out as an indented
// list of C string literals which, compiled into an array, read back as the same lines.
class StringsIO : public LineCommandIO {
public:
    explicit StringsIO(CommandEnabler* root, bool createMissingReferences = false);
    ~StringsIO() override;

    // An array of texts ending with an empty text (or a null pointer); -1 and nothing attached when the first
    // element is null.
    int setInput(const char* const* texts);
    // A block of rows of rowWidth bytes each, ended by a row whose first byte is NUL.
    int setInput(const char* rows, int rowWidth);
    // Writes to the named file instead of standard output; -1 when it cannot be opened.
    int openOutput(const char* path);
    int openMessageOutput(const char* path);

    int writeLine() override;
    int writeMessageLine() override;
    int writeBytes(const void* bytes, int n) override;
    int readBytes(void* bytes, int n) override;
    int hasInput() override;

protected:
    bool loadLine() override;

private:
    bool moreLines() const;

    const char* const* texts_ = nullptr;
    const char* rows_ = nullptr;
    int rowWidth_ = 0;
    int next_ = 0;
    // Named outputs replace their files only when closed after clean writes (at the next open or at the end).
    ReplacingStream outputFile_;
    ReplacingStream messageFile_;
    FILE* output_ = stdout;
    FILE* message_ = stderr;
};
