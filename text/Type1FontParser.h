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
// private part with its Subrs and CharStrings, whose charstrings become glyph records.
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

    int32_t codeForGlyphName(const std::string& name) const;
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
    bool readSegmentHeader(ByteReader& reader);
    bool readSegment(ByteReader& reader);
    void readCustomEncoding(ByteReader& reader, int32_t size);
    void readFontMatrix(ByteReader& reader);
    void readPrivatePart(ByteReader& reader);
    void readSubrs(ByteReader& reader);
    void readCharStrings(ByteReader& reader);
    int readEncryptedByte(ByteReader& reader);
    std::string readEncryptedToken(ByteReader& reader);
    std::vector<uint8_t> readEncryptedBytes(ByteReader& reader, int32_t count);
    bool privateDataRemains(ByteReader& reader) const;
    void run(const std::vector<uint8_t>& bytes, size_t start, GlyphRecord* record, CffPathState* path,
             int depth, bool trace);
    void drawFlex(CffPathState& path);
    const Subroutine* findSubroutine(int32_t number) const;

    int64_t segmentLength_ = INT32_MAX;
    int64_t segmentEnd_ = INT32_MAX;
    uint16_t key_ = 55665;
    bool hexPrivatePart_ = true;
    struct EncodingName {
        int32_t code;
        std::string name;
    };
    void useEncoding(const std::vector<EncodingEntry>& table);

    std::vector<EncodingName> encoding_;
    // The first code of each name in encoding_, for lookups of every glyph name.
    std::unordered_map<std::string, int32_t> codeOfName_;
    void indexEncoding();
    std::vector<std::string> customNames_;
    std::vector<Subroutine> subrs_;
    std::unordered_map<int32_t, size_t> subrIndex_;
    std::vector<Accent> accents_;
    FontPointBudget pointBudget_;

    // Charstring interpreter state.
    std::vector<int32_t> stack_;
    std::vector<int32_t> postScriptStack_;
    bool flexMode_ = false;
    int64_t budget_ = 0;
    int64_t fontBudgetSpent_ = 0;
};

} // namespace orvalis
