// ProfileI: the ordinary profile: it stores its outline with itself and remembers the file and layer it came from.
#include "extrude/ProfileI.h"

#include "foundation/CommandIO.h"
#include "foundation/NameTable.h"

#include <cstdio>
#include <cstring>

namespace {

// Reads, writes and edits a profile that carries its own outline. writeBody puts out the file
// name, the layer and then the outline block; on reading, keywordTable sends each of these lines
// to a small handler that casts the object and calls the matching setter. Closing the block runs
// finishProfile, which tidies the handles. The outline is shared with the "Profile" port, so the
// handlers that change it also mark that port dirty.
ProfileI* asProfile(CommandEnabler* object) {
    return static_cast<ProfileI*>(object);
}

int readFileName(CommandIO* io, CommandEnabler* object) {
    char text[FilePath::size];
    if (io->readToken(text, sizeof text) != 0) return -1;
    asProfile(object)->setFilePath(text);
    return 0;
}

int readLayer(CommandIO* io, CommandEnabler* object) {
    // The buffer has the size of the stored layer name, so a token that fits here is not cut again
    // by setLayerName.
    char text[ProfileI::kLayerSize];
    if (io->readToken(text, sizeof text) != 0) return -1;
    asProfile(object)->setLayerName(text);
    return 0;
}

// The stored outline is one nested block, read straight into the "Profile" port.
int readBegin(CommandIO* io, CommandEnabler* object) {
    char className[64];
    if (io->readToken(className, sizeof className) != 0 || std::strcmp(className, "InputProfile2") != 0) return -1;
    ProfileI* profile = asProfile(object);
    // Cleared only after the class name has matched, so a block of another class leaves the
    // present outline as it was.
    profile->outline().clear();
    profile->profilePort().markDirty();
    io->pushObject(&profile->outline());
    return 0;
}

// Outlines are loaded from vector files by the art readers, never from inside a profile block.
int readLoad(CommandIO* io, CommandEnabler*) {
    char path[FilePath::size];
    // The path is still taken off the input, although the answer is a failure whatever it says.
    io->readToken(path, sizeof path);
    return -1;
}

// The port is marked after the handles are normalized, because that step may still change the
// outline the port hands out.
void finishProfile(CommandEnabler* object) {
    ProfileI* profile = asProfile(object);
    profile->outline().normalizeHandles();
    profile->profilePort().markDirty();
}

// A quoted field of at most 255 characters with its quotes escaped, so that it always reads back as one token.
void writeQuoted(CommandIO* io, const char* keyword, const char* text) {
    // Escaping rewrites the text in place, so it is done on a local copy and the caller's string
    // stays unchanged.
    char quoted[FilePath::size];
    std::snprintf(quoted, sizeof quoted, "%s", text);
    CommandEnabler::escapeQuotes(quoted, 256);
    io->writeFormattedLine("%s \"%s\"\n", keyword, quoted);
}

} // namespace

ProfileI::ProfileI(SceneX* scene, const char* name) : StoredOutlineProfile(scene, name, kStored) {
    finishConstruction();
}

// The layer and the outline are copied before finishConstruction, which comes last in all three
// constructors so that it meets a filled profile.
ProfileI::ProfileI(SceneX* scene, const char* name, ProfileI* source)
    : StoredOutlineProfile(scene, name, kStored), filePath_(source->filePath_), shapeSource_(source->shapeSource_) {
    setLayerName(source->layerName_);
    profilePort().setProfile(source->outline());
    finishConstruction();
}

ProfileI::ProfileI(SceneX* target, ProfileI* source, int mode)
    : StoredOutlineProfile(target, source, mode), filePath_(source->filePath_), shapeSource_(source->shapeSource_) {
    setLayerName(source->layerName_);
    profilePort().setProfile(source->outline());
    finishConstruction();
}

// Keeps at most 255 characters and always ends with a NUL. Null counts as an empty name.
void ProfileI::setLayerName(const char* text) {
    std::snprintf(layerName_, sizeof layerName_, "%s", text ? text : "");
}

const char* ProfileI::setLayer(const char* packed) {
    setLayerName(packed);
    // Steps by the length of the given text, not of the stored one: a name of 300 characters is
    // stored as 255, yet the answer is still position 301, where the next field begins.
    return packed + std::strlen(packed) + 1;
}

// The old outline goes first, whatever the kind. One local shape is built and its closed curves
// detected before it is appended; the open direction is normalized last, because that works on the
// shapes already in the outline.
void ProfileI::setShape(int kind, int width, int height) {
    InputProfile2& profile = outline();
    profile.clear();
    double w = width, h = height;
    CompositeCurve2 shape;
    switch (kind) {
    case 1: shape.makeBulge(w, h); break;
    case 2: shape.makeLine(w, h, false); break;
    case 3: shape.makeLine(w, h, true); break;
    case 4: shape.makeRect(w, h); break;
    case 5: shape.makeEllipse(w, h); break;
    case 6: shape.makeTriangle(w, h); break;
    case 7: shape.makePolygon(w, h, 6); break;
    case 8: shape.makeStar(w, h, 5, 0.66666667, 0.0, 0.0); break;
    case 9: shape.makePlus(w, h, 0.666667, 0.666667, 0.5, 0.5); break;
    default: break;
    }
    shape.detectClosedCurves();
    profile.shapes.append(shape);
    profile.normalizeOpenDirection();
    // Only kind 2 counts as the line source. Kind 3 also draws a line, but is recorded as other.
    shapeSource_ = kind == 2 ? kShapeSourceLine : kShapeSourceOther;
}

// Takes over the contents but not the name, so a same-named profile in another scene can be
// brought up to date in place while references to it by name keep working. ProfileM relies on this
// when it copies its members.
void ProfileI::assignFrom(ProfileI& other) {
    filePath_ = other.filePath_;
    setLayerName(other.layerName_);
    shapeSource_ = other.shapeSource_;
    profilePort().setProfile(other.outline());
    profilePort().markDirty();
}

void ProfileI::normalizeOpenDirection() {
    outline().normalizeOpenDirection();
}
// Only open shapes are bevel cross-sections running from (0, 0) to (0, 100); closed face and logo outlines keep
// their points wherever they lie.
void ProfileI::snapEnds() {
    for (CompositeCurve2& shape : outline().shapes) {
        // Detected afresh before the test below, so that points edited since the last detection
        // cannot leave the shape with an outdated closed state.
        shape.detectClosedCurves();
        if (shape.isClosed()) continue;
        for (Curve2& curve : shape.curves) {
            for (CurvePoint& p : curve.points) {
                // Points are chosen by position alone, over all points of each curve. (0.03,
                // 99.97) becomes (0, 100), while (0.03, 50) stays, since its y is near neither
                // end.
                if (p.x < -0.05 || p.x > 0.05) continue;
                if (p.y >= -0.05 && p.y <= 0.05) {
                    p.x = 0.0;
                    p.y = 0.0;
                } else if (p.y >= 99.95 && p.y <= 100.05) {
                    p.x = 0.0;
                    p.y = 100.0;
                }
            }
            // The length depends on the points, so it is computed again after they may have moved.
            curve.computeLength();
        }
    }
}

// The snap has to follow the base refresh, so that it works on the refreshed outline, and the port
// is marked last, when the points are final.
void ProfileI::refreshInputProfile() {
    Profile::refreshInputProfile();
    snapEnds();
    profilePort().markDirty();
}

// A failure in the base class's part ends the writing before any field of this class is put out.
// The outline block comes last and its result is the result of the whole.
int ProfileI::writeBody(CommandIO* io) {
    int result = SceneMember::writeBody(io);
    if (result != 0) return result;
    writeQuoted(io, "filename", filePath_.text());
    writeQuoted(io, "layer", layerName_);
    return outline().writeBlock(io);
}

NameTable* ProfileI::keywordTable() {
    // A function-local static, built on the first call and shared by all profiles of this class.
    // The handlers therefore get the object as an argument and keep no state of their own.
    static KeywordTable keywords([](NameTable& table) {
        registerNameKeyword(table);
        registerKeywordIn(table, "filename", readFileName);
        registerKeywordIn(table, "layer", readLayer);
        registerKeywordIn(table, "begin", readBegin);
        registerKeywordIn(table, "end", &CommandEnabler::handleEndAndFinish<finishProfile>);
        registerKeywordIn(table, "load", readLoad);
    });
    return keywords.table();
}
