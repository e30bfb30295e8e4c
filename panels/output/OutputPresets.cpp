/*
 * Holds the fixed tables behind the output settings menus and turns ids into entries, values into
 * ids, and a file path or count into display text. Menu ids start at 1 while the arrays start at
 * 0, so each table lookup checks the range and subtracts one. A preset refers to its pixel aspect
 * by id, which ties the two tables together. Nothing here keeps state between calls.
 */
#include "panels/output/OutputPresets.h"

#include <cstring>

namespace outputpresets {
namespace {

// Ids must run from 1 without gaps and in order, because resolutionPreset() finds an entry by
// position. The last column is a pixel aspect id: preset 5 has 2, which is labelled "D1/DV NTSC
// (0.9)".
constexpr ResolutionPreset kPresets[kPresetCount] = {
    {1, "Web Video, 320 x 240", 320, 240, 1},
    {2, "Web Banner, 468 x 60", 468, 60, 1},
    {3, "NTSC, 640 x 480", 640, 480, 1},
    {4, "NTSC, 648 x 486", 648, 486, 1},
    {5, "NTSC DV, 720 x 480", 720, 480, 2},
    {6, "NTSC DV, 720 x 534", 720, 534, 1},
    {7, "NTSC DV Widescreen, 720 x 480", 720, 480, 3},
    {8, "NTSC D1, 720 x 486", 720, 486, 2},
    {9, "NTSC D1 Square Pix,  720 x 540", 720, 540, 1},
    {10, "PAL D1/DV , 720 x 576", 720, 576, 4},
    {11, "PAL D1/DV Square Pix, 768 x 576", 768, 576, 1},
    {12, "PAL D1/DV Widescreen, 720 x 576", 720, 576, 5},
    {13, "HDV/HDTV, 1280 x 720", 1280, 720, 1},
    {14, "HDV, 1440 x 1080", 1440, 1080, 6},
    {15, "DVCPRO HD, 960 x 720", 960, 720, 6},
    {16, "DVCPRO HD, 1280 x 1080", 1280, 1080, 7},
    {17, "HDTV, 1920 x 1080", 1920, 1080, 1},
    {18, "D4, 1440 x 1024", 1440, 1024, 10},
    {19, "Cineon Half, 1828 x 1332", 1828, 1332, 1},
    {20, "Cineon Full, 3656 x 2664", 3656, 2664, 1},
    {21, "Film (2K), 2048 x 1536", 2048, 1536, 1},
    {22, "Film (4K), 4096 x 3112", 4096, 3112, 1},
};

constexpr const char* kPixelAspects[10] = {
    "Square Pixels (1.0)",         "D1/DV NTSC (0.9)",
    "D1/DV NTSC Widescreen (1.2)", "D1/DV PAL (1.07)",
    "D1/DV PAL Widescreen (1.42)", "HDV 1080/DVCPRO HD 720 (1.33)",
    "DVCPRO HD 1080 (1.5)",        "Anamorphic 2:1 (2.0)",
    "D4/D16  Standard (0.95)",     "D4/D16 Anamorphic (1.9)",
};

constexpr const char* kAntiAliasing[17] = {
    "No AntiAliasing", "2x2",      "2x2 +0.6", "2x2 +1.0", "2x2 +1.5", "3x3",
    "3x3 +0.6",        "3x3 +1.0", "3x3 +1.5", "4x4",      "4x4 +0.6", "4x4 +1.0",
    "4x4 +1.5",        "5x5",      "5x5 +0.6", "5x5 +1.0", "5x5 +1.5",
};

constexpr int kKnownPasses[] = {1, 4, 6, 8, 12, 16, 24, 32};

} // namespace

const ResolutionPreset* resolutionPreset(int id) {
    return id >= 1 && id <= kPresetCount ? &kPresets[id - 1] : nullptr;
}

int matchingResolutionPreset(double width, double height, int pixelAspectId) {
    // Preset 6 is stored with aspect 1, so the table search alone would report 720 x 534 with
    // aspect 2 as custom.
    if (width == 720 && height == 534 && (pixelAspectId == 1 || pixelAspectId == 2)) return 6;
    for (const ResolutionPreset& preset : kPresets)
        if (preset.width == width && preset.height == height && preset.pixelAspectId == pixelAspectId) return preset.id;
    return kCustomPreset;
}

bool separatorAfterPreset(int id) {
    return id == 2 || id == 12 || id == 17 || id == kPresetCount;
}

const char* pixelAspectLabel(int id) {
    return id >= 1 && id <= 10 ? kPixelAspects[id - 1] : nullptr;
}

const char* antiAliasLabel(int id) {
    return id >= 1 && id <= 17 ? kAntiAliasing[id - 1] : nullptr;
}

// Sixteen passes give id 16, while 5 passes give kCustomMotionBlur.
int motionBlurMenuId(int passes) {
    for (int known : kKnownPasses)
        if (passes == known) return passes;
    return kCustomMotionBlur;
}

std::string substitutionButtonText(const char* path) {
    if (path == nullptr || path[0] == 0) return "Click to Choose...";
    const char* slash = std::strrchr(path, '/');
    std::string name = slash != nullptr ? slash + 1 : path;
    // Names of up to 20 characters stay whole; one of 21 becomes 17 characters plus three dots, 20
    // in all.
    if (name.size() > 20) {
        name.resize(17);
        name += "...";
    }
    return name;
}

std::string batchCountText(int count) {
    return count < 1 ? std::string() : "of " + std::to_string(count);
}

} // namespace outputpresets
