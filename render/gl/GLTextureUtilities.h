// The texture helpers every OpenGL user of the system goes through, on the thread whose
// context is current.
#pragma once

#include "platform/gl/OpenGL.h"

class ImageBuffer;

// gluBuild2DMipmaps with the same arguments. Answers 0, or the GLU or OpenGL error that the
// build raised (the error is taken off the context, and handed to the caller instead).
int buildMipmaps2D(GLenum target, GLint internalFormat, GLsizei width, GLsizei height, GLenum format, GLenum type,
                   const void* pixels);
void genTextures(GLsizei count, GLuint* names);
// Deletes the textures and zeroes every entry of the array.
void deleteTextures(GLsizei count, GLuint* names);
// Disables 1D, 2D and rectangle texturing.
void disableTextureTargets();
// 0: rectangle, 1: 1D, 2: 2D enabled and the other two disabled; other kinds change nothing.
void enableTextureTarget(int kind);
// The filters of the target's bound texture: trilinear minification and linear magnification when smooth, else
// nearest for both.
void setTextureFilters(GLenum target, bool smooth);
// The bound 2D texture's filters as above, and its wrap mode for s and t.
void setTexture2DSampling(bool smooth, GLint wrap);
// Binds the name as a 2D texture and builds its mipmaps from the image: floats for a float
// image, bytes for a byte image, image row 0 at t = 0. -1 for a null image or a failed build;
// 0 otherwise, also for an image without pixels, which uploads nothing. A tiled image is read
// row by row into floats first.
int uploadImageTexture(GLuint name, const ImageBuffer* image);
