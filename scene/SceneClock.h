#pragma once

class Object;

// What members that simulate over time (flags) ask of the animation of their scene: the frame range and rate,
// the current frame, the flag-simulation switch, each object's own track, and moving the scene to a frame. The
// animation implements it and lends it to the scene (SceneX::services), so that the model libraries below the
// animation reach its time without including it. Main thread only.
class SceneClock {
public:
    virtual ~SceneClock() = default;

    virtual int frameStart() const = 0;
    virtual int frameEnd() const = 0;
    virtual double framesPerSecond() const = 0;
    virtual double currentFrame() const = 0;
    // Whether flags simulate; off, every time shows the cloth at its first frame.
    virtual bool flagSimulation() const = 0;
    // Whether the object has a track of its own; when it has, evaluating it at a frame moves the object's
    // transform there.
    virtual bool hasTrack(Object* object) = 0;
    virtual void evaluateTrack(Object* object, double frame) = 0;
    // Moves the scene to the frame and evaluates it there; every object's setAnimationTime runs with it.
    virtual void setCurrentTime(double frame) = 0;
};
