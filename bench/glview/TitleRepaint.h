// A title-sized textured scene for the view repaint benchmarks, and the minimal program that draws the same
// triangles from one vertex buffer with the same light and texture: the device's own limit for that geometry.
// The minimal program calls the buffer functions directly, as Mesa exports them: an including file defines
// GL_GLEXT_PROTOTYPES before its first include.
#pragma once

#include <algorithm>
#include <vector>

#include "geometry/PackedObjDB.h"
#include "platform/gl/GLRegistry.h"
#include "platform/gl/OpenGL.h"
#include "platform/win/WinGdi.h"
#include "platform/win/WinUser.h"
#include "geometry/DisplayBatches.h"
#include "render/gl/GLEntryPoints.h"
#include "render/gl/GLViewSetup.h"
#include "render/gl/SceneDrawGL.h"
#include "render/gl/SceneObjectPasses.h"
#include "render/gl/SharedGLContexts.h"
#include "render/gl/TextureCacheGL.h"
#include "render/gl/TextureGL.h"
#include "render/gl/ViewDisplayState.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "tests/render/glview/GLViewTestSupport.h"
#include "bench/glview/WorldMeshBuffers.h"
#include "shading/CameraX.h"
#include "shading/LightX.h"
#include "shading/MaterialChannelColor.h"
#include "shading/MaterialX.h"
#include "shading/ShaderBlock.h"
#include "shading/ShaderNoisePerlin.h"

namespace titlerepaint {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// Glyph slabs in rows of this many, this far apart.
constexpr int kGlyphsPerRow = 20;
constexpr double kGlyphSpacing = 20.0;

// One glyph-sized slab facing the camera, about the triangles of a bevelled character.
inline PackedObjDB glyphMesh(int cells) {
    return glview::gridMesh(cells, cells, 8.0, 12.0);
}

struct TitleScene {
    SceneX scene;
    TextureCacheGL cache;
    ViewDisplayState state;
    std::vector<PackedObjDB> meshes;

    int glyphs;

    // Shading mode 0 is the wire view.
    TitleScene(int glyphCount, int cellsPerGlyph, int shadingMode = 2) : glyphs(glyphCount) {
        MapTextureCache::install(&cache);
        auto* camera = new CameraX(&scene, "C");
        const int rows = (glyphs + kGlyphsPerRow - 1) / kGlyphsPerRow;
        // The whole title in view, nothing culled: at 600 units the view is about 225 units high.
        camera->setDistance(600.0 * std::max(1.0, rows * 18.0 / 225.0));
        new LightX(&scene, "Key");
        auto* material = new MaterialX(&scene, "Gold");
        material->colorChannel().appendLayer(nullptr)->setRgbShader(new ShaderNoisePerlin());
        material->attachChannels();
        meshes.reserve(size_t(glyphs));
        for (int g = 0; g < glyphs; ++g) {
            meshes.push_back(glyphMesh(cellsPerGlyph));
            auto* glyph = new ObjectP(&scene, ("Glyph" + std::to_string(g)).c_str(), meshes.back());
            const double row = (g / kGlyphsPerRow) - 0.5 * (rows - 1);
            glyph->DAGNode::transform().setTranslate(
                Vector3(-200.0 + (g % kGlyphsPerRow) * kGlyphSpacing, -row * 18.0 - 7.0, 0.0));
            glyph->assignMaterial(0, "Gold", true);
        }
        state = glview::viewState(kWidth, kHeight);
        state.shadingMode = shadingMode;
        state.useMemberLists = false;
        state.camera.name = AString::fromCString("C");
    }
    ~TitleScene() {
        cache.clear(false);
        MapTextureCache::install(nullptr);
    }

    // The whole scene draw of a scene view: the objects with the floor, the icons, the border and the view's name.
    void repaintView() {
        state.showSceneAids = state.showFloor = state.showLightIcons = state.showCameraIcon = true;
        state.showViewBorder = state.showViewName = true;
        drawScene(scene, state);
        glFinish();
    }
    void repaint() {
        glInitFrame(state);
        glSetupCamera(state, *static_cast<Camera*>(scene.findCamera("C")));
        glEnable(GL_NORMALIZE);
        glApplySceneLights(scene, state);
        glDrawSceneObjects(scene, state);
        glFinish();
    }
};

// The same triangles in world space in one buffer, drawn with the state the repaint leaves for
// the first glyph's material (light, texture, view); for a wire view the same outlines as line segments in the
// wire colour.
struct MinimalProgram {
    GLuint buffers[2] = {};
    GLsizei indexCount = 0;
    GLuint texture = 0;
    bool wire = false;

    explicit MinimalProgram(TitleScene& title) : wire(title.state.shadingMode == 0) {
        WorldMeshBuffers world;
        for (int g = 0; g < title.glyphs; ++g) {
            const Matrix4& matrix = title.scene.objectAt(g)->worldMatrix();
            wire ? world.appendOutlines(title.meshes[g], matrix) : world.append(title.meshes[g], matrix);
        }
        indexCount = world.upload(buffers);
        auto* material = static_cast<MaterialX*>(title.scene.findMaterial("Gold"));
        if (!wire) texture = static_cast<TextureGL*>(material->shaderTexture())->glTexture();
    }
    ~MinimalProgram() { glDeleteBuffers(2, buffers); }

    void draw(TitleScene& title) {
        glInitFrame(title.state);
        glSetupCamera(title.state, *static_cast<Camera*>(title.scene.findCamera("C")));
        glApplySceneLights(title.scene, title.state);
        if (wire) {
            const RGBAColor& colour = title.state.color(ViewDisplayState::kWireColor);
            glColor4f(colour.r, colour.g, colour.b, colour.a);
        } else {
            glEnable(GL_LIGHTING);
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, texture);
        }
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        glInterleavedArrays(GL_T2F_N3F_V3F, 0, nullptr);
        glDrawElements(wire ? GL_LINES : GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
        glDisableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_LIGHTING);
        glFinish();
    }
};

// The floor of any drawing that keeps one draw per object: each glyph's own triangles from client arrays under its
// own model-view matrix, with the light, texture and view set once and nothing else changed between glyphs.
struct PerObjectDraws {
    std::vector<std::vector<uint32_t>> indices;
    GLuint texture = 0;

    explicit PerObjectDraws(TitleScene& title) {
        for (int g = 0; g < title.glyphs; ++g) {
            DisplayBatchList batches;
            buildDisplayBatches(title.meshes[g], batches);
            indices.push_back(batches.indices);
        }
        auto* material = static_cast<MaterialX*>(title.scene.findMaterial("Gold"));
        texture = static_cast<TextureGL*>(material->shaderTexture())->glTexture();
    }

    void draw(TitleScene& title) {
        glInitFrame(title.state);
        glSetupCamera(title.state, *static_cast<Camera*>(title.scene.findCamera("C")));
        glApplySceneLights(title.scene, title.state);
        glEnable(GL_LIGHTING);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture);
        glMatrixMode(GL_MODELVIEW);
        for (int g = 0; g < title.glyphs; ++g) {
            glPushMatrix();
            glMultMatrixd(&title.scene.objectAt(g)->worldMatrix().m[0][0]);
            glInterleavedArrays(GL_T2F_N3F_V3F, sizeof(PackedVertex), title.meshes[g].vertices.data());
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices[g].size()), GL_UNSIGNED_INT, indices[g].data());
            glPopMatrix();
        }
        glDisableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_LIGHTING);
        glFinish();
    }
};

} // namespace titlerepaint
