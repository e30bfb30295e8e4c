#pragma once

#include <string>
#include <vector>

#include "toolkit/ovPanelChild.h"
#include "toolkit/ovUIState.h"

// The workspace panels whose own controls are not built yet: each stands in under its class name,
// with its title and the size it prefers, so that the frame manager creates, finds, docks and
// hides it like the finished panel. Refreshing does nothing yet; the refresh count lets callers see
// that the model reached the panel.
class VellPanelStandIn : public ovPanelChild {
public:
    VellPanelStandIn(const ovRect& bounds, ovWindow* parent, const char* title, const char* panelClass);

    void refreshFromModel() override { ++refreshCount_; }
    void selectionChanged() override { selectionChanged(0); }
    // The selection changed; the mode says how (0 to 3; what each panel redraws is its own affair).
    virtual void selectionChanged(int mode);
    const char* className() const override { return panelClass_.c_str(); }
    int refreshCount() const { return refreshCount_; }
    int selectionChanges() const { return selectionChanges_; }
    int lastSelectionMode() const { return lastSelectionMode_; }
    // Where the model's calls on the panel are noted, in order, as "<panel class>.<call>(<value>)"; several
    // panels may share one journal. None by default.
    void setCallJournal(std::vector<std::string>* journal) { journal_ = journal; }

    // The panel's commands (sendCommand with kind 21) are counted, the last one kept.
    bool onCommand(ovEvent& event) override;
    int lastCommand() const { return lastCommand_; }
    int lastCommandValue() const { return lastCommandValue_; }

protected:
    void noteCall(const char* call, int value);

private:
    std::string panelClass_;
    std::vector<std::string>* journal_ = nullptr;
    int refreshCount_ = 0;
    int selectionChanges_ = 0;
    int lastSelectionMode_ = -1;
    int lastCommand_ = -1;
    int lastCommandValue_ = 0;
};

// A panel's interface-state record that carries no settings yet: it is written and read as an empty
// block under the panel's record class name.
class VellPanelUIState : public ovUIState {
public:
    explicit VellPanelUIState(const char* recordClass) : recordClass_(recordClass) {}
    const char* className() const override { return recordClass_.c_str(); }
    NameTable* keywordTable() override;

private:
    std::string recordClass_;
};
