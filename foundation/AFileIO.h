#pragma once

#include "foundation/CommandIO.h"
#include "foundation/FileReplacement.h"
#include "foundation/KeywordLexis.h"

class AFile;

// The keyword stream over files. Input is read in blocks of up to 49,999 bytes and tokens are gathered across
// block boundaries, a run of bytes at a time; quoted strings may span lines and take \" as a quote.
//
// An output opened by path is written to a temporary file beside the target and renamed over it when the
// output is closed (or the stream destroyed) with every write succeeded, so a failed save leaves the old file
// whole. A writer whose body fails calls discardOutput; a stream destroyed by an exception discards by itself.
class AFileIO : public CommandIO {
public:
    static constexpr int blockSize = 50000;

    AFileIO(CommandEnabler* root, bool createMissingReferences);
    ~AFileIO() override;

    int openInput(const char* path);
    int setInput(AFile* file);
    // 0, or -1 when the output cannot be created (a missing or unwritable folder).
    int openOutput(const char* path);
    int setOutput(AFile* file);
    int openMessageOutput(const char* path);
    int setMessageOutput(AFile* file);

    // Finishes an output opened by path: 0 when everything was written and the file now stands at its path;
    // -1 after any failed write, leaving a file that stood there before untouched. For a caller's file, -1
    // when one of its writes failed.
    int closeOutput();
    // Drops an output opened by path without touching the target.
    void discardOutput();

    int markBase();
    int syncInputPosition();

    int writeLine() override;
    int writeMessageLine() override;
    int writeBytes(const void* bytes, int n) override;
    int readToken(char* buffer, int size) override;
    int readBytes(void* bytes, int n) override;
    int hasInput() override;
    int bytePosition() override;
    int linePosition() override;

private:
    // Makes at least `need` unread bytes stand in the block when the input still has them, moving the unread
    // rest to the front before reading more; answers the unread count.
    int ensure(int need);
    void consume(int n) {
        position_ += n;
        bytePosition_ += n;
    }
    void skipComment();
    void readWord(TokenSink& sink);
    int readQuoted(TokenSink& sink);
    void detachInput();
    static void writeIndented(AFile* file, int depth, const char* text);

    AFile* input_ = nullptr;
    bool inputNotOwned_ = false;
    bool inputEnded_ = false;
    char* block_;
    char* position_ = nullptr;
    char* blockEnd_ = nullptr;
    char* inputPath_ = nullptr;

    AFile* output_ = nullptr;
    bool outputNotOwned_ = false;
    FileReplacement replacement_;

    AFile* message_ = nullptr;
    bool messageNotOwned_ = false;
    char* messagePath_ = nullptr;

    int bytePosition_ = -1;
    int linesBefore_ = 0; // line breaks of the input that have left the block
    // Line breaks of the block already counted, up to countedUpTo_: the line of every keyword is asked for, so
    // each call counts on from the last instead of from the block's start.
    const char* countedUpTo_ = nullptr;
    int countedLines_ = 0;
    void forgetCountedLines() {
        countedUpTo_ = block_;
        countedLines_ = 0;
    }
};
