// CameraBarLabels: the camera bar's slot and lens labels.
#include "views/CameraBarLabels.h"

#include <cstdlib>

namespace {
// Indexed by slot less one, so the order here is the slot numbering.
constexpr const char* kSlotLabels[kCameraSlotCount] = {"Main Camera",  "User Camera 1", "User Camera 2",
                                                       "Front Camera", "Back Camera",   "Left Camera",
                                                       "Right Camera", "Top Camera",    "Bottom Camera"};
// The title depends on how it came about: lensChosenTitle gives chosen, lensTitleOf gives
// refreshed. They differ only for the normal lens.
struct LensItem {
    const char* label;
    const char* chosen;
    const char* refreshed;
};
// One entry per item from kLensItemFirst to kLensItemLast, in that order. lensItem checks the item
// range and not the array's size, so range and table must change together.
constexpr LensItem kLensItems[] = {
    {"Orthographic", "Orthographic", "Orthographic"},  {"Fisheye (12mm)", "Fisheye", "Fisheye"},
    {"Wide Angle (28mm)", "Wide Angle", "Wide Angle"}, {"Normal (50mm)", "Normal", "Normal Lens"},
    {"Portrait (85mm)", "Portrait", "Portrait"},       {"Telephoto (200mm)", "Telephoto", "Telephoto"},
    {"Wildlife (1000mm)", "Wildlife", "Wildlife"},
};
constexpr int kLongestFocalLength = 10000;

const LensItem* lensItem(int item) {
    return item >= kLensItemFirst && item <= kLensItemLast ? &kLensItems[item - kLensItemFirst] : nullptr;
}
} // namespace

const char* cameraSlotLabel(int slot, bool compCameraLocked) {
    if (slot == 1 && compCameraLocked) return "Comp Camera (Locked)";
    return slot >= 1 && slot <= kCameraSlotCount ? kSlotLabels[slot - 1] : "";
}

const char* lensItemLabel(int item) {
    if (item == kLensItemOther) return "Other...";
    const LensItem* lens = lensItem(item);
    return lens ? lens->label : "";
}

const char* lensChosenTitle(int item) {
    const LensItem* lens = lensItem(item);
    return lens ? lens->chosen : "";
}

LensTitle lensTitleOf(const char* lensType) {
    if (!lensType) return {};
    if (lensType[0] == '#') return {std::to_string(std::atoi(lensType + 1)) + " mm", 0};
    // Text without a leading number reads as preset 0. "3" gives item 10506 and "Normal Lens"; "7"
    // gives 10510, which is past the last lens, so the title stays empty.
    const int preset = std::atoi(lensType);
    const LensItem* lens = lensItem(kLensItemFirst + preset);
    if (!lens) return {};
    return {lens->refreshed, kLensItemFirst + preset};
}

bool acceptsFocalLength(int millimetres) {
    // Accepts 2 to 10000, both included.
    return millimetres > 1 && millimetres <= kLongestFocalLength;
}
