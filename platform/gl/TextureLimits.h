#pragma once

// The largest side of a 2D texture that the OpenGL road accepts (GL_MAX_TEXTURE_SIZE of Mesa's offscreen
// rasteriser), asked once per process in a context of its own; the current context stays current.
int largestTextureSide();
