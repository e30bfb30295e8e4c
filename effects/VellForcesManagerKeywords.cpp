// The forces block on file: its keyword lines and their handlers.
#include <cmath>

#include "effects/VellForcesManager.h"
#include "foundation/CommandIO.h"
#include "foundation/NameTable.h"

namespace {

// The cast has no runtime check, so the handlers in this table must be called with a
// VellForcesManager; another CommandEnabler type here would be undefined behaviour.
VellForcesManager* forcesOf(CommandEnabler* object) {
    return static_cast<VellForcesManager*>(object);
}

// The field is a template argument, so each use in the table becomes its own plain function with
// the handler signature and needs no captured state.
template <double VellForcesManager::*Field>
int readReal(CommandIO* io, CommandEnabler* object) {
    double v;
    // The value is tested before it is stored: a failed read, a NaN or an infinity returns -1 and
    // the field keeps what it had.
    if (io->readDouble(&v) != 0 || !std::isfinite(v)) return -1;
    forcesOf(object)->*Field = v;
    return 0;
}

int readSeed(CommandIO* io, CommandEnabler* object) {
    unsigned long v;
    if (io->readUnsignedLong(&v) != 0) return -1;
    forcesOf(object)->seed = static_cast<uint32_t>(v);
    return 0;
}

// The preset comes last on file, so the curve it generates uses the seed read before it.
int readPreset(CommandIO* io, CommandEnabler* object) {
    int v;
    if (io->readSwitch(&v) != 0) return -1;
    forcesOf(object)->generateWindCurveForClock(v);
    return 0;
}

void fillForcesKeywords(NameTable& table) {
    auto add = [&](const char* keyword, CommandHandler handler) {
        CommandEnabler::registerKeywordIn(table, keyword, handler);
    };
    using F = VellForcesManager;
    add("CurrentWindSpeedPreset", readPreset);
    add("WindSpeed", readReal<&F::windSpeed>);
    add("WindDirAngle", readReal<&F::windDirAngle>);
    add("WindDirElevation", readReal<&F::windDirElevation>);
    add("Gravity", readReal<&F::gravity>);
    add("WindGeneratorSeed", readSeed);
    add("end", CommandEnabler::handleEnd);
}

} // namespace

NameTable* VellForcesManager::keywordTable() {
    // Built on the first call and then shared by all instances; the language guarantees one
    // initialisation even when threads arrive together.
    static KeywordTable keywords(fillForcesKeywords);
    return keywords.table();
}

int VellForcesManager::writeBody(CommandIO* io) {
    // %f keeps six decimals, so a speed of 0.1234567 is written as 0.123457.
    io->writeFormattedLine("WindSpeed %f\n", windSpeed);
    io->writeFormattedLine("WindDirAngle %f\n", windDirAngle);
    io->writeFormattedLine("WindDirElevation %f\n", windDirElevation);
    io->writeFormattedLine("Gravity %f\n", gravity);
    io->writeFormattedLine("WindGeneratorSeed %lu\n", static_cast<unsigned long>(seed));
    io->writeFormattedLine("CurrentWindSpeedPreset %d\n", preset);
    return 0;
}
