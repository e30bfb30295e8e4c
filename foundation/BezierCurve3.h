#pragma once

#include "foundation/DynArray.h"
#include "foundation/Vector3.h"

// The cubic space curve of auto-smoothed transitions, with a table of samples by chord length so that an element
// can travel along it at an even pace. Evaluation works in storage of the call, so curves of different scenes
// can be evaluated on different threads.
class BezierCurve3 {
public:
    // A cubic: four control points, all at the origin.
    BezierCurve3();

    void setControlPoint(int index, const Vector3& point);

    // The point at t by de Casteljau steps; the unit tangent of the last step (unnormalised when it has no
    // length) and the normal T x (T x Y) = (Tx Ty, -(Tx^2 + Tz^2), Tz Ty) when asked.
    void evaluate(double t, Vector3& point, Vector3* tangent = nullptr, Vector3* normal = nullptr) const;
    // count + 1 samples: count inside the curve at t = (i + 1) / (count + 1) and the end point, each with the
    // fraction of the chord length from the start at which it lies (the last always 1). A curve shorter than
    // 0.0001 keeps its raw lengths.
    void sample(int count);
    // The curve at fraction s of its chord length, blended between samples; without samples the curve at
    // parameter s. Beyond the last sample the end point, with the vectors left as they were.
    void evaluateArc(double s, Vector3& point, Vector3* tangent = nullptr, Vector3* normal = nullptr) const;
    void clearSamples();

    // The older names of the sampling pair.
    void resample(int n) { sample(n); }
    void sampleAt(double u, Vector3& point, Vector3* tangent = nullptr, Vector3* normal = nullptr) const {
        evaluateArc(u, point, tangent, normal);
    }

    DynArray<Vector3> controlPoints;
    DynArray<double> sampleParameters;
    DynArray<Vector3> samplePoints;
    DynArray<Vector3> sampleTangents;
    DynArray<Vector3> sampleNormals;
};

// n constructed curves, freed with delete[].
BezierCurve3* newBezierCurve3Array(int n);
