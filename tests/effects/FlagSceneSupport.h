#pragma once

// A scene that holds flags as the application lends it its services: a clock standing in for the track manager
// (a frame range and rate, the current frame, the flag-simulation switch and per-object tracks), a flag unit
// manager and the scene's forces.

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "effects/FlagCluster.h"
#include "effects/FlagServices.h"
#include "effects/FlagUnit.h"
#include "effects/VellFlagUnitManager.h"
#include "effects/VellForcesManager.h"
#include "geometry/PackedObjDB.h"
#include "scene/SceneClock.h"
#include "scene/SceneX.h"

class TestClock : public SceneClock {
public:
    using Track = std::function<Transform(double frame)>;

    explicit TestClock(SceneX* scene) : scene_(scene) {}

    int frameStart() const override { return first; }
    int frameEnd() const override { return last; }
    double framesPerSecond() const override { return fps; }
    double currentFrame() const override { return current; }
    bool flagSimulation() const override { return simulate; }
    bool hasTrack(Object* object) override { return tracks.count(object) != 0; }
    void evaluateTrack(Object* object, double frame) override {
        if (auto track = tracks.find(object); track != tracks.end()) object->transform() = track->second(frame);
    }
    void setCurrentTime(double frame) override {
        current = frame;
        for (int i = 0; i < scene_->objectCount(); ++i) {
            Object* object = scene_->objectAt(i);
            evaluateTrack(object, frame);
            object->setAnimationTime(frame, simulate);
        }
    }

    int first = 0;
    int last = 299;
    double fps = 30;
    double current = 0;
    bool simulate = true;
    std::map<Object*, Track> tracks;

private:
    SceneX* scene_;
};

// The services lent to one scene.
struct FlagSceneServices {
    explicit FlagSceneServices(SceneX* scene) : clock(scene), scene_(scene) {
        services.units = &units;
        services.forces = &forces;
        forces.setClock(&clock);
        scene->services().clock = &clock;
        scene->services().flags = &services;
    }
    // The scene may outlive the services: it is left without them.
    ~FlagSceneServices() { scene_->services() = SceneServices(); }
    FlagSceneServices(const FlagSceneServices&) = delete;
    FlagSceneServices& operator=(const FlagSceneServices&) = delete;

    TestClock clock;
    VellFlagUnitManager units;
    VellForcesManager forces;
    FlagServices services;

private:
    SceneX* scene_;
};

// A track that holds the object still where it stands, turned a little so that the cluster's space matters.
inline TestClock::Track stillTrack() {
    return [](double) {
        Transform placed;
        placed.setTranslate(Vector3(10, -5, 3));
        placed.setRotate(Vector3(0, 20, 0));
        return placed;
    };
}

// A track that carries the object sideways and round, so that the cloth trails behind.
inline TestClock::Track movingTrack() {
    return [](double frame) {
        Transform placed;
        placed.setTranslate(Vector3(frame * 0.5, 0, 0));
        placed.setRotate(Vector3(0, frame * 0.2, 0));
        return placed;
    };
}

// The cloth surface's final mesh of the flag at a frame, as x, y, z floats.
inline std::vector<float> surfaceAt(TestClock& clock, FlagCluster* flag, double frame, int variant = 0) {
    clock.setCurrentTime(frame);
    flag->evaluateGeometry(variant, nullptr);
    std::vector<float> values;
    Object* surface = flag->flagObject();
    if (surface == nullptr) return values;
    PackedObjDB* mesh = surface->evaluateGeometry(variant, nullptr);
    if (mesh == nullptr) return values;
    for (int i = 0; i < mesh->vertexCount(); ++i)
        values.insert(values.end(), {mesh->vertex(i).x, mesh->vertex(i).y, mesh->vertex(i).z});
    return values;
}
