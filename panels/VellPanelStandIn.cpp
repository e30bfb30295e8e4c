// Stand-ins for the workspace panels whose controls are not built yet, and their empty state records.
#include "panels/VellPanelStandIn.h"

#include "toolkit/ovEvent.h"

// Keeps what a panel was last told, as counters, last values and an optional shared journal, and
// gives the empty state records one keyword table that knows just "end".
VellPanelStandIn::VellPanelStandIn(const ovRect& bounds, ovWindow* parent, const char* title, const char* panelClass)
    : ovPanelChild(bounds, parent, title), panelClass_(panelClass) {
    setTitleText(title);
}

void VellPanelStandIn::selectionChanged(int mode) {
    ++selectionChanges_;
    lastSelectionMode_ = mode;
    noteCall("selectionChanged", mode);
}

void VellPanelStandIn::noteCall(const char* call, int value) {
    // Without a journal nothing is noted; a refresh of the render panel adds
    // "VellRenderPanel.selectionChanged(0)".
    if (journal_ != nullptr) journal_->push_back(panelClass_ + "." + call + "(" + std::to_string(value) + ")");
}

bool VellPanelStandIn::onCommand(ovEvent& event) {
    lastCommand_ = event.commandId;
    lastCommandValue_ = event.value;
    return true;
}

namespace {

void fillStateKeywords(NameTable& table) {
    CommandEnabler::registerKeywordIn(table, "end", CommandEnabler::handleEnd);
}

} // namespace

NameTable* VellPanelUIState::keywordTable() {
    // Built at the first call and then shared by every record of this class.
    static KeywordTable keywords(fillStateKeywords, 7);
    return keywords.table();
}
