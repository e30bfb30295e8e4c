// The Object List's saved look: its keyword lines, with each View Set as a nested block.
#include "panels/objectlist/VellObjectListPanelUIState.h"

#include "foundation/CommandIO.h"
#include "panels/UIStateReaders.h"
#include "panels/UIStateText.h"
#include "views/ToolShelfIds.h"

#include <cstring>
#include <string>

namespace {

using State = VellObjectListPanelUIState;

// The cast is unchecked: it relies on these handlers being registered in this class's own keyword
// table.
State* stateOf(CommandEnabler* object) {
    return static_cast<State*>(object);
}

// Any nonzero number means on; a failed read returns -1 and leaves the field as it was.
int readAutoFit(CommandIO* io, CommandEnabler* object) {
    int value = 0;
    if (io->readSwitch(&value) != 0) return -1;
    stateOf(object)->autoFit = value != 0;
    return 0;
}

// "ViewSet <index>" then the set's own "begin VellViewSetFlat" block. An index beyond the eight buttons is
// structural damage: the record names a button that does not exist.
int readViewSet(CommandIO* io, CommandEnabler* object) {
    int index = 0;
    if (io->readSwitch(&index) != 0 || index < 0 || index >= State::kViewSetCount) return -1;
    char word[CommandIO::tokenSize];
    // The block is read into a local set and copied at the end, so a failure midway leaves the
    // stored set unchanged.
    VellViewSetFlat read;
    if (io->readToken(word, sizeof word) != 0 || std::strcmp(word, "begin") != 0) return -1;
    if (io->readToken(word, sizeof word) != 0 || std::strcmp(word, read.className()) != 0) return -1;
    if (io->readObject(&read) != 0) return -1;
    DynArray<VellViewSetFlat>& sets = stateOf(object)->viewSets;
    while (sets.count() <= index) sets.append(VellViewSetFlat());
    // A repeated index replaces the earlier set. The constructor already makes eight entries, so
    // the list grows here only if it was shortened since.
    sets[index] = read;
    return 0;
}

// These keywords must match the ones writeBody writes, or a saved block would not read back.
void fillKeywords(NameTable& table) {
    CommandEnabler::registerKeywordIn(table, "PreviewHeight", uistate::readInt<&State::previewHeight>);
    CommandEnabler::registerKeywordIn(table, "Mode", uistate::readToolName<&State::mode>);
    CommandEnabler::registerKeywordIn(table, "Tool", uistate::readToolName<&State::tool>);
    CommandEnabler::registerKeywordIn(table, "AutoFit", readAutoFit);
    CommandEnabler::registerKeywordIn(table, "ViewQuality", uistate::readInt<&State::viewQuality>);
    CommandEnabler::registerKeywordIn(table, "ViewSet", readViewSet);
    CommandEnabler::registerKeywordIn(table, "end", CommandEnabler::handleEnd);
}

} // namespace

VellObjectListPanelUIState::VellObjectListPanelUIState() {
    viewSets.setCount(kViewSetCount);
}

NameTable* VellObjectListPanelUIState::keywordTable() {
    // One table, made on the first call, serves every instance, since each handler is passed the
    // object it fills.
    static KeywordTable keywords(fillKeywords, 17);
    return keywords.table();
}

// Clears the sets in place, so the count and the indices stay as they are.
void VellObjectListPanelUIState::clearViewSets() {
    for (VellViewSetFlat& set : viewSets) set.clear();
}

int VellObjectListPanelUIState::writeBody(CommandIO* io) {
    io->writeFormattedLine("PreviewHeight %d\n", previewHeight);
    // Mode and tool are written as quoted shelf names, not numbers; readToolName takes them back.
    io->writeFormattedLine("Mode %s\n", quotedText(toolShelfName(mode)).c_str());
    io->writeFormattedLine("Tool %s\n", quotedText(toolShelfName(tool)).c_str());
    io->writeFormattedLine("AutoFit %d\n", autoFit ? 1 : 0);
    io->writeFormattedLine("ViewQuality %d\n", viewQuality);
    // Leaving out the sets is a complete write, so this returns success.
    if (writingPrefsOf(documentScene_)) return 0;
    // The list is public and may have another length. Stopping at eight matters because
    // readViewSet refuses index 8 and would fail the whole record.
    for (int i = 0; i < viewSets.count() && i < kViewSetCount; ++i) {
        // The index line must come before the set's block, the order readViewSet expects.
        io->writeFormattedLine("ViewSet %d\n", i);
        if (viewSets[i].writeBlock(io) != 0) return -1;
    }
    return 0;
}
