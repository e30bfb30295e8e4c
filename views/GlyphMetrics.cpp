/*
 * Measures characters for text layout, giving an advance and line metrics in whole pixels.
 * measureGlyph takes the line metrics from the attribute and the advance from the font that
 * fontFor picks: the block's loaded font, then one on the shelf, then one newly read from the
 * installed face. The last metrics stay in the measurer, so the result for a character without a
 * font depends on the order of calls.
 */
#include "views/GlyphMetrics.h"

#include "text/Font.h"
#include "text/InstalledFontList.h"
#include "text/TextAttr.h"
#include "text/TextBlock.h"
#include "text/TextChar.h"

#include <cmath>
#include <cstring>
#include <set>

namespace {

// An advance the font does not give (a code without a glyph) takes one em, so that its placeholder box has room.
double emAdvanceOf(const orvalis::Font* font, uint16_t code) {
    // A carriage return takes no room; without this line a font lacking an advance for it would
    // give it a full em.
    if (code == 13) return 0.0;
    const double advance = font ? font->advanceFor(code) : 0.0;
    return advance > 0.0 ? advance : 1.0;
}

// Cuts the fraction off, 12.9 becoming 12. NaN and out-of-range values are caught first, because
// converting them to int16_t has no defined result.
int16_t clampedPixels(double pixels) {
    constexpr double kLargest = 32767.0;
    if (std::isnan(pixels)) return 0;
    if (!(pixels > -kLargest)) return int16_t(-kLargest);
    return int16_t(pixels < kLargest ? pixels : kLargest);
}

} // namespace

GlyphFontShelf::GlyphFontShelf() = default;

GlyphFontShelf::~GlyphFontShelf() = default;

// A shelf passed in is held by reference and must outlive the measurer; without one, the fonts
// last as long as the measurer does.
GlyphMeasurer::GlyphMeasurer(const TextBlock& block, GlyphFontShelf* shelf)
    : block_(block), shelf_(shelf ? *shelf : ownShelf_) {}

GlyphMeasurer::~GlyphMeasurer() = default;

const orvalis::Font* GlyphMeasurer::fontFor(const TextAttr& attr, uint16_t code) {
    const orvalis::Font* loaded = block_.fontOfRun(attr);
    if (loaded && loaded->slotOf(code, true) >= 0) return loaded;
    // A reference into the map, so the assignment below fills the shelf's own entry. Reading a new
    // font destroys the one held for that face, and pointers returned for it earlier die with it.
    std::unique_ptr<orvalis::Font>& own = shelf_.fonts[attr.fontName()];
    if (own && own->slotOf(code, true) >= 0) return own.get();
    const FontEntry* face = InstalledFontList::entryAt(InstalledFontList::findFont(attr.fontName()));
    if (face == nullptr) return loaded;
    // Ascending and once each, as the font's subset wants them.
    std::set<uint16_t> wanted{code};
    for (int k = 0; k < block_.charCount(); ++k) {
        const TextAttr* run = block_.attributeOf(k);
        if (run && std::strcmp(run->fontName(), attr.fontName()) == 0) wanted.insert(block_.charAt(k)->code);
    }
    DynArray<uint16_t> codes;
    for (uint16_t each : wanted) codes.append(each);
    const int32_t kind = face->kind == 2 ? orvalis::OpenType : orvalis::TrueType;
    own = std::make_unique<orvalis::Font>(false, kind, attr.fontName(), face->file, &codes);
    // A font that failed to load is dropped, so the next request for such a character tries again.
    if (own->status != 0) own.reset();
    return own ? own.get() : loaded;
}

bool GlyphMeasurer::measureGlyph(uint16_t code, const TextAttr& attr, int* advance, GlyphMetrics* metrics) {
    if (!attr.hasFont()) {
        *advance = 0;
        *metrics = last_;
        return false;
    }
    // The width scale is a percentage: at 80, a half-em advance in size 20 comes to 8 pixels. It
    // applies to the widths only, not to ascent, descent or leading.
    const double scale = attr.widthScale * 0.01;
    last_.ascent = clampedPixels(attr.ascent());
    last_.descent = clampedPixels(attr.descent());
    last_.externalLeading = clampedPixels(attr.externalLeading());
    last_.widestAdvance = clampedPixels(attr.maxCharWidth() * scale);
    *advance = clampedPixels(emAdvanceOf(fontFor(attr, code), code) * attr.size * scale);
    *metrics = last_;
    return true;
}
