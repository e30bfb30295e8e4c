// The 2D texture that consecutive objects of a scene pass show, switched on and bound once around the run of them.
#include "render/gl/ObjectTextureRun.h"

#include <initializer_list>

#include "render/gl/GLTextureUtilities.h"

void ObjectTextureRun::beforeObject() {
    if (active_ && held_ == next_) return;
    end();
    if (next_.name != 0) active_ = start(next_);
}

void ObjectTextureRun::chose2DTexture(GLuint name, GLint wrap, bool smooth) {
    next_ = Texture2D{name, wrap, smooth};
}

bool ObjectTextureRun::start(const Texture2D& texture) {
    // The found state is one of no texturing, which an object gets back by switching the 2D target off.
    for (const GLenum target : {GL_TEXTURE_1D, GL_TEXTURE_2D, GL_TEXTURE_RECTANGLE})
        if (glIsEnabled(target)) return false;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &foundBinding_);
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT);
    // Every object of a shaded pass switches lighting on first.
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture.name);
    setTexture2DSampling(texture.smooth, texture.wrap);
    held_ = texture;
    return true;
}

void ObjectTextureRun::showFoundState() {
    next_.name = 0;
    if (!active_) return;
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(foundBinding_));
}

bool ObjectTextureRun::holds2D(GLuint name) const {
    if (!active_ || name != held_.name) return false;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    return static_cast<GLuint>(bound) == name;
}

bool ObjectTextureRun::holdLook(const TexturedLook& look, bool textureMade) {
    const bool unchanged = lookActive_ && !textureMade;
    if (!(held_ == Texture2D{look.texture, look.wrap, look.smooth}) || (!unchanged && !holds2D(look.texture))) {
        endLook();
        return false;
    }
    if (unchanged && look == look_) return true;
    if (lookActive_ && look == look_) {
        // A texture made again under the same name starts with other sampling.
        setTexture2DSampling(look.smooth, look.wrap);
        return true;
    }
    endLook();
    // Texturing is in the push as well: a texture built again under the look and bound under the same name
    // gets the run's sampling back inside it.
    glPushAttrib(GL_CURRENT_BIT | GL_LIGHTING_BIT | GL_TEXTURE_BIT);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glMatrixMode(GL_MODELVIEW);
    glShadeModel(GL_SMOOTH);
    glColor4f(1.0f, 1.0f, 1.0f, look.alpha);
    const GLfloat white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, look.ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, look.specular);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, look.shininess);
    // A texture made again under the same name since the run began starts with other sampling.
    setTexture2DSampling(look.smooth, look.wrap);
    look_ = look;
    lookActive_ = true;
    return true;
}

void ObjectTextureRun::endLook() {
    if (!lookActive_) return;
    glPopClientAttrib();
    glPopAttrib();
    lookActive_ = false;
}

void ObjectTextureRun::end() {
    endLook();
    if (!active_) return;
    glPopAttrib();
    active_ = false;
}
