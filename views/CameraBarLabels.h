// The words of the camera bar: its camera slots and lens items, and the lens title a camera's lens-type text
// shows.
#pragma once

#include <string>

constexpr int kCameraSlotCount = 9;
// The camera menu's label of a slot (1-9); slot 1 names the composition camera when that one is locked.
const char* cameraSlotLabel(int slot, bool compCameraLocked);
// The lens items 10503 (orthographic) to 10509 apply presets 0-6; 10510 asks for a focal length.
constexpr int kLensItemFirst = 10503;
constexpr int kLensItemLast = 10509;
constexpr int kLensItemOther = 10510;
const char* lensItemLabel(int item);
// What the title shows once a lens item is chosen.
const char* lensChosenTitle(int item);

struct LensTitle {
    std::string text;
    // The lens item made current, 0 for a typed focal length.
    int item = 0;
};
// "#135" shows "135 mm"; a preset number shows its lens; an unknown number shows nothing (an empty text).
LensTitle lensTitleOf(const char* lensType);
// A typed focal length the lens dialog accepts.
bool acceptsFocalLength(int millimetres);
