#pragma once

#include "foundation/CommandEnabler.h"

// The launch sequence of a transition: in which order and with which gaps its elements set off. Its fields and
// lines come with the transition records; until then it is the class with its keyword table.
class AnimSequenceParams : public CommandEnabler {
public:
    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override;
    // The class's keyword table, made on the first call (the start-up makes it before any use).
    static NameTable& table();
};
