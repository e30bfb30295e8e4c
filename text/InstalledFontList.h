#pragma once

#include "platform/sys/FontConfigFaces.h"

#include <string>
#include <vector>

// One installed face as the font menus list it.
struct FontEntry {
    int kind = 1;     // 1 TrueType, 2 OpenType
    int sequence = 0; // 1-based position at which the scan found the face
    std::string file;
    int faceIndex = 0; // the face's position in a collection file
    std::string family;
    int weight = 400; // 100 .. 900
    bool italic = false;
    std::string fullName;
    std::string sortName; // the full name without a trailing "Regular" (or the like): the menu text
    int followers = 0;    // on the first face of a family group: how many more faces the group holds
    int menuId = 0;       // the menu command of the entry in a font menu; 0 until a menu lists it
};

// The process-wide list of installed TrueType and OpenType faces that 3D text can be set in, sorted by menu name
// and grouped into families (a group's faces follow its first face, which counts them). A face that a project
// names but this machine lacks is simply not found: the text keeps its name and reports it missing.
class InstalledFontList {
public:
    // Builds the list from the installed faces when it is empty or when forced.
    static void build(bool force);
    // Builds the list from the given faces, replacing it (also when they are none).
    static void buildFrom(const std::vector<InstalledFace>& faces);

    static int count();
    // The entry at an index, or null outside the list.
    static const FontEntry* entryAt(int index);
    // The index of the first face whose full name is the name exactly; without one, of the family's upright
    // regular face, else of the family's first face; -1 when none.
    static int findFont(const char* name);
    // The index of the first face whose full name is the name exactly; -1 when none.
    static int indexOfFullName(const char* name);

    // The unscaled line metrics of an entry's face, read from its file once and kept: false when the file is not
    // a readable font.
    struct FaceMetrics {
        int unitsPerEm = 0;
        int ascender = 0;     // above the baseline, font units (OS/2 usWinAscent, else hhea)
        int descender = 0;    // below the baseline, positive, font units (OS/2 usWinDescent, else hhea)
        int lineGap = 0;      // external leading between lines, font units (hhea lineGap, not below 0)
        int maxAdvance = 0;   // widest advance, font units
        double emAdvance = 0; // advance of "M" in ems
    };
    static bool faceMetrics(int index, FaceMetrics* metrics);
};
