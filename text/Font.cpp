#include "text/Font.h"

#include "text/FontTrace.h"
#include "text/TrueTypeFontParser.h"
#include "text/Type1FontParser.h"

#include <cstdio>
#include <memory>

namespace orvalis {

namespace {
constexpr size_t kMaxNameLength = 255;
constexpr uint16_t kEmCode = 77;
} // namespace

void Font::Parser::reportError(const char* text)
{
    font_.status = 1;
    font_.errorText = text;
    fontTrace("%s\n", text);
}

void insertEmCode(std::vector<uint16_t>& codes)
{
    for (auto it = codes.begin(); it != codes.end(); ++it) {
        if (*it == kEmCode)
            return;
        if (*it > kEmCode) {
            codes.insert(it, kEmCode);
            return;
        }
    }
    codes.push_back(kEmCode);
}

Font::Font()
{
    glyphRecords.reserve(256);
    initSlots(256, nullptr);
}

Font::Font(bool outlinesOff, int32_t fontKind, const std::string& fontName, const std::string& fontPath,
           std::vector<uint16_t>* codes)
    : kind(fontKind)
{
    glyphRecords.reserve(256);
    if (codes) {
        for (uint16_t& code : *codes)
            if (code >= 128 && code <= 255)
                code = ansiToMacRoman[code];
        insertEmCode(*codes);
    }
    initSlots(codes ? int32_t(codes->size()) : 256, codes);
    name = fontName.substr(0, kMaxNameLength);
    path = fontPath.substr(0, kMaxNameLength);

    std::unique_ptr<Parser> parser;
    if (kind == Type1)
        parser = std::make_unique<Type1FontParser>(*this);
    else if (kind == TrueType || kind == OpenType)
        parser = std::make_unique<TrueTypeFontParser>(*this);
    else
        std::fprintf(stderr, "Unrecognized font file type: %s\n", path.c_str());
    if (parser)
        parser->parse(path, outlinesOff);
    parser.reset();
    if (!outlinesOff)
        buildOutlines();
}

Font::~Font() = default;

void Font::initSlots(int32_t count, const std::vector<uint16_t>* codes)
{
    advances.assign(size_t(count), 0.0f);
    bearings.assign(size_t(count), 0.0f);
    hasSubset = codes != nullptr;
    subset = codes ? *codes : std::vector<uint16_t>();
}

const char* Font::statusText() const
{
    if (errorText)
        return errorText;
    return status == 0 ? "Font parsed successfully." : "Error parsing font file.";
}

int32_t Font::slotOf(uint16_t code, bool mapAnsi) const
{
    if (mapAnsi && code >= 128 && code <= 255)
        code = ansiToMacRoman[code];
    if (hasSubset) {
        for (size_t slot = 0; slot < subset.size(); ++slot)
            if (subset[slot] == code)
                return int32_t(slot);
        return -1;
    }
    return code < slotCount() ? int32_t(code) : -1;
}

float Font::advanceFor(uint16_t code) const
{
    int32_t slot = slotOf(code, true);
    return slot >= 0 ? advances[size_t(slot)] : 0.0f;
}

float Font::leftBearingFor(uint16_t code) const
{
    int32_t slot = slotOf(code, true);
    return slot >= 0 ? bearings[size_t(slot)] : 0.0f;
}

void Font::includeInBox(int32_t x, int32_t y)
{
    xMin = std::min(xMin, x);
    xMax = std::max(xMax, x);
    yMin = std::min(yMin, y);
    yMax = std::max(yMax, y);
}

int Font::buildOutlines()
{
    if (status != 0)
        return -1;
    const double scale = 1.0 / double(unitsPerEm > 0 ? unitsPerEm : 2048);
    boxHeight = float((yMax - int64_t(yMin)) * scale);
    boxWidth = float((xMax - int64_t(xMin)) * scale);
    for (const GlyphRecord& record : glyphRecords) {
        int32_t slot = hasSubset ? slotOf(uint16_t(record.code), false) : record.code;
        if (hasSubset && (record.code < 0 || record.code > 0xFFFF))
            slot = -1;
        if (slot < 0 || slot >= slotCount())
            continue;
        advances[size_t(slot)] = float(record.advanceWidth * scale);
        bearings[size_t(slot)] = float(record.leftSideBearing * scale);
    }
    int32_t emSlot = hasSubset ? slotOf(kEmCode, false) : kEmCode;
    if (emSlot >= 0 && emSlot < slotCount())
        emWidth = bearings[size_t(emSlot)] + advances[size_t(emSlot)];
    glyphRecords.clear();
    glyphRecords.shrink_to_fit();
    return 0;
}

} // namespace orvalis
