// The 'loca' and 'glyf' half of TrueTypeFontParser: simple glyphs, composite glyphs and their assembly.
#include "text/TrueTypeFontParser.h"

#include "foundation/ByteReader.h"
#include "text/FontBytes.h"
#include "text/FontTrace.h"
#include "text/GlyphWaitCursor.h"
#include "text/SfntFrames.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <type_traits>

namespace orvalis {

namespace {

enum ComponentFlag : uint16_t {
    argumentsAreWords = 1,
    argumentsAreOffsets = 2,
    haveScale = 8,
    moreComponents = 32,
    haveXYScale = 64,
    haveTwoByTwo = 128,
};

// A 16.16 factor times a coordinate, rounded half away from zero.
int32_t mulFixed(int32_t factor, int32_t value) {
    uint64_t magnitude = (uint64_t(std::llabs(factor)) * uint64_t(std::llabs(value)) + 32768) >> 16;
    bool negative = (factor < 0) != (value < 0);
    return static_cast<int32_t>(negative ? -int64_t(magnitude) : int64_t(magnitude));
}

// Point n of a glyph in the font's numbering (our contours end with a copy of their first point, which the
// font does not count); a number past the last point gives (0, 0).
GlyphPoint pointNumber(const GlyphContours& contours, uint32_t number) {
    for (const GlyphContour& contour : contours) {
        uint32_t own = contour.empty() ? 0 : static_cast<uint32_t>(contour.size() - 1);
        if (number < own) return contour[number];
        number -= own;
    }
    return GlyphPoint{0, 0, true};
}

constexpr int kMaxComponentDepth = 16;
constexpr size_t kUsualComponents = 4;

// The flags of a simple glyph's points: the point repeats over the next count byte, and how each coordinate is
// stored (a short coordinate is one unsigned byte whose sign is the "same" bit; a long one is a signed word,
// or nothing when "same" says the coordinate does not move).
enum SimpleGlyphFlag : uint8_t {
    kXShort = 2,
    kYShort = 4,
    kRepeatFlag = 8,
    kXSame = 16,
    kYSame = 32,
    kCoordinateFlags = kXShort | kYShort | kXSame | kYSame,
};

// How many bytes a point's coordinates take in the x stream (low half) and the y stream (high half).
constexpr uint64_t coordinateBytes(uint8_t f) {
    const uint64_t x = (f & kXShort) ? 1 : (f & kXSame) ? 0 : 2;
    const uint64_t y = (f & kYShort) ? 1 : (f & kYSame) ? 0 : 2;
    return x | y << 32;
}

constexpr auto kCoordinateBytes = [] {
    std::array<uint64_t, 64> sizes{};
    for (uint32_t f = 0; f < sizes.size(); ++f) sizes[f] = coordinateBytes(uint8_t(f));
    return sizes;
}();

// What contours cost against the point bounds, as GlyphRecord::weight counts it.
size_t contoursWeight(const GlyphContours& contours) {
    size_t total = contours.size();
    for (const GlyphContour& contour : contours) total += contour.size();
    return total;
}

} // namespace

void TrueTypeFontParser::readLoca(const TableEntry& table) {
    fontTrace("  num location table entries: %d (should equal: %d + 1)\n",
              int32_t(table.length / (longOffsets ? 4 : 2)), glyphCount);
    // Glyphs are located when they are read (locateGlyph): only the glyphs that slots show are looked up.
    const ByteReader loca = tableReader(table);
    locaBytes_ = loca.remainingBytes(locaSize_);
}

TrueTypeFontParser::GlyphLocation TrueTypeFontParser::locateGlyph(uint32_t glyph) const {
    GlyphLocation location;
    if (glyph >= uint32_t(glyphCount)) return location;
    const int64_t entrySize = longOffsets ? 4 : 2;
    const int64_t at = entrySize * glyph;
    // A glyph whose location lies past the 'loca' table is damaged; give it a length that says so.
    if (at + 2 * entrySize > locaSize_) return GlyphLocation{0, -1};
    const unsigned char* entry = locaBytes_ + at;
    auto offsetAt = [this](const unsigned char* bytes) -> int64_t {
        if (longOffsets)
            return int64_t(uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3]);
        return int64_t(uint32_t(bytes[0]) << 8 | bytes[1]) * 2;
    };
    location.offset = offsetAt(entry);
    location.length = offsetAt(entry + entrySize) - location.offset;
    return location;
}

int32_t TrueTypeFontParser::firstSlotShowing(uint32_t glyph) const {
    return glyph == 0 ? firstZeroSlot_ : firstSlotOf(glyph);
}

void TrueTypeFontParser::readGlyf(const TableEntry& table) {
    glyfBytes_ = tableReader(table).remainingBytes(glyfSize_);
    assembled_.clear();
    compositeReads_.clear();
    std::vector<GlyphRecord>& records = font_.glyphRecords;
    records.reserve(glyphList.size());
    std::vector<std::pair<size_t, uint32_t>> compositeSlots;
    // Slots whose glyph lies past the font's show glyph 0, so the slots showing glyph 0 are not those that
    // firstSlot_ and nextSlot_ chain: its first and last are found here. The other glyphs' slots are chained.
    auto shownGlyph = [this](size_t slot) { return glyphList[slot] < uint32_t(glyphCount) ? glyphList[slot] : 0; };
    firstZeroSlot_ = -1;
    int32_t lastZeroSlot = -1;
    for (size_t slot = 0; slot < glyphList.size(); ++slot) {
        if (shownGlyph(slot) != 0) continue;
        if (firstZeroSlot_ < 0) firstZeroSlot_ = int32_t(slot);
        lastZeroSlot = int32_t(slot);
    }
    slotReads_.assign(glyphList.size(), SlotRead());
    slotXMin_.assign(glyphList.size(), 0);
    // Traced reads print each component as they read it, so they read it again.
    const bool reuseComponents = !fontTraceOn();
    FontPointBudget budget;
    GlyphWaitCursor waitCursor;
    for (size_t slot = 0; slot < glyphList.size(); ++slot) {
        waitCursor.slotRead(slot);
        uint32_t glyph = shownGlyph(slot);
        records.emplace_back();
        GlyphRecord& record = records.back();
        record.code = font_.hasSubset ? font_.subset[int(slot)] : int32_t(slot);
        fontTrace("\n");
        // A simple glyph shown by several slots is read once, by the first, and copied.
        const int32_t first = firstSlotShowing(glyph);
        if (first >= 0 && size_t(first) < slot && slotReads_[size_t(first)].simple) {
            record.contours = records[size_t(first)].contours;
            slotXMin_[slot] = slotXMin_[size_t(first)];
        } else {
            CompositeEntry entry;
            const int32_t damageBefore = font_.damagedGlyphs;
            SlotRead& read = slotReads_[slot];
            if (readGlyph(glyph, record, &entry, &slotXMin_[slot])) {
                compositeSlots.emplace_back(slot, glyph);
                if (reuseComponents && first == int32_t(slot)) {
                    read.composite = int32_t(compositeReads_.size());
                    compositeReads_.push_back({std::move(entry), font_.damagedGlyphs - damageBefore});
                }
                continue;
            }
            read.simple = true;
            // A record the budget empties no longer holds what reading the glyph gives.
            if (!budget.charge(record)) {
                noteDamagedGlyph();
                continue;
            }
            read.reusable = reuseComponents;
            read.damageNotes = font_.damagedGlyphs - damageBefore;
            continue;
        }
        if (!budget.charge(record)) noteDamagedGlyph();
    }
    // Every slot showing a composite glyph gets it whole, with its components assembled in depth. All are
    // assembled first; then each slot gets a copy, and the last slot showing a glyph takes the assembly itself.
    // Components may be any glyph of the font.
    assembling_.assign(compositeSlots.empty() ? 0 : size_t(glyphCount), 0);
    assembledAt_.assign(compositeSlots.empty() ? 0 : size_t(glyphCount), -1);
    for (const auto& [slot, glyph] : compositeSlots) assembleGlyph(glyph, 0);
    for (const auto& [slot, glyph] : compositeSlots) {
        GlyphContours& assembled = assembledOf(glyph);
        const bool last = glyph == 0 ? int32_t(slot) == lastZeroSlot : nextSlot_[slot] < 0;
        if (last)
            records[slot].contours = std::move(assembled);
        else
            records[slot].contours = assembled;
        if (!budget.charge(records[slot])) noteDamagedGlyph();
    }
    assembled_.clear();
    slotReads_.clear();
    compositeReads_.clear();
}

const GlyphContours* TrueTypeFontParser::alreadyDecoded(uint32_t glyph, bool take) {
    const int32_t first = firstSlotShowing(glyph);
    if (first < 0 || size_t(first) >= slotReads_.size() || !slotReads_[size_t(first)].reusable) return nullptr;
    SlotRead& read = slotReads_[size_t(first)];
    if (!read.taken) {
        if (!take) return nullptr;
        for (int32_t k = 0; k < read.damageNotes; ++k) noteDamagedGlyph();
        read.taken = true;
    }
    return &font_.glyphRecords[size_t(first)].contours;
}

const TrueTypeFontParser::CompositeEntry* TrueTypeFontParser::alreadyReadComposite(uint32_t glyph) {
    const int32_t first = firstSlotShowing(glyph);
    if (first < 0 || size_t(first) >= slotReads_.size() || slotReads_[size_t(first)].composite < 0) return nullptr;
    const CompositeRead& read = compositeReads_[size_t(slotReads_[size_t(first)].composite)];
    for (int32_t k = 0; k < read.damageNotes; ++k) noteDamagedGlyph();
    return &read.entry;
}

void TrueTypeFontParser::placeAtLeftSideBearings() {
    // The glyph's origin lies at its box's left edge minus the left side bearing; where a font's 'hmtx'
    // disagrees with the box in 'glyf', the outline moves so that the bearing holds, as rasterizers do.
    std::vector<GlyphRecord>& records = font_.glyphRecords;
    for (size_t slot = 0; slot < records.size() && slot < slotXMin_.size(); ++slot) {
        GlyphRecord& record = records[slot];
        // Every slot showing a glyph other than 0 holds that glyph's bearing; glyph 0 gives its bearing to its
        // first slot only, and also stands for the glyphs past the font's.
        uint32_t glyph = glyphList[slot] < uint32_t(glyphCount) ? glyphList[slot] : 0;
        int32_t bearing = glyph == 0 ? glyphZeroBearing_ : record.leftSideBearing;
        int32_t shift = wrapAdd(bearing, -slotXMin_[slot]);
        if (shift == 0 || record.contours.empty()) continue;
        for (GlyphContour& contour : record.contours)
            for (GlyphPoint& point : contour) point.x = wrapAdd(point.x, shift);
    }
}

bool TrueTypeFontParser::readGlyph(uint32_t glyph, GlyphRecord& record, CompositeEntry* entry, int32_t* xMin) {
    const GlyphLocation location = locateGlyph(glyph);
    if (location.length == 0) {
        fontTrace("  %3x empty glyph (A)\n", glyph);
        return false;
    }
    // The glyph is read through a reader that holds its own bytes only: data that run past them, or a
    // location outside 'glyf', make it a damaged glyph.
    if (location.length < 0 || !ByteReader::fits(location.offset, location.length, glyfSize_)) {
        fontTrace("  %3x glyph outside the 'glyf' table\n", glyph);
        noteDamagedGlyph();
        return false;
    }
    ByteReader data(glyfBytes_ + location.offset, int32_t(location.length));
    const SfntGlyphHeader header = SfntGlyphHeader::read(data);
    const int16_t contourCount = header.numberOfContours;
    if (xMin) *xMin = header.xMin;
    bool composite = false;
    if (contourCount > 0) {
        readSimpleGlyph(data, glyph, header, record);
    } else if (contourCount == -1) {
        CompositeEntry ignored;
        readCompositeGlyph(data, glyph, entry ? *entry : ignored);
        composite = true;
    } else {
        if (contourCount == 0)
            fontTrace("  %3x empty glyph (B)\n", glyph);
        else
            fontTrace("  unrecognized glyph type (numCountours: %d)\n", contourCount);
    }
    if (data.overran()) {
        fontTrace("  %3x glyph cut short\n", glyph);
        noteDamagedGlyph();
        record.contours.clear();
        if (entry) entry->components.clear();
    }
    return composite;
}

void TrueTypeFontParser::readSimpleGlyph(ByteReader& data, uint32_t glyph, const SfntGlyphHeader& header,
                                         GlyphRecord& record) {
    const int16_t contourCount = header.numberOfContours;
    // The scratch arrays of the parser are reused from glyph to glyph. End points are only read as far as the
    // glyph's bytes hold them, and they must rise: a glyph that claims more, or contours without points,
    // is damaged (as other rasterizers treat it).
    std::vector<uint16_t>& endPoints = endPoints_;
    if (uint32_t(contourCount) > itemsLeft(data, 2)) {
        data.skip(2 * contourCount);
        return;
    }
    endPoints.resize(static_cast<size_t>(contourCount));
    int32_t previous = -1;
    for (uint16_t& end : endPoints) {
        end = readU16BE(data);
        if (int32_t(end) <= previous) {
            fontTrace("  %3x contour end points do not rise\n", glyph);
            noteDamagedGlyph();
            return;
        }
        previous = end;
    }
    data.skip(readU16BE(data));
    const uint32_t pointCount = uint32_t(endPoints.back()) + 1;
    fontTrace("  %3x simple glyph (%d curves, %d points)\n", glyph, int(contourCount), int(pointCount));

    // Flags and coordinates are walked in memory, without a reader call per byte. The flags are expanded first,
    // which also sizes both coordinate streams: a glyph whose streams run past its bytes is cut short, and the
    // points are then decoded in one pass over both streams without further checks.
    int32_t available = 0;
    const unsigned char* const rest = data.remainingBytes(available);
    const unsigned char* const restEnd = rest + (available > 0 ? available : 0);
    const unsigned char* in = rest;
    // The flags array only grows: a glyph uses its first pointCount entries.
    std::vector<uint8_t>& flags = flags_;
    if (flags.size() < pointCount) flags.resize(pointCount);
    uint8_t* const flag = flags.data();
    uint64_t streamBytes = 0;
    // The flags take at most two bytes a point (a repeat count covers at least the point of its flag): where the
    // glyph's bytes hold that many, no step of the expansion can run past them, and it goes unchecked.
    auto expandFlags = [&](auto checked) {
        for (uint32_t i = 0; i < pointCount;) {
            if (checked && in == restEnd) return false;
            const uint8_t f = *in++;
            flag[i++] = f;
            streamBytes += kCoordinateBytes[f & kCoordinateFlags];
            if (f & kRepeatFlag) {
                if (checked && in == restEnd) return false;
                const uint32_t run = std::min<uint32_t>(*in++, pointCount - i);
                std::fill_n(flag + i, run, f);
                i += run;
                streamBytes += run * kCoordinateBytes[f & kCoordinateFlags];
            }
        }
        return true;
    };
    const bool roomy = size_t(restEnd - in) >= 2 * size_t(pointCount);
    if (!(roomy ? expandFlags(std::false_type()) : expandFlags(std::true_type()))) {
        data.skip(available + 1);
        return;
    }
    const size_t xBytes = size_t(streamBytes & 0xFFFFFFFF), yBytes = size_t(streamBytes >> 32);
    if (xBytes + yBytes > size_t(restEnd - in)) {
        data.skip(available + 1);
        return;
    }
    data.skip(int32_t(in + xBytes + yBytes - rest));
    if (data.overran()) return;
    const unsigned char* xs = in;
    const unsigned char* ys = in + xBytes;
    auto delta = [](const unsigned char*& stream, uint8_t f, uint8_t shortFlag, uint8_t sameFlag) -> int32_t {
        if (f & shortFlag) {
            const int32_t magnitude = *stream++;
            return (f & sameFlag) ? magnitude : -magnitude;
        }
        if (f & sameFlag) return 0;
        const int32_t value = int16_t(uint16_t(stream[0] << 8 | stream[1]));
        stream += 2;
        return value;
    };

    record.contours.reserve(record.contours.size() + endPoints.size());
    const size_t firstContour = record.contours.size();
    int32_t x = 0, y = 0;
    uint32_t next = 0;
    for (uint16_t end : endPoints) {
        GlyphContour& contour = record.contours.emplace_back();
        // The points and the closing copy of the first, each written once.
        contour.reserve(end - next + 2);
        for (; next <= end; ++next) {
            const uint8_t f = flag[next];
            x = wrapAdd(x, delta(xs, f, kXShort, kXSame));
            y = wrapAdd(y, delta(ys, f, kYShort, kYSame));
            contour.push_back(GlyphPoint{x, y, (f & 1) != 0});
        }
        contour.push_back(contour.front());
    }
    if (fontTraceOn()) {
        for (size_t c = firstContour; c < record.contours.size(); ++c) {
            const GlyphContour& contour = record.contours[c];
            fontTrace("    { ");
            for (size_t k = 0; k + 1 < contour.size(); ++k) {
                const GlyphPoint& point = contour[k];
                bool outside =
                    point.x < header.xMin || point.y < header.yMin || point.x > header.xMax || point.y > header.yMax;
                fontTrace("[%d %d] %s %s", point.x, point.y, point.onCurve ? "()" : "[]", outside ? "!! " : "");
            }
            fontTrace("}\n");
        }
    }
}

void TrueTypeFontParser::readCompositeGlyph(ByteReader& reader, uint32_t glyph, CompositeEntry& entry) {
    fontTrace("  %3x composite glyph\n", glyph);
    entry.glyph = glyph;
    entry.components.clear();
    // Composites of an accent over a letter are the most common: their components fit without growing.
    entry.components.reserve(kUsualComponents);
    uint16_t flags = 0;
    do {
        Component component;
        flags = readU16BE(reader);
        component.flags = flags;
        component.glyph = readU16BE(reader);
        fontTrace("      subglyph: %3d\n", component.glyph);
        if (flags & argumentsAreWords) {
            uint16_t first = readU16BE(reader);
            uint16_t second = readU16BE(reader);
            component.argument1 = (flags & argumentsAreOffsets) ? int16_t(first) : first;
            component.argument2 = (flags & argumentsAreOffsets) ? int16_t(second) : second;
        } else {
            uint8_t first = uint8_t(readU8(reader));
            uint8_t second = uint8_t(readU8(reader));
            component.argument1 = (flags & argumentsAreOffsets) ? int8_t(first) : first;
            component.argument2 = (flags & argumentsAreOffsets) ? int8_t(second) : second;
        }
        if (flags & haveScale) {
            component.xx = component.yy = readS16BE(reader) * 4;
        } else if (flags & haveXYScale) {
            component.xx = readS16BE(reader) * 4;
            component.yy = readS16BE(reader) * 4;
        } else if (flags & haveTwoByTwo) {
            component.xx = readS16BE(reader) * 4;
            component.xy = readS16BE(reader) * 4;
            component.yx = readS16BE(reader) * 4;
            component.yy = readS16BE(reader) * 4;
        }
        entry.components.push_back(component);
    } while ((flags & moreComponents) && !reader.overran());
}

const GlyphContours& TrueTypeFontParser::assembleGlyph(uint32_t glyph, int depth) {
    static const GlyphContours nothing;
    if (assembledAt_[glyph] >= 0) return assembled_[size_t(assembledAt_[glyph])];
    // A simple glyph a slot has read stands in the slot's record, once taken as if assembled here.
    if (const GlyphContours* decoded = alreadyDecoded(glyph, false)) return *decoded;
    // Deep nesting and a glyph that contains itself are broken fonts: such a component adds nothing.
    if (depth > kMaxComponentDepth || assembling_[glyph]) return nothing;
    if (const GlyphContours* decoded = alreadyDecoded(glyph, true)) return *decoded;
    assembling_[glyph] = 1;

    GlyphRecord simple;
    CompositeEntry read;
    GlyphContours result;
    // Each glyph is assembled once, so the components a slot kept are taken once, as a second read would be.
    const CompositeEntry* kept = alreadyReadComposite(glyph);
    if (!kept && !readGlyph(glyph, simple, &read, nullptr)) {
        result = std::move(simple.contours);
    } else {
        const CompositeEntry& entry = kept ? *kept : read;
        size_t points = 0;
        for (const Component& component : entry.components) {
            if (component.glyph >= uint32_t(glyphCount)) continue;
            // The cache's entries stay where they are while later components are added to it.
            const GlyphContours& source = assembleGlyph(component.glyph, depth + 1);
            points += contoursWeight(source);
            if (points > kMaxGlyphPoints) {
                noteDamagedGlyph();
                result.clear();
                break;
            }
            const bool transformed = (component.flags & (haveScale | haveXYScale | haveTwoByTwo)) != 0;
            auto transform = [&component, transformed](GlyphPoint point) {
                if (!transformed) return point;
                int32_t x = wrapAdd(mulFixed(component.xx, point.x), mulFixed(component.yx, point.y));
                int32_t y = wrapAdd(mulFixed(component.xy, point.x), mulFixed(component.yy, point.y));
                point.x = x;
                point.y = y;
                return point;
            };
            int32_t dx = component.argument1;
            int32_t dy = component.argument2;
            if (!(component.flags & argumentsAreOffsets)) {
                // Matched points use the font's numbering, in which contours have no closing copies, and the
                // component's point as placed by its transform.
                GlyphPoint onTarget = pointNumber(result, uint32_t(component.argument1));
                GlyphPoint onSource = transform(pointNumber(source, uint32_t(component.argument2)));
                dx = wrapAdd(onTarget.x, -onSource.x);
                dy = wrapAdd(onTarget.y, -onSource.y);
            }
            result.reserve(result.size() + source.size());
            for (const GlyphContour& contour : source) {
                // Copied whole, then placed where it stands: most components are only moved, many not at all.
                GlyphContour& placed = result.emplace_back(contour.begin(), contour.end());
                if (transformed) {
                    for (GlyphPoint& point : placed) {
                        const GlyphPoint moved = transform(point);
                        point.x = wrapAdd(moved.x, dx);
                        point.y = wrapAdd(moved.y, dy);
                    }
                } else if (dx != 0 || dy != 0) {
                    for (GlyphPoint& point : placed) {
                        point.x = wrapAdd(point.x, dx);
                        point.y = wrapAdd(point.y, dy);
                    }
                }
            }
        }
    }
    assembling_[glyph] = 0;
    return assembledOf(glyph) = std::move(result);
}

GlyphContours& TrueTypeFontParser::assembledOf(uint32_t glyph) {
    if (assembledAt_[glyph] < 0) {
        assembledAt_[glyph] = int32_t(assembled_.size());
        assembled_.emplace_back();
    }
    return assembled_[size_t(assembledAt_[glyph])];
}

} // namespace orvalis
