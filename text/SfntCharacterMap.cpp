// The 'cmap' half of TrueTypeFontParser: which character each slot stands for and the glyph the font's
// character maps give it.
#include "text/TrueTypeFontParser.h"

#include "foundation/ByteReader.h"
#include "text/FontBytes.h"
#include "text/FontTrace.h"
#include "text/MacRomanToUnicode.h"
#include "text/SfntFrames.h"
#include "text/SlotCharacter.h"

#include <algorithm>

namespace orvalis {

namespace {

// Real fonts carry a handful of character maps; beyond this many encoding records the rest is ignored.
constexpr uint32_t kMaxSubtables = 64;

const char* cmapFormatName(uint16_t format) {
    static const char* const names[] = {"Apple Standard",     "INVALID (1)", "High-byte", "INVALID (3)",
                                        "Microsoft Standard", "INVALID (5)", "Trimmed"};
    return format <= 6 ? names[format] : nullptr;
}

// How well an encoding record serves as the Unicode map: full Unicode before the Basic Multilingual Plane,
// Windows before the Unicode platform; 0 for records that are not Unicode maps.
int unicodeRank(uint16_t platform, uint16_t encoding) {
    if (platform == 3 && encoding == 10) return 4;
    if (platform == 0 && (encoding == 4 || encoding == 6)) return 3;
    if (platform == 3 && encoding == 1) return 2;
    if (platform == 0 && encoding != 5 && encoding != 14) return 1;
    return 0;
}

} // namespace

bool TrueTypeFontParser::readCmap(const TableEntry& table) {
    ByteReader cmap = tableReader(table);
    const uint32_t recordCount = std::min<uint32_t>(SfntCmapHeader::read(cmap).numTables, itemsLeft(cmap, 8));
    // Only one map is used: the best Unicode map that reads (the first of its rank), else the first Macintosh
    // map that reads, else the first symbol map that reads. Fonts carry the same map under several records, so
    // the records are ranked first and the subtables read best first until one serves.
    struct Candidate {
        uint32_t offset;
        int rank;
        bool isMacRoman;
        bool isSymbol;
    };
    Candidate candidates[kMaxSubtables];
    uint32_t candidateCount = 0;
    for (uint32_t i = 0; i < recordCount && i < kMaxSubtables; ++i) {
        cmap.seek(int32_t(4 + 8 * i));
        const SfntEncodingRecord record = SfntEncodingRecord::read(cmap);
        const uint16_t platform = record.platformID;
        const uint16_t encoding = record.encodingID;
        const Candidate candidate{record.subtableOffset, unicodeRank(platform, encoding),
                                  platform == 1 && encoding == 0, platform == 3 && encoding == 0};
        if (candidate.rank > 0 || candidate.isMacRoman || candidate.isSymbol) candidates[candidateCount++] = candidate;
    }
    std::stable_sort(candidates, candidates + candidateCount,
                     [](const Candidate& a, const Candidate& b) { return a.rank > b.rank; });
    // A subtable that does not read leaves the map it was read for as it was.
    auto readSubtable = [&](const Candidate& candidate, CmapSubtable& map) {
        ByteReader data = cmap.window(candidate.offset, int64_t(table.length) - candidate.offset);
        CmapSubtable subtable;
        const bool known = subtable.read(data);
        if (const char* name = cmapFormatName(subtable.format()))
            fontTrace("  format %d: %s Character Map\n", subtable.format(), name);
        else
            fontTrace("  format %d: Unknown Character Map!\n", subtable.format());
        if (known) map = std::move(subtable);
        return known;
    };
    CmapSubtable unicode;
    CmapSubtable macRoman;
    CmapSubtable symbol;
    int bestUnicode = 0;
    bool hasMacRoman = false;
    bool hasSymbol = false;
    for (uint32_t i = 0; i < candidateCount && candidates[i].rank > 0 && bestUnicode == 0; ++i)
        if (readSubtable(candidates[i], unicode)) bestUnicode = candidates[i].rank;
    for (uint32_t i = 0; i < candidateCount && bestUnicode == 0 && !hasMacRoman; ++i)
        if (candidates[i].isMacRoman) hasMacRoman = readSubtable(candidates[i], macRoman);
    for (uint32_t i = 0; i < candidateCount && bestUnicode == 0 && !hasMacRoman && !hasSymbol; ++i)
        if (candidates[i].isSymbol) hasSymbol = readSubtable(candidates[i], symbol);
    if (bestUnicode == 0 && !hasMacRoman && !hasSymbol) return false;

    // Each slot takes the glyph of its own character: through the Unicode map where the font has one, else
    // through the Macintosh map for the characters Mac OS Roman holds, else (symbol fonts) by the Windows
    // code as the symbol map's private-use code.
    const int32_t slotCount = font_.hasSubset ? font_.subset.count() : 256;
    glyphList.assign(size_t(slotCount), 0);
    for (int32_t slot = 0; slot < slotCount; ++slot) {
        const uint16_t code = font_.hasSubset ? font_.subset[slot] : uint16_t(slot);
        const uint32_t character = slotCharacter(code);
        uint32_t glyph = 0;
        if (bestUnicode > 0) {
            glyph = unicode.glyphOf(character);
        } else if (hasMacRoman) {
            if (character < 128 || (code <= 255 && macRomanToUnicode[code - 128] == character))
                glyph = macRoman.glyphOf(code);
        } else {
            uint32_t windowsCode = code >= 128 && code <= 255 ? windowsCodeOfSlot(uint8_t(code)) : code;
            glyph = symbol.glyphOf(0xF000 + windowsCode);
            if (glyph == 0) glyph = symbol.glyphOf(windowsCode);
        }
        // A glyph the font does not have stands for a missing character.
        glyphList[size_t(slot)] = glyph < uint32_t(glyphCount) ? glyph : 0;
    }
    return true;
}

void TrueTypeFontParser::indexSlots() {
    uint32_t highestGlyph = 0;
    for (uint32_t glyph : glyphList) highestGlyph = std::max(highestGlyph, glyph);
    firstSlot_.assign(glyphList.empty() ? 0 : size_t(highestGlyph) + 1, -1);
    nextSlot_.assign(glyphList.size(), -1);
    for (size_t slot = glyphList.size(); slot-- > 0;) {
        nextSlot_[slot] = firstSlot_[glyphList[slot]];
        firstSlot_[glyphList[slot]] = static_cast<int32_t>(slot);
    }
}

} // namespace orvalis
