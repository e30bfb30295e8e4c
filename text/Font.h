#pragma once

#include "foundation/CommandEnabler.h"
#include "foundation/DynArray.h"
#include "geometry/InputProfile2.h"
#include "text/GlyphRecord.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

class CommandIO;
class NameTable;

namespace orvalis {

enum FontKind : int32_t { Type1 = 0, TrueType = 1, OpenType = 2, None = 3 };

// One font file turned into outlines and advances for a set of character codes. A parser of the file's
// kind fills the transient glyph records; the Font converts them into outlines and drops them. Stored in
// a "Font" block by name only: a text block rebuilds its fonts from the installed-font list.
class Font : public CommandEnabler {
public:
    // Reads a font file. Parsers derive from it and fill the Font's glyph records and font-wide values.
    class Parser {
    public:
        explicit Parser(Font& font) : font_(font) {}
        virtual ~Parser() = default;
        virtual void parse(const std::string& path, bool flag) = 0;
        // The same reading over font data already in memory.
        virtual void parseData(const unsigned char* data, int32_t size) = 0;
        // A glyph that could not be read whole is left empty and counted; the Font reports the count.
        void noteDamagedGlyph() { ++font_.damagedGlyphs; }

    protected:
        void reportError(const char* text);
        Font& font_;
    };

    Font();
    // The subset, when given, is changed in place: codes 128..255 become their Mac OS Roman codes and 77
    // ("M") is inserted.
    Font(bool outlinesOff, int32_t kind, const std::string& name, const std::string& path, DynArray<uint16_t>* subset);
    // The same from font data in memory (the path is only remembered).
    Font(bool outlinesOff, int32_t kind, const std::string& name, const unsigned char* data, int32_t size,
         DynArray<uint16_t>* subset);
    ~Font() override;

    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Copies everything but the error text and the glyph records.
    void assign(const Font& other);

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "Font"; }

    const char* statusText() const;
    int32_t slotOf(uint16_t code, bool mapAnsi) const;
    int32_t slotCount() const { return advances.count(); }
    // The slot's outline in em units; slot 0's for a code without a slot.
    const InputProfile2& outlineFor(uint16_t code) const;
    float advanceFor(uint16_t code) const;
    float leftBearingFor(uint16_t code) const;

    // Turns the glyph records into per-slot outlines, advances and bearings in em units, then drops them.
    int buildOutlines();

    // Widens the font box to hold a point of a CFF or Type 1 outline.
    void includeInBox(int32_t x, int32_t y) {
        xMin = std::min(xMin, x);
        xMax = std::max(xMax, x);
        yMin = std::min(yMin, y);
        yMax = std::max(yMax, y);
    }

    int32_t info1 = 0;
    int32_t info2 = 0;
    int32_t kind = None;
    std::string name;
    std::string path;
    int32_t yMax = 0;
    int32_t yMin = 0;
    int32_t xMax = 0;
    int32_t xMin = 0;
    int32_t unitsPerEm = 2048;
    // The readers' hand-over, alive only between the parse and buildOutlines.
    std::vector<GlyphRecord> glyphRecords;
    int32_t status = 0;
    const char* errorText = nullptr;
    // Glyphs that were damaged (cut, malformed or beyond the reader's bounds) and left empty. A font with
    // such glyphs still loads, with status 0, but its error text says so.
    int32_t damagedGlyphs = 0;
    int32_t type1Encoding = 0;
    double emWidth = 0;
    bool hasSubset = false;
    DynArray<uint16_t> subset;
    DynArray<InputProfile2> outlines;
    DynArray<float> advances;
    DynArray<float> bearings;
    float boxHeight = 0;
    float boxWidth = 0;

private:
    void read(bool outlinesOff, const std::string& fontName, DynArray<uint16_t>* codes, const unsigned char* data,
              int32_t size);
    void initSlots(int32_t count, const DynArray<uint16_t>* codes);
    static void registerKeywords(NameTable& table);
    int32_t slotOfMapped(uint16_t code) const;

    // Slot of each code of the subset, for lookups in constant time; empty without a subset.
    std::vector<int32_t> slotIndex_;
};

// Character codes of Windows code page 1252 to Mac OS Roman (only 128..255 differ).
extern const uint8_t ansiToMacRoman[256];

// Adds 77 ("M") to an ascending code list, in order, unless it is there.
void insertEmCode(DynArray<uint16_t>& codes);

} // namespace orvalis
