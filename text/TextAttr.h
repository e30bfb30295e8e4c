#pragma once

#include "foundation/CommandEnabler.h"

// One attribute run of a text block: the font and the typographic settings that a run of characters shares. The
// layout of the 3D text editor applies them; the record keeps them, writes them as a "TextAttr" block and
// measures its font for the editor.
class TextAttr : public CommandEnabler {
public:
    static constexpr int kMaxNameLength = 255;
    // The leading that stands for "automatic": 1.2 times the size.
    static constexpr double kAutomaticLeading = -1000.0;

    enum Alignment { kLeft = 0, kCentred = 1, kRight = 2, kJustified = 3, kJustifiedAll = 4 };

    TextAttr();
    // A copy measures its own font: it never shares the source's.
    TextAttr(const TextAttr& other) : TextAttr() { assign(other); }
    TextAttr& operator=(const TextAttr&) = delete;

    // Copies the names, the font index, the alignment, the seven settings and the em width, then measures the font.
    void assign(const TextAttr& other);
    // Whether a character styled with the other would look the same: font name (exactly), alignment and the seven
    // settings; the display name, the font index and the em width are not compared.
    bool equals(const TextAttr& other) const;

    // Finds the font in the installed-font list and reads its metrics at the size. False when the font is not
    // installed: the record then keeps its previous metrics and has no font.
    bool rebuildFont();
    bool hasFont() const { return fontEntry_ >= 0; }
    // Measures the font and answers the width of "M" at the size, in pixels (the em width field is not changed);
    // without an installed font, the em width field.
    int measureEmWidth();
    double effectiveLeading() const { return leading == kAutomaticLeading ? 1.2 * size : leading; }
    double displayLeading() const { return leading == kAutomaticLeading ? -1.2 * size : leading; }

    const char* displayName() const { return displayName_; }
    void setDisplayName(const char* name);
    const char* fontName() const { return fontName_; }
    void setFontName(const char* name);

    int ascent() const { return ascent_; }
    int descent() const { return descent_; }
    int maxCharWidth() const { return maxCharWidth_; }
    int externalLeading() const { return externalLeading_; }

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "TextAttr"; }

    int fontIndex = 0;
    int alignment = kLeft;
    double size = 72.0;
    double leading = kAutomaticLeading;
    double spacing = 0.0;       // tracking, thousandths of the em width
    double widthScale = 100.0;  // percent
    double heightScale = 100.0; // percent
    double baseShift = 0.0;     // percent of the line's height
    double kerning = 0.0;       // thousandths of the em width
    int emWidth = 72;

private:
    char displayName_[kMaxNameLength + 1] = {};
    char fontName_[kMaxNameLength + 1] = "Times New Roman";
    int fontEntry_ = -1;
    int ascent_ = 0;
    int descent_ = 0;
    int maxCharWidth_ = 0;
    int externalLeading_ = 0;
};
