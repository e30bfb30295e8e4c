// The visibility fade: its ramp, its opacity factor and its keyword lines.
#include "animation/AnimVis.h"

#include <cstring>

#include "animation/BlockVersion.h"
#include "animation/ValueReads.h"
#include "foundation/CommandIO.h"
#include "foundation/NameTable.h"

namespace {

constexpr const char* kVisTypeNames[] = {"On", "Off", "FadeOn", "FadeOff"};

AnimVis* asVis(CommandEnabler* object) {
    return static_cast<AnimVis*>(object);
}

int readVisType(CommandIO* io, CommandEnabler* object) {
    char token[CommandIO::tokenSize];
    if (io->readToken(token, sizeof token) != 0) {
        io->noteUnreadValue("visType");
        return 0;
    }
    asVis(object)->visType = AnimVis::visTypeCode(token);
    return 0;
}

// The percentages are kept in single precision, as the panel shows them.
int readPercent(CommandIO* io, const char* keyword, double* field) {
    readSingleOrNote(io, keyword, field);
    return 0;
}

int readStartTime(CommandIO* io, CommandEnabler* object) {
    return readPercent(io, "startTime", &asVis(object)->startTime);
}

int readEndTime(CommandIO* io, CommandEnabler* object) {
    return readPercent(io, "endTime", &asVis(object)->endTime);
}

void fillKeywords(NameTable& table) {
    CommandEnabler::registerKeywordIn(table, "animVersion", readBlockAnimVersion);
    CommandEnabler::registerKeywordIn(table, "visType", readVisType);
    CommandEnabler::registerKeywordIn(table, "startTime", readStartTime);
    CommandEnabler::registerKeywordIn(table, "endTime", readEndTime);
    CommandEnabler::registerKeywordIn(table, "end", &CommandEnabler::handleEnd);
}

} // namespace

NameTable& AnimVis::table() {
    static KeywordTable keywords(fillKeywords);
    return *keywords.table();
}

NameTable* AnimVis::keywordTable() {
    return &table();
}

const char* AnimVis::className() const {
    return "AnimVis";
}

const char* AnimVis::visTypeName(int type) {
    return type >= On && type <= FadeOff ? kVisTypeNames[type] : kVisTypeNames[On];
}

AnimVis::VisType AnimVis::visTypeCode(const char* name) {
    for (int i = On; i <= FadeOff; ++i)
        if (std::strcmp(name, kVisTypeNames[i]) == 0) return static_cast<VisType>(i);
    return On;
}

double AnimVis::opacityFactor(double g) const {
    switch (visType) {
    case Off: return 0.0;
    case FadeOn: return g;
    case FadeOff: return 1.0 - g;
    default: return 1.0;
    }
}

double AnimVis::poseRamp(double e) const {
    const double start = startTime / 100.0;
    const double end = endTime / 100.0;
    if (e <= start) return 0.0;
    if (e >= end) return 1.0;
    return (e - start) / (end - start);
}

int AnimVis::writeBody(CommandIO* io) {
    io->writeFormattedLine("visType %s\n", visTypeName(visType));
    io->writeFormattedLine("startTime %f\n", startTime);
    io->writeFormattedLine("endTime %f\n", endTime);
    return 0;
}
