#pragma once

// How a layer's colour is composited onto what lies beneath it. Stored by name in shader blocks and material
// channels.
enum BlendMode : int {
    kBlendNormal = 1,
    kBlendScreen = 2,
    kBlendMultiply = 3,
    kBlendOverlay = 4,
    kBlendAdd = 5,
    kBlendMagicGlue1 = 6, // screen, then multiply
    kBlendMagicGlue2 = 7, // screen, then overlay, then multiply
    kBlendMagicGlue3 = 8, // multiply, then screen
};

// The stored name of a mode; "Normal" for any code outside 1..8.
const char* blendModeName(int code);
// Exact, case-sensitive match of a stored name; 1 (Normal) for anything else, including null.
int parseBlendMode(const char* name);
