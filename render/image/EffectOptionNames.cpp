// The names of the glint and gradient effect units' enumerated options in keyword text.
#include "render/image/EffectOptionNames.h"

#include <cstring>
#include <iterator>

namespace {

// One enumeration: its names for codes 1, 2, ... and its default code.
template <size_t N>
struct NameTable {
    // The position is the code less 1, so inserting a name shifts the codes after it. N must match
    // the list: a larger N would leave null entries that parse hands to strcmp.
    const char* names[N];
    // A code, not an index: it must lie in 1..N, as name() reads names[fallback - 1].
    uint32_t fallback;

    const char* name(uint32_t code) const { return code >= 1 && code <= N ? names[code - 1] : names[fallback - 1]; }
    // "Invert" at index 1 of the processing table gives 2; "invert" or null gives that table's
    // fallback, 1.
    uint32_t parse(const char* text) const {
        if (text != nullptr)
            for (size_t i = 0; i < N; ++i)
                if (std::strcmp(text, names[i]) == 0) return static_cast<uint32_t>(i + 1);
        return fallback;
    }
};

// Here the fallback is not the first entry: code 0 or 9 is named "Alpha", not "None".
constexpr NameTable<8> kTargetTypes{
    {"None", "Alpha", "Brightness", "BrightnessAlpha", "Circle", "CircleAlpha", "Square", "SquareAlpha"}, 2};
constexpr NameTable<5> kTargetProcessing{{"None", "Invert", "EdgesOnly", "InnerGlow", "OuterGlow"}, 1};
constexpr NameTable<8> kTransferModes{
    {"Normal", "Screen", "Multiply", "Overlay", "Add", "MagicGlue1", "MagicGlue2", "MagicGlue3"}, 1};
constexpr NameTable<5> kWipeTypes{{"None", "WipeOn", "WipeOff", "WipeOnOff", "WipeOffOn"}, 1};

} // namespace

// The result points to a string literal, so it stays valid and is not to be freed.
const char* targetTypeName(uint32_t code) {
    return kTargetTypes.name(code);
}
uint32_t parseTargetType(const char* name) {
    return kTargetTypes.parse(name);
}
const char* targetProcessingName(uint32_t code) {
    return kTargetProcessing.name(code);
}
uint32_t parseTargetProcessing(const char* name) {
    return kTargetProcessing.parse(name);
}
const char* transferModeName(uint32_t code) {
    return kTransferModes.name(code);
}
uint32_t parseTransferMode(const char* name) {
    return kTransferModes.parse(name);
}
const char* wipeTypeName(uint32_t code) {
    return kWipeTypes.name(code);
}
uint32_t parseWipeType(const char* name) {
    return kWipeTypes.parse(name);
}
