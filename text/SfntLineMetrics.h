#pragma once

#include <string>

// The line metrics of an sfnt font (TrueType or OpenType) from its 'head', 'hhea' and 'OS/2' tables.
struct SfntLineMetrics {
    int unitsPerEm = 0;
    int ascender = 0;   // hhea ascender, font units above the baseline
    int descender = 0;  // hhea descender, font units, negative below the baseline
    int maxAdvance = 0; // hhea advanceWidthMax
    int lineGap = 0;    // hhea lineGap, font units
    // The OS/2 table's clipping extents, which set the line box of text on screen; zero without the table.
    bool hasWinExtents = false;
    int winAscent = 0;  // OS/2 usWinAscent, font units above the baseline
    int winDescent = 0; // OS/2 usWinDescent, font units below the baseline, positive
};

// Reads the metrics of the face at faceIndex of a font file (a collection's face, else 0). False when the file
// is no sfnt font or its tables are cut short.
bool readSfntLineMetrics(const std::string& path, int faceIndex, SfntLineMetrics* metrics);
