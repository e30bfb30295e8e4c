#pragma once

#include <cstdint>

#include "foundation/CommandEnabler.h"

// The launch sequence of a transition: in which order its elements set off, how much their journeys overlap, how
// irregular launches and arrivals are, how the elements bunch into clumps, how each journey eases in and out, and
// whether rotations take the short way round. The transition's evaluation reads every field at its rebuild.
class AnimSequenceParams : public CommandEnabler {
public:
    // How the launch order is computed; files carry the names.
    enum LaunchType : int {
        Birth,
        RevBirth,
        Random,
        Selection,
        RevSelection,
        TopBottom,
        BottomTop,
        LeftRight,
        RightLeft,
        kLaunchTypeCount
    };

    AnimSequenceParams();

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override;
    // The class's keyword table, made on the first call (the start-up makes it before any use).
    static NameTable& table();

    // Every field back to its default.
    void reset();

    // The name written for a type; "Birth" for a value outside the table.
    static const char* launchTypeName(int type);
    // The type of an exact (case-sensitive) name; Birth for any other text.
    static LaunchType launchTypeCode(const char* name);

    bool minimizeRotations = true;
    double blendingRange = 0.25;
    LaunchType launchType = Birth;
    // 0 or 1: replaced by the clock at the next rebuild and kept from then on.
    int32_t launchSeed = 0;
    double overlap = 0.0;
    double startGaps = 0.0;
    double endGaps = 0.0;
    double clumps = 0.0;
    double startEase = 0.0;
    double endEase = 0.0;
    double easeAmount = 50.0;
};
