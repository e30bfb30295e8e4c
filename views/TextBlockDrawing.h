#pragma once

#include "platform/win/WinTypes.h"

#include <cstdint>
#include <map>
#include <string>

class TextAttr;
class TextChar;
struct TextDrawTarget;

// Draws one character stretched by its attribute's width and height scales into the rectangle's place: drawn
// white on black at its natural size, stretched by our own pixel loop and laid over the target with XOR, the
// baseline kept where the unstretched character has it.
void drawScaledGlyph(HDC dc, uint16_t code, int ascent, const TextAttr& attr, const RECT& rect);

// The drawing half of placing characters: each character at its screen point, in its attribute's font. Holds the
// fonts of one pass. Does nothing without a target.
class TextBlockPainter {
public:
    explicit TextBlockPainter(const TextDrawTarget* target) : target_(target) {}
    ~TextBlockPainter();
    TextBlockPainter(const TextBlockPainter&) = delete;
    TextBlockPainter& operator=(const TextBlockPainter&) = delete;

    // x and y are the character's page position (y its baseline).
    void draw(const TextChar& character, const TextAttr& attr, int x, int y);

private:
    const TextDrawTarget* target_;
    std::map<std::pair<std::string, int>, HFONT> fonts_;
};
