#include "text/TrueTypeFontParser.h"

#include "foundation/ByteReader.h"
#include "text/CffParser.h"
#include "text/FontBytes.h"
#include "text/FontTrace.h"
#include "text/MacRomanToUnicode.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace orvalis {

namespace {

constexpr uint32_t tagOf(const char* text)
{
    return (uint32_t(uint8_t(text[0])) << 24) | (uint32_t(uint8_t(text[1])) << 16) |
           (uint32_t(uint8_t(text[2])) << 8) | uint32_t(uint8_t(text[3]));
}

std::string tagText(uint32_t tag)
{
    std::string text(4, ' ');
    for (int i = 0; i < 4; ++i)
        text[i] = static_cast<char>((tag >> (24 - 8 * i)) & 0xFF);
    return text;
}

// A name string: platform 3 strings are UTF-16, of which the low byte of each unit is kept.
std::string readNameString(ByteReader& reader, uint64_t position, uint16_t platformID, uint16_t length)
{
    seekTo(reader, position);
    std::string text;
    text.reserve(length);
    for (uint16_t i = 0; i < length && reader.hasMore(); ++i) {
        int byte = reader.readByte();
        if (platformID != 3 || (i & 1) == 1)
            text += static_cast<char>(byte);
    }
    return text;
}

// Four big-endian numbers of glyph indices and codes in a 'cmap' subtable.
std::vector<uint16_t> readU16Array(ByteReader& reader, uint32_t count)
{
    std::vector<uint16_t> values(count, 0);
    uint32_t available = std::min(count, itemsLeft(reader, 2));
    for (uint32_t i = 0; i < available; ++i)
        values[i] = readU16BE(reader);
    return values;
}

const char* cmapFormatName(uint16_t format)
{
    static const char* const names[] = {"Apple Standard", "INVALID (1)", "High-byte", "INVALID (3)",
                                        "Microsoft Standard", "INVALID (5)", "Trimmed"};
    return format <= 6 ? names[format] : nullptr;
}

// Real fonts carry a handful of character maps per font and of tables and name records per face; a hostile
// file could make every one of 65535 encoding records re-read a large table, or every face of a collection
// walk thousands of directory entries and name records. Beyond these counts the rest is ignored.
constexpr int kMaxSubtables = 64;
constexpr int64_t kMaxNameRecordsScanned = 1 << 16;

} // namespace

TrueTypeFontParser::TrueTypeFontParser(Font& font) : Font::Parser(font) {}

TrueTypeFontParser::~TrueTypeFontParser() = default;

void TrueTypeFontParser::parse(const std::string& path, bool)
{
    ByteReader reader(path);
    if (reader.hasMore())
        readFile(reader);
}

void TrueTypeFontParser::parseData(const unsigned char* data, int32_t size)
{
    ByteReader reader(data, size);
    if (reader.hasMore())
        readFile(reader);
}

const TrueTypeFontParser::TableEntry* TrueTypeFontParser::findTable(const char* tag) const
{
    uint32_t wanted = tagOf(tag);
    for (const TableEntry& entry : tables_) {
        if (entry.tag == wanted) {
            fontTrace("Parsing '%s' table:\n", tag);
            return &entry;
        }
    }
    return nullptr;
}

void TrueTypeFontParser::readFile(ByteReader& reader)
{
    uint32_t version = readTag(reader);
    if (version == tagOf("ttcf")) {
        if (!selectCollectionFace(reader))
            return;
        version = readU32BE(reader);
    }
    fontTrace("sfnt version: %08x\n", version);

    uint32_t tableCount = std::min<uint32_t>(readU16BE(reader), itemsLeft(reader, 16));
    reader.skip(6);
    fontTrace("Building font table directory:\n");
    tables_.reserve(tableCount);
    for (uint32_t i = 0; i < tableCount; ++i) {
        TableEntry entry;
        entry.tag = readTag(reader);
        reader.skip(4);
        entry.offset = readU32BE(reader);
        entry.length = readU32BE(reader);
        fontTrace("  %s @ %d, len: %d\n", tagText(entry.tag).c_str(), int32_t(entry.offset), int32_t(entry.length));
        tables_.push_back(entry);
    }

    const TableEntry* names = findTable("name");
    if (!names)
        return;
    if (fontTraceOn())
        readNames(reader, *names);

    const TableEntry* maxp = findTable("maxp");
    if (!maxp)
        return;
    seekTo(reader, uint64_t(maxp->offset) + 4);
    glyphCount = readU16BE(reader);
    fontTrace("  num glyphs: %d\n", glyphCount);

    const TableEntry* cmap = findTable("cmap");
    if (!cmap)
        return;
    readCmap(reader, *cmap);
    if (latinIsUnicode_)
        latinToMacRoman();
    if (font_.hasSubset)
        remapToSubset();
    uint32_t highestGlyph = 0;
    for (uint32_t glyph : glyphList)
        highestGlyph = std::max(highestGlyph, glyph);
    firstSlot_.assign(glyphList.empty() ? 0 : size_t(highestGlyph) + 1, -1);
    nextSlot_.assign(glyphList.size(), -1);
    for (size_t slot = glyphList.size(); slot-- > 0;) {
        if (glyphList[slot] < firstSlot_.size()) {
            nextSlot_[slot] = firstSlot_[glyphList[slot]];
            firstSlot_[glyphList[slot]] = static_cast<int32_t>(slot);
        }
    }

    const TableEntry* head = findTable("head");
    if (!head)
        return;
    readHead(reader, *head);
    if (font_.unitsPerEm <= 0)
        return;

    const TableEntry* hhea = findTable("hhea");
    if (!hhea)
        return;
    readHhea(reader, *hhea);

    if (const TableEntry* cff = findTable("CFF ")) {
        CffParser cffParser(*this, cff->offset);
        if (!cffParser.readCff(reader))
            return;
        cffParser.readGlyphs(reader);
    } else {
        const TableEntry* loca = findTable("loca");
        if (!loca)
            return;
        readLoca(reader, *loca);
        const TableEntry* glyf = findTable("glyf");
        if (!glyf)
            return;
        readGlyf(reader, *glyf);
    }

    if (const TableEntry* hmtx = findTable("hmtx")) {
        readHmtx(reader, *hmtx);
        placeAtLeftSideBearings();
    }
}

bool TrueTypeFontParser::selectCollectionFace(ByteReader& reader)
{
    reader.skip(4);
    uint32_t faceCount = std::min(readU32BE(reader), itemsLeft(reader, 4));
    std::vector<uint32_t> faceOffsets(faceCount);
    for (uint32_t& offset : faceOffsets)
        offset = readU32BE(reader);

    std::vector<std::pair<std::string, uint32_t>> englishNames;
    int64_t recordsLeft = kMaxNameRecordsScanned;
    for (uint32_t faceOffset : faceOffsets) {
        if (recordsLeft <= 0)
            break;
        seekTo(reader, uint64_t(faceOffset) + 4);
        uint32_t tableCount = std::min<uint32_t>(readU16BE(reader), itemsLeft(reader, 16));
        reader.skip(6);
        bool hasNames = false;
        uint32_t nameOffset = 0;
        for (uint32_t i = 0; i < tableCount && !hasNames && recordsLeft-- > 0; ++i) {
            uint32_t tag = readTag(reader);
            reader.skip(4);
            nameOffset = readU32BE(reader);
            reader.skip(4);
            hasNames = tag == tagOf("name");
        }
        if (!hasNames)
            continue;
        seekTo(reader, uint64_t(nameOffset) + 2);
        uint32_t recordCount = std::min<uint32_t>(readU16BE(reader), itemsLeft(reader, 12));
        uint16_t stringOffset = readU16BE(reader);
        for (uint32_t i = 0; i < recordCount && recordsLeft-- > 0; ++i) {
            seekTo(reader, uint64_t(nameOffset) + 6 + 12 * i);
            uint16_t platformID = readU16BE(reader);
            reader.skip(2);
            uint16_t languageID = readU16BE(reader);
            uint16_t nameID = readU16BE(reader);
            uint16_t length = readU16BE(reader);
            uint16_t offset = readU16BE(reader);
            if (platformID > 3 || length > 2048 || nameID != 4)
                continue;
            std::string fullName =
                readNameString(reader, uint64_t(nameOffset) + stringOffset + offset, platformID, length);
            if ((platformID == 1 && languageID == 0) || languageID == 1033) {
                englishNames.emplace_back(fullName, faceOffset);
                if (fullName == font_.name) {
                    seekTo(reader, faceOffset);
                    return true;
                }
            }
            break;
        }
    }

    auto selectLastNamed = [&](const std::string& wanted) {
        const std::pair<std::string, uint32_t>* match = nullptr;
        for (const auto& entry : englishNames)
            if (entry.first == wanted)
                match = &entry;
        if (match)
            seekTo(reader, match->second);
        return match != nullptr;
    };
    if (selectLastNamed(font_.name + " Medium"))
        return true;
    const std::string bold = " Bold";
    const std::string& name = font_.name;
    if (name.size() >= bold.size() && name.compare(name.size() - bold.size(), bold.size(), bold) == 0)
        return selectLastNamed(name.substr(0, name.size() - bold.size()) + " ExtraBold");
    return false;
}

void TrueTypeFontParser::readNames(ByteReader& reader, const TableEntry& table)
{
    seekTo(reader, uint64_t(table.offset) + 2);
    uint32_t count = std::min<uint32_t>(readU16BE(reader), itemsLeft(reader, 12));
    uint16_t stringOffset = readU16BE(reader);
    for (uint32_t i = 0; i < count; ++i) {
        seekTo(reader, uint64_t(table.offset) + 6 + 12 * i);
        uint16_t platformID = readU16BE(reader);
        reader.skip(4);
        reader.skip(2);
        uint16_t length = readU16BE(reader);
        uint16_t offset = readU16BE(reader);
        if (platformID <= 3 && length <= 2048)
            fontTrace("  %s\n",
                      readNameString(reader, uint64_t(table.offset) + stringOffset + offset, platformID, length)
                          .c_str());
    }
}

void TrueTypeFontParser::readCmap(ByteReader& reader, const TableEntry& table)
{
    seekTo(reader, table.offset);
    reader.skip(2);
    uint32_t recordCount = std::min<uint32_t>(readU16BE(reader), itemsLeft(reader, 8));
    int subtablesRead = 0;
    for (uint32_t i = 0; i < recordCount && subtablesRead < kMaxSubtables; ++i) {
        seekTo(reader, uint64_t(table.offset) + 4 + 8 * i);
        uint16_t platformID = readU16BE(reader);
        uint16_t encodingID = readU16BE(reader);
        uint32_t offset = readU32BE(reader);
        seekTo(reader, uint64_t(table.offset) + offset);
        uint16_t format = readU16BE(reader);
        uint16_t length = readU16BE(reader);
        reader.skip(2);
        if (i > 0 && format != 0 && format != 4 && format != 6)
            continue;
        ++subtablesRead;
        if (const char* name = cmapFormatName(format))
            fontTrace("  format %d: %s Character Map\n", format, name);
        else
            fontTrace("  format %d: Unknown Character Map!\n", format);

        size_t known = glyphList.size();
        // The codes below 256 are Mac OS Roman codes when a Macintosh table wrote them last.
        auto notePlatform = [&] {
            latinIsUnicode_ = platformID == 0 || (platformID == 3 && (encodingID == 1 || encodingID == 10));
        };
        if (format == 0 || format == 2 || (format == 4 && known < 256))
            notePlatform();
        if (format == 0) {
            for (size_t code = 0; code < 256; ++code) {
                uint32_t glyph = readU8(reader);
                if (code < known)
                    glyphList[code] = glyph;
                else
                    glyphList.push_back(glyph);
            }
        } else if (format == 2) {
            std::vector<uint16_t> keys = readU16Array(reader, 256);
            uint32_t highest = 0;
            for (uint16_t& key : keys) {
                key /= 8;
                highest = std::max<uint32_t>(highest, key);
            }
            reader.skip(int32_t(8 * (highest + 1)));
            int32_t entryCount = ((int32_t(length) - 8 * int32_t(highest) - 518) / 2) & 0x7FFF;
            std::vector<uint16_t> entries = readU16Array(reader, uint32_t(entryCount));
            int32_t codes = std::min(glyphCount, 256);
            for (int32_t code = 0; code < codes; ++code)
                glyphList.push_back(keys[code] == 0 && code < entryCount ? entries[code] : 0);
            return;
        } else if (format == 4) {
            readCmapFormat4(reader, length);
        } else if (format == 6) {
            uint16_t firstCode = readU16BE(reader);
            uint16_t entryCount = readU16BE(reader);
            if (firstCode < 256 && entryCount > 0)
                notePlatform();
            for (size_t code = known; code < firstCode; ++code)
                glyphList.push_back(0);
            for (uint32_t entry = 0; entry < entryCount; ++entry) {
                uint32_t glyph = readU16BE(reader);
                size_t code = size_t(firstCode) + entry;
                if (code < known)
                    glyphList[code] = glyph;
                else
                    glyphList.push_back(glyph);
            }
            return;
        } else {
            return;
        }
    }
}

bool TrueTypeFontParser::readCmapFormat4(ByteReader& reader, uint16_t length)
{
    // Codes already in the list keep their glyphs, so a table can only add codes above the list's end.
    const uint32_t lastCode = font_.hasSubset ? 65534 : 255;
    const size_t known = glyphList.size();
    if (known > lastCode)
        return false;

    uint32_t segmentCount = readU16BE(reader) / 2;
    reader.skip(6);
    std::vector<uint16_t> endCode = readU16Array(reader, segmentCount);
    reader.skip(2);
    std::vector<uint16_t> startCode = readU16Array(reader, segmentCount);
    std::vector<uint16_t> idDelta = readU16Array(reader, segmentCount);
    std::vector<uint16_t> idRangeOffset = readU16Array(reader, segmentCount);
    int32_t glyphIdCount = std::max(0, (int32_t(length) - 8 * int32_t(segmentCount) - 16) / 2);
    std::vector<uint16_t> glyphIds = readU16Array(reader, uint32_t(glyphIdCount));

    // The codes rise, so the first segment ending at or after a code never moves backwards.
    uint32_t segment = 0;
    for (uint32_t code = 0; code <= lastCode; ++code) {
        while (segment < segmentCount && endCode[segment] < code)
            ++segment;
        if (segment == segmentCount || endCode[segment] == 65535)
            break;
        if (code < known)
            continue;
        uint32_t glyph = 0;
        if (code >= startCode[segment]) {
            if (idRangeOffset[segment] == 0) {
                glyph = (idDelta[segment] + code) & 0xFFFF;
            } else {
                int64_t index = int64_t(idRangeOffset[segment] / 2) + (code - startCode[segment]) + segment -
                                segmentCount;
                if (index >= 0 && index < int64_t(glyphIds.size()) && glyphIds[size_t(index)] != 0)
                    glyph = (idDelta[segment] + glyphIds[size_t(index)]) & 0xFFFF;
            }
        }
        glyphList.push_back(glyph);
    }
    return true;
}

void TrueTypeFontParser::latinToMacRoman()
{
    // Slots 128 to 255 are looked up by Mac OS Roman codes (the Font maps Windows codes so); where a Unicode
    // table gave them, each takes the glyph of the character its Mac OS Roman code stands for.
    const std::vector<uint32_t> unicode = glyphList;
    for (size_t code = 128; code < 256 && code < glyphList.size(); ++code) {
        uint16_t character = macRomanToUnicode[code - 128];
        glyphList[code] = character < unicode.size() ? unicode[character] : 0;
    }
}

void TrueTypeFontParser::remapToSubset()
{
    std::vector<uint32_t> mapped;
    mapped.reserve(size_t(font_.subset.count()));
    for (uint16_t code : font_.subset)
        mapped.push_back(code < glyphList.size() ? glyphList[code] : 0);
    glyphList = std::move(mapped);
}

void TrueTypeFontParser::readHead(ByteReader& reader, const TableEntry& table)
{
    seekTo(reader, uint64_t(table.offset) + 18);
    font_.unitsPerEm = readS16BE(reader);
    reader.skip(16);
    font_.xMin = readS16BE(reader);
    font_.yMin = readS16BE(reader);
    font_.xMax = readS16BE(reader);
    font_.yMax = readS16BE(reader);
    reader.skip(6);
    int16_t locationFormat = readS16BE(reader);
    longOffsets = locationFormat != 0;
    fontTrace("  units per em: %hd\n", int16_t(font_.unitsPerEm));
    fontTrace("  x min: %hd\n", int16_t(font_.xMin));
    fontTrace("  y min: %hd\n", int16_t(font_.yMin));
    fontTrace("  x max: %hd\n", int16_t(font_.xMax));
    fontTrace("  y max: %hd\n", int16_t(font_.yMax));
    fontTrace("  location table format: %d\n", locationFormat);
}

void TrueTypeFontParser::readHhea(ByteReader& reader, const TableEntry& table)
{
    static const char* const labels[] = {"  ascender:  %hd\n",          "  descender: %hd\n",
                                         "  line gap:  %hd\n",          "  advance width max: %hd\n",
                                         "  min left sidebearing:  %hd\n", "  min right sidebearing: %hd\n",
                                         "  max x extent: %hd\n"};
    seekTo(reader, uint64_t(table.offset) + 4);
    for (const char* label : labels)
        fontTrace(label, readS16BE(reader));
    reader.skip(16);
    hMetricCount = readU16BE(reader);
    fontTrace("  num horizontal metrics: %d\n", hMetricCount);
}

int32_t TrueTypeFontParser::firstSlotOf(uint32_t glyph) const
{
    return glyph < firstSlot_.size() ? firstSlot_[glyph] : -1;
}

void TrueTypeFontParser::setMetrics(uint32_t glyph, int32_t advance, int32_t bearing)
{
    // Every slot showing a glyph gets its metrics, so that two characters sharing a glyph are both present.
    // Glyph 0 stands for every code the font lacks: only its first slot gets metrics, and the others stay
    // missing characters.
    std::vector<GlyphRecord>& records = font_.glyphRecords;
    if (glyph < glyphBearings_.size())
        glyphBearings_[glyph] = bearing;
    for (int32_t slot = firstSlotOf(glyph); slot >= 0 && size_t(slot) < records.size();
         slot = glyph == 0 ? -1 : nextSlot_[size_t(slot)]) {
        records[size_t(slot)].advanceWidth = advance;
        records[size_t(slot)].leftSideBearing = bearing;
    }
}

void TrueTypeFontParser::readHmtx(ByteReader& reader, const TableEntry& table)
{
    std::vector<GlyphRecord>& records = font_.glyphRecords;
    if (records.empty())
        return;
    glyphBearings_.assign(size_t(std::max(glyphCount, hMetricCount)), 0);
    if (fontTraceOn()) {
        // The whole table, in order, for the trace.
        seekTo(reader, table.offset);
        int32_t advance = 0;
        for (int32_t glyph = 0; glyph < hMetricCount; ++glyph) {
            advance = readU16BE(reader);
            int32_t bearing = readS16BE(reader);
            setMetrics(uint32_t(glyph), advance, bearing);
            fontTrace("  %3d: width: %5d, lsb: %5d\n", glyph, advance, bearing);
        }
        for (int32_t glyph = hMetricCount; glyph < glyphCount; ++glyph) {
            int32_t bearing = readS16BE(reader);
            setMetrics(uint32_t(glyph), advance, bearing);
            fontTrace("- %3d: width: %5d, lsb: %5d\n", glyph, advance, bearing);
        }
    } else {
        // Only the entries of the glyphs that slots show (and glyph 0, which stands in for glyphs past the
        // font's count), read where they lie: a font of thousands of glyphs costs what its slots need.
        int32_t lastAdvance = 0;
        if (hMetricCount > 0) {
            seekTo(reader, int64_t(table.offset) + 4 * int64_t(hMetricCount - 1));
            lastAdvance = readU16BE(reader);
        }
        auto metricsOf = [&](uint32_t glyph) {
            if (glyph < uint32_t(hMetricCount)) {
                seekTo(reader, int64_t(table.offset) + 4 * int64_t(glyph));
                int32_t advance = readU16BE(reader);
                setMetrics(glyph, advance, readS16BE(reader));
            } else if (glyph < uint32_t(glyphCount)) {
                seekTo(reader, int64_t(table.offset) + 4 * int64_t(hMetricCount) + 2 * int64_t(glyph - hMetricCount));
                setMetrics(glyph, lastAdvance, readS16BE(reader));
            }
        };
        for (uint32_t glyph = 0; glyph < firstSlot_.size(); ++glyph)
            if (firstSlot_[glyph] >= 0 || glyph == 0)
                metricsOf(glyph);
    }

    auto firstWithCode = [&](int32_t code) -> GlyphRecord* {
        for (GlyphRecord& record : records)
            if (record.code == code)
                return &record;
        return nullptr;
    };
    GlyphRecord* carriageReturn = firstWithCode(13);
    GlyphRecord* space = firstWithCode(32);
    if (carriageReturn && space && space->advanceWidth == 0)
        space->advanceWidth = carriageReturn->advanceWidth;
}

} // namespace orvalis
