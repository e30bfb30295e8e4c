#pragma once

#include "text/AIPrivateStream.h"
#include "text/PdfLexer.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class AFile;

// Finds the Illustrator private data of a PDF-based Illustrator file: the cross-reference tables (every
// subsection, and every incremental update back through /Prev, the newest entry of an object winning), the
// catalogue, the first page, its Illustrator piece dictionary and the private dictionary whose
// "/AIPrivateDataN" streams hold the art, in key order. Cross-reference streams and the object streams they
// point into (PDF 1.5) are read too. Only what leads to the private data is read. Every offset, length and
// count taken from the file is checked against the file before use, structural streams inflate only to the
// size their entries need, and a structure this reader does not read (a filter other than Flate, a predictor
// other than PNG's) is refused with a message, never misread.
class PdfContainer {
public:
    explicit PdfContainer(AFile& file);

    bool locate();
    const std::vector<AIPrivateStream>& streams() const { return streams_; }
    // Why locate() failed.
    const std::string& message() const { return message_; }

    // Objects and their dictionaries are read in blocks of at most this many bytes.
    static constexpr int64_t kObjectWindow = 65536;
    static constexpr int32_t kMaxObjectNumber = 8388607;
    static constexpr int kMaxSections = 64;
    // The decoded object streams held at once.
    static constexpr int64_t kMaxObjectStreamBytes = int64_t(16) << 20;

private:
    struct XrefEntry {
        int64_t offset = 0;
        int32_t generation = 0;
        bool inUse = false;
        // For an object kept in an object stream: that stream's number (offset then holds the index in it).
        int32_t stream = -1;
        // The cross-reference section that gave the entry, counted from the newest.
        int32_t section = 0;
    };
    // One object's bytes as read from the file, with its value parsed.
    struct Object {
        int32_t number = -1;
        std::vector<unsigned char> bytes;
        int64_t offset = 0;
        PdfLexer::Token value;
        PdfDictionary dictionary;
        size_t afterValue = 0;
    };

    bool readBlock(int64_t offset, int64_t length, std::vector<unsigned char>& out);
    bool findStartXref(int64_t& offset);
    bool findXrefKeyword(int64_t offset, int64_t& tableStart, bool& isStream);
    bool readXrefStream(int64_t offset, int64_t& previous);
    bool readXrefStreamRows(const Object& xref, const std::vector<int64_t>& widths, const std::vector<int64_t>& index);
    bool readTrailerEntries(const PdfDictionary& trailer, PdfLexer& lexer, int64_t& previous);
    bool parseObjectAt(int64_t offset, int32_t number, int32_t generation, Object& out);
    bool readValue(PdfLexer& lexer, Object& out);
    bool loadCompressedObject(const PdfReference& reference, const XrefEntry& entry, Object& out);
    const std::vector<unsigned char>* objectStream(int32_t number, int64_t& first, int64_t& count);
    size_t streamDataStart(const Object& object);
    bool decodeStream(const Object& object, int64_t limit, std::vector<unsigned char>& out);
    bool readIntegers(const Object& object, const PdfDictionary::Entry& entry, size_t maxCount,
                      std::vector<int64_t>& out);
    bool readXrefSection(int64_t offset, int64_t& previous);
    bool readSubsection(int64_t& position, int64_t first, int64_t count, size_t headerEnd);
    bool readTrailer(PdfLexer& lexer, int64_t& previous);
    bool loadObject(const PdfReference& reference, Object& out);
    bool resolveDictionary(const Object& parent, const char* key, Object& out);
    bool findPage(Object& page);
    bool collectPrivateKeys(const Object& privateDictionary);
    bool describeStream(AIPrivateStream& stream);
    bool streamLength(const Object& object, int64_t& length);
    bool fail(const char* format, ...) __attribute__((format(printf, 2, 3)));

    AFile& file_;
    int64_t fileSize_ = 0;
    std::unordered_map<int32_t, XrefEntry> table_;
    PdfReference root_;
    bool haveRoot_ = false;
    int32_t section_ = 0;
    std::vector<AIPrivateStream> streams_;
    std::unordered_map<int32_t, std::vector<unsigned char>> objectStreams_;
    int64_t objectStreamBytes_ = 0;
    std::string message_;
};
