#pragma once

#include "foundation/CommandEnabler.h"

// The motion path of a transition's elements: a 3D curve they follow between the poses. Its fields and lines come with
// the motion path records; until then it is the class with its keyword table.
class AnimPath : public CommandEnabler {
public:
    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override;
    // The class's keyword table, made on the first call (the start-up makes it before any use).
    static NameTable& table();
};
