// The readers of the fixed font records of SfntFrames.h, each a list of the record's fields in file order.
#include "text/SfntFrames.h"

#include "foundation/ByteReader.h"
#include "text/FontBytes.h"

namespace orvalis {

namespace {

// Declared without a general body, so a frame field of a type that has no specialization below
// fails at link time instead of being read at a wrong width.
template <class Value>
Value readField(ByteReader& reader);

template <>
uint8_t readField<uint8_t>(ByteReader& reader) {
    return uint8_t(readU8(reader));
}

template <>
uint16_t readField<uint16_t>(ByteReader& reader) {
    return readU16BE(reader);
}

// Signed fields need their own reader so that 0xFFFF arrives as -1 and not 65535, as in a
// composite glyph's contour count.
template <>
int16_t readField<int16_t>(ByteReader& reader) {
    return readS16BE(reader);
}

template <>
uint32_t readField<uint32_t>(ByteReader& reader) {
    return readU32BE(reader);
}

// Reads the listed fields one after the other, each as wide as its type, into a new frame.
template <class Frame, class... Values>
Frame readFrame(ByteReader& reader, Values Frame::*... fields) {
    // The fold over the comma operator runs left to right, so the order of the arguments is the
    // order of the bytes. Each member's declared type sets how far the reader moves; changing a
    // type or leaving out a field shifts every field after it.
    Frame frame;
    ((frame.*fields = readField<Values>(reader)), ...);
    return frame;
}

} // namespace

// Takes 8 bytes and expects the 4-byte version to be consumed already; the reader then stands at
// the first table record.
SfntOffsetTable SfntOffsetTable::read(ByteReader& reader) {
    using F = SfntOffsetTable;
    return readFrame(reader, &F::numTables, &F::searchRange, &F::entrySelector, &F::rangeShift);
}

// Four 32-bit fields make the 16 bytes per record by which the directory's table count is bounded.
SfntTableRecord SfntTableRecord::read(ByteReader& reader) {
    using F = SfntTableRecord;
    return readFrame(reader, &F::tag, &F::checksum, &F::offset, &F::length);
}

SfntMaxpTable SfntMaxpTable::read(ByteReader& reader) {
    using F = SfntMaxpTable;
    return readFrame(reader, &F::version, &F::numGlyphs);
}

// Takes 52 bytes, with indexToLocFormat at byte 50.
SfntHeadTable SfntHeadTable::read(ByteReader& reader) {
    using F = SfntHeadTable;
    return readFrame(reader, &F::version, &F::fontRevision, &F::checksumAdjustment, &F::magicNumber, &F::flags,
                     &F::unitsPerEm, &F::createdHigh, &F::createdLow, &F::modifiedHigh, &F::modifiedLow, &F::xMin,
                     &F::yMin, &F::xMax, &F::yMax, &F::macStyle, &F::lowestRecPPEM, &F::fontDirectionHint,
                     &F::indexToLocFormat);
}

SfntHheaTable SfntHheaTable::read(ByteReader& reader) {
    using F = SfntHheaTable;
    // The reserved fields are listed to move the reader past them: without their 8 bytes
    // numberOfHMetrics would be taken from byte 26 instead of 34.
    return readFrame(reader, &F::version, &F::ascender, &F::descender, &F::lineGap, &F::advanceWidthMax,
                     &F::minLeftSideBearing, &F::minRightSideBearing, &F::xMaxExtent, &F::caretSlopeRise,
                     &F::caretSlopeRun, &F::caretOffset, &F::reserved1, &F::reserved2, &F::reserved3, &F::reserved4,
                     &F::metricDataFormat, &F::numberOfHMetrics);
}

// These 6 bytes are why name record i is sought at 6 + 12 * i.
SfntNameHeader SfntNameHeader::read(ByteReader& reader) {
    using F = SfntNameHeader;
    return readFrame(reader, &F::format, &F::count, &F::stringOffset);
}

SfntNameRecord SfntNameRecord::read(ByteReader& reader) {
    using F = SfntNameRecord;
    return readFrame(reader, &F::platformID, &F::encodingID, &F::languageID, &F::nameID, &F::length, &F::offset);
}

SfntGlyphHeader SfntGlyphHeader::read(ByteReader& reader) {
    using F = SfntGlyphHeader;
    return readFrame(reader, &F::numberOfContours, &F::xMin, &F::yMin, &F::xMax, &F::yMax);
}

// The 4 bytes here and the 8 of each encoding record give the 4 + 8 * i used to seek record i.
SfntCmapHeader SfntCmapHeader::read(ByteReader& reader) {
    using F = SfntCmapHeader;
    return readFrame(reader, &F::version, &F::numTables);
}

SfntEncodingRecord SfntEncodingRecord::read(ByteReader& reader) {
    using F = SfntEncodingRecord;
    return readFrame(reader, &F::platformID, &F::encodingID, &F::subtableOffset);
}

// Starts after the 2-byte format and takes 14 bytes, so the groups begin at byte 16 of the
// subtable.
SfntCmapGroupsHeader SfntCmapGroupsHeader::read(ByteReader& reader) {
    using F = SfntCmapGroupsHeader;
    return readFrame(reader, &F::reserved, &F::length, &F::language, &F::numGroups);
}

SfntCmapSubtableHeader SfntCmapSubtableHeader::read(ByteReader& reader) {
    using F = SfntCmapSubtableHeader;
    return readFrame(reader, &F::length, &F::language);
}

// segCountX2 is kept as stored, twice the segment count: 8 means 4 segments.
SfntCmapSegmentHeader SfntCmapSegmentHeader::read(ByteReader& reader) {
    using F = SfntCmapSegmentHeader;
    return readFrame(reader, &F::segCountX2, &F::searchRange, &F::entrySelector, &F::rangeShift);
}

// All four fields are single bytes, so byte order plays no part.
CffHeader CffHeader::read(ByteReader& reader) {
    using F = CffHeader;
    return readFrame(reader, &F::major, &F::minor, &F::hdrSize, &F::offSize);
}

} // namespace orvalis
