#pragma once

#include "text/AIPrivateStream.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AFile;
struct z_stream_s;

// The text an Illustrator file holds, read through a sliding window: a PostScript-based file as it stands, or
// the "/AIPrivateData" streams of a PDF-based file, inflated and read one after the other as one continuous
// text in key order. No stream is ever held whole: compressed data arrives in 10240-byte pieces and is
// inflated straight into the window. The inflated total is bounded, so a small file cannot inflate without
// end; a stream that is damaged or ends early marks the whole input damaged with a message.
class AIFileInput {
public:
    enum Kind { Unknown = 0, PostScript = 1, Pdf = 2 };

    static constexpr int kBufferSize = 20480;
    static constexpr int kLineSize = 260;
    static constexpr int kCompressedSize = 10240;
    static constexpr int kFileBufferSize = 512000;
    static constexpr int64_t kMaxPrivateData = int64_t(256) << 20;

    // The limit bounds the inflated private data of a PDF-based file.
    explicit AIFileInput(int64_t inflationLimit = kMaxPrivateData);
    ~AIFileInput();
    AIFileInput(const AIFileInput&) = delete;
    AIFileInput& operator=(const AIFileInput&) = delete;

    // Closes any open file and opens the one at the path; false when it cannot be opened.
    bool openFile(const char* path);
    // Reads the start of the file and settles its kind; for a PDF-based file locates the private data and
    // opens its first stream. False, with a message, when the file is neither kind or its container is damaged.
    bool begin();

    // Moves the unread rest of the window to its start and fills the free space; true when bytes arrived.
    bool refill();
    // Refills when fewer than 256 bytes remain unread; true while at least two bytes remain.
    bool ensureData();
    // Skips line ends, then copies one line of at most kLineSize - 1 characters, NUL-terminated. A longer line
    // is cut there, the rest of it is skipped and counted in cutLines(). False when no data is left.
    bool readLine(char* line);
    // Copies up to max unread bytes as they stand, refilling as needed; the count copied (0 at the end).
    int takeBytes(unsigned char* out, int max);
    // Reads and drops everything left, so that damage anywhere in the data is found (damaged() tells).
    void readToEnd();
    // Moves past the next line end and the line ends that follow it.
    void skipLine();
    // Finds the text from the read position on and moves behind it; answers the position after its first
    // character. When it is not found the read position moves to where a match cut by the end of the window
    // may begin, so that a refill keeps it, and the answer is -1.
    int searchForward(const char* text);

    Kind kind() const { return kind_; }
    // The data ended early: a stream was damaged, cut short or inflated past the limit.
    bool damaged() const { return damaged_; }
    const std::string& message() const { return message_; }
    int cutLines() const { return cutLines_; }
    const std::vector<AIPrivateStream>& streams() const { return streams_; }
    // The bytes delivered so far (for a PDF-based file, the inflated private data).
    int64_t delivered() const { return delivered_; }

private:
    bool fillFromFile();
    bool fillFromStreams();
    bool fillFromStream(int& added);
    bool openNextStream();
    bool readStreamBytes(unsigned char* target, int count);
    bool markDamaged(const char* format, ...) __attribute__((format(printf, 2, 3)));

    std::string path_;
    std::unique_ptr<AFile> file_;
    std::vector<unsigned char> buffer_;
    int valid_ = 0;
    int position_ = 0;
    bool endOfData_ = false;
    Kind kind_ = Unknown;
    bool damaged_ = false;
    int cutLines_ = 0;
    std::string message_;
    int64_t delivered_ = 0;
    int64_t inflationLimit_;

    std::vector<AIPrivateStream> streams_;
    size_t nextStream_ = 0;
    int currentStream_ = -1;
    bool compressed_ = false;
    bool streamEnded_ = true;
    int64_t streamPosition_ = 0; // file offset of the stream's next unread byte
    int64_t filePosition_ = -1;  // where the file stands, when known
    int64_t remaining_ = 0;
    std::vector<unsigned char> compressedInput_;
    std::unique_ptr<z_stream_s> inflater_;
    bool inflating_ = false;
};
