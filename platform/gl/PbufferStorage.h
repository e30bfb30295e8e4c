// The OpenGL objects behind a pbuffer: its picture and depth in the share group, and the
// framebuffer object through which each context draws into it.
#pragma once

#include "platform/gl/GLRegistry.h"

namespace kinemora::gl {

// In the current context: makes the pbuffer's picture and depth when they are missing.
bool ensurePbufferStorage(Pbuffer& pbuffer);
// In the current context (the record's): its framebuffer object of the pbuffer, made when
// missing; 0 when it cannot be made.
unsigned pbufferFramebuffer(ContextRecord& context, Pbuffer& pbuffer);
// In the current context: deletes the picture and depth.
void deletePbufferStorage(Pbuffer& pbuffer);
// In the current context: gives the texture bound to the pbuffer's texture target on the
// active unit the pbuffer's picture. False when nothing is bound or the copy fails.
bool copyPbufferIntoBoundTexture(const Pbuffer& pbuffer);

} // namespace kinemora::gl
