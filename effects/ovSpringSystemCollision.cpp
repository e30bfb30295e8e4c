// Self-collision of the cloth solver: "Fast" pushes a particle back from the spheres of the others along its
// path, "Accurate" pushes it out of the cloth's thickened triangles.
#include "effects/ovSpringSystem.h"

#include "effects/ClothCollisionGeometry.h"

namespace {

// "Accurate" repeats its pass over the triangles while the last one moved the particle, at most this often.
constexpr int kAccuratePasses = 5;

} // namespace

Vector3& ovSpringSystem::collideParticle(Vector3& out, int32_t index, const Vector3&, const Vector3& position,
                                         bool& anyHit) {
    out = position;
    if (resimulating_ || particles[index].locked) return out;
    if (selfCollisionMode == kCollisionFast) return collideFast(out, index);
    if (selfCollisionMode == kCollisionAccurate) collideAccurate(index, anyHit);
    return out;
}

Vector3& ovSpringSystem::collideFast(Vector3& out, int32_t index) {
    ovParticle& moving = particles[index];
    // Only a particle whose step-start sphere holds this one's end can push it. The grid finds those; the
    // candidates are taken in index order so that each correction sum adds up in the order of the all-pairs
    // test, bit for bit.
    std::vector<int32_t>& candidates = fastCandidates_;
    if (!fastGrid_.candidatesNear(moving.position, candidates)) {
        candidates.resize(size_t(particles.count()));
        for (int32_t i = 0; i < particles.count(); ++i) candidates[size_t(i)] = i;
    }
    for (int32_t i : candidates) {
        if (!mayCollide(index, i)) continue;
        ovParticle& other = particles[i];
        const SweptSphereHit hit =
            sweptSphereHit(moving.stepStartPosition, moving.position, other.stepStartPosition, collisionRadiusSquared_);
        if (!hit.hit) continue;
        const Vector3 half = hit.direction * (0.5 * (hit.pathLength - hit.entryDistance));
        moving.correctionSum -= half;
        ++moving.correctionCount;
        if (!other.locked) {
            other.correctionSum += half;
            ++other.correctionCount;
        }
    }
    return out;
}

void ovSpringSystem::indexTrianglesOfParticles() {
    const int32_t count = particles.count();
    trianglesOfParticleStart_.assign(size_t(count) + 2, 0);
    auto eachVertex = [&](auto visit) {
        for (int32_t t = 0; t < triangles.count(); ++t)
            for (int32_t v : {triangles[t].i0, triangles[t].i1, triangles[t].i2})
                if (v >= 0 && v < count) visit(v, t);
    };
    eachVertex([&](int32_t v, int32_t) { ++trianglesOfParticleStart_[size_t(v) + 2]; });
    for (size_t i = 2; i < trianglesOfParticleStart_.size(); ++i)
        trianglesOfParticleStart_[i] += trianglesOfParticleStart_[i - 1];
    trianglesOfParticle_.assign(size_t(trianglesOfParticleStart_.back()), 0);
    // A box is made anew from its vertices, so a triangle listed twice for one particle is refreshed twice to the
    // same box.
    eachVertex(
        [&](int32_t v, int32_t t) { trianglesOfParticle_[size_t(trianglesOfParticleStart_[size_t(v) + 1]++)] = t; });
    indexedTriangles_ = triangles.data();
    indexedTriangleCount_ = triangles.count();
}

void ovSpringSystem::collideAccurate(int32_t index, bool& anyHit) {
    if (indexedTriangles_ != triangles.data() || indexedTriangleCount_ != triangles.count() ||
        trianglesOfParticleStart_.size() != size_t(particles.count()) + 2)
        indexTrianglesOfParticles();
    bool hit = true;
    for (int pass = 0; pass < kAccuratePasses && hit; ++pass) {
        hit = false;
        for (const CollisionTriangle& triangle : triangles) {
            hit |= triangle.pointAgainstTriangle(particles, index, collisionRadius_, collisionRadiusSquared_);
            anyHit |= hit;
            // The boxes of the moving particle's own triangles follow it; the index finds them without a scan.
            for (int32_t k = trianglesOfParticleStart_[index]; k < trianglesOfParticleStart_[index + 1]; ++k)
                triangles[trianglesOfParticle_[k]].refreshBox(particles, collisionRadius_);
        }
    }
}
