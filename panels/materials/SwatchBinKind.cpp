// The table of the four swatch bins.
#include "panels/materials/SwatchBinKind.h"

namespace {

using Bin = VellSwatchBinUIState::Bin;

// Where the ids past a part's consecutive ones begin: far above every id the panels give.
constexpr int kFarIdBase = 1000000;
// One block per part, numbered by ControlPart: swatches go on from 1000000, names from 2000000,
// notes from 3000000. An index more than a stride past its part's room would run into the next
// block.
constexpr int kFarIdStride = 1000000;

// The rows must stand in the order of the Bin enumerators, because of() indexes by their value.
// Values are matched to the struct's fields by position, so a new field needs a value in the same
// place in each row. The duplicate, delete and clear values repeat those of the row's own menu
// items. The last number must equal the menu entries written: unused entries have null text, just
// like separators, so only the count marks the end.
const SwatchBinKind kKinds[] = {
    {Bin::kLightingStyles,
     11,
     "VellLightingStylePanel",
     kSwatchLightingStyle,
     4,
     120,
     83,
     false,
     11400,
     11600,
     11800,
     3,
     0,
     0,
     95,
     10315,
     10317,
     10322,
     kSwatchLightingStyle,
     "Contains a bin of pre-made lighting set-ups.",
     "To apply a Lighting Style, double click an\ricon.\r\rLight Styles are entire lighting set-ups. They\rcontain "
     "several lights with their colors,\rintensities and directions.\r\rApplying a Lighting Style will replace all "
     "other\rlights in the scene.",
     "Commands which act on the selected\rLighting Style swatches.",
     {{"Save Lighting Style", 10311},
      {"Apply Lighting Style", 10312},
      {nullptr, 0},
      {"Duplicate Lighting Style", 10315},
      {"Delete Selected Lighting Styles", 10317},
      {nullptr, 0},
      {"Clear Bin", 10322}},
     7},
    {Bin::kLights,
     10,
     "VellLightStylePanel",
     kSwatchLight,
     5,
     60,
     60,
     false,
     11200,
     0,
     0,
     3,
     0,
     0,
     95,
     2,
     3,
     4,
     0,
     "Contains a bin of pre-made light\rswatches.",
     "Double click a swatch to apply it to the\rselected light.",
     "Commands which act on the selected\rswatches.",
     {{"Apply Swatch to Light", 1},
      {nullptr, 0},
      {"Duplicate Light Swatch", 2},
      {"Delete Selected Swatches", 3},
      {nullptr, 0},
      {"Clear Bin", 4}},
     6},
    {Bin::kMaterials,
     8,
     "VellMaterialStylePanel",
     kSwatchMaterial,
     1,
     60,
     60,
     true,
     11200,
     0,
     0,
     4,
     3,
     1,
     115,
     10315,
     10317,
     10322,
     0,
     "Material presets that\rcan be saved and\rapplied to objects",
     "Materials are the colors and textures\ryou give to a surface.\r\rDouble click a swatch ball to\rload it into "
     "the Material Editor.\r\rA red highlight around the swatch\rmeans that swatch is selected.\r\rTo apply swatches, "
     "drag them\rfrom the bin and drop them onto\robjects or into the Material Docks.\r\rDragging a swatch onto an "
     "object\rapplies a copy of the material to\rthat object. Option/Alt dragging a\rswatch applies the original.",
     "These commands work on selected\rswatches in the Materials Bin",
     {{"Duplicate Selected Materials", 10315},
      {"Select All Unused", 10316},
      {"Delete Selected Materials", 10317},
      {nullptr, 0},
      {"Clear Bin", 10322}},
     5},
    {Bin::kObjectStyles,
     5,
     "VellObjectStylePanel",
     kSwatchObjectStyle,
     3,
     74,
     83,
     false,
     11400,
     11800,
     12000,
     4,
     3,
     3,
     115,
     10315,
     10317,
     10322,
     kSwatchObjectStyle,
     "Object Styles are combinations of materials\rand object controls used to create templates",
     "To apply swatches, drag them\rfrom the bin and drop them onto\robjects in the 3D Preview window.\r\rSave your "
     "own Object Styles by\rapplying materials, splits and Object\rControl settings to an object, then\rselecting "
     "the object and using the\rSave Object Style command.",
     "These commands work on selected\rswatches in the Object Styles Bin",
     {{"Save Object Style", 10311},
      {"Apply Object Style", 10312},
      {"Unlink Object Style", 10313},
      {"Remove Object Style", 10314},
      {nullptr, 0},
      {"Duplicate Object Style", 10315},
      {"Select All Unused", 10316},
      {"Delete Selected Object Styles", 10317},
      {nullptr, 0},
      {"Show Names and Notes", 10310},
      {"Clear Bin", 10322}},
     11},
};

} // namespace

const SwatchBinKind& SwatchBinKind::of(VellSwatchBinUIState::Bin bin) {
    // No range check: the value must be one of the four bins. The reference points into the static
    // table and stays valid.
    return kKinds[static_cast<int>(bin)];
}

// 0 means the bin lacks that part, as with names and notes in the lights and materials bins.
int SwatchBinKind::firstIdOf(ControlPart part) const {
    switch (part) {
    case kSwatchPart: return firstSwatchId;
    case kNamePart: return firstNameId;
    case kNotesPart: return firstNotesId;
    default: return 0;
    }
}

// The room is the distance to the nearest higher first id of another part. Object styles start at
// 11400, 11800 and 12000, so swatches have 400 ids, names 200, and notes, with nothing above them,
// get -1.
int SwatchBinKind::consecutiveIds(ControlPart part) const {
    const int first = firstIdOf(part);
    int room = -1;
    for (int other = kSwatchPart; other < kControlPartCount; ++other) {
        const int start = firstIdOf(static_cast<ControlPart>(other));
        // A missing part starts at 0, which is never above a real first id, so it sets no limit.
        if (start > first && (room < 0 || start - first < room)) room = start - first;
    }
    return room;
}

// Returns 0 for a missing part or a negative index. With lighting styles, swatch 199 gets 11599,
// the last before the names at 11600; swatch 200 gets 1000000, and name 250 gets 2000000 + 50.
// controlAt undoes this arithmetic, so the two must change together.
int SwatchBinKind::controlId(ControlPart part, int index) const {
    const int first = firstIdOf(part);
    if (first == 0 || index < 0) return 0;
    const int room = consecutiveIds(part);
    if (room < 0 || index < room) return first + index;
    return kFarIdBase + part * kFarIdStride + (index - room);
}

// Tries each part's consecutive ids, then its far block. For lighting styles 11650 is name 50, and
// 2000050 is name 200 + 50 = 250. index and part are written only when a control is found.
bool SwatchBinKind::controlAt(int id, int count, int& index, ControlPart& part) const {
    for (int p = kSwatchPart; p < kControlPartCount; ++p) {
        const auto candidate = static_cast<ControlPart>(p);
        const int first = firstIdOf(candidate);
        // Without this skip, a missing part would claim the low ids: in the lights bin names would
        // seem to run from 0 to 11199, and the menu value 1 would pass for a name field.
        if (first == 0) continue;
        const int room = consecutiveIds(candidate);
        int at = -1;
        if (id >= first && (room < 0 || id < first + room))
            at = id - first;
        else if (room >= 0 && id >= kFarIdBase + p * kFarIdStride && id < kFarIdBase + (p + 1) * kFarIdStride)
            at = room + id - (kFarIdBase + p * kFarIdStride);
        // An id may lie in a part's range without having a control: with 10 swatches, 11415 gives
        // 15 and is refused. This also stops a part without a limit from taking every higher id,
        // since its offset then exceeds the count.
        if (at < 0 || at >= count) continue;
        index = at;
        part = candidate;
        return true;
    }
    return false;
}
