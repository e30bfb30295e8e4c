#pragma once

// Builds small sfnt font files in memory for the reader tests: a table directory over the tables given,
// and helpers for the tables whose layout the tests vary.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

struct Bytes16 {
    Bytes bytes;
    Bytes16& u8(int value);
    Bytes16& u16(int value);
    Bytes16& u32(uint32_t value);
    Bytes16& append(const Bytes& more);
};

struct TestPoint {
    int x;
    int y;
    bool on = true;
};

class SfntBuilder {
public:
    void set(const std::string& tag, const Bytes& table) { tables_[tag] = table; }
    void remove(const std::string& tag) { tables_.erase(tag); }
    Bytes build(uint32_t base = 0) const;
    // A collection of the faces, each with its table offsets from the start of the file.
    static Bytes collection(const std::vector<SfntBuilder>& faces);

    // A font of the given glyphs (each the bytes of one 'glyf' entry), metrics and one character map;
    // 'loca' with long offsets.
    static SfntBuilder withGlyphs(const std::vector<Bytes>& glyphs, const std::vector<std::pair<int, int>>& metrics,
                                  const Bytes& cmapTable, int unitsPerEm = 1000);

private:
    std::map<std::string, Bytes> tables_;
};

Bytes simpleGlyph(const std::vector<std::vector<TestPoint>>& contours);
// One component: glyph index, flags (besides "arguments are words", which is always set), two arguments
// and the scale values the flags ask for (F2Dot14).
struct TestComponent {
    int glyph;
    int flags;
    int argument1;
    int argument2;
    std::vector<int> scale;
};
// The box's left edge is given, the rest of the box is left 0.
Bytes compositeGlyph(const std::vector<TestComponent>& components, int xMin = 0);
// 'cmap' tables: a list of (platform, encoding, subtable).
Bytes cmapTable(const std::vector<std::pair<std::pair<int, int>, Bytes>>& records);
Bytes cmapFormat0(const std::map<int, int>& glyphs);
Bytes cmapFormat4(const std::map<int, int>& glyphs);
Bytes cmapFormat1();
// A 'name' table of full-name records (name 4): platform, language and text (one byte per character, or
// UTF-16 on platform 3).
struct TestName {
    int platform;
    int language;
    std::string text;
};
Bytes nameTable(const std::vector<TestName>& names);
