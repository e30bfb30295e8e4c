#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class ByteReader;

namespace orvalis {

// One character-to-glyph subtable of an sfnt 'cmap' table, in one of the formats that map single codes
// (0, 4, 6 and 12), read through a reader bounded to the subtable's bytes.
class CmapSubtable {
public:
    // False for another format or a subtable cut short.
    bool read(ByteReader& subtable);
    // The glyph of a code, 0 where the subtable has none. Slots ask for their codes mostly in rising order, so the
    // range (segment or group) that answered last is remembered and tried, with the one after it, before a search.
    uint32_t glyphOf(uint32_t code);
    uint16_t format() const { return format_; }

private:
    struct Group {
        uint32_t firstCode;
        uint32_t lastCode;
        uint32_t firstGlyph;
    };
    bool readSegments(ByteReader& subtable, uint32_t length);
    // The segment or group that holds a code as the search would find it.
    size_t segmentOf(uint32_t code);
    size_t groupOf(uint32_t code);
    uint32_t segmentGlyph(uint32_t code);

    uint16_t format_ = 0;
    // Formats 0 and 6: the glyphs of consecutive codes from firstCode_.
    uint32_t firstCode_ = 0;
    std::vector<uint16_t> glyphs_;
    // Format 4.
    std::vector<uint16_t> endCode_;
    std::vector<uint16_t> startCode_;
    std::vector<uint16_t> idDelta_;
    std::vector<uint16_t> idRangeOffset_;
    std::vector<uint16_t> glyphIds_;
    // Whether the end codes rise (as fonts write them): only then is the remembered segment the search's answer.
    bool endCodesSorted_ = false;
    // Format 12.
    std::vector<Group> groups_;
    // The segment or group that answered last.
    size_t lastRange_ = 0;
};

} // namespace orvalis
