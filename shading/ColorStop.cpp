// One stop of a gradient: a colour at a position with its midpoint.
#include "shading/ColorStop.h"

#include <cmath>
#include <cstring>

#include "foundation/CommandIO.h"
#include "foundation/GlobalTables.h"
#include "foundation/NameTable.h"
#include "shading/FiniteReads.h"

namespace {

// Holds the values of one gradient stop and moves them to and from scene text. The keyword readers
// treat the object they are given as a ColorStop, store a value only after its read has succeeded
// and return -1 otherwise; readEnd finishes the block by popping the stop. writeBody produces
// lines that these readers understand. Copies carry the selected mark, but the text does not.
ColorStop* stopOf(CommandEnabler* object) {
    return static_cast<ColorStop*>(object);
}

// Components are stored as 16 bits; a value from a file is truncated to an integer and cut to 16 bits.
bool readComponents(CommandIO* io, int out[3]) {
    double values[3];
    if (readFiniteVector(io, values, 3) != 0) return false;
    for (int i = 0; i < 3; ++i) {
        const double v = std::isfinite(values[i]) ? std::trunc(values[i]) : 0.0;
        // fmod comes before the integer conversion because converting a double beyond the range of
        // int64_t is undefined. The cast to uint16_t then wraps negative values: 70000.9 becomes
        // 4464 and -1 becomes 65535.
        out[i] = static_cast<int>(static_cast<uint16_t>(static_cast<int64_t>(std::fmod(v, 65536.0))));
    }
    return true;
}

int readRGB(CommandIO* io, CommandEnabler* object) {
    int c[3];
    if (!readComponents(io, c)) return -1;
    stopOf(object)->color.setRGB(c[0], c[1], c[2]);
    return 0;
}

int readHSV(CommandIO* io, CommandEnabler* object) {
    int c[3];
    if (!readComponents(io, c)) return -1;
    stopOf(object)->color.setHSV(c[0], c[1], c[2]);
    return 0;
}

int readPosition(CommandIO* io, CommandEnabler* object) {
    double v;
    if (readFiniteDouble(io, &v) != 0) return -1;
    stopOf(object)->position = v;
    return 0;
}

int readMidPoint(CommandIO* io, CommandEnabler* object) {
    double v;
    if (readFiniteDouble(io, &v) != 0) return -1;
    stopOf(object)->midPoint = v;
    return 0;
}

// Colour and opacity stops share this class; a block closes with either name.
int readEnd(CommandIO* io, CommandEnabler*) {
    char name[64];
    if (io->readToken(name, sizeof name) != 0) return -1;
    // Which of the two names opened the block is not checked. Any other name fails without popping
    // the stop.
    if (std::strcmp(name, "ColorStop") != 0 && std::strcmp(name, "OpacityStop") != 0) return -1;
    io->popObject();
    return 0;
}

void fillColorStopKeywords(NameTable& table) {
    // Color is read exactly like RGBColor; writeBody uses only the longer name.
    CommandEnabler::registerKeywordIn(table, "Color", readRGB);
    CommandEnabler::registerKeywordIn(table, "RGBColor", readRGB);
    CommandEnabler::registerKeywordIn(table, "HSVColor", readHSV);
    CommandEnabler::registerKeywordIn(table, "Position", readPosition);
    CommandEnabler::registerKeywordIn(table, "MidPoint", readMidPoint);
    CommandEnabler::registerKeywordIn(table, "end", readEnd);
}

} // namespace

ColorStop::ColorStop() = default;

ColorStop::ColorStop(double position, int red, int green, int blue)
    : color(red, green, blue, ovColor::kRGB), position(position) {}

// The CommandEnabler part starts afresh instead of being copied, and assignment leaves it alone as
// well.
ColorStop::ColorStop(const ColorStop& other)
    : CommandEnabler(), color(other.color), position(other.position), midPoint(other.midPoint),
      selected(other.selected) {}

ColorStop& ColorStop::operator=(const ColorStop& other) {
    color = other.color;
    position = other.position;
    midPoint = other.midPoint;
    selected = other.selected;
    return *this;
}

NameTable* ColorStop::keywordTable() {
    static KeywordTable keywords(fillColorStopKeywords, kKeywordTableBuckets);
    return keywords.table();
}

bool ColorStop::operator==(const ColorStop& other) const {
    return color.equals(other.color) && position == other.position;
}

int ColorStop::writeBody(CommandIO* io) {
    // An HSV colour goes out under its own keyword, so it returns through setHSV without passing
    // through RGB in the text.
    if (color.model() == ovColor::kHSV)
        io->writeFormattedLine("HSVColor %d %d %d\n", color.storedHue(), color.storedSaturation(), color.storedValue());
    else
        io->writeFormattedLine("RGBColor %d %d %d\n", color.red(), color.green(), color.blue());
    // %f keeps six decimals, so a position of 1/3 comes back as 0.333333 and no longer equals the
    // original.
    io->writeFormattedLine("Position %f\n", position);
    io->writeFormattedLine("MidPoint %f\n", midPoint);
    return 0;
}
