#pragma once

#include "foundation/CommandEnabler.h"

class NameTable;

// The smoothing of a transition: how gently it leaves its start pose and reaches its end pose, in percent.
class AnimSmoothingParams : public CommandEnabler {
public:
    // Versions of the animation records this program reads; newer files are refused.
    static constexpr int kMaxVersionMajor = 5;
    static constexpr int kMaxVersionMinor = 5;
    static constexpr int kIncompatibleVersionText = 271;

    AnimSmoothingParams();

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "AnimSmoothingParams"; }
    static NameTable& table();
    // Both handles back to their defaults.
    void reset();

    // Whether an "animVersion" value can be read: major = trunc(v), minor = trunc((v - major) x 10), in double
    // precision (so 5.6 comes out as minor 5 and is accepted, 5.7 is not).
    static bool versionAccepted(double version);

    double startSmooth = 100.0;
    double endSmooth = 100.0;
};
