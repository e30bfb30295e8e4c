#pragma once

#include <cstdint>

// A file handle: one file opened in one of four modes, raw reads and writes, positions, text lines
// and big-endian values. Reads and writes are buffered inside the object, so byte-wise and line-wise reading
// costs no system call per byte; what a caller observes (data, positions, sizes, codes) is as if every call went
// straight to the file.
//
// Opening for writing takes the file exclusively and opening for reading takes it shared (with other readers
// only), so no file is written by two handles at once, in this or another process.
//
// The object keeps the caller's path pointer; the caller keeps the text alive for the object's life.
// Positions and sizes are 32-bit.
class AFile {
public:
    explicit AFile(const char* path);
    virtual ~AFile();
    AFile(const AFile&) = delete;
    AFile& operator=(const AFile&) = delete;

    // Forgets path, handle and base without closing anything.
    virtual int reset();
    // 0, or -1 when the file cannot be opened (it must exist and be no folder, pipe or socket). The hint is
    // ignored.
    virtual int openRead(int bufferSize = 0);
    // 0, or -1 when the file does not exist or cannot be opened; the position is then the end.
    virtual int openAppend(int bufferSize = 0);
    // Creates or truncates the file: 0, or 1 when it cannot be created. The arguments are ignored.
    virtual int openWrite(uint32_t fileType = 0, uint32_t creator = 0, int bufferSize = 0);
    // Opens or creates the file keeping its content, at position 0: 0, or 1 on failure.
    virtual int openReadWrite(int hint1 = 0, int hint2 = 0, int hint3 = 0);
    // Writes what is buffered and closes; 0, or -1 when some earlier write or the final flush failed.
    virtual int close();
    virtual int size();
    virtual int markBase();
    virtual int tell();
    virtual int seekFromBase(int offset);
    // Bytes written, 0 on failure. A failure found while flushing earlier writes makes every later write
    // answer 0 and close answer -1.
    virtual int write(const void* data, int n);
    // Bytes read; fewer than asked, or 0, at the end of the file.
    virtual int read(void* buffer, int n);
    // One line of at most max characters into a buffer of max + 1 bytes, skipping line ends before it.
    virtual int readLine(char* buffer, int max);
    // One line of at most max characters; an empty line comes back as one space.
    virtual int readLineKeepEmpty(char* buffer, int max);

    // Each answers 0. A failed read stores 0 (false) rather than leaving the destination as it was.
    int writeByte(int value);
    int writeU16BE(unsigned value);
    int writeU32BE(uint32_t value);
    int writeFloatBE(float value);
    int readByte(unsigned char* out);
    int readBool(bool* out);
    int readU16BE(uint16_t* out);
    int readU32BE(uint32_t* out);
    int readFloatBE(float* out);

    const char* path() const { return path_; }
    bool isOpen() const { return descriptor_ >= 0; }
    bool hasWriteError() const { return writeFailed_; }

private:
    enum class Buffered { Nothing, ReadAhead, PendingWrites };

    int openWith(int flags, int lockKind);
    bool flushWrites();
    void dropReadAhead();
    bool settle();
    int nextByte();

    const char* path_;
    int descriptor_ = -1;
    int32_t base_ = 0;

    unsigned char* buffer_ = nullptr;
    int bufferStart_ = 0;  // next unread byte of the read-ahead
    int bufferLength_ = 0; // bytes of read-ahead, or bytes waiting to be written
    Buffered buffered_ = Buffered::Nothing;
    bool writeFailed_ = false;
};

// Copies a whole file; false when the source cannot be read or the target cannot be written (a partly written
// target is deleted; an unreadable source leaves the target untouched).
bool copyFile(const char* source, const char* target);
