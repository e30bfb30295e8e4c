#pragma once

#include <string>

// The line metrics of an sfnt font (TrueType or OpenType) from its 'head' and 'hhea' tables.
struct SfntLineMetrics {
    int unitsPerEm = 0;
    int ascender = 0;   // hhea ascender, font units above the baseline
    int descender = 0;  // hhea descender, font units, negative below the baseline
    int maxAdvance = 0; // hhea advanceWidthMax
};

// Reads the metrics of the face at faceIndex of a font file (a collection's face, else 0). False when the file
// is no sfnt font or its tables are cut short.
bool readSfntLineMetrics(const std::string& path, int faceIndex, SfntLineMetrics* metrics);
