#pragma once

#include "foundation/CommandEnabler.h"

// The visibility fade of a pose or transition. Its fields and lines come with the pose records; until then it is the
// class with its keyword table.
class AnimVis : public CommandEnabler {
public:
    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override;
    // The class's keyword table, made on the first call (the start-up makes it before any use).
    static NameTable& table();
};
