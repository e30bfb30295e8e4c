// JpegManagers: libjpeg over C streams and memory blocks, for the JPEG thumbnails in keyword files.
#include "foundation/JpegManagers.h"

#include <algorithm>
#include <cstring>
#include <new>

#include <jerror.h>

namespace {

constexpr size_t kBufferBytes = 4096;

void trapError(j_common_ptr cinfo) {
    auto* trap = reinterpret_cast<JpegErrorTrap*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, trap->message);
    std::longjmp(trap->jump, 1);
}

// The warnings libjpeg gives for damaged entropy-coded data and markers, after which it fills what it lost.
bool isCorruptDataWarning(int code) {
    switch (code) {
    case JWRN_EXTRANEOUS_DATA:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_MUST_RESYNC:
    case JWRN_NOT_SEQUENTIAL:
    case JWRN_BOGUS_PROGRESSION:
    case JWRN_ARITH_BAD_CODE: return true;
    default: return false;
    }
}

void trapMessage(j_common_ptr cinfo, int level) {
    auto* trap = reinterpret_cast<JpegErrorTrap*>(cinfo->err);
    if (level < 0) {
        ++trap->warnings;
        if (cinfo->err->msg_code == JWRN_JPEG_EOF) trap->endedEarly = true;
        if (isCorruptDataWarning(cinfo->err->msg_code)) trap->corruptData = true;
        (*cinfo->err->format_message)(cinfo, trap->message);
    }
}

struct JpegDestination {
    jpeg_destination_mgr manager;
    FILE* stream;
    std::vector<uint8_t>* block;
    JOCTET* buffer;
};

// Hands `count` bytes of the buffer to the stream and the block.
void deliver(j_compress_ptr cinfo, size_t count) {
    auto* destination = reinterpret_cast<JpegDestination*>(cinfo->dest);
    if (count == 0) return;
    if (destination->stream != nullptr && std::fwrite(destination->buffer, 1, count, destination->stream) != count)
        ERREXIT(cinfo, JERR_FILE_WRITE);
    if (destination->block != nullptr) {
        bool grown = true;
        try {
            destination->block->insert(destination->block->end(), destination->buffer, destination->buffer + count);
        } catch (const std::bad_alloc&) {
            grown = false;
        }
        if (!grown) ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 0);
    }
}

void initDestination(j_compress_ptr cinfo) {
    auto* destination = reinterpret_cast<JpegDestination*>(cinfo->dest);
    destination->buffer = static_cast<JOCTET*>(
        (*cinfo->mem->alloc_small)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE, kBufferBytes));
    destination->manager.next_output_byte = destination->buffer;
    destination->manager.free_in_buffer = kBufferBytes;
}

boolean emptyOutputBuffer(j_compress_ptr cinfo) {
    auto* destination = reinterpret_cast<JpegDestination*>(cinfo->dest);
    deliver(cinfo, kBufferBytes);
    destination->manager.next_output_byte = destination->buffer;
    destination->manager.free_in_buffer = kBufferBytes;
    return TRUE;
}

void termDestination(j_compress_ptr cinfo) {
    auto* destination = reinterpret_cast<JpegDestination*>(cinfo->dest);
    deliver(cinfo, kBufferBytes - destination->manager.free_in_buffer);
    if (destination->stream != nullptr && (std::fflush(destination->stream) != 0 || std::ferror(destination->stream)))
        ERREXIT(cinfo, JERR_FILE_WRITE);
}

struct JpegSource {
    jpeg_source_mgr manager;
    FILE* stream;
    const uint8_t* block;
    size_t size;
    size_t position;
    JOCTET* buffer;
    bool startOfFile;
};

void initSource(j_decompress_ptr cinfo) {
    reinterpret_cast<JpegSource*>(cinfo->src)->startOfFile = true;
}

boolean fillInputBuffer(j_decompress_ptr cinfo) {
    auto* source = reinterpret_cast<JpegSource*>(cinfo->src);
    size_t count = 0;
    if (source->stream != nullptr) {
        count = std::fread(source->buffer, 1, kBufferBytes, source->stream);
    } else if (source->block != nullptr && source->position < source->size) {
        count = std::min(kBufferBytes, source->size - source->position);
        std::memcpy(source->buffer, source->block + source->position, count);
        source->position += count;
    }
    if (count == 0) {
        if (source->startOfFile) ERREXIT(cinfo, JERR_INPUT_EMPTY);
        WARNMS(cinfo, JWRN_JPEG_EOF);
        source->buffer[0] = 0xFF;
        source->buffer[1] = JPEG_EOI;
        count = 2;
    }
    source->manager.next_input_byte = source->buffer;
    source->manager.bytes_in_buffer = count;
    source->startOfFile = false;
    return TRUE;
}

void skipInputData(j_decompress_ptr cinfo, long count) {
    if (count <= 0) return;
    jpeg_source_mgr* manager = cinfo->src;
    while (static_cast<size_t>(count) > manager->bytes_in_buffer) {
        count -= static_cast<long>(manager->bytes_in_buffer);
        fillInputBuffer(cinfo);
    }
    manager->next_input_byte += count;
    manager->bytes_in_buffer -= static_cast<size_t>(count);
}

void termSource(j_decompress_ptr) {}

} // namespace

jpeg_error_mgr* installJpegErrorTrap(JpegErrorTrap& trap) {
    jpeg_std_error(&trap.manager);
    trap.manager.error_exit = trapError;
    trap.manager.emit_message = trapMessage;
    trap.message[0] = 0;
    trap.warnings = 0;
    trap.endedEarly = false;
    trap.corruptData = false;
    return &trap.manager;
}

void installJpegDestination(j_compress_ptr cinfo, FILE* stream, std::vector<uint8_t>* block) {
    if (cinfo->dest == nullptr || cinfo->dest->init_destination != initDestination) {
        cinfo->dest = static_cast<jpeg_destination_mgr*>((*cinfo->mem->alloc_small)(
            reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(JpegDestination)));
    }
    auto* destination = reinterpret_cast<JpegDestination*>(cinfo->dest);
    destination->manager.init_destination = initDestination;
    destination->manager.empty_output_buffer = emptyOutputBuffer;
    destination->manager.term_destination = termDestination;
    destination->stream = stream;
    destination->block = block;
    destination->buffer = nullptr;
}

void installJpegSource(j_decompress_ptr cinfo, FILE* stream, const uint8_t* block, size_t size) {
    if (cinfo->src == nullptr || cinfo->src->init_source != initSource) {
        cinfo->src = static_cast<jpeg_source_mgr*>(
            (*cinfo->mem->alloc_small)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(JpegSource)));
        reinterpret_cast<JpegSource*>(cinfo->src)->buffer = static_cast<JOCTET*>(
            (*cinfo->mem->alloc_small)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, kBufferBytes));
    }
    auto* source = reinterpret_cast<JpegSource*>(cinfo->src);
    source->manager.init_source = initSource;
    source->manager.fill_input_buffer = fillInputBuffer;
    source->manager.skip_input_data = skipInputData;
    source->manager.resync_to_restart = jpeg_resync_to_restart;
    source->manager.term_source = termSource;
    source->manager.next_input_byte = nullptr;
    source->manager.bytes_in_buffer = 0;
    source->stream = stream;
    source->block = block;
    source->size = block != nullptr ? size : 0;
    source->position = 0;
}
