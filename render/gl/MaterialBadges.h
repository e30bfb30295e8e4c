// The badges the profile view numbers material intervals with: 13 x 13 RGB pictures, one byte per channel,
// bottom row first, rows one after the other (unpack alignment 1). Materials 0 to 5 show green discs with the
// digits 1 to 6; any other index a red disc with a cross.
#pragma once

#include <cstdint>

constexpr int kMaterialBadgeSize = 13;
constexpr int kNumberedBadges = 6;

// The badge of a material index; the pictures are made on the first call and never change afterwards.
const uint8_t* materialBadgePixels(int material);
