// The InputProfile2 block of profile members in scene, preset and library files.

#include "geometry/InputProfile2.h"

#include "foundation/CommandIO.h"
#include "foundation/FilePath.h"
#include "foundation/NameTable.h"
#include "geometry/KeywordValues.h"

#include <cstdio>
#include <cstring>

using keywordvalues::readFlag;
using keywordvalues::readNumber;

namespace {

NameTable& profileKeywords()
{
    static NameTable table(4093);
    return table;
}

InputProfile2* profileOf(CommandEnabler* object)
{
    return static_cast<InputProfile2*>(object);
}

int readAutoHandle(CommandIO* io, CommandEnabler* o) { return readFlag(io, profileOf(o)->autoHandle); }
int readPointModification(CommandIO* io, CommandEnabler* o) { return readFlag(io, profileOf(o)->pointModification); }
int readMirror(CommandIO* io, CommandEnabler* o) { return readFlag(io, profileOf(o)->mirror); }

int readRotAngle(CommandIO* io, CommandEnabler* o) { return readNumber(io, profileOf(o)->rotAngle); }

int readOriginalOffset(CommandIO* io, CommandEnabler* object)
{
    double xy[2];
    if (io->readVector2(xy) != 0)
        return -1;
    profileOf(object)->originalOffset = Point2D{xy[0], xy[1]};
    return 0;
}

int readBegin(CommandIO* io, CommandEnabler* object)
{
    InputProfile2* profile = profileOf(object);
    int index = profile->shapes.append(CompositeCurve2());
    char token[64];
    if (io->readToken(token, sizeof token) != 0 || std::strcmp(token, "CompositeCurve2") != 0)
        return -1;
    io->pushObject(&profile->shapes[index]);
    return 0;
}

int readEnd(CommandIO* io, CommandEnabler* object)
{
    profileOf(object)->normalizeHandles();
    char token[256];
    if (io->readToken(token, sizeof token) != 0 || std::strcmp(token, object->className()) != 0)
        return -1;
    io->popObject();
    return 0;
}

// The file is opened only as an OBJ outline; whatever it names, a path that is no readable OBJ file fails.
int readInfileObj(CommandIO* io, CommandEnabler* object)
{
    char text[FilePath::size];
    if (io->readToken(text, sizeof text) != 0)
        return -1;
    FilePath path;
    path.set(text, true);
    return profileOf(object)->appendObjOutlines(path.text());
}

// Illustrator art is imported by the text and art readers, never from inside a profile block.
int readInfileIllustrator(CommandIO* io, CommandEnabler*)
{
    char path[260];
    io->readToken(path, sizeof path);
    return -1;
}

void writeLine(CommandIO* io, const char* format, int value)
{
    std::snprintf(io->lineBuffer(), CommandIO::lineBufferSize, format, value);
    io->writeLine();
}

} // namespace

NameTable* InputProfile2::keywordTable()
{
    return &profileKeywords();
}

void InputProfile2::registerKeywords(InputProfile2* self)
{
    static const bool registered = [self] {
        self->registerKeyword("autoHandle", readAutoHandle);
        self->registerKeyword("pointModification", readPointModification);
        self->registerKeyword("mirror", readMirror);
        self->registerKeyword("rotAngle", readRotAngle);
        self->registerKeyword("originalOffset", readOriginalOffset);
        self->registerKeyword("begin", readBegin);
        self->registerKeyword("end", readEnd);
        self->registerKeyword("infileObj", readInfileObj);
        self->registerKeyword("infileIllustrator", readInfileIllustrator);
        return true;
    }();
    (void)registered;
}

int InputProfile2::writeBody(CommandIO* io)
{
    writeLine(io, "autoHandle %d\n", autoHandle ? 1 : 0);
    writeLine(io, "pointModification %d\n", pointModification ? 1 : 0);
    writeLine(io, "mirror %d\n", mirror ? 1 : 0);
    std::snprintf(io->lineBuffer(), CommandIO::lineBufferSize, "rotAngle %g\n", rotAngle);
    io->writeLine();
    std::snprintf(io->lineBuffer(), CommandIO::lineBufferSize, "originalOffset %g %g\n", originalOffset.x,
                  originalOffset.y);
    io->writeLine();
    for (int i = 0; i < shapes.count(); ++i) {
        int result = shapes[i].writeBlock(io);
        if (result != 0)
            return result;
    }
    return 0;
}
