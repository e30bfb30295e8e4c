#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Tokens of the PDF object syntax over one block of bytes read from the file. Every read stays inside the
// block, integers are read with a digit limit, and nesting is bounded, so a hostile file can neither overrun
// the block nor recurse without end.
class PdfLexer {
public:
    enum Kind { End, Integer, Real, Name, Keyword, String, DictOpen, DictClose, ArrayOpen, ArrayClose, Error };

    struct Token {
        Kind kind = End;
        int64_t integer = 0;
        size_t start = 0; // first byte of the token
        size_t end = 0;   // one past its last byte
    };

    PdfLexer(const unsigned char* data, size_t size) : data_(data), size_(size) {}

    Token next();
    Token peek();
    size_t position() const { return position_; }
    void seek(size_t position) { position_ = position < size_ ? position : size_; }
    void skipSpace();
    // Whether the token is the keyword or name (without its '/') given.
    bool is(const Token& token, Kind kind, const char* text) const;
    std::string text(const Token& token) const;
    // Skips one whole value (a dictionary or array with everything inside it); false on malformed input.
    bool skipValue(const Token& first, int depth = 0);
    const unsigned char* data() const { return data_; }
    size_t size() const { return size_; }

    static constexpr int kMaxDepth = 32;

private:
    Token number();
    Token literalString();
    Token hexString();
    Token regular(Kind kind);

    const unsigned char* data_;
    size_t size_;
    size_t position_ = 0;
};

// A dictionary's entries as spans of the lexer's block: the key without its '/', the value's first token.
struct PdfDictionary {
    struct Entry {
        std::string key;
        PdfLexer::Token value;
        size_t valueEnd = 0;
    };
    std::vector<Entry> entries;

    // Reads the entries after a "<<" already taken, up to and including the ">>".
    bool read(PdfLexer& lexer, int depth = 0);
    const Entry* find(const char* key) const;
};

// An indirect reference "number generation R" read from the lexer at a value's first token.
struct PdfReference {
    int32_t number = 0;
    int32_t generation = 0;
    static bool read(PdfLexer& lexer, const PdfLexer::Token& first, PdfReference& out);
};
