// The process-wide built-in scene: members the program itself draws with (the solid light icon
// and the sphere of the lighting viewer, the default camera), looked up by name. The program
// installs the scene once it has read it; until then every lookup finds nothing.
#pragma once

class SceneMember;
class SceneX;

// The scene is not owned; installing null removes it.
void installBuiltInScene(SceneX* scene);
SceneX* builtInScene();
// The member of that name (object, camera, light or material), or null.
SceneMember* findBuiltInMember(const char* name);
