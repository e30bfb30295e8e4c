#pragma once

#include <cstdint>

#include "foundation/CommandEnabler.h"
#include "shading/Gradient.h"

class NameTable;

// The settings of a gradient wipe: a gradient laid over a picture with a start, size, rotation, angle and
// stretch, what lies beyond its ends, repeats and asymmetry, a transfer mode, and the target settings that
// choose the part of the picture it acts on. Gradient shaders embed one, so that one editor and one library
// serve both; it lives beside the gradient it owns, below the shaders and the wipe effect that use it.
class GradientUnit : public CommandEnabler {
public:
    enum TargetType : int32_t {
        kTargetNone = 1,
        kTargetAlpha,
        kTargetBrightness,
        kTargetBrightnessAlpha,
        kTargetCircle,
        kTargetCircleAlpha,
        kTargetSquare,
        kTargetSquareAlpha,
    };
    enum TargetProcessing : int32_t {
        kProcessNone = 1,
        kProcessInvert,
        kProcessEdgesOnly,
        kProcessInnerGlow,
        kProcessOuterGlow
    };

    GradientUnit();
    explicit GradientUnit(const char* name);
    GradientUnit(const GradientUnit& other);
    // Every setting and the gradient's stops; the name stays.
    GradientUnit& operator=(const GradientUnit& other);

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "GradientUnit"; }

    void setStartPosition(double x, double y) { StartPosition[0] = x, StartPosition[1] = y; }
    void setName(const char* name);
    // Field by field, the gradient's settings and stops included; used by tests and the editors' change checks.
    bool sameSettings(const GradientUnit& other) const;

    char Name[256] = "Gradient";
    int32_t TargetType = kTargetAlpha;
    int32_t TargetProcessing = kProcessNone;
    double TargetBrightCutoff = 1.0;
    double TargetDarkCutoff = 0.25;
    double TargetThickness = 1.0;
    double TargetFeather = 0.0;
    double TargetSizeH = 150.0;
    double TargetSizeV = 150.0;
    double TargetShear = 0.0;
    double TargetPosition[2] = {0.5, 0.5};
    bool TargetShowTarget = false;
    double StartPosition[2] = {0.25, 0.5};
    double Size = 100.0;
    double Rotation = 0.0;
    double Angle = 360.0;
    double Stretch = 100.0;
    int32_t OuterEdges = Gradient::kEdgeRepeat;
    double ScaleRepeats = 100.0;
    double AsymDirection = 135.0;
    double AsymAmount = 0.0;
    Gradient gradient;
    bool Flip = false;
    double Shift = 0.0;
    int32_t Oversampling = 0;
    double Boost = 0.0;
    int32_t TransferMode = 1;
    bool CompositeOnOriginal = false;
};

const char* outerEdgesName(int code);
int parseOuterEdges(const char* name);
