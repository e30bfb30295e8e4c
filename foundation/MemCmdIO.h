#pragma once

#include "foundation/LineCommandIO.h"
#include "foundation/MovableMemory.h"

// The keyword stream over movable global-memory blocks (the clipboard, undo snapshots, the effect's saved
// project). Input is read one line at a time; a written block ends with the line "**EndOfStream**". The stream
// locks the blocks while it uses them and never frees them: the handles stay the caller's. The blocks are the
// process's global memory unless the stream is made over another movable memory (a host's handles).
class MemCmdIO : public LineCommandIO {
public:
    explicit MemCmdIO(CommandEnabler* root, bool createMissingReferences = false);
    MemCmdIO(CommandEnabler* root, const MovableMemory& memory, bool createMissingReferences = false);
    ~MemCmdIO() override;

    // Reads the block from startOffset on.
    int setInput(HGLOBAL handle, int startOffset) { return setInputHandle(handle, startOffset); }
    // Writes into the block from startOffset on; the room behind the offset is the first grow step (4,096
    // bytes when the block has no room behind the offset).
    int setOutput(HGLOBAL handle, int startOffset) { return setOutputHandle(handle, startOffset); }
    // The same for a handle of the stream's movable memory.
    int setInputHandle(void* handle, int startOffset);
    int setOutputHandle(void* handle, int startOffset);
    // Enlarges the output block by the grow step, which then doubles, so a large write costs linear time.
    // 0, or 100 when there is no output or the block cannot be enlarged (nothing changes).
    int growOutput();
    // Writes the "**EndOfStream**" line and shrinks the block to the bytes written plus one NUL byte.
    int finishOutput();
    // The next token without consuming it (also in the middle of a line): 0, or -3 at the end marker or
    // without input.
    int peekToken(char* buffer, int size);
    // Bytes written into the output block so far, the start offset included.
    int outputOffset() const { return outputOffset_; }

    int writeLine() override;
    int writeBytes(const void* bytes, int n) override;
    int readToken(char* buffer, int size) override;
    int readBytes(void* bytes, int n) override;
    int hasInput() override;
    int bytePosition() override;

protected:
    bool loadLine() override;

private:
    void makeRoom(int n);
    void releaseInput();
    void releaseOutput();

    const MovableMemory* memory_;
    void* input_ = nullptr;
    void* output_ = nullptr;
    const char* inputBytes_ = nullptr;
    int readOffset_ = 0;
    int inputSize_ = 0;
    char* outputBytes_ = nullptr;
    int outputOffset_ = 0;
    int growStep_ = 0;
    int room_ = 0;
    int lineStart_ = 0; // block offset of the loaded line
};
