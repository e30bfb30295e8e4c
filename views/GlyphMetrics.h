#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace orvalis {
class Font;
}

class TextAttr;
class TextBlock;

// The line metrics of one measured character, in whole pixels of its attribute's font.
struct GlyphMetrics {
    int16_t ascent = 0;
    int16_t descent = 0;
    int16_t widestAdvance = 0;
    int16_t externalLeading = 0;
};

// Fonts read for characters that a block's loaded fonts lack, by face name; kept by whoever lays the same text
// out again and again (the editor), so that each face is read once per new character.
struct GlyphFontShelf {
    GlyphFontShelf();
    ~GlyphFontShelf();
    GlyphFontShelf(const GlyphFontShelf&) = delete;
    GlyphFontShelf& operator=(const GlyphFontShelf&) = delete;
    std::map<std::string, std::unique_ptr<orvalis::Font>> fonts;
};

// The measuring context of one layout pass over a block: the characters are measured in the fonts the block has
// loaded for its runs, with the line metrics their attributes read from the installed faces. A character whose
// attribute has no installed font measures as nothing, and the metrics of the last measured character stand in
// for its own, so that a missing font neither widens nor heightens a line. A character the block's loaded fonts
// lack (one just typed) is measured in a font read once for the pass with every code of the block in that face.
class GlyphMeasurer {
public:
    explicit GlyphMeasurer(const TextBlock& block, GlyphFontShelf* shelf = nullptr);
    ~GlyphMeasurer();
    GlyphMeasurer(const GlyphMeasurer&) = delete;
    GlyphMeasurer& operator=(const GlyphMeasurer&) = delete;

    // The advance of the character in pixels (the width scale applied, truncated), its metrics into metrics;
    // false when the attribute has no font.
    bool measureGlyph(uint16_t code, const TextAttr& attr, int* advance, GlyphMetrics* metrics);

private:
    const orvalis::Font* fontFor(const TextAttr& attr, uint16_t code);

    const TextBlock& block_;
    GlyphMetrics last_;
    GlyphFontShelf ownShelf_;
    GlyphFontShelf& shelf_;
};
