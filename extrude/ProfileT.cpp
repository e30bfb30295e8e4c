// ProfileT: the outline of one character of a text block, stored with the profile in a compact record form.
#include "extrude/ProfileT.h"

#include "foundation/CommandIO.h"
#include "foundation/NameTable.h"
#include "scene/SceneX.h"
#include "text/TextBlock.h"

#include <algorithm>
#include <cstdio>

namespace {

// The cast is unchecked: it relies on the handlers below being reached through the keyword table
// of ProfileT.
ProfileT* asProfile(CommandEnabler* object) {
    return static_cast<ProfileT*>(object);
}

// Stops at the first value that fails and leaves the later ones as they were, so callers must test
// the answer before using the array.
bool readInts(CommandIO* io, int* values, int n) {
    for (int i = 0; i < n; ++i) {
        if (io->readSwitch(&values[i]) != 0) return false;
    }
    return true;
}

int readTextBlock(CommandIO* io, CommandEnabler* object) {
    char name[256];
    if (io->readToken(name, sizeof name) != 0) return -1;
    // The name is looked up in the scene at this moment. If no such block is found, the link is
    // left empty and the line still counts as read.
    asProfile(object)->setTextBlockName(name);
    return 0;
}

int readCharIndex(CommandIO* io, CommandEnabler* object) {
    int index = 0;
    if (!readInts(io, &index, 1)) return -1;
    asProfile(object)->setCharIndex(index);
    return 0;
}

int readShapeCount(CommandIO* io, CommandEnabler* object) {
    int n = 0;
    // The tests run left to right, so the range is judged only once a number was read. The count
    // merely sizes the storage; it is not compared later with the shapes that arrive.
    if (!readInts(io, &n, 1) || n < 0 || n > ProfileT::kMaxRecordCount) return -1;
    asProfile(object)->reserveShapes(n);
    return 0;
}

int readShape(CommandIO* io, CommandEnabler* object) {
    int values[2];
    ProfileT* profile = asProfile(object);
    if (!readInts(io, values, 2) || values[1] < 0 || values[1] > ProfileT::kMaxRecordCount) return -1;
    // This must come before appendShape, which clears the announced count and makes a new shape
    // the last one: a curve short of points in the previous shape would then go unnoticed.
    if (!profile->curveRecordComplete()) return -1;
    profile->appendShape(values[0] != 0, values[1]);
    return 0;
}

int readCurve(CommandIO* io, CommandEnabler* object) {
    int values[3];
    ProfileT* profile = asProfile(object);
    // The previous curve is checked first because beginCurveRecord overwrites the announced count
    // it is measured against.
    if (!readInts(io, values, 3) || !profile->curveRecordComplete()) return -1;
    return profile->beginCurveRecord(values[0], values[1], values[2]) ? 0 : -1;
}

int readPoint(CommandIO* io, CommandEnabler* object) {
    int index = 0;
    double xy[2];
    if (!readInts(io, &index, 1) || io->readDouble(&xy[0]) != 0 || io->readDouble(&xy[1]) != 0) return -1;
    return asProfile(object)->readPointRecord(index, xy[0], xy[1]) ? 0 : -1;
}

void finishProfile(CommandEnabler* object) {
    ProfileT* profile = asProfile(object);
    profile->outline().normalizeHandles();
    // The handles were changed in place through outline(), so the port takes its new serial after
    // that step.
    profile->profilePort().takeSerial();
}

// A block whose last curve lacks points it announced is broken; it never loads as success.
int readEnd(CommandIO* io, CommandEnabler* object) {
    // Tested ahead of the shared end handling, so that finishProfile is not run on an outline with
    // missing points.
    if (!asProfile(object)->curveRecordComplete()) return -1;
    return CommandEnabler::handleEndAndFinish<finishProfile>(io, object);
}

} // namespace

ProfileT::ProfileT(SceneX* scene, const char* name, TextBlock* textBlock, int charIndex)
    : StoredOutlineProfile(scene, name, kCharacter), charIndex_(charIndex) {
    setTextBlock(textBlock);
    finishConstruction();
}

// The source's link is taken over as it stands, whereas the constructor with a target scene looks
// the block up again by name there.
ProfileT::ProfileT(SceneX* scene, const char* name, ProfileT* source)
    : StoredOutlineProfile(scene, name, kCharacter), textBlock_(source->textBlock_), charIndex_(source->charIndex_) {
    profilePort().setProfile(source->outline());
    finishConstruction();
}

ProfileT::ProfileT(SceneX* target, ProfileT* source, int mode)
    : StoredOutlineProfile(target, source, mode), charIndex_(source->charIndex_) {
    // The link has to belong to the target scene's names, so it is resolved anew; it stays empty
    // if the target has no text block of that name.
    setTextBlockName(source->textBlock_.name());
    profilePort().setProfile(source->outline());
    finishConstruction();
}

TextBlock* ProfileT::textBlock() {
    if (textBlock_.isEmpty()) return nullptr;
    // A link into this scene's names holds the very entry a look-up of its name would find; every letter's
    // object is asked this whenever its text is rebuilt.
    if (textBlock_.table() == &scene()->nameTable()) {
        auto* member = static_cast<SceneMember*>(textBlock_.target());
        // The name table serves scene members of other kinds too, so the kind is tested before the
        // downcast.
        return member && member->memberKind() == kMemberTextBlock ? static_cast<TextBlock*>(member) : nullptr;
    }
    // A link into another table is followed by name only, and the answer is whatever block this
    // scene holds under that name.
    SceneTextBlock* block = scene()->findTextBlock(textBlock_.name());
    return block ? static_cast<TextBlock*>(block) : nullptr;
}

void ProfileT::setTextBlock(TextBlock* block) {
    if (block == nullptr) {
        textBlock_.release();
    } else {
        // The link is made from the block's name in this scene's table, not from the pointer
        // passed in.
        textBlock_ = NameRef(&scene()->nameTable(), block->name());
    }
}

void ProfileT::setTextBlockName(const char* name) {
    SceneTextBlock* block = name && name[0] ? scene()->findTextBlock(name) : nullptr;
    setTextBlock(static_cast<TextBlock*>(block));
}

void ProfileT::setOutline(const InputProfile2& outline) {
    profilePort().setProfile(outline);
    profilePort().takeSerial();
}

void ProfileT::assignFrom(ProfileT& other) {
    // An outline is not assigned onto itself. The text block link is not carried over; this
    // profile keeps its own.
    if (&other != this) outline().assign(other.outline());
    charIndex_ = other.charIndex_;
}

void ProfileT::refreshInputProfile() {
    Profile::refreshInputProfile();
    profilePort().takeSerial();
}

void ProfileT::reserveShapes(int n) {
    // An announced count alone must not claim much memory: a line announcing 1000000 shapes
    // reserves room for 1024, and the array grows as shapes really arrive.
    outline().shapes.reserve(std::min(n, 1024));
    profilePort().takeSerial();
}

void ProfileT::appendShape(bool closed, int curveCount) {
    CompositeCurve2 shape;
    shape.closed = closed ? 1 : 0;
    shape.curves.reserve(std::min(curveCount, 1024));
    outline().shapes.append(shape);
    announcedPoints_ = 0;
    profilePort().takeSerial();
}

bool ProfileT::appendCurve(int flags, int segmentType, int pointCount) {
    if (!beginCurveRecord(flags, segmentType, pointCount)) return false;
    // The curve just begun is the last one of the last shape. Giving it all its points at once
    // also makes it count as complete, so setPoint can then fill them by index.
    CompositeCurve2& shape = outline().shapes[outline().shapes.count() - 1];
    Curve2& curve = shape.curves[shape.curves.count() - 1];
    curve.setPointCount(pointCount);
    return true;
}

bool ProfileT::beginCurveRecord(int flags, int segmentType, int pointCount) {
    InputProfile2& profile = outline();
    // A curve needs a shape to belong to, so one that comes before any shape is refused.
    if (profile.shapes.count() == 0 || pointCount < 0 || pointCount > kMaxRecordCount) return false;
    Curve2 curve;
    curve.flags = static_cast<uint16_t>(flags);
    curve.type = static_cast<int16_t>(segmentType);
    profile.shapes[profile.shapes.count() - 1].curves.append(curve);
    // From here until the next curve or shape, readPointRecord and curveRecordComplete measure the
    // last curve against this number.
    announcedPoints_ = pointCount;
    profilePort().takeSerial();
    return true;
}

bool ProfileT::setPoint(int index, double x, double y) {
    InputProfile2& profile = outline();
    if (profile.shapes.count() == 0) return false;
    CompositeCurve2& shape = profile.shapes[profile.shapes.count() - 1];
    if (shape.curves.count() == 0) return false;
    Curve2& curve = shape.curves[shape.curves.count() - 1];
    if (index < 0 || index >= curve.pointCount()) return false;
    curve.points[index].x = x;
    curve.points[index].y = y;
    // The length is worked out only when the last index is set, so points should be set in rising
    // order: of 4 points, index 3 triggers it, and a later change to index 1 leaves the length as
    // it was.
    if (index == curve.pointCount() - 1) curve.computeLength();
    profilePort().takeSerial();
    return true;
}

bool ProfileT::readPointRecord(int index, double x, double y) {
    InputProfile2& profile = outline();
    if (profile.shapes.count() == 0) return false;
    CompositeCurve2& shape = profile.shapes[profile.shapes.count() - 1];
    if (shape.curves.count() == 0 || index < 0 || index >= announcedPoints_) return false;
    Curve2& curve = shape.curves[shape.curves.count() - 1];
    // Points may be added or rewritten but not skipped. With 4 announced and 2 held, index 2
    // appends, index 1 overwrites, and index 3 is refused.
    if (index > curve.pointCount()) return false;
    if (index == curve.pointCount()) curve.points.append(CurvePoint());
    curve.points[index].x = x;
    curve.points[index].y = y;
    // The curve's length once, when its last announced point arrives.
    if (index == announcedPoints_ - 1) curve.computeLength();
    profilePort().takeSerial();
    return true;
}

bool ProfileT::curveRecordComplete() const {
    // The cast is there only to reach outline() from a const method; nothing is changed through
    // it.
    const InputProfile2& profile = const_cast<ProfileT*>(this)->outline();
    if (profile.shapes.count() == 0) return true;
    const CompositeCurve2& shape = profile.shapes[profile.shapes.count() - 1];
    if (shape.curves.count() == 0) return true;
    // Only the last curve needs looking at, since the reader checks it before starting another. A
    // curve announced with 0 points is complete at once.
    return shape.curves[shape.curves.count() - 1].pointCount() >= announcedPoints_;
}

int ProfileT::writeBody(CommandIO* io) {
    int result = SceneMember::writeBody(io);
    if (result != 0) return result;
    char quoted[256];
    // escapeQuotes works on the buffer itself, so the name is copied first; the copy holds at most
    // 255 characters.
    std::snprintf(quoted, sizeof quoted, "%s", textBlock_.isEmpty() ? "" : textBlock_.name());
    escapeQuotes(quoted, sizeof quoted);
    io->writeFormattedLine("textBlock \"%s\"\n", quoted);
    io->writeFormattedLine("charIndex %d\n", charIndex_);
    InputProfile2& profile = outline();
    // Each count precedes what it counts, and curves and points follow their own shape and curve,
    // because the reader attaches every record to the last shape or curve it holds.
    io->writeFormattedLine("ip %d\n", profile.shapes.count());
    for (const CompositeCurve2& shape : profile.shapes) {
        io->writeFormattedLine("cc %d %d\n", shape.isClosed() ? 1 : 0, shape.curves.count());
        for (const Curve2& curve : shape.curves) {
            io->writeFormattedLine("c %d %d %d\n", curve.flags, curve.type, curve.pointCount());
            for (int i = 0; i < curve.pointCount(); ++i) {
                // Six decimals are kept, so 0.12345678 is stored as 0.123457 and reads back as
                // that.
                io->writeFormattedLine("p %d %.6f %.6f\n", i, curve.points[i].x, curve.points[i].y);
            }
        }
    }
    return 0;
}

NameTable* ProfileT::keywordTable() {
    // One static table serves all objects of the class, which is why the handlers receive the
    // profile as an argument.
    static KeywordTable keywords([](NameTable& table) {
        registerNameKeyword(table);
        registerKeywordIn(table, "textBlock", readTextBlock);
        registerKeywordIn(table, "charIndex", readCharIndex);
        registerKeywordIn(table, "ip", readShapeCount);
        registerKeywordIn(table, "cc", readShape);
        registerKeywordIn(table, "c", readCurve);
        registerKeywordIn(table, "p", readPoint);
        registerKeywordIn(table, "end", readEnd);
    });
    return keywords.table();
}
