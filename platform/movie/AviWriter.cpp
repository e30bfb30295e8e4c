// AviWriter: the handle of one AVI movie being written.
#include "platform/movie/AviWriter.h"

#include <initializer_list>

AviWriter* AviWriter::open(const char* path, int32_t rate, const int32_t* options) {
    AVIFileInit();
    PAVIFILE file = nullptr;
    if (AVIFileOpenA(&file, path, OF_WRITE | OF_CREATE, nullptr) != AVIERR_OK) {
        AVIFileExit();
        return nullptr;
    }
    AviWriter* writer = new AviWriter;
    writer->file = file;
    writer->rate = rate;
    if (options != nullptr) {
        for (int i = 0; i < kOptionCount; ++i) writer->options[i] = options[i];
    }
    return writer;
}

HRESULT AviWriter::close(AviWriter* writer) {
    if (writer == nullptr) return AVIERR_BADHANDLE;
    for (PAVISTREAM* stream : {&writer->additionalStream, &writer->compressedStream, &writer->videoStream}) {
        if (*stream != nullptr) {
            AVIStreamRelease(*stream);
            *stream = nullptr;
        }
    }
    // The file's last release finishes the movie; a failure there is the movie's failure.
    const DWORD released = AVIFileRelease(writer->file);
    AVIFileExit();
    delete writer;
    return released == static_cast<DWORD>(AVIERR_FILEWRITE) ? AVIERR_FILEWRITE : AVIERR_OK;
}
