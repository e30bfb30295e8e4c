#pragma once

#include <cstdint>

#include "foundation/CommandEnabler.h"

// The update service's answer: the current version's major ("CV"), minor ("CR") and build ("CF") numbers, and
// "ARC", which is read and kept. All 0 until read.
class VersionUnit : public CommandEnabler {
public:
    int32_t arc = 0;
    int32_t major = 0;
    int32_t minor = 0;
    int32_t build = 0;
    // The fields a reply gave, one bit each in the order above; a reply without all four is no answer.
    static constexpr unsigned kEveryField = 0xF;
    unsigned fieldsRead = 0;

    int writeBody(CommandIO*) override { return 0; }
    NameTable* keywordTable() override;
    const char* className() const override { return "VersionUnit"; }
};
