// Font: one font file turned into outlines and advances for a set of character codes.
#include "text/Font.h"

#include "foundation/CommandIO.h"
#include "foundation/NameTable.h"
#include "geometry/CurveBlockArena.h"
#include "text/FontTrace.h"
#include "text/GlyphOutlineConverter.h"
#include "text/TrueTypeFontParser.h"
#include "text/Type1FontParser.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace orvalis {

namespace {

// A font file, or a block of memory, becomes scaled outlines, advances and bearings, one slot per
// character code. read controls the order: it maps the requested codes, sizes the slots, lets the
// parser for the font's kind fill glyphRecords, then has buildOutlines convert those records into
// the slots. Lookups by code later go through slotOf, which applies the same code mapping. A
// nonzero status stops the conversion and leaves the slots empty.
constexpr size_t kMaxNameLength = 255;
// The code whose bearing plus advance becomes emWidth; read adds it to every subset so that it has
// a slot.
constexpr uint16_t kEmCode = 77;
const char* const kDamagedGlyphsText = "Some glyphs of the font are damaged and were left empty.";
const char* const kUnrecognizedKindText = "Unrecognized font file type.";

int handleFontName(CommandIO* io, CommandEnabler* object) {
    char text[256];
    if (io->readToken(text, sizeof text) != 0) return -1;
    static_cast<Font*>(object)->name = text;
    return 0;
}

bool readInteger(CommandIO* io) {
    char token[64];
    // An empty token must be refused here: strtol would leave end at its terminator and the test
    // below would pass.
    if (io->readToken(token, sizeof token) != 0 || token[0] == 0) return false;
    char* end = nullptr;
    // strtol sets errno when a number is out of range but does not clear it on success, so an old
    // error would fail a good number.
    errno = 0;
    std::strtol(token, &end, 10);
    return *end == 0 && errno == 0;
}

// Reads the values in the order writeBody writes them, but checks only their form: the font's own
// fields stay as they are.
int handleFontInfo(CommandIO* io, CommandEnabler*) {
    char path[256];
    if (io->readToken(path, sizeof path) != 0 || !readInteger(io) || !readInteger(io)) return -1;
    return 0;
}

} // namespace

// Only the pointer is kept, so the text must outlive the font, as a string literal does. The
// status set here makes buildOutlines refuse to run.
void Font::Parser::reportError(const char* text) {
    font_.status = 1;
    font_.errorText = text;
    fontTrace("%s\n", text);
}

// Expects rising codes and keeps them so: in {65, 80} the loop stops at 80 and inserts 77 after
// index 0, giving {65, 77, 80}. A list that already holds the code is left alone.
void insertEmCode(DynArray<uint16_t>& codes) {
    for (int i = 0; i < codes.count(); ++i) {
        if (codes[i] == kEmCode) return;
        if (codes[i] > kEmCode) {
            codes.insertAfter(kEmCode, i - 1);
            return;
        }
    }
    codes.append(kEmCode);
}

Font::Font() {
    glyphRecords.reserve(256);
    initSlots(256, nullptr);
}

Font::Font(bool outlinesOff, int32_t fontKind, const std::string& fontName, const std::string& fontPath,
           DynArray<uint16_t>* codes)
    : kind(fontKind), path(fontPath.substr(0, kMaxNameLength)) {
    read(outlinesOff, fontName, codes, nullptr, 0);
}

Font::Font(bool outlinesOff, int32_t fontKind, const std::string& fontName, const unsigned char* data, int32_t size,
           DynArray<uint16_t>* codes)
    : kind(fontKind) {
    // Null data is replaced by a non-null pointer with size 0, since read takes a null pointer to
    // mean that the font is parsed from its path.
    read(outlinesOff, fontName, codes, data ? data : reinterpret_cast<const unsigned char*>(""), data ? size : 0);
}

void Font::read(bool outlinesOff, const std::string& fontName, DynArray<uint16_t>* codes, const unsigned char* data,
                int32_t size) {
    glyphRecords.reserve(256);
    if (codes) {
        // This rewrites the caller's array. The subset must hold mapped codes, because lookups map
        // a code the same way before they search for its slot.
        for (uint16_t& code : *codes)
            if (code >= 128 && code <= 255) code = ansiToMacRoman[code];
        insertEmCode(*codes);
    }
    initSlots(codes ? codes->count() : 256, codes);
    name = fontName.substr(0, kMaxNameLength);

    // The readers hand over thousands of small contour blocks that the outlines replace: they are carved in a row
    // too, out of chunks of their own, which go back once the outlines are built and the hand-over is dropped.
    std::optional<CurveBlockArena> handOverArena;
    if (!outlinesOff) handOverArena.emplace();
    std::unique_ptr<Parser> parser;
    if (kind == Type1)
        parser = std::make_unique<Type1FontParser>(*this);
    else if (kind == TrueType || kind == OpenType)
        parser = std::make_unique<TrueTypeFontParser>(*this);
    else
        errorText = kUnrecognizedKindText;
    if (parser && data)
        parser->parseData(data, size);
    else if (parser)
        parser->parse(path, outlinesOff);
    parser.reset();
    // Damaged glyphs leave status at 0, so the outlines are still built and the text serves only
    // as a notice.
    if (status == 0 && damagedGlyphs > 0) {
        errorText = kDamagedGlyphsText;
        fontTrace("%d damaged glyphs were left empty.\n", damagedGlyphs);
    }
    if (!outlinesOff) buildOutlines();
}

Font::~Font() = default;

void Font::registerKeywords(NameTable& table) {
    registerKeywordIn(table, "fontName", handleFontName);
    registerKeywordIn(table, "fontInfo", handleFontInfo);
    registerKeywordIn(table, "end", CommandEnabler::handleEnd);
}

NameTable* Font::keywordTable() {
    // Built on the first call and then shared by all fonts.
    static KeywordTable keywords(registerKeywords, 31);
    return keywords.table();
}

void Font::initSlots(int32_t count, const DynArray<uint16_t>* codes) {
    outlines.freeStorage();
    advances.freeStorage();
    bearings.freeStorage();
    // Reserved elements start empty (outlines) and zero (advances, bearings): the slots are taken as they are.
    outlines.reserve(count);
    advances.reserve(count);
    bearings.reserve(count);
    outlines.setCount(count);
    advances.setCount(count);
    bearings.setCount(count);
    hasSubset = codes != nullptr;
    subset = codes ? *codes : DynArray<uint16_t>();
    slotIndex_.clear();
    if (hasSubset) {
        // One entry for each 16-bit code, so a lookup needs no range check; -1 marks a code
        // without a slot.
        slotIndex_.assign(65536, -1);
        // Walks backwards so that the lowest slot wins for a repeated code: with {65, 65}, slot 1
        // is written first and then replaced by 0.
        for (int32_t slot = subset.count(); slot-- > 0;) slotIndex_[subset[slot]] = slot;
    }
}

// Copies the finished slots but not the glyph records or the error text, so statusText on the copy
// falls back to the general wording for its status.
void Font::assign(const Font& other) {
    info1 = other.info1;
    info2 = other.info2;
    kind = other.kind;
    name = other.name;
    path = other.path;
    yMax = other.yMax;
    yMin = other.yMin;
    xMax = other.xMax;
    xMin = other.xMin;
    unitsPerEm = other.unitsPerEm;
    status = other.status;
    damagedGlyphs = other.damagedGlyphs;
    type1Encoding = other.type1Encoding;
    emWidth = other.emWidth;
    hasSubset = other.hasSubset;
    subset = other.subset;
    outlines = other.outlines;
    advances = other.advances;
    bearings = other.bearings;
    boxHeight = other.boxHeight;
    boxWidth = other.boxWidth;
    slotIndex_ = other.slotIndex_;
    errorText = nullptr;
    glyphRecords.clear();
}

int Font::writeBody(CommandIO* io) {
    char quoted[256];
    std::snprintf(quoted, sizeof quoted, "%s", name.c_str());
    CommandEnabler::escapeQuotes(quoted, sizeof quoted);
    int result = io->writeFormattedLine("fontName \"%s\"\n", quoted);
    std::snprintf(quoted, sizeof quoted, "%s", path.c_str());
    CommandEnabler::escapeQuotes(quoted, sizeof quoted);
    // The second line is written only if the first succeeded, and the first failure is what the
    // caller gets.
    if (result == 0) result = io->writeFormattedLine("fontInfo \"%s\" %d %d\n", quoted, info1, info2);
    return result;
}

const char* Font::statusText() const {
    if (errorText) return errorText;
    return status == 0 ? "Font parsed successfully." : "Error parsing font file.";
}

// Expects a code that is already mapped. Without a subset the code is its own slot, so 300 gives
// -1 when there are 256 slots.
int32_t Font::slotOfMapped(uint16_t code) const {
    if (hasSubset) return slotIndex_.empty() ? -1 : slotIndex_[code];
    return code < slotCount() ? int32_t(code) : -1;
}

int32_t Font::slotOf(uint16_t code, bool mapAnsi) const {
    if (mapAnsi && code >= 128 && code <= 255) code = ansiToMacRoman[code];
    return slotOfMapped(code);
}

// A code without a slot gets the outline of slot 0, while its advance and bearing are 0. Slot 0
// exists even for an empty code list, since read adds the em code.
const InputProfile2& Font::outlineFor(uint16_t code) const {
    int32_t slot = slotOf(code, true);
    return outlines[slot >= 0 ? slot : 0];
}

float Font::advanceFor(uint16_t code) const {
    int32_t slot = slotOf(code, true);
    return slot >= 0 ? advances[slot] : 0.0f;
}

float Font::leftBearingFor(uint16_t code) const {
    int32_t slot = slotOf(code, true);
    return slot >= 0 ? bearings[slot] : 0.0f;
}

// Run once after each parse: it uses up glyphRecords, so a second call would clear the outlines
// and find nothing to rebuild them from.
int Font::buildOutlines() {
    if (status != 0) return -1;
    // A font without units per em has no scale; the sfnt reader stops before such a font gets glyphs.
    const double scale = 1.0 / double(unitsPerEm > 0 ? unitsPerEm : 2048);
    // Widened to 64 bits so that the difference of two extreme 32-bit values cannot overflow. With
    // 2048 units per em, 1536 and -512 give a height of 1.0.
    boxHeight = float((int64_t(yMax) - yMin) * scale);
    boxWidth = float((int64_t(xMax) - xMin) * scale);
    for (InputProfile2& outline : outlines) outline.clear();
    // The font's outlines are built by the thousand small blocks and freed together: they are carved in a row.
    CurveBlockArena arena;
    GlyphOutlineConverter converter;
    for (const GlyphRecord& record : glyphRecords) {
        // Checked before the cast, which would otherwise turn 65601 into 65 and overwrite that
        // code's slot.
        if (record.code < 0 || record.code > 0xFFFF) continue;
        uint16_t code = uint16_t(record.code);
        // Type 1 glyphs carry Windows codes (the reader's encodings follow code page 1252), while lookups go
        // through Mac OS Roman like the sfnt character maps: such a glyph takes the slot its code looks up.
        if (kind == Type1 && code >= 128 && code <= 255) code = ansiToMacRoman[code];
        int32_t slot = hasSubset ? slotOfMapped(code) : code;
        if (slot < 0 || slot >= slotCount()) continue;
        // When several records share a slot, the last one replaces the earlier outline instead of
        // adding to it.
        outlines[slot].clear();
        advances[slot] = float(record.advanceWidth * scale);
        bearings[slot] = float(record.leftSideBearing * scale);
        converter.convert(record, kind, float(scale), outlines[slot]);
    }
    int32_t emSlot = hasSubset ? slotOfMapped(kEmCode) : kEmCode;
    if (emSlot >= 0 && emSlot < slotCount()) emWidth = double(bearings[emSlot]) + double(advances[emSlot]);
    glyphRecords.clear();
    glyphRecords.shrink_to_fit();
    return 0;
}

} // namespace orvalis
