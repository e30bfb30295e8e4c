#pragma once

#include "foundation/DynArray.h"
#include "foundation/Vector3.h"

// The 3D Bezier curve of motion paths, with a resampling by chord length so that objects can travel along it
// at an even pace.
class BezierCurve3 {
public:
    // A cubic: room for 8 control points, 4 in use, all at the origin.
    BezierCurve3();

    // The point at t by de Casteljau steps; the unit tangent (zero for coinciding final points) and the normal
    // (Y x T) x T, not normalised, when asked.
    void evaluate(double t, Vector3& point, Vector3* tangent = nullptr, Vector3* normal = nullptr) const;
    // n + 1 samples: n inside the curve at t = (j + 1) / (n + 1) and the end point, each with its fraction of
    // the chord length from the start.
    void resample(int n);
    // The curve at fraction u of its chord length, interpolated between samples; without samples the curve at
    // parameter u.
    void sampleAt(double u, Vector3& point, Vector3* tangent = nullptr, Vector3* normal = nullptr) const;
    void clearSamples();

    DynArray<Vector3> controlPoints;
    DynArray<double> sampleParameters;
    DynArray<Vector3> samplePoints;
    DynArray<Vector3> sampleTangents;
    DynArray<Vector3> sampleNormals;
};

// n constructed curves, freed with delete[].
BezierCurve3* newBezierCurve3Array(int n);
