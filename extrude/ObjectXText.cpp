// Scene text of the extruded object: its keyword table, with the keys of older files, and its writer.
#include "extrude/ObjectX.h"
#include "foundation/CommandIO.h"
#include "scene/ObjectKeywords.h"

#include <cstdio>

namespace {

ObjectX* asObjectX(CommandEnabler* object) {
    return static_cast<ObjectX*>(object);
}

// Takes the one token that follows the key and drops it, so that reading goes on at the next
// keyword and the object stays unchanged.
int skipToken(CommandIO* io, CommandEnabler*) {
    char token[256];
    io->readToken(token, sizeof token);
    return 0;
}

// A failed read leaves the face as it was and still answers 0, so a missing name does not turn
// into an error result here.
int readFace(CommandIO* io, CommandEnabler* object) {
    char token[256];
    if (io->readToken(token, sizeof token) == 0) asObjectX(object)->setFaceByName(token);
    return 0;
}

int readStyle(CommandIO* io, CommandEnabler* object) {
    char token[256];
    if (io->readToken(token, sizeof token) == 0) asObjectX(object)->setStyleByName(token);
    return 0;
}

int readMeshingOn(CommandIO* io, CommandEnabler* object) {
    int value;
    // The value has no initial content, so it may be used only after readSwitch has answered 0.
    // Any nonzero switch counts as on.
    if (io->readSwitch(&value) == 0) asObjectX(object)->setMeshingOn(value != 0);
    return 0;
}

template <bool Best>
int readTileResolution(CommandIO* io, CommandEnabler* object) {
    double x, y;
    // Both numbers are read before either is stored. A line with only one number therefore leaves
    // the previous pair whole instead of changing x alone.
    if (io->readDouble(&x) != 0 || io->readDouble(&y) != 0) return 0;
    if (Best)
        asObjectX(object)->setBestTileResolution(x, y);
    else
        asObjectX(object)->setDraftTileResolution(x, y);
    return 0;
}

// One body gives two handlers. The flag is a template argument because a handler receives just the
// reader and the object, with no room for a word on which of the two values is meant.
template <bool Best>
int readEdgeMeshing(CommandIO* io, CommandEnabler* object) {
    double value;
    if (io->readDouble(&value) != 0) return 0;
    if (Best)
        asObjectX(object)->setBestEdgeMeshing(value);
    else
        asObjectX(object)->setDraftEdgeMeshing(value);
    return 0;
}

// Passed as the template argument of the handler for "end", which ties the object's own finishing
// step to the close of its block.
void finishObjectX(CommandEnabler* object) {
    asObjectX(object)->finishReading();
}

void fillKeywords(NameTable& table) {
    Object::registerObjectKeywords(table);
    auto add = [&table](const char* keyword, CommandHandler handler) {
        CommandEnabler::registerKeywordIn(table, keyword, handler);
    };
    add("extrusionStyle", skipToken);
    // writeBody also writes smoothnessPreview, smoothnessRender and selected. No add call below
    // names them, so their handlers have to come from this call or from registerObjectKeywords
    // above.
    objectkeywords::registerShared(table);
    add("face", readFace);
    add("style", readStyle);
    add("meshingOn", readMeshingOn);
    add("draftTileResolution", readTileResolution<false>);
    add("bestTileResolution", readTileResolution<true>);
    add("draftEdgeMeshing", readEdgeMeshing<false>);
    add("bestEdgeMeshing", readEdgeMeshing<true>);
    add("end", &CommandEnabler::handleEndAndFinish<finishObjectX>);
}

void writeQuotedName(CommandIO* io, const char* keyword, const char* name) {
    char quoted[512];
    // The escaping works in place, so it gets a local copy and the caller's name stays untouched.
    // At most 511 characters of the name fit beside the terminating zero.
    std::snprintf(quoted, sizeof quoted, "%s", name);
    CommandEnabler::escapeQuotes(quoted, sizeof quoted);
    io->writeFormattedLine("%s \"%s\"\n", keyword, quoted);
}

} // namespace

NameTable* ObjectX::keywordTable() {
    // The table is filled on the first call and then shared by all objects of this class, so a
    // handler may keep no state of a single object in it.
    static KeywordTable keywords(fillKeywords);
    return keywords.table();
}

int ObjectX::writeBody(CommandIO* io) {
    // The base class writes its lines first, and a nonzero result from it ends the body before any
    // line of this class is written.
    int result = Object::writeBody(io);
    if (result != 0) return result;
    writeQuotedName(io, "face", faceName());
    writeQuotedName(io, "style", styleName());
    io->writeFormattedLine("smoothnessPreview %f\n", smoothnessPreview());
    io->writeFormattedLine("smoothnessRender %f\n", smoothnessRender());
    io->writeFormattedLine("selected %d\n", isSelected() ? 1 : 0);
    io->writeFormattedLine("meshingOn %d\n", meshingOn_ ? 1 : 0);
    // The two numbers go out in the order in which readTileResolution takes them. %f keeps six
    // decimals, so 0.1234567 is written as 0.123457.
    io->writeFormattedLine("draftTileResolution %f %f\n", draftTile_[0], draftTile_[1]);
    io->writeFormattedLine("bestTileResolution %f %f\n", bestTile_[0], bestTile_[1]);
    io->writeFormattedLine("draftEdgeMeshing %f\n", draftEdgeMeshing_);
    io->writeFormattedLine("bestEdgeMeshing %f\n", bestEdgeMeshing_);
    return 0;
}
