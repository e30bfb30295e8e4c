// The OpenGL and GLU declarations, in the order they need. Extension functions are not
// declared here: callers fetch them through wglGetProcAddress.
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include "platform/gl/OpenGLEntries.h"
