#pragma once

#include "foundation/CommandEnabler.h"
#include "toolkit/ovColor.h"

class NameTable;

// One stop of a gradient: a 16-bit colour at a position, with the midpoint at which it mixes half and half with
// the next stop. Opacity stops are grey stops whose red component is the opacity (65535 opaque).
class ColorStop : public CommandEnabler {
public:
    ColorStop();
    ColorStop(double position, int red, int green, int blue);
    ColorStop(const ColorStop& other);
    ColorStop& operator=(const ColorStop& other);

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "ColorStop"; }

    void assign(const ColorStop& other) { *this = other; }
    // Equal colours (the toolkit's colour equality) at equal positions; midpoint and selection do not count.
    bool operator==(const ColorStop& other) const;
    bool operator!=(const ColorStop& other) const { return !(*this == other); }

    ovColor color{32896, 32896, 32896, ovColor::kRGB};
    double position = 0.0;
    double midPoint = 0.5;
    bool selected = false;
};
