#pragma once

#include "foundation/CommandEnabler.h"

// How a pose spreads its elements (lines, circles, squares, cylinders, push-out, randomness). Its fields and lines
// come with the pose distribution; until then it is the class with its keyword table.
class AnimPoseSettings : public CommandEnabler {
public:
    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override;
    // The class's keyword table, made on the first call (the start-up makes it before any use).
    static NameTable& table();
};
