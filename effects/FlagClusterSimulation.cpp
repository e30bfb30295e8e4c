// A flag cluster in time: recording the forces and placement of every frame, running the cloth, stepping it to
// the current time, and writing the particles into the cloth surface's mesh.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "effects/FlagCluster.h"
#include "effects/FlagServices.h"
#include "effects/FlagUnit.h"
#include "effects/VellForcesManager.h"
#include "effects/ovFlag.h"
#include "geometry/PackedObjDB.h"
#include "scene/ObjectP.h"
#include "scene/SceneClock.h"
#include "scene/SceneX.h"

namespace {

// The wind blows towards where its angles point from.
constexpr double kHalfTurn = 180.0;
// One smoothing group over the whole cloth: no crease however it folds.
constexpr double kClothShadingAngle = 180.0;

Vector3 windDirectionOf(const VellForcesManager& forces) {
    // An angle of 85 is passed on as 265; the elevation goes through unchanged.
    Vector3 d = ovFlag::directionFromAngles(forces.windDirAngle + kHalfTurn, forces.windDirElevation);
    d.z = -d.z;
    return d;
}

} // namespace

// Maps an animation frame to a cloth frame and a fraction. With slow motion 0.5 and 120 pre-roll
// frames, frame 5 gives 123.5: the cloth steps to 123 and handOverGeometry blends with 0.5. The
// added 1 fits that blend, which shows previousPosition at fraction 0.
void FlagCluster::setAnimationTime(double frame, bool animate) {
    if (cloth_ == nullptr) return;
    double s = unit_->simulatedSloMo() * frame + unit_->simulatedPreRollFrames() + 1;
    // Without this, a rounding error such as 130.9999999 would be cut to 130 with a fraction near
    // 1.
    if (const double whole = std::round(s); std::fabs(s - whole) <= kFrameTolerance) s = whole;
    const double i = std::trunc(s);
    frameFraction_ = s - i;
    if (animate) {
        // Only a whole position can match here; a fractional one goes on, since the blend may have
        // changed within the same cloth frame.
        if (s == double(cloth_->currentFrame())) return;
        const FlagServices* services = scene()->services().flags;
        cloth_->abortCallback = services != nullptr ? services->stopRequested : nullptr;
        cloth_->stepTo(int32_t(i), false, true);
    } else {
        if (cloth_->currentFrame() == 0) return;
        cloth_->stepTo(0, false, false);
    }
    // Reached only after a step was asked for; the bit makes needsGeometryUpdate answer true, so a
    // rebuild shows the new particles.
    markChanged(kRefreshSurface);
}

void FlagCluster::simulate(const VellForcesManager& forces) {
    SceneClock* clock = scene()->services().clock;
    // Without a track there is nothing to record per frame, so the cloth just takes the unit's
    // fixed placement.
    if (clock == nullptr || !clock->hasTrack(this)) {
        cloth_->clearCheckpoints();
        cloth_->setPlacement(unit_->placement.matrix(), unit_->FlagNudge);
        return;
    }
    const double current = std::trunc(clock->currentFrame());
    unit_->clearTables();
    cloth_->clearCheckpoints();
    // The last frame is worked out in 64 bits, so a range near the integer limits cannot overflow.
    // Start 0 and end 100 record 0 to 99, unless kMaxRecordedFrames ends it sooner.
    const int first = clock->frameStart();
    // The frames up to, not including, the end of the range: an empty range records nothing.
    const int last = int(std::min<int64_t>(int64_t(clock->frameEnd()) - 1, int64_t(first) + kMaxRecordedFrames - 1));
    recordFrames(first, last, forces);
    cloth_->resimulate(clock->flagSimulation() ? unit_->simulatedPreRollFrames() : 0);
    // Returns to the whole frame noted before recording: 12.7 comes back as 12.
    clock->setCurrentTime(current);
}

// Appends one entry to each of the five tables per frame, so entry k belongs to frame first + k; a
// table skipped for one frame would shift against the others. Wind direction and gravity are the
// same for the whole run, and only the wind speed is asked for per frame.
void FlagCluster::recordFrames(int first, int last, const VellForcesManager& forces) {
    SceneClock* clock = scene()->services().clock;
    const Vector3 direction = windDirectionOf(forces);
    const Vector3 gravity(0, -forces.gravity, 0);
    for (int f = first; f <= last; ++f) {
        // Must come before transform() is read, since the track's placement for f arrives there.
        // It overwrites the cluster's own placement, which rebuild restores.
        clock->evaluateTrack(this, f);
        const Transform placed = transform();
        // The cloth is built at scaled size, so the nudge is scaled too: 216 at scale 0.5 becomes
        // 108.
        const Vector3 nudge = unit_->FlagNudge * unit_->ScaleX;
        if (f == first) {
            unit_->perFramePlacement = !unit_->UseLocalForces;
            cloth_->setPlacement(unit_->UseLocalForces ? Matrix4() : placed.matrix(), nudge);
        }
        unit_->windSpeedTable.append(forces.windSpeedAt(f));
        unit_->windDirectionTable.append(direction);
        unit_->gravityTable.append(gravity);
        unit_->placementTable.append(placed);
        unit_->placementOffsetTable.append(nudge);
    }
}

void FlagCluster::handOverGeometry(int variant, const Transform& clusterPlacement) {
    Object* member = flagObject();
    // The class name check is what makes the cast below valid.
    if (member == nullptr || cloth_ == nullptr || std::strcmp(member->className(), "ObjectP") != 0) return;
    auto* surface = static_cast<ObjectP*>(member);
    PackedObjDB* mesh = surface->primitiveMesh(variant);
    if (mesh == nullptr) return;
    Matrix4 toCluster;
    if (Matrix4::inverse(toCluster, clusterPlacement.matrix()) != 0) toCluster = Matrix4();
    // Undoes the cloth's scale, as the surface is made at the unscaled size: scale 0.5 gives k =
    // 2. A zero scale falls back to 1 to avoid dividing by it.
    const double k = unit_->ScaleX != 0 ? 1.0 / unit_->ScaleX : 1.0;
    const double fraction = frameFraction_;
    // Vertex j takes particle j, so both grids must run in the same order; the smaller count
    // bounds both arrays.
    const int count = std::min(mesh->vertexCount(), cloth_->particles.count());
    for (int j = 0; j < count; ++j) {
        const ovParticle& particle = cloth_->particles[j];
        Vector3 p;
        if (fraction <= 0)
            p = particle.previousPosition;
        else if (fraction < 1)
            p = particle.position * fraction + particle.previousPosition * (1 - fraction);
        else
            p = particle.position;
        // With local forces the cloth was placed without the cluster's transform, so there is
        // nothing to take back out.
        if (!unit_->UseLocalForces) p = toCluster.transformPoint(p);
        PackedVertex& vertex = mesh->vertex(j);
        vertex.x = float(k * p.x), vertex.y = float(k * p.y), vertex.z = float(k * p.z);
    }
    // Normals depend on neighbouring vertices, so they wait until the loop has moved them.
    mesh->smoothNormals(kClothShadingAngle);
    surface->touchPrimitiveMesh(variant);
    // The final mesh takes the moved vertices now, so the member does not count as stale afterwards.
    surface->updateGeometry(variant);
}
