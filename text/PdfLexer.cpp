// PdfLexer: tokens of the PDF object syntax over one block of bytes read from the file.
#include "text/PdfLexer.h"

#include <cstring>

namespace {

// The zero byte counts as white space in PDF, unlike in C's isspace, while the vertical tab does
// not.
bool isSpace(unsigned char c) {
    return c == 0 || c == 9 || c == 10 || c == 12 || c == 13 || c == 32;
}
// A delimiter ends a regular run without any space, so "/Type/Page" is two names.
bool isDelimiter(unsigned char c) {
    return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' || c == '/' ||
           c == '%';
}
bool isRegular(unsigned char c) {
    return !isSpace(c) && !isDelimiter(c);
}

// Offsets and counts of PDF files fit in ten digits; more is hostile or broken.
constexpr int kMaxDigits = 10;

} // namespace

void PdfLexer::skipSpace() {
    while (position_ < size_) {
        const unsigned char c = data_[position_];
        if (isSpace(c)) {
            ++position_;
        } else if (c == '%') {
            while (position_ < size_ && data_[position_] != '\r' && data_[position_] != '\n') ++position_;
        } else {
            break;
        }
    }
}

// Token offsets count from the start of the block, so the token stays usable after the position is
// put back.
PdfLexer::Token PdfLexer::peek() {
    const size_t saved = position_;
    Token token = next();
    position_ = saved;
    return token;
}

// The first byte after white space and comments decides the kind. Before the end of the data each
// call consumes at least one byte, errors included, so a loop over next() comes to an end; at the
// end it returns an empty token without moving.
PdfLexer::Token PdfLexer::next() {
    skipSpace();
    Token token;
    token.start = token.end = position_;
    if (position_ >= size_) return token;
    const unsigned char c = data_[position_];
    if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.') return number();
    if (c == '/') {
        ++position_;
        Token name = regular(Name);
        // The token includes the slash, and is() and text() rely on that when they skip one byte
        // of a name.
        name.start = token.start;
        return name;
    }
    if (c == '(') return literalString();
    if (c == '<') {
        if (position_ + 1 < size_ && data_[position_ + 1] == '<') {
            position_ += 2;
            token.kind = DictOpen;
            token.end = position_;
            return token;
        }
        return hexString();
    }
    if (c == '>') {
        token.kind = (position_ + 1 < size_ && data_[position_ + 1] == '>') ? DictClose : Error;
        position_ += token.kind == DictClose ? 2 : 1;
        token.end = position_;
        return token;
    }
    if (c == '[' || c == ']') {
        token.kind = c == '[' ? ArrayOpen : ArrayClose;
        token.end = ++position_;
        return token;
    }
    if (isDelimiter(c)) {
        token.kind = Error;
        token.end = ++position_;
        return token;
    }
    return regular(Keyword);
}

PdfLexer::Token PdfLexer::regular(Kind kind) {
    Token token;
    token.kind = kind;
    token.start = position_;
    while (position_ < size_ && isRegular(data_[position_])) ++position_;
    token.end = position_;
    return token;
}

// Takes the whole regular run first and then judges it: "-12" is an Integer, "3.5" a Real, "12ab"
// an Error. Digits beyond kMaxDigits are counted but not added, so the value cannot overflow
// before the run is rejected.
PdfLexer::Token PdfLexer::number() {
    Token token = regular(Integer);
    size_t i = token.start;
    bool negative = false;
    if (data_[i] == '+' || data_[i] == '-') negative = data_[i++] == '-';
    int digits = 0;
    int64_t value = 0;
    for (; i < token.end && data_[i] >= '0' && data_[i] <= '9'; ++i, ++digits)
        if (digits < kMaxDigits) value = value * 10 + (data_[i] - '0');
    if (i < token.end || digits == 0) {
        // A real, or a run of digits with letters after it: only its kind matters to this reader.
        bool real = true;
        // A regular run holds no zero byte, which strchr would otherwise match against the
        // terminator of its list.
        for (size_t k = token.start; k < token.end; ++k)
            real = real && (std::strchr("+-.0123456789", data_[k]) != nullptr);
        token.kind = real ? Real : Error;
        return token;
    }
    if (digits > kMaxDigits) {
        token.kind = Error;
        return token;
    }
    token.integer = negative ? -value : value;
    return token;
}

// Finds only the extent of the string and decodes nothing. Balanced inner parentheses belong to it
// and a backslash hides the byte after it, so "(a\)b(c))" is one token up to its last parenthesis.
PdfLexer::Token PdfLexer::literalString() {
    Token token;
    token.kind = String;
    token.start = position_++;
    int depth = 1;
    while (position_ < size_ && depth > 0) {
        const unsigned char c = data_[position_++];
        if (c == '\\')
            ++position_;
        else if (c == '(')
            ++depth;
        else if (c == ')')
            --depth;
    }
    // A backslash as the last byte moves the position one past the block, so it is pulled back to
    // the end.
    if (depth > 0 || position_ > size_) {
        position_ = size_;
        token.kind = Error;
    }
    token.end = position_;
    return token;
}

PdfLexer::Token PdfLexer::hexString() {
    Token token;
    token.kind = String;
    token.start = position_++;
    while (position_ < size_ && data_[position_] != '>') ++position_;
    if (position_ >= size_)
        token.kind = Error;
    else
        ++position_;
    token.end = position_;
    return token;
}

// The token must come from this lexer's block, since only its offsets are kept. The text for a
// name is given without the slash, and lengths are compared first so that memcmp stays inside the
// token.
bool PdfLexer::is(const Token& token, Kind kind, const char* text) const {
    if (token.kind != kind) return false;
    const size_t start = token.start + (kind == Name ? 1 : 0);
    const size_t length = std::strlen(text);
    return token.end - start == length && std::memcmp(data_ + start, text, length) == 0;
}

std::string PdfLexer::text(const Token& token) const {
    const size_t start = token.start + (token.kind == Name ? 1 : 0);
    return std::string(reinterpret_cast<const char*>(data_ + start), token.end - start);
}

// Expects the position just behind first and leaves it behind the whole value. It recurses with
// PdfDictionary::read, and the depth limit keeps deeply nested input from exhausting the stack: a
// dictionary read at depth 4 has its values checked at 5 and an inner dictionary read at 6.
bool PdfLexer::skipValue(const Token& first, int depth) {
    if (depth > kMaxDepth) return false;
    if (first.kind == DictOpen) {
        PdfDictionary inner;
        return inner.read(*this, depth + 1);
    }
    if (first.kind == ArrayOpen) {
        for (;;) {
            const Token token = next();
            if (token.kind == ArrayClose) return true;
            if (token.kind == End || token.kind == Error || !skipValue(token, depth + 1)) return false;
        }
    }
    if (first.kind == Integer) {
        // "number generation R" is one value.
        const size_t saved = position_;
        const Token generation = next();
        const Token r = next();
        // In "[12 0 5]" the third token is no R, so the lexer returns to just behind 12 and 0 is
        // read as a value of its own.
        if (!(generation.kind == Integer && is(r, Keyword, "R"))) seek(saved);
        return true;
    }
    // A closing bracket here means the value is missing, as in "/Key >>".
    return first.kind != End && first.kind != Error && first.kind != DictClose && first.kind != ArrayClose;
}

// Starts behind the opening brackets and consumes the closing ones. On failure the entries read
// before the damage stay in the list.
bool PdfDictionary::read(PdfLexer& lexer, int depth) {
    if (depth > PdfLexer::kMaxDepth) return false;
    for (;;) {
        const PdfLexer::Token key = lexer.next();
        if (key.kind == PdfLexer::DictClose) return true;
        if (key.kind != PdfLexer::Name) return false;
        Entry entry;
        entry.key = lexer.text(key);
        // Only the first token is kept. For an array or dictionary its end is where the contents
        // begin, which readIntegers and decodeStream use to read them later; valueEnd marks the
        // end of the whole value.
        entry.value = lexer.next();
        if (!lexer.skipValue(entry.value, depth + 1)) return false;
        entry.valueEnd = lexer.position();
        entries.push_back(std::move(entry));
    }
}

// The first of duplicate keys wins. The pointer is valid only until more entries are added.
const PdfDictionary::Entry* PdfDictionary::find(const char* key) const {
    for (const Entry& entry : entries)
        if (entry.key == key) return &entry;
    return nullptr;
}

// Reads "12 0 R" as number 12, generation 0. The lexer's position is the same afterwards whether
// or not it succeeds, and out is written only on success.
bool PdfReference::read(PdfLexer& lexer, const PdfLexer::Token& first, PdfReference& out) {
    // An Integer token can have ten digits and exceed 32 bits, so the range is tested before the
    // cast.
    if (first.kind != PdfLexer::Integer || first.integer < 0 || first.integer > INT32_MAX) return false;
    const size_t saved = lexer.position();
    // Starting from the token's end instead of the current position lets a value stored in a
    // dictionary be examined after the lexer has moved on.
    lexer.seek(first.end);
    const PdfLexer::Token generation = lexer.next();
    const PdfLexer::Token r = lexer.next();
    lexer.seek(saved);
    if (generation.kind != PdfLexer::Integer || generation.integer < 0 || generation.integer > 65535 ||
        !lexer.is(r, PdfLexer::Keyword, "R"))
        return false;
    out.number = int32_t(first.integer);
    out.generation = int32_t(generation.integer);
    return true;
}
