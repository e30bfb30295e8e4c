// The PDF 1.5 structures of the container: cross-reference streams and the object streams their entries point
// into. Both are small and are decoded whole, bounded by what their own entries need.
#include "text/PdfContainer.h"

#include "foundation/AFile.h"
#include "text/PdfStreamDecoding.h"

#include <algorithm>

namespace {

// A wider field would shift its leading bytes out of the 64-bit value that field() builds, so
// readXrefStream refuses it.
constexpr int64_t kMaxFieldWidth = 8;

// Reads a big-endian number: the two bytes 0x04 0xD2 give 4 * 256 + 210 = 1234. A width of zero
// reads nothing and gives 0, which is how an omitted column of a row gets its value.
int64_t field(const unsigned char* row, int64_t width) {
    int64_t value = 0;
    for (int64_t i = 0; i < width; ++i) value = (value << 8) | row[i];
    return value;
}

} // namespace

// Lexes the array again from the object's own bytes, because a dictionary entry keeps only the
// opening token of its value. The entry must therefore come from this object's dictionary. An
// empty array succeeds with out empty. A negative number, a reference, a nested array or more than
// maxCount elements fails, and out may then hold the elements read so far.
bool PdfContainer::readIntegers(const Object& object, const PdfDictionary::Entry& entry, size_t maxCount,
                                std::vector<int64_t>& out) {
    out.clear();
    if (entry.value.kind != PdfLexer::ArrayOpen) return false;
    PdfLexer lexer(object.bytes.data(), object.bytes.size());
    lexer.seek(entry.value.end);
    for (;;) {
        const PdfLexer::Token token = lexer.next();
        if (token.kind == PdfLexer::ArrayClose) return true;
        if (token.kind != PdfLexer::Integer || token.integer < 0 || out.size() >= maxCount) return false;
        out.push_back(token.integer);
    }
}

// The stream's data, inflated when it is compressed and with its PNG predictor undone, never longer than limit.
bool PdfContainer::decodeStream(const Object& object, int64_t limit, std::vector<unsigned char>& out) {
    // The start counts from the object's first byte, so it is added to the object's file offset:
    // an object at 5000 whose data starts 80 bytes in is read from 5080. Objects out of an object
    // stream carry offset -1 and are refused here, since they have no place in the file to read
    // from.
    const size_t start = streamDataStart(object);
    int64_t length = 0;
    if (start == 0 || object.offset < 0) return fail("Object %d of the PDF file is not a stream.", object.number);
    if (!streamLength(object, length)) return false;
    const int64_t offset = object.offset + int64_t(start);
    // Comparing with the bytes left after offset avoids the sum offset + length, which a huge
    // length could overflow, and it comes before the read so that the length asked of readBlock is
    // bounded by the file.
    if (length < 0 || length > fileSize_ - offset)
        return fail("Stream %d of the PDF file claims %lld bytes, more than the file holds.", object.number,
                    (long long)length);
    std::vector<unsigned char> raw;
    if (!readBlock(offset, length, raw)) return fail("Stream %d of the PDF file cannot be read.", object.number);

    PdfLexer lexer(object.bytes.data(), object.bytes.size());
    const PdfDictionary::Entry* filter = object.dictionary.find("Filter");
    std::string error;
    if (!filter) {
        if (int64_t(raw.size()) > limit)
            return fail("Stream %d of the PDF file is longer than its entries need.", object.number);
        out.swap(raw);
    } else if (lexer.is(filter->value, PdfLexer::Name, "FlateDecode")) {
        if (!inflateWhole(raw.data(), raw.size(), size_t(limit), out, error))
            return fail("Stream %d of the PDF file cannot be read: %s.", object.number, error.c_str());
    } else {
        return fail("Stream %d of the PDF file uses a filter other than /FlateDecode, which this reader does not "
                    "read.",
                    object.number);
    }

    const PdfDictionary::Entry* parameters = object.dictionary.find("DecodeParms");
    // An explicit null counts the same as a missing key.
    if (!parameters || lexer.is(parameters->value, PdfLexer::Keyword, "null")) return true;
    PdfDictionary decode;
    // PdfDictionary::read expects to start just behind the opening brackets, which is where the
    // value token ends.
    lexer.seek(parameters->value.end);
    if (parameters->value.kind != PdfLexer::DictOpen || !decode.read(lexer))
        return fail("The decoding parameters of stream %d of the PDF file are damaged.", object.number);
    // The fallbacks passed below are the defaults the PDF standard gives for keys that are left
    // out.
    auto integer = [&](const char* key, int64_t fallback) {
        const PdfDictionary::Entry* entry = decode.find(key);
        return entry && entry->value.kind == PdfLexer::Integer ? entry->value.integer : fallback;
    };
    const int64_t predictor = integer("Predictor", 1);
    if (predictor == 1) return true;
    // Predictors 10 to 15 all mean PNG prediction, where each row names its own filter in a
    // leading byte, so they are handled alike. With one colour of eight bits a column is exactly
    // one byte, which is why the column count can be passed on as the row width in bytes.
    if (predictor < 10 || predictor > 15 || integer("Colors", 1) != 1 || integer("BitsPerComponent", 8) != 8)
        return fail("Stream %d of the PDF file uses a predictor this reader does not read.", object.number);
    const int64_t columns = integer("Columns", 1);
    if (columns < 1 || columns > limit)
        return fail("Stream %d of the PDF file has a predictor of %lld columns.", object.number, (long long)columns);
    if (!undoPngPredictor(out, size_t(columns), error))
        return fail("Stream %d of the PDF file cannot be read: %s.", object.number, error.c_str());
    return true;
}

// Checks the shape of the table first, then enters its rows, and only then takes the trailer
// entries from the stream's dictionary, which here plays the part of the trailer. Failure at any
// step leaves previous to the caller unset by this method.
bool PdfContainer::readXrefStream(int64_t offset, int64_t& previous) {
    Object xref;
    if (!parseObjectAt(offset, -1, 0, xref)) return false;
    const PdfDictionary::Entry* size = xref.dictionary.find("Size");
    const PdfDictionary::Entry* w = xref.dictionary.find("W");
    std::vector<int64_t> widths;
    // The cap on /Size equals the highest object number plus one, because numbering starts at 0.
    // /W must have exactly three widths, one each for the type and the two values of a row.
    if (!size || size->value.kind != PdfLexer::Integer || size->value.integer < 0 ||
        size->value.integer > int64_t(kMaxObjectNumber) + 1 || !w || !readIntegers(xref, *w, 3, widths) ||
        widths.size() != 3 || std::any_of(widths.begin(), widths.end(), [](int64_t v) { return v > kMaxFieldWidth; }))
        return fail("The cross-reference stream of the PDF file has no valid /Size or /W.");
    std::vector<int64_t> index;
    if (const PdfDictionary::Entry* entry = xref.dictionary.find("Index")) {
        // Up to 4096 pairs of first object number and count; an odd number of integers would leave
        // a pair without its count.
        if (!readIntegers(xref, *entry, 2 * 4096, index) || index.size() % 2 != 0)
            return fail("The /Index of the cross-reference stream of the PDF file is damaged.");
    } else {
        // Without /Index the rows cover all numbers below /Size: a size of 50 means objects 0 to
        // 49.
        index = {0, size->value.integer};
    }
    if (!readXrefStreamRows(xref, widths, index)) return false;
    PdfLexer lexer(xref.bytes.data(), xref.bytes.size());
    return readTrailerEntries(xref.dictionary, lexer, previous);
}

bool PdfContainer::readXrefStreamRows(const Object& xref, const std::vector<int64_t>& widths,
                                      const std::vector<int64_t>& index) {
    // The rows lie back to back in the order of the index pairs. With /W [1 2 1] a row takes 4
    // bytes: 01 04 D2 00 places an object at offset 1234 with generation 0, and 02 00 0C 03 makes
    // it number 3, counted from 0, in object stream 12.
    const int64_t rowBytes = widths[0] + widths[1] + widths[2];
    int64_t rows = 0;
    for (size_t i = 0; i < index.size(); i += 2) {
        if (index[i] + index[i + 1] > int64_t(kMaxObjectNumber) + 1)
            return fail("The cross-reference stream of the PDF file names objects beyond what PDF allows.");
        rows += index[i + 1];
    }
    // Rows of zero bytes would let any count pass the size check below, so they are refused. The
    // other bound stops an inflated count before it becomes the decoding limit: a file of 1000
    // bytes may claim at most 1100000 bytes of rows.
    if (rowBytes == 0 || rows * rowBytes > fileSize_ * 1100)
        return fail("The cross-reference stream of the PDF file has more entries than the file can hold.");
    std::vector<unsigned char> data;
    // Each row may carry one more byte for its predictor.
    if (!decodeStream(xref, rows * (rowBytes + 1), data)) return false;
    // The row pointer below advances without a check of its own, so the data must cover all rows
    // here. Ten rows of 4 bytes may inflate to 50 bytes with their predictor bytes, and must leave
    // at least 40.
    if (int64_t(data.size()) < rows * rowBytes)
        return fail("The cross-reference stream of the PDF file is shorter than its entries.");
    const unsigned char* row = data.data();
    for (size_t i = 0; i < index.size(); i += 2) {
        for (int64_t k = 0; k < index[i + 1]; ++k, row += rowBytes) {
            // A missing type column means type 1, an object stored directly in the file.
            const int64_t type = widths[0] == 0 ? 1 : field(row, widths[0]);
            const int64_t second = field(row + widths[0], widths[1]);
            const int64_t third = field(row + widths[0] + widths[1], widths[2]);
            // The range check on the index pairs keeps this sum within kMaxObjectNumber, so the
            // cast loses nothing.
            const int32_t number = int32_t(index[i] + k);
            XrefEntry entry;
            if (type == 1) {
                if (second >= fileSize_ || third > 65535)
                    return fail("The cross-reference stream places object %d outside the file.", number);
                entry = XrefEntry{second, int32_t(third), true, -1, section_};
            } else if (type == 2) {
                if (second > kMaxObjectNumber || third > kMaxObjectNumber)
                    return fail("The cross-reference stream names a damaged object stream for object %d.", number);
                // The fields swap roles for type 2: the second is the object stream's number and
                // the third the index inside it, kept in offset.
                entry = XrefEntry{third, 0, true, int32_t(second), section_};
            } else if (type != 0) {
                // An unknown type makes no entry, so an older section may still supply the object.
                // The loop header moves the row pointer, so skipping keeps the rows aligned.
                continue;
            } else {
                // A free entry is stored too: it occupies the number, so that an older section
                // cannot bring a deleted object back.
                entry.section = section_;
            }
            // Newer sections were read first and win, but within a hybrid section the stream's entries replace
            // the table's free ones.
            const auto [slot, added] = table_.try_emplace(number, entry);
            if (!added && entry.inUse && !slot->second.inUse && slot->second.section == section_) slot->second = entry;
        }
    }
    return true;
}

// The decoded object stream of the number, with the offset of its first object and its object count.
const std::vector<unsigned char>* PdfContainer::objectStream(int32_t number, int64_t& first, int64_t& count) {
    const auto found = table_.find(number);
    // An object stream must itself lie directly in the file; one listed as kept inside another
    // stream is refused.
    if (found == table_.end() || !found->second.inUse || found->second.stream >= 0) {
        fail("The object stream %d of the PDF file is not in its cross-reference table.", number);
        return nullptr;
    }
    Object object;
    if (!parseObjectAt(found->second.offset, number, found->second.generation, object)) return nullptr;
    const PdfDictionary::Entry* n = object.dictionary.find("N");
    const PdfDictionary::Entry* firstEntry = object.dictionary.find("First");
    if (!n || !firstEntry || n->value.kind != PdfLexer::Integer || firstEntry->value.kind != PdfLexer::Integer ||
        n->value.integer < 0 || firstEntry->value.integer < 0) {
        fail("The object stream %d of the PDF file has no valid /N or /First.", number);
        return nullptr;
    }
    first = firstEntry->value.integer;
    count = n->value.integer;
    // The object is parsed on every call because /N and /First are needed each time, but its data
    // is inflated only once.
    auto cached = objectStreams_.find(number);
    if (cached != objectStreams_.end()) return &cached->second;
    std::vector<unsigned char> data;
    // All object streams share one budget: with 10 MiB already held, the next may decode to at
    // most 6 MiB.
    if (!decodeStream(object, kMaxObjectStreamBytes - objectStreamBytes_, data)) return nullptr;
    objectStreamBytes_ += int64_t(data.size());
    // The pointer leads into the map, whose elements stay in place when later streams are added.
    return &objectStreams_.emplace(number, std::move(data)).first->second;
}

bool PdfContainer::loadCompressedObject(const PdfReference& reference, const XrefEntry& entry, Object& out) {
    int64_t first = 0;
    int64_t count = 0;
    const std::vector<unsigned char>* data = objectStream(entry.stream, first, count);
    if (!data) return false;
    // A header pair takes at least four bytes, such as "7 0 ", and the last may lack its final
    // space, so 40 bytes of data allow a count of 11 at most.
    if (first > int64_t(data->size()) || count > int64_t(data->size()) / 4 + 1 || entry.offset >= count)
        return fail("The object stream %d of the PDF file does not hold object %d.", entry.stream, reference.number);
    // The header: pairs of object number and offset from /First, in stream order.
    PdfLexer header(data->data(), size_t(first));
    int64_t start = -1;
    // Ends are relative to /First. The last object has no successor, so it runs to the end of the
    // data.
    int64_t end = int64_t(data->size()) - first;
    // Reads one pair past the wanted one, because the next object's offset is this one's end. With
    // /First 9, header "7 0 9 25 " and 59 bytes of data, index 0 takes bytes 9 to 33 and index 1
    // takes 34 to 58.
    for (int64_t i = 0; i < count && i <= entry.offset + 1; ++i) {
        const PdfLexer::Token number = header.next();
        const PdfLexer::Token offset = header.next();
        if (number.kind != PdfLexer::Integer || offset.kind != PdfLexer::Integer || offset.integer < 0)
            return fail("The header of object stream %d of the PDF file is damaged.", entry.stream);
        if (i == entry.offset) {
            if (number.integer != reference.number)
                return fail("The object stream %d of the PDF file does not hold object %d.", entry.stream,
                            reference.number);
            start = offset.integer;
        } else if (i == entry.offset + 1) {
            end = offset.integer;
        }
    }
    if (start < 0 || start > end || first + end > int64_t(data->size()))
        return fail("The object stream %d of the PDF file places object %d outside itself.", entry.stream,
                    reference.number);
    // A fresh object drops dictionary entries of an earlier use, which PdfDictionary::read would
    // only append to.
    out = Object();
    out.number = reference.number;
    out.offset = -1;
    out.bytes.assign(data->begin() + long(first + start), data->begin() + long(first + end));
    PdfLexer lexer(out.bytes.data(), out.bytes.size());
    return readValue(lexer, out);
}
