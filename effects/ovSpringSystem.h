// The solver of a cloth: point masses joined by distance constraints, advanced frame by frame with a damped
// Verlet step, a fixed number of constraint passes and an optional self-collision pass.
//
// The solver keeps the frame its particles hold and snapshots (checkpoints) taken every checkpointInterval
// frames, so that its owner can ask for any frame: forward steps continue from the live state or the nearest
// earlier checkpoint, and a jump back before every checkpoint re-simulates from the rest shape. Re-simulation
// runs without self-collision and takes one checkpoint, at its last frame, which keeps scrubbing back fast.
//
// The concrete cloth (ovFlag) supplies the forces and placement of each frame, the normals, the pins and the
// neighbour rule of "Fast" self-collision. Everything runs on the calling thread: springs are satisfied in
// array order, so a run is the same bytes whatever else the process does.
#pragma once

#include <cstdint>
#include <vector>

#include "effects/ClothSphereGrid.h"
#include "effects/CollisionTriangle.h"
#include "effects/ovParticle.h"
#include "effects/ovSpring.h"
#include "foundation/DynArray.h"
#include "foundation/Matrix4.h"

class Object;

struct SpringCheckpoint {
    int32_t frame = 0;
    DynArray<ovParticle> particles;
};

class ovSpringSystem : public CommandEnabler {
public:
    // Self-collision modes; any other value switches it off.
    static constexpr int32_t kCollisionFast = 2;
    static constexpr int32_t kCollisionAccurate = 3;
    // The frame the live particles hold before any step.
    static constexpr int32_t kRestFrame = -1;
    // A run of more frames than this shows the large wait cursor.
    static constexpr int32_t kBusyCursorFrames = 200;

    // Polled once per simulated frame with (frames done, frames of the run, 0); true stops the run.
    using AbortCallback = bool (*)(int32_t, int32_t, int32_t);

    ovSpringSystem();
    ~ovSpringSystem() override;
    ovSpringSystem(const ovSpringSystem&) = delete;
    ovSpringSystem& operator=(const ovSpringSystem&) = delete;

    int writeBody(CommandIO*) override { return 0; }
    NameTable* keywordTable() override;
    const char* className() const override { return "ovSpringSystem"; }

    // Self-collision of one particle after the constraint passes; out receives its position.
    virtual Vector3& collideParticle(Vector3& out, int32_t index, const Vector3& stepStart, const Vector3& position,
                                     bool& anyHit);
    // Forces and placement of a frame; with locksOnly only the pinned particles are placed.
    virtual void applyFrame(int32_t frame, bool locksOnly) = 0;
    virtual void computeForces(ovParticle& particle, int32_t frame) = 0;
    virtual void updateNormals() = 0;
    // Whether two particles may collide in "Fast" mode.
    virtual bool mayCollide(int32_t a, int32_t b) const = 0;
    virtual void saveRestState();
    virtual int32_t currentFrame() const { return currentFrame_; }
    virtual void setCurrentFrame(int32_t frame) { currentFrame_ = frame; }
    virtual void beforeStepping(int32_t) {}
    virtual void beforeFrame(int32_t) {}
    virtual void afterStepping(int32_t) {}
    // Brings the particles to a frame: 0, or -1 when the abort callback stopped the run. Without simulate the
    // cloth shows its rest shape at that frame's placement.
    virtual int32_t stepTo(int32_t frame, bool reset, bool simulate);
    virtual void applyLocks() {}

    // Simulates from rest up to the frame: the frame, or -1 when the abort callback stopped the run.
    int32_t resimulate(int32_t frame);
    bool restoreCheckpoint(int32_t frame);
    void storeCheckpoint(int32_t frame);
    void clearCheckpoints();
    void resetToRest();
    void placeAll(const Matrix4& matrix, const Vector3& offset);
    void placeLocked(const Matrix4& matrix, const Vector3& offset, bool all);
    void setPlacement(const Matrix4& matrix, const Vector3& offset);
    bool isLocked(int32_t index) const { return particles[index].locked; }
    void setCollisionRadius(double radius);
    double collisionRadius() const { return collisionRadius_; }
    bool resimulating() const { return resimulating_; }

    DynArray<ovParticle> restParticles;
    DynArray<ovSpring> restSprings;
    DynArray<ovParticle> particles;
    DynArray<ovSpring> springs;
    DynArray<SpringCheckpoint> checkpoints;
    int32_t checkpointInterval = 30;
    // No checkpoint is added once this many exist; negative means no limit.
    int32_t maxCheckpoints = 200;
    DynArray<CollisionTriangle> triangles;
    Vector3 gravity{0, -9.8, 0};
    Vector3 windDirection;
    double windSpeed = 0;
    // Fraction of the velocity removed each step.
    double damping = 0;
    Matrix4 placementMatrix;
    Vector3 placementOffset;
    double timeStep = 1.0 / 30.0;
    int32_t iterations = 1;
    int32_t selfCollisionMode = 0;
    AbortCallback abortCallback = nullptr;
    // Set while the system's owner marks its particles itself; pinned particles then lose their own colour in
    // the views.
    bool marking = false;

    // The system that moves an object, as the views draw it; null for an object without one. Attaching null
    // takes the object's system away; neither call takes ownership.
    static ovSpringSystem* of(const Object* object);
    static void attach(const Object* object, ovSpringSystem* system);

private:
    void simulateFrame(int32_t frame);
    void integrate(ovParticle& particle) const;
    void collideAll();
    Vector3& collideFast(Vector3& out, int32_t index);
    void collideAccurate(int32_t index, bool& anyHit);
    void indexTrianglesOfParticles();

    int32_t currentFrame_ = kRestFrame;
    double collisionRadius_ = 0;
    double collisionRadiusSquared_ = 0;
    bool resimulating_ = false;
    // The triangles of each particle, as ranges of trianglesOfParticle_, for the "Accurate" pass; made again
    // when the triangle array changes.
    std::vector<int32_t> trianglesOfParticleStart_;
    std::vector<int32_t> trianglesOfParticle_;
    const CollisionTriangle* indexedTriangles_ = nullptr;
    // The step-start positions of the frame in cells, for "Fast" mode.
    ClothSphereGrid fastGrid_;
    std::vector<int32_t> fastCandidates_;
    int32_t indexedTriangleCount_ = -1;
};
