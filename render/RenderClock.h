// What a final render needs of the animation's time: the frame it starts at, a way to move the scene to a
// sub-frame or field time and to put the frame number back, and the tracks' verdict on which objects are
// drawn. The track manager answers these in the application; a render without one renders frame 0 of a
// scene as it stands.
#pragma once

class Object;
class SceneX;

class RenderClock {
public:
    virtual ~RenderClock() = default;

    virtual double currentFrame() = 0;
    // Evaluates the scene at the frame (a real number for sub-frames and fields); unchanged frames are skipped.
    virtual void setCurrentTime(double frame) = 0;
    // Puts the frame number back without evaluating the scene again.
    virtual void storeCurrentFrame(double frame) = 0;
    virtual double framesPerSecond() = 0;
    // Marks the objects that hidden or not-soloed tracks keep out of a render of the scene.
    virtual void markHiddenObjects(SceneX& scene) { (void)scene; }
    virtual bool isObjectDrawn(Object& object) {
        (void)object;
        return true;
    }
};
