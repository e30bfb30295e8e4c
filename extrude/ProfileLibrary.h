#pragma once

class Profile;
class SceneX;

// The scene of ready-made profiles that the application keeps; library profiles copy their outlines from it.
// The application sets it once it has loaded the library; null means there is none.
void setProfileLibraryScene(SceneX* scene);
SceneX* profileLibraryScene();
// The library scene's profile at the index; null without a library scene or outside 0 .. count - 1.
Profile* profileLibraryAt(int index);
