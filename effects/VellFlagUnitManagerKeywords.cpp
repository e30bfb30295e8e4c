// The flag unit manager's block on file: a version line and one nested flag settings block.
#include <cstring>

#include "effects/FlagUnit.h"
#include "effects/VellFlagUnitManager.h"
#include "foundation/CommandIO.h"
#include "foundation/NameTable.h"
#include "foundation/UserAlert.h"

namespace {

constexpr int kVersionTokenSize = 256;
constexpr int kClassTokenSize = 64;

VellFlagUnitManager* managerOf(CommandEnabler* object) {
    return static_cast<VellFlagUnitManager*>(object);
}

int readVersion(CommandIO* io, CommandEnabler*) {
    char version[kVersionTokenSize];
    if (io->readToken(version, sizeof version) == 0 &&
        (std::strcmp(version, VellFlagUnitManager::kVersionText) == 0 ||
         std::strcmp(version, VellFlagUnitManager::kOlderVersionText) == 0))
        return 0;
    showUserAlert(VellFlagUnitManager::kVersionMessage);
    return VellFlagUnitManager::kVersionError;
}

// The lines of a "FlagUnit" block fill the current unit.
int readBegin(CommandIO* io, CommandEnabler* object) {
    char className[kClassTokenSize];
    if (io->readToken(className, sizeof className) != 0 || std::strcmp(className, "FlagUnit") != 0) return -1;
    FlagUnit* unit = managerOf(object)->currentUnit();
    if (unit == nullptr) return -1;
    io->pushObject(unit);
    return 0;
}

void fillManagerKeywords(NameTable& table) {
    CommandEnabler::registerKeywordIn(table, "Version", readVersion);
    CommandEnabler::registerKeywordIn(table, "begin", readBegin);
    // Read as the root of its stream the block needs no end; written as a nested block it has one.
    CommandEnabler::registerKeywordIn(table, "end", CommandEnabler::handleEnd);
}

} // namespace

NameTable* VellFlagUnitManager::keywordTable() {
    static KeywordTable keywords(fillManagerKeywords);
    return keywords.table();
}

int VellFlagUnitManager::writeBody(CommandIO* io) {
    if (currentUnit_ == nullptr) return -1;
    io->writeFormattedLine("Version \"%s\"\n", kVersionText);
    FlagUnit saver("Saver", currentUnit_->Width, currentUnit_->Height, 1);
    saver = *currentUnit_;
    saver.writeBlock(io);
    return 0;
}
