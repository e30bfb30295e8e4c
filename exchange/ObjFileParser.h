#pragma once
// Reads Wavefront OBJ text into ObjFileData. A carriage return or a line feed ends a line, however long the
// line; a last line without a line end is read. Lines are split into tokens at blanks and tabs; the first token
// is the keyword:
//   v, vt, vn   a position, texture coordinate or normal (missing numbers 0; "vt" reads a third number only
//               when the line has one; normals are scaled to unit length);
//   f, fo, l, p a face, line or point set of the current group; corners are position[/texture[/normal]],
//               1-based or negative (relative to the elements read so far); a last token that begins with a
//               backslash, or a number ended by one, continues the polygon on the next line;
//   g name      makes the named group current (appended when new).
// Everything else is passed over. A reference outside the elements read is noted and leaves its corner
// without that element; a number that cannot be read counts as 0.

#include <cstddef>
#include <string_view>

#include <vector>

class BusyCursor;
class ExchangeNotes;
struct ObjFileData;

class ObjFileParser {
public:
    // The cursor, when given, steps every kCursorLines lines.
    static constexpr int kCursorLines = 2000;

    ObjFileParser(ObjFileData& data, ExchangeNotes* notes, BusyCursor* cursor = nullptr)
        : data_(data), notes_(notes), cursor_(cursor) {}

    void parse(const char* text, size_t size);

private:
    struct Token {
        const char* begin;
        const char* end;
        bool empty() const { return begin == end; }
        bool is(std::string_view word) const;
    };
    // The next line of the text, without its line end; false at the end of the text.
    bool nextLine(Token& line);
    static bool nextToken(const char*& cursor, const char* end, Token& token);

    void readElementLine(const Token& keyword, const Token& rest);
    void readPolygon(int kind, const char* cursor, const char* end);
    void addCorner(const Token& corner);
    double real(const Token& token);
    // The index an OBJ reference names among `count` elements (n > 0: n - 1; otherwise n + count).
    static long long referenceIndex(const Token& field, long long count);

    ObjFileData& data_;
    ExchangeNotes* notes_;
    BusyCursor* cursor_;
    std::vector<Token> corners_;
    const char* text_ = nullptr;
    const char* textEnd_ = nullptr;
    int currentGroup_ = 0;
};
