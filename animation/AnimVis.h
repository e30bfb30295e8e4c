#pragma once

#include "foundation/CommandEnabler.h"

// The visibility fade of a pose or transition: its elements held shown or hidden, or faded on or off over a part
// of the segment's span (in percent of it). The segment writes the factor into its element objects' opacity.
class AnimVis : public CommandEnabler {
public:
    enum VisType : int { On = 0, Off = 1, FadeOn = 2, FadeOff = 3 };

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override;
    // The class's keyword table, made on the first call (the start-up makes it before any use).
    static NameTable& table();

    void resetToDefaults() { *this = AnimVis(); }
    bool sameSettings(const AnimVis& other) const {
        return visType == other.visType && startTime == other.startTime && endTime == other.endTime;
    }

    // The opacity for a ramp value g in [0, 1]: Off 0, FadeOn g, FadeOff 1 - g, On (and anything else) 1.
    double opacityFactor(double g) const;
    // A pose's ramp at the segment progress e in [0, 1]: 0 up to the start, 1 from the end on, linear between.
    // With equal start and end the ramp steps from 0 to 1 right after that point.
    double poseRamp(double e) const;
    // Both in one: the opacity of a pose's elements at progress e.
    double poseOpacity(double e) const { return opacityFactor(poseRamp(e)); }

    static const char* visTypeName(int type);
    // The type of an exact (case-sensitive) name; On for any other text.
    static VisType visTypeCode(const char* name);

    int visType = On;
    double startTime = 0.0;
    double endTime = 100.0;
};
