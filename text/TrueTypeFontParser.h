#pragma once

#include "text/Font.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class ByteReader;

namespace orvalis {

// Reads TrueType (.ttf), TrueType collection (.ttc) and OpenType (.otf) files: the table directory, the
// face of a collection, the character mapping, the font-wide values and metrics, and the glyph outlines
// from 'glyf' or, through CffParser, from a "CFF " table. It never reports an error: whatever stops it
// leaves the Font with what was read so far.
class TrueTypeFontParser : public Font::Parser {
public:
    struct TableEntry {
        uint32_t tag = 0;
        uint32_t offset = 0;
        uint32_t length = 0;
    };
    struct GlyphLocation {
        int32_t offset = 0;
        int32_t length = 0;
    };
    struct Component {
        uint32_t glyph = 0;
        uint16_t flags = 0;
        int32_t argument1 = 0;
        int32_t argument2 = 0;
        int32_t xx = 65536, xy = 0, yx = 0, yy = 65536;
    };
    struct CompositeEntry {
        uint32_t glyph = 0;
        std::vector<Component> components;
    };

    explicit TrueTypeFontParser(Font& font);
    ~TrueTypeFontParser() override;

    void parse(const std::string& path, bool flag) override;
    // The same reading over font data already in memory.
    void parseData(const unsigned char* data, int32_t size) override;

    Font& font() { return font_; }
    int32_t glyphCount = 0;
    int32_t hMetricCount = 0;
    bool longOffsets = true;
    std::vector<uint32_t> glyphList;

private:
    void readFile(ByteReader& reader);
    const TableEntry* findTable(const char* tag) const;
    bool selectCollectionFace(ByteReader& reader);
    void readNames(ByteReader& reader, const TableEntry& table);
    void readCmap(ByteReader& reader, const TableEntry& table);
    bool readCmapFormat4(ByteReader& reader, uint16_t length);
    void latinToMacRoman();
    void remapToSubset();
    void readHead(ByteReader& reader, const TableEntry& table);
    void readHhea(ByteReader& reader, const TableEntry& table);
    void readLoca(ByteReader& reader, const TableEntry& table);
    GlyphLocation locateGlyph(ByteReader& reader, uint32_t glyph) const;
    void readGlyf(ByteReader& reader, const TableEntry& table);
    // Reads a simple glyph's contours into the record; a composite glyph's components go to its entry.
    bool readGlyph(ByteReader& reader, uint32_t glyph, GlyphRecord& record, CompositeEntry* entry,
                   int32_t* xMin);
    void placeAtLeftSideBearings();
    void readSimpleGlyph(ByteReader& reader, uint32_t glyph, int16_t contourCount, GlyphRecord& record);
    void readCompositeGlyph(ByteReader& reader, uint32_t glyph, CompositeEntry& entry);
    const std::vector<GlyphContour>& assembleGlyph(ByteReader& reader, uint32_t glyph, int depth);
    void readHmtx(ByteReader& reader, const TableEntry& table);
    void setMetrics(uint32_t glyph, int32_t advance, int32_t bearing);
    int32_t firstSlotOf(uint32_t glyph) const;

    std::vector<TableEntry> tables_;
    bool latinIsUnicode_ = false;
    std::vector<uint16_t> endPoints_;
    std::vector<uint8_t> flags_;
    std::vector<GlyphPoint> points_;
    uint32_t glyfOffset_ = 0;
    uint32_t locaOffset_ = 0;
    // Composite glyphs and their components, assembled once each.
    std::unordered_map<uint32_t, std::vector<GlyphContour>> assembled_;
    std::unordered_map<uint32_t, bool> assembling_;
    // First slot that maps to each glyph and the next slot mapping to the same glyph, built once the glyph
    // list is final.
    std::vector<int32_t> firstSlot_;
    std::vector<int32_t> nextSlot_;
    // The 'glyf' box's left edge of each slot's glyph.
    std::vector<int32_t> slotXMin_;
    // The 'hmtx' left side bearing of each glyph.
    std::vector<int32_t> glyphBearings_;
};

} // namespace orvalis
