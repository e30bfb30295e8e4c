// TrueTypeFontParser: reads TrueType (.ttf), TrueType collection (.ttc) and OpenType (.otf) files.
#include "text/TrueTypeFontParser.h"

#include "foundation/ByteReader.h"
#include "text/CffParser.h"
#include "text/FontBytes.h"
#include "text/FontTrace.h"

#include <cstring>

namespace orvalis {

namespace {

// Packs the first four characters with the first one highest, the order in which a tag stands in
// the file: "ttcf" gives 0x74746366. Shorter tags need their padding, as in "CFF ".
constexpr uint32_t tagOf(const char* text) {
    return (uint32_t(uint8_t(text[0])) << 24) | (uint32_t(uint8_t(text[1])) << 16) | (uint32_t(uint8_t(text[2])) << 8) |
           uint32_t(uint8_t(text[3]));
}

// The reader's messages (the Font keeps a pointer to its message, so each is a static text).
const char* const kUnreadable = "Unable to open file for reading.";
const char* const kNotSfnt = "Invalid TrueType or OpenType font: not an sfnt file.";
const char* const kCutShort = "Invalid TrueType or OpenType font: the file is cut short.";
const char* const kNoFace = "No face of the font collection has the font's name.";
const char* const kNoCharacterMap = "Invalid TrueType or OpenType font: no character map that can be read.";
const char* const kBadHeader = "Invalid TrueType or OpenType font: a font header table is too short.";
const char* const kBadUnitsPerEm = "Invalid TrueType or OpenType font: units per em out of range.";
const char* const kBadCff = "Invalid OpenType font: the 'CFF ' table cannot be read.";

const char* missingTableMessage(const char* tag) {
    static const struct {
        const char* tag;
        const char* message;
    } messages[] = {
        {"name", "Invalid TrueType or OpenType font: no 'name' table."},
        {"maxp", "Invalid TrueType or OpenType font: no 'maxp' table."},
        {"cmap", "Invalid TrueType or OpenType font: no 'cmap' table."},
        {"head", "Invalid TrueType or OpenType font: no 'head' table."},
        {"hhea", "Invalid TrueType or OpenType font: no 'hhea' table."},
        {"loca", "Invalid TrueType font: no 'loca' table."},
        {"glyf", "Invalid TrueType font: no 'glyf' table."},
        {"hmtx", "Invalid TrueType or OpenType font: no 'hmtx' table."},
    };
    for (const auto& entry : messages)
        if (std::strcmp(entry.tag, tag) == 0) return entry.message;
    // A required table that is not in the list above still fails with a message, this general one.
    return kCutShort;
}

bool isSfntVersion(uint32_t version) {
    return version == 0x00010000 || version == tagOf("true") || version == tagOf("OTTO");
}

} // namespace

TrueTypeFontParser::TrueTypeFontParser(Font& font) : Font::Parser(font) {}

TrueTypeFontParser::~TrueTypeFontParser() = default;

void TrueTypeFontParser::parse(const std::string& path, bool) {
    ByteReader reader(path);
    readFile(reader);
}

void TrueTypeFontParser::parseData(const unsigned char* data, int32_t size) {
    ByteReader reader(data, size);
    readFile(reader);
}

// A missing table gives null without an error, which suits the optional "CFF " table; requireTable
// adds the error for the others. If a tag occurs twice, the first entry counts.
const TrueTypeFontParser::TableEntry* TrueTypeFontParser::findTable(const char* tag) const {
    uint32_t wanted = tagOf(tag);
    for (const TableEntry& entry : tables_) {
        if (entry.tag == wanted) {
            fontTrace("Parsing '%s' table:\n", tag);
            return &entry;
        }
    }
    return nullptr;
}

const TrueTypeFontParser::TableEntry* TrueTypeFontParser::requireTable(const char* tag) {
    const TableEntry* table = findTable(tag);
    if (!table) reportError(missingTableMessage(tag));
    return table;
}

// The steps depend on each other: 'maxp' gives the glyph count, 'cmap' the glyph list that
// indexSlots chains, and 'head' the width of the 'loca' entries. The first failure reports its
// message and ends the reading, leaving what was read so far in the font.
void TrueTypeFontParser::readFile(ByteReader& file) {
    if (!file.hasMore()) {
        reportError(kUnreadable);
        return;
    }
    // Points to the reader that parse or parseData holds on its stack, so it is valid only until
    // that call returns.
    file_ = &file;
    uint32_t version = readTag(file);
    if (version == tagOf("ttcf")) {
        uint32_t faceOffset = 0;
        if (!selectCollectionFace(file, faceOffset)) {
            // A collection's header takes 12 bytes, so a smaller file is called cut short rather
            // than lacking the face.
            reportError(file.size() < 12 ? kCutShort : kNoFace);
            return;
        }
        // The offset is unsigned in the file but seek gets a signed one; without the limit,
        // offsets from 0x80000000 up would turn negative.
        file.seek(int32_t(std::min<uint64_t>(faceOffset, INT32_MAX)));
        version = readU32BE(file);
    }
    fontTrace("sfnt version: %08x\n", version);
    if (!isSfntVersion(version)) {
        // A version that could not be read whole is no proof of another format, so running past
        // the end is reported as a cut-short file.
        reportError(file.overran() ? kCutShort : kNotSfnt);
        return;
    }
    if (!readDirectory(file)) {
        // Only a directory that gave no tables, with the reader still inside the file and bytes
        // left, is taken for another format; every other failure counts as cut short.
        reportError(tables_.empty() && !file.overran() && itemsLeft(file, 1) > 0 ? kNotSfnt : kCutShort);
        return;
    }

    const TableEntry* names = requireTable("name");
    if (!names) return;
    traceNames(*names);

    const TableEntry* maxp = requireTable("maxp");
    if (!maxp) return;
    if (!readMaxp(*maxp)) {
        reportError(kBadHeader);
        return;
    }

    const TableEntry* cmap = requireTable("cmap");
    if (!cmap) return;
    if (!readCmap(*cmap)) {
        reportError(kNoCharacterMap);
        return;
    }
    indexSlots();

    const TableEntry* head = requireTable("head");
    if (!head) return;
    if (!readHead(*head)) {
        reportError(kBadHeader);
        return;
    }
    if (font_.unitsPerEm <= 0) {
        reportError(kBadUnitsPerEm);
        return;
    }

    const TableEntry* hhea = requireTable("hhea");
    if (!hhea) return;
    if (!readHhea(*hhea)) {
        reportError(kBadHeader);
        return;
    }
    // Looked up before the outlines so that a font without it fails early, but read only after
    // them.
    const TableEntry* hmtx = requireTable("hmtx");
    if (!hmtx) return;

    // The presence of this table, not the sfnt version, decides how outlines are read; 'loca' and
    // 'glyf' are required only without it.
    if (const TableEntry* cff = findTable("CFF ")) {
        ByteReader table = tableReader(*cff);
        CffParser cffParser(*this, 0);
        if (!cffParser.readCff(table)) {
            reportError(kBadCff);
            return;
        }
        cffParser.readGlyphs(table);
    } else {
        const TableEntry* loca = requireTable("loca");
        if (!loca) return;
        // Must precede readGlyf, which finds each glyph through the 'loca' bytes kept here.
        readLoca(*loca);
        const TableEntry* glyf = requireTable("glyf");
        if (!glyf) return;
        readGlyf(*glyf);
    }

    // Comes after the outlines because the glyph records that hold the bearings are made while
    // those are read.
    readHmtx(*hmtx);
    // Last, as it needs both the contours and the bearings: with a bearing of 50 and a box
    // starting at 30, the outline moves by 20.
    placeAtLeftSideBearings();
}

} // namespace orvalis
