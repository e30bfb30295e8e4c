// AviFile: AVI movie writing under the Video for Windows names that the movie code is written against.
#include "platform/movie/AviFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/sys/ReplacingSave.h"

namespace {

// Writes an AVI movie front to back into a temporary file, leaving room for the headers, and moves
// it into place when the last reference goes. Creating a stream takes a reference on its file and
// releasing the stream gives it back, so whichever release reaches zero runs the finish. Streams
// and their formats must be set up first, since the first chunk written closes both. Each chunk
// updates the byte total, the index and the stream's counters, from which the headers are built at
// the end. A failed write is remembered and makes the finish discard the temporary.
std::atomic<int> libraryUsers{0};

// Headers, stream lists and padding fill a fixed area before the frames, so the frames can be written as they
// come and the headers filled in at the end.
constexpr long kHeaderArea = 8192;
// This and kMaxFormatSize keep the headers inside kHeaderArea: 88 fixed bytes plus four streams of
// 84 + 1024 make 4520 of 8192. Check that sum before raising either limit.
constexpr int kMaxStreams = 4;
constexpr LONG kMaxFormatSize = 1024;
// RIFF sizes are 32-bit; stop well before they would wrap.
constexpr uint64_t kMaxRiffBytes = 0xFFF00000ull;
constexpr DWORD AVIF_HASINDEX = 0x00000010;

void putWord(std::vector<BYTE>& out, WORD v) {
    out.push_back(static_cast<BYTE>(v));
    out.push_back(static_cast<BYTE>(v >> 8));
}

void putDword(std::vector<BYTE>& out, DWORD v) {
    // Lowest byte first, as RIFF wants; a four-character code packed by aviFourCC therefore comes
    // out in reading order.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<BYTE>(v >> (8 * i)));
}

void patchDword(std::vector<BYTE>& out, size_t at, DWORD v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<BYTE>(v >> (8 * i));
}

DWORD readDword(const std::vector<BYTE>& bytes, size_t at) {
    // A format too short to hold the field reads as 0, so a video stream whose format was never
    // set gives a picture size of 0 by 0.
    if (bytes.size() < at + 4) return 0;
    return static_cast<DWORD>(bytes[at]) | (static_cast<DWORD>(bytes[at + 1]) << 8) |
           (static_cast<DWORD>(bytes[at + 2]) << 16) | (static_cast<DWORD>(bytes[at + 3]) << 24);
}

} // namespace

struct AviStreamWriter {
    AviFileWriter* file = nullptr;
    int index = 0;
    // Counts the caller's hold only. The memory belongs to the file's stream list and stays valid
    // until the file itself is deleted.
    int references = 1;
    AVISTREAMINFOA info;
    std::vector<BYTE> format;
    // Stays 0 until a format is accepted, which is how AVIStreamWrite recognises a stream that is
    // not ready.
    DWORD chunkId = 0;
    DWORD length = 0;
    // Data bytes only, without the chunk header or pad byte.
    DWORD largestChunk = 0;
};

struct IndexEntry {
    DWORD chunkId;
    DWORD flags;
    DWORD offset; // from the "movi" four-character code
    DWORD size;
};

struct AviFileWriter {
    std::string target;
    std::string temporary;
    std::FILE* out = nullptr;
    // One for the opener, plus one for each stream not yet released.
    int references = 1;
    bool failed = false;
    // Doubles as the position of the next chunk, counted from the "movi" code, so the first chunk
    // has offset 4.
    uint64_t moviBytes = 4; // the "movi" code itself
    std::vector<std::unique_ptr<AviStreamWriter>> streams;
    std::vector<IndexEntry> index;

    bool started() const { return moviBytes > 4; }
    void fail() { failed = true; }
    bool writeBytes(const void* data, size_t size) {
        // Failure is sticky: after one short write nothing more reaches the file, and finish()
        // refuses to complete it. A size of 0 skips fwrite, so a null pointer is fine for an empty
        // chunk.
        if (failed) return false;
        if (size != 0 && std::fwrite(data, 1, size, out) != size) fail();
        return !failed;
    }
    std::vector<BYTE> headers() const;
    bool finish();
};

std::vector<BYTE> AviFileWriter::headers() const {
    std::vector<BYTE> h;
    const auto fourcc = [&h](const char* code) { putDword(h, aviFourCC(code[0], code[1], code[2], code[3])); };
    const uint64_t indexBytes = 8 + 16ull * index.size();
    fourcc("RIFF");
    // The whole file less the 8 bytes of the RIFF code and size; the other 8 are the movi list's
    // own code and size. With one 5-byte chunk, moviBytes is 18 and the index 24, giving 8234 for
    // a file of 8242 bytes.
    putDword(h, static_cast<DWORD>(kHeaderArea - 8 + 8 + moviBytes + indexBytes));
    fourcc("AVI ");
    fourcc("LIST");
    const size_t hdrlSize = h.size();
    // List sizes are unknown until their contents are in place, so a zero holds the spot and
    // patchDword fills it in later.
    putDword(h, 0);
    fourcc("hdrl");

    const AviStreamWriter* video = nullptr;
    for (const auto& s : streams) {
        // The main header describes the first video stream; a movie with sound alone gets zeros
        // for rate, frames and picture size.
        if (s->info.fccType == streamtypeVIDEO && video == nullptr) video = s.get();
    }
    DWORD largest = 0;
    for (const auto& s : streams) largest = s->largestChunk > largest ? s->largestChunk : largest;
    fourcc("avih");
    putDword(h, 56);
    const double fps =
        video != nullptr && video->info.dwScale != 0 ? double(video->info.dwRate) / video->info.dwScale : 0.0;
    // Microseconds per frame, rounded: a rate of 30000 over a scale of 1001 gives 33367.
    putDword(h, fps > 0.0 ? static_cast<DWORD>(1000000.0 / fps + 0.5) : 0);
    putDword(h, 0); // maximum bytes per second: not known
    putDword(h, 0);
    putDword(h, AVIF_HASINDEX);
    putDword(h, video != nullptr ? video->length : 0);
    putDword(h, 0);
    putDword(h, static_cast<DWORD>(streams.size()));
    putDword(h, largest);
    // Width and height sit at bytes 4 and 8 of a BITMAPINFOHEADER. A top-down DIB has a negative
    // height, so the main header takes the magnitude.
    const int32_t width = video != nullptr ? static_cast<int32_t>(readDword(video->format, 4)) : 0;
    const int32_t height = video != nullptr ? static_cast<int32_t>(readDword(video->format, 8)) : 0;
    putDword(h, static_cast<DWORD>(width < 0 ? -width : width));
    putDword(h, static_cast<DWORD>(height < 0 ? -height : height));
    for (int i = 0; i < 4; ++i) putDword(h, 0);

    for (const auto& s : streams) {
        fourcc("LIST");
        const size_t strlSize = h.size();
        putDword(h, 0);
        fourcc("strl");
        fourcc("strh");
        putDword(h, 56);
        putDword(h, s->info.fccType);
        putDword(h, s->info.fccHandler);
        putDword(h, s->info.dwFlags);
        putWord(h, s->info.wPriority);
        putWord(h, s->info.wLanguage);
        putDword(h, s->info.dwInitialFrames);
        putDword(h, s->info.dwScale);
        putDword(h, s->info.dwRate);
        putDword(h, s->info.dwStart);
        // Length and buffer size come from what was written; the caller's dwLength and
        // dwSuggestedBufferSize are not used.
        putDword(h, s->length);
        putDword(h, s->largestChunk);
        putDword(h, s->info.dwQuality);
        putDword(h, s->info.dwSampleSize);
        putWord(h, static_cast<WORD>(s->info.rcFrame.left));
        putWord(h, static_cast<WORD>(s->info.rcFrame.top));
        putWord(h, static_cast<WORD>(s->info.rcFrame.right));
        putWord(h, static_cast<WORD>(s->info.rcFrame.bottom));
        fourcc("strf");
        putDword(h, static_cast<DWORD>(s->format.size()));
        h.insert(h.end(), s->format.begin(), s->format.end());
        // RIFF chunks start on even offsets. The pad byte is left out of the strf size but counted
        // in the enclosing lists.
        if (s->format.size() % 2 != 0) h.push_back(0);
        patchDword(h, strlSize, static_cast<DWORD>(h.size() - strlSize - 4));
    }
    patchDword(h, hdrlSize, static_cast<DWORD>(h.size() - hdrlSize - 4));

    // Pad to the frames with a JUNK chunk; the header area is sized so that this always fits.
    fourcc("JUNK");
    // The last 4 bytes subtracted are the size field itself. One video stream with a 40-byte
    // format brings h to 216 bytes here, so the junk is 7972 and ends exactly at 8192.
    const size_t junk = static_cast<size_t>(kHeaderArea) - h.size() - 4;
    putDword(h, static_cast<DWORD>(junk));
    h.resize(static_cast<size_t>(kHeaderArea), 0);
    return h;
}

bool AviFileWriter::finish() {
    if (failed) return false;
    std::vector<BYTE> idx1;
    putDword(idx1, aviFourCC('i', 'd', 'x', '1'));
    putDword(idx1, static_cast<DWORD>(16 * index.size()));
    for (const IndexEntry& e : index) {
        putDword(idx1, e.chunkId);
        putDword(idx1, e.flags);
        putDword(idx1, e.offset);
        putDword(idx1, e.size);
    }
    // The file position is still just past the last chunk, where the index belongs, so this must
    // come before the seek back to the start.
    if (!writeBytes(idx1.data(), idx1.size())) return false;
    // The movi list header, then the headers in front of it.
    std::vector<BYTE> movi;
    putDword(movi, aviFourCC('L', 'I', 'S', 'T'));
    // Counts from the "movi" code on, not the list's code and size before it.
    putDword(movi, static_cast<DWORD>(moviBytes));
    putDword(movi, aviFourCC('m', 'o', 'v', 'i'));
    const std::vector<BYTE> head = headers();
    if (std::fseek(out, 0, SEEK_SET) != 0 || !writeBytes(head.data(), head.size())) return false;
    if (!writeBytes(movi.data(), movi.size())) return false;
    // Buffered data may fail only when it is pushed out, so a full disk can first show here or at
    // fclose.
    if (std::fflush(out) != 0) fail();
    return !failed;
}

namespace {

// Finishes the movie and puts it in place; false when any of it failed (the old file, if any, then stays).
bool destroy(AviFileWriter* file) {
    const bool complete = file->finish();
    // Closed whether or not the finish succeeded, and before the save is placed; a failing close
    // also turns the movie into a failed one.
    if (std::fclose(file->out) != 0) file->fail();
    bool placed = false;
    if (complete && !file->failed) {
        placed = finishSave(file->temporary, file->target) == 0;
    } else {
        std::remove(file->temporary.c_str());
    }
    delete file;
    return placed;
}

// False when this was the last reference and the movie could not be finished.
bool dropFileReference(AviFileWriter* file) {
    // The file is deleted when this reaches zero, so callers must not touch it, or any stream of
    // it, afterwards.
    if (--file->references == 0) return destroy(file);
    return true;
}

} // namespace

void AVIFileInit() {
    ++libraryUsers;
}

void AVIFileExit() {
    if (libraryUsers > 0) --libraryUsers;
}

int aviLibraryUsers() {
    return libraryUsers;
}

HRESULT AVIFileOpenA(PAVIFILE* file, const char* path, UINT mode, const void* handler) {
    if (file == nullptr) return AVIERR_BADPARAM;
    *file = nullptr;
    if (path == nullptr || path[0] == '\0' || handler != nullptr) return AVIERR_BADPARAM;
    // Both bits are required; further mode bits are let through.
    if ((mode & (OF_WRITE | OF_CREATE)) != (OF_WRITE | OF_CREATE)) return AVIERR_UNSUPPORTED;
    auto writer = std::make_unique<AviFileWriter>();
    // A movie replaces what stands at its path the way every save does: through a symbolic link to the file it
    // names, with that file's mode, and never over a folder or a file that may not be written.
    writer->target = resolveSaveTarget(path);
    if (writer->target.empty()) return AVIERR_FILEOPEN;
    struct stat existing;
    // A target that does not exist yet fails stat and passes; only an existing one is tested.
    if (stat(writer->target.c_str(), &existing) == 0 &&
        (!S_ISREG(existing.st_mode) || access(writer->target.c_str(), W_OK) != 0)) {
        return AVIERR_FILEOPEN;
    }
    const int fd = createSaveTemporary(writer->target, &writer->temporary);
    if (fd < 0) return AVIERR_FILEOPEN;
    writer->out = fdopen(fd, "wb");
    if (writer->out == nullptr) {
        // Without a FILE nothing else owns the descriptor, so it is closed by hand; later paths
        // leave that to fclose.
        close(fd);
        std::remove(writer->temporary.c_str());
        return AVIERR_FILEOPEN;
    }
    // Room for the headers and the movi list header; the frames follow.
    const std::vector<BYTE> placeholder(static_cast<size_t>(kHeaderArea) + 12, 0);
    if (!writer->writeBytes(placeholder.data(), placeholder.size())) {
        std::fclose(writer->out);
        std::remove(writer->temporary.c_str());
        return AVIERR_FILEWRITE;
    }
    *file = writer.release();
    return AVIERR_OK;
}

DWORD AVIFileRelease(PAVIFILE file) {
    if (file == nullptr) return 0;
    // Taken before the drop, which may delete the file.
    const DWORD remaining = static_cast<DWORD>(file->references - 1);
    if (!dropFileReference(file)) return static_cast<DWORD>(AVIERR_FILEWRITE);
    return remaining;
}

HRESULT AVIFileCreateStream(PAVIFILE file, PAVISTREAM* stream, const AVISTREAMINFOA* info) {
    if (stream == nullptr) return AVIERR_BADPARAM;
    *stream = nullptr;
    if (file == nullptr) return AVIERR_BADHANDLE;
    if (info == nullptr || info->dwRate == 0 || info->dwScale == 0) return AVIERR_BADPARAM;
    if (file->started() || static_cast<int>(file->streams.size()) >= kMaxStreams) return AVIERR_UNSUPPORTED;
    auto s = std::make_unique<AviStreamWriter>();
    s->file = file;
    s->index = static_cast<int>(file->streams.size());
    s->info = *info;
    *stream = s.get();
    // The file owns the stream; the caller's pointer is borrowed, paid for by the extra file
    // reference.
    file->streams.push_back(std::move(s));
    ++file->references;
    return AVIERR_OK;
}

HRESULT AVIStreamSetFormat(PAVISTREAM stream, LONG, const void* format, LONG size) {
    if (stream == nullptr) return AVIERR_BADHANDLE;
    if (format == nullptr || size <= 0 || size > kMaxFormatSize) return AVIERR_BADPARAM;
    if (stream->file->started()) return AVIERR_UNSUPPORTED;
    const BYTE* bytes = static_cast<const BYTE*>(format);
    stream->format.assign(bytes, bytes + size);
    // The stream's number starts its chunk codes: stream 0 with uncompressed video writes "00db",
    // an audio stream 1 writes "01wb".
    const char digit0 = static_cast<char>('0' + stream->index / 10);
    const char digit1 = static_cast<char>('0' + stream->index % 10);
    if (stream->info.fccType == streamtypeVIDEO) {
        if (size < 40) return AVIERR_BADFORMAT;
        // Uncompressed (BI_RGB) frames are "db" chunks, all others "dc".
        const bool uncompressed = readDword(stream->format, 16) == 0;
        stream->chunkId = aviFourCC(digit0, digit1, 'd', uncompressed ? 'b' : 'c');
    } else {
        stream->chunkId = aviFourCC(digit0, digit1, 'w', 'b');
    }
    return AVIERR_OK;
}

HRESULT AVIStreamWrite(PAVISTREAM stream, LONG, LONG samples, const void* buffer, LONG bytes, DWORD flags,
                       LONG* samplesWritten, LONG* bytesWritten) {
    if (samplesWritten != nullptr) *samplesWritten = 0;
    if (bytesWritten != nullptr) *bytesWritten = 0;
    if (stream == nullptr) return AVIERR_BADHANDLE;
    AviFileWriter* file = stream->file;
    if (stream->chunkId == 0) return AVIERR_BADFORMAT;
    if (samples < 0 || bytes < 0 || (buffer == nullptr && bytes != 0)) return AVIERR_BADPARAM;
    // Header, data and padding to an even length: 5 bytes of data take 14.
    const uint64_t chunkBytes = 8 + static_cast<uint64_t>(bytes) + (bytes % 2);
    // The index grows by 16 bytes per chunk and must fit as well, so the entry for this chunk is
    // counted in advance. Going over the limit fails the whole movie, not just this write.
    if (file->failed || kHeaderArea + file->moviBytes + chunkBytes + 16ull * (file->index.size() + 1) > kMaxRiffBytes) {
        file->fail();
        return AVIERR_FILEWRITE;
    }
    const DWORD offset = static_cast<DWORD>(file->moviBytes);
    std::vector<BYTE> head;
    putDword(head, stream->chunkId);
    // The stored size leaves out the pad byte.
    putDword(head, static_cast<DWORD>(bytes));
    const BYTE pad = 0;
    if (!file->writeBytes(head.data(), head.size()) || !file->writeBytes(buffer, static_cast<size_t>(bytes)) ||
        (bytes % 2 != 0 && !file->writeBytes(&pad, 1))) {
        return AVIERR_FILEWRITE;
    }
    // Totals, index and counters change only once the entire chunk is written, so they describe
    // complete chunks.
    file->moviBytes += chunkBytes;
    file->index.push_back({stream->chunkId, flags & AVIIF_KEYFRAME, offset, static_cast<DWORD>(bytes)});
    stream->length += static_cast<DWORD>(samples);
    if (static_cast<DWORD>(bytes) > stream->largestChunk) stream->largestChunk = static_cast<DWORD>(bytes);
    if (samplesWritten != nullptr) *samplesWritten = samples;
    if (bytesWritten != nullptr) *bytesWritten = bytes;
    return AVIERR_OK;
}

DWORD AVIStreamRelease(PAVISTREAM stream) {
    // A second release of a stream whose file is still open does nothing, so it cannot take a file
    // reference that belongs to someone else.
    if (stream == nullptr || stream->references <= 0) return 0;
    const int remaining = --stream->references;
    // The stream lives on inside its file, which it no longer holds open; the last release may free both.
    if (remaining == 0 && !dropFileReference(stream->file)) return static_cast<DWORD>(AVIERR_FILEWRITE);
    return static_cast<DWORD>(remaining);
}
