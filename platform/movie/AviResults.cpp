// AviResults: the rest of the Video for Windows result codes the movie routines answer, and their texts.
#include "platform/movie/AviResults.h"

#include <cstring>

namespace {

// Turns a result code into readable text by searching a fixed table, then copies as much as fits
// into the caller's buffer. The table pairs each known code with a static string, and the lookup
// keeps no state between calls.
struct ResultText {
    HRESULT code;
    const char* text;
};

constexpr ResultText kTexts[] = {
    {AVIERR_OK, "Success"},
    {REGDB_E_CLASSNOTREG, "REGDB_E_CLASSNOTREG: file type not recognised"},
    {AVIERR_UNSUPPORTED, "AVIERR_UNSUPPORTED: compression is not supported for this type of data"},
    {AVIERR_BADFORMAT, "AVIERR_BADFORMAT: corrupt file or unrecognized format"},
    {AVIERR_MEMORY, "AVIERR_MEMORY: insufficient memory"},
    {AVIERR_INTERNAL, "AVIERR_INTERNAL: internal error"},
    {AVIERR_BADFLAGS, "AVIERR_BADFLAGS"},
    {AVIERR_BADPARAM, "AVIERR_BADPARAM"},
    {AVIERR_BADSIZE, "AVIERR_BADSIZE"},
    {AVIERR_BADHANDLE, "AVIERR_BADHANDLE"},
    {AVIERR_FILEREAD, "AVIERR_FILEREAD: disk error while reading file"},
    {AVIERR_FILEWRITE, "AVIERR_FILEWRITE: disk error while writing file"},
    {AVIERR_FILEOPEN, "AVIERR_FILEOPEN: disk error while opening file"},
    {AVIERR_COMPRESSOR, "AVIERR_COMPRESSOR"},
    {AVIERR_NOCOMPRESSOR, "AVIERR_NOCOMPRESSOR: a suitable compressor could not be found"},
    {AVIERR_READONLY, "AVIERR_READONLY: file is read-only"},
    {AVIERR_BUFFERTOOSMALL, "AVIERR_BUFFERTOOSMALL"},
    {AVIERR_CANTCOMPRESS, "AVIERR_CANTCOMPRESS"},
    {AVIERR_USERABORT, "AVIERR_USERABORT"},
    {AVIERR_ERROR, "AVIERR_ERROR"},
};

} // namespace

int aviResultText(HRESULT code, char* buffer, size_t size) {
    // Stands when no entry matches, so an unknown code still yields a text.
    const char* text = "unknown avi result code";
    for (const ResultText& entry : kTexts)
        if (entry.code == code) text = entry.text;
    const size_t length = std::strlen(text);
    if (buffer != nullptr && size > 0) {
        // One byte is kept for the NUL: "Success" with a size of 4 becomes "Suc".
        const size_t copied = length < size - 1 ? length : size - 1;
        std::memcpy(buffer, text, copied);
        buffer[copied] = 0;
    }
    // The uncut length, 7 in that case, so a result of size or more tells the caller the text was
    // shortened.
    return static_cast<int>(length);
}
