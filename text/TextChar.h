#pragma once

#include "foundation/CommandEnabler.h"

#include <cstdint>

// One character of a text block: its code, the attribute run it names, and the placement the layout of the 3D
// text editor computes for it, including where its outline sits in its 3D object. Written as a "TextChar" block.
class TextChar : public CommandEnabler {
public:
    // The link of an editor character that belongs to a variable markup.
    static constexpr int kMarkupLink = -100000;

    TextChar() = default;
    explicit TextChar(uint16_t characterCode) : code(characterCode) {}
    TextChar(const TextChar&) = delete;
    TextChar& operator=(const TextChar&) = delete;

    // Copies the stored fields and the new flag; the variable marker and the line metrics stay as they are.
    void assign(const TextChar& other);

    // Codes 1, 10 (line feed), 13 (return) and 32 (space) separate words and paragraphs.
    static bool isSeparatorCode(int code) { return code == 1 || code == 10 || code == 13 || code == 32; }
    bool isSeparator() const { return isSeparatorCode(code); }

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "TextChar"; }

    uint16_t code = 0;
    int attrIndex = 0;
    int origIndex = -1; // link between an editor and an object character; -1 none
    bool isNew = true;  // cleared when the block renumbers its characters
    double posX = 0;
    double posY = 0;
    double profileOffset[3] = {0, 0, 0};
    double profileScale[3] = {1, 1, 1};
    bool inVariable = false; // inside a variable markup, for the editor's colouring
    double charWidth = 0;
    double descent = 0; // the descent of the character's font, from the layout; not stored
    double lineMetrics[2] = {0, 0};
    double baseY = 0;
    double baseShift = 0;
};
