// An applied material as fixed-function OpenGL state.
#include "render/gl/MaterialStateGL.h"

#include <algorithm>

#include "platform/gl/OpenGL.h"
#include "render/gl/GLTextureUtilities.h"
#include "render/gl/MaterialTexturesGL.h"
#include "render/gl/TextureGL.h"
#include "render/gl/ViewDisplayState.h"
#include "scene/MaterialStackItem.h"
#include "scene/Object.h"
#include "shading/MaterialX.h"

namespace {

constexpr int kShadedWithTextures = 2;

MaterialX* materialOf(const MaterialStackItem* item) {
    return item ? dynamic_cast<MaterialX*>(item->material()) : nullptr;
}

void setMaterial(GLenum which, float r, float g, float b, float a) {
    const GLfloat value[4] = {r, g, b, a};
    glMaterialfv(GL_FRONT_AND_BACK, which, value);
}

GLint wrapModeForTiling(int tilingStyle) {
    switch (tilingStyle) {
    case 2: return GL_REPEAT;
    case 3: return GL_MIRRORED_REPEAT;
    case 4: return GL_CLAMP_TO_BORDER;
    default: return GL_CLAMP_TO_EDGE;
    }
}

void setFilters(GLenum target, bool smooth) {
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
}

GLuint glNameOf(MapTexture* texture) {
    auto* entry = dynamic_cast<TextureGL*>(texture);
    return entry ? entry->glTexture() : 0;
}

} // namespace

double objectDrawOpacity(Object* object, const ViewDisplayState& state) {
    if (state.editor2DMode) return object && object->isSelected() ? state.editorSelectedOpacity : state.editorOpacity;
    if (state.finalOutput) return object ? object->opacity() : 1.0;
    return 1.0;
}

void glApplyMaterial(Object* object, const MaterialStackItem& item, const RGBAColor* ambient,
                     const ViewDisplayState& state) {
    prepareMaterialTextures(item);
    MaterialX* material = materialOf(&item);
    if (!material) return;
    const int style = material->materialStyle();
    const float a = static_cast<float>(objectDrawOpacity(object, state));
    const float opacity = static_cast<float>(1.0 - material->transparency()) * a;
    const RGBAColor base = material->baseColor();

    const bool lit = !state.editor2DMode && material->respondsToLighting() && style != MaterialX::kShadowCatcher &&
                     style != MaterialX::kCartoon;
    if (lit) {
        glEnable(GL_LIGHTING);
        if (ambient)
            setMaterial(GL_AMBIENT, ambient->r, ambient->g, ambient->b, opacity);
        else
            setMaterial(GL_AMBIENT, 0.0f, 0.0f, 0.0f, opacity);
        if (style == MaterialX::kWireframe || style == MaterialX::kHiddenLine)
            setMaterial(GL_DIFFUSE, base.r * base.a, base.g * base.a, base.b * base.a, opacity);
        else if (style == MaterialX::kStandard || style == MaterialX::kFresnel)
            setMaterial(GL_DIFFUSE, 1.0f, 1.0f, 1.0f, 1.0f); // the colour comes from the shader texture
        double sharpness = 0.0, brightness = 0.0;
        material->specular(sharpness, brightness);
        const auto s = static_cast<float>(brightness);
        setMaterial(GL_SPECULAR, s, s, s, s);
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, static_cast<GLfloat>(std::min(sharpness, 128.0)));
        return;
    }
    glDisable(GL_LIGHTING);
    setMaterial(GL_AMBIENT, 0.0f, 0.0f, 0.0f, 1.0f);
    if (style == MaterialX::kMatte)
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    else if (style == MaterialX::kShadowCatcher)
        glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
    else if (style == MaterialX::kWireframe || style == MaterialX::kHiddenLine)
        glColor4f(base.r, base.g, base.b, opacity);
    else if (style == MaterialX::kCartoon || state.shadingMode == kShadedWithTextures)
        glColor4f(base.a, base.a, base.a, opacity);
    else
        glColor4f(base.r * base.a, base.g * base.a, base.b * base.a, a);
}

bool glBindMaterialTexture(Object* object, const MaterialStackItem* item, const ViewDisplayState& state) {
    MaterialX* material = materialOf(item);
    if (!material || ((material->materialStyle() != MaterialX::kCartoon || state.shadingMode == 0) &&
                      state.shadingMode != kShadedWithTextures)) {
        disableTextureTargets();
        return false;
    }
    const GLuint name = glNameOf(material->shaderTexture());
    if (name == 0) return false;
    const float a = static_cast<float>(objectDrawOpacity(object, state));
    if (material->materialStyle() == MaterialX::kCartoon) {
        const float opacity = static_cast<float>(1.0 - material->transparency()) * a;
        enableTextureTarget(1);
        glColor4f(1.0f, 1.0f, 1.0f, opacity);
        glBindTexture(GL_TEXTURE_1D, name);
        setFilters(GL_TEXTURE_1D, false);
        setMaterial(GL_DIFFUSE, 1.0f, 1.0f, 1.0f, opacity);
        return true;
    }
    enableTextureTarget(2);
    glColor4f(1.0f, 1.0f, 1.0f, a);
    glBindTexture(GL_TEXTURE_2D, name);
    setFilters(GL_TEXTURE_2D, state.smoothTextures);
    setMaterial(GL_DIFFUSE, 1.0f, 1.0f, 1.0f, 1.0f);
    const GLint wrap = wrapModeForTiling(item->tilingStyle);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return true;
}

bool materialPassCallback(Object* object, const MaterialStackItem* item, MaterialCallbackRecord& record) {
    if (item) glApplyMaterial(object, *item, record.hasAmbient ? &record.ambient : nullptr, *record.state);
    glBindMaterialTexture(object, item, *record.state);
    const MaterialX* material = materialOf(item);
    record.needsReflectionPass = record.needsReflectionPass ||
                                 (material && record.state->shadingMode == kShadedWithTextures && material->reflects());
    return true;
}

bool reflectionPassCallback(Object* object, const MaterialStackItem* item, MaterialCallbackRecord& record) {
    MaterialX* material = materialOf(item);
    if (!material || !material->reflectionTexture()) return false;
    const GLuint name = glNameOf(material->reflectionTexture());
    if (name != 0) {
        const auto c = static_cast<float>(material->reflectivity() * objectDrawOpacity(object, *record.state));
        enableTextureTarget(2);
        glColor4f(c, c, c, c);
        glBindTexture(GL_TEXTURE_2D, name);
    }
    return true;
}

bool noMaterialCallback(Object*, const MaterialStackItem*, MaterialCallbackRecord&) {
    return true;
}
