// The process-wide OpenGL display lists of the lighting viewer: the solid light icon and the
// sphere, compiled from two meshes of the built-in scene, and a wireframe box around the icon
// that marks the selected light. Built together on the viewer's first draw, deleted together
// when the shared contexts go.
#pragma once

#include "platform/gl/OpenGL.h"

struct IconDisplayLists {
    GLuint lightIcon = 0;
    GLuint sphere = 0;
    GLuint selectionBox = 0;
};

// The current names (0 while not built).
const IconDisplayLists& iconDisplayLists();
// Compiles the three lists in the current context. A built-in mesh that is missing leaves its
// list (and, for the icon, the box) empty.
void buildIconDisplayLists();
// Deletes the three lists and sets their names to 0; a second call deletes name 0, which OpenGL
// ignores. Releasing the shared contexts calls it.
void deleteIconDisplayLists();
