#pragma once

#include <cstdint>

class ByteReader;

namespace orvalis {

// The fixed records at the start of the sfnt tables (and of the "CFF " table) that the font readers use, field
// by field in file order, so that every value the readers take or pass over has its name. Each read takes the
// record's fields from the reader's position; a field past the reader's end reads 0 and marks the reader overrun.

// The offset table after the sfnt version: how many table records follow, and the binary-search hints.
struct SfntOffsetTable {
    uint16_t numTables = 0;
    uint16_t searchRange = 0;
    uint16_t entrySelector = 0;
    uint16_t rangeShift = 0;

    static SfntOffsetTable read(ByteReader& reader);
};

// One record of the table directory.
struct SfntTableRecord {
    uint32_t tag = 0;
    uint32_t checksum = 0;
    uint32_t offset = 0;
    uint32_t length = 0;

    static SfntTableRecord read(ByteReader& reader);
};

// 'maxp' as far as the glyph count.
struct SfntMaxpTable {
    uint32_t version = 0;
    uint16_t numGlyphs = 0;

    static SfntMaxpTable read(ByteReader& reader);
};

// 'head' as far as the location format (the glyph data format after it is not read, so a table cut there
// still loads).
struct SfntHeadTable {
    uint32_t version = 0;
    uint32_t fontRevision = 0;
    uint32_t checksumAdjustment = 0;
    uint32_t magicNumber = 0;
    uint16_t flags = 0;
    uint16_t unitsPerEm = 0;
    // Seconds since 1904, high and low words.
    uint32_t createdHigh = 0, createdLow = 0;
    uint32_t modifiedHigh = 0, modifiedLow = 0;
    int16_t xMin = 0;
    int16_t yMin = 0;
    int16_t xMax = 0;
    int16_t yMax = 0;
    uint16_t macStyle = 0;
    uint16_t lowestRecPPEM = 0;
    int16_t fontDirectionHint = 0;
    int16_t indexToLocFormat = 0;

    static SfntHeadTable read(ByteReader& reader);
};

// 'hhea', whole.
struct SfntHheaTable {
    uint32_t version = 0;
    int16_t ascender = 0;
    int16_t descender = 0;
    int16_t lineGap = 0;
    uint16_t advanceWidthMax = 0;
    int16_t minLeftSideBearing = 0;
    int16_t minRightSideBearing = 0;
    int16_t xMaxExtent = 0;
    int16_t caretSlopeRise = 0;
    int16_t caretSlopeRun = 0;
    int16_t caretOffset = 0;
    int16_t reserved1 = 0, reserved2 = 0, reserved3 = 0, reserved4 = 0;
    int16_t metricDataFormat = 0;
    uint16_t numberOfHMetrics = 0;

    static SfntHheaTable read(ByteReader& reader);
};

// The start of 'name': the record count and where the strings begin.
struct SfntNameHeader {
    uint16_t format = 0;
    uint16_t count = 0;
    uint16_t stringOffset = 0;

    static SfntNameHeader read(ByteReader& reader);
};

// One record of 'name'; offset counts from the header's stringOffset.
struct SfntNameRecord {
    uint16_t platformID = 0;
    uint16_t encodingID = 0;
    uint16_t languageID = 0;
    uint16_t nameID = 0;
    uint16_t length = 0;
    uint16_t offset = 0;

    static SfntNameRecord read(ByteReader& reader);
};

// The header of one glyph in 'glyf': its contour count (-1 for a composite) and its box.
struct SfntGlyphHeader {
    int16_t numberOfContours = 0;
    int16_t xMin = 0;
    int16_t yMin = 0;
    int16_t xMax = 0;
    int16_t yMax = 0;

    static SfntGlyphHeader read(ByteReader& reader);
};

// The start of 'cmap': how many encoding records follow.
struct SfntCmapHeader {
    uint16_t version = 0;
    uint16_t numTables = 0;

    static SfntCmapHeader read(ByteReader& reader);
};

// One encoding record of 'cmap': whose codes its subtable maps, and where the subtable lies in the table.
struct SfntEncodingRecord {
    uint16_t platformID = 0;
    uint16_t encodingID = 0;
    uint32_t subtableOffset = 0;

    static SfntEncodingRecord read(ByteReader& reader);
};

// A 'cmap' subtable of format 12 after its format: its length and how many sequential groups follow.
struct SfntCmapGroupsHeader {
    uint16_t reserved = 0;
    uint32_t length = 0;
    uint32_t language = 0;
    uint32_t numGroups = 0;

    static SfntCmapGroupsHeader read(ByteReader& reader);
};

// A 'cmap' subtable of format 0, 4 or 6 after its format.
struct SfntCmapSubtableHeader {
    uint16_t length = 0;
    uint16_t language = 0;

    static SfntCmapSubtableHeader read(ByteReader& reader);
};

// The segment counts of a format 4 subtable, after its SfntCmapSubtableHeader.
struct SfntCmapSegmentHeader {
    uint16_t segCountX2 = 0;
    uint16_t searchRange = 0;
    uint16_t entrySelector = 0;
    uint16_t rangeShift = 0;

    static SfntCmapSegmentHeader read(ByteReader& reader);
};

// The header of an OpenType font's "CFF " table; hdrSize counts from its start to the first INDEX.
struct CffHeader {
    uint8_t major = 0;
    uint8_t minor = 0;
    uint8_t hdrSize = 0;
    uint8_t offSize = 0;

    static CffHeader read(ByteReader& reader);
};

} // namespace orvalis
