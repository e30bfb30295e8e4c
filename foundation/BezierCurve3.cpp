// BezierCurve3: the 3D Bezier curve of motion paths and its resampling by chord length.
#include "foundation/BezierCurve3.h"

namespace {

Vector3 normalOf(const Vector3& tangent) {
    const Vector3 up(0.0, 1.0, 0.0);
    return up.cross(tangent).cross(tangent);
}

} // namespace

BezierCurve3::BezierCurve3()
    : controlPoints(8, 4), sampleParameters(0, 10), samplePoints(0, 10), sampleTangents(0, 10), sampleNormals(0, 10) {
    controlPoints.setCount(4);
}

void BezierCurve3::evaluate(double t, Vector3& point, Vector3* tangent, Vector3* normal) const {
    const int n = controlPoints.count();
    if (n == 0) {
        point = Vector3();
        if (tangent != nullptr) *tangent = Vector3();
        if (normal != nullptr) *normal = Vector3();
        return;
    }
    // Per call, so curves can be evaluated from several threads.
    DynArray<Vector3> work(controlPoints);
    for (int remaining = n; remaining > 2; --remaining) {
        for (int j = 0; j + 1 < remaining; ++j) work[j] = work[j] * (1.0 - t) + work[j + 1] * t;
    }
    const Vector3 q0 = work[0];
    const Vector3 q1 = n > 1 ? work[1] : work[0];
    point = q0 * (1.0 - t) + q1 * t;
    const Vector3 unitTangent = Vector3::normalized(q1 - q0);
    if (tangent != nullptr) *tangent = unitTangent;
    if (normal != nullptr) *normal = normalOf(unitTangent);
}

void BezierCurve3::resample(int n) {
    if (n < 0) n = 0;
    sampleParameters.setCount(n + 1);
    samplePoints.setCount(n + 1);
    sampleTangents.setCount(n + 1);
    sampleNormals.setCount(n + 1);
    for (int j = 0; j <= n; ++j) {
        const double t = j < n ? double(j + 1) / double(n + 1) : 1.0;
        evaluate(t, samplePoints[j], &sampleTangents[j], &sampleNormals[j]);
    }
    Vector3 start;
    evaluate(0.0, start);
    double travelled = 0.0;
    Vector3 previous = start;
    for (int j = 0; j <= n; ++j) {
        travelled += (samplePoints[j] - previous).length();
        sampleParameters[j] = travelled;
        previous = samplePoints[j];
    }
    const double total = travelled;
    for (int j = 0; j < n; ++j) sampleParameters[j] = total < 0.0001 ? 1.0 : sampleParameters[j] / total;
    sampleParameters[n] = 1.0;
}

void BezierCurve3::sampleAt(double u, Vector3& point, Vector3* tangent, Vector3* normal) const {
    const int n = sampleParameters.count();
    if (n == 0) {
        evaluate(u, point, tangent, normal);
        return;
    }
    int j = 0;
    while (j < n && sampleParameters[j] < u) ++j;
    if (j == n) j = n - 1; // beyond the last parameter: the last sample
    if (j == 0 || sampleParameters[j] < u) {
        point = samplePoints[j];
        if (tangent != nullptr) *tangent = sampleTangents[j];
        if (normal != nullptr) *normal = sampleNormals[j];
        return;
    }
    const double span = sampleParameters[j] - sampleParameters[j - 1];
    const double w = span > 0.0 ? (u - sampleParameters[j - 1]) / span : 1.0;
    point = samplePoints[j - 1] * (1.0 - w) + samplePoints[j] * w;
    if (tangent != nullptr) *tangent = Vector3::normalized(sampleTangents[j - 1] * (1.0 - w) + sampleTangents[j] * w);
    if (normal != nullptr) *normal = Vector3::normalized(sampleNormals[j - 1] * (1.0 - w) + sampleNormals[j] * w);
}

void BezierCurve3::clearSamples() {
    sampleParameters.setCount(0);
    samplePoints.setCount(0);
    sampleTangents.setCount(0);
    sampleNormals.setCount(0);
}

BezierCurve3* newBezierCurve3Array(int n) {
    return new BezierCurve3[n > 0 ? n : 0];
}
