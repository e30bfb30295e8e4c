#pragma once

class VellFlagUnitManager;
class VellForcesManager;

// The flag services the application lends a scene (SceneX::services): the flag unit manager whose current pair
// names the flag rebuilt last, and the forces (wind and gravity) that act on every flag of the scene. Neither is
// owned here. A scene without them rebuilds its flags with a manager of their own and the default forces.
class FlagServices {
public:
    VellFlagUnitManager* units = nullptr;
    VellForcesManager* forces = nullptr;
};
