// An applied material as fixed-function OpenGL state.
#include "render/gl/MaterialStateGL.h"

#include <algorithm>

#include "platform/gl/OpenGL.h"
#include "render/gl/GLTextureUtilities.h"
#include "render/gl/MaterialTexturesGL.h"
#include "render/gl/ObjectTextureRun.h"
#include "render/gl/TextureGL.h"
#include "render/gl/TexturedLook.h"
#include "render/gl/ViewDisplayState.h"
#include "scene/MaterialStackItem.h"
#include "scene/Object.h"
#include "shading/MaterialX.h"

namespace {

// Turns a material item into OpenGL state in two steps: glApplyMaterial sets lighting and colours,
// then bindMaterialTexture picks a texture and may replace the current and diffuse colours. The
// pass callbacks run these steps as the material changes along an object and carry results forward
// in the MaterialCallbackRecord. texturedLookOf works out the same lit, textured state as data
// instead of setting it, sharing setLitColours and the wrap choice so that both routes agree.
constexpr int kShadedWithTextures = 2;

// Null for a missing item as well as for a material of another class, so callers need a single
// test.
MaterialX* materialOf(const MaterialStackItem* item) {
    return item ? dynamic_cast<MaterialX*>(item->material()) : nullptr;
}

void setMaterial(GLenum which, float r, float g, float b, float a) {
    const GLfloat value[4] = {r, g, b, a};
    glMaterialfv(GL_FRONT_AND_BACK, which, value);
}

// Styles other than 2, 3 and 4 clamp to the edge.
GLint wrapModeForTiling(int tilingStyle) {
    switch (tilingStyle) {
    case 2: return GL_REPEAT;
    case 3: return GL_MIRRORED_REPEAT;
    case 4: return GL_CLAMP_TO_BORDER;
    default: return GL_CLAMP_TO_EDGE;
    }
}

// 0 stands for no usable texture: a null pointer, an entry that is not a TextureGL, or one without
// an OpenGL name.
GLuint glNameOf(MapTexture* texture) {
    auto* entry = dynamic_cast<TextureGL*>(texture);
    return entry ? entry->glTexture() : 0;
}

// The 2D editor overrides the material, so nothing is lit there. Cartoon and shadow catcher stay
// unlit even if the material responds to lighting.
bool litMaterial(const MaterialX& material, const ViewDisplayState& state) {
    const int style = material.materialStyle();
    return !state.editor2DMode && material.respondsToLighting() && style != MaterialX::kShadowCatcher &&
           style != MaterialX::kCartoon;
}

// The ambient and specular colours and the shininess a lit material sets.
void setLitColours(const MaterialX& material, const RGBAColor* ambient, float opacity, TexturedLook& colours) {
    const RGBAColor none{0.0f, 0.0f, 0.0f, 0.0f};
    const RGBAColor& sum = ambient ? *ambient : none;
    const GLfloat ambientColour[4] = {sum.r, sum.g, sum.b, opacity};
    std::copy(ambientColour, ambientColour + 4, colours.ambient);
    double sharpness = 0.0, brightness = 0.0;
    material.specular(sharpness, brightness);
    // Brightness fills all four channels, alpha included, which makes the highlight grey.
    std::fill(colours.specular, colours.specular + 4, static_cast<GLfloat>(brightness));
    // OpenGL rejects a shininess above 128 and would keep the old value.
    colours.shininess = static_cast<GLfloat>(std::min(sharpness, 128.0));
}

} // namespace

double objectDrawOpacity(Object* object, const ViewDisplayState& state) {
    // Editor mode is tested first, so it wins over finalOutput when both are set.
    if (state.editor2DMode) return object && object->isSelected() ? state.editorSelectedOpacity : state.editorOpacity;
    if (state.finalOutput) return object ? object->opacity() : 1.0;
    return 1.0;
}

void glApplyMaterial(Object* object, const MaterialStackItem& item, const RGBAColor* ambient,
                     const ViewDisplayState& state) {
    // Runs before the material is read, since the texture bound later must be the rebuilt one.
    prepareMaterialTextures(item);
    MaterialX* material = materialOf(&item);
    if (!material) return;
    const int style = material->materialStyle();
    const float a = static_cast<float>(objectDrawOpacity(object, state));
    // The two factors multiply: transparency 0.25 on an object drawn at 0.5 gives 0.375.
    const float opacity = static_cast<float>(1.0 - material->transparency()) * a;
    const RGBAColor base = material->baseColor();

    const bool lit = litMaterial(*material, state);
    if (lit) {
        glEnable(GL_LIGHTING);
        TexturedLook colours;
        setLitColours(*material, ambient, opacity, colours);
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, colours.ambient);
        if (style == MaterialX::kWireframe || style == MaterialX::kHiddenLine)
            setMaterial(GL_DIFFUSE, base.r * base.a, base.g * base.a, base.b * base.a, opacity);
        else if (style == MaterialX::kStandard || style == MaterialX::kFresnel)
            setMaterial(GL_DIFFUSE, 1.0f, 1.0f, 1.0f, 1.0f); // the colour comes from the shader texture
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, colours.specular);
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, colours.shininess);
        return;
    }
    // Without lighting the current colour is what shows, so each style below sets glColor4f.
    // base.a acts as a strength on the colour, not as opacity.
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

namespace {

// glBindMaterialTexture, telling the pass's run of objects (when there is one) what the object's first material
// chose, and leaving the run's texture bound where it is the one to bind.
bool bindMaterialTexture(Object* object, const MaterialStackItem* item, const ViewDisplayState& state,
                         ObjectTextureRun* run, bool first) {
    // The run hears about the object's first material alone; later ones pass a null chooser and
    // report nothing.
    ObjectTextureRun* chooser = first ? run : nullptr;
    MaterialX* material = materialOf(item);
    // Cartoon shows its ramp in any shading mode but 0, other styles show a texture in mode 2
    // alone. A null item also ends here, with texturing turned off.
    if (!material || ((material->materialStyle() != MaterialX::kCartoon || state.shadingMode == 0) &&
                      state.shadingMode != kShadedWithTextures)) {
        disableTextureTargets();
        if (chooser) chooser->choseNo2DTexture();
        return false;
    }
    const GLuint name = glNameOf(material->shaderTexture());
    if (name == 0) {
        // Drawn with the texturing the object found.
        if (chooser) chooser->showFoundState();
        return false;
    }
    const float a = static_cast<float>(objectDrawOpacity(object, state));
    if (material->materialStyle() == MaterialX::kCartoon) {
        const float opacity = static_cast<float>(1.0 - material->transparency()) * a;
        enableTextureTarget(1);
        // Replaces the colour glApplyMaterial set, so this function has to run after it.
        glColor4f(1.0f, 1.0f, 1.0f, opacity);
        glBindTexture(GL_TEXTURE_1D, name);
        setTextureFilters(GL_TEXTURE_1D, false);
        setMaterial(GL_DIFFUSE, 1.0f, 1.0f, 1.0f, opacity);
        if (chooser) chooser->choseNo2DTexture();
        return true;
    }
    enableTextureTarget(2);
    glColor4f(1.0f, 1.0f, 1.0f, a);
    // Binding even the bound texture again makes the driver take up its texture state anew at the next draw.
    if (!run || !run->holds2D(name)) glBindTexture(GL_TEXTURE_2D, name);
    setMaterial(GL_DIFFUSE, 1.0f, 1.0f, 1.0f, 1.0f);
    const GLint wrap = wrapModeForTiling(item->tilingStyle);
    // Set even when the bind was skipped, because the next object of a run may tile or smooth the
    // same texture differently.
    setTexture2DSampling(state.smoothTextures, wrap);
    if (chooser) chooser->chose2DTexture(name, wrap, state.smoothTextures);
    return true;
}

} // namespace

bool glBindMaterialTexture(Object* object, const MaterialStackItem* item, const ViewDisplayState& state) {
    return bindMaterialTexture(object, item, state, nullptr, false);
}

bool materialPassCallback(Object* object, const MaterialStackItem* item, MaterialCallbackRecord& record) {
    // Applying comes first: it may rebuild the textures looked up by the bind, and the bind
    // overwrites some of its colours. Without an item the previous material's colours stay.
    if (item) glApplyMaterial(object, *item, record.hasAmbient ? &record.ambient : nullptr, *record.state);
    bindMaterialTexture(object, item, *record.state, record.textureRun, !record.textureChosen);
    // Set after the bind, so exactly the first call for a record counts as the first material.
    record.textureChosen = true;
    const MaterialX* material = materialOf(item);
    // Once true it stays true, so one reflecting material is enough to request the pass for the
    // object.
    record.needsReflectionPass = record.needsReflectionPass ||
                                 (material && record.state->shadingMode == kShadedWithTextures && material->reflects());
    return true;
}

bool reflectionPassCallback(Object* object, const MaterialStackItem* item, MaterialCallbackRecord& record) {
    MaterialX* material = materialOf(item);
    // Skips the batch before any state is touched.
    if (!material || !material->reflectionTexture()) return false;
    const GLuint name = glNameOf(material->reflectionTexture());
    if (name != 0) {
        // Goes into all four channels, so alpha fades with the colour: reflectivity 0.5 at opacity
        // 0.5 gives 0.25 throughout.
        const auto c = static_cast<float>(material->reflectivity() * objectDrawOpacity(object, *record.state));
        enableTextureTarget(2);
        glColor4f(c, c, c, c);
        glBindTexture(GL_TEXTURE_2D, name);
    }
    return true;
}

// True lets the batch be drawn, with the state left as the caller set it.
bool noMaterialCallback(Object*, const MaterialStackItem*, MaterialCallbackRecord&) {
    return true;
}

bool texturedLookOf(Object* object, const MaterialStackItem& item, const RGBAColor* ambient,
                    const ViewDisplayState& state, TexturedLook& look, bool& textureMade) {
    if (state.shadingMode != kShadedWithTextures) return false;
    MaterialX* material = materialOf(&item);
    // The texture and its name are noted before prepareMaterialTextures, which may replace them;
    // taken later, they could not reveal a change.
    MapTexture* const found = material ? material->shaderTexture() : nullptr;
    const auto* foundEntry = dynamic_cast<TextureGL*>(found);
    const GLuint foundName = foundEntry ? foundEntry->glName() : 0;
    prepareMaterialTextures(item);
    // This check already drops shadow catcher and Cartoon, the latter having a 1D ramp that a 2D
    // look cannot hold.
    if (!material || !litMaterial(*material, state)) return false;
    switch (material->materialStyle()) {
    case MaterialX::kMatte:
    case MaterialX::kShadowCatcher:
    case MaterialX::kHiddenLine:
    case MaterialX::kWireframe: return false;
    default: break;
    }
    look.texture = glNameOf(material->shaderTexture());
    if (look.texture == 0) return false;
    // A new texture object or a new name counts as made: a found name of 0 that is now 7 gives
    // true.
    textureMade = material->shaderTexture() != found || look.texture != foundName;
    look.alpha = static_cast<float>(objectDrawOpacity(object, state));
    // The ambient alpha includes the transparency while look.alpha holds the object's opacity
    // alone, matching what the two-step route sets.
    setLitColours(*material, ambient, static_cast<float>(1.0 - material->transparency()) * look.alpha, look);
    look.wrap = wrapModeForTiling(item.tilingStyle);
    look.smooth = state.smoothTextures;
    return true;
}
