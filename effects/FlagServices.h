#pragma once

class VellFlagUnitManager;
class VellForcesManager;

// The flag services the application lends a scene (SceneX::services): the flag unit manager whose current pair
// names the flag rebuilt last, and the forces (wind and gravity) that act on every flag of the scene. Neither is
// owned here. A scene without them rebuilds its flags with a manager of their own and the default forces.
class FlagServices {
public:
    // Asked between the frames of a simulation (frames done, frames of the run, 0) on the thread that runs it: true
    // stops the run, and the cloth keeps the last frame simulated whole, from which the next frame change goes on.
    using StopQuestion = bool (*)(int, int, int);

    VellFlagUnitManager* units = nullptr;
    VellForcesManager* forces = nullptr;
    // The program stops a long simulation when the user holds Escape; without a question a run goes to its end.
    StopQuestion stopRequested = nullptr;
};
