// The swatch bins' interface-state records and their keywords.
#include "panels/materials/VellSwatchBinUIState.h"

#include "foundation/CommandIO.h"

namespace {

// Reads and writes the saved state of a swatch bin as keyword lines. writeBody prints the fields,
// and on loading the keyword table leads each line to a reader that stores its value in the
// record; a reader answers -1 and leaves the field alone when no number can be read. The casts
// rely on the table being used with this record type.
VellSwatchBinUIState& of(CommandEnabler* object) {
    return *static_cast<VellSwatchBinUIState*>(object);
}

int readScrollPosition(CommandIO* io, CommandEnabler* object) {
    int rows = 0;
    if (io->readSwitch(&rows) != 0) return -1;
    // A row above the first is no row: the bin opens at its top.
    of(object).scrollPosition = rows < 0 ? 0 : rows;
    return 0;
}

int readShowNames(CommandIO* io, CommandEnabler* object) {
    int shown = 0;
    if (io->readSwitch(&shown) != 0) return -1;
    of(object).showNamesAndNotes = shown != 0;
    return 0;
}

void fillKeywords(NameTable& table) {
    CommandEnabler::registerKeywordIn(table, "BinScrollPos", readScrollPosition);
    CommandEnabler::registerKeywordIn(table, "ShowStyleNamesAndNotes", readShowNames);
    CommandEnabler::registerKeywordIn(table, "end", CommandEnabler::handleEnd);
}

} // namespace

const char* VellSwatchBinUIState::className() const {
    switch (bin_) {
    case kLightingStyles: return "VellLightingStylePanelUIState";
    case kLights: return "VellLightStylePanelUIState";
    case kMaterials: return "VellMaterialStylePanelUIState";
    // Object styles leave the switch and take the name after it.
    case kObjectStyles: break;
    }
    return "VellObjectStylePanelUIState";
}

NameTable* VellSwatchBinUIState::keywordTable() {
    // Built on the first call and then shared by the records of all four bins.
    static KeywordTable keywords(fillKeywords, 7);
    return keywords.table();
}

int VellSwatchBinUIState::writeBody(CommandIO* io) {
    io->writeFormattedLine("BinScrollPos %d\n", scrollPosition);
    if (bin_ == kObjectStyles) io->writeFormattedLine("ShowStyleNamesAndNotes %d\n", showNamesAndNotes ? 1 : 0);
    return 0;
}
