// The table directory of TrueTypeFontParser, validated before any table is read, and the choice of a face
// in a collection.
#include "text/TrueTypeFontParser.h"

#include "foundation/ByteReader.h"
#include "text/FontBytes.h"
#include "text/FontTrace.h"
#include "text/SfntFrames.h"
#include "text/SfntNames.h"

#include <algorithm>
#include <utility>

namespace orvalis {

namespace {

std::string tagText(uint32_t tag) {
    std::string text(4, ' ');
    for (int i = 0; i < 4; ++i) text[i] = static_cast<char>((tag >> (24 - 8 * i)) & 0xFF);
    return text;
}

// A face of a collection walks at most this many directory entries and name records in all: a hostile
// collection cannot make thousands of faces walk thousands of entries each.
constexpr int64_t kMaxNameRecordsScanned = 1 << 16;

} // namespace

bool TrueTypeFontParser::readDirectory(ByteReader& file) {
    // The directory follows the version at the reader's position.
    const uint32_t tableCount = SfntOffsetTable::read(file).numTables;
    if (tableCount == 0 || tableCount > itemsLeft(file, 16)) return false;
    fontTrace("Building font table directory:\n");
    tables_.reserve(tableCount);
    bool whole = true;
    for (uint32_t i = 0; i < tableCount; ++i) {
        const SfntTableRecord record = SfntTableRecord::read(file);
        TableEntry entry;
        entry.tag = record.tag;
        entry.offset = record.offset;
        entry.length = record.length;
        // A table that does not lie within the file is left out of the directory, so that no table is
        // read past the end of the data; the file is then cut short.
        if (!ByteReader::fits(entry.offset, entry.length, file.size())) {
            fontTrace("  %s @ %u, len: %u: past the end of the file\n", tagText(entry.tag).c_str(), entry.offset,
                      entry.length);
            whole = false;
            continue;
        }
        fontTrace("  %s @ %d, len: %d\n", tagText(entry.tag).c_str(), int32_t(entry.offset), int32_t(entry.length));
        tables_.push_back(entry);
    }
    return whole;
}

ByteReader TrueTypeFontParser::tableReader(const TableEntry& table) const {
    return file_->window(table.offset, table.length);
}

bool TrueTypeFontParser::selectCollectionFace(ByteReader& file, uint32_t& selected) {
    file.seek(8);
    const uint32_t faceCount = std::min(readU32BE(file), itemsLeft(file, 4));
    std::vector<uint32_t> faceOffsets(faceCount);
    for (uint32_t& offset : faceOffsets) offset = readU32BE(file);

    std::vector<std::pair<std::string, uint32_t>> englishNames;
    int64_t recordsLeft = kMaxNameRecordsScanned;
    for (uint32_t faceOffset : faceOffsets) {
        if (recordsLeft <= 0) break;
        ByteReader face = file.window(faceOffset, int64_t(file.size()) - faceOffset);
        readU32BE(face); // the face's sfnt version
        const uint32_t tableCount = std::min<uint32_t>(SfntOffsetTable::read(face).numTables, itemsLeft(face, 16));
        bool hasNames = false;
        SfntTableRecord names;
        for (uint32_t i = 0; i < tableCount && !hasNames && recordsLeft-- > 0; ++i) {
            names = SfntTableRecord::read(face);
            hasNames = names.tag == 0x6E616D65; // 'name'
        }
        if (!hasNames) continue;
        ByteReader table = file.window(names.offset, names.length);
        const SfntNameHeader header = SfntNameHeader::read(table);
        const uint32_t recordCount = std::min<uint32_t>(header.count, itemsLeft(table, 12));
        for (uint32_t i = 0; i < recordCount && recordsLeft-- > 0; ++i) {
            table.seek(int32_t(6 + 12 * i));
            const SfntNameRecord record = SfntNameRecord::read(table);
            const uint16_t platformID = record.platformID, languageID = record.languageID;
            if (platformID > 3 || record.length > 2048 || record.nameID != 4) continue;
            std::string fullName =
                readNameString(table, uint32_t(header.stringOffset) + record.offset, platformID, record.length);
            if ((platformID == 1 && languageID == 0) || languageID == 1033) {
                englishNames.emplace_back(fullName, faceOffset);
                if (fullName == font_.name) {
                    selected = faceOffset;
                    return true;
                }
            }
            break;
        }
    }

    auto selectLastNamed = [&](const std::string& wanted) {
        const std::pair<std::string, uint32_t>* match = nullptr;
        for (const auto& entry : englishNames)
            if (entry.first == wanted) match = &entry;
        if (match) selected = match->second;
        return match != nullptr;
    };
    if (selectLastNamed(font_.name + " Medium")) return true;
    const std::string bold = " Bold";
    const std::string& name = font_.name;
    if (name.size() >= bold.size() && name.compare(name.size() - bold.size(), bold.size(), bold) == 0)
        return selectLastNamed(name.substr(0, name.size() - bold.size()) + " ExtraBold");
    return false;
}

} // namespace orvalis
