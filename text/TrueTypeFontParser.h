#pragma once

#include "text/Font.h"
#include "text/CmapSubtable.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class ByteReader;

namespace orvalis {

struct SfntGlyphHeader;

// Reads TrueType (.ttf), TrueType collection (.ttc) and OpenType (.otf) files: the table directory, the
// face of a collection, the character mapping, the font-wide values and metrics, and the glyph outlines
// from 'glyf' or, through CffParser, from a "CFF " table. Every table is read through a reader that holds
// only that table's bytes. A file that is not an sfnt font, is cut short or lacks a table the reader needs
// fails with the reader's message; glyphs that are damaged are left empty and counted (Font::read reports
// them).
class TrueTypeFontParser : public Font::Parser {
public:
    struct TableEntry {
        uint32_t tag = 0;
        uint32_t offset = 0;
        uint32_t length = 0;
    };
    struct GlyphLocation {
        int64_t offset = 0;
        int64_t length = 0;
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
    // File level (TrueTypeFontParser.cpp, SfntDirectory.cpp).
    void readFile(ByteReader& file);
    bool readDirectory(ByteReader& file);
    const TableEntry* findTable(const char* tag) const;
    const TableEntry* requireTable(const char* tag);
    ByteReader tableReader(const TableEntry& table) const;
    bool selectCollectionFace(ByteReader& file, uint32_t& faceOffset);

    // Names (SfntNames.cpp), character map (SfntCharacterMap.cpp), metrics (SfntMetrics.cpp).
    void traceNames(const TableEntry& table) const;
    bool readCmap(const TableEntry& table);
    void indexSlots();
    // False when the table is too short for its fields.
    bool readMaxp(const TableEntry& table);
    bool readHead(const TableEntry& table);
    bool readHhea(const TableEntry& table);
    void readHmtx(const TableEntry& table);
    void traceHmtx(ByteReader& hmtx) const;
    void setMetrics(uint32_t glyph, int32_t advance, int32_t bearing);
    int32_t firstSlotOf(uint32_t glyph) const;

    // Glyph outlines (TrueTypeGlyphOutlines.cpp).
    void readLoca(const TableEntry& table);
    GlyphLocation locateGlyph(uint32_t glyph) const;
    void readGlyf(const TableEntry& table);
    // Reads a simple glyph's contours into the record (false, also for an empty glyph), or a composite
    // glyph's components into the entry (true). A glyph whose data run past its own bytes is counted as
    // damaged and left empty.
    bool readGlyph(uint32_t glyph, GlyphRecord& record, CompositeEntry* entry, int32_t* xMin);
    void placeAtLeftSideBearings();
    // Both read on from the end of the glyph's header.
    void readSimpleGlyph(ByteReader& data, uint32_t glyph, const SfntGlyphHeader& header, GlyphRecord& record);
    void readCompositeGlyph(ByteReader& data, uint32_t glyph, CompositeEntry& entry);
    const GlyphContours& assembleGlyph(uint32_t glyph, int depth);
    // The glyph's assembly, empty where it has none yet.
    GlyphContours& assembledOf(uint32_t glyph);
    // A component that a slot already read as a simple glyph, as reading it again would give it; null when it
    // must be read. The first take notes the damage that reading noted, as reading it again would; without
    // `take`, only a glyph taken before is answered.
    const GlyphContours* alreadyDecoded(uint32_t glyph, bool take);
    // The components of a composite glyph as the slot showing it first read them, with the damage that reading
    // noted noted again, as reading them again would; null when it must be read.
    const CompositeEntry* alreadyReadComposite(uint32_t glyph);
    // The first slot whose glyph, as read, is this one; -1 when none shows it.
    int32_t firstSlotShowing(uint32_t glyph) const;

    const ByteReader* file_ = nullptr;
    std::vector<TableEntry> tables_;
    std::vector<uint16_t> endPoints_;
    std::vector<uint8_t> flags_;
    // The bytes of 'loca' and 'glyf' within the file's data, which lives as long as the parse: glyphs are
    // located and read straight from them, every offset checked against the table's length first.
    const unsigned char* locaBytes_ = nullptr;
    int32_t locaSize_ = 0;
    const unsigned char* glyfBytes_ = nullptr;
    int32_t glyfSize_ = 0;
    // Composite glyphs and their components, assembled once each: by glyph, the place of its assembly (-1 while
    // it has none), whose entries stay where they are while later ones are added.
    std::deque<GlyphContours> assembled_;
    std::vector<int32_t> assembledAt_;
    // By glyph: whether it is being assembled (a glyph among its own components adds nothing).
    std::vector<uint8_t> assembling_;
    // By slot: whether it read its glyph as a simple glyph (the first slot showing a glyph reads it), whether its
    // record still holds the contours as read, so that composites take them as components, and the damage that
    // reading noted, to be noted again where a composite first takes them, as reading them again would. A slot
    // that read a composite glyph keeps its components for the assembly (the composite's place among them).
    struct SlotRead {
        bool simple = false;
        bool reusable = false;
        bool taken = false;
        int32_t damageNotes = 0;
        int32_t composite = -1;
    };
    std::vector<SlotRead> slotReads_;
    struct CompositeRead {
        CompositeEntry entry;
        int32_t damageNotes = 0;
    };
    std::vector<CompositeRead> compositeReads_;
    // The first slot showing glyph 0, also for glyphs past the font's.
    int32_t firstZeroSlot_ = -1;
    // First slot that maps to each glyph and the next slot mapping to the same glyph, built once the glyph
    // list is final.
    std::vector<int32_t> firstSlot_;
    std::vector<int32_t> nextSlot_;
    // The 'glyf' box's left edge of each slot's glyph.
    std::vector<int32_t> slotXMin_;
    // The 'hmtx' left side bearing of glyph 0.
    int32_t glyphZeroBearing_ = 0;
};

} // namespace orvalis
