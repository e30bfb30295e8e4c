// Scene text of extrusion styles: the writer and the keyword table.
#include "extrude/ObjectXStyle.h"

#include "extrude/Profile.h"
#include "foundation/CommandIO.h"
#include "foundation/NameTable.h"
#include "scene/SceneMaterial.h"
#include "scene/SceneX.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

// Turns an extrusion style into scene text and back. Writing puts out one keyword line per value,
// with nested begin and end blocks for the interval properties and material stacks; reading looks
// a keyword up in a table and calls a small reader with the stream and the style being filled.
// Simple values share templates that parse one value and hand it to a setter, so a keyword's
// spelling must agree between the writer and the table. Stack blocks depend on state kept in the
// style: a stackList line selects the list, begin fills a slot of it, and the style's end line
// binds the materials, resets the selection and links the ports.
ObjectXStyle* asStyle(CommandEnabler* object) {
    return static_cast<ObjectXStyle*>(object);
}

// Folds any non-zero result of the stream into -1, the failure code the readers here return.
int readDouble(CommandIO* io, double* value) {
    return io->readDouble(value) == 0 ? 0 : -1;
}

// The setter is a template argument, so each instantiation is a plain function that the keyword
// table can hold. A failed read returns before the setter runs and leaves the style's value as it
// was.
template <void (ObjectXStyle::*Setter)(double)>
int readReal(CommandIO* io, CommandEnabler* object) {
    double value = 0.0;
    if (readDouble(io, &value) != 0) return -1;
    (asStyle(object)->*Setter)(value);
    return 0;
}

// A lathe sweeps at most a few turns; a file that claims more is held to that many, so that no angle of the
// build grows beyond what the cut's reduction and the ring count can take.
constexpr double kLargestBuildAngle = 3600.0;

// Like readReal, but holds the angle within plus or minus kLargestBuildAngle before the setter
// sees it: 5000 becomes 3600, -9000 becomes -3600, and 450 passes unchanged.
template <void (ObjectXStyle::*Setter)(double)>
int readBuildAngle(CommandIO* io, CommandEnabler* object) {
    double value = 0.0;
    if (readDouble(io, &value) != 0) return -1;
    value = value < -kLargestBuildAngle ? -kLargestBuildAngle : value;
    (asStyle(object)->*Setter)(value > kLargestBuildAngle ? kLargestBuildAngle : value);
    return 0;
}

template <void (ObjectXStyle::*Setter)(int)>
int readInteger(CommandIO* io, CommandEnabler* object) {
    int value = 0;
    if (io->readSwitch(&value) != 0) return -1;
    (asStyle(object)->*Setter)(value);
    return 0;
}

// Bit is a mask from the Part enum, not an index: "holePart 0" calls setPart(false, 8). The four
// part keywords can therefore come in any order, each naming its own bit.
template <int Bit>
int readPart(CommandIO* io, CommandEnabler* object) {
    int value = 0;
    if (io->readSwitch(&value) != 0) return -1;
    asStyle(object)->setPart(value != 0, Bit);
    return 0;
}

// Any non-zero number counts as on.
template <void (ObjectXStyle::*Setter)(bool)>
int readTrack(CommandIO* io, CommandEnabler* object) {
    int value = 0;
    if (io->readSwitch(&value) != 0) return -1;
    (asStyle(object)->*Setter)(value != 0);
    return 0;
}

int readKind(CommandIO* io, CommandEnabler* object) {
    char token[256];
    if (io->readToken(token, sizeof token) != 0) return -1;
    asStyle(object)->setKind(ObjectXStyle::kindFromName(token));
    return 0;
}

// Returns the setter's own result, so the outcome of linking the name becomes the outcome of the
// keyword line.
template <bool Perim>
int readLink(CommandIO* io, CommandEnabler* object) {
    char token[256];
    if (io->readToken(token, sizeof token) != 0) return -1;
    ObjectXStyle* style = asStyle(object);
    // This buffer has to live as long as name, because libraryName answers a pointer either to it
    // or to token.
    char cut[256];
    const char* name = style->libraryName(token, cut);
    return Perim ? style->setPerimProfileByName(name) : style->setHoleProfileByName(name);
}

// Any word other than "complex" selects 0, the method the writer calls "fast"; an unknown word is
// not an error.
int readMitreMethod(CommandIO* io, CommandEnabler* object) {
    char token[256];
    if (io->readToken(token, sizeof token) != 0) return -1;
    asStyle(object)->setMitreMethod(std::strcmp(token, "complex") == 0 ? 1 : 0);
    return 0;
}

// Inverse of the letter lookup in writeBody: X is 1, Z is 3, and any other word gives 2, the
// number of Y.
int readBuildAxis(CommandIO* io, CommandEnabler* object) {
    char token[256];
    if (io->readToken(token, sizeof token) != 0) return -1;
    asStyle(object)->setBuildAxis(std::strcmp(token, "X") == 0 ? 1 : std::strcmp(token, "Z") == 0 ? 3 : 2);
    return 0;
}

// "material" and "backMaterial" of older files: a part slot and a material name. A slot outside the parts is
// refused, so that a number in the file never grows the lists.
template <bool Front>
int readMaterial(CommandIO* io, CommandEnabler* object) {
    int slot = 0;
    char name[256];
    if (io->readSwitch(&slot) != 0 || io->readToken(name, sizeof name) != 0) return -1;
    if (slot < 0 || slot >= ObjectXStyle::kPartSlots) return -1;
    ObjectXStyle* style = asStyle(object);
    style->assignMaterialByName(slot, name, Front);
    // A name the scene does not know is no error: the assignment by name above stands alone. For a
    // known material the slot also receives a new stack with that material as entry 0.
    if (SceneMaterial* material = style->scene()->findMaterial(name)) {
        MaterialStack stack;
        stack.setMaterialAt(0, NameRef(&style->scene()->nameTable(), material->name()));
        style->setMaterialStack(slot, stack, Front);
    }
    return 0;
}

// Which stack list the following "begin MaterialStack" blocks fill: the back and interpolation stacks are
// written after the front ones under this line.
int readStackList(CommandIO* io, CommandEnabler* object) {
    char token[64];
    if (io->readToken(token, sizeof token) != 0) return -1;
    // The order must follow the StackList enum, because the index found here is stored as the
    // reading list: "back" is at 1, which is kBackMaterials.
    static const char* const kLists[] = {"front", "back", "frontInterpolation", "backInterpolation"};
    for (int i = 0; i < 4; ++i) {
        if (std::strcmp(token, kLists[i]) == 0) {
            asStyle(object)->setReadingList(i);
            return 0;
        }
    }
    return -1;
}

// Opens a nested block by pushing the object that takes the following lines. The property blocks
// carry no number; a MaterialStack block is followed by its slot, 0 to 5.
int readBegin(CommandIO* io, CommandEnabler* object) {
    char token[64];
    if (io->readToken(token, sizeof token) != 0) return -1;
    ObjectXStyle* style = asStyle(object);
    if (std::strcmp(token, "perimProperties") == 0) {
        io->pushObject(&style->perimProperties());
        return 0;
    }
    if (std::strcmp(token, "holeProperties") == 0) {
        io->pushObject(&style->holeProperties());
        return 0;
    }
    if (std::strcmp(token, "MaterialStack") != 0) return -1;
    int slot = 0;
    if (io->readSwitch(&slot) != 0 || slot < 0 || slot >= ObjectXStyle::kPartSlots) return -1;
    // The list is grown with empty stacks up to the slot: slot 3 in a list of one appends three,
    // so the slots before it exist even if the file never fills them.
    DynArray<MaterialStack>& list = style->stackList(style->readingList());
    while (list.count() <= slot) list.append(MaterialStack());
    // The slot may already hold a stack, from the style's defaults or an earlier block; clearing
    // makes this block replace it instead of adding to it.
    list[slot].clear();
    // The stream now holds a pointer into the list's storage, so the list must not grow until this
    // block has ended.
    io->pushObject(&list[slot]);
    return 0;
}

// Closes the style's block and does the work that has to wait until its lines have been read. A
// different word after "end" fails before anything is popped.
int readEnd(CommandIO* io, CommandEnabler* object) {
    char token[64];
    if (io->readToken(token, sizeof token) != 0 || std::strcmp(token, "ObjectXStyle") != 0) return -1;
    io->popObject();
    ObjectXStyle* style = asStyle(object);
    // Goes through all four lists, as stackList lines may have filled any of them.
    for (int list = 0; list < 4; ++list) {
        for (MaterialStack& stack : style->stackList(list)) stack.bindMaterials(style->scene());
    }
    // Blocks without a stackList line mean the front list, so a later reading into this style must
    // start there again.
    style->setReadingList(ObjectXStyle::kFrontMaterials);
    // Comes last, when the perim and hole names are known. A profile that enters the scene later
    // is picked up by the port's compute, which links again.
    style->linkPorts();
    return 0;
}

// Escapes a local copy, so the caller's text stays untouched. The copy holds at most 255
// characters; longer text is cut.
void writeQuoted(CommandIO* io, const char* keyword, const char* text) {
    char quoted[256];
    std::snprintf(quoted, sizeof quoted, "%s", text);
    CommandEnabler::escapeQuotes(quoted, sizeof quoted);
    io->writeFormattedLine("%s \"%s\"\n", keyword, quoted);
}

// The property is the stream's current object while its body is written, matching the push that
// readBegin does; each push needs its pop before the end line.
void writeProperties(CommandIO* io, const char* name, ProfileProperty& property) {
    io->writeFormattedLine("begin %s\n", name);
    io->pushObject(&property);
    property.writeBody(io);
    io->popObject();
    io->writeFormattedLine("end %s\n", name);
}

// The index in the begin line is the slot readBegin reads back, so empty stacks are written too
// and positions survive. The list itself is not named here: for any list but the front one the
// caller writes a stackList line first.
void writeStacks(CommandIO* io, DynArray<MaterialStack>& list) {
    for (int i = 0; i < list.count(); ++i) {
        io->writeFormattedLine("begin %s %d\n", "MaterialStack", i);
        io->pushObject(&list[i]);
        list[i].writeBody(io);
        io->popObject();
        io->writeFormattedLine("end %s\n", "MaterialStack");
    }
}

} // namespace

// Cuts a one or two digit suffix and answers the shortened name only if the scene has a library
// profile called that; otherwise the token comes back whole. "Round.3" and "Round.12" both try
// "Round", while "Round.123" is left alone. The result points into token or out, so both must
// outlive its use.
const char* ObjectXStyle::libraryName(const char* token, char (&out)[256]) {
    std::snprintf(out, sizeof out, "%s", token);
    size_t n = std::strlen(out);
    // The cast is needed because isdigit is undefined for negative char values, which bytes above
    // 127 can be.
    auto digit = [&](size_t i) { return std::isdigit(static_cast<unsigned char>(out[i])) != 0; };
    // The length tests keep at least one character before the dot, so ".3" is not cut to an empty
    // name.
    if (n > 2 && out[n - 2] == '.' && digit(n - 1)) {
        out[n - 2] = 0;
    } else if (n > 3 && out[n - 3] == '.' && digit(n - 2) && digit(n - 1)) {
        out[n - 3] = 0;
    } else {
        return token;
    }
    auto* profile = static_cast<Profile*>(scene()->findProfile(out));
    return profile != nullptr && profile->classCode() == Profile::kLibrary ? out : token;
}

// The base class writes its lines first, and a failure there ends the writing with its code.
// Values left out below are those that follow another value or equal what a loading style starts
// with.
int ObjectXStyle::writeBody(CommandIO* io) {
    int result = SceneMember::writeBody(io);
    if (result != 0) return result;
    writeQuoted(io, "extrusionStyle", kindName(kind_));
    io->writeFormattedLine("trackProfile %d\n", trackProfile_);
    io->writeFormattedLine("trackProperties %d\n", trackProperties_);
    io->writeFormattedLine("trackXScale %d\n", trackXScale_);
    writeQuoted(io, "perim", perimName());
    // A hole that follows the perim has no line of its own; the same holds for its scale and its
    // properties further down.
    if (!trackProfile_) writeQuoted(io, "hole", holeName());
    io->writeFormattedLine("perimXScale %f\n", perimXScale_);
    if (!trackXScale_) io->writeFormattedLine("holeXScale %f\n", holeXScale_);
    io->writeFormattedLine("frontFaceOffset %f\n", frontFaceOffset_);
    io->writeFormattedLine("spikeAngle %f\n", spikeAngle_);
    io->writeFormattedLine("pullBackDistance %f\n", pullBackDistance_);
    io->writeFormattedLine("depth %f\n", depth_);
    // The mask is split into one line per bit: parts_ of 5 writes frontPart 1, backPart 0,
    // perimPart 1, holePart 0.
    io->writeFormattedLine("frontPart %d\n", (parts_ & kFrontPart) ? 1 : 0);
    io->writeFormattedLine("backPart %d\n", (parts_ & kBackPart) ? 1 : 0);
    io->writeFormattedLine("perimPart %d\n", (parts_ & kPerimPart) ? 1 : 0);
    io->writeFormattedLine("holePart %d\n", (parts_ & kHolePart) ? 1 : 0);
    io->writeFormattedLine("frontMtlidx %d\n", frontMtlidx_);
    io->writeFormattedLine("backMtlidx %d\n", backMtlidx_);
    // The test keeps the index inside "XYZ", where 3 gives Z; an axis outside 1 to 3 has no letter
    // and gets no line.
    if (buildAxis_ >= 1 && buildAxis_ <= 3) io->writeFormattedLine("buildAxis %c\n", "XYZ"[buildAxis_ - 1]);
    io->writeFormattedLine("buildAngleStart %f\n", buildAngleStart_);
    io->writeFormattedLine("buildAngleEnd %f\n", buildAngleEnd_);
    writeProperties(io, "perimProperties", perimProperties_);
    if (!trackProperties_) writeProperties(io, "holeProperties", holeProperties_);
    // Must come before any stackList line, since these blocks rely on the reader starting with the
    // front list.
    writeStacks(io, frontStacks_);
    if (mitreMethod_ == 0 || mitreMethod_ == 1) {
        io->writeFormattedLine("mitreMethod %s\n", mitreMethod_ == 0 ? "fast" : "complex");
    }
    // The back and interpolation stacks and the lathe end caps follow, each only where it differs from what a
    // file without it loads, so that a new style's text stays as older versions wrote it.
    MaterialStack fresh;
    fresh.setMaterialAt(0, NameRef(&scene()->nameTable(), "defaultMtl"));
    // Only a list of exactly one stack, equal to one with "defaultMtl" at entry 0, counts as the
    // default and is left out.
    bool defaultInterpolation = frontInterp_.count() == 1 && frontInterp_[0].equals(fresh);
    // These names must match the words readStackList accepts.
    const struct {
        const char* name;
        DynArray<MaterialStack>* list;
        bool write;
    } extraLists[] = {{"back", &backStacks_, backStacks_.count() > 0},
                      {"frontInterpolation", &frontInterp_, !defaultInterpolation},
                      {"backInterpolation", &backInterp_, backInterp_.count() > 0}};
    for (const auto& extra : extraLists) {
        if (!extra.write) continue;
        io->writeFormattedLine("stackList %s\n", extra.name);
        writeStacks(io, *extra.list);
    }
    // The numbers compared here and below repeat the member initialisers in the header. Changing
    // one without the other would make an omitted line load as a different value.
    if (backEndCap_ != 2) io->writeFormattedLine("backEndCap %d\n", backEndCap_);
    if (backEndCapSize_ != 50.0) io->writeFormattedLine("backEndCapSize %f\n", backEndCapSize_);
    if (backEndCapParam_ != 0.0) io->writeFormattedLine("backEndCapParam %f\n", backEndCapParam_);
    if (frontEndCap_ != 2) io->writeFormattedLine("frontEndCap %d\n", frontEndCap_);
    if (frontEndCapSize_ != 50.0) io->writeFormattedLine("frontEndCapSize %f\n", frontEndCapSize_);
    if (frontEndCapParam_ != 0.0) io->writeFormattedLine("frontEndCapParam %f\n", frontEndCapParam_);
    return 0;
}

// The table is a function-local static shared by all styles, which is why the readers receive the
// style as an argument and keep nothing themselves.
NameTable* ObjectXStyle::keywordTable() {
    static KeywordTable keywords([](NameTable& table) {
        registerNameKeyword(table);
        registerKeywordIn(table, "extrusionStyle", readKind);
        registerKeywordIn(table, "perim", readLink<true>);
        registerKeywordIn(table, "hole", readLink<false>);
        registerKeywordIn(table, "frontPart", readPart<kFrontPart>);
        registerKeywordIn(table, "backPart", readPart<kBackPart>);
        registerKeywordIn(table, "perimPart", readPart<kPerimPart>);
        registerKeywordIn(table, "holePart", readPart<kHolePart>);
        registerKeywordIn(table, "perimXScale", readReal<&ObjectXStyle::setPerimXScale>);
        registerKeywordIn(table, "holeXScale", readReal<&ObjectXStyle::setHoleXScale>);
        registerKeywordIn(table, "frontFaceOffset", readReal<&ObjectXStyle::setFrontFaceOffset>);
        registerKeywordIn(table, "spikeAngle", readReal<&ObjectXStyle::setSpikeAngle>);
        registerKeywordIn(table, "pullBackDistance", readReal<&ObjectXStyle::setPullBackDistance>);
        registerKeywordIn(table, "depth", readReal<&ObjectXStyle::setDepth>);
        registerKeywordIn(table, "frontMtlidx", readInteger<&ObjectXStyle::setFrontMtlidx>);
        registerKeywordIn(table, "backMtlidx", readInteger<&ObjectXStyle::setBackMtlidx>);
        registerKeywordIn(table, "mitreMethod", readMitreMethod);
        // Read for older files; writeBody puts materials out as MaterialStack blocks instead.
        registerKeywordIn(table, "material", readMaterial<true>);
        registerKeywordIn(table, "backMaterial", readMaterial<false>);
        registerKeywordIn(table, "trackProfile", readTrack<&ObjectXStyle::setTrackProfile>);
        registerKeywordIn(table, "trackProperties", readTrack<&ObjectXStyle::setTrackProperties>);
        registerKeywordIn(table, "trackXScale", readTrack<&ObjectXStyle::setTrackXScale>);
        // The two build angles go through the clamping reader, not readReal.
        registerKeywordIn(table, "buildAngleStart", readBuildAngle<&ObjectXStyle::setBuildAngleStart>);
        registerKeywordIn(table, "buildAngleEnd", readBuildAngle<&ObjectXStyle::setBuildAngleEnd>);
        registerKeywordIn(table, "buildAxis", readBuildAxis);
        registerKeywordIn(table, "stackList", readStackList);
        registerKeywordIn(table, "backEndCap", readInteger<&ObjectXStyle::setBackEndCap>);
        registerKeywordIn(table, "backEndCapSize", readReal<&ObjectXStyle::setBackEndCapSize>);
        registerKeywordIn(table, "backEndCapParam", readReal<&ObjectXStyle::setBackEndCapParam>);
        registerKeywordIn(table, "frontEndCap", readInteger<&ObjectXStyle::setFrontEndCap>);
        registerKeywordIn(table, "frontEndCapSize", readReal<&ObjectXStyle::setFrontEndCapSize>);
        registerKeywordIn(table, "frontEndCapParam", readReal<&ObjectXStyle::setFrontEndCapParam>);
        registerKeywordIn(table, "begin", readBegin);
        registerKeywordIn(table, "end", readEnd);
    });
    return keywords.table();
}
