// The two menus of the flag settings that write several fields at once: Quick Size, which fits the cloth and its
// pole radius to the pole, and the cloth presets, which set the cloth's physical constants together.
#pragma once

#include <cstdint>

class FlagUnit;

// The Quick Size menu's size classes.
enum QuickSizeClass : int32_t { kQuickSmall = 1, kQuickMedium = 2, kQuickLarge = 3, kQuickHuge = 4 };
// The cloth presets' items.
enum ClothPreset : int32_t { kStiffFlag = 1, kLooseFlag = 2, kLimpFlag = 3, kRubberyFlag = 4 };

// Width, height, pole radius, nudge and pole pivot offset after the size class, for the unit's lock edge and
// pole length; a flag no edge holds keeps its size and loses its nudge.
void applyQuickSize(FlagUnit& unit, int32_t sizeClass);
// The preset's mass, stretch, bend, shear, air friction and accuracy; false (nothing changed) for another item.
bool applyClothPreset(FlagUnit& unit, int32_t preset);
// The pre-roll in seconds and the whole frames it lasts at the unit's pre-roll rate.
void setPreRoll(FlagUnit& unit, double seconds);
