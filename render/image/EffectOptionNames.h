#pragma once

#include <cstdint>

// The names under which the glint and gradient effect units store their four enumerated options in keyword
// text. Names compare exactly (case matters); an unknown name parses to the table's default code, and an
// unknown code is named after that default.

// 1 "None", 2 "Alpha", 3 "Brightness", 4 "BrightnessAlpha", 5 "Circle", 6 "CircleAlpha", 7 "Square",
// 8 "SquareAlpha"; default 2 "Alpha".
const char* targetTypeName(uint32_t code);
uint32_t parseTargetType(const char* name);
// 1 "None", 2 "Invert", 3 "EdgesOnly", 4 "InnerGlow", 5 "OuterGlow"; default 1 "None".
const char* targetProcessingName(uint32_t code);
uint32_t parseTargetProcessing(const char* name);
// 1 "Normal", 2 "Screen", 3 "Multiply", 4 "Overlay", 5 "Add", 6 "MagicGlue1", 7 "MagicGlue2", 8 "MagicGlue3";
// default 1 "Normal".
const char* transferModeName(uint32_t code);
uint32_t parseTransferMode(const char* name);
// 1 "None", 2 "WipeOn", 3 "WipeOff", 4 "WipeOnOff", 5 "WipeOffOn"; default 1 "None".
const char* wipeTypeName(uint32_t code);
uint32_t parseWipeType(const char* name);
