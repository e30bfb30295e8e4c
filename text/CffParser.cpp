// CffParser: reads the "CFF " table of an OpenType font.
#include "text/CffParser.h"

#include "foundation/ByteReader.h"
#include "text/FontBytes.h"
#include "text/GlyphWaitCursor.h"
#include "text/SfntFrames.h"
#include "text/TrueTypeFontParser.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace orvalis {

namespace {

// Converts a DICT number to an integer by cutting off the fraction: 3.7 gives 3. NaN, the one
// value unequal to itself, gives 0, and the clamp is needed because casting a double outside the
// int32_t range is undefined.
int32_t toInt(double value) {
    if (!(value == value)) return 0;
    return static_cast<int32_t>(std::clamp(value, double(INT32_MIN), double(INT32_MAX)));
}

} // namespace

// Offsets count from 1, so with dataStart 100 the offsets 1 and 5 give start 100 and length 4.
// Equal neighbours are a valid empty item. An offset of 0 or a falling pair is refused, which
// keeps the length from being negative.
bool CffIndex::item(uint32_t i, int64_t& start, int64_t& length) const {
    if (i >= count() || offsets[i] == 0 || offsets[i + 1] < offsets[i]) return false;
    start = dataStart + int64_t(offsets[i]) - 1;
    length = int64_t(offsets[i + 1]) - int64_t(offsets[i]);
    return true;
}

// The owner is held by reference and must outlive the parser: it supplies the font name to readCff
// and the glyph list to readGlyphs. cffOffset_ is the base of the offsets in the top and font
// DICTs.
CffParser::CffParser(TrueTypeFontParser& owner, uint32_t cffOffset) : owner_(owner), cffOffset_(cffOffset) {}

CffParser::~CffParser() = default;

// Charstrings store a subroutine's number minus this bias, so that short operands reach more of
// them. With 200 subroutines the bias is 107: operand -107 calls the first and 92 the last.
int32_t CffParser::subroutineBias(uint32_t count) {
    if (count < 1240) return 107;
    if (count < 33900) return 1131;
    return 32768;
}

// Collects operands up to the next operator and returns its byte, 0 to 21. Negative answers are -1
// for the end of the DICT, -2 for a byte with no meaning here, -3 for a number cut off by the end,
// and -4 for a malformed real. The caller's remaining count goes down with each byte read.
int CffParser::readDictOperands(ByteReader& reader, int32_t& remaining) {
    operands_.clear();
    auto next = [&]() -> int {
        --remaining;
        return reader.readByte();
    };
    while (remaining > 0 && reader.hasMore()) {
        int b = next();
        Operand operand;
        if (b >= 32 && b <= 246) {
            // One byte covers -107 to 107: 32 gives -107, 139 gives 0 and 246 gives 107.
            operand.value = b - 139;
        } else if (b >= 247 && b <= 254) {
            if (remaining < 1) return -3;
            int b1 = next();
            // Two bytes carry on where one stops: 247 0 gives 108 and 250 255 gives 1131, while
            // 251 0 gives -108 and 254 255 gives -1131.
            operand.value = b <= 250 ? (b - 247) * 256 + b1 + 108 : -(b - 251) * 256 - b1 - 108;
        } else if (b == 28) {
            if (remaining < 2) return -3;
            int high = next();
            // The cast to 16 bits restores the sign: bytes 255 254 give -2.
            operand.value = int16_t((high << 8) | next());
        } else if (b == 29) {
            if (remaining < 4) return -3;
            // The bytes are gathered unsigned, so that shifting into the top bit is well defined,
            // and become signed only at the end.
            uint32_t value = 0;
            for (int i = 0; i < 4; ++i) value = (value << 8) | uint32_t(next());
            operand.value = int32_t(value);
        } else if (b == 30) {
            std::string text;
            bool done = false;
            bool malformed = false;
            while (!done) {
                if (remaining < 1) return -3;
                // Each byte holds two characters of the number, high half first. The bytes 0x3A
                // 0x5F spell 3, point, 5, end, which makes 3.5.
                int packed = next();
                for (int nibble : {packed >> 4, packed & 15}) {
                    // An end mark in the high half makes the low half mere padding.
                    if (done) break;
                    if (nibble <= 9)
                        text += char('0' + nibble);
                    else if (nibble == 10)
                        text += '.';
                    else if (nibble == 11)
                        text += 'E';
                    else if (nibble == 12)
                        text += "E-";
                    else if (nibble == 13)
                        malformed = true;
                    else if (nibble == 14)
                        text += '-';
                    else
                        done = true;
                }
                // Long digit runs add nothing a float can hold; keep reading them without storing.
                if (text.size() > 64) text.resize(64);
            }
            // Reported only after the end mark has been read, so that the reader stands at the
            // next item and the walk can go on.
            if (malformed) return -4;
            operand.isReal = true;
            operand.value = std::strtof(text.c_str(), nullptr);
        } else if (b <= 21) {
            // An operator without operands ends the DICT. Handlers therefore always find at least
            // one operand and may take the last one unchecked.
            if (operands_.empty()) {
                remaining = 0;
                return -1;
            }
            return b;
        } else {
            return -2;
        }
        operands_.push_back(operand);
    }
    // The reader may run out before the stated length does, so the count is cleared to stop the
    // caller's loop as well.
    remaining = 0;
    return -1;
}

// Serves both the top DICT and the font DICTs of a CID font; for the latter, top is false and any
// matrix is ignored. Operators not handled here are passed over.
bool CffParser::readTopDict(ByteReader& reader, int64_t start, int64_t length, CffTopDict& dict, bool top) {
    if (top) dict.hasFontMatrix = false;
    bool first = true;
    forEachDictOperator(reader, start, length, [&](int op, int escape) {
        const size_t count = operands_.size();
        // Counts back from the last operand, so integer(0) is the last and integer(1) the one
        // before it.
        auto integer = [&](size_t fromTop) { return toInt(operands_[count - 1 - fromTop].value); };
        if (op == 12) {
            switch (escape) {
            case 6: dict.charstringType = integer(0); break;
            case 7:
                if (count >= 6 && top) {
                    dict.hasFontMatrix = true;
                    for (int i = 0; i < 6; ++i) dict.fontMatrix[i] = float(operands_[count - 6 + size_t(i)].value);
                }
                break;
            case 30:
                // This operator marks a CID font only when it is the first one in the DICT.
                if (first) dict.isCid = true;
                break;
            case 36: dict.fdArray = integer(0); break;
            case 37: dict.fdSelect = integer(0); break;
            default: break;
            }
        } else if (op == 17) {
            dict.charStrings = integer(0);
        } else if (op == 18 && count >= 2) {
            // The size comes before the offset among the operands, hence the higher index for it.
            dict.privateSize = integer(1);
            dict.privateOffset = integer(0);
        }
        first = false;
    });
    return true;
}

// Calls the handler once per operator, with the operands still in operands_; the next read clears
// them, so the handler must copy what it needs. The escape is -1 unless the operator is 12 and a
// second byte follows.
template <typename OperatorHandler>
void CffParser::forEachDictOperator(ByteReader& reader, int64_t start, int64_t length, OperatorHandler handle) {
    seekTo(reader, start);
    // A negative length becomes 0, and the DICT is then read as empty.
    int32_t remaining = int32_t(std::clamp<int64_t>(length, 0, INT32_MAX));
    while (remaining > 0) {
        int op = readDictOperands(reader, remaining);
        if (op == -1) break;
        // Operands spoiled by a bad byte or number are dropped, and reading resumes with the bytes
        // that follow.
        if (op < -1) continue;
        // Operator 12 takes its second byte from the DICT too.
        int escape = -1;
        if (op == 12 && remaining > 0) {
            --remaining;
            escape = reader.readByte();
        }
        handle(op, escape);
    }
}

// Reads the offsets only, not the items, which loadItem fetches later.
bool CffParser::readIndex(ByteReader& reader, int64_t position, CffIndex& index) {
    seekTo(reader, position);
    index.offsets.clear();
    uint32_t count = readU16BE(reader);
    if (count == 0) {
        // An empty INDEX is just its two count bytes, with no offset size or offsets, so whatever
        // follows starts right after them.
        index.dataStart = position + 2;
        return true;
    }
    uint32_t offSize = readU8(reader);
    // An offset size outside 1..4 makes the INDEX, and the table, unreadable.
    if (offSize < 1 || offSize > 4) return false;
    // There is one offset more than there are items; the last one marks the end of the data.
    index.offsets.resize(size_t(count) + 1);
    for (uint32_t& offset : index.offsets) {
        offset = 0;
        for (uint32_t i = 0; i < offSize; ++i) offset = (offset << 8) | readU8(reader);
    }
    // The 3 stands for the two count bytes and the offset size byte. At position 10, two items
    // with one-byte offsets put the data at 10 + 3 + 3 = 16.
    index.dataStart = position + 3 + int64_t(count + 1) * offSize;
    return true;
}

bool CffParser::readPrivateDict(ByteReader& reader, int64_t start, int64_t length, CffIndex& localSubrs,
                                bool needSubrs) {
    int32_t subrs = 0;
    forEachDictOperator(reader, start, length, [&](int op, int) {
        // This offset counts from the start of the private DICT itself, not from the start of the
        // table.
        if (op == 19) subrs = toInt(operands_.back().value);
    });
    localSubrs = CffIndex();
    // No offset means no local subroutines, which is a failure only for a caller that needs them.
    if (subrs == 0) return !needSubrs;
    if (!readIndex(reader, start + subrs, localSubrs)) return false;
    localSubrs.bias = subroutineBias(localSubrs.count());
    return true;
}

// The first INDEXes have no stored positions: names, top DICTs, strings and global subroutines
// follow each other, and each is found at the end of the one before. The rest is reached through
// offsets in the chosen top DICT.
bool CffParser::readCff(ByteReader& reader) {
    seekTo(reader, cffOffset_);
    const uint32_t headerSize = CffHeader::read(reader).hdrSize;
    // A later version's header may be longer; the INDEXes follow it.
    if (headerSize > 4) reader.skip(int32_t(headerSize - 4));

    CffIndex names;
    if (!readIndex(reader, reader.tell(), names)) return false;
    uint32_t selected = 0;
    // A single name is accepted without comparison. With several, the one equal to the owner's
    // font name selects the top DICT of the same index; with none, the table is refused.
    if (names.count() != 1) {
        bool found = false;
        for (uint32_t i = 0; i < names.count() && !found; ++i) {
            std::vector<uint8_t> bytes;
            loadItem(reader, names, i, bytes);
            if (std::string(bytes.begin(), bytes.end()) == owner_.font().name) {
                selected = i;
                found = true;
            }
        }
        if (!found) return false;
    }

    CffIndex topDicts;
    if (!readIndex(reader, names.end(), topDicts)) return false;
    int64_t start = 0;
    int64_t length = 0;
    if (topDicts.item(selected, start, length)) readTopDict(reader, start, length, topDict_, true);
    if (topDict_.hasFontMatrix) {
        matrix_.active = true;
        matrix_.a = topDict_.fontMatrix[0];
        matrix_.b = topDict_.fontMatrix[1];
        matrix_.c = topDict_.fontMatrix[2];
        matrix_.d = topDict_.fontMatrix[3];
        matrix_.e = topDict_.fontMatrix[4];
        matrix_.f = topDict_.fontMatrix[5];
    }

    CffIndex strings;
    // The strings themselves are not used; their INDEX is read because its end is where the global
    // subroutines begin.
    if (!readIndex(reader, topDicts.end(), strings)) return false;
    if (!readIndex(reader, strings.end(), globalSubrs_)) return false;
    globalSubrs_.bias = subroutineBias(globalSubrs_.count());

    if (topDict_.charstringType != 2) return false;
    if (topDict_.charStrings != 0 && !readIndex(reader, cffOffset_ + topDict_.charStrings, charStrings_)) return false;
    if (topDict_.privateOffset != 0 && topDict_.privateSize != 0 &&
        !readPrivateDict(reader, cffOffset_ + topDict_.privateOffset, topDict_.privateSize, localSubrs_, false))
        return false;

    // In a CID font each glyph picks a font DICT, and with it a set of local subroutines, through
    // FDSelect.
    if (topDict_.isCid && topDict_.fdArray != 0 && topDict_.fdSelect != 0) {
        CffIndex fontDicts;
        if (!readIndex(reader, cffOffset_ + topDict_.fdArray, fontDicts)) return false;
        fdRecords_.resize(fontDicts.count());
        for (uint32_t i = 0; i < fontDicts.count(); ++i) {
            CffTopDict fontDict;
            // A missing font DICT fails the table instead of being skipped, because the numbers in
            // FDSelect are indexes into this list.
            if (!fontDicts.item(i, start, length)) return false;
            readTopDict(reader, start, length, fontDict, false);
            if (fontDict.privateOffset == 0 || fontDict.privateSize == 0) return false;
            // A font DICT without Subrs is valid: its glyphs simply call no local subroutines.
            if (!readPrivateDict(reader, cffOffset_ + fontDict.privateOffset, fontDict.privateSize,
                                 fdRecords_[i].localSubrs, false))
                return false;
        }
        // Must come after the charstrings are read, since readFdSelect uses their count.
        if (!readFdSelect(reader, cffOffset_ + topDict_.fdSelect)) return false;
    }
    return true;
}

// Turns both formats into one list of first glyph and font DICT, closed by an entry with -1.
// Starts 0 and 50 for DICTs 0 and 1 with the end at 120 put glyph 70 in DICT 1 and answer -1 for
// glyph 120.
bool CffParser::readFdSelect(ByteReader& reader, int64_t position) {
    seekTo(reader, position);
    uint32_t format = readU8(reader);
    fdSelect_.clear();
    if (format == 0) {
        uint32_t glyphs = std::min(charStrings_.count(), itemsLeft(reader, 1));
        fdSelect_.reserve(glyphs + 1);
        for (uint32_t glyph = 0; glyph < glyphs; ++glyph) fdSelect_.push_back({glyph, int32_t(readU8(reader))});
        fdSelect_.push_back({charStrings_.count(), -1});
        return true;
    }
    if (format == 3) {
        // A range takes three bytes, and the stated count is held to what itemsLeft allows, so
        // that a wrong count does not size the list.
        uint32_t ranges = std::min<uint32_t>(readU16BE(reader), itemsLeft(reader, 3));
        fdSelect_.reserve(ranges + 1);
        for (uint32_t i = 0; i < ranges; ++i) {
            uint32_t first = readU16BE(reader);
            fdSelect_.push_back({first, int32_t(readU8(reader))});
        }
        fdSelect_.push_back({readU16BE(reader), -1});
        return true;
    }
    return false;
}

// Finds the first entry that starts beyond the glyph and takes the one before it, which relies on
// ascending first glyphs. An empty list or a glyph before the first entry gives -1.
int32_t CffParser::fontDictOf(uint32_t glyph) const {
    auto after = std::upper_bound(fdSelect_.begin(), fdSelect_.end(), glyph,
                                  [](uint32_t g, const FdSelectEntry& entry) { return g < entry.firstGlyph; });
    if (after == fdSelect_.begin()) return -1;
    return std::prev(after)->fontDict;
}

bool CffParser::loadItem(ByteReader& reader, const CffIndex& index, uint32_t item, std::vector<uint8_t>& bytes) {
    bytes.clear();
    int64_t start = 0;
    int64_t length = 0;
    if (!index.item(item, start, length)) return false;
    // Bytes past the end of the table are not there to run: such a charstring is damaged.
    if (!ByteReader::fits(start, length, reader.size())) {
        owner_.noteDamagedGlyph();
        return false;
    }
    bytes.resize(size_t(length));
    seekTo(reader, start);
    // The buffer shrinks to the bytes that were really read.
    bytes.resize(size_t(reader.read(bytes.data(), int32_t(length))));
    return true;
}

// Adds one record per slot, even for a damaged glyph, so that records and slots keep the same
// order. One point budget is shared by all glyphs of the font.
void CffParser::readGlyphs(ByteReader& reader) {
    Font& font = owner_.font();
    const std::vector<uint32_t>& glyphList = owner_.glyphList;
    font.glyphRecords.reserve(glyphList.size());
    FontPointBudget budget;
    GlyphWaitCursor waitCursor;
    for (size_t slot = 0; slot < glyphList.size(); ++slot) {
        waitCursor.slotRead(slot);
        // A glyph number outside the font is replaced by glyph 0.
        uint32_t glyph = glyphList[slot] < uint32_t(owner_.glyphCount) ? glyphList[slot] : 0;
        font.glyphRecords.emplace_back();
        font.glyphRecords.back().code = font.hasSubset ? font.subset[int(slot)] : int32_t(slot);
        runGlyph(reader, glyph, font.glyphRecords.back());
        // A glyph that the budget refuses is noted as damaged, and the loop still goes on to the
        // next slot.
        if (!budget.charge(font.glyphRecords.back())) owner_.noteDamagedGlyph();
    }
}

} // namespace orvalis
