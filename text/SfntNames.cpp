// The 'name' table of TrueTypeFontParser: the trace of the font's names and the full names by which a
// face of a collection is chosen.
#include "text/TrueTypeFontParser.h"

#include "foundation/ByteReader.h"
#include "text/FontBytes.h"
#include "text/FontTrace.h"
#include "text/SfntFrames.h"
#include "text/SfntNames.h"

#include <algorithm>

namespace orvalis {

// Decodes strings of the 'name' table and prints them to the font trace. traceNames walks the
// records after the 6-byte header and hands the place, length and platform of each accepted one to
// readNameString, which reads the text through a window of its own.
std::string readNameString(ByteReader& names, uint32_t position, uint16_t platformID, uint16_t length) {
    ByteReader text = names.window(position, length);
    std::string result;
    result.reserve(length);
    for (uint16_t i = 0; i < length && text.hasMore(); ++i) {
        int byte = text.readByte();
        // The units are big-endian: "A" is stored as 00 41, and the byte at the odd index, 41, is
        // kept.
        if (platformID != 3 || (i & 1) == 1) result += static_cast<char>(byte);
    }
    return result;
}

void TrueTypeFontParser::traceNames(const TableEntry& table) const {
    if (!fontTraceOn()) return;
    ByteReader names = tableReader(table);
    const SfntNameHeader header = SfntNameHeader::read(names);
    // Limits a count that claims more 12-byte records than the table has room for.
    const uint32_t count = std::min<uint32_t>(header.count, itemsLeft(names, 12));
    for (uint32_t i = 0; i < count; ++i) {
        // Seeks afresh for each record, so nothing depends on where the previous one left the
        // reader: record 2 starts at 30.
        names.seek(int32_t(6 + 12 * i));
        const SfntNameRecord record = SfntNameRecord::read(names);
        if (record.platformID <= 3 && record.length <= 2048)
            fontTrace("  %s\n", readNameString(names, uint32_t(header.stringOffset) + record.offset, record.platformID,
                                               record.length)
                                    .c_str());
    }
}

} // namespace orvalis
