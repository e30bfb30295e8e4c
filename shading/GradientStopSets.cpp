// The built-in stop sets of new gradients, glints and gradient wipes.

#include "shading/Gradient.h"

namespace {

// Fills a gradient with one of several fixed stop lists. Each setter calls reset() first and then
// appends colour and opacity stops in ascending position, the order the samplers need to find the
// pair around a position.
constexpr int kWhite = 65535;
constexpr int kBlue = 32896;

void addColor(Gradient& g, double position, int r, int gr, int b) {
    g.colorStops.append(ColorStop(position, r, gr, b));
}
void addOpacity(Gradient& g, double position, int grey) {
    g.opacityStops.append(ColorStop(position, grey, grey, grey));
}

} // namespace

void Gradient::setWhiteToBlack() {
    reset();
    addColor(*this, 0.0, kWhite, kWhite, kWhite);
    addColor(*this, 1.0, 0, 0, 0);
    // One opacity stop is enough: sampling gives its value on both sides of it, so its position
    // does not matter.
    addOpacity(*this, 0.5, kWhite);
}

void Gradient::setBlackWhiteBlack() {
    reset();
    addColor(*this, 0.0, 0, 0, 0);
    addColor(*this, 0.5, kWhite, kWhite, kWhite);
    addColor(*this, 1.0, 0, 0, 0);
    addOpacity(*this, 0.5, kWhite);
}

void Gradient::setSingleWhite() {
    reset();
    addColor(*this, 0.0, kWhite, kWhite, kWhite);
    addOpacity(*this, 0.0, kWhite);
}

void Gradient::setCentreBand() {
    reset();
    addColor(*this, 0.25, kBlue, kBlue, kWhite);
    addColor(*this, 0.45, kWhite, kWhite, kWhite);
    addColor(*this, 0.55, kWhite, kWhite, kWhite);
    addColor(*this, 0.75, kBlue, kBlue, kWhite);
    addOpacity(*this, 0.0, 0);
    addOpacity(*this, 0.3, kWhite);
    addOpacity(*this, 0.7, kWhite);
    addOpacity(*this, 1.0, 0);
}

// The single colour stop makes the colour constant, so the opacity stops alone shape the band:
// full from 0.875 to 0.925, gone at 0.8 and 1.0.
void Gradient::setEndBand() {
    reset();
    addColor(*this, 0.9, kWhite, kWhite, kWhite);
    addOpacity(*this, 0.8, 0);
    addOpacity(*this, 0.875, kWhite);
    addOpacity(*this, 0.925, kWhite);
    addOpacity(*this, 1.0, 0);
}
