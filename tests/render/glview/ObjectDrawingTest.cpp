// Drawing objects in OpenGL views: large meshes, state, stipples, wires, order, culling, passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GLViewTestSupport.h"
#include "RenderGLTestSupport.h"
#include "geometry/PackedObjDB.h"
#include "geometry/DisplayBatches.h"
#include "render/gl/GLTextureUtilities.h"
#include "render/gl/GLViewSetup.h"
#include "render/gl/ObjectDrawOrder.h"
#include "render/gl/ObjectDrawingGL.h"
#include "render/gl/SceneObjectPasses.h"
#include "render/gl/TextureCacheGL.h"
#include "render/gl/ViewDisplayState.h"
#include "scene/MaterialStack.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"
#include "shading/LightX.h"
#include "shading/MaterialChannelColor.h"
#include "shading/MaterialChannelReflectivity.h"
#include "shading/ShaderBlock.h"
#include "shading/ShaderNoisePerlin.h"
#include "shading/MaterialX.h"

namespace {

constexpr int kSize = 64;

PackedObjDB gridMesh(int cells, double span) {
    return glview::centredGridMesh(cells, span);
}

class ObjectDrawingTest : public rendergl::SharedGroupTest {
protected:
    void SetUp() override {
        rendergl::SharedGroupTest::SetUp();
        MapTextureCache::install(&cache);
        glViewport(0, 0, kSize, kSize);
        camera = new CameraX(&scene, "C");
        state = glview::squareView(kSize);
    }
    void TearDown() override {
        cache.clear(false);
        MapTextureCache::install(nullptr);
        rendergl::SharedGroupTest::TearDown();
    }

    // An unlit red material on every face of the object.
    void paintRed(ObjectP& object) {
        auto* material = new MaterialX(&scene, "Red");
        material->setMaterialStyle(MaterialX::kAbsolute);
        material->setBaseColor(1.0f, 0.0f, 0.0f, 1.0f);
        object.assignMaterial(0, "Red", true);
    }
    void beginFrame() {
        glInitFrame(state);
        glSetupCamera(state, *camera);
    }
    std::vector<float> readView() { return glview::readView(kSize); }
    // A plate filling the view in a dark reflecting material of the transparency, lit by one light, drawn
    // textured.
    MaterialX* reflectingPlate(double transparency) {
        auto* material = new MaterialX(&scene, "Chrome");
        material->setBaseColor(0.2f, 0.2f, 0.2f, 1.0f);
        material->setTransparency(transparency);
        material->reflectivityChannel().appendLayer(nullptr)->setRgbShader(new ShaderNoisePerlin());
        material->setReflectivity(0.5);
        material->attachChannels();
        auto* plate = new ObjectP(&scene, "Plate", gridMesh(2, 80.0));
        plate->assignMaterial(0, "Chrome", true);
        new LightX(&scene, "Key");
        state.shadingMode = 2;
        return material;
    }
    int redPixels() {
        const std::vector<float> pixels = readView();
        int red = 0;
        for (int i = 0; i < kSize * kSize; ++i) red += pixels[i * 4] > 0.9f && pixels[i * 4 + 1] < 0.1f;
        return red;
    }

    SceneX scene;
    TextureCacheGL cache;
    CameraX* camera = nullptr;
    ViewDisplayState state;
};

} // namespace

// 90000 quads of one material make one batch of 540000 indices: far beyond 16 bits, and drawn
// to the last row (a count cut to 16 bits would stop after the first 17 rows of cells).
TEST_F(ObjectDrawingTest, ALargeMeshIsDrawnWhole) {
    auto* object = new ObjectP(&scene, "Grid", gridMesh(300, 80.0));
    paintRed(*object);
    DisplayBatchList batches;
    buildDisplayBatches(gridMesh(300, 80.0), batches);
    ASSERT_EQ(batches.batches.size(), 1u);
    EXPECT_EQ(batches.batches[0].indexCount, 540000);

    beginFrame();
    glDrawObject(*object, state, 0, nullptr, kOpaquePass, nullptr);
    EXPECT_EQ(redPixels(), kSize * kSize) << "every row of the grid, the top one included, is drawn";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ObjectDrawingTest, DrawingLeavesTheStateAsItFoundIt) {
    auto* object = new ObjectP(&scene, "Quad", gridMesh(2, 20.0));
    paintRed(*object);
    object->setOpacity(0.3);
    beginFrame();
    glDisable(GL_LIGHTING);
    glDisable(GL_POLYGON_STIPPLE);
    glColor4f(0.1f, 0.2f, 0.3f, 0.4f);
    GLint depthBefore = 0, textureBefore = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &textureBefore);

    state.shadingMode = 2;
    glDrawObject(*object, state, 0, nullptr, kOpaquePass, nullptr);
    glDrawObject(*object, state, 0, nullptr, kTransparentPass, nullptr);
    state.shadingMode = 0;
    glDrawObject(*object, state, 0, nullptr, kOpaquePass, nullptr);

    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_POLYGON_STIPPLE));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
    GLfloat color[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, color);
    EXPECT_FLOAT_EQ(color[1], 0.2f);
    GLint depth = 0, texture = -1;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    EXPECT_EQ(depth, depthBefore);
    EXPECT_EQ(texture, textureBefore);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// An object of opacity 0.3 in a preview is stippled with the below-0.5 pattern (two rows of
// every four, a quarter of their pixels: one pixel in eight); in final output it is not.
TEST_F(ObjectDrawingTest, PartlyOpaqueObjectsAreStippledOnlyInPreviews) {
    auto* object = new ObjectP(&scene, "Wall", gridMesh(4, 80.0));
    paintRed(*object);
    object->setOpacity(0.3);
    beginFrame();
    glDrawObject(*object, state, 0, nullptr, kTransparentPass, nullptr);
    EXPECT_EQ(redPixels(), kSize * kSize / 8);

    object->setOpacity(1.0);
    beginFrame();
    glDrawObject(*object, state, 0, nullptr, kOpaquePass, nullptr);
    EXPECT_EQ(redPixels(), kSize * kSize);

    state.finalOutput = true;
    object->setOpacity(0.3);
    beginFrame();
    glDrawObject(*object, state, 0, nullptr, kOpaquePass, nullptr);
    EXPECT_EQ(redPixels(), 0) << "final output: the opaque pass leaves partly opaque objects out";
}

TEST_F(ObjectDrawingTest, WireModeDrawsPolygonOutlinesInTheWireColour) {
    auto* object = new ObjectP(&scene, "Quad", gridMesh(1, 40.0));
    paintRed(*object);
    state.shadingMode = 0;
    state.color(ViewDisplayState::kWireColor) = RGBAColor{0.0f, 1.0f, 0.0f, 1.0f};
    beginFrame();
    glDrawObject(*object, state, 0, nullptr, kOpaquePass, nullptr);
    const std::vector<float> pixels = readView();
    EXPECT_EQ(redPixels(), 0);
    EXPECT_LT(pixels[(32 * kSize + 32) * 4 + 1], 0.1f) << "the inside stays empty";
    int green = 0;
    for (int i = 0; i < kSize * kSize; ++i) green += pixels[i * 4 + 1] > 0.9f;
    EXPECT_GT(green, 4 * 30) << "four edges of about 37 pixels";
    EXPECT_LT(green, 4 * 45);
}

// Camera at z = 100 looking down -z: walls at z = 95, 90 and 80 are 5, 10 and 20 away.
TEST_F(ObjectDrawingTest, OpaqueObjectsAreSortedNearestFirstAndTransparentOnesFarthestFirst) {
    auto* material = new MaterialX(&scene, "Red");
    material->setBaseColor(1, 0, 0, 1);
    auto* hiddenLine = new MaterialX(&scene, "Hidden");
    hiddenLine->setMaterialStyle(MaterialX::kHiddenLine);
    const struct {
        const char* name;
        double z, opacity;
        const char* material;
    } walls[] = {
        {"Middle", 90, 0.5, "Red"}, {"Far", 80, 1.0, "Hidden"}, {"Near", 95, 0.5, "Red"}, {"Twin", 90, 1.0, "Red"}};
    std::vector<Object*> all;
    for (const auto& w : walls) {
        auto* object = new ObjectP(&scene, w.name, gridMesh(1, 2.0));
        object->DAGNode::transform().setTranslate(Vector3(0, 0, w.z));
        object->setOpacity(w.opacity);
        object->assignMaterial(0, w.material, true);
        collectDrawableObjects(object, all, nullptr, nullptr);
    }
    state.camera.name = AString::fromCString("C");
    std::vector<int> hidden, opaque, transparent;
    sortObjectsForDrawing(all, hidden, opaque, transparent, scene, state);
    EXPECT_EQ(opaque, (std::vector<int>{2, 0, 3, 1})) << "equal distances keep collection order";
    EXPECT_EQ(transparent, (std::vector<int>{0, 2}));
    EXPECT_EQ(hidden, (std::vector<int>{1}));

    state.editor2DMode = true;
    sortObjectsForDrawing(all, hidden, opaque, transparent, scene, state);
    EXPECT_EQ(opaque, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(transparent, (std::vector<int>{0, 2}));
}

TEST_F(ObjectDrawingTest, ObjectsOutsideTheFrustumAreCulledAndFlatOnesOnlyOutsideTheEditor) {
    beginFrame();
    auto* inside = new ObjectP(&scene, "Inside", gridMesh(1, 10.0));
    auto* behind = new ObjectP(&scene, "Behind", gridMesh(1, 10.0));
    behind->DAGNode::transform().setTranslate(Vector3(0, 0, 150));
    EXPECT_FALSE(isOutsideView(*camera, *inside, state, 0, 0));
    EXPECT_TRUE(isOutsideView(*camera, *behind, state, 0, 0));
    state.flatLayout = state.editor2DMode = true;
    EXPECT_FALSE(isOutsideView(*camera, *behind, state, 0, 0)) << "flat outlines of the 2D editor always draw";
}

// A reflecting material asks for the reflection pass in textured mode; the pass blends its
// sphere-mapped texture over the surface the opaque pass left (depth equal) and restores the state.
TEST_F(ObjectDrawingTest, ReflectingMaterialsGetASphereMappedSecondPass) {
    MaterialX* material = reflectingPlate(0.0);
    auto* object = dynamic_cast<ObjectP*>(scene.findObject("Plate"));
    beginFrame();
    glApplySceneLights(scene, state);
    uint8_t needsReflection = 0;
    glDrawObject(*object, state, 0, nullptr, kOpaquePass, &needsReflection);
    EXPECT_EQ(needsReflection, 1);
    ASSERT_NE(material->reflectionTexture(), nullptr);
    const float before = readView()[(32 * kSize + 32) * 4];
    GLint depthFunc = 0;
    glDrawObjectReflection(*object, state, 0);
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    EXPECT_EQ(depthFunc, GL_LEQUAL);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_S));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_NE(readView()[(32 * kSize + 32) * 4], before) << "the reflection shows over the surface";
}

// A half-transparent blue plate in front of an opaque red wall: the opaque pass draws the wall
// alone and the blended pass mixes the plate over it.
TEST_F(ObjectDrawingTest, ScenePassesBlendTransparentObjectsOverOpaqueOnes) {
    auto* wall = new ObjectP(&scene, "Wall", gridMesh(2, 200.0));
    wall->DAGNode::transform().setTranslate(Vector3(0, 0, -10));
    paintRed(*wall);
    auto* glass = new MaterialX(&scene, "Glass");
    glass->setMaterialStyle(MaterialX::kAbsolute);
    glass->setBaseColor(0.0f, 0.0f, 1.0f, 1.0f);
    glass->setTransparency(0.5);
    auto* plate = new ObjectP(&scene, "Plate", gridMesh(1, 20.0));
    plate->assignMaterial(0, "Glass", true);
    state.camera.name = AString::fromCString("C");
    state.shadingMode = 2;
    beginFrame();
    glDrawSceneObjects(scene, state);
    const std::vector<float> pixels = readView();
    const float* centre = &pixels[(32 * kSize + 32) * 4];
    const float* corner = &pixels[(2 * kSize + 2) * 4];
    EXPECT_NEAR(corner[0], 1.0f, 0.01f);
    EXPECT_NEAR(corner[2], 0.0f, 0.01f);
    EXPECT_GT(centre[0], 0.2f) << "the wall shows through";
    EXPECT_LT(centre[0], 0.8f);
    EXPECT_GT(centre[2], 0.2f) << "the plate is drawn over it";
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A reflecting glass is skipped by the opaque pass, which therefore asks for no reflection; the transparent pass
// draws it, and its mark is the one kept, so the reflection pass still shows over the glass.
TEST_F(ObjectDrawingTest, TransparentReflectingObjectsKeepTheMarkOfTheirTransparentPass) {
    reflectingPlate(0.5);
    auto* plate = dynamic_cast<ObjectP*>(scene.findObject("Plate"));
    state.camera.name = AString::fromCString("C");
    std::vector<Object*> all{plate};

    beginFrame();
    glApplySceneLights(scene, state);
    uint8_t opaqueMark = 0, transparentMark = 0;
    glDrawObject(*plate, state, 0, nullptr, kOpaquePass, &opaqueMark);
    // The transparent pass as the scene's passes run it, without the reflection pass after it.
    glAlphaFunc(GL_LESS, 1.0f);
    glEnable(GL_ALPHA_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDrawObject(*plate, state, 0, nullptr, kTransparentPass, &transparentMark);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    ASSERT_EQ(opaqueMark, 0);
    ASSERT_EQ(transparentMark, 1);
    const float withoutReflection = readView()[(32 * kSize + 32) * 4];

    beginFrame();
    glApplySceneLights(scene, state);
    glDrawObjectPasses(all, scene, state, nullptr);
    EXPECT_NE(readView()[(32 * kSize + 32) * 4], withoutReflection) << "the reflection pass drew over the glass";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Ghosted objects are drawn through the diagonal stipple (one pixel in four): named among the
// ghost members while member lists are drawn, or ghosted by a soloed track otherwise; never in
// final output.
TEST_F(ObjectDrawingTest, GhostedObjectsAreStippledWithDiagonalLines) {
    auto* wall = new ObjectP(&scene, "Wall", gridMesh(4, 80.0));
    paintRed(*wall);
    auto* other = new ObjectP(&scene, "Other", gridMesh(1, 1.0));
    state.drawMembers.append(other->nameRef());
    state.ghostMembers.append(wall->nameRef());
    beginFrame();
    glDrawObject(*wall, state, 0, nullptr, kOpaquePass, nullptr);
    EXPECT_EQ(redPixels(), kSize * kSize / 4);
    EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE));

    state.drawMembers.setCount(0);
    state.ghostMembers.setCount(0);
    wall->setSoloGhost(true);
    beginFrame();
    glDrawObject(*wall, state, 0, nullptr, kOpaquePass, nullptr);
    EXPECT_EQ(redPixels(), kSize * kSize / 4);

    state.finalOutput = true;
    beginFrame();
    glDrawObject(*wall, state, 0, nullptr, kOpaquePass, nullptr);
    EXPECT_EQ(redPixels(), kSize * kSize);
    EXPECT_FALSE(glIsEnabled(GL_POLYGON_STIPPLE));
}

// A hidden object is left out unless the view draws hidden members.
TEST_F(ObjectDrawingTest, HiddenObjectsDrawOnlyWhenTheViewAsksForThem) {
    auto* wall = new ObjectP(&scene, "Wall", gridMesh(2, 80.0));
    paintRed(*wall);
    wall->setVisible(false);
    beginFrame();
    glDrawObject(*wall, state, 0, nullptr, kOpaquePass, nullptr);
    EXPECT_EQ(redPixels(), 0);
    state.drawHiddenMembers = true;
    beginFrame();
    glDrawObject(*wall, state, 0, nullptr, kOpaquePass, nullptr);
    EXPECT_EQ(redPixels(), kSize * kSize);
}

// The scene passes keep the texture that consecutive objects show switched on and bound across them: a row of
// tiles drawn by the passes in one go gives the very pixels and the very state after it that drawing each tile by
// itself with the whole state restored after it gives, whatever the tiles in the row show.
namespace {

// Tiles left to right, each farther from the camera than the one before, so that the opaque pass (nearest first)
// draws them in row order.
constexpr double kTileSide = 11.0, kTileStep = 13.0, kTileDepthStep = 5.0;

// The texturing state a draw finds and must leave: the enabled targets, the bound 2D texture and its sampling,
// lighting, the shade model, the current colour, the material colours and the vertex arrays.
struct TexturingState {
    bool texture1D = false, texture2D = false, lighting = false, vertexArray = false;
    GLint bound2D = 0, shadeModel = 0, minFilter = 0, wrapS = 0;
    GLfloat color[4] = {}, ambient[4] = {}, diffuse[4] = {}, specular[4] = {}, shininess = 0;

    static TexturingState read() {
        TexturingState s;
        s.texture1D = glIsEnabled(GL_TEXTURE_1D);
        s.texture2D = glIsEnabled(GL_TEXTURE_2D);
        s.lighting = glIsEnabled(GL_LIGHTING);
        s.vertexArray = glIsEnabled(GL_VERTEX_ARRAY);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &s.bound2D);
        glGetIntegerv(GL_SHADE_MODEL, &s.shadeModel);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &s.minFilter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &s.wrapS);
        glGetFloatv(GL_CURRENT_COLOR, s.color);
        glGetMaterialfv(GL_FRONT, GL_AMBIENT, s.ambient);
        glGetMaterialfv(GL_FRONT, GL_DIFFUSE, s.diffuse);
        glGetMaterialfv(GL_FRONT, GL_SPECULAR, s.specular);
        glGetMaterialfv(GL_FRONT, GL_SHININESS, &s.shininess);
        return s;
    }
    bool operator==(const TexturingState& o) const {
        auto same4 = [](const GLfloat* a, const GLfloat* b) { return std::equal(a, a + 4, b); };
        return texture1D == o.texture1D && texture2D == o.texture2D && lighting == o.lighting &&
               vertexArray == o.vertexArray && bound2D == o.bound2D && shadeModel == o.shadeModel &&
               minFilter == o.minFilter && wrapS == o.wrapS && same4(color, o.color) && same4(ambient, o.ambient) &&
               same4(diffuse, o.diffuse) && same4(specular, o.specular) && shininess == o.shininess;
    }
};

// The materials of the tiles: two textures, a 1D ramp, lines that show the texturing they find (no texture of
// their own) and matte.
void addTileMaterials(SceneX& scene) {
    auto* gold = new MaterialX(&scene, "Gold");
    gold->colorChannel().appendLayer(nullptr)->setRgbShader(new ShaderNoisePerlin());
    gold->attachChannels();
    // Baked from its base colour alone: another texture than the gold one.
    auto* silver = new MaterialX(&scene, "Silver");
    silver->setBaseColor(0.6f, 0.6f, 0.7f, 1.0f);
    auto* ramp = new MaterialX(&scene, "Ramp");
    ramp->setMaterialStyle(MaterialX::kCartoon);
    ramp->setBaseColor(0.9f, 0.4f, 0.1f, 1.0f);
    auto* wire = new MaterialX(&scene, "Wire");
    wire->setMaterialStyle(MaterialX::kWireframe);
    wire->setBaseColor(0.2f, 0.9f, 0.3f, 1.0f);
    auto* matte = new MaterialX(&scene, "Matte");
    matte->setMaterialStyle(MaterialX::kMatte);
}

// Tiles in a row across the view, each in its material (a trailing "/clamp" draws it without repeating, "/half" and
// "/most" give the tile an opacity of its own); first names the first tile.
std::vector<Object*> tileRow(SceneX& scene, const std::vector<std::string>& materials, int first) {
    std::vector<Object*> tiles;
    for (size_t i = 0; i < materials.size(); ++i) {
        const std::string name = "Tile" + std::to_string(first + int(i));
        auto* tile = new ObjectP(&scene, name.c_str(), gridMesh(2, kTileSide));
        tile->DAGNode::transform().setTranslate(
            Vector3(-32.0 + kTileSide / 2 + kTileStep * double(i), 0, -kTileDepthStep * double(i)));
        const std::string material = materials[i].substr(0, materials[i].find('/'));
        tile->assignMaterial(0, material.c_str(), true);
        if (materials[i].find("/clamp") != std::string::npos) tile->materialStacks(true)[0].item(0)->tilingStyle = 1;
        if (materials[i].find("/half") != std::string::npos) tile->setOpacity(0.5);
        if (materials[i].find("/most") != std::string::npos) tile->setOpacity(0.75);
        tiles.push_back(tile);
    }
    return tiles;
}

} // namespace

TEST_F(ObjectDrawingTest, ARowOfObjectsInThePassesDrawsAsEachObjectDrawnByItself) {
    new LightX(&scene, "Key");
    addTileMaterials(scene);
    state.camera.name = AString::fromCString("C");
    state.shadingMode = 2;
    // A texture to find bound, which no tile shows.
    GLuint foundTexture = 0;
    genTextures(1, &foundTexture);
    glBindTexture(GL_TEXTURE_2D, foundTexture);
    const float texel[4] = {0.1f, 0.8f, 0.8f, 1.0f};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_FLOAT, texel);
    // A new frame with the view, its light and the texturing state the draw finds.
    auto beginFoundFrame = [&](bool foundTexturing) {
        beginFrame();
        glApplySceneLights(scene, state);
        glDisable(GL_LIGHTING);
        glBindTexture(GL_TEXTURE_2D, foundTexture);
        if (foundTexturing) glEnable(GL_TEXTURE_2D);
        glColor4f(0.3f, 0.5f, 0.7f, 1.0f);
        glShadeModel(GL_FLAT);
        const GLfloat foundAmbient[4] = {0.25f, 0.0f, 0.5f, 1.0f}, foundSpecular[4] = {0.1f, 0.2f, 0.3f, 0.4f};
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, foundAmbient);
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, foundSpecular);
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 3.0f);
    };
    const struct {
        const char* what;
        std::vector<std::string> materials;
        bool foundTexturing;
        bool finalOutput = false;
        // A material whose textures are made again as the row draws in one go.
        const char* remade = nullptr;
    } rows[] = {
        {"textured tiles, then lines that show the found texturing", {"Gold", "Gold", "Gold", "Wire"}, false},
        {"one texture, another, the first again", {"Gold", "Gold", "Silver", "Silver", "Gold"}, false},
        {"a 1D ramp between textured tiles", {"Gold", "Gold", "Ramp", "Gold"}, false},
        {"matte and lines after a texture", {"Gold", "Matte", "Wire", "Gold", "Wire"}, false},
        {"one texture wrapped two ways", {"Gold", "Gold/clamp", "Gold", "Wire"}, false},
        {"found with texturing on", {"Gold", "Gold", "Wire", "Gold"}, true},
        {"one texture at opacities of the tiles' own in final output",
         {"Gold", "Gold", "Gold/half", "Gold/half", "Gold/most", "Gold/half", "Gold/most", "Gold"},
         false,
         true},
        {"a texture made again while the row draws",
         {"Gold", "Gold", "Silver", "Silver", "Gold"},
         false,
         false,
         "Silver"},
    };
    int made = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        const std::vector<Object*> tiles = tileRow(scene, r.materials, made);
        made += int(tiles.size());
        state.finalOutput = r.finalOutput;

        // Each tile by itself: no other object before or after it in its passes.
        beginFoundFrame(r.foundTexturing);
        const TexturingState found = TexturingState::read();
        for (Object* tile : tiles) glDrawObjectPasses({tile}, scene, state, nullptr);
        const std::vector<float> alone = glview::readView(kSize);
        const TexturingState left = TexturingState::read();
        // In final output too, where a partly opaque tile draws nothing in the opaque pass.
        EXPECT_TRUE(left == found) << "the passes leave the state they found, the current colour among it";

        beginFoundFrame(r.foundTexturing);
        if (r.remade) static_cast<MaterialX*>(scene.findMaterial(r.remade))->refreshTextures();
        glDrawObjectPasses(tiles, scene, state, nullptr);
        EXPECT_TRUE(glview::readView(kSize) == alone) << "the row in one go draws the same pixels";
        EXPECT_TRUE(TexturingState::read() == left) << "and leaves the state drawing them one by one leaves";
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    state.finalOutput = false;
    glDisable(GL_TEXTURE_2D);
    deleteTextures(1, &foundTexture);
}
