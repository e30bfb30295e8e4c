// The 2D texture that consecutive objects of a scene pass show, switched on and bound once around the run of them.
// Each object pushes the state it finds, turns texturing on, binds its texture and pops the state again, so without
// a run every object switches texturing off and on, and the driver derives its texturing and lighting state anew at
// every draw. Around a run the objects find the state their first material sets, and their own pushes and pops then
// change nothing. Each object still sets its own state and leaves the state as it found it, and the pass as a whole
// leaves the state as it found it once its run ends. An object whose first material shows no texture of its own
// gets the found state back before it draws.
// Within the run, consecutive objects of one textured look (TexturedLook.h) find that look set as well, under a
// push of its own, and then draw with nothing set or restored around their draws but their matrices and arrays.
#pragma once

#include "platform/gl/OpenGL.h"
#include "render/gl/TexturedLook.h"

class ObjectTextureRun {
public:
    ObjectTextureRun() = default;
    ObjectTextureRun(const ObjectTextureRun&) = delete;
    ObjectTextureRun& operator=(const ObjectTextureRun&) = delete;
    ~ObjectTextureRun() { end(); }

    // Before each object of the pass: keeps the run, or starts it anew for the texture that the objects before
    // chose first; ends it after an object whose first material chose no 2D texture.
    void beforeObject();
    // An object's first material showed the 2D texture with these wrap modes and filters (smooth or nearest).
    void chose2DTexture(GLuint name, GLint wrap, bool smooth);
    // An object's first material switched texturing off or showed a 1D ramp: the next object starts no run.
    void choseNo2DTexture() { next_.name = 0; }
    // An object's first material shows no texture of its own and draws with the state it found: the texturing
    // state found before the run is back for that object (its pop returns to the run's).
    void showFoundState();
    // Whether the texture is bound as the run bound it, so that binding it again would change nothing.
    bool holds2D(GLuint name) const;
    // Whether a run is on: what an object sets before its own push is then taken back at the run's end.
    bool isOn() const { return active_; }
    // Whether the look is set, its texture bound and sampled as the run set it: takes the look up when the run
    // shows its texture, else leaves any look it held. The vertex arrays and the model-view matrix are the
    // objects' own under it. Unless the texture was made just now (textureMade), a held look's texture is as the
    // look found it, since only the objects drawn under it ran since.
    bool holdLook(const TexturedLook& look, bool textureMade);
    // Pops a held look: the run's own state is back.
    void endLook();
    // Pops the run's state: the state found before the run is back.
    void end();

private:
    struct Texture2D {
        GLuint name = 0;
        GLint wrap = 0;
        bool smooth = false;
        bool operator==(const Texture2D&) const = default;
    };
    bool start(const Texture2D& texture);

    bool active_ = false, lookActive_ = false;
    Texture2D held_, next_;
    TexturedLook look_;
    GLint foundBinding_ = 0;
};
