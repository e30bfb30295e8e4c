#pragma once

#include "text/Font.h"
#include "text/FontMatrix.h"
#include "text/Type1Encodings.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class ByteReader;

namespace orvalis {

class CffPathState;

// Reads PostScript Type 1 fonts in both file forms, .pfa (text, the private part in hexadecimal) and .pfb
// (segments with binary headers): the encoding and font matrix of the clear-text part, then the eexec
// private part with its Subrs and CharStrings. Each character of the Font's slots takes the glyph named
// after it (its own glyph, never another character's); a font whose custom encoding holds glyphs named
// after no such character (a symbol font) shows them at their codes. A private part cut short fails.
class Type1FontParser : public Font::Parser {
public:
    enum FileFormat { unknownFormat = 0, basicPostScript = 1, macFormat = 2, pcFormat = 3 };
    enum SegmentKind { asciiSegment = 0, binarySegment = 1, endOfFile = 2 };

    struct Subroutine {
        int32_t number = 0;
        std::vector<uint8_t> bytes;
    };
    struct Accent {
        int32_t asb, adx, ady, bchar, achar, code;
    };

    explicit Type1FontParser(Font& font);
    ~Type1FontParser() override;

    void parse(const std::string& path, bool flag) override;
    // The same reading over font data already in memory.
    void parseData(const unsigned char* data, int32_t size) override;

    // Runs one decrypted charstring from byte lenIV on; with a record it fills the record's outline.
    void runCharstring(const std::vector<uint8_t>& bytes, GlyphRecord* record);
    void addSubroutine(int32_t number, std::vector<uint8_t> bytes);
    void resolveAccents();

    int32_t fileFormat = unknownFormat;
    int32_t segmentKind = asciiSegment;
    int32_t lenIV = 4;
    FontMatrix matrix;

private:
    void readAll(ByteReader& reader);
    bool gatherBinarySegments(ByteReader& reader);
    bool readSegmentHeader(ByteReader& reader);
    bool readSegment(ByteReader& reader);
    void readCustomEncoding(ByteReader& reader, int32_t size);
    void readFontMatrix(ByteReader& reader);
    void readPrivatePart(ByteReader& reader);
    void readSubrs(ByteReader& reader);
    void readCharStrings(ByteReader& reader);
    // Creates the glyph records of the slots' characters from the CharStrings read.
    void createRecords();
    const std::string* glyphNameFor(int32_t code) const;
    GlyphRecord* runNamedGlyph(const std::string& name, int32_t code);
    void addAccentParts();
    void reportCutShort();
    int readEncryptedByte(ByteReader& reader);
    std::string readEncryptedToken(ByteReader& reader);
    std::vector<uint8_t> readEncryptedBytes(ByteReader& reader, int32_t count);
    bool privateDataRemains(ByteReader& reader) const;
    void run(const std::vector<uint8_t>& bytes, size_t start, GlyphRecord* record, CffPathState* path, int depth,
             bool trace);
    void drawFlex(CffPathState& path);
    const Subroutine* findSubroutine(int32_t number) const;

    int64_t segmentLength_ = INT32_MAX;
    int64_t segmentEnd_ = INT32_MAX;
    uint16_t key_ = 55665;
    bool hexPrivatePart_ = true;
    // The private part of a .pfb file, gathered from all its binary segments: one encrypted stream.
    std::vector<uint8_t> privateBytes_;
    bool cutShort_ = false;
    bool sawCharStrings_ = false;

    // The glyph names of a custom encoding by code (empty for the codes it leaves undefined).
    std::vector<std::string> customEncoding_;
    std::vector<std::string> customNames_;
    // The CharStrings, still encrypted by the charstring key, by glyph name (the first of a name counts).
    std::unordered_map<std::string, std::vector<uint8_t>> charStrings_;
    std::vector<Subroutine> subrs_;
    std::unordered_map<int32_t, size_t> subrIndex_;
    std::vector<Accent> accents_;
    FontPointBudget pointBudget_;

    // Charstring interpreter state.
    // 16.16 fixed-point values.
    std::vector<int64_t> stack_;
    std::vector<int64_t> postScriptStack_;
    bool flexMode_ = false;
    int64_t budget_ = 0;
    int64_t fontBudgetSpent_ = 0;
};

} // namespace orvalis
