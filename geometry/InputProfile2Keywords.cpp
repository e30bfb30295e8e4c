// The InputProfile2 block of profile members in scene, preset and library files.

#include "geometry/InputProfile2.h"

#include "foundation/CommandIO.h"
#include "foundation/FilePath.h"
#include "foundation/NameTable.h"
#include "geometry/KeywordValues.h"

#include <cstring>

using keywordvalues::readFlag;
using keywordvalues::readNumber;

namespace {

InputProfile2* profileOf(CommandEnabler* object) {
    return static_cast<InputProfile2*>(object);
}

int readAutoHandle(CommandIO* io, CommandEnabler* o) {
    return readFlag(io, profileOf(o)->autoHandle);
}
int readPointModification(CommandIO* io, CommandEnabler* o) {
    return readFlag(io, profileOf(o)->pointModification);
}
int readMirror(CommandIO* io, CommandEnabler* o) {
    return readFlag(io, profileOf(o)->mirror);
}

int readRotAngle(CommandIO* io, CommandEnabler* o) {
    return readNumber(io, profileOf(o)->rotAngle);
}

int readOriginalOffset(CommandIO* io, CommandEnabler* object) {
    double xy[2];
    if (io->readVector2(xy) != 0) return -1;
    profileOf(object)->originalOffset = Point2D{xy[0], xy[1]};
    return 0;
}

int readBegin(CommandIO* io, CommandEnabler* object) {
    InputProfile2* profile = profileOf(object);
    int index = profile->shapes.append(CompositeCurve2());
    char token[64];
    if (io->readToken(token, sizeof token) != 0 || std::strcmp(token, "CompositeCurve2") != 0) return -1;
    io->pushObject(&profile->shapes[index]);
    return 0;
}

// A profile read whole has its point roles, handle pairs and closed curves worked out.
void finishProfile(CommandEnabler* object) {
    profileOf(object)->normalizeHandles();
}

// The file is opened only as an OBJ outline; whatever it names, a path that is no readable OBJ file fails.
int readInfileObj(CommandIO* io, CommandEnabler* object) {
    char text[FilePath::size];
    if (io->readToken(text, sizeof text) != 0) return -1;
    FilePath path;
    path.set(text, true);
    return profileOf(object)->appendObjOutlines(path.text());
}

// Illustrator art is imported by the text and art readers, never from inside a profile block.
int readInfileIllustrator(CommandIO* io, CommandEnabler*) {
    char path[260];
    io->readToken(path, sizeof path);
    return -1;
}

} // namespace

NameTable* InputProfile2::keywordTable() {
    static KeywordTable keywords(registerKeywords);
    return keywords.table();
}

void InputProfile2::registerKeywords(NameTable& table) {
    registerKeywordIn(table, "autoHandle", readAutoHandle);
    registerKeywordIn(table, "pointModification", readPointModification);
    registerKeywordIn(table, "mirror", readMirror);
    registerKeywordIn(table, "rotAngle", readRotAngle);
    registerKeywordIn(table, "originalOffset", readOriginalOffset);
    registerKeywordIn(table, "begin", readBegin);
    registerKeywordIn(table, "end", &CommandEnabler::handleEndAndFinish<finishProfile>);
    registerKeywordIn(table, "infileObj", readInfileObj);
    registerKeywordIn(table, "infileIllustrator", readInfileIllustrator);
}

int InputProfile2::writeBody(CommandIO* io) {
    io->writeFormattedLine("autoHandle %d\n", autoHandle ? 1 : 0);
    io->writeFormattedLine("pointModification %d\n", pointModification ? 1 : 0);
    io->writeFormattedLine("mirror %d\n", mirror ? 1 : 0);
    io->writeFormattedLine("rotAngle %g\n", rotAngle);
    io->writeFormattedLine("originalOffset %g %g\n", originalOffset.x, originalOffset.y);
    for (int i = 0; i < shapes.count(); ++i) {
        int result = shapes[i].writeBlock(io);
        if (result != 0) return result;
    }
    return 0;
}
