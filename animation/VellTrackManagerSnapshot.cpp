// The transform snapshot: whether a scene evaluation moved anything since the one before.
#include <cmath>

#include "animation/VellTrackManager.h"
#include "scene/Object.h"
#include "scene/ObjectC.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"

namespace {

// The tolerance applies to each component separately and must be exceeded: x going from 5.0 to
// 5.05 is no move, to 5.2 is one.
constexpr double kMovedBy = 0.1;
constexpr int kFlagClusterType = 1;

bool differs(const Vector3& a, const Vector3& b) {
    return std::fabs(a.x - b.x) > kMovedBy || std::fabs(a.y - b.y) > kMovedBy || std::fabs(a.z - b.z) > kMovedBy;
}

bool differs(const Transform& a, const Transform& b) {
    return differs(a.translate(), b.translate()) || differs(a.rotate(), b.rotate()) || differs(a.scale(), b.scale()) ||
           differs(a.pivot(), b.pivot());
}

} // namespace

// Compares by position in the list, camera first and then the non-null objects in scene order.
// Each call replaces the stored snapshot, so steady steps of 0.05 are not seen as moves by the
// comparison, however far they add up.
bool VellTrackManager::takeTransformSnapshot(double frame) {
    SceneX* scene = currentScene();
    DynArray<Transform> taken(0, 10);
    bool moved = false;
    if (scene) {
        if (Camera* camera = sceneCamera(scene)) taken.append(camera->transform());
        for (int i = 0; i < scene->objectCount(); ++i) {
            Object* object = scene->objectAt(i);
            if (!object) continue;
            taken.append(object->transform());
            const auto* cluster = dynamic_cast<const ObjectC*>(object);
            const bool simulatedFlag = flagSimulation_ && cluster && cluster->clusterType() == kFlagClusterType;
            // Change bits count as a move even when the transform is the same. The loop goes on
            // after a move is found, because the full list becomes the next call's reference.
            moved = moved || object->changeBits() != 0 || simulatedFlag;
        }
    }
    // A snapshot of another length (a first one, or objects added or deleted) always counts as a move.
    moved = moved || taken.count() != transformSnapshot_.count();
    for (int i = 0; !moved && i < taken.count(); ++i) moved = differs(taken[i], transformSnapshot_[i]);
    transformSnapshot_ = taken;
    snapshotFrame_ = frame;
    snapshotMoved_ = moved;
    return moved;
}
