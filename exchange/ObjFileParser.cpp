// The Wavefront OBJ parser: lines, tokens, elements and polygons into ObjFileData.
#include "exchange/ObjFileParser.h"

#include "exchange/ExchangeNotes.h"
#include "exchange/ObjFileData.h"
#include "foundation/BusyCursor.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// The first '/' of a corner's field, or null: fields are a few bytes long, too short for memchr to pay.
const char* findSlash(const char* begin, const char* end) {
    for (const char* p = begin; p < end; ++p)
        if (*p == '/') return p;
    return nullptr;
}

int clampToInt(long long value) {
    return value > INT_MAX ? INT_MAX : (value < INT_MIN ? INT_MIN : static_cast<int>(value));
}

// A plain decimal ("-12.375": digits, one point, no exponent) of at most 15 significant digits, read exactly:
// its digits make an integer below 2^53 and its decimals a power of ten below 10^23, both held exactly in a
// double, so their one rounded quotient is the correctly rounded value the standard reading gives. False (and
// nothing read) for anything else.
bool readPlainDecimal(const char* p, const char* end, double& value) {
    const bool negative = p < end && *p == '-';
    if (negative) ++p;
    constexpr int kExactDigits = 15;
    uint64_t digits = 0;
    int count = 0, decimals = 0;
    const char* first = p;
    for (; p < end && *p >= '0' && *p <= '9'; ++p, ++count) digits = digits * 10 + uint64_t(*p - '0');
    if (p == first) return false;
    if (p < end && *p == '.') {
        for (++p; p < end && *p >= '0' && *p <= '9'; ++p, ++count, ++decimals)
            digits = digits * 10 + uint64_t(*p - '0');
    }
    if (count > kExactDigits || (p < end && (*p == 'e' || *p == 'E'))) return false;
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const double magnitude = double(digits) / kPowers[decimals];
    value = negative ? -magnitude : magnitude;
    return true;
}

} // namespace

bool ObjFileParser::Token::is(std::string_view word) const {
    return std::string_view(begin, static_cast<size_t>(end - begin)) == word;
}

bool ObjFileParser::nextLine(Token& line) {
    while (text_ < textEnd_ && (*text_ == '\r' || *text_ == '\n')) ++text_;
    if (text_ >= textEnd_) return false;
    // Line feeds end nearly every line; a carriage return alone is looked for only before the next one.
    const char* p = static_cast<const char*>(std::memchr(text_, '\n', static_cast<size_t>(textEnd_ - text_)));
    if (p == nullptr) p = textEnd_;
    if (const void* cr = std::memchr(text_, '\r', static_cast<size_t>(p - text_))) p = static_cast<const char*>(cr);
    line = Token{text_, p};
    text_ = p;
    if (++data_.lineCount % kCursorLines == 0 && cursor_) cursor_->step();
    return true;
}

bool ObjFileParser::nextToken(const char*& cursor, const char* end, Token& token) {
    while (cursor < end && isBlank(*cursor)) ++cursor;
    if (cursor >= end) return false;
    const char* start = cursor;
    while (cursor < end && !isBlank(*cursor)) ++cursor;
    token = Token{start, cursor};
    return true;
}

void ObjFileParser::parse(const char* text, size_t size) {
    text_ = text;
    textEnd_ = text + size;
    Token line{};
    while (nextLine(line)) {
        const char* cursor = line.begin;
        Token keyword{};
        if (!nextToken(cursor, line.end, keyword)) continue;
        if (keyword.is("v") || keyword.is("vt") || keyword.is("vn")) {
            readElementLine(keyword, Token{cursor, line.end});
        } else if (keyword.is("f") || keyword.is("fo")) {
            readPolygon(0, cursor, line.end);
        } else if (keyword.is("l")) {
            readPolygon(1, cursor, line.end);
        } else if (keyword.is("p")) {
            readPolygon(2, cursor, line.end);
        } else if (keyword.is("g")) {
            Token name{};
            if (nextToken(cursor, line.end, name))
                currentGroup_ = data_.groupNamed(name.begin, static_cast<size_t>(name.end - name.begin));
        }
    }
}

double ObjFileParser::real(const Token& token) {
    const char* start = token.begin;
    // The C library's reading takes a leading plus sign; the standard one does not.
    if (start + 1 < token.end && *start == '+' && start[1] != '-' && start[1] != '+') ++start;
    double value = 0;
    if (readPlainDecimal(start, token.end, value)) return value;
    const auto result = std::from_chars(start, token.end, value, std::chars_format::general);
    const bool readable = result.ec == std::errc() && std::isfinite(value) && std::fabs(value) <= FLT_MAX;
    if (readable) return value;
    if (notes_)
        notes_->add("OBJ Import: number '%.*s' cannot be read, 0 taken",
                    clampToInt(std::min<long>(token.end - token.begin, 64)), token.begin);
    return 0;
}

void ObjFileParser::readElementLine(const Token& keyword, const Token& rest) {
    double values[3] = {0, 0, 0};
    int count = 0;
    const char* cursor = rest.begin;
    Token token{};
    while (count < 3 && nextToken(cursor, rest.end, token)) values[count++] = real(token);
    GroupedMeshData& mesh = data_.mesh;
    if (keyword.is("v")) {
        mesh.positions.emplace_back(values[0], values[1], values[2]);
    } else if (keyword.is("vt")) {
        // The third number only when the line holds it: "vt u v" is a plain 2D coordinate.
        mesh.texCoords.emplace_back(values[0], values[1], count >= 3 ? values[2] : 0.0);
    } else {
        Vector3 normal(values[0], values[1], values[2]);
        const double length = std::sqrt(normal.dot(normal));
        if (length > 0) normal = Vector3(normal.x / length, normal.y / length, normal.z / length);
        mesh.normals.push_back(normal);
        data_.hadNormals = true;
    }
}

long long ObjFileParser::referenceIndex(const Token& field, long long count) {
    const char* start = field.begin;
    if (start + 1 < field.end && *start == '+' && start[1] != '-' && start[1] != '+') ++start;
    long long n = 0;
    // Nearly every reference is a few plain digits: they are read here, as the standard reading reads the
    // digits before anything else; a sign or a run too long to be sure of its range goes to that reading.
    constexpr int kSafeDigits = 18;
    const char* digit = start;
    while (digit < field.end && digit - start < kSafeDigits && *digit >= '0' && *digit <= '9')
        n = n * 10 + (*digit++ - '0');
    const bool plain = digit > start && (digit == field.end || *digit < '0' || *digit > '9');
    if (!plain) {
        n = 0;
        const auto result = std::from_chars(start, field.end, n);
        if (result.ec == std::errc::result_out_of_range)
            n = (start < field.end && *start == '-') ? LLONG_MIN / 4 : LLONG_MAX / 4;
    }
    return n > 0 ? n - 1 : n + count;
}

void ObjFileParser::addCorner(const Token& corner) {
    GroupedMeshData& mesh = data_.mesh;
    const char* slash1 = findSlash(corner.begin, corner.end);
    const Token positionField{corner.begin, slash1 ? slash1 : corner.end};
    const long long positionCount = static_cast<long long>(mesh.positions.size());
    const long long p = referenceIndex(positionField, positionCount);
    if (p < 0 || p >= positionCount) {
        if (notes_) notes_->add("OBJ Import: vertex reference %d out of range !", clampToInt(p));
    } else {
        mesh.positionRefs.push_back(static_cast<int32_t>(p));
    }
    if (slash1 == nullptr) return;

    const char* fieldStart = slash1 + 1;
    const char* slash2 = findSlash(fieldStart, corner.end);
    const Token texField{fieldStart, slash2 ? slash2 : corner.end};
    if (!texField.empty()) {
        const long long texCount = static_cast<long long>(mesh.texCoords.size());
        const long long normalCount = static_cast<long long>(mesh.normals.size());
        const long long t = referenceIndex(texField, texCount);
        // Some writers put the normal in the second field when the file has no texture coordinates for it.
        if (t >= 0 && t < texCount)
            mesh.texCoordRefs.push_back(static_cast<int32_t>(t));
        else if (t >= texCount && t < normalCount)
            mesh.normalRefs.push_back(static_cast<int32_t>(t));
        else if (notes_)
            notes_->add("OBJ Import: texture vertex reference %d out of range !", clampToInt(t));
    }
    if (slash2 == nullptr) return;

    fieldStart = slash2 + 1;
    const char* slash3 = findSlash(fieldStart, corner.end);
    const Token normalField{fieldStart, slash3 ? slash3 : corner.end};
    const long long normalCount = static_cast<long long>(mesh.normals.size());
    const long long n = referenceIndex(normalField, normalCount);
    if (n < 0 || n >= normalCount) {
        if (notes_) notes_->add("OBJ Import: normal reference %d out of range !", clampToInt(n));
    } else {
        mesh.normalRefs.push_back(static_cast<int32_t>(n));
    }
}

void ObjFileParser::readPolygon(int kind, const char* cursor, const char* end) {
    GroupedMeshData& mesh = data_.mesh;
    MeshFace face;
    face.kind = kind;
    face.group = currentGroup_;
    face.firstPosition = static_cast<int32_t>(mesh.positionRefs.size());
    face.firstTexCoord = static_cast<int32_t>(mesh.texCoordRefs.size());
    face.firstNormal = static_cast<int32_t>(mesh.normalRefs.size());
    for (;;) {
        corners_.clear();
        Token token{};
        while (nextToken(cursor, end, token)) corners_.push_back(token);
        bool continues = false;
        if (!corners_.empty()) {
            Token& last = corners_.back();
            if (*last.begin == '\\') {
                corners_.pop_back();
                continues = true;
            } else if (last.end[-1] == '\\') {
                --last.end;
                continues = true;
            }
        }
        for (const Token& corner : corners_) addCorner(corner);
        Token line{};
        if (!continues || !nextLine(line)) break;
        cursor = line.begin;
        end = line.end;
    }
    face.positionCount = static_cast<int32_t>(mesh.positionRefs.size()) - face.firstPosition;
    face.texCoordCount = static_cast<int32_t>(mesh.texCoordRefs.size()) - face.firstTexCoord;
    face.normalCount = static_cast<int32_t>(mesh.normalRefs.size()) - face.firstNormal;
    // A polygon that names no position the file holds has nothing to keep.
    if (face.positionCount == 0) {
        mesh.texCoordRefs.resize(face.firstTexCoord);
        mesh.normalRefs.resize(face.firstNormal);
        return;
    }
    mesh.faces.push_back(face);
}
