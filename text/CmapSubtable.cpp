// CmapSubtable: one character-to-glyph subtable of an sfnt 'cmap' table.
#include "text/CmapSubtable.h"

#include "foundation/ByteReader.h"
#include "text/FontBytes.h"
#include "text/SfntFrames.h"

#include <algorithm>

namespace orvalis {

namespace {

// Reads count 16-bit values, only as many as the subtable holds: a count read from the file reserves no
// more memory than the bytes behind it.
bool readU16Array(ByteReader& reader, uint32_t count, std::vector<uint16_t>& values) {
    if (count > itemsLeft(reader, 2)) return false;
    values.resize(count);
    // Walked in memory: the count was checked against the bytes left.
    int32_t available = 0;
    const unsigned char* bytes = reader.remainingBytes(available);
    for (uint32_t i = 0; i < count; ++i) values[i] = uint16_t(bytes[2 * i] << 8 | bytes[2 * i + 1]);
    reader.skip(int32_t(2 * count));
    return true;
}

} // namespace

bool CmapSubtable::read(ByteReader& subtable) {
    format_ = readU16BE(subtable);
    if (format_ == 12) {
        const SfntCmapGroupsHeader header = SfntCmapGroupsHeader::read(subtable);
        const uint32_t groupCount = header.numGroups;
        if (subtable.overran() || groupCount > itemsLeft(subtable, 12) || header.length < 16) return false;
        groups_.resize(groupCount);
        // Walked in memory: the count was checked against the bytes left.
        int32_t available = 0;
        const unsigned char* bytes = subtable.remainingBytes(available);
        auto u32 = [](const unsigned char* at) {
            return uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | uint32_t(at[3]);
        };
        for (Group& group : groups_) {
            group = {u32(bytes), u32(bytes + 4), u32(bytes + 8)};
            bytes += 12;
        }
        subtable.skip(int32_t(12 * groupCount));
        // Lookups search the groups by code: a font whose groups are out of order is searched as sorted. Groups
        // already in strictly rising order (as fonts write them) are what the sort would leave.
        auto byFirstCode = [](const Group& a, const Group& b) { return a.firstCode < b.firstCode; };
        auto notRising = [](const Group& a, const Group& b) { return a.firstCode >= b.firstCode; };
        if (std::adjacent_find(groups_.begin(), groups_.end(), notRising) != groups_.end())
            std::sort(groups_.begin(), groups_.end(), byFirstCode);
        return true;
    }
    const uint32_t length = SfntCmapSubtableHeader::read(subtable).length;
    if (format_ == 0) {
        firstCode_ = 0;
        glyphs_.resize(256);
        for (uint16_t& glyph : glyphs_) glyph = uint16_t(readU8(subtable));
        return !subtable.overran();
    }
    if (format_ == 6) {
        firstCode_ = readU16BE(subtable);
        uint32_t count = readU16BE(subtable);
        return !subtable.overran() && readU16Array(subtable, count, glyphs_);
    }
    if (format_ == 4) return readSegments(subtable, length);
    return false;
}

bool CmapSubtable::readSegments(ByteReader& subtable, uint32_t length) {
    const uint32_t segmentCount = SfntCmapSegmentHeader::read(subtable).segCountX2 / 2;
    if (!readU16Array(subtable, segmentCount, endCode_)) return false;
    readU16BE(subtable); // reservedPad, between the end and the start codes
    if (!readU16Array(subtable, segmentCount, startCode_) || !readU16Array(subtable, segmentCount, idDelta_) ||
        !readU16Array(subtable, segmentCount, idRangeOffset_))
        return false;
    // The glyph index array fills the rest of the subtable; many fonts state a length past it, so the
    // array ends where the stated length or the table does.
    int64_t declared = (int64_t(length) - 16 - 8 * int64_t(segmentCount)) / 2;
    uint32_t glyphIdCount = uint32_t(std::clamp<int64_t>(declared, 0, itemsLeft(subtable, 2)));
    endCodesSorted_ = std::is_sorted(endCode_.begin(), endCode_.end());
    return readU16Array(subtable, glyphIdCount, glyphIds_);
}

size_t CmapSubtable::segmentOf(uint32_t code) {
    // The first segment ending at or after the code: in rising end codes, one that does while the one before it
    // does not.
    auto isFirstEndingAfter = [&](size_t segment) {
        return segment < endCode_.size() && endCode_[segment] >= code && (segment == 0 || endCode_[segment - 1] < code);
    };
    if (endCodesSorted_) {
        if (isFirstEndingAfter(lastRange_)) return lastRange_;
        if (isFirstEndingAfter(lastRange_ + 1)) return ++lastRange_;
    }
    auto found = std::lower_bound(endCode_.begin(), endCode_.end(), code,
                                  [](uint16_t end, uint32_t wanted) { return end < wanted; });
    lastRange_ = size_t(found - endCode_.begin());
    return lastRange_;
}

size_t CmapSubtable::groupOf(uint32_t code) {
    // The last group starting at or before the code (the groups are sorted): one that does while the one after it
    // does not; groups_.size() for a code before every group.
    auto isLastStartingBefore = [&](size_t group) {
        return group < groups_.size() && groups_[group].firstCode <= code &&
               (group + 1 == groups_.size() || groups_[group + 1].firstCode > code);
    };
    if (isLastStartingBefore(lastRange_)) return lastRange_;
    if (isLastStartingBefore(lastRange_ + 1)) return ++lastRange_;
    auto after = std::upper_bound(groups_.begin(), groups_.end(), code,
                                  [](uint32_t wanted, const Group& group) { return wanted < group.firstCode; });
    if (after == groups_.begin()) return groups_.size();
    lastRange_ = size_t(after - groups_.begin()) - 1;
    return lastRange_;
}

uint32_t CmapSubtable::segmentGlyph(uint32_t code) {
    const size_t segment = segmentOf(code);
    if (segment == endCode_.size()) return 0;
    if (code < startCode_[segment]) return 0;
    if (idRangeOffset_[segment] == 0) return (idDelta_[segment] + code) & 0xFFFF;
    int64_t index = int64_t(idRangeOffset_[segment] / 2) + (code - startCode_[segment]) + int64_t(segment) -
                    int64_t(endCode_.size());
    if (index < 0 || index >= int64_t(glyphIds_.size()) || glyphIds_[size_t(index)] == 0) return 0;
    return (idDelta_[segment] + glyphIds_[size_t(index)]) & 0xFFFF;
}

uint32_t CmapSubtable::glyphOf(uint32_t code) {
    switch (format_) {
    case 0:
    case 6: return code >= firstCode_ && code - firstCode_ < glyphs_.size() ? glyphs_[code - firstCode_] : 0;
    case 4: return code <= 0xFFFF ? segmentGlyph(code) : 0;
    case 12: {
        const size_t found = groupOf(code);
        if (found == groups_.size()) return 0;
        const Group& group = groups_[found];
        return code <= group.lastCode ? group.firstGlyph + (code - group.firstCode) : 0;
    }
    default: return 0;
    }
}

} // namespace orvalis
