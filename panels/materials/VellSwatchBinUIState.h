#pragma once

#include <string>

#include "toolkit/ovUIState.h"

// The interface state of a swatch bin panel in workspace and project files: the first visible row, and for the
// object-style bin whether the names and notes are shown. The four bins share the record; each writes it under
// its own class name.
class VellSwatchBinUIState : public ovUIState {
public:
    enum Bin { kLightingStyles, kLights, kMaterials, kObjectStyles };

    explicit VellSwatchBinUIState(Bin bin) : bin_(bin) {}

    const char* className() const override;
    NameTable* keywordTable() override;
    int writeBody(CommandIO* io) override;
    Bin bin() const { return bin_; }

    // Rows, 0 at the top; a saved value below 0 reads as 0.
    int scrollPosition = 0;
    // Object styles only.
    bool showNamesAndNotes = false;

private:
    Bin bin_;
};
