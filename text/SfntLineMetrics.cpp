// SfntLineMetrics: the line metrics of an sfnt font (TrueType or OpenType) from its 'head', 'hhea' and 'OS/2' tables.
#include "text/SfntLineMetrics.h"

#include <cstdint>
#include <cstdio>
#include <memory>

namespace {

// Reads a few fixed fields straight from the font file without loading whole tables. The header at
// the start, or in a collection the one of the chosen face, leads to the table directory, whose
// records tell where the tables lie. Every read goes through readAt, which reports a short one,
// and u32, u16 and s16 decode the big-endian bytes.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Seeks from the file's start each time, so reads may come in any order. A negative offset, as a
// large 32-bit value gives where long has 32 bits, is refused.
bool readAt(std::FILE* file, long offset, unsigned char* bytes, size_t n) {
    return offset >= 0 && std::fseek(file, offset, SEEK_SET) == 0 && std::fread(bytes, 1, n, file) == n;
}

uint32_t u32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}
uint16_t u16(const unsigned char* p) {
    return uint16_t(p[0] << 8 | p[1]);
}
// The bytes FF 38 give 65336 unsigned and -200 here.
int16_t s16(const unsigned char* p) {
    return int16_t(u16(p));
}

} // namespace

bool readSfntLineMetrics(const std::string& path, int faceIndex, SfntLineMetrics* metrics) {
    FileHandle file(std::fopen(path.c_str(), "rb"));
    if (!file) return false;
    unsigned char header[12];
    long base = 0;
    if (!readAt(file.get(), 0, header, sizeof header)) return false;
    if (u32(header) == 0x74746366) { // 'ttcf': the face's table directory is listed after the header
        uint32_t faces = u32(header + 8);
        if (faceIndex < 0 || uint32_t(faceIndex) >= faces) return false;
        unsigned char offset[4];
        // The offsets are 4 bytes each after the 12-byte header: that of face 2 stands at byte 20.
        if (!readAt(file.get(), 12 + 4L * faceIndex, offset, 4)) return false;
        base = long(u32(offset));
        if (!readAt(file.get(), base, header, sizeof header)) return false;
    }
    uint32_t version = u32(header);
    if (version != 0x00010000 && version != 0x4F54544F && version != 0x74727565) return false; // 1.0, OTTO, true
    int tableCount = u16(header + 4);
    long headOffset = -1, hheaOffset = -1, os2Offset = -1;
    for (int i = 0; i < tableCount; ++i) {
        unsigned char record[16];
        if (!readAt(file.get(), base + 12 + 16L * i, record, sizeof record)) return false;
        uint32_t tag = u32(record);
        // A record holds the tag at 0, the offset at 8 and the length at 12. Offsets count from
        // the file's start even in a collection, so base is not added. A table that is too short
        // counts as absent.
        if (tag == 0x68656164 && u32(record + 12) >= 54) headOffset = long(u32(record + 8)); // 'head'
        if (tag == 0x68686561 && u32(record + 12) >= 36) hheaOffset = long(u32(record + 8)); // 'hhea'
        if (tag == 0x4F532F32 && u32(record + 12) >= 78) os2Offset = long(u32(record + 8));  // 'OS/2'
    }
    unsigned char head[20], hhea[12];
    if (headOffset < 0 || hheaOffset < 0) return false;
    if (!readAt(file.get(), headOffset, head, sizeof head) || !readAt(file.get(), hheaOffset, hhea, sizeof hhea))
        return false;
    metrics->unitsPerEm = u16(head + 18);
    metrics->ascender = s16(hhea + 4);
    metrics->descender = s16(hhea + 6);
    metrics->lineGap = s16(hhea + 8);
    metrics->maxAdvance = u16(hhea + 10);
    unsigned char winExtents[4];
    // The two values fill bytes 74 to 77, hence the minimum length of 78 above. A missing OS/2
    // table is no failure.
    metrics->hasWinExtents = os2Offset >= 0 && readAt(file.get(), os2Offset + 74, winExtents, sizeof winExtents);
    if (metrics->hasWinExtents) {
        metrics->winAscent = u16(winExtents);
        metrics->winDescent = u16(winExtents + 2);
    }
    return metrics->unitsPerEm > 0;
}
