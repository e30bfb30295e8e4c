// PdfContainer: finds the Illustrator private data of a PDF-based Illustrator file.
#include "text/PdfContainer.h"

#include "foundation/AFile.h"
#include "text/ReaderMessage.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <unordered_set>

namespace {

// Follows a PDF's structure from its end to the streams that hold the private data, and records
// where each one lies, how long it is and whether it is compressed. The cross-reference sections
// come first, from the newest to the oldest, and fill a table of object positions. Through that
// table the code walks from the catalogue to the first page and down its nested dictionaries to
// the numbered stream keys. Objects can be loaded only while the table is filled, so it is dropped
// as the last step. A failing step leaves its reason in message_ and returns false, which callers
// pass on.
constexpr int64_t kTailLength = 1024;
// A classic table entry takes 20 bytes; a shorter one is not a table entry.
constexpr int64_t kMinEntryBytes = 18;
// Sizes the read of a whole subsection: one byte above the regular 20 leaves room for slightly
// long entries.
constexpr int64_t kMaxEntryBytes = 21;
const char kPrivateKey[] = "AIPrivateData";

// False for PDF white space and delimiters, the bytes that end a word. The keyword search uses it
// to tell "xref" standing alone from the tail of "startxref".
bool isRegularByte(unsigned char c) {
    return !(c == 0 || c == 9 || c == 10 || c == 12 || c == 13 || c == 32) && !std::strchr("()<>[]{}/%", c);
}

// The offset of the last occurrence of the text in the bytes, or -1.
int64_t lastOccurrence(const std::vector<unsigned char>& bytes, const char* text) {
    const size_t length = std::strlen(text);
    if (bytes.size() < length) return -1;
    // The test decrements before the body runs, so the first place tried is size - length and the
    // last is 0. With 10 bytes and a text of 9, start begins at 2 and the body sees 1, then 0; the
    // unsigned value cannot wrap inside the body.
    for (size_t start = bytes.size() - length + 1; start-- > 0;)
        if (std::memcmp(bytes.data() + start, text, length) == 0) return int64_t(start);
    return -1;
}

} // namespace

PdfContainer::PdfContainer(AFile& file) : file_(file) {}

// Returns false in every case, so that a caller can report and leave in one statement. The new
// message replaces the one before it.
bool PdfContainer::fail(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    message_ = formatReaderMessage(format, arguments);
    va_end(arguments);
    return false;
}

bool PdfContainer::readBlock(int64_t offset, int64_t length, std::vector<unsigned char>& out) {
    out.clear();
    if (offset < 0 || offset > fileSize_) return false;
    // A request past the end is shortened, not refused: in a file of 1000 bytes, 4096 bytes from
    // offset 900 give 100. Callers must therefore go by the size of out. An offset equal to the
    // file size gives an empty block and still succeeds.
    length = std::min(length, fileSize_ - offset);
    out.resize(size_t(length));
    if (length == 0) return true;
    if (file_.seekFromBase(int(offset)) != 0) return false;
    return file_.read(out.data(), int(length)) == int(length);
}

bool PdfContainer::locate() {
    // Everything from an earlier run is cleared first, so locate can be called again on the same
    // object. The empty message matters further down, where it tells a missing key from a failed
    // load.
    message_.clear();
    streams_.clear();
    table_.clear();
    objectStreams_.clear();
    objectStreamBytes_ = 0;
    haveRoot_ = false;
    section_ = 0;
    fileSize_ = file_.size();
    if (fileSize_ <= 0) return fail("The PDF file is empty or cannot be read.");

    int64_t section = 0;
    if (!findStartXref(section)) return false;
    std::unordered_set<int64_t> visited;
    while (section >= 0) {
        // Each section names the next older one by its offset. An offset seen before means the
        // chain would never end.
        if (!visited.insert(section).second)
            return fail("The cross-reference tables of the PDF file refer to each other in a loop.");
        if (int(visited.size()) > kMaxSections)
            return fail("The PDF file has more than %d cross-reference tables.", kMaxSections);
        // Stays -1 when the section names no older one, and that ends the loop.
        int64_t previous = -1;
        ++section_;
        if (!readXrefSection(section, previous)) return false;
        section = previous;
    }
    if (!haveRoot_) return fail("The PDF file's trailer names no catalogue (/Root).");

    Object page;
    Object pieces;
    Object illustrator;
    Object privateData;
    if (!findPage(page)) return false;
    // A missing key leaves message_ empty and gets the general message here. When the key exists
    // but cannot be followed, the more exact message already set is kept.
    if (!page.dictionary.find("PieceInfo") || !resolveDictionary(page, "PieceInfo", pieces) ||
        !pieces.dictionary.find("Illustrator") || !resolveDictionary(pieces, "Illustrator", illustrator))
        return message_.empty() ? fail("The PDF file holds no Illustrator data (no /Illustrator piece).") : false;
    if (!illustrator.dictionary.find("Private") || !resolveDictionary(illustrator, "Private", privateData))
        return message_.empty() ? fail("The PDF file holds no Illustrator private data.") : false;
    if (!collectPrivateKeys(privateData)) return false;
    // Has to come before the table is cleared, since describing a stream loads its object and
    // perhaps a separate length object.
    for (AIPrivateStream& stream : streams_)
        if (!describeStream(stream)) return false;
    table_.clear();
    objectStreams_.clear();
    return true;
}

bool PdfContainer::findStartXref(int64_t& offset) {
    std::vector<unsigned char> tail;
    const int64_t start = std::max<int64_t>(0, fileSize_ - kTailLength);
    if (!readBlock(start, fileSize_ - start, tail)) return fail("The end of the PDF file cannot be read.");
    // Each incremental update appends its own "startxref", so the last one belongs to the newest
    // state of the file.
    const int64_t at = lastOccurrence(tail, "startxref");
    if (at < 0) return fail("The PDF file has no \"startxref\" at its end.");
    PdfLexer lexer(tail.data(), tail.size());
    // 9 is the length of "startxref"; the offset is the next token after it.
    lexer.seek(size_t(at) + 9);
    const PdfLexer::Token value = lexer.next();
    if (value.kind != PdfLexer::Integer || value.integer < 0 || value.integer >= fileSize_)
        return fail("The PDF file's \"startxref\" offset is missing or lies outside the file.");
    offset = value.integer;
    return true;
}

// The table starts with "xref" at the offset; some writers count the offset a little too far, so the keyword
// is also looked for up to 64 bytes before it.
bool PdfContainer::findXrefKeyword(int64_t offset, int64_t& tableStart, bool& isStream) {
    isStream = false;
    const int64_t from = std::max<int64_t>(0, offset - 64);
    std::vector<unsigned char> block;
    // Covers up to 64 bytes before the offset and 4096 from it on, enough to look back for the
    // keyword and to recognise a cross-reference stream.
    if (!readBlock(from, offset - from + 4096, block))
        return fail("The cross-reference table at offset %lld cannot be read.", (long long)offset);
    auto keywordAt = [&](size_t i) {
        return i + 4 <= block.size() && std::memcmp(block.data() + i, "xref", 4) == 0 &&
               (i == 0 || !isRegularByte(block[i - 1])) && (i + 4 == block.size() || !isRegularByte(block[i + 4]));
    };
    // Where the given offset falls in the block: 64, or less when the offset itself is below 64.
    const size_t exact = size_t(offset - from);
    for (size_t i = exact; i <= exact + 1 && i < block.size(); ++i)
        if (keywordAt(i)) return tableStart = from + int64_t(i) + 4, true;
    // For an offset of 5000 with the keyword at 4990, from is 4936 and exact is 64. The match
    // comes at i = 54, and tableStart becomes 4936 + 54 + 4 = 4994, just behind the keyword.
    for (size_t i = 0; i < exact + 5 && i < block.size(); ++i)
        if (keywordAt(i)) return tableStart = from + int64_t(i) + 4, true;

    // Not a table: say what stands there instead.
    PdfLexer lexer(block.data(), block.size());
    lexer.seek(exact);
    const PdfLexer::Token number = lexer.next();
    const PdfLexer::Token generation = lexer.next();
    const PdfLexer::Token obj = lexer.next();
    // A cross-reference stream is an ordinary object, "12 0 obj << ... >>", with /Type /XRef in
    // its dictionary. The last call consumes the "<<", after which the dictionary is read.
    if (number.kind == PdfLexer::Integer && generation.kind == PdfLexer::Integer &&
        lexer.is(obj, PdfLexer::Keyword, "obj") && lexer.next().kind == PdfLexer::DictOpen) {
        PdfDictionary dictionary;
        const PdfDictionary::Entry* type = dictionary.read(lexer) ? dictionary.find("Type") : nullptr;
        if (type && lexer.is(type->value, PdfLexer::Name, "XRef")) return isStream = true;
    }
    return fail("There is no cross-reference table at offset %lld of the PDF file.", (long long)offset);
}

bool PdfContainer::readXrefSection(int64_t offset, int64_t& previous) {
    int64_t position = 0;
    bool isStream = false;
    if (!findXrefKeyword(offset, position, isStream)) return false;
    if (isStream) return readXrefStream(offset, previous);
    // Each round handles one subsection or the trailer, which ends the loop. readSubsection moves
    // position past its header and entries, so every round starts further on; at the end of the
    // file the missing numbers make it fail.
    for (;;) {
        std::vector<unsigned char> block;
        if (!readBlock(position, kObjectWindow, block))
            return fail("The cross-reference table at offset %lld cannot be read.", (long long)position);
        PdfLexer lexer(block.data(), block.size());
        const PdfLexer::Token first = lexer.next();
        if (lexer.is(first, PdfLexer::Keyword, "trailer")) return readTrailer(lexer, previous);
        const PdfLexer::Token count = lexer.next();
        if (first.kind != PdfLexer::Integer || count.kind != PdfLexer::Integer)
            return fail("A cross-reference subsection at offset %lld has no object range.", (long long)position);
        // The last object is first + count - 1, hence the + 1 on the limit: "0 6" names objects 0
        // to 5.
        if (first.integer < 0 || count.integer < 0 || first.integer + count.integer > int64_t(kMaxObjectNumber) + 1)
            return fail("A cross-reference subsection names objects %lld to %lld, beyond what PDF allows.",
                        (long long)first.integer, (long long)(first.integer + count.integer));
        // Checked before any memory is taken for the entries. A claim of 1000 entries needs at
        // least 18000 bytes after position.
        if (count.integer * kMinEntryBytes > fileSize_ - position)
            return fail("A cross-reference subsection of %lld entries is longer than the file.",
                        (long long)count.integer);
        if (!readSubsection(position, first.integer, count.integer, lexer.position())) return false;
    }
}

bool PdfContainer::readSubsection(int64_t& position, int64_t first, int64_t count, size_t headerEnd) {
    std::vector<unsigned char> block;
    // The block starts at the same position as the caller's, so headerEnd, measured there, is
    // valid here too.
    if (!readBlock(position, int64_t(headerEnd) + count * kMaxEntryBytes + 64, block))
        return fail("The cross-reference table at offset %lld cannot be read.", (long long)position);
    PdfLexer lexer(block.data(), block.size());
    lexer.seek(headerEnd);
    for (int64_t i = 0; i < count; ++i) {
        const PdfLexer::Token offset = lexer.next();
        const PdfLexer::Token generation = lexer.next();
        const PdfLexer::Token type = lexer.next();
        // Free entries go into the table as well. An object deleted by a newer update thus hides
        // the older entry that still places it in the file.
        const bool inUse = lexer.is(type, PdfLexer::Keyword, "n");
        if (offset.kind != PdfLexer::Integer || generation.kind != PdfLexer::Integer || offset.integer < 0 ||
            generation.integer < 0 || generation.integer > 65535 || !(inUse || lexer.is(type, PdfLexer::Keyword, "f")))
            return fail("Entry %lld of a cross-reference subsection is damaged.", (long long)(first + i));
        // Applies to entries in use only: in a free entry the first number is the next free
        // object, not an offset.
        if (inUse && offset.integer >= fileSize_)
            return fail("The cross-reference table places object %lld outside the file.", (long long)(first + i));
        // Tables are read from the newest update back, so an entry already present is newer.
        table_.try_emplace(int32_t(first + i),
                           XrefEntry{offset.integer, int32_t(generation.integer), inUse, -1, section_});
    }
    // The lexer counts from the start of the block, which lies at position, so the sum is the file
    // offset behind the last entry.
    position += int64_t(lexer.position());
    return true;
}

bool PdfContainer::readTrailer(PdfLexer& lexer, int64_t& previous) {
    PdfDictionary trailer;
    if (lexer.next().kind != PdfLexer::DictOpen || !trailer.read(lexer))
        return fail("The trailer of the PDF file is damaged.");
    // A hybrid file keeps the objects that older readers need not see in a cross-reference stream beside the
    // table; its entries belong to this section.
    if (const PdfDictionary::Entry* stream = trailer.find("XRefStm")) {
        if (stream->value.kind != PdfLexer::Integer || stream->value.integer < 0 || stream->value.integer >= fileSize_)
            return fail("The trailer's /XRefStm offset lies outside the file.");
        // The stream's own link to an older section is dropped, and the root is put back
        // afterwards. The trailer alone decides both, so the chain goes on from its /Prev.
        int64_t ignored = -1;
        const PdfReference root = root_;
        const bool haveRoot = haveRoot_;
        if (!readXrefStream(stream->value.integer, ignored)) return false;
        root_ = root;
        haveRoot_ = haveRoot;
    }
    return readTrailerEntries(trailer, lexer, previous);
}

bool PdfContainer::readTrailerEntries(const PdfDictionary& trailer, PdfLexer& lexer, int64_t& previous) {
    // Sections arrive newest first, so the first root that can be read stays. If the entry is not
    // a reference, haveRoot_ remains false and an older trailer can still supply one.
    if (const PdfDictionary::Entry* root = trailer.find("Root"); root && !haveRoot_)
        haveRoot_ = PdfReference::read(lexer, root->value, root_);
    if (const PdfDictionary::Entry* prev = trailer.find("Prev")) {
        if (prev->value.kind != PdfLexer::Integer || prev->value.integer < 0 || prev->value.integer >= fileSize_)
            return fail("The trailer's /Prev offset lies outside the file.");
        // Without /Prev this is skipped, and the caller's -1 marks the oldest section.
        previous = prev->value.integer;
    }
    return true;
}

bool PdfContainer::loadObject(const PdfReference& reference, Object& out) {
    const auto found = table_.find(reference.number);
    // The generation has to match too: a reference "12 0 R" fails when the table holds object 12
    // with generation 1, because the number was reused for something else.
    if (found == table_.end() || !found->second.inUse || found->second.generation != reference.generation)
        return fail("Object %d %d of the PDF file is not in its cross-reference table.", reference.number,
                    reference.generation);
    // A stream number of 0 or more marks an object packed inside an object stream; entries from
    // classic tables carry -1 and are parsed at their offset.
    if (found->second.stream >= 0) return loadCompressedObject(reference, found->second, out);
    return parseObjectAt(found->second.offset, reference.number, reference.generation, out);
}

// "number generation obj value" at the offset; a number of -1 takes whatever object stands there.
bool PdfContainer::parseObjectAt(int64_t offset, int32_t number, int32_t generation, Object& out) {
    // Starts from an empty object, so no dictionary or bytes of an earlier load remain in out.
    out = Object();
    out.offset = offset;
    if (!readBlock(out.offset, kObjectWindow, out.bytes))
        return fail("The object at offset %lld of the PDF file cannot be read.", (long long)offset);
    PdfLexer lexer(out.bytes.data(), out.bytes.size());
    const PdfLexer::Token numberToken = lexer.next();
    const PdfLexer::Token generationToken = lexer.next();
    const PdfLexer::Token obj = lexer.next();
    // The header in the file has to agree with the table, which catches offsets that point at
    // another object. With number -1 that comparison is skipped, but the "number generation obj"
    // form is still required.
    if (numberToken.kind != PdfLexer::Integer || generationToken.kind != PdfLexer::Integer ||
        (number >= 0 && (numberToken.integer != number || generationToken.integer != generation)) ||
        numberToken.integer < 0 || numberToken.integer > kMaxObjectNumber || !lexer.is(obj, PdfLexer::Keyword, "obj"))
        return fail("The cross-reference table does not point at object %d of the PDF file.", number);
    out.number = int32_t(numberToken.integer);
    return readValue(lexer, out);
}

// The object's value from the lexer's position, its dictionary parsed when it is one.
bool PdfContainer::readValue(PdfLexer& lexer, Object& out) {
    out.value = lexer.next();
    if (out.value.kind == PdfLexer::DictOpen && !out.dictionary.read(lexer))
        return fail("The dictionary of object %d of the PDF file is damaged or too long.", out.number);
    if (out.value.kind == PdfLexer::End || out.value.kind == PdfLexer::Error)
        return fail("Object %d of the PDF file is damaged.", out.number);
    // For a dictionary this is the place behind its ">>", where the "stream" keyword follows if
    // the object is a stream.
    out.afterValue = lexer.position();
    return true;
}

// A dictionary entry's value, direct or by reference, as an object of its own.
bool PdfContainer::resolveDictionary(const Object& parent, const char* key, Object& out) {
    const PdfDictionary::Entry* entry = parent.dictionary.find(key);
    // A missing key returns false without a message, so the caller can choose the wording.
    if (!entry) return false;
    // The entry's tokens are positions in the parent's bytes, so the lexer must run over those
    // same bytes.
    PdfLexer lexer(parent.bytes.data(), parent.bytes.size());
    PdfReference reference;
    if (PdfReference::read(lexer, entry->value, reference)) {
        if (!loadObject(reference, out)) return false;
    } else if (entry->value.kind == PdfLexer::DictOpen) {
        out = Object();
        out.number = parent.number;
        out.offset = -1; // a direct dictionary is never a stream
        // Copies just the dictionary's own bytes and parses them again below. The token positions
        // in out then refer to out.bytes, and out does not depend on the parent.
        out.bytes.assign(parent.bytes.begin() + long(entry->value.start), parent.bytes.begin() + long(entry->valueEnd));
        PdfLexer inner(out.bytes.data(), out.bytes.size());
        out.value = inner.next();
        if (!out.dictionary.read(inner)) return fail("The /%s dictionary of the PDF file is damaged.", key);
        out.afterValue = inner.position();
    } else {
        return fail("The /%s entry of the PDF file is neither a dictionary nor a reference to one.", key);
    }
    if (out.value.kind != PdfLexer::DictOpen)
        return fail("The /%s entry of the PDF file does not lead to a dictionary.", key);
    return true;
}

// The first page: down the page tree through the first kid of each node.
bool PdfContainer::findPage(Object& page) {
    Object catalogue;
    if (!loadObject(root_, catalogue)) return false;
    if (catalogue.value.kind != PdfLexer::DictOpen || !resolveDictionary(catalogue, "Pages", page))
        return message_.empty() ? fail("The PDF file's catalogue has no page tree.") : false;
    // A node with /Kids is a branch, and the first one without is the page. The depth limit also
    // ends a tree whose kids lead back to a parent.
    for (int depth = 0; page.dictionary.find("Kids"); ++depth) {
        if (depth >= PdfLexer::kMaxDepth)
            return fail("The page tree of the PDF file is deeper than %d levels.", PdfLexer::kMaxDepth);
        const PdfDictionary::Entry* kids = page.dictionary.find("Kids");
        PdfLexer lexer(page.bytes.data(), page.bytes.size());
        PdfReference first;
        // Moves behind the "[", so the next tokens are the first kid's reference. An empty array
        // has none and is refused below.
        lexer.seek(kids->value.end);
        if (kids->value.kind != PdfLexer::ArrayOpen || !PdfReference::read(lexer, lexer.next(), first))
            return fail("The page tree of the PDF file has no first page.");
        Object kid;
        if (!loadObject(first, kid)) return false;
        if (kid.value.kind != PdfLexer::DictOpen) return fail("The first page of the PDF file is not a dictionary.");
        page = std::move(kid);
    }
    return true;
}

// "/AIPrivateData1 12 0 R /AIPrivateData2 13 0 R ...": the streams, ordered by the number in their keys.
bool PdfContainer::collectPrivateKeys(const Object& privateDictionary) {
    std::vector<std::pair<int64_t, AIPrivateStream>> keyed;
    PdfLexer lexer(privateDictionary.bytes.data(), privateDictionary.bytes.size());
    // 13, the length of the key without its terminating zero.
    const size_t prefix = sizeof kPrivateKey - 1;
    for (const PdfDictionary::Entry& entry : privateDictionary.dictionary.entries) {
        if (entry.key.compare(0, prefix, kPrivateKey) != 0) continue;
        const std::string digits = entry.key.substr(prefix);
        // Keys with anything but digits after the prefix are passed over. With at most 9 digits
        // the conversion to a number cannot overflow.
        if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        PdfReference reference;
        if (!PdfReference::read(lexer, entry.value, reference))
            return fail("The private data key /%s of the PDF file is not a reference to a stream.", entry.key.c_str());
        AIPrivateStream stream;
        stream.objectNumber = reference.number;
        stream.generation = reference.generation;
        keyed.emplace_back(std::stoll(digits), stream);
    }
    if (keyed.empty()) return fail("The PDF file's Illustrator dictionary holds no /AIPrivateData streams.");
    // Sorts by value, not by text: key 10 comes after key 2, although "10" sorts before "2" as
    // text. Keys of equal value, such as 1 and 01, keep the order of the dictionary.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // A stream named twice would let a small file inflate its data over and over.
    std::unordered_set<int32_t> named;
    for (const auto& item : keyed) {
        // Compares object numbers alone, so a different generation does not make a second mention
        // acceptable.
        if (!named.insert(item.second.objectNumber).second)
            return fail("Two private data keys of the PDF file name the same stream, object %d.",
                        item.second.objectNumber);
        streams_.push_back(item.second);
    }
    return true;
}

bool PdfContainer::streamLength(const Object& object, int64_t& length) {
    const PdfDictionary::Entry* entry = object.dictionary.find("Length");
    if (!entry) return fail("Stream %d of the PDF file has no /Length.", object.number);
    PdfLexer lexer(object.bytes.data(), object.bytes.size());
    PdfReference reference;
    // The length may stand in an object of its own, as a writer often knows it only after the data
    // is written. Its range is not checked here but by the caller.
    if (PdfReference::read(lexer, entry->value, reference)) {
        Object lengthObject;
        if (!loadObject(reference, lengthObject)) return false;
        length = lengthObject.value.integer;
        if (lengthObject.value.kind != PdfLexer::Integer)
            return fail("The length object %d of the PDF file holds no integer.", reference.number);
    } else if (entry->value.kind == PdfLexer::Integer) {
        length = entry->value.integer;
    } else {
        return fail("The /Length of stream %d of the PDF file is not an integer.", object.number);
    }
    return true;
}

// Where a stream object's data starts in its bytes: after the end of the "stream" line (CR LF or LF); 0 when
// the object is no stream.
size_t PdfContainer::streamDataStart(const Object& object) {
    PdfLexer lexer(object.bytes.data(), object.bytes.size());
    lexer.seek(object.afterValue);
    // 0 can serve as "no stream" because real data has at least the dictionary and the keyword
    // before it.
    if (object.value.kind != PdfLexer::DictOpen || !lexer.is(lexer.next(), PdfLexer::Keyword, "stream")) return 0;
    size_t data = lexer.position();
    // With the keyword ending at 120 and CR LF behind it, the data starts at 122; with LF alone,
    // at 121.
    if (data < object.bytes.size() && object.bytes[data] == '\r') ++data;
    if (data < object.bytes.size() && object.bytes[data] == '\n') ++data;
    return data;
}

bool PdfContainer::describeStream(AIPrivateStream& stream) {
    Object object;
    if (!loadObject(PdfReference{stream.objectNumber, stream.generation}, object)) return false;
    PdfLexer lexer(object.bytes.data(), object.bytes.size());
    const size_t data = streamDataStart(object);
    if (data == 0 || object.offset < 0)
        return fail("Private data object %d of the PDF file is not a stream.", object.number);
    // object.bytes begins at object.offset in the file, so an object at 2000 whose data starts at
    // 122 gives 2122.
    stream.offset = object.offset + int64_t(data);

    if (!streamLength(object, stream.length)) return false;
    // Compares with the bytes left behind the offset instead of adding offset and length, a sum
    // that a huge claimed length could overflow.
    if (stream.length < 0 || stream.length > fileSize_ - stream.offset)
        return fail("Private data stream %d of the PDF file claims %lld bytes, more than the file holds.",
                    object.number, (long long)stream.length);

    stream.compressed = false;
    if (const PdfDictionary::Entry* filter = object.dictionary.find("Filter")) {
        PdfLexer::Token name = filter->value;
        // An array is accepted when it holds a single filter: in "[/FlateDecode]" the token after
        // the name must be the closing bracket.
        if (name.kind == PdfLexer::ArrayOpen) {
            lexer.seek(name.end);
            name = lexer.next();
            if (lexer.next().kind != PdfLexer::ArrayClose)
                return fail("Private data stream %d of the PDF file has several filters, which this reader does "
                            "not read.",
                            object.number);
        }
        if (!lexer.is(name, PdfLexer::Name, "FlateDecode"))
            return fail("Private data stream %d of the PDF file uses a filter other than /FlateDecode, which this "
                        "reader does not read.",
                        object.number);
        // Decoding parameters can name a predictor, which would need a further step after
        // inflating, so only a missing entry or a plain null passes.
        if (const PdfDictionary::Entry* parameters = object.dictionary.find("DecodeParms");
            parameters && !lexer.is(parameters->value, PdfLexer::Keyword, "null"))
            return fail("Private data stream %d of the PDF file has decoding parameters, which this reader does "
                        "not read.",
                        object.number);
        stream.compressed = true;
    }
    return true;
}
