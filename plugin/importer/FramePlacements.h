// The placements of the imported objects and of the camera on every frame of the work area. Each frame is
// evaluated once for all of them; when the table would pass its memory bound, each placement is evaluated when
// it is asked for (one scene evaluation per object and frame).
#pragma once

#include <cstddef>
#include <vector>

#include "foundation/Matrix4.h"
#include "foundation/Vector3.h"

class Camera;
class Object;
class VellTrackManager;

struct ObjectPlacement {
    Vector3 pivot;
    Vector3 rotation;
    Vector3 scale;
};
struct CameraPlacement {
    Vector3 position;
    Vector3 target;
    double roll = 0.0;
};

class FramePlacements {
public:
    static constexpr size_t kTableBytesBound = size_t{64} << 20;

    FramePlacements(VellTrackManager& tracks, std::vector<Object*> objects, Camera* camera, int first, int last);
    bool tabled() const { return tabled_; }
    ObjectPlacement object(size_t index, int frame);
    CameraPlacement camera(int frame);

private:
    // An object's world matrix and pivot on the frame last measured, and what they gave: an object that stands
    // still keeps its placement without a second decomposition.
    struct LastMeasure {
        bool taken = false;
        Matrix4 world;
        Vector3 pivot;
        ObjectPlacement placement;
    };

    void evaluate(int frame);
    static ObjectPlacement measure(Object* object);
    static ObjectPlacement measure(const Matrix4& world, const Vector3& pivot);
    ObjectPlacement measureAgain(size_t index);
    CameraPlacement measureCamera() const;

    VellTrackManager& tracks_;
    std::vector<Object*> objects_;
    Camera* camera_;
    int first_;
    int frames_;
    bool tabled_ = false;
    std::vector<ObjectPlacement> objectTable_;
    std::vector<CameraPlacement> cameraTable_;
    std::vector<LastMeasure> last_;
};
