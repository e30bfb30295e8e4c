// The newer OpenGL functions the layer itself calls, fetched from Mesa once. The layer names
// objects directly instead of binding them, so that it leaves the callers' bindings alone.
#pragma once

#include "platform/gl/OpenGL.h"

namespace kinemora::gl {

struct MesaEntryPoints {
    PFNGLCREATETEXTURESPROC createTextures = nullptr;
    PFNGLTEXTURESTORAGE2DPROC textureStorage2D = nullptr;
    PFNGLCREATERENDERBUFFERSPROC createRenderbuffers = nullptr;
    PFNGLNAMEDRENDERBUFFERSTORAGEPROC namedRenderbufferStorage = nullptr;
    PFNGLCREATEFRAMEBUFFERSPROC createFramebuffers = nullptr;
    PFNGLNAMEDFRAMEBUFFERTEXTUREPROC namedFramebufferTexture = nullptr;
    PFNGLNAMEDFRAMEBUFFERRENDERBUFFERPROC namedFramebufferRenderbuffer = nullptr;
    PFNGLNAMEDFRAMEBUFFERDRAWBUFFERPROC namedFramebufferDrawBuffer = nullptr;
    PFNGLNAMEDFRAMEBUFFERREADBUFFERPROC namedFramebufferReadBuffer = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
    PFNGLCOPYIMAGESUBDATAPROC copyImageSubData = nullptr;
};

// Fetched on first use; entries Mesa lacks stay null.
const MesaEntryPoints& mesa();

} // namespace kinemora::gl
