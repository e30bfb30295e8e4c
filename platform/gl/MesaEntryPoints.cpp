// MesaEntryPoints: the newer OpenGL functions the layer itself calls, fetched from Mesa once.
#include "platform/gl/MesaEntryPoints.h"

#include "platform/gl/OffscreenMesa.h"

namespace kinemora::gl {

namespace {

// Fills one table of function pointers by name, casting each address to the type of the field that
// receives it. The lookup itself goes through the OpenGL library, which therefore has to be
// available before mesa() is first called.
template <class F>
void fetch(F& entry, const char* name) {
    entry = reinterpret_cast<F>(OSMesaGetProcAddress(name));
}

MesaEntryPoints load() {
    MesaEntryPoints m;
    fetch(m.createTextures, "glCreateTextures");
    fetch(m.textureStorage2D, "glTextureStorage2D");
    fetch(m.createRenderbuffers, "glCreateRenderbuffers");
    fetch(m.namedRenderbufferStorage, "glNamedRenderbufferStorage");
    fetch(m.createFramebuffers, "glCreateFramebuffers");
    fetch(m.namedFramebufferTexture, "glNamedFramebufferTexture");
    fetch(m.namedFramebufferRenderbuffer, "glNamedFramebufferRenderbuffer");
    fetch(m.namedFramebufferDrawBuffer, "glNamedFramebufferDrawBuffer");
    fetch(m.namedFramebufferReadBuffer, "glNamedFramebufferReadBuffer");
    fetch(m.bindFramebuffer, "glBindFramebuffer");
    fetch(m.deleteFramebuffers, "glDeleteFramebuffers");
    fetch(m.deleteRenderbuffers, "glDeleteRenderbuffers");
    fetch(m.copyImageSubData, "glCopyImageSubData");
    return m;
}

} // namespace

// The table is a local static, so load runs once even when several threads arrive together, and
// all contexts use the same pointers.
const MesaEntryPoints& mesa() {
    static const MesaEntryPoints entries = load();
    return entries;
}

} // namespace kinemora::gl
