// The gradient editor's render companion: its keyword form and the abort state of its renders.
#include "document/VellGradientManager.h"

#include "foundation/CommandIO.h"
#include "foundation/GlobalTables.h"
#include "foundation/NameTable.h"
#include "foundation/UserAlert.h"
#include "shading/GradientUnit.h"

#include <cstring>

namespace {

// Reads and writes the gradient editor's wipe settings as a keyword block, and remembers whether a
// render was told to stop. Reading fills the settings object the manager already points at and
// creates none, so setSettings has to come before a read. An abort sticks: checkAbort keeps
// answering true until setAbortCallback or setAborted clears it.
constexpr const char* kVersionError =
    "\rFile version error. This file may have been created with a newer version of the software.";
constexpr int kVersionMismatch = -2;

VellGradientManager* managerOf(CommandEnabler* object) {
    return static_cast<VellGradientManager*>(object);
}

int readVersion(CommandIO* io, CommandEnabler*) {
    char version[256];
    if (io->readToken(version, sizeof version) != 0) return -1;
    // The text must match exactly. Another version alerts the user and returns -2, which callers
    // can tell from the -1 of an unreadable token.
    if (std::strcmp(version, VellGradientManager::kVersionText) == 0) return 0;
    showUserAlert(kVersionError);
    return kVersionMismatch;
}

int readBegin(CommandIO* io, CommandEnabler* object) {
    char name[64];
    if (io->readToken(name, sizeof name) != 0) return -1;
    GradientUnit* settings = managerOf(object)->settings();
    if (std::strcmp(name, "GradientUnit") != 0 || settings == nullptr) return -1;
    io->pushObject(settings);
    return 0;
}

void fillKeywords(NameTable& table) {
    CommandEnabler::registerKeywordIn(table, "Version", readVersion);
    CommandEnabler::registerKeywordIn(table, "begin", readBegin);
    CommandEnabler::registerKeywordIn(table, "end", CommandEnabler::handleEnd);
}

} // namespace

VellGradientManager::VellGradientManager(TargetCallback target) : target_(std::move(target)) {}

VellGradientManager::~VellGradientManager() = default;

void VellGradientManager::setAbortCallback(AbortCallback abort, uint32_t userData) {
    abort_ = std::move(abort);
    userData_ = userData;
    // Without this reset, an abort from an earlier render would stop the next one before its new
    // callback was ever asked.
    aborted_ = false;
    abortValue_ = 0;
}

bool VellGradientManager::checkAbort(int step, int stepCount) {
    if (!abort_) return false;
    if (aborted_) return true;
    // The callback may change the value, which is kept only on a stop. At step 3 of 200 it starts
    // as 200, and a callback that stops without touching it leaves abortValue_ at 200.
    int value = stepCount;
    if (abort_(userData_, step, stepCount, value)) {
        aborted_ = true;
        abortValue_ = value;
    }
    return aborted_;
}

NameTable* VellGradientManager::keywordTable() {
    static KeywordTable keywords(fillKeywords, kKeywordTableBuckets);
    return keywords.table();
}

int VellGradientManager::writeBody(CommandIO* io) {
    io->writeFormattedLine("Version \"%s\"\n", kVersionText);
    if (settings_ != nullptr) settings_->writeBlock(io);
    return 0;
}
