#pragma once

#include "foundation/CommandEnabler.h"

// The base of the records in which panels keep their interface state in the keyword text
// format; each panel kind derives its own with its fields and keywords.
class ovUIState : public CommandEnabler {
public:
    ovUIState() = default;

    int writeBody(CommandIO*) override { return 0; }
    const char* className() const override { return "ovUIState"; }
};

// The empty answer with which the frame manager fills some of its records.
int ovPanelNoValue();
