// Video frames of an AVI movie from bitmap sections.
#include "render/image/AviMovie.h"

#include "platform/win/WinGdi.h"

namespace {

// Writes bitmap sections as frames of an AVI video stream. Both public functions start with
// checkArguments, and the steps run in a fixed order: stream, format, frames. The AviWriter
// carries the progress between calls: a non-null videoStream or compressedStream marks a step as
// done, and framesWritten is the next frame's index. A section is recognised by GetObjectA filling
// a whole DIBSECTION; a plain bitmap gives a smaller size.
bool readSection(HBITMAP handle, DIBSECTION& section) {
    return handle != nullptr && GetObjectA(handle, sizeof section, &section) == static_cast<int>(sizeof section);
}

// Fills section for the caller as well. A refusal here does not mark the writer failed, so a call
// with a good handle can follow.
HRESULT checkArguments(AviWriter* writer, HBITMAP handle, DIBSECTION& section) {
    if (writer == nullptr) return AVIERR_BADHANDLE;
    if (!readSection(handle, section)) return AVIERR_BADPARAM;
    if (writer->failed) return AVIERR_ERROR;
    return AVIERR_OK;
}

HRESULT failWith(AviWriter* writer, HRESULT code) {
    writer->failed = true;
    return code;
}

// Does nothing when the stream exists, so the rate of the first call stays.
HRESULT makeVideoStream(AviWriter* writer, const DIBSECTION& section, DWORD streamRate) {
    if (writer->videoStream != nullptr) return AVIERR_OK;
    AVISTREAMINFOA info;
    info.fccType = streamtypeVIDEO;
    info.fccHandler = 0;
    // Frames per second are dwRate / dwScale: 1000 with a period of 40 gives 25. A period of zero
    // or less counts as 1, which keeps the divisor from being 0.
    info.dwScale = static_cast<DWORD>(writer->rate > 0 ? writer->rate : 1);
    info.dwRate = streamRate;
    info.dwSuggestedBufferSize = section.dsBmih.biSizeImage;
    info.rcFrame.right = section.dsBmih.biWidth;
    // A top-down bitmap has a negative height: -480 gives a frame 480 high.
    info.rcFrame.bottom = section.dsBmih.biHeight < 0 ? -section.dsBmih.biHeight : section.dsBmih.biHeight;
    const HRESULT result = AVIFileCreateStream(writer->file, &writer->videoStream, &info);
    return result == AVIERR_OK ? AVIERR_OK : failWith(writer, result);
}

// Our writer stores frames as they come, so the stream frames are written to is the video stream itself.
HRESULT makeFrameStream(AviWriter* writer, const DIBSECTION& section) {
    BITMAPINFOHEADER format = section.dsBmih;
    format.biSize = sizeof(BITMAPINFOHEADER);
    format.biPlanes = 1;
    format.biCompression = BI_RGB;
    const HRESULT result =
        AVIStreamSetFormat(writer->videoStream, 0, &format, static_cast<LONG>(sizeof(BITMAPINFOHEADER)));
    if (result != AVIERR_OK) return failWith(writer, result);
    // Set only after the format was accepted, since a non-null value tells later calls that the
    // format is fixed.
    writer->compressedStream = writer->videoStream;
    return AVIERR_OK;
}

} // namespace

HRESULT setAviVideoCompression(AviWriter* writer, HBITMAP handle, const AviCompressOptions* options, DWORD streamRate,
                               bool, HWND) {
    DIBSECTION section;
    if (const HRESULT checked = checkArguments(writer, handle, section); checked != AVIERR_OK) return checked;
    // This refusal leaves the writer usable, while the unknown compressor below marks it failed.
    if (writer->compressedStream != nullptr) return AVIERR_COMPRESSOR;
    if (options != nullptr && options->fccHandler != 0 && options->fccHandler != aviFourCC('D', 'I', 'B', ' '))
        return failWith(writer, AVIERR_NOCOMPRESSOR);
    if (const HRESULT made = makeVideoStream(writer, section, streamRate); made != AVIERR_OK) return made;
    return makeFrameStream(writer, section);
}

HRESULT addAviFrame(AviWriter* writer, HBITMAP handle) {
    DIBSECTION section;
    if (const HRESULT checked = checkArguments(writer, handle, section); checked != AVIERR_OK) return checked;
    if (const HRESULT made = makeVideoStream(writer, section, 1000); made != AVIERR_OK) return made;
    if (writer->compressedStream == nullptr)
        if (const HRESULT made = makeFrameStream(writer, section); made != AVIERR_OK) return made;
    const HRESULT result =
        AVIStreamWrite(writer->compressedStream, writer->framesWritten, 1, section.dsBm.bmBits,
                       static_cast<LONG>(section.dsBmih.biSizeImage), AVIIF_KEYFRAME, nullptr, nullptr);
    if (result != AVIERR_OK) return failWith(writer, result);
    // Counted only after a successful write, so frame indices have no gaps.
    ++writer->framesWritten;
    return AVIERR_OK;
}
