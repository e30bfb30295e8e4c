// A colour gradient: its stops, type, method and scene text.
#include "shading/Gradient.h"

#include <cstring>

#include "foundation/CommandIO.h"
#include "foundation/GlobalTables.h"
#include "foundation/NameTable.h"
#include "shading/FiniteReads.h"

namespace {

// Keeps a gradient as two lists of ColorStop, one for colour and one for opacity, which the same
// editing methods handle through a flag that picks the list. The keyword readers fill it from
// text, pushing each stop so that it takes its own lines, and writeBody writes it back. Adding or
// replacing a stop sorts its list at once, while reading keeps the order of the text. An edit can
// therefore change which stop an index or pointer means. Selection is a mark in each stop and
// moves with it when the list is sorted.
constexpr const char* kTypeNames[] = {"Linear", "Radial", "MirrorWrap", "Circle", "Square", "Triangle"};
constexpr const char* kInterpolationNames[] = {"RGB", "HSV", "Special RGB", "Color Wheel"};

Gradient* gradientOf(CommandEnabler* object) {
    return static_cast<Gradient*>(object);
}

int readType(CommandIO* io, CommandEnabler* object) {
    char name[256];
    if (io->readToken(name, sizeof name) != 0) return -1;
    // An unknown name leaves the type as it was and still counts as read, whereas an unknown
    // InterpType selects Special RGB. The index in the name table is the stored value, so the
    // order of the names matters.
    for (int i = 0; i < 6; ++i)
        if (std::strcmp(name, kTypeNames[i]) == 0) gradientOf(object)->type = i;
    return 0;
}

int readInterpType(CommandIO* io, CommandEnabler* object) {
    char name[256];
    if (io->readToken(name, sizeof name) != 0) return -1;
    int value = Gradient::kSpecialRGB;
    for (int i = 0; i < 4; ++i)
        if (std::strcmp(name, kInterpolationNames[i]) == 0) value = i;
    gradientOf(object)->interpType = value;
    return 0;
}

int readSmoothness(CommandIO* io, CommandEnabler* object) {
    double v;
    if (readFiniteDouble(io, &v) != 0) return -1;
    gradientOf(object)->interpSmoothness = v;
    return 0;
}

// A stop block appends a stop and hands it the following lines until its own "end".
int readBegin(CommandIO* io, CommandEnabler* object) {
    char name[64];
    if (io->readToken(name, sizeof name) != 0) return -1;
    const bool color = std::strcmp(name, "ColorStop") == 0;
    if (!color && std::strcmp(name, "OpacityStop") != 0) return -1;
    DynArray<ColorStop>& list = gradientOf(object)->stops(!color);
    // A full list fails the keyword before anything is appended or pushed.
    if (list.count() >= Gradient::kMaxStops) return -1;
    list.append(ColorStop());
    // The pushed address is that of an element inside the list, so nothing may append to this list
    // or sort it until the stop's own end pops it.
    io->pushObject(list.elementAddress(list.count() - 1));
    return 0;
}

int readEnd(CommandIO* io, CommandEnabler* object) {
    char name[64];
    // A block closed with another name fails and the gradient is not popped.
    if (io->readToken(name, sizeof name) != 0 || std::strcmp(name, "Gradient") != 0) return -1;
    (void)object;
    io->popObject();
    return 0;
}

void clampChannel(int& v) {
    v = v < 0 ? 0 : v > 65535 ? 65535 : v;
}

void fillGradientKeywords(NameTable& table) {
    CommandEnabler::registerKeywordIn(table, "Type", readType);
    CommandEnabler::registerKeywordIn(table, "InterpType", readInterpType);
    CommandEnabler::registerKeywordIn(table, "InterpSmoothness", readSmoothness);
    CommandEnabler::registerKeywordIn(table, "begin", readBegin);
    CommandEnabler::registerKeywordIn(table, "end", readEnd);
}

} // namespace

const char* gradientTypeName(int type) {
    // The 6 here and the 4 below repeat the table lengths, as do the loops in the readers, so a
    // new name needs all of them changed. An out-of-range type is written as Linear, a name that
    // readType knows.
    return type >= 0 && type < 6 ? kTypeNames[type] : "Linear";
}

const char* gradientInterpolationName(int interpolation) {
    return interpolation >= 0 && interpolation < 4 ? kInterpolationNames[interpolation] : "Special RGB";
}

Gradient::Gradient() = default;

Gradient::Gradient(const Gradient& other) : CommandEnabler() {
    *this = other;
}

Gradient& Gradient::operator=(const Gradient& other) {
    if (this == &other) return *this;
    type = other.type;
    interpType = other.interpType;
    interpSmoothness = other.interpSmoothness;
    colorStops = other.colorStops;
    opacityStops = other.opacityStops;
    return *this;
}

NameTable* Gradient::keywordTable() {
    static KeywordTable keywords(fillGradientKeywords, kKeywordTableBuckets);
    return keywords.table();
}

void Gradient::reset() {
    colorStops.freeStorage();
    opacityStops.freeStorage();
    type = kLinear;
    interpType = kSpecialRGB;
    interpSmoothness = 1.0;
}

int Gradient::writeBody(CommandIO* io) {
    io->writeFormattedLine("Type \"%s\"\n", gradientTypeName(type));
    io->writeFormattedLine("InterpType \"%s\"\n", gradientInterpolationName(interpType));
    io->writeFormattedLine("InterpSmoothness %f\n", interpSmoothness);
    for (ColorStop& stop : colorStops) stop.writeBlock(io);
    // Opacity stops are written at the gradient's own level: the stop is not pushed.
    for (ColorStop& stop : opacityStops) {
        // className answers ColorStop for both kinds of stop, so the OpacityStop block name has to
        // be written by hand.
        io->writeFormattedLine("begin OpacityStop\n");
        stop.writeBody(io);
        io->writeFormattedLine("end OpacityStop\n");
    }
    return 0;
}

// A selection sort that swaps whole stops, comparing the stop now at i with each later one: equal positions
// may change order, as stored gradients have always been sorted.
void Gradient::sortStops(bool opacity) {
    DynArray<ColorStop>& list = stops(opacity);
    for (int i = 0; i + 1 < list.count(); ++i)
        for (int j = i + 1; j < list.count(); ++j)
            if (list[j].position < list[i].position) {
                // Positions 0.5, 0.2, 0.1 become 0.2, 0.5, 0.1, then 0.1, 0.5, 0.2 while i is 0,
                // and 0.1, 0.2, 0.5 when i is 1.
                const ColorStop held = list[i];
                list[i] = list[j];
                list[j] = held;
            }
}

ColorStop* Gradient::addStop(bool opacity, const ColorStop& stop) {
    // The argument may refer to a stop in this same list, whose contents the sort can exchange, so
    // the later search needs its own copy.
    const ColorStop copy = stop;
    stops(opacity).append(copy);
    sortStops(opacity);
    // Equality ignores midpoint and selection, so if the list already held an equal stop, the
    // result may be that one. Use the pointer before the next change to the list.
    return findStop(opacity, copy);
}

int Gradient::replaceStop(bool opacity, int index, const ColorStop& stop) {
    DynArray<ColorStop>& list = stops(opacity);
    if (index < 0 || index >= list.count()) return -1;
    const ColorStop copy = stop;
    list[index] = copy;
    sortStops(opacity);
    // Sorting may have moved the new stop, so its index is looked up again. With stops at 0, 0.5
    // and 1, replacing index 0 by a stop at 0.7 returns 1. An equal stop earlier in the list is
    // reported in its place.
    for (int i = 0; i < list.count(); ++i)
        if (list[i] == copy) return i;
    return -1;
}

void Gradient::removeStop(bool opacity, int index) {
    DynArray<ColorStop>& list = stops(opacity);
    if (index < 0 || index >= list.count()) return;
    list.removeAt(index, 1);
}

void Gradient::removeStop(bool opacity, const ColorStop& stop) {
    DynArray<ColorStop>& list = stops(opacity);
    for (int i = 0; i < list.count(); ++i)
        if (list[i] == stop) {
            // Only the first equal stop goes. The search ends here, since stop may itself refer
            // into the list and mean something else after the removal.
            list.removeAt(i, 1);
            return;
        }
}

ColorStop* Gradient::findStop(bool opacity, const ColorStop& stop) {
    for (ColorStop& s : stops(opacity))
        if (s == stop) return &s;
    return nullptr;
}

const ColorStop* Gradient::firstOpaqueStop() const {
    // Opaque means a red component of exactly 65535; 65534 does not count. First means first in
    // the list, which is the lowest position only when the list is sorted.
    for (const ColorStop& s : opacityStops)
        if (s.color.red() == 65535) return &s;
    return nullptr;
}

const ColorStop* Gradient::lastOpaqueStop() const {
    for (int i = opacityStops.count() - 1; i >= 0; --i)
        if (opacityStops[i].color.red() == 65535) return &opacityStops[i];
    return nullptr;
}

void Gradient::clearSelection() {
    for (ColorStop& s : colorStops) s.selected = false;
    for (ColorStop& s : opacityStops) s.selected = false;
}

void Gradient::selectStop(bool opacity, int index, bool add) {
    // This clears the marks in both lists, not just the picked one, and happens before the index
    // is checked, so index -1 without add deselects everything.
    if (!add) clearSelection();
    DynArray<ColorStop>& list = stops(opacity);
    if (index >= 0 && index < list.count()) list[index].selected = true;
}

void Gradient::selectStop(bool opacity, const ColorStop& stop, bool add) {
    if (!add) clearSelection();
    // Equal stops cannot be told apart here, so all of them are marked.
    for (ColorStop& s : stops(opacity))
        if (s == stop) s.selected = true;
}

int Gradient::firstSelected(bool opacity) const {
    const DynArray<ColorStop>& list = stops(opacity);
    for (int i = 0; i < list.count(); ++i)
        if (list[i].selected) return i;
    return -1;
}

bool Gradient::isSelected(bool opacity, int index) const {
    const DynArray<ColorStop>& list = stops(opacity);
    return index >= 0 && index < list.count() && list[index].selected;
}

// This list and those of selected positions and stops follow the same order, so their entries
// match one to one as long as the gradient is unchanged.
DynArray<int> Gradient::selectedIndices(bool opacity) const {
    DynArray<int> out(0, 10);
    const DynArray<ColorStop>& list = stops(opacity);
    for (int i = 0; i < list.count(); ++i)
        if (list[i].selected) out.append(i);
    return out;
}

DynArray<double> Gradient::selectedPositions(bool opacity) const {
    DynArray<double> out(0, 10);
    for (const ColorStop& s : stops(opacity))
        if (s.selected) out.append(s.position);
    return out;
}

DynArray<ColorStop> Gradient::selectedStops(bool opacity) const {
    DynArray<ColorStop> out(0, 10);
    for (const ColorStop& s : stops(opacity))
        if (s.selected) out.append(s);
    return out;
}

void Gradient::duplicateSelected(bool opacity) {
    // addStop appends and sorts, so the loop runs over copies taken beforehand instead of the
    // changing list. Each copy brings its selected mark along, and clearing the mark on the
    // original leaves the duplicate as the selected one.
    const DynArray<ColorStop> snapshot = selectedStops(opacity);
    for (const ColorStop& stop : snapshot) {
        addStop(opacity, stop);
        // The sort keeps the original ahead of its copy, so the first equal stop is the one copied from.
        if (ColorStop* original = findStop(opacity, stop)) original->selected = false;
    }
}

void Gradient::setSelectedColor(const ovColor& color) {
    for (ColorStop& s : colorStops)
        if (s.selected) s.color = color;
}

void Gradient::adjustSelected(int channel, int amount, ColorStop* extraStop) {
    // Scales an 8-bit step to 16 bits: 1 becomes 257 and 255 becomes 65535.
    const int delta = static_cast<int>(amount * 257.0);
    auto adjust = [&](ColorStop& stop) {
        ovColor& c = stop.color;
        // Channels 1 to 3 are red, green and blue, 4 to 6 hue, saturation and value. Other numbers
        // change nothing.
        if (channel >= 1 && channel <= 3) {
            int rgb[3] = {c.red(), c.green(), c.blue()};
            rgb[channel - 1] += delta;
            clampChannel(rgb[channel - 1]);
            c.setRGB(rgb[0], rgb[1], rgb[2]);
        } else if (channel >= 4 && channel <= 6) {
            int hsv[3] = {c.hue(), c.saturation(), c.value()};
            int& v = hsv[channel - 4];
            v += delta;
            if (channel == 4) {
                // With hues that are multiples of 257 and steps of at most 255 either way, the hue
                // goes round: 65535 plus 257 is 65792 and becomes 0, while 0 minus 257 becomes
                // 65535.
                if (v < 0)
                    v += 65792;
                else if (v >= 65536)
                    v -= 65792;
            } else {
                clampChannel(v);
            }
            c.setHSV(hsv[0], hsv[1], hsv[2]);
        }
    };
    for (ColorStop& s : colorStops)
        if (s.selected) adjust(s);
    // The extra stop is adjusted whether or not it is selected. Passing a selected colour stop of
    // this gradient would shift it twice.
    if (extraStop != nullptr) adjust(*extraStop);
}

void Gradient::adjustSelectedOpacity(int mode, int amount, ColorStop* extraStop) {
    // Opacity has the single number 7, next after the six colour channels; any other leaves the
    // stops alone.
    if (mode != 7) return;
    const int delta = static_cast<int>(amount * 257.0);
    auto adjust = [&](ColorStop& stop) {
        // All three components take the same step, so a grey stop stays grey. From 65000, an
        // amount of 3 adds 771 and the sum 65771 is cut to 65535.
        int rgb[3] = {stop.color.red() + delta, stop.color.green() + delta, stop.color.blue() + delta};
        for (int& v : rgb) clampChannel(v);
        stop.color.setRGB(rgb[0], rgb[1], rgb[2]);
    };
    for (ColorStop& s : opacityStops)
        if (s.selected) adjust(s);
    if (extraStop != nullptr) adjust(*extraStop);
}
