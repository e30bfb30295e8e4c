#pragma once

#include <string>

// The tables of the Output Settings panel: the resolution presets with the pixel aspect each sets, the pixel
// aspect and anti-aliasing menus, the motion-blur menu's known pass counts, and the texts the panel shows for
// the text-substitution file.
namespace outputpresets {

struct ResolutionPreset {
    int id;
    const char* label;
    int width;
    int height;
    int pixelAspectId;
};

inline constexpr int kPresetCount = 22;
inline constexpr int kCustomPreset = -1;
inline constexpr int kCustomMotionBlur = 1234;

// The preset of a menu id 1..22, or null.
const ResolutionPreset* resolutionPreset(int id);
// The preset whose size and pixel aspect id equal the given ones (sizes compared exactly), or kCustomPreset. A
// size of 720 x 534 selects preset 6 with pixel aspect 1 or 2.
int matchingResolutionPreset(double width, double height, int pixelAspectId);
// Presets 1..22 with separators after 2, 12 and 17: whether one follows the id.
bool separatorAfterPreset(int id);

// Labels of the Pixel Aspect menu (ids 1..10) and the anti-aliasing menu (ids 1..17); null outside.
const char* pixelAspectLabel(int id);
const char* antiAliasLabel(int id);

// The motion-blur menu's item for a number of passes: 1, 4, 6, 8, 12, 16, 24 or 32 are their own ids (24 and 32
// have no item), any other count "Custom Motion Blur...".
int motionBlurMenuId(int passes);

// The text-substitution button's text for a file path: its name part, cut to 17 characters and "..." when
// longer than 20; "Click to Choose..." without a file.
std::string substitutionButtonText(const char* path);
// The batch count caption: "of " and the count, or nothing below 1.
std::string batchCountText(int count);

} // namespace outputpresets
