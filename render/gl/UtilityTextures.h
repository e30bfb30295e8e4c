// Three textures the drawing routines share through the share group: a checkerboard behind
// transparent backgrounds, the offline banner and the label font. Made on first use, kept
// until releaseSharedGLTextures. Each call leaves its texture bound as the current 2D texture.
#pragma once

#include "foundation/RGBAColor.h"
#include "platform/gl/OpenGL.h"

// 8-pixel squares of the colour and a darker one (dark grey and black on dark colours); the
// cached texture is kept while size and colour (within 0.001) stay the same.
GLuint checkerTexture(int width, int height, const RGBAColor& color);
// The banner picture (bitmap resource 1198) and the 16 x 16 glyph grid of the label font
// (bitmap resource 20626), white with the pictures' red as alpha; 0 when the program has no
// such resource registered.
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
