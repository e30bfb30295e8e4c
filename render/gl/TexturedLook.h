// What an object drawn with one lit material that shows a 2D texture sets before its draws: the material colours,
// the current colour and the texture with its sampling. Two objects of the same look draw under the very same
// state, so a run of them can set it once.
#pragma once

#include "platform/gl/OpenGL.h"

struct TexturedLook {
    GLfloat ambient[4] = {};
    GLfloat specular[4] = {};
    GLfloat shininess = 0.0f;
    // The current colour is white with this alpha; the diffuse colour is white, the texture gives the colour.
    GLfloat alpha = 1.0f;
    GLuint texture = 0;
    GLint wrap = 0;
    bool smooth = false;
    bool operator==(const TexturedLook&) const = default;
};
