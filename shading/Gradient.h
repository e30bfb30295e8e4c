#pragma once

#include <cstdint>

#include "foundation/CommandEnabler.h"
#include "foundation/DynArray.h"
#include "shading/ColorStop.h"

class NameTable;
struct GradientPairTable;

// A colour gradient: a spatial type that its users apply, an interpolation method and smoothness, and two lists
// of stops, one for colour and one for opacity. Sampling a position is in GradientSampling.cpp; the shape that
// turns a point into a position belongs to the callers (GradientSampler).
class Gradient : public CommandEnabler {
public:
    enum Type : int32_t { kLinear = 0, kRadial = 1, kMirrorWrap = 2, kCircle = 3, kSquare = 4, kTriangle = 5 };
    enum Interpolation : int32_t { kRGB = 0, kHSV = 1, kSpecialRGB = 2, kColorWheel = 3 };
    enum OuterEdges : int32_t { kEdgeRepeat = 1, kEdgeMirror = 2, kEdgeClamp = 3, kEdgeNone = 4 };
    // Stop lists read from a file are bounded: far more than any editor makes, few enough to sample per pixel.
    static constexpr int kMaxStops = 4096;

    Gradient();
    Gradient(const Gradient& other);
    Gradient& operator=(const Gradient& other);

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "Gradient"; }

    // Empty lists and the default settings.
    void reset();

    // The two lists share every editing operation; `opacity` chooses the list.
    DynArray<ColorStop>& stops(bool opacity) { return opacity ? opacityStops : colorStops; }
    const DynArray<ColorStop>& stops(bool opacity) const { return opacity ? opacityStops : colorStops; }
    void sortStops(bool opacity);
    ColorStop* addStop(bool opacity, const ColorStop& stop);
    int replaceStop(bool opacity, int index, const ColorStop& stop);
    void removeStop(bool opacity, int index);
    void removeStop(bool opacity, const ColorStop& stop);
    ColorStop* findStop(bool opacity, const ColorStop& stop);
    const ColorStop* firstOpaqueStop() const;
    const ColorStop* lastOpaqueStop() const;
    void clearSelection();
    void selectStop(bool opacity, int index, bool add);
    void selectStop(bool opacity, const ColorStop& stop, bool add);
    int firstSelected(bool opacity) const;
    bool isSelected(bool opacity, int index) const;
    DynArray<int> selectedIndices(bool opacity) const;
    DynArray<double> selectedPositions(bool opacity) const;
    DynArray<ColorStop> selectedStops(bool opacity) const;
    void duplicateSelected(bool opacity);
    void setSelectedColor(const ovColor& color);
    // Channel 1 red, 2 green, 3 blue, 4 hue (wraps), 5 saturation, 6 value; amount in 8-bit steps.
    void adjustSelected(int channel, int amount, ColorStop* extraStop);
    // Mode 7 only: adds amount x 257 to every selected opacity stop's grey.
    void adjustSelectedOpacity(int mode, int amount, ColorStop* extraStop);

    // Built-in stop sets; each resets the gradient first.
    void setWhiteToBlack();
    void setBlackWhiteBlack();
    void setSingleWhite();
    void setCentreBand();
    void setEndBand();

    // Sampling (GradientSampling.cpp). The marker tells where the position fell: -1 empty list, -2 before the
    // first stop, N + 2 after the last, i exactly at stop i, and inside a segment as described there.
    ovColor sampleStops(const DynArray<ColorStop>& list, double position, bool rgbOnly, double offset, int outerEdges,
                        int* marker = nullptr) const;
    void sampleColorAndOpacity(double position, double offset, int outerEdges, ovColor& color, double& opacity) const;
    // The same values through a table of the gradient's stop pairs (see below), for pictures that sample often:
    // the colour's 16-bit red, green and blue.
    void sampleColorAndOpacity(double position, double offset, int outerEdges, uint16_t rgb[3], double& opacity,
                               const GradientPairTable& table) const;
    void sampleRGBA(double position, double offset, int outerEdges, float rgba[4], int* colorMarker = nullptr,
                    int* opacityMarker = nullptr) const;
    // The same through a table of the gradient's stop pairs, made after the last edit of its stops (a table made
    // from another gradient is not used).
    void sampleRGBA(double position, double offset, int outerEdges, float rgba[4],
                    const GradientPairTable& table) const;
    // Rows of positions sampled at once through the table, each value that of the one-position sampling above:
    // count colours as red, green, blue and alpha floats, or as 16-bit red, green, blue and an opacity.
    void sampleRGBARow(const double* positions, int count, double offset, int outerEdges, float* rgba,
                       const GradientPairTable& table) const;
    void sampleColorAndOpacityRow(const double* positions, int count, double offset, int outerEdges, uint16_t* rgb,
                                  double* opacity, const GradientPairTable& table) const;
    float sampleOpacity(double position, double offset, int outerEdges, int* opacityMarker = nullptr) const;
    void sampleRGBA8(double position, double offset, int outerEdges, uint8_t rgba[4], int* colorMarker = nullptr,
                     int* opacityMarker = nullptr) const;
    uint8_t sampleOpacity8(double position, double offset, int outerEdges, int* opacityMarker = nullptr) const;
    bool hasTransparency() const;

    int32_t type = kLinear;
    int32_t interpType = kSpecialRGB;
    double interpSmoothness = 1.0;
    DynArray<ColorStop> colorStops{0, 10};
    DynArray<ColorStop> opacityStops{0, 10};
};

// The direction of (x, y) in degrees, 0 to 360: 0 along -y, 90 along +x, 180 along +y, 270 along -x.
double angleDegrees(double x, double y);

const char* gradientTypeName(int type);
const char* gradientInterpolationName(int interpolation);
