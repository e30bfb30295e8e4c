// The cloth solver: stepping to a frame, checkpoints, re-simulation, placement and the rest state.
#include "effects/ovSpringSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "foundation/BusyCursor.h"
#include "foundation/NameTable.h"

namespace {

// The wait cursor of a long run moves on every this many frames.
constexpr int32_t kCursorStepFrames = 10;

void fillSpringSystemKeywords(NameTable& table) {
    CommandEnabler::registerKeywordIn(table, "end", CommandEnabler::handleEnd);
}

// Particle by particle, so that the destination keeps its pins (a block copy would make fresh particles).
void copyParticleStates(DynArray<ovParticle>& to, const DynArray<ovParticle>& from) {
    // Only the particles both arrays have are copied; a longer destination keeps its tail as it
    // was.
    const int count = std::min(to.count(), from.count());
    for (int i = 0; i < count; ++i) to[i] = from[i];
}

bool allPositionsFinite(const DynArray<ovParticle>& particles) {
    for (const ovParticle& particle : particles)
        if (!std::isfinite(particle.position.x) || !std::isfinite(particle.position.y) ||
            !std::isfinite(particle.position.z))
            return false;
    return true;
}

// Null for a short run, so callers test the pointer before stepping the cursor.
std::unique_ptr<BusyCursor> busyCursorFor(int32_t frames) {
    if (frames <= ovSpringSystem::kBusyCursorFrames) return nullptr;
    return std::make_unique<BusyCursor>(false, true);
}

// The map holds plain pointers, so an entry has to be taken out with attach(object, nullptr)
// before its system is destroyed.
std::unordered_map<const Object*, ovSpringSystem*>& attachedSystems() {
    static std::unordered_map<const Object*, ovSpringSystem*> systems;
    return systems;
}

} // namespace

ovSpringSystem::ovSpringSystem() : windDirection(Vector3::normalized(Vector3(0.5, 0.1, 0.5))) {}

ovSpringSystem::~ovSpringSystem() = default;

NameTable* ovSpringSystem::keywordTable() {
    static KeywordTable keywords(fillSpringSystemKeywords);
    return keywords.table();
}

// The square is kept beside the radius for the collision tests, so both must change together.
void ovSpringSystem::setCollisionRadius(double radius) {
    collisionRadius_ = radius;
    collisionRadiusSquared_ = radius * radius;
}

int32_t ovSpringSystem::stepTo(int32_t frame, bool reset, bool simulate) {
    if (!simulate) {
        // The cloth is first brought to frame 0, then every particle is placed for the requested
        // frame. currentFrame_ is not moved to that frame.
        stepTo(0, false, true);
        applyFrame(frame, false);
        return 0;
    }
    // This may change currentFrame_, so the distance n can only be taken afterwards.
    restoreCheckpoint(frame);
    const int32_t n = frame - currentFrame_;
    // resimulate calls stepTo for each frame. Without the resimulating_ test its first call, for
    // frame 0 with currentFrame_ at -1, would enter resimulate again without end.
    if (!resimulating_ && (reset || (frame == 0 && currentFrame_ != 0) || n < 0)) return resimulate(frame) < 0 ? -1 : 0;
    if (n == 0) return 0;
    std::unique_ptr<BusyCursor> cursor = busyCursorFor(n);
    beforeStepping(currentFrame_);
    // From frame 10 to frame 13, n is 3 and the loop simulates frames 11, 12 and 13.
    const int32_t first = currentFrame_ + 1;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t f = first + i;
        if (abortCallback && abortCallback(i, n, 0)) {
            // The particles hold the last frame simulated whole; no checkpoint is touched.
            afterStepping(f);
            currentFrame_ = f - 1;
            return -1;
        }
        if (cursor && i % kCursorStepFrames == 0) cursor->step();
        simulateFrame(f);
    }
    currentFrame_ = frame;
    afterStepping(frame);
    return 0;
}

void ovSpringSystem::simulateFrame(int32_t f) {
    beforeFrame(f);
    // Taken before the pins are placed, so that a pinned particle's path over the step is kept as
    // well.
    for (ovParticle& particle : particles) particle.stepStartPosition = particle.position;
    applyFrame(f, true);
    for (ovParticle& particle : particles) computeForces(particle, f);
    // The boxes have to match the positions before the "Accurate" pass reads them; re-simulation
    // skips that pass and so needs none.
    if (!resimulating_ && selfCollisionMode == kCollisionAccurate)
        for (CollisionTriangle& triangle : triangles) triangle.refreshBox(particles, collisionRadius_);
    for (ovParticle& particle : particles)
        if (!particle.locked) integrate(particle);
    // At least one pass runs, even with iterations at 0 or below.
    const int32_t passes = std::max(iterations, 1);
    for (int32_t pass = 0; pass < passes; ++pass)
        for (const ovSpring& spring : springs) spring.satisfy(particles, timeStep);
    updateNormals();
    collideAll();
    // Forces no cloth can take (a mass near 0, a gale from a damaged file) would leave positions infinite or NaN
    // for every frame after; the cloth holds still at the step's start instead.
    if (!allPositionsFinite(particles)) {
        // The whole cloth goes back, not just the bad particles. As previousPosition becomes the
        // same point below, the next step starts without velocity.
        for (ovParticle& particle : particles) particle.position = particle.stepStartPosition;
        updateNormals();
    }
    // Velocity is the difference of the two positions, so the next step inherits what the springs
    // and collisions changed in this one.
    for (ovParticle& particle : particles) particle.previousPosition = particle.stepStartPosition;
    // Only frames beyond the last checkpoint are added, which keeps the array in ascending order
    // for the search in restoreCheckpoint. With an interval of 30 and a last checkpoint at 47, the
    // next is taken at 60. The interval must not be 0.
    if (!resimulating_ && f % checkpointInterval == 0 &&
        (checkpoints.isEmpty() || f > checkpoints[checkpoints.count() - 1].frame))
        storeCheckpoint(f);
}

// Along one axis, position 2, previous position 1 and damping 0.1 carry the particle on by 0.9, to
// 2.9, before wind and gravity are added.
void ovSpringSystem::integrate(ovParticle& p) const {
    p.position = p.position + (p.position - p.previousPosition) * (1.0 - damping) + p.windAcceleration * timeStep +
                 p.gravityAcceleration * (timeStep * timeStep);
}

void ovSpringSystem::collideAll() {
    for (ovParticle& particle : particles) {
        // The sums belong to one step; left over, they would push the particles again.
        particle.correctionSum = Vector3();
        particle.correctionCount = 0;
    }
    if (selfCollisionMode == kCollisionFast && !resimulating_) fastGrid_.fill(particles, collisionRadius_);
    bool anyHit = false;
    Vector3 out;
    for (int32_t k = 0; k < particles.count(); ++k)
        collideParticle(out, k, particles[k].stepStartPosition, particles[k].position, anyHit);
    // "Fast" corrections are gathered first and applied here as an average, so every pair is
    // tested against unmoved particles. Corrections of 0.2 and 0.4 in one direction move a
    // particle by 0.3.
    for (ovParticle& particle : particles)
        if (particle.correctionCount > 0) particle.position += particle.correctionSum / particle.correctionCount;
    if (anyHit) updateNormals();
}

bool ovSpringSystem::restoreCheckpoint(int32_t frame) {
    if (checkpoints.isEmpty() || frame < checkpoints[0].frame) return false;
    const SpringCheckpoint& last = checkpoints[checkpoints.count() - 1];
    // Going forward from a live state newer than every checkpoint, nothing stored is closer.
    if (frame >= currentFrame_ && currentFrame_ > last.frame) return false;
    // Finds the newest checkpoint not after the frame: with checkpoints at 30, 60 and 90, frame 70
    // takes the one at 60.
    int index = checkpoints.count() - 1;
    while (index > 0 && checkpoints[index].frame > frame) --index;
    const SpringCheckpoint& checkpoint = checkpoints[index];
    // A live state between the checkpoint and the frame is nearer and stays: with the checkpoint
    // at 60 and frame 70, a cloth at 65 goes on from there, while one at 80 is restored.
    if (currentFrame_ >= checkpoint.frame && currentFrame_ <= frame) return true;
    copyParticleStates(particles, checkpoint.particles);
    currentFrame_ = checkpoint.frame;
    return true;
}

void ovSpringSystem::storeCheckpoint(int32_t frame) {
    // A full list drops the new checkpoint silently and keeps the old ones; a limit of 0 stores
    // none.
    if (maxCheckpoints >= 0 && checkpoints.count() >= maxCheckpoints) return;
    SpringCheckpoint checkpoint;
    checkpoint.frame = frame;
    checkpoint.particles = particles;
    checkpoints.append(checkpoint);
}

void ovSpringSystem::clearCheckpoints() {
    checkpoints.clear();
}

int32_t ovSpringSystem::resimulate(int32_t frame) {
    currentFrame_ = 0;
    // Sets currentFrame_ to the rest frame, so the loop below simulates frame 0 as well.
    resetToRest();
    clearCheckpoints();
    resimulating_ = true;
    if (frame >= 0) {
        // Each stepTo below is a run of a single frame and never shows a cursor itself, so the
        // long run owns one here.
        std::unique_ptr<BusyCursor> cursor = busyCursorFor(frame);
        for (int32_t i = 0; i <= frame; ++i) {
            if (cursor && i % kCursorStepFrames == 0) cursor->step();
            if (stepTo(i, false, true) < 0) {
                // Stopped: the particles hold the last frame simulated whole, and the next step goes on from it.
                resimulating_ = false;
                return -1;
            }
        }
        // The list was cleared above, so this is its only entry, and later requests from this
        // frame on can start from it.
        storeCheckpoint(currentFrame_);
    }
    currentFrame_ = frame;
    resimulating_ = false;
    return frame;
}

void ovSpringSystem::resetToRest() {
    const int count = std::min(particles.count(), restParticles.count());
    for (int i = 0; i < count; ++i) {
        const Vector3 placed = placementMatrix.transformPoint(restParticles[i].position + placementOffset);
        // Equal positions leave no velocity from the run before.
        particles[i].position = particles[i].previousPosition = placed;
    }
    for (int j = 0; j < std::min(springs.count(), restSprings.count()); ++j) springs[j] = restSprings[j];
    updateNormals();
    currentFrame_ = kRestFrame;
}

void ovSpringSystem::saveRestState() {
    // Clears the velocity of the live particles too, so the saved shape is at rest.
    for (ovParticle& particle : particles) particle.previousPosition = particle.position;
    restParticles = particles;
    restSprings = springs;
}

void ovSpringSystem::placeAll(const Matrix4& matrix, const Vector3& offset) {
    placementMatrix = matrix;
    placementOffset = offset;
    const int count = std::min(particles.count(), restParticles.count());
    // Both positions are set, so the jump to the new placement does not turn into velocity.
    for (int i = 0; i < count; ++i)
        particles[i].position = particles[i].previousPosition =
            matrix.transformPoint(restParticles[i].position + offset);
}

// Unlike placeAll, this leaves previousPosition alone and does not store the matrix and offset.
void ovSpringSystem::placeLocked(const Matrix4& matrix, const Vector3& offset, bool all) {
    const int count = std::min(particles.count(), restParticles.count());
    for (int i = 0; i < count; ++i)
        if (all || particles[i].locked)
            particles[i].position = matrix.transformPoint(restParticles[i].position + offset);
}

// Moves nothing by itself; resetToRest reads these values.
void ovSpringSystem::setPlacement(const Matrix4& matrix, const Vector3& offset) {
    placementMatrix = matrix;
    placementOffset = offset;
}

ovSpringSystem* ovSpringSystem::of(const Object* object) {
    // A lookup with find adds no entry for an object that has no system.
    const auto found = attachedSystems().find(object);
    return found == attachedSystems().end() ? nullptr : found->second;
}

void ovSpringSystem::attach(const Object* object, ovSpringSystem* system) {
    if (system)
        attachedSystems()[object] = system;
    else
        attachedSystems().erase(object);
}
