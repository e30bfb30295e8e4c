// The CompositeCurve2 block of scene, preset and library files.

#include "geometry/CompositeCurve2.h"

#include "foundation/CommandIO.h"
#include "foundation/NameTable.h"
#include "geometry/KeywordValues.h"

#include <cstring>

using keywordvalues::readFlag;
using keywordvalues::readNumber;

namespace {

// Reads and writes the text block of a path, one keyword per line. Reading goes through a keyword
// table: the handler found for a keyword parses the value and stores it in the path object it is
// given, while "begin" hands the lines that follow to a newly appended curve. Writing emits the
// same keywords from the path's fields, then lets the curves write their own blocks. The shape
// parameter keywords come from one table used in both directions, so a row added there is both
// read and written.
const char* const kShapeTypeNames[] = {"CUSTOM",  "SQUARE", "RECT", "ROUND_RECT", "CIRCLE",
                                       "ELLIPSE", "POLY",   "STAR", "PLUS",       "GEAR"};

// The cast is unchecked, so these handlers may be registered only in the table of CompositeCurve2.
CompositeCurve2* pathOf(CommandEnabler* object) {
    return static_cast<CompositeCurve2*>(object);
}

// A nonzero value sets the lowest bit and keeps the others; zero changes nothing.
int readClosed(CommandIO* io, CommandEnabler* object) {
    int value;
    if (io->readSwitch(&value) != 0) return -1;
    if (value != 0) pathOf(object)->closed |= 1;
    return 0;
}

// An unknown name is not an error: it becomes CUSTOM and reading goes on. Only a token that cannot
// be read fails.
int readShapeType(CommandIO* io, CommandEnabler* object) {
    char token[64];
    if (io->readToken(token, sizeof token) != 0) return -1;
    pathOf(object)->shapeType = CompositeCurve2::parseShapeType(token);
    return 0;
}

int readShapeX(CommandIO* io, CommandEnabler* o) {
    return readNumber(io, pathOf(o)->shapeX);
}
int readShapeY(CommandIO* io, CommandEnabler* o) {
    return readNumber(io, pathOf(o)->shapeY);
}
int readShapeWidth(CommandIO* io, CommandEnabler* o) {
    return readNumber(io, pathOf(o)->shapeWidth);
}
int readShapeHeight(CommandIO* io, CommandEnabler* o) {
    return readNumber(io, pathOf(o)->shapeHeight);
}
// The four parameter readers store by slot, not by shape: polyNumSides and gearNumSides both land
// in shapeParams[0]. The current shapeType is not consulted, so a parameter line may come before
// or after the shapeType line.
int readParam1(CommandIO* io, CommandEnabler* o) {
    return readNumber(io, pathOf(o)->shapeParams[0]);
}
int readParam2(CommandIO* io, CommandEnabler* o) {
    return readNumber(io, pathOf(o)->shapeParams[1]);
}
int readParam3(CommandIO* io, CommandEnabler* o) {
    return readNumber(io, pathOf(o)->shapeParams[2]);
}
int readParam4(CommandIO* io, CommandEnabler* o) {
    return readNumber(io, pathOf(o)->shapeParams[3]);
}
int readPointModification(CommandIO* io, CommandEnabler* o) {
    return readFlag(io, pathOf(o)->pointModification);
}
int readMirror(CommandIO* io, CommandEnabler* o) {
    return readFlag(io, pathOf(o)->mirror);
}
int readRotAngle(CommandIO* io, CommandEnabler* o) {
    return readNumber(io, pathOf(o)->rotAngle);
}

int readBegin(CommandIO* io, CommandEnabler* object) {
    CompositeCurve2* path = pathOf(object);
    int index = path->curves.append(Curve2());
    char token[64];
    if (io->readToken(token, sizeof token) != 0 || std::strcmp(token, "Curve2") != 0) return -1;
    // The pushed address points into the path's own list, so the curve is filled in place; the
    // list must not be reallocated while that curve is being read.
    io->pushObject(&path->curves[index]);
    return 0;
}

// The parameter lines of each shape type, in the order they are written.
struct ParamLine {
    const char* keyword;
    // Index into both shapeParams and paramReaders, so it must stay within 0 to 3.
    int param;
};

struct ShapeParamLines {
    int shapeType;
    ParamLine lines[4];
    // Number of entries of lines in use. The rest are zero-filled with a null keyword, so loops
    // must stop here; ROUND_RECT uses 1 of the 4.
    int count;
};

const ShapeParamLines kParamLines[] = {
    {CompositeCurve2::ROUND_RECT, {{"roundRectRoundnessPercent", 0}}, 1},
    {CompositeCurve2::POLY, {{"polyNumSides", 0}}, 1},
    {CompositeCurve2::STAR,
     {{"starNumSides", 0}, {"starValleyPercent", 1}, {"starTipRoundness", 2}, {"starValleyRoundness", 3}},
     4},
    {CompositeCurve2::PLUS,
     {{"plusHorizThickness", 0}, {"plusVertThickness", 1}, {"plusHorizOffsetPercent", 2}, {"plusVertOffsetPercent", 3}},
     4},
    {CompositeCurve2::GEAR,
     {{"gearNumSides", 0}, {"gearOuterThickness", 1}, {"gearInnerThickness", 2}, {"gearValleyPercent", 3}},
     4},
};

} // namespace

// A name's position in the table is its type code, so the table and the enum must keep the same
// order. A code outside 0 to 9, such as 12, yields CUSTOM.
const char* CompositeCurve2::shapeTypeName(int type) {
    return type >= 0 && type <= 9 ? kShapeTypeNames[type] : kShapeTypeNames[0];
}

// The match is exact and case-sensitive: "GEAR" gives 9, "gear" gives CUSTOM.
int CompositeCurve2::parseShapeType(const char* text) {
    for (int i = 0; i <= 9; ++i)
        if (std::strcmp(text, kShapeTypeNames[i]) == 0) return i;
    return CUSTOM;
}

// Types without a row, such as CIRCLE, write nothing. The %g format keeps six significant digits,
// so 0.12345678 is written as 0.123457.
void CompositeCurve2::writeShapeParams(CommandIO* io) const {
    for (const ShapeParamLines& entry : kParamLines) {
        if (entry.shapeType != shapeType) continue;
        for (int i = 0; i < entry.count; ++i) {
            io->writeFormattedLine("%s %g\n", entry.lines[i].keyword, shapeParams[entry.lines[i].param]);
        }
    }
}

NameTable* CompositeCurve2::keywordTable() {
    // Built on the first call and shared by later ones.
    static KeywordTable keywords(registerKeywords);
    return keywords.table();
}

void CompositeCurve2::registerKeywords(NameTable& table) {
    registerKeywordIn(table, "closed", readClosed);
    registerKeywordIn(table, "shapeType", readShapeType);
    registerKeywordIn(table, "shapeX", readShapeX);
    registerKeywordIn(table, "shapeY", readShapeY);
    registerKeywordIn(table, "shapeWidth", readShapeWidth);
    registerKeywordIn(table, "shapeHeight", readShapeHeight);
    // Indexed by slot number, so the order must follow shapeParams: starValleyPercent has slot 1
    // and gets readParam2.
    static const CommandHandler paramReaders[] = {readParam1, readParam2, readParam3, readParam4};
    for (const ShapeParamLines& entry : kParamLines)
        for (int i = 0; i < entry.count; ++i)
            registerKeywordIn(table, entry.lines[i].keyword, paramReaders[entry.lines[i].param]);
    registerKeywordIn(table, "pointModification", readPointModification);
    registerKeywordIn(table, "mirror", readMirror);
    registerKeywordIn(table, "rotAngle", readRotAngle);
    registerKeywordIn(table, "begin", readBegin);
    registerKeywordIn(table, "end", &CommandEnabler::handleEnd);
}

int CompositeCurve2::writeBody(CommandIO* io) {
    io->writeFormattedLine("closed %d\n", static_cast<int>(closed));
    io->writeFormattedLine("shapeType \"%s\"\n", shapeTypeName(shapeType));
    // A code outside the table is written as CUSTOM, so it carries no shape lines either.
    if (shapeType > CUSTOM && shapeType <= GEAR) {
        io->writeFormattedLine("shapeX %g\n", shapeX);
        io->writeFormattedLine("shapeY %g\n", shapeY);
        io->writeFormattedLine("shapeWidth %g\n", shapeWidth);
        io->writeFormattedLine("shapeHeight %g\n", shapeHeight);
        writeShapeParams(io);
    }
    io->writeFormattedLine("pointModification %d\n", pointModification ? 1 : 0);
    io->writeFormattedLine("mirror %d\n", mirror ? 1 : 0);
    io->writeFormattedLine("rotAngle %g\n", rotAngle);
    // Curves are written for parametric shapes too, so reading the block restores the outline
    // without generating it again. The first nonzero result ends the writing and is returned.
    for (int i = 0; i < curves.count(); ++i) {
        int result = curves[i].writeBlock(io);
        if (result != 0) return result;
    }
    return 0;
}
