#pragma once

class FlagServices;
class SceneClock;

// What the application lends one scene for the member kinds above the scene library: the clock of its animation
// and the services of its flags. The scene only carries the pointers; it owns neither, and a scene without them
// (a tool's, a preview's) leaves both null, which its members answer with their still forms.
struct SceneServices {
    SceneClock* clock = nullptr;
    FlagServices* flags = nullptr;
};
