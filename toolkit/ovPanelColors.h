#pragma once

#include <cstdint>

#include "toolkit/ovColor.h"
#include "toolkit/ovRect.h"

// The fixed colours of the animation panels and a few controls, built once at start-up.

// Animation control panel: palette grey 1, #AAAAAA, #757575, #999999, #666666.
const ovColor* animationControlColors();
constexpr int kAnimationControlColorCount = 5;
// Its further controls: #607191, #9FA9C2, #75916E, #9EBA99, #785884, #A991B1.
const ovColor* animationControlAccentColors();
constexpr int kAnimationControlAccentColorCount = 6;
// Animation timeline panel: palette grey 8, #DBA6A6.
const ovColor* animationTimelineColors();
constexpr int kAnimationTimelineColorCount = 2;
// The track rows of the timeline as packed 0x00RRGGBB values (each 16-bit channel / 257, truncated).
const uint32_t* timelineRowColors();
constexpr int kTimelineRowColorCount = 18;
// Twirl-down panes: #666666.
const ovColor& twirlDownPaneColor();
// Captioned edit fields start from an empty rectangle.
const ovRect& captionedEditFieldRect();

// An 8-bit #RRGGBB colour as an ovColor (each byte repeated into 16 bits), and an ovColor packed back.
ovColor ovColorFromRGB24(uint32_t rgb);
uint32_t packColor24(const ovColor& color);
