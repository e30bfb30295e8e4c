// A shading sample filled from its triangle's element record at given weights.
#include "shading/ElementRecordEvaluation.h"

#include "scene/ElementRecord.h"
#include "shading/ShadeSample.h"

#include <cmath>

namespace {

// Evaluates a triangle's stored linear maps at a pair of weights and puts the results into a
// shading sample. at() does the float arithmetic; point() and unit() turn its result into a double
// vector, unit() also scaling directions to length 1. evaluateElementRecord works first at the
// sample's own weights, then at the footprint corners. Several fields are written only when a flag
// asks for them and otherwise keep their earlier contents, which matters when a sample is reused.
struct Float3Value {
    float x, y, z;
};

inline Float3Value at(const float (&map)[3][3], float u, float v) {
    // Rows 0 and 1 are the change per unit of u and v, row 2 the value at (0, 0). Rows (2,0,0),
    // (0,3,0), (1,1,0) at (0.5, 0.5) give (2, 2.5, 0).
    return {map[0][0] * u + map[1][0] * v + map[2][0], map[0][1] * u + map[1][1] * v + map[2][1],
            map[0][2] * u + map[1][2] * v + map[2][2]};
}

inline Vector3 point(const Float3Value& p) {
    return Vector3(p.x, p.y, p.z);
}

// The unit vector (normalised as a Vector3, in double precision); a zero vector stays zero.
inline Vector3 unit(const Float3Value& n) {
    const Vector3 v(n.x, n.y, n.z);
    const double length = std::sqrt(v.lengthSquared());
    return length > 0.0 ? v * (1.0 / length) : v;
}

} // namespace

void evaluateElementRecord(const ElementRecord& record, ShadeSample& sample, double u, double v,
                           const double cornerU[4], const double cornerV[4]) {
    const float fu = static_cast<float>(u);
    const float fv = static_cast<float>(v);
    const int flags = record.flags;
    sample.fragmentIndex = 0;
    sample.elementTag = record.tag;
    if (flags & 0xC) {
        sample.objectPoint = point(at(record.position2Map, fu, fv));
        sample.objectNormal = unit(at(record.normal2Map, fu, fv));
    }
    sample.point = point(at(record.positionMap, fu, fv));
    sample.normal = unit(at(record.normalMap, fu, fv));
    // The first two rows of the position map are direction vectors in the triangle's plane, so
    // their cross product is perpendicular to it. A triangle without area gives a zero face
    // normal.
    const Vector3 alongU(record.positionMap[0][0], record.positionMap[0][1], record.positionMap[0][2]);
    const Vector3 alongV(record.positionMap[1][0], record.positionMap[1][1], record.positionMap[1][2]);
    const Vector3 across = alongU.cross(alongV);
    const double length = std::sqrt(across.lengthSquared());
    sample.faceNormal = length > 0.0 ? across * (1.0 / length) : Vector3();
    if (flags & ElementSample::kNeedsGradients) {
        sample.dPdu = point(at(record.vectorAMap, fu, fv));
        sample.dPdv = point(at(record.vectorBMap, fu, fv));
    }
    if (flags & ElementSample::kNeedsTexCoords) {
        float sMin = 0, tMin = 0, sMax = 0, tMax = 0;
        for (int i = 0; i < 4; ++i) {
            const float cu = static_cast<float>(cornerU[i]);
            const float cv = static_cast<float>(cornerV[i]);
            const float s = record.textureMap[0][0] * cu + record.textureMap[1][0] * cv + record.textureMap[2][0];
            const float t = record.textureMap[0][1] * cu + record.textureMap[1][1] * cv + record.textureMap[2][1];
            // The first corner sets all four limits. Starting from the zeros instead would stretch
            // an extent of 0.4 to 0.6 down to 0.
            if (i == 0 || s < sMin) sMin = s;
            if (i == 0 || s > sMax) sMax = s;
            if (i == 0 || t < tMin) tMin = t;
            if (i == 0 || t > tMax) tMax = t;
        }
        sample.uMin = sMin, sample.vMin = tMin, sample.uMax = sMax, sample.vMax = tMax;
        // The texture coordinate at the sample itself, which the Absolute style's reflection bake reads.
        sample.precomputedU = record.textureMap[0][0] * fu + record.textureMap[1][0] * fv + record.textureMap[2][0];
        sample.precomputedV = record.textureMap[0][1] * fu + record.textureMap[1][1] * fv + record.textureMap[2][1];
    } else {
        sample.uMin = sample.vMin = sample.uMax = sample.vMax = 0.0;
    }
    // Set on each call, so corner arrays left from an earlier triangle are not taken for current
    // ones.
    sample.hasCornerNormals = (flags & ElementSample::kNeedsCorners) != 0;
    if (sample.hasCornerNormals) {
        for (int i = 0; i < 4; ++i) {
            const float cu = static_cast<float>(cornerU[i]);
            const float cv = static_cast<float>(cornerV[i]);
            sample.cornerPoints[i] = point(at(record.positionMap, cu, cv));
            sample.cornerNormals[i] = unit(at(record.normalMap, cu, cv));
        }
    }
    // A first coefficient of exactly -1 is passed on as -1 without evaluating the map. Otherwise
    // the weights are used in double precision here, not as the rounded fu and fv.
    sample.scalar =
        record.scalarMap[0] == -1.0 ? -1.0 : record.scalarMap[0] * u + record.scalarMap[1] * v + record.scalarMap[2];
}
