// LayerRecord: the plain records of host layers, and the name copies they are filled with.
#include "plugin/effect/layer_utilities/LayerRecord.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

LayerRecord::LayerRecord() : transform("trs", "xyz") {
    name[0] = '\0';
}

LayerRecord& LayerRecord::operator=(const LayerRecord& other) {
    if (this == &other) return *this;
    kind = other.kind;
    layer = other.layer;
    layerId = other.layerId;
    std::memcpy(name, other.name, sizeof name);
    centreOffset = other.centreOffset;
    transform = other.transform;
    pixelAspect = other.pixelAspect;
    width = other.width;
    height = other.height;
    fromSelection = other.fromSelection;
    is3D = other.is3D;
    return *this;
}

void placeWithRotation(Transform& transform, const Matrix4& placed, const Vector3& rotation) {
    const Vector3& pivot = transform.pivot();
    const char* order = transform.transformOrder();
    const bool trs = order[0] == 't' && order[1] == 'r' && order[2] == 's' && order[3] == '\0';
    if (pivot.x != 0.0 || pivot.y != 0.0 || pivot.z != 0.0 || !trs) {
        transform.setMatrix(placed);
        transform.setRotate(rotation);
        return;
    }
    // The scale is the rows' lengths as taking the matrix apart measures them (Vector3::length), worked out here
    // so that the three square roots overlap instead of waiting on one call after another.
    double squared[4] = {0.0, 0.0, 0.0, 0.0};
    for (int i = 0; i < 3; ++i) squared[i] = Vector3{placed.m[i][0], placed.m[i][1], placed.m[i][2]}.lengthSquared();
    Vector3 scale;
#ifdef __SSE2__
    // Two roots an instruction, and no check of the library's error state after each: a length that is not
    // above zero (a zero row, a NaN) is taken as 0 by the mask, as the scalar form does.
    double roots[4];
    for (int i = 0; i < 4; i += 2) {
        const __m128d values = _mm_loadu_pd(squared + i);
        _mm_storeu_pd(roots + i, _mm_and_pd(_mm_sqrt_pd(values), _mm_cmpgt_pd(values, _mm_setzero_pd())));
    }
    scale = Vector3{roots[0], roots[1], roots[2]};
#else
    for (int i = 0; i < 3; ++i) scale[i] = squared[i] > 0.0 ? std::sqrt(squared[i]) : 0.0;
#endif
    transform.setPlacement(placed.translation(), rotation, scale);
}

LayerRecord* allocateLayerRecords(int n) {
    return new LayerRecord[static_cast<size_t>(n > 0 ? n : 0)];
}

namespace {

// The bytes of the first `length` bytes of `text` that fit in `room` bytes without splitting a UTF-8 sequence; a
// sequence the host already cut short is dropped too.
size_t fittingBytes(const char* text, size_t length, size_t room) {
    size_t cut = std::min(length, room);
    size_t lead = cut;
    while (lead > 0 && (static_cast<unsigned char>(text[lead - 1]) & 0xC0) == 0x80) --lead;
    if (lead == 0) return cut;
    const auto first = static_cast<unsigned char>(text[lead - 1]);
    const size_t wanted = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    if (lead - 1 + wanted > cut) cut = lead - 1;
    return cut;
}

} // namespace

void copyLayerName(char (&out)[hostsdk::kLayerNameBytes], const char* text) {
    // The host may hand back 64 bytes without a terminator; never read past them, nor past a shorter text.
    const size_t length = text != nullptr ? strnlen(text, hostsdk::kLayerNameBytes) : 0;
    const size_t used = fittingBytes(text, length, sizeof out - 1);
    if (used > 0) std::memmove(out, text, used);
    out[used] = '\0';
}

int copyUtf16ToNarrow(const uint16_t* text, char* out, int outBytes) {
    if (out == nullptr || outBytes <= 0) return 0;
    constexpr int kMaxCharacters = 1024;
    int written = 0;
    for (int i = 0; text != nullptr && i < kMaxCharacters && text[i] != 0; ++i) {
        uint32_t code = text[i];
        // A surrogate pair is one character; a lone half becomes the replacement character.
        if (code >= 0xD800 && code <= 0xDBFF && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
            ++i;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            code = 0xFFFD;
        }
        char bytes[4];
        int n = 0;
        if (code < 0x80) {
            bytes[n++] = static_cast<char>(code);
        } else if (code < 0x800) {
            bytes[n++] = static_cast<char>(0xC0 | (code >> 6));
            bytes[n++] = static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            bytes[n++] = static_cast<char>(0xE0 | (code >> 12));
            bytes[n++] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            bytes[n++] = static_cast<char>(0x80 | (code & 0x3F));
        } else {
            bytes[n++] = static_cast<char>(0xF0 | (code >> 18));
            bytes[n++] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            bytes[n++] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            bytes[n++] = static_cast<char>(0x80 | (code & 0x3F));
        }
        if (written + n > outBytes - 1) break;
        std::memcpy(out + written, bytes, static_cast<size_t>(n));
        written += n;
    }
    out[written] = '\0';
    return written;
}
