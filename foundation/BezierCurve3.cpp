// BezierCurve3: the cubic space curve of auto-smoothed transitions and its table of samples by chord length.
#include "foundation/BezierCurve3.h"

#include <algorithm>

namespace {

// For a unit tangent the result has length sqrt(x^2 + z^2), so it is not a unit vector: (0.6, 0.8,
// 0) gives (0.48, -0.36, 0), of length 0.6. A tangent along the y axis gives the zero vector.
Vector3 normalOf(const Vector3& t) {
    return {t.x * t.y, -(t.x * t.x + t.z * t.z), t.z * t.y};
}

// Room on the stack for the curves the program builds; longer ones (never made here) use the heap.
constexpr int kStackPoints = 8;

} // namespace

BezierCurve3::BezierCurve3()
    : controlPoints(0, 4), sampleParameters(0, 10), samplePoints(0, 10), sampleTangents(0, 10), sampleNormals(0, 10) {
    controlPoints.setCount(4);
}

// An index past the end grows the array and so raises the degree, because evaluate uses every
// point in it: index 4 turns the cubic into a quartic. Existing samples are not refreshed; call
// sample again after moving a point.
void BezierCurve3::setControlPoint(int index, const Vector3& point) {
    if (index < 0) return;
    if (index >= controlPoints.count()) controlPoints.setCount(index + 1);
    controlPoints[index] = point;
}

void BezierCurve3::evaluate(double t, Vector3& point, Vector3* tangent, Vector3* normal) const {
    const int n = controlPoints.count();
    if (n == 0) {
        point = Vector3();
        if (tangent != nullptr) *tangent = Vector3();
        if (normal != nullptr) *normal = Vector3();
        return;
    }
    Vector3 local[kStackPoints];
    DynArray<Vector3> heap;
    Vector3* work = local;
    if (n > kStackPoints) {
        heap.setCount(n);
        work = heap.data();
    }
    for (int i = 0; i < n; ++i) work[i] = controlPoints[i];
    // Each pass blends neighbours in place, which works because work[j + 1] is still unblended
    // when work[j] is written. It stops at two points, not one, since their difference gives the
    // tangent direction; four points take two passes.
    for (int remaining = n; remaining > 2; --remaining)
        for (int j = 0; j + 1 < remaining; ++j) work[j] = work[j] * (1.0 - t) + work[j + 1] * t;
    const Vector3 q0 = work[0];
    const Vector3 q1 = n > 1 ? work[1] : work[0];
    point = q0 * (1.0 - t) + q1 * t;
    const Vector3 unitTangent = Vector3::normalized(q1 - q0);
    if (tangent != nullptr) *tangent = unitTangent;
    if (normal != nullptr) *normal = normalOf(unitTangent);
}

void BezierCurve3::sample(int count) {
    if (count < 0) count = 0;
    sampleParameters.setCount(count + 1);
    samplePoints.setCount(count + 1);
    sampleTangents.setCount(count + 1);
    sampleNormals.setCount(count + 1);
    // With count 3 the step is 0.25: slots 0 to 2 hold t = 0.25, 0.5 and 0.75, and slot 3 the end
    // point.
    const double step = 1.0 / (count + 1);
    for (int i = 0; i < count; ++i) evaluate((i + 1) * step, samplePoints[i], &sampleTangents[i], &sampleNormals[i]);
    evaluate(1.0, samplePoints[count], &sampleTangents[count], &sampleNormals[count]);
    Vector3 start, end;
    evaluate(0.0, start);
    evaluate(1.0, end);
    Vector3 previous = start;
    double walked = 0.0;
    for (int i = 0; i < count; ++i) {
        walked += (samplePoints[i] - previous).length();
        sampleParameters[i] = walked;
        previous = samplePoints[i];
    }
    sampleParameters[count] = 1.0;
    const double total = walked + (end - previous).length();
    // The chord from the last inner sample to the end counts towards the total. With chords 3 and
    // 1 the total is 4 and the inner sample's 3 becomes 0.75. The limit avoids dividing by a
    // length near zero.
    const double scale = total < 0.0001 ? 1.0 : 1.0 / total;
    for (int i = 0; i < count; ++i) sampleParameters[i] *= scale;
}

void BezierCurve3::evaluateArc(double s, Vector3& point, Vector3* tangent, Vector3* normal) const {
    const int n = sampleParameters.count();
    if (n == 0) {
        evaluate(s, point, tangent, normal);
        return;
    }
    // The first sample whose fraction reaches s; the fractions never decrease, so a binary search finds it.
    int i = n;
    // NaN fails this test and keeps i at n, so it is answered with the end point like an s above
    // 1.
    if (s == s) {
        const double* first = sampleParameters.data();
        i = static_cast<int>(std::lower_bound(first, first + n, s) - first);
    }
    if (i == n) {
        point = samplePoints[n - 1];
        return;
    }
    if (i == 0) {
        point = samplePoints[0];
        if (tangent != nullptr) *tangent = sampleTangents[0];
        if (normal != nullptr) *normal = sampleNormals[0];
        return;
    }
    const double span = sampleParameters[i] - sampleParameters[i - 1];
    // The search leaves s above the previous fraction and at most equal to this one, so w lies in
    // (0, 1]: s = 0.5 between 0.25 and 0.75 gives w = 0.5.
    const double w = span != 0.0 ? (s - sampleParameters[i - 1]) / span : 1.0;
    point = samplePoints[i - 1] * (1.0 - w) + samplePoints[i] * w;
    // A blend of two unit vectors that differ in direction is shorter than one, hence the
    // normalising.
    if (tangent != nullptr) *tangent = Vector3::normalized(sampleTangents[i - 1] * (1.0 - w) + sampleTangents[i] * w);
    if (normal != nullptr) *normal = Vector3::normalized(sampleNormals[i - 1] * (1.0 - w) + sampleNormals[i] * w);
}

// Afterwards evaluateArc takes s as the plain curve parameter until sample runs again; the control
// points stay.
void BezierCurve3::clearSamples() {
    sampleParameters.setCount(0);
    samplePoints.setCount(0);
    sampleTangents.setCount(0);
    sampleNormals.setCount(0);
}

BezierCurve3* newBezierCurve3Array(int n) {
    return new BezierCurve3[n > 0 ? n : 0];
}
