// The object passes of a scene draw: objects chosen and sorted, depth, opaque and transparent passes.
#include "render/gl/SceneObjectPasses.h"

#include "animation/VellTrackManager.h"

#include <vector>

#include "platform/gl/OpenGL.h"
#include "render/gl/GLEntryPoints.h"
#include "render/gl/GLViewSetup.h"
#include "render/gl/ObjectDrawOrder.h"
#include "render/gl/ObjectDrawPrefetch.h"
#include "render/gl/ObjectDrawingGL.h"
#include "render/gl/ObjectTextureRun.h"
#include "render/gl/ViewDisplayState.h"
#include "scene/Object.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"
#include "shading/LightX.h"

namespace {

// Chooses the objects of a draw and draws them in passes: hidden-line objects, opaque ones,
// transparent ones blended over them, and last the reflections that were asked for. The pass lists
// hold indices into one object vector, and the same indices address the reflection flags, so that
// vector must keep its order until the last pass ends. Each pass sets its own alpha test and
// blending, so a pass cannot be moved without its state.
int drawVariant(const ViewDisplayState& state) {
    return state.editor2DMode ? 2 : (state.finalOutput ? 1 : 0);
}

void blendOverWithSeparateAlpha() {
    // With one factor pair for colour and alpha, source alpha 0.5 over a target alpha of 1 stores
    // 0.5 x 0.5 + 1 x 0.5 = 0.75, and the target turns partly transparent. The separate pair
    // stores 0.5 + 0.5 = 1.
    if (auto separate = glEntryPoints().glBlendFuncSeparateEXT)
        separate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    else
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

} // namespace

bool ambientLightSum(SceneX& scene, RGBAColor& sum) {
    bool any = false;
    sum = RGBAColor{0.0f, 0.0f, 0.0f, 0.0f};
    for (int i = 0; i < scene.lightCount(); ++i) {
        auto* light = dynamic_cast<LightX*>(scene.lightAt(i));
        if (!light || light->lightType() != kGLAmbientLight || !light->isVisibleInherited()) continue;
        // Intensity 0.5 with red 0.8 adds 0.4. The sum is not clamped, so several lights can take
        // it above 1.
        const auto k = static_cast<float>(light->intensity());
        sum.r += light->color().r * k;
        sum.g += light->color().g * k;
        sum.b += light->color().b * k;
        sum.a += light->color().a * k;
        any = true;
    }
    return any;
}

void collectSceneDrawList(SceneX& scene, const ViewDisplayState& state, std::vector<Object*>& all) {
    auto* camera = dynamic_cast<Camera*>(scene.findCamera(state.camera.name.cString()));
    auto take = [&](Object* object) {
        if (!object) return;
        // The view test is left out in the 2D editor, in profile mode and when no camera is found;
        // nothing is culled then.
        if (!state.editor2DMode && !state.profileMode && camera &&
            isOutsideView(*camera, *object, state, drawVariant(state), drawVariant(state)))
            return;
        collectDrawableObjects(object, all, nullptr, nullptr);
    };
    if (state.useMemberLists) {
        // Ghosts follow the draw members in the list, and the track filter below does not apply to
        // either.
        for (const auto* list : {&state.drawMembers, &state.ghostMembers})
            for (int i = 0; i < list->count(); ++i) take(scene.findObject((*list)[i].name()));
        return;
    }
    // Walking the scene, the tracks of the scene being drawn leave out what their visibility and solo hide.
    const VellTrackManager* tracks = VellTrackManager::ofScene(&scene);
    for (int i = 0; i < scene.objectCount(); ++i) {
        Object* object = scene.objectAt(i);
        if (tracks && object && !tracks->isObjectShownInView(object)) continue;
        take(object);
    }
}

void glDrawSceneObjects(SceneX& scene, const ViewDisplayState& state) {
    std::vector<Object*> all;
    collectSceneDrawList(scene, state, all);
    RGBAColor ambient;
    glDrawObjectPasses(all, scene, state, ambientLightSum(scene, ambient) ? &ambient : nullptr);
}

void glDrawObjectPasses(const std::vector<Object*>& all, SceneX& scene, const ViewDisplayState& state,
                        const RGBAColor* ambientColor) {
    // Mesa keeps a current colour that no draw followed (an object that draws nothing in a pass sets one under its
    // push) pending past the pop that takes it back, and hands it on after: the passes set the found one again.
    GLfloat foundColor[4];
    glGetFloatv(GL_CURRENT_COLOR, foundColor);
    std::vector<int> hiddenLine, opaque, transparent;
    if (state.shadingMode != 0) {
        sortObjectsForDrawing(all, hiddenLine, opaque, transparent, scene, state);
    } else {
        // Shading mode 0 skips the sort: every object goes through the opaque pass in list order.
        for (size_t i = 0; i < all.size(); ++i) opaque.push_back(static_cast<int>(i));
    }
    glAlphaFunc(GL_EQUAL, 1.0f);
    glEnable(GL_ALPHA_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    if (!hiddenLine.empty()) {
        // With colour writes off these objects leave only depth, which hides what lies behind them
        // in the later passes. The alpha test is off so that fragments count whatever their alpha.
        glDisable(GL_ALPHA_TEST);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        for (int i : hiddenLine) glDrawObject(*all[i], state, i, ambientColor, kHiddenLinePass, nullptr);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }

    // The opaque pass keeps alpha from 0.99 up and the transparent pass keeps alpha below 1, so an
    // object in both lists is split between them; a fragment of 0.995 passes both tests.
    glAlphaFunc(GL_GEQUAL, 0.99f);
    if (state.editor2DMode)
        glDisable(GL_ALPHA_TEST);
    else
        glEnable(GL_ALPHA_TEST);
    std::vector<uint8_t> needsReflection(all.size(), 0);
    const int variant = drawVariant(state);
    {
        // The enclosing block ends the texture run and the prefetch before the next pass changes
        // the OpenGL state.
        ObjectTextureRun run;
        const ObjectDrawPrefetch ahead(all, opaque, variant);
        for (size_t k = 0; k < opaque.size(); ++k) {
            const int i = opaque[k];
            ahead.beforeDrawing(k);
            run.beforeObject();
            glDrawObject(*all[i], state, i, ambientColor, kOpaquePass, &needsReflection[i], &run);
        }
    }

    glAlphaFunc(GL_LESS, 1.0f);
    glEnable(GL_ALPHA_TEST);
    glEnable(GL_BLEND);
    blendOverWithSeparateAlpha();
    // An object in both lists keeps what its transparent pass asks for.
    {
        ObjectTextureRun run;
        const ObjectDrawPrefetch ahead(all, transparent, variant);
        for (size_t k = 0; k < transparent.size(); ++k) {
            const int i = transparent[k];
            ahead.beforeDrawing(k);
            needsReflection[i] = 0;
            run.beforeObject();
            glDrawObject(*all[i], state, i, ambientColor, kTransparentPass, &needsReflection[i], &run);
        }
    }

    bool first = true;
    for (size_t i = 0; i < all.size(); ++i) {
        if (!needsReflection[i]) continue;
        // The switch waits for the first reflection and happens once; the calls after the loop
        // cover a draw without reflections.
        if (first) {
            glDisable(GL_ALPHA_TEST);
            glDisable(GL_BLEND);
            first = false;
        }
        glDrawObjectReflection(*all[i], state, static_cast<int>(i));
    }
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_BLEND);
    glColor4f(foundColor[0], foundColor[1], foundColor[2], foundColor[3]);
}
