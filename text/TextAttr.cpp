// TextAttr: one attribute run of a text block: the font and the typographic settings that a run of characters shares.
#include "text/TextAttr.h"

#include "foundation/Utf8Text.h"
#include "foundation/CommandIO.h"
#include "foundation/NameTable.h"
#include "text/InstalledFontList.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Keeps the settings of one run, moves them to and from a block of keyword lines, and measures the
// run's font. Reading goes through a keyword table that binds each word to a handler storing one
// value in the object; writeBody prints the same words. Setting a name or a public field does not
// touch the measured values, so rebuildFont has to run afterwards, as assign and measureEmWidth
// make sure for themselves.
TextAttr* attrOf(CommandEnabler* object) {
    return static_cast<TextAttr*>(object);
}

// The token goes to a local buffer first, so a failed read leaves the old name in place.
int readDisplayName(CommandIO* io, CommandEnabler* object) {
    char text[256];
    if (io->readToken(text, sizeof text) != 0) return -1;
    attrOf(object)->setDisplayName(text);
    return 0;
}

int readName(CommandIO* io, CommandEnabler* object) {
    char text[256];
    if (io->readToken(text, sizeof text) != 0) return -1;
    attrOf(object)->setFontName(text);
    return 0;
}

// The field is a template argument, so each instance is a plain function with the signature the
// table needs, and one body serves all fields of the type. The field changes only after a
// successful read.
template <int TextAttr::*Field>
int readInteger(CommandIO* io, CommandEnabler* object) {
    int value = 0;
    if (io->readSwitch(&value) != 0) return -1;
    attrOf(object)->*Field = value;
    return 0;
}

template <double TextAttr::*Field>
int readReal(CommandIO* io, CommandEnabler* object) {
    double value = 0;
    if (io->readDouble(&value) != 0) return -1;
    attrOf(object)->*Field = value;
    return 0;
}

// These words must stay the same as those writeBody prints, or a written block can't be read back.
void fillKeywords(NameTable& table) {
    CommandEnabler::registerKeywordIn(table, "DisplayName", readDisplayName);
    CommandEnabler::registerKeywordIn(table, "Name", readName);
    CommandEnabler::registerKeywordIn(table, "Index", readInteger<&TextAttr::fontIndex>);
    CommandEnabler::registerKeywordIn(table, "Alignment", readInteger<&TextAttr::alignment>);
    CommandEnabler::registerKeywordIn(table, "Size", readReal<&TextAttr::size>);
    CommandEnabler::registerKeywordIn(table, "Leading", readReal<&TextAttr::leading>);
    CommandEnabler::registerKeywordIn(table, "Spacing", readReal<&TextAttr::spacing>);
    CommandEnabler::registerKeywordIn(table, "WidthScale", readReal<&TextAttr::widthScale>);
    CommandEnabler::registerKeywordIn(table, "HeightScale", readReal<&TextAttr::heightScale>);
    CommandEnabler::registerKeywordIn(table, "BaseShift", readReal<&TextAttr::baseShift>);
    CommandEnabler::registerKeywordIn(table, "Kerning", readReal<&TextAttr::kerning>);
    CommandEnabler::registerKeywordIn(table, "EmWidth", readInteger<&TextAttr::emWidth>);
    CommandEnabler::registerKeywordIn(table, "end", &CommandEnabler::handleEnd);
}

// A name longer than the field is cut at a character boundary, so the field never ends in half a character.
void copyName(char (&field)[TextAttr::kMaxNameLength + 1], const char* name) {
    // The prefix already fits the field, so snprintf has nothing left to cut. A null name becomes
    // an empty one.
    std::snprintf(field, sizeof field, "%s", utf8Prefix(name ? name : "", TextAttr::kMaxNameLength).c_str());
}

// A line measure of font units at a whole-pixel size, rounded up so that the line holds every pixel of it.
int pixelsUp(int units, int unitsPerEm, int pixelSize) {
    // The small subtraction keeps a rounding error from pushing a whole result up a pixel: 1000
    // units of 2000 at 24 pixels stay 12, while 1001 units (12.012) become 13.
    return int(std::ceil(double(units) * pixelSize / unitsPerEm - 1e-9));
}

// A size read from a file can be any number; the metrics work in whole pixels of a size a face can have.
int wholePixelSize(double size) {
    // The limit is tested before the conversion, because converting a double that int can't hold
    // is undefined. The sign is dropped and the fraction cut: -12.5 gives 12.
    constexpr int kLargestPixelSize = 1 << 20;
    const double magnitude = std::fabs(size);
    if (std::isnan(magnitude)) return 0;
    return magnitude < kLargestPixelSize ? int(magnitude) : kLargestPixelSize;
}

} // namespace

TextAttr::TextAttr() {
    rebuildFont();
}

void TextAttr::setDisplayName(const char* name) {
    copyName(displayName_, name);
}
void TextAttr::setFontName(const char* name) {
    copyName(fontName_, name);
}

void TextAttr::assign(const TextAttr& other) {
    if (this == &other) return;
    copyName(displayName_, other.displayName_);
    copyName(fontName_, other.fontName_);
    fontIndex = other.fontIndex;
    alignment = other.alignment;
    size = other.size;
    leading = other.leading;
    spacing = other.spacing;
    widthScale = other.widthScale;
    heightScale = other.heightScale;
    baseShift = other.baseShift;
    kerning = other.kerning;
    emWidth = other.emWidth;
    // The list entry and the pixel measures are not copied but found again from the name and size
    // just taken over.
    rebuildFont();
}

// The names are compared with case and the numbers without tolerance, so sizes that differ only by
// rounding make two runs different.
bool TextAttr::equals(const TextAttr& other) const {
    return std::strcmp(fontName_, other.fontName_) == 0 && alignment == other.alignment && size == other.size &&
           leading == other.leading && spacing == other.spacing && widthScale == other.widthScale &&
           heightScale == other.heightScale && baseShift == other.baseShift && kerning == other.kerning;
}

bool TextAttr::rebuildFont() {
    // Cleared first, so that each early return below leaves hasFont() false; it is set again only
    // once the metrics have been read.
    fontEntry_ = -1;
    if (InstalledFontList::count() == 0) return false;
    int entry = InstalledFontList::findFont(fontName_);
    InstalledFontList::FaceMetrics metrics;
    if (entry < 0 || !InstalledFontList::faceMetrics(entry, &metrics)) return false;
    fontEntry_ = entry;
    const int pixelSize = wholePixelSize(size);
    // Ascent and descent round up, line gap and widest advance to the nearest pixel. At 72 pixels
    // and 2048 units per em, an ascender of 1825 (64.16) gives 65 and a line gap of 67 (2.36)
    // gives 2.
    ascent_ = pixelsUp(metrics.ascender, metrics.unitsPerEm, pixelSize);
    descent_ = pixelsUp(metrics.descender, metrics.unitsPerEm, pixelSize);
    externalLeading_ = int(std::lround(double(metrics.lineGap) * pixelSize / metrics.unitsPerEm));
    maxCharWidth_ = int(std::lround(double(metrics.maxAdvance) * pixelSize / metrics.unitsPerEm));
    return true;
}

int TextAttr::measureEmWidth() {
    if (!rebuildFont()) return emWidth;
    InstalledFontList::FaceMetrics metrics;
    // The result needs no check: rebuildFont has just read the metrics of this same entry.
    InstalledFontList::faceMetrics(fontEntry_, &metrics);
    // The advance is a fraction of the em, so the pixel size alone scales it: 0.889 at 72 pixels
    // gives 64.
    return int(std::lround(metrics.emAdvance * wholePixelSize(size)));
}

int TextAttr::writeBody(CommandIO* io) {
    char name[kMaxNameLength + 1];
    // escapeQuotes is given a writable buffer, so it works on a copy and the stored names stay as
    // they are.
    std::snprintf(name, sizeof name, "%s", displayName_);
    io->writeFormattedLine("DisplayName \"%s\"\n", escapeQuotes(name, sizeof name));
    std::snprintf(name, sizeof name, "%s", fontName_);
    io->writeFormattedLine("Name \"%s\"\n", escapeQuotes(name, sizeof name));
    io->writeFormattedLine("Index %d\n", fontIndex);
    io->writeFormattedLine("Alignment %d\n", alignment);
    io->writeFormattedLine("Size %f\n", size);
    // Automatic leading is written as -1000.000000, which reads back as exactly the value that
    // effectiveLeading compares with.
    io->writeFormattedLine("Leading %f\n", leading);
    io->writeFormattedLine("Spacing %f\n", spacing);
    io->writeFormattedLine("WidthScale %f\n", widthScale);
    io->writeFormattedLine("HeightScale %f\n", heightScale);
    io->writeFormattedLine("BaseShift %f\n", baseShift);
    io->writeFormattedLine("Kerning %f\n", kerning);
    return io->writeFormattedLine("EmWidth %d\n", emWidth) < 0 ? -1 : 0;
}

NameTable* TextAttr::keywordTable() {
    // Static, so that one table serves every run: the handlers receive the object as an argument
    // and keep nothing themselves.
    static KeywordTable keywords(fillKeywords, 61);
    return keywords.table();
}
