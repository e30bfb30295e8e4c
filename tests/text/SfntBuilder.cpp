// SfntBuilder: builds small sfnt font files in memory for the reader tests.
#include "SfntBuilder.h"

#include <algorithm>

// Keeps the low 8 bits only. Like the other writers it returns the object itself, so fields can be
// chained in file order.
Bytes16& Bytes16::u8(int value) {
    bytes.push_back(uint8_t(value));
    return *this;
}

// Writes the high byte first, as sfnt files require. Negative values come out in two's complement:
// -2 becomes FF FE.
Bytes16& Bytes16::u16(int value) {
    bytes.push_back(uint8_t((value >> 8) & 0xFF));
    bytes.push_back(uint8_t(value & 0xFF));
    return *this;
}

Bytes16& Bytes16::u32(uint32_t value) {
    u16(int(value >> 16));
    return u16(int(value & 0xFFFF));
}

Bytes16& Bytes16::append(const Bytes& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
    return *this;
}

// Table offsets in an sfnt count from the start of the file, so base must be where this font will
// lie: 0 alone, or its place in a collection. Checksums and the search fields of the header are
// left zero.
Bytes SfntBuilder::build(uint32_t base) const {
    Bytes16 out;
    out.u32(0x00010000).u16(int(tables_.size())).u16(0).u16(0).u16(0);
    // With two tables and base 0 the first lies at 12 + 32 = 44. If it has 5 bytes, its record
    // says 5, but padding to 8 puts the second at 52.
    uint32_t offset = base + uint32_t(12 + 16 * tables_.size());
    Bytes body;
    for (const auto& [tag, table] : tables_) {
        // Tags need exactly four characters, or the records would not be the 16 bytes counted
        // above.
        for (char c : tag) out.u8(c);
        out.u32(0).u32(offset + uint32_t(body.size())).u32(uint32_t(table.size()));
        body.insert(body.end(), table.begin(), table.end());
        while (body.size() % 4) body.push_back(0);
    }
    return out.append(body).bytes;
}

Bytes SfntBuilder::collection(const std::vector<SfntBuilder>& faces) {
    Bytes16 out;
    out.u8('t').u8('t').u8('c').u8('f').u32(0x00010000).u32(uint32_t(faces.size()));
    // The first face follows the 12-byte header and one 4-byte offset per face: two faces put it
    // at 20.
    uint32_t at = uint32_t(12 + 4 * faces.size());
    std::vector<Bytes> bodies;
    for (const SfntBuilder& face : faces) {
        out.u32(at);
        bodies.push_back(face.build(at));
        at += uint32_t(bodies.back().size());
    }
    for (const Bytes& body : bodies) out.append(body);
    return out.bytes;
}

SfntBuilder SfntBuilder::withGlyphs(const std::vector<Bytes>& glyphs, const std::vector<std::pair<int, int>>& metrics,
                                    const Bytes& cmap, int unitsPerEm) {
    SfntBuilder font;
    Bytes16 glyf;
    Bytes16 loca;
    for (const Bytes& glyph : glyphs) {
        // An empty glyph adds nothing to glyf, so its offset equals the next one, which marks a
        // glyph without outline. The extra entry after the loop gives the last glyph its end.
        loca.u32(uint32_t(glyf.bytes.size()));
        glyf.append(glyph);
    }
    loca.u32(uint32_t(glyf.bytes.size()));
    Bytes16 head;
    head.u32(0x00010000).u32(0).u32(0).u32(0x5F0F3CF5).u16(0).u16(unitsPerEm);
    head.u32(0).u32(0).u32(0).u32(0);
    head.u16(0).u16(0).u16(1000).u16(1000);
    // The 1 selects 32-bit loca offsets and must agree with the u32 entries written above.
    head.u16(0).u16(0).u16(2).u16(1).u16(0);
    Bytes16 hhea;
    hhea.u32(0x00010000);
    for (int i = 0; i < 7; ++i) hhea.u16(0);
    for (int i = 0; i < 8; ++i) hhea.u16(0);
    hhea.u16(int(metrics.size()));
    Bytes16 hmtx;
    for (const auto& [advance, bearing] : metrics) hmtx.u16(advance).u16(bearing);
    Bytes16 maxp;
    maxp.u32(0x00005000).u16(int(glyphs.size()));
    Bytes16 name;
    name.u16(0).u16(0).u16(6);
    font.set("cmap", cmap);
    font.set("glyf", glyf.bytes);
    font.set("head", head.bytes);
    font.set("hhea", hhea.bytes);
    font.set("hmtx", hmtx.bytes);
    font.set("loca", loca.bytes);
    font.set("maxp", maxp.bytes);
    font.set("name", name.bytes);
    return font;
}

Bytes simpleGlyph(const std::vector<std::vector<TestPoint>>& contours) {
    // Starts inverted so that the first point sets all four sides.
    int box[4] = {32767, 32767, -32768, -32768};
    for (const auto& contour : contours)
        for (const TestPoint& p : contour) {
            box[0] = std::min(box[0], p.x);
            box[1] = std::min(box[1], p.y);
            box[2] = std::max(box[2], p.x);
            box[3] = std::max(box[3], p.y);
        }
    Bytes16 out;
    out.u16(int(contours.size())).u16(box[0]).u16(box[1]).u16(box[2]).u16(box[3]);
    // End points are inclusive indices over the whole glyph: contours of 3 and 4 points give 2 and
    // 6.
    int end = -1;
    for (const auto& contour : contours) {
        end += int(contour.size());
        out.u16(end);
    }
    out.u16(0);
    // Only the on-curve bit is set, so there is one flag per point and each coordinate is a 16-bit
    // difference.
    for (const auto& contour : contours)
        for (const TestPoint& p : contour) out.u8(p.on ? 1 : 0);
    // Not reset between contours, since differences run on through the glyph: x values 100, 50 are
    // stored as 100, -50.
    int x = 0;
    for (const auto& contour : contours)
        for (const TestPoint& p : contour) {
            out.u16(p.x - x);
            x = p.x;
        }
    int y = 0;
    for (const auto& contour : contours)
        for (const TestPoint& p : contour) {
            out.u16(p.y - y);
            y = p.y;
        }
    return out.bytes;
}

Bytes compositeGlyph(const std::vector<TestComponent>& components, int xMin) {
    Bytes16 out;
    out.u16(0xFFFF).u16(xMin).u16(0).u16(0).u16(0);
    for (size_t i = 0; i < components.size(); ++i) {
        const TestComponent& c = components[i];
        // Bit 1 announces 16-bit arguments and 32 a further component: two components with flags 2
        // get 35 and 3. The caller's flags must match the number of scale values.
        int flags = c.flags | 1 | (i + 1 < components.size() ? 32 : 0);
        out.u16(flags).u16(c.glyph).u16(c.argument1).u16(c.argument2);
        for (int s : c.scale) out.u16(s);
    }
    return out.bytes;
}

Bytes cmapTable(const std::vector<std::pair<std::pair<int, int>, Bytes>>& records) {
    Bytes16 out;
    out.u16(0).u16(int(records.size()));
    // Subtable offsets count from the start of the cmap table; two records put the first at 20.
    uint32_t offset = uint32_t(4 + 8 * records.size());
    for (const auto& [ids, table] : records) {
        out.u16(ids.first).u16(ids.second).u32(offset);
        offset += uint32_t(table.size());
    }
    for (const auto& record : records) out.append(record.second);
    return out.bytes;
}

Bytes cmapFormat0(const std::map<int, int>& glyphs) {
    Bytes16 out;
    out.u16(0).u16(262).u16(0);
    for (int code = 0; code < 256; ++code) out.u8(glyphs.count(code) ? glyphs.at(code) : 0);
    return out.bytes;
}

// Gives each code a segment of its own, in the ascending order the map supplies. The keys must not
// include 0xFFFF, which is added as the closing segment.
Bytes cmapFormat4(const std::map<int, int>& glyphs) {
    std::vector<int> codes;
    for (const auto& entry : glyphs) codes.push_back(entry.first);
    codes.push_back(0xFFFF);
    int segments = int(codes.size());
    Bytes16 body;
    for (int code : codes) body.u16(code);
    body.u16(0);
    for (int code : codes) body.u16(code);
    // The delta is added modulo 65536: code 65 with glyph 3 stores 0xFFC2. The closing segment's 1
    // turns 0xFFFF into glyph 0.
    for (int code : codes) body.u16(code == 0xFFFF ? 1 : (glyphs.at(code) - code) & 0xFFFF);
    for (int i = 0; i < segments; ++i) body.u16(0);
    Bytes16 out;
    out.u16(4).u16(14 + int(body.bytes.size())).u16(0).u16(2 * segments).u16(0).u16(0).u16(0);
    return out.append(body.bytes).bytes;
}

Bytes cmapFormat1() {
    Bytes16 out;
    out.u16(1).u16(6).u16(0);
    return out.bytes;
}

Bytes nameTable(const std::vector<TestName>& names) {
    Bytes16 records;
    Bytes16 strings;
    for (const TestName& name : names) {
        Bytes16 text;
        for (char c : name.text) {
            // Platform 3 text is UTF-16 with the high byte first, so a zero goes before each
            // character.
            if (name.platform == 3) text.u8(0);
            text.u8(c);
        }
        records.u16(name.platform).u16(name.platform == 3 ? 1 : 0).u16(name.language).u16(4);
        // The offset is taken before the text is appended and counts from the start of the string
        // area.
        records.u16(int(text.bytes.size())).u16(int(strings.bytes.size()));
        strings.append(text.bytes);
    }
    Bytes16 out;
    out.u16(0).u16(int(names.size())).u16(6 + 12 * int(names.size()));
    return out.append(records.bytes).append(strings.bytes).bytes;
}
