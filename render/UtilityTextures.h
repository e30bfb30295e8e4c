// Three textures the drawing routines share through the share group: a checkerboard behind
// transparent backgrounds, the offline banner and the label font. Made on first use, kept
// until releaseSharedGLTextures. Each call leaves its texture bound as the current 2D texture.
#pragma once

#include <memory>

#include "foundation/RGBAColor.h"
#include "platform/gl/OpenGL.h"

class ImageBuffer;

// 8-pixel squares of the colour and a darker one (dark grey and black on dark colours); the
// cached texture is kept while size and colour (within 0.001) stay the same.
GLuint checkerTexture(int width, int height, const RGBAColor& color);
// The banner picture (resource 1198) and the 16 x 16 glyph grid of the label font (resource
// 20626), white with the pictures' red as alpha; 0 when the picture cannot be had.
GLuint offlineBannerTexture();
GLuint labelFontTexture();
int offlineBannerWidth();
int offlineBannerHeight();
// The width in pixels of each of the 256 glyphs of the label font, filled with the texture.
int* labelGlyphWidths();
// Forgets the label font texture without deleting it, so that the next use makes it again.
void forgetLabelFontTexture();
// Deletes the three textures in the first shared context.
void releaseSharedGLTextures();

// Where picture resources come from: set by whoever owns the program's resources.
using PictureResourceSource = std::unique_ptr<ImageBuffer> (*)(int resourceId);
void setPictureResourceSource(PictureResourceSource source);
