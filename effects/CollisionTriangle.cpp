// A cloth triangle's box and the push of one particle out of it.
#include "effects/CollisionTriangle.h"

#include <initializer_list>

#include "effects/ClothCollisionGeometry.h"

namespace {

bool insideBox(const Bounds3& box, const Vector3& p) {
    return p.x >= box.xmin && p.x <= box.xmax && p.y >= box.ymin && p.y <= box.ymax && p.z >= box.zmin &&
           p.z <= box.zmax;
}

} // namespace

// pointAgainstTriangle trusts this stored box, so refresh it when the step-start positions, the
// normals or the radius change. Offsetting each vertex both ways makes it span both thickened
// faces.
void CollisionTriangle::refreshBox(const DynArray<ovParticle>& particles, double radius) {
    box.reset();
    for (int32_t index : {i0, i1, i2}) {
        const ovParticle& vertex = particles[index];
        box.extendByPoint(vertex.stepStartPosition + vertex.normal * radius);
        box.extendByPoint(vertex.stepStartPosition - vertex.normal * radius);
    }
}

// Tries corners, then border edges, then faces, and stops at the first that applies, so a call
// moves the particle at most once.
bool CollisionTriangle::pointAgainstTriangle(DynArray<ovParticle>& particles, int32_t a, double radius,
                                             double radiusSquared) const {
    if (hasVertex(a)) return false;
    Vector3& p = particles[a].position;
    // The box does not cover the full radius around border edges and corners, so only triangles
    // without either may use it for an early exit.
    if (edgeFlags == 0 && cornerFlags == 0 && !insideBox(box, p)) return false;
    const int32_t vertices[3] = {i0, i1, i2};
    for (int k = 0; k < 3; ++k) {
        if (!(cornerFlags & (1 << k))) continue;
        const ovParticle& corner = particles[vertices[k]];
        if ((p - corner.position).lengthSquared() < radiusSquared) {
            p = corner.stepStartPosition + Vector3::normalized(p - corner.stepStartPosition) * radius;
            return true;
        }
    }
    for (int k = 0; k < 3; ++k) {
        // Bit k belongs to the edge from vertex k to the next one round: for k 2 that is bit 4,
        // edge i2-i0.
        if (!(edgeFlags & (1 << k))) continue;
        const SegmentFoot foot = pointSegmentFoot(p, particles[vertices[k]].stepStartPosition,
                                                  particles[vertices[(k + 1) % 3]].stepStartPosition);
        if (foot.found && foot.distanceSquared < radiusSquared) {
            p = foot.foot + Vector3::normalized(p - foot.foot) * radius;
            return true;
        }
    }
    // The faces of the cloth thickened by the radius on both sides; the front face's normal serves both.
    const ovParticle& v0 = particles[i0];
    const ovParticle& v1 = particles[i1];
    const ovParticle& v2 = particles[i2];
    auto offsetFace = [&](double offset, Vector3(&face)[3]) {
        face[0] = v0.stepStartPosition + v0.normal * offset;
        face[1] = v1.stepStartPosition + v1.normal * offset;
        face[2] = v2.stepStartPosition + v2.normal * offset;
    };
    Vector3 face[3];
    offsetFace(radius, face);
    // Taken before the loop, while face still holds the front face; the second pass overwrites it
    // with the back one.
    const Vector3 n = Vector3::normalized((face[1] - face[0]).cross(face[2] - face[0]));
    for (double side : {1.0, -1.0}) {
        if (side < 0.0) offsetFace(-radius, face);
        // The probe is one radius long. For a flat triangle at height 0 with radius 2 and normals
        // up, a particle at 1.5 probes to 3.5 and lands on the front face at 2; one at -0.5
        // reaches only 1.5, misses, then probes down to -2.5 and lands on the back face at -2.
        const SegmentTriangleHit crossing = segmentTriangleHit(p, p + n * (side * radius), face[0], face[1], face[2]);
        if (crossing.hit) {
            p = crossing.point;
            return true;
        }
    }
    return false;
}
