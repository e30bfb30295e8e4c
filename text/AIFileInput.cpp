// AIFileInput: the text an Illustrator file holds, read through a sliding window.
#include "text/AIFileInput.h"

#include "foundation/AFile.h"
#include "text/ReaderMessage.h"
#include "text/PdfContainer.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <zlib.h>

namespace {

// The number of unread bytes below which ensureData asks for more.
constexpr int kLowWater = 256;

bool isLineEnd(unsigned char c) {
    return c == '\r' || c == '\n';
}

} // namespace

// The window has spare bytes behind it because a NUL is written after the last valid byte; with a
// full window that is index 20480.
AIFileInput::AIFileInput(int64_t inflationLimit) : buffer_(kBufferSize + 4, 0), inflationLimit_(inflationLimit) {}

// Deleting the z_stream does not free what inflateInit allocated, so inflateEnd must run first.
AIFileInput::~AIFileInput() {
    if (inflating_) inflateEnd(inflater_.get());
}

// Answers false so that a caller can return the result directly. Setting endOfData_ stops further
// refills, while bytes already in the window stay readable.
bool AIFileInput::markDamaged(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    message_ = formatReaderMessage(format, arguments);
    va_end(arguments);
    damaged_ = true;
    endOfData_ = true;
    return false;
}

bool AIFileInput::openFile(const char* path) {
    file_.reset();
    path_ = path ? path : "";
    endOfData_ = damaged_ = false;
    kind_ = Unknown;
    valid_ = position_ = 0;
    message_.clear();
    auto file = std::make_unique<AFile>(path_.c_str());
    if (file->openRead(kFileBufferSize) != 0) return false;
    // The member is set only after the file has opened, so a null file_ tells begin that there is
    // nothing to read.
    file_ = std::move(file);
    return true;
}

// The first window serves to tell the kinds apart. For PostScript it is kept, being the start of
// the text itself; for PDF it is dropped and filled again from the private streams.
bool AIFileInput::begin() {
    if (!file_) return false;
    if (!fillFromFile() && valid_ == 0) return message_ = "The file is empty.", false;
    const char* start = reinterpret_cast<const char*>(buffer_.data());
    if (valid_ >= 10 && std::memcmp(start, "%!PS-Adobe", 10) == 0) {
        kind_ = PostScript;
        return true;
    }
    if (valid_ < 7 || std::memcmp(start, "%PDF-1.", 7) != 0) {
        message_ = "The file is neither a PostScript-based nor a PDF-based Illustrator file.";
        return false;
    }
    PdfContainer container(*file_);
    if (!container.locate()) {
        message_ = container.message();
        return false;
    }
    kind_ = Pdf;
    // The container has used the same file, so its position is unknown. -1 matches no stream
    // offset, which makes the first read seek.
    filePosition_ = -1;
    streams_ = container.streams();
    nextStream_ = 0;
    valid_ = position_ = 0;
    delivered_ = 0;
    // A file shorter than the window has already set this flag, and left set it would keep the
    // streams from being read at all.
    endOfData_ = false;
    if (!openNextStream()) return false;
    fillFromStreams();
    return !damaged_;
}

bool AIFileInput::refill() {
    if (endOfData_) return false;
    // A window full of unread data has no room, so nothing is read and the answer is still true.
    if (position_ == 0 && valid_ == kBufferSize) return true;
    const int rest = valid_ - position_;
    // The two ranges may overlap, hence memmove. With 20480 valid bytes and the position at 20300,
    // the last 180 move to the front and 20300 become free.
    std::memmove(buffer_.data(), buffer_.data() + position_, size_t(rest));
    valid_ = rest;
    position_ = 0;
    const bool added = kind_ == Pdf ? fillFromStreams() : fillFromFile();
    buffer_[size_t(valid_)] = 0;
    return added;
}

bool AIFileInput::fillFromFile() {
    const int wanted = kBufferSize - valid_;
    const int got = wanted > 0 ? file_->read(buffer_.data() + valid_, wanted) : 0;
    valid_ += std::max(got, 0);
    delivered_ += std::max(got, 0);
    // A short or failed read counts as the end of the data; a full window, where nothing was
    // wanted, does not.
    if (got < wanted) endOfData_ = true;
    buffer_[size_t(valid_)] = 0;
    return got > 0;
}

// Streams follow each other without a break, so a line may run from one into the next.
bool AIFileInput::fillFromStreams() {
    int added = 0;
    while (valid_ < kBufferSize && !endOfData_) {
        // When a stream proves damaged, the bytes it gave before that still count in the answer.
        if (!fillFromStream(added)) break;
        if (streamEnded_) {
            if (nextStream_ >= streams_.size())
                endOfData_ = true;
            else if (!openNextStream())
                break;
        }
    }
    buffer_[size_t(valid_)] = 0;
    return added > 0;
}

// Requires nextStream_ to be a valid index, which fillFromStreams checks before calling.
bool AIFileInput::openNextStream() {
    const AIPrivateStream& stream = streams_[nextStream_];
    currentStream_ = stream.objectNumber;
    ++nextStream_;
    compressed_ = stream.compressed;
    streamPosition_ = stream.offset;
    remaining_ = stream.length;
    streamEnded_ = false;
    if (!compressed_) return true;
    if (compressedInput_.empty()) compressedInput_.resize(kCompressedSize);
    if (!inflater_) inflater_ = std::make_unique<z_stream>();
    // The earlier inflater state is freed before the structure is cleared, or its memory would be
    // lost. Clearing also drops input left over behind the end of the previous stream.
    if (inflating_) inflateEnd(inflater_.get());
    *inflater_ = z_stream();
    inflating_ = inflateInit(inflater_.get()) == Z_OK;
    if (!inflating_) return markDamaged("The inflater for private data stream %d cannot be set up.", currentStream_);
    return true;
}

// Reads exactly count bytes or marks the input damaged. After a piece of 10240 bytes at offset
// 5000 both positions are 15240, so the next piece needs no seek.
bool AIFileInput::readStreamBytes(unsigned char* target, int count) {
    // A seek drops the file's read-ahead, so pieces that follow each other are read without one.
    if (streamPosition_ != filePosition_ && file_->seekFromBase(int(streamPosition_)) != 0)
        filePosition_ = -1;
    else
        filePosition_ = streamPosition_;
    if (filePosition_ < 0 || file_->read(target, count) != count) {
        filePosition_ = -1;
        return markDamaged("Private data stream %d ends before its length.", currentStream_);
    }
    filePosition_ += count;
    streamPosition_ += count;
    remaining_ -= count;
    return true;
}

// Adds what the current stream gives until the window is full or the stream ends; false when it is damaged.
bool AIFileInput::fillFromStream(int& added) {
    if (!compressed_) {
        // An empty stream gives a count of 0 and ends at once without touching the file.
        const int count = int(std::min<int64_t>(kBufferSize - valid_, remaining_));
        if (count > 0 && !readStreamBytes(buffer_.data() + valid_, count)) return false;
        valid_ += count;
        added += count;
        // Plain bytes count here too, so they use up part of the limit that a later compressed
        // stream is checked against.
        delivered_ += count;
        streamEnded_ = remaining_ == 0;
        return true;
    }
    z_stream& z = *inflater_;
    while (valid_ < kBufferSize) {
        // New input is read only when the old is used up, because the inflater still points into
        // compressedInput_ until then.
        if (z.avail_in == 0 && remaining_ > 0) {
            const int count = int(std::min<int64_t>(kCompressedSize, remaining_));
            if (!readStreamBytes(compressedInput_.data(), count)) return false;
            z.next_in = compressedInput_.data();
            z.avail_in = unsigned(count);
        }
        const int room = kBufferSize - valid_;
        z.next_out = buffer_.data() + valid_;
        z.avail_out = unsigned(room);
        const int result = inflate(&z, Z_SYNC_FLUSH);
        const int produced = room - int(z.avail_out);
        // The total runs over all streams and is checked before valid_ moves, so the excess never
        // becomes readable. With a limit of 100 and 90 delivered, 10 more pass and 11 do not.
        if (delivered_ + produced > inflationLimit_)
            return markDamaged("The private data inflates to more than %lld bytes.", (long long)inflationLimit_);
        valid_ += produced;
        added += produced;
        delivered_ += produced;
        if (result == Z_STREAM_END) {
            streamEnded_ = true;
            return true;
        }
        // Z_BUF_ERROR only says that no progress was possible. It is damage when no input is left
        // to give; otherwise the loop goes on.
        if (result == Z_BUF_ERROR && z.avail_in == 0 && remaining_ == 0)
            return markDamaged("Private data stream %d ends before its compressed data does.", currentStream_);
        if (result != Z_OK && result != Z_BUF_ERROR)
            return markDamaged("Private data stream %d is damaged (%s).", currentStream_,
                               z.msg ? z.msg : "inflation failed");
    }
    // The window is full. If the stream's last byte has just arrived, its end is reported by the
    // next call, which may add nothing.
    return true;
}

bool AIFileInput::ensureData() {
    if (valid_ - position_ < kLowWater) refill();
    return valid_ - position_ >= 2;
}

// The target must hold kLineSize bytes. Blank lines are never delivered, and the line end stays
// unread until a later call skips it.
bool AIFileInput::readLine(char* line) {
    line[0] = 0;
    for (;;) {
        if (valid_ - position_ < kLineSize) refill();
        while (position_ < valid_ && isLineEnd(buffer_[size_t(position_)])) ++position_;
        if (position_ < valid_ || !refill()) break;
    }
    if (position_ >= valid_) return false;
    int length = 0;
    while (position_ < valid_ && length < kLineSize - 1 && !isLineEnd(buffer_[size_t(position_)]))
        line[length++] = char(buffer_[size_t(position_++)]);
    line[length] = 0;
    // A line of exactly 259 characters stops at its line end and is not cut. One of 300 loses 41
    // characters and counts once.
    if (position_ < valid_ && !isLineEnd(buffer_[size_t(position_)])) {
        ++cutLines_;
        for (;;) {
            while (position_ < valid_ && !isLineEnd(buffer_[size_t(position_)])) ++position_;
            if (position_ < valid_ || !refill()) break;
        }
    }
    return true;
}

// May span several windows: 30000 bytes asked of a full one come as 20480 and then 9520.
int AIFileInput::takeBytes(unsigned char* out, int max) {
    int taken = 0;
    while (taken < max) {
        if (position_ >= valid_ && !refill()) break;
        const int count = std::min(max - taken, valid_ - position_);
        std::memcpy(out + taken, buffer_.data() + position_, size_t(count));
        position_ += count;
        taken += count;
    }
    return taken;
}

void AIFileInput::readToEnd() {
    // Dropping the window before each refill frees all of it, so every pass can read a full one.
    do position_ = valid_;
    while (refill());
}

void AIFileInput::skipLine() {
    for (;;) {
        while (position_ < valid_ && !isLineEnd(buffer_[size_t(position_)])) ++position_;
        if (position_ < valid_ || !refill()) break;
    }
    // Both loops refill, since a line or a run of line ends may continue in the next window.
    for (;;) {
        while (position_ < valid_ && isLineEnd(buffer_[size_t(position_)])) ++position_;
        if (position_ < valid_ || !refill()) break;
    }
}

// Searches only the current window and never refills. A three-character text at index 40 moves the
// position to 43 and answers 41. The answer is an index into the window, so the next refill may
// make it stale.
int AIFileInput::searchForward(const char* text) {
    const int length = int(std::strlen(text));
    const unsigned char* begin = buffer_.data() + position_;
    const unsigned char* end = buffer_.data() + valid_;
    const unsigned char* found = std::search(begin, end, text, text + length);
    if (found != end) {
        position_ = int(found - buffer_.data()) + length;
        return int(found - buffer_.data()) + 1;
    }
    // Keep the longest tail of the window that begins the text.
    int kept = std::min(length - 1, valid_ - position_);
    while (kept > 0 && std::memcmp(end - kept, text, size_t(kept)) != 0) --kept;
    // When the text is "%%End" and the window closes with "%%E", those three bytes stay unread and
    // can be matched after a refill.
    position_ = valid_ - kept;
    return -1;
}
