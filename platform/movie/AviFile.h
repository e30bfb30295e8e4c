#pragma once

#include <cstdint>

// AVI movie writing under the Video for Windows names that the movie code is written against, over our own
// RIFF writer (AVI 1.0 with an idx1 index). Streams take frames or samples as they are given: uncompressed DIB
// frames (24 or 32 bits), compressed frames such as Motion JPEG, and audio.
//
// The movie is written to a temporary file beside the target and, once flushed to disk, renamed over it when the
// file is released, so a failed or abandoned movie never destroys the file it replaces. A symbolic link at the
// path keeps pointing at its file, which is the one replaced; the movie gets the replaced file's mode, or the
// mode a new file gets under the umask.
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using UINT = unsigned int;
using HRESULT = std::int32_t;

struct AviFileWriter;
struct AviStreamWriter;
using PAVIFILE = AviFileWriter*;
using PAVISTREAM = AviStreamWriter*;

constexpr UINT OF_WRITE = 0x0001;
constexpr UINT OF_CREATE = 0x1000;

constexpr HRESULT AVIERR_OK = 0;
constexpr HRESULT AVIERR_UNSUPPORTED = static_cast<HRESULT>(0x80044065u);
constexpr HRESULT AVIERR_BADFORMAT = static_cast<HRESULT>(0x80044066u);
constexpr HRESULT AVIERR_MEMORY = static_cast<HRESULT>(0x80044067u);
constexpr HRESULT AVIERR_BADPARAM = static_cast<HRESULT>(0x8004406Au);
constexpr HRESULT AVIERR_BADHANDLE = static_cast<HRESULT>(0x8004406Cu);
constexpr HRESULT AVIERR_FILEWRITE = static_cast<HRESULT>(0x8004406Eu);
constexpr HRESULT AVIERR_FILEOPEN = static_cast<HRESULT>(0x8004406Fu);

constexpr DWORD AVIIF_KEYFRAME = 0x00000010;

constexpr DWORD aviFourCC(char a, char b, char c, char d) {
    return static_cast<DWORD>(static_cast<BYTE>(a)) | (static_cast<DWORD>(static_cast<BYTE>(b)) << 8) |
           (static_cast<DWORD>(static_cast<BYTE>(c)) << 16) | (static_cast<DWORD>(static_cast<BYTE>(d)) << 24);
}
constexpr DWORD streamtypeVIDEO = aviFourCC('v', 'i', 'd', 's');
constexpr DWORD streamtypeAUDIO = aviFourCC('a', 'u', 'd', 's');

struct AVISTREAMINFOA {
    DWORD fccType = 0;
    DWORD fccHandler = 0;
    DWORD dwFlags = 0;
    DWORD dwCaps = 0;
    WORD wPriority = 0;
    WORD wLanguage = 0;
    DWORD dwScale = 1;
    DWORD dwRate = 0; // dwRate / dwScale = frames (or samples) per second
    DWORD dwStart = 0;
    DWORD dwLength = 0;
    DWORD dwInitialFrames = 0;
    DWORD dwSuggestedBufferSize = 0;
    DWORD dwQuality = 0xFFFFFFFF;
    DWORD dwSampleSize = 0;
    struct {
        std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    } rcFrame;
    DWORD dwEditCount = 0;
    DWORD dwFormatChangeCount = 0;
    char szName[64] = {};
};

// Library use is counted; every AVIFileInit needs its AVIFileExit.
void AVIFileInit();
void AVIFileExit();
// The number of AVIFileInit calls not yet matched by AVIFileExit.
int aviLibraryUsers();

// Opens a movie for writing (mode OF_WRITE | OF_CREATE); the handler must be null. Creates nothing and answers
// AVIERR_FILEOPEN when the folder is missing or not writable, the path names a folder or a file that may not be
// written, or a link that a save refuses to follow.
HRESULT AVIFileOpenA(PAVIFILE* file, const char* path, UINT mode, const void* handler);
// Drops a reference; the last one finishes the movie: headers and index are written and the file takes its place.
// Answers the remaining reference count, or AVIERR_FILEWRITE when this release was to finish the movie and could
// not (a full disk, say): no movie then replaces the old file.
DWORD AVIFileRelease(PAVIFILE file);

// At most four streams per file, created before the first sample is written.
HRESULT AVIFileCreateStream(PAVIFILE file, PAVISTREAM* stream, const AVISTREAMINFOA* info);
// The stream's format (a BITMAPINFOHEADER for video, a WAVEFORMATEX for audio), set once before writing.
HRESULT AVIStreamSetFormat(PAVISTREAM stream, LONG position, const void* format, LONG size);
HRESULT AVIStreamWrite(PAVISTREAM stream, LONG start, LONG samples, const void* buffer, LONG bytes, DWORD flags,
                       LONG* samplesWritten, LONG* bytesWritten);
// As AVIFileRelease when the stream held the file's last reference.
DWORD AVIStreamRelease(PAVISTREAM stream);
