// Type1FontParser: reads PostScript Type 1 fonts in both file forms, .pfa and .pfb.
#include "text/Type1FontParser.h"

#include "foundation/ByteReader.h"
#include "text/FontTrace.h"
#include "text/SlotCharacter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace orvalis {

namespace {

constexpr uint16_t kEexecKey = 55665;
constexpr uint16_t kCharstringKey = 4330;
constexpr uint16_t kC1 = 52845;
constexpr uint16_t kC2 = 22719;
constexpr size_t kMaxWordLength = 255;

const char* const kCutShort = "Invalid Type 1 font: the file is cut short.";
const char* const kNoCharStrings = "Invalid Type 1 font: no CharStrings in its private part.";

const char* const fileFormatNames[] = {"Unknown", "Basic Postscript", "Mac Format", "PC Format"};
const char* const segmentKindNames[] = {"ASCII", "Binary", "End-of-file"};

bool isSpace(int byte) {
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r' || byte == '\f' || byte == '\v' || byte == 0;
}

int hexValue(int byte) {
    if (byte >= '0' && byte <= '9') return byte - '0';
    if (byte >= 'a' && byte <= 'f') return byte - 'a' + 10;
    if (byte >= 'A' && byte <= 'F') return byte - 'A' + 10;
    return -1;
}

uint8_t decryptByte(uint8_t cipher, uint16_t& key) {
    uint8_t plain = uint8_t(cipher ^ (key >> 8));
    key = uint16_t((uint32_t(cipher) + key) * kC1 + kC2);
    return plain;
}

// decryptByte over a run of bytes in place. The key after two bytes a, b is key * C1^2 + a * C1^2 + b * C1 +
// C2 * C1 + C2 (all modulo 2^16), so the loop carries the key two bytes at a time and works out the key between
// them on the side: half the chain of dependent multiplications of one byte at a time, and the same keys.
void decryptBytes(uint8_t* bytes, size_t count, uint16_t& key) {
    constexpr uint32_t c1 = kC1, c2 = kC2;
    constexpr uint32_t c1Squared = c1 * c1, pairConstant = c2 * c1 + c2;
    uint32_t current = key;
    size_t i = 0;
    for (; i + 1 < count; i += 2) {
        const uint32_t a = bytes[i], b = bytes[i + 1];
        const uint32_t between = ((a + current) * c1 + c2) & 0xFFFF;
        bytes[i] = uint8_t(a ^ (current >> 8));
        bytes[i + 1] = uint8_t(b ^ (between >> 8));
        current = (current * c1Squared + a * c1Squared + b * c1 + pairConstant) & 0xFFFF;
    }
    key = uint16_t(current);
    for (; i < count; ++i) bytes[i] = decryptByte(bytes[i], key);
}

std::vector<uint8_t> decryptCharstring(std::vector<uint8_t> bytes) {
    uint16_t key = kCharstringKey;
    decryptBytes(bytes.data(), bytes.size(), key);
    return bytes;
}

bool allDigits(const std::string& word) {
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int32_t toInt(const std::string& word) {
    long value = std::strtol(word.c_str(), nullptr, 10);
    return int32_t(std::clamp<long>(value, INT32_MIN, INT32_MAX));
}

std::string readWord(ByteReader& reader) {
    std::string word;
    reader.readString(word);
    return word;
}

} // namespace

Type1FontParser::Type1FontParser(Font& font) : Font::Parser(font) {
    font_.unitsPerEm = 1000;
}

Type1FontParser::~Type1FontParser() = default;

void Type1FontParser::parse(const std::string& path, bool) {
    ByteReader reader(path);
    readAll(reader);
}

void Type1FontParser::parseData(const unsigned char* data, int32_t size) {
    ByteReader reader(data, size);
    readAll(reader);
}

void Type1FontParser::readAll(ByteReader& reader) {
    if (!reader.hasMore()) {
        reportError("Unable to open file for reading.");
        return;
    }
    while (font_.status == 0 && segmentKind != endOfFile && reader.hasMore()) {
        int32_t before = reader.tell();
        if (!readSegment(reader) || reader.tell() == before) break;
    }
    if (font_.status != 0) return;
    // A .pfb file ends with its end-of-file segment.
    if (fileFormat == pcFormat && segmentKind != endOfFile) cutShort_ = true;
    if (cutShort_) {
        fontTrace("The font file is cut short.\n");
        reportError(kCutShort);
    } else if (!sawCharStrings_) {
        reportError(kNoCharStrings);
    } else {
        createRecords();
    }
}

bool Type1FontParser::readSegmentHeader(ByteReader& reader) {
    int first = reader.readByte();
    if (first == '%') {
        if (fileFormat == unknownFormat) fileFormat = basicPostScript;
        segmentKind = asciiSegment;
        reader.unread(first);
        segmentEnd_ = int64_t(reader.tell()) + segmentLength_;
    } else if (first == 128) {
        fileFormat = pcFormat;
        int type = reader.readByte();
        if (type != 1 && type != 2) {
            segmentKind = endOfFile;
            cutShort_ = cutShort_ || reader.overran();
            return false;
        }
        segmentKind = type == 1 ? asciiSegment : binarySegment;
        uint32_t length = 0;
        for (int i = 0; i < 4; ++i) length |= uint32_t(reader.readByte()) << (8 * i);
        segmentLength_ = length;
        segmentEnd_ = int64_t(reader.tell()) + segmentLength_;
        // A segment that promises more bytes than the file holds belongs to a file cut short.
        if (reader.overran() || segmentEnd_ > reader.size()) {
            cutShort_ = true;
            if (reader.overran()) return false;
        }
    } else {
        segmentLength_ = INT32_MAX;
        // A .pfb file ends with its end-of-file segment; one that just stops is cut short.
        if (fileFormat == pcFormat && reader.overran()) cutShort_ = true;
        if (charStrings_.empty() && !sawCharStrings_) {
            fontTrace("Unexpected first byte: '%c' (0x%02x).\n", first, first);
            reportError("Invalid Type 1 font (2).");
        }
        return false;
    }
    fontTrace("-------------------------------------------------------------\n");
    fontTrace("  TYPE 1 SEGMENT HEADER: %s: %s, length: %d\n", fileFormatNames[fileFormat],
              segmentKindNames[segmentKind], int32_t(std::min<int64_t>(segmentLength_, INT32_MAX)));
    fontTrace("-------------------------------------------------------------\n");

    if (segmentKind == asciiSegment && !sawCharStrings_) {
        int byte = reader.readByte();
        while (reader.hasMore() && isSpace(byte)) byte = reader.readByte();
        std::string line;
        while (byte != '\r' && byte != '\n' && (reader.hasMore() || byte != 0)) {
            if (line.size() < kMaxWordLength) line += char(byte);
            if (!reader.hasMore()) break;
            byte = reader.readByte();
        }
        fontTrace("%s\n", line.c_str());
        if (line.compare(0, 2, "%!") != 0) {
            reportError("Invalid Type 1 font (3).");
            return false;
        }
    }
    return true;
}

bool Type1FontParser::readSegment(ByteReader& reader) {
    if (!readSegmentHeader(reader)) return false;
    if (segmentKind == asciiSegment) {
        while (reader.tell() < segmentEnd_ && reader.hasMore()) {
            bool lineStart = false;
            int byte = 0;
            while (reader.hasMore() && isSpace(byte = reader.readByte())) lineStart = byte == '\n';
            if (!isSpace(byte)) reader.unread(byte);
            std::string word = readWord(reader);
            if (word.empty()) break;
            fontTrace("%s%s", lineStart ? "\n" : " ", word.c_str());
            if (word == "/Encoding") {
                std::string kind = readWord(reader);
                if (kind == "StandardEncoding") {
                    customEncoding_.clear();
                    font_.type1Encoding = 0;
                    fontTrace(" %s", kind.c_str());
                } else if (kind == "ISOLatin1Encoding") {
                    customEncoding_.clear();
                    font_.type1Encoding = 1;
                    fontTrace(" %s", kind.c_str());
                } else {
                    fontTrace("\n");
                    readCustomEncoding(reader, toInt(kind));
                    font_.type1Encoding = 2;
                    fontTrace("eexec\n\n");
                    break;
                }
            } else if (word == "/FontMatrix") {
                readFontMatrix(reader);
            } else if (word == "eexec") {
                fontTrace("\n\n");
                break;
            }
        }
        if (fileFormat == pcFormat) {
            reader.seek(int32_t(std::min<int64_t>(segmentEnd_, INT32_MAX)));
            if (!readSegmentHeader(reader)) return false;
        }
    }

    if (!reader.hasMore()) {
        fontTrace("Unable to locate \"eexec\" section.\n");
        reportError("Unable to locate font outline data.");
        return false;
    }
    if (fileFormat == pcFormat && segmentKind == binarySegment) {
        // The private part may be split over several binary segments: it is one encrypted stream.
        gatherBinarySegments(reader);
        static const uint8_t nothing = 0;
        ByteReader privatePart(privateBytes_.empty() ? &nothing : privateBytes_.data(), int32_t(privateBytes_.size()));
        segmentEnd_ = INT32_MAX;
        readPrivatePart(privatePart);
        return true;
    }
    readPrivatePart(reader);
    return true;
}

bool Type1FontParser::gatherBinarySegments(ByteReader& reader) {
    privateBytes_.clear();
    while (segmentKind == binarySegment) {
        int64_t length = segmentEnd_ - reader.tell();
        int64_t available = std::min<int64_t>(length, int64_t(reader.size()) - reader.tell());
        if (available < length) cutShort_ = true;
        size_t at = privateBytes_.size();
        privateBytes_.resize(at + size_t(std::max<int64_t>(available, 0)));
        reader.read(privateBytes_.data() + at, int32_t(available));
        // Another binary segment right after continues the stream.
        int32_t next = reader.tell();
        bool binaryFollows = reader.readByte() == 128 && reader.readByte() == 2;
        reader.seek(next);
        if (!binaryFollows || !readSegmentHeader(reader)) break;
    }
    return !cutShort_;
}

void Type1FontParser::readCustomEncoding(ByteReader& reader, int32_t size) {
    std::vector<std::string> table(256);
    bool anyName = false;
    bool sawEexec = false;
    for (int32_t i = 0; i < size; ++i) {
        std::string word;
        do {
            word = readWord(reader);
        } while (!word.empty() && word != "dup" && word != "eexec");
        sawEexec = word == "eexec";
        if (word != "dup") break;
        std::string codeWord = readWord(reader);
        fontTrace("%s ", codeWord.c_str());
        std::string name;
        size_t slash = codeWord.find('/');
        if (slash != std::string::npos)
            name = codeWord.substr(slash + 1);
        else
            name = readWord(reader);
        fontTrace("%s\n", name.c_str());
        if (!name.empty() && name[0] == '/') name.erase(0, 1);
        customNames_.push_back(name);
        anyName = true;
        int32_t code = toInt(codeWord);
        if (code >= 0 && code < 256) table[size_t(code)] = name;
    }
    // The rest of the clear text, up to and including "eexec".
    while (!sawEexec) {
        std::string word = readWord(reader);
        if (word.empty()) break;
        sawEexec = word == "eexec";
    }
    if (anyName) customEncoding_ = std::move(table);
}

void Type1FontParser::readFontMatrix(ByteReader& reader) {
    int byte = 0;
    int count = 0;
    do {
        byte = reader.readByte();
    } while (byte != '[' && ++count < 25 && reader.hasMore());
    if (byte != '[') return;
    std::string text;
    for (count = 0; count < 100 && reader.hasMore(); ++count) {
        byte = reader.readByte();
        if (byte == ']') break;
        text += char(byte);
    }
    float v[6] = {};
    if (std::sscanf(text.c_str(), "%f %f %f %f %f %f", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]) != 6) return;
    auto near = [](float value, double wanted) { return std::fabs(double(value) - wanted) <= 0.000001; };
    if (near(v[0], 0.001) && near(v[3], 0.001) && near(v[1], 0) && near(v[2], 0) && near(v[4], 0) && near(v[5], 0)) {
        matrix.active = false;
        return;
    }
    matrix = FontMatrix{true, v[0], v[1], v[2], v[3], v[4], v[5]};
}

bool Type1FontParser::privateDataRemains(ByteReader& reader) const {
    return reader.hasMore() && reader.tell() < segmentEnd_;
}

namespace {

uint8_t readHexByte(ByteReader& reader) {
    int high = reader.readByte();
    while (reader.hasMore() && isSpace(high)) high = reader.readByte();
    int low = reader.readByte();
    return uint8_t((std::max(hexValue(high), 0) << 4) | std::max(hexValue(low), 0));
}

} // namespace

// Inline: the private part is read byte by byte through here.
inline int Type1FontParser::readEncryptedByte(ByteReader& reader) {
    const uint8_t cipher = hexPrivatePart_ ? readHexByte(reader) : uint8_t(reader.readByte());
    return decryptByte(cipher, key_);
}

std::string Type1FontParser::readEncryptedToken(ByteReader& reader) {
    char word[kMaxWordLength];
    size_t length = 0;
    const bool tracing = fontTraceOn();
    // The key stays in a register while the word is read and is written back once: kept in the parser, it would
    // go to memory and back for every byte, since the word's bytes may alias it.
    uint16_t key = key_;
    auto nextByte = [&]() -> int {
        const uint8_t cipher = hexPrivatePart_ ? readHexByte(reader) : uint8_t(reader.readByte());
        const int byte = decryptByte(cipher, key);
        if (tracing) fontTrace("%c", byte);
        return byte;
    };
    int byte = 0;
    bool started = false;
    while (!started && reader.hasMore()) started = !isSpace(byte = nextByte());
    while (started) {
        if (length < kMaxWordLength) word[length++] = char(byte);
        if (!reader.hasMore()) break;
        byte = nextByte();
        if (isSpace(byte)) break;
    }
    key_ = key;
    return std::string(word, length);
}

std::vector<uint8_t> Type1FontParser::readEncryptedBytes(ByteReader& reader, int32_t count) {
    // A hostile length cannot ask for more bytes than the file still holds.
    int64_t available = int64_t(reader.size()) - reader.tell();
    if (hexPrivatePart_) available /= 2;
    if (count > available) cutShort_ = true;
    count = int32_t(std::clamp<int64_t>(count, 0, std::max<int64_t>(available, 0)));
    std::vector<uint8_t> bytes(size_t(count), 0);
    if (hexPrivatePart_) {
        for (uint8_t& byte : bytes) byte = readHexByte(reader);
    } else {
        reader.read(bytes.data(), count);
    }
    decryptBytes(bytes.data(), bytes.size(), key_);
    return bytes;
}

void Type1FontParser::readPrivatePart(ByteReader& reader) {
    key_ = kEexecKey;
    lenIV = 4;
    // A text segment normally holds hexadecimal, but many .t1 files keep the private part binary after
    // the clear text; the first four bytes tell (as the format defines).
    hexPrivatePart_ = segmentKind != binarySegment;
    if (hexPrivatePart_) {
        // Hexadecimal when the first four bytes other than white space are hexadecimal digits; white space
        // may stand between them.
        int32_t start = reader.tell();
        int32_t firstByteAt = -1;
        int digits = 0;
        bool hex = true;
        while (digits < 4 && reader.hasMore()) {
            int byte = reader.readByte();
            if (isSpace(byte)) continue;
            if (firstByteAt < 0) firstByteAt = reader.tell() - 1;
            if (hexValue(byte) < 0) {
                hex = false;
                break;
            }
            ++digits;
        }
        hexPrivatePart_ = hex && digits == 4;
        reader.seek(hexPrivatePart_ || firstByteAt < 0 ? start : firstByteAt);
    }
    for (int i = 0; i < 4; ++i) readEncryptedByte(reader);

    // A private part ends with "closefile"; one that stops before it is cut short.
    bool closed = false;
    while (privateDataRemains(reader) && font_.status == 0 && !closed) {
        std::string word = readEncryptedToken(reader);
        if (word == "closefile")
            closed = true;
        else if (word.find("/Subrs") != std::string::npos)
            readSubrs(reader);
        else if (word.find("/lenIV") != std::string::npos)
            lenIV = toInt(readEncryptedToken(reader));
        else if (word.find("/CharStrings") != std::string::npos)
            readCharStrings(reader);
    }
    if (!closed) cutShort_ = true;
}

void Type1FontParser::readSubrs(ByteReader& reader) {
    int32_t count = toInt(readEncryptedToken(reader));
    for (int32_t i = 0; i < count && privateDataRemains(reader); ++i) {
        std::string word;
        do {
            word = readEncryptedToken(reader);
        } while (word != "dup" && privateDataRemains(reader));
        int32_t number = toInt(readEncryptedToken(reader));
        int32_t length = toInt(readEncryptedToken(reader));
        readEncryptedToken(reader);
        std::vector<uint8_t> bytes = decryptCharstring(readEncryptedBytes(reader, length));
        if (fontTraceOn()) runCharstring(bytes, nullptr);
        addSubroutine(number, std::move(bytes));
        fontTrace(" ");
    }
}

void Type1FontParser::addSubroutine(int32_t number, std::vector<uint8_t> bytes) {
    // The first subroutine of a number is the one called.
    subrIndex_.emplace(number, subrs_.size());
    subrs_.push_back({number, std::move(bytes)});
}

void Type1FontParser::readCharStrings(ByteReader& reader) {
    sawCharStrings_ = true;
    std::string word;
    do {
        word = readEncryptedToken(reader);
    } while (!allDigits(word) && privateDataRemains(reader));
    int32_t count = toInt(word);
    for (int i = 0; i < 3; ++i) readEncryptedToken(reader);
    // The count is the dictionary's size, which may exceed its entries: the entries end at a word that is
    // not a glyph name ("end").
    for (int32_t i = 0; i < count && privateDataRemains(reader); ++i) {
        std::string name = readEncryptedToken(reader);
        if (name.empty() || name[0] != '/') {
            if (name == "end") break;
            continue;
        }
        int32_t length = toInt(readEncryptedToken(reader));
        readEncryptedToken(reader);
        std::vector<uint8_t> bytes = readEncryptedBytes(reader, length);
        // Only the charstrings that slots show are decrypted a second time and run (createRecords).
        charStrings_.emplace(name.substr(1), std::move(bytes));
        readEncryptedToken(reader);
    }
}

const std::string* Type1FontParser::glyphNameFor(int32_t code) const {
    const uint32_t character = code >= 128 && code <= 255 ? windows1252ToUnicode[code - 128] : uint32_t(code);
    for (const std::string& name : glyphNamesOf(character))
        if (auto found = charStrings_.find(name); found != charStrings_.end()) return &found->first;
    // A symbol font names its glyphs after no character of the code page: its own encoding places them.
    if (code >= 0 && code < int32_t(customEncoding_.size())) {
        const std::string& name = customEncoding_[size_t(code)];
        if (!name.empty() && name != ".notdef" && !namesWindowsCharacter(name))
            if (auto found = charStrings_.find(name); found != charStrings_.end()) return &found->first;
    }
    return nullptr;
}

GlyphRecord* Type1FontParser::runNamedGlyph(const std::string& name, int32_t code) {
    auto found = charStrings_.find(name);
    if (found == charStrings_.end()) return nullptr;
    std::vector<uint8_t> bytes = decryptCharstring(found->second);
    GlyphRecord& record = font_.glyphRecords.emplace_back();
    record.code = code;
    record.name = name;
    runCharstring(bytes, &record);
    if (!pointBudget_.charge(record)) noteDamagedGlyph();
    fontTrace(" ");
    return &record;
}

void Type1FontParser::createRecords() {
    // The codes of the slots: Windows code page 1252 codes, and Unicode above 255 in a subset.
    std::vector<int32_t> codes;
    if (font_.hasSubset) {
        for (uint16_t code : font_.subset)
            codes.push_back(code >= 128 && code <= 255 ? windowsCodeOfSlot(uint8_t(code)) : code);
    } else {
        for (int32_t code = 0; code < 256; ++code) codes.push_back(code);
    }
    std::vector<GlyphRecord>& records = font_.glyphRecords;
    records.reserve(codes.size());
    std::unordered_map<std::string, size_t> recordOfName;
    std::vector<std::pair<int32_t, size_t>> copies;
    for (int32_t code : codes) {
        const std::string* name = glyphNameFor(code);
        if (!name) continue;
        if (auto found = recordOfName.find(*name); found != recordOfName.end()) {
            copies.emplace_back(code, found->second);
            continue;
        }
        recordOfName.emplace(*name, records.size());
        runNamedGlyph(*name, code);
    }
    addAccentParts();
    resolveAccents();
    // A glyph that several characters show fills each of their slots.
    for (const auto& [code, source] : copies) {
        if (!pointBudget_.take(records[source].weight())) {
            noteDamagedGlyph();
            continue;
        }
        GlyphRecord copy = records[source];
        copy.code = code;
        records.push_back(std::move(copy));
    }
}

void Type1FontParser::addAccentParts() {
    // The base and accent glyphs of "seac" characters that no slot shows are run too, as records of no
    // slot (code -1).
    const size_t count = accents_.size();
    for (size_t i = 0; i < count; ++i) {
        for (const char* name : {standardEncodingName(accents_[i].bchar), accentName(accents_[i].achar)}) {
            if (!name) continue;
            bool present = std::any_of(font_.glyphRecords.begin(), font_.glyphRecords.end(),
                                       [&](const GlyphRecord& record) { return record.name == name; });
            if (!present) runNamedGlyph(name, -1);
        }
    }
}

} // namespace orvalis
