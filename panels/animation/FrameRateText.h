#pragma once

#include <string>

// The timeline's frame-rate menu: its preset rates, which item shows a rate and the text the menu button shows.
// Item indices count the menu's rows: 3 to 7 the presets 15, 24, 25, 29.97 and 30, 8 "Custom...".
inline constexpr int kFirstRateItemIndex = 3;
inline constexpr int kCustomRateItemIndex = 8;

// The rate of a preset item id (10060-10064), 0 for any other id.
double presetFrameRate(int itemId);
// The menu row that shows the rate: a preset's row (29.97 within 0.01), else the "Custom..." row.
int frameRateItemIndex(double rate);
// The preset's item text ("24 FPS"), or the rate written with "%.2f FPS".
std::string frameRateText(double rate);
// A typed rate: a finite number and nothing else but spaces; false for anything else.
bool parseFrameRate(const char* text, double* rate);
