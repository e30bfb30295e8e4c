// The font-wide values ('maxp', 'head', 'hhea') and glyph metrics ('hmtx') of TrueTypeFontParser.
#include "text/TrueTypeFontParser.h"

#include "foundation/ByteReader.h"
#include "text/FontBytes.h"
#include "text/FontTrace.h"
#include "text/SfntFrames.h"

#include <algorithm>

namespace orvalis {

bool TrueTypeFontParser::readMaxp(const TableEntry& table) {
    ByteReader maxp = tableReader(table);
    glyphCount = SfntMaxpTable::read(maxp).numGlyphs;
    fontTrace("  num glyphs: %d\n", glyphCount);
    return !maxp.overran();
}

bool TrueTypeFontParser::readHead(const TableEntry& table) {
    ByteReader head = tableReader(table);
    const SfntHeadTable frame = SfntHeadTable::read(head);
    // Taken as signed: a value past 32767 is then refused with every other size that is not positive.
    font_.unitsPerEm = int16_t(frame.unitsPerEm);
    font_.xMin = frame.xMin;
    font_.yMin = frame.yMin;
    font_.xMax = frame.xMax;
    font_.yMax = frame.yMax;
    const int16_t locationFormat = frame.indexToLocFormat;
    longOffsets = locationFormat != 0;
    fontTrace("  units per em: %hd\n", int16_t(font_.unitsPerEm));
    fontTrace("  x min: %hd\n", int16_t(font_.xMin));
    fontTrace("  y min: %hd\n", int16_t(font_.yMin));
    fontTrace("  x max: %hd\n", int16_t(font_.xMax));
    fontTrace("  y max: %hd\n", int16_t(font_.yMax));
    fontTrace("  location table format: %d\n", locationFormat);
    return !head.overran();
}

bool TrueTypeFontParser::readHhea(const TableEntry& table) {
    ByteReader hhea = tableReader(table);
    const SfntHheaTable frame = SfntHheaTable::read(hhea);
    fontTrace("  ascender:  %hd\n", frame.ascender);
    fontTrace("  descender: %hd\n", frame.descender);
    fontTrace("  line gap:  %hd\n", frame.lineGap);
    fontTrace("  advance width max: %hd\n", int16_t(frame.advanceWidthMax));
    fontTrace("  min left sidebearing:  %hd\n", frame.minLeftSideBearing);
    fontTrace("  min right sidebearing: %hd\n", frame.minRightSideBearing);
    fontTrace("  max x extent: %hd\n", frame.xMaxExtent);
    hMetricCount = frame.numberOfHMetrics;
    fontTrace("  num horizontal metrics: %d\n", hMetricCount);
    return !hhea.overran();
}

int32_t TrueTypeFontParser::firstSlotOf(uint32_t glyph) const {
    return glyph < firstSlot_.size() ? firstSlot_[glyph] : -1;
}

void TrueTypeFontParser::setMetrics(uint32_t glyph, int32_t advance, int32_t bearing) {
    // Every slot showing a glyph gets its metrics, so that two characters sharing a glyph are both present.
    // Glyph 0 stands for every code the font lacks: only its first slot gets metrics, and the others stay
    // missing characters.
    std::vector<GlyphRecord>& records = font_.glyphRecords;
    if (glyph == 0) glyphZeroBearing_ = bearing;
    for (int32_t slot = firstSlotOf(glyph); slot >= 0 && size_t(slot) < records.size();
         slot = glyph == 0 ? -1 : nextSlot_[size_t(slot)]) {
        records[size_t(slot)].advanceWidth = advance;
        records[size_t(slot)].leftSideBearing = bearing;
    }
}

void TrueTypeFontParser::readHmtx(const TableEntry& table) {
    std::vector<GlyphRecord>& records = font_.glyphRecords;
    if (records.empty()) return;
    ByteReader hmtx = tableReader(table);
    traceHmtx(hmtx);
    // Only the entries of the glyphs that slots show (and glyph 0, which stands in for glyphs past the
    // font's count), read where they lie: a font of thousands of glyphs costs what its slots need. Entries
    // past the table's end read as 0.
    int32_t lastAdvance = 0;
    if (hMetricCount > 0) {
        hmtx.seek(4 * (hMetricCount - 1));
        lastAdvance = readU16BE(hmtx);
    }
    auto metricsOf = [&](uint32_t glyph) {
        if (glyph < uint32_t(hMetricCount)) {
            hmtx.seek(int32_t(4 * glyph));
            int32_t advance = readU16BE(hmtx);
            setMetrics(glyph, advance, readS16BE(hmtx));
        } else if (glyph < uint32_t(glyphCount)) {
            hmtx.seek(int32_t(4 * hMetricCount + 2 * (glyph - uint32_t(hMetricCount))));
            setMetrics(glyph, lastAdvance, readS16BE(hmtx));
        }
    };
    // Each glyph once, at the first slot showing it: the slots are far fewer than the glyph numbers up to the
    // highest one shown. Glyph 0 is read even where no slot shows it, for its bearing.
    if (firstSlotOf(0) < 0) metricsOf(0);
    for (size_t slot = 0; slot < glyphList.size(); ++slot)
        if (firstSlot_[glyphList[slot]] == int32_t(slot)) metricsOf(glyphList[slot]);

    auto firstWithCode = [&](int32_t code) -> GlyphRecord* {
        for (GlyphRecord& record : records)
            if (record.code == code) return &record;
        return nullptr;
    };
    GlyphRecord* carriageReturn = firstWithCode(13);
    GlyphRecord* space = firstWithCode(32);
    if (carriageReturn && space && space->advanceWidth == 0) space->advanceWidth = carriageReturn->advanceWidth;
}

void TrueTypeFontParser::traceHmtx(ByteReader& hmtx) const {
    // The whole table, in order; it only traces.
    if (!fontTraceOn()) return;
    hmtx.seek(0);
    int32_t advance = 0;
    for (int32_t glyph = 0; glyph < hMetricCount; ++glyph) {
        advance = readU16BE(hmtx);
        int32_t bearing = readS16BE(hmtx);
        fontTrace("  %3d: width: %5d, lsb: %5d\n", glyph, advance, bearing);
    }
    for (int32_t glyph = hMetricCount; glyph < glyphCount; ++glyph)
        fontTrace("- %3d: width: %5d, lsb: %5d\n", glyph, advance, readS16BE(hmtx));
}

} // namespace orvalis
