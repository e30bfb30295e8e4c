// Repainting objects whose batches and wire loops are kept from paint to paint: every edit of the geometry or
// the materials shows in the next paint, and wire loops drawn in one call match one call per polygon.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GLViewTestSupport.h"
#include "RenderGLTestSupport.h"
#include "geometry/PackedObjDB.h"
#include "render/gl/GLEntryPoints.h"
#include "render/gl/GLViewSetup.h"
#include "render/gl/ObjectDrawingGL.h"
#include "render/gl/ViewDisplayState.h"
#include "scene/DisplayGeometry.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"
#include "shading/MaterialX.h"

namespace {

constexpr int kSize = 64;
constexpr int kFaceKind = 0;
constexpr int kLineKind = 1;

// Quads, triangles cut from a second grid, and an open line across both: every kind of polygon a wire view
// outlines.
PackedObjDB mixedMesh() {
    PackedObjDB mesh = glview::centredGridMesh(5, 60.0);
    const int base = mesh.vertices.count();
    PackedObjDB small = glview::centredGridMesh(3, 24.0);
    for (int i = 0; i < small.vertices.count(); ++i) {
        PackedVertex v = small.vertices[i];
        mesh.appendVertex(v.x + 7.0f, v.y - 5.0f, 3.0f, v.u, v.v, v.nx, v.ny, v.nz);
    }
    for (int p = 0; p < small.polygons.count(); ++p) {
        const int* c = &small.indices[small.polygons[p].firstIndex];
        const int first[3] = {base + c[0], base + c[1], base + c[2]};
        const int second[3] = {base + c[0], base + c[2], base + c[3]};
        mesh.addFaceOfVertices(3, first, 0, 0, -1);
        mesh.addFaceOfVertices(3, second, 0, 0, -1);
    }
    const int line[4] = {0, base + 5, 17, base + 11};
    mesh.addFaceOfVertices(4, line, 0, 0, -1);
    mesh.polygons[mesh.polygons.count() - 1].kind = kLineKind;
    return mesh;
}

MaterialX* flatMaterial(SceneX& scene, const char* name, float r, float g, float b) {
    auto* material = new MaterialX(&scene, name);
    material->setMaterialStyle(MaterialX::kAbsolute);
    material->setBaseColor(r, g, b, 1.0f);
    return material;
}

class ObjectRepaintTest : public rendergl::SharedGroupTest {
public:
    void SetUp() override {
        rendergl::SharedGroupTest::SetUp();
        glViewport(0, 0, kSize, kSize);
        camera = new CameraX(&scene, "C");
        state = glview::squareView(kSize);
        state.color(ViewDisplayState::kWireColor) = RGBAColor{0.0f, 1.0f, 0.0f, 1.0f};
        flatMaterial(scene, "Red", 1.0f, 0.0f, 0.0f);
        flatMaterial(scene, "Blue", 0.0f, 0.0f, 1.0f);
    }

    ObjectP* imported(const char* name, const PackedObjDB& mesh) {
        auto* object = new ObjectP(&scene, name, mesh);
        object->assignMaterial(0, "Red", true);
        return object;
    }
    // One frame holding the object alone in the opaque pass, read back.
    std::vector<float> paint(Object& object) {
        glInitFrame(state);
        glSetupCamera(state, *camera);
        glDrawObject(object, state, 0, nullptr, kOpaquePass, nullptr);
        return glview::readView(kSize);
    }

    SceneX scene;
    CameraX* camera = nullptr;
    ViewDisplayState state;
};

struct EditCase {
    const char* what;
    int shadingMode;
    // Changes the painted object.
    std::function<void(ObjectRepaintTest&, ObjectP&)> edit;
    // A new object made as the edited one now is.
    std::function<Object*(ObjectRepaintTest&)> fresh;
};

PackedObjDB gridWithSecondSlot() {
    PackedObjDB mesh = glview::centredGridMesh(4, 60.0);
    for (int p = 0; p < 8; ++p) mesh.polygons[p].material = 1;
    return mesh;
}

ObjectP* twoSlotObject(ObjectRepaintTest& t, const char* name) {
    ObjectP* object = t.imported(name, gridWithSecondSlot());
    object->assignMaterial(1, "Blue", true);
    return object;
}

void resizePlane(ObjectP& object) {
    object.setPrimVal1(30.0);
}

} // namespace

// The first paint of each case keeps the object's batches (and in wire mode its loops); the edit must reach the
// paint after it, which then matches a new object made as the edited one is.
TEST_F(ObjectRepaintTest, AnEditShowsInTheNextPaint) {
    const EditCase cases[] = {
        {"the stored mesh replaced by a smaller one", 1,
         [](ObjectRepaintTest& t, ObjectP& object) {
             object.copyGeometryFrom(t.imported("Smaller", glview::centredGridMesh(3, 30.0)));
         },
         [](ObjectRepaintTest& t) -> Object* { return t.imported("Fresh", glview::centredGridMesh(3, 30.0)); }},
        {"the same edit in wire mode", 0,
         [](ObjectRepaintTest& t, ObjectP& object) {
             object.copyGeometryFrom(t.imported("Smaller", glview::centredGridMesh(3, 30.0)));
         },
         [](ObjectRepaintTest& t) -> Object* { return t.imported("Fresh", glview::centredGridMesh(3, 30.0)); }},
        {"faces of the stored mesh moved to a second material slot", 1,
         [](ObjectRepaintTest&, ObjectP& object) {
             PackedObjDB& mesh = object.storedMesh();
             for (int p = 0; p < 8; ++p) mesh.polygons[p].material = 1;
             object.assignMaterial(1, "Blue", true);
             object.touchStoredMesh();
         },
         [](ObjectRepaintTest& t) -> Object* { return twoSlotObject(t, "Fresh"); }},
        {"a material assigned anew", 1,
         [](ObjectRepaintTest&, ObjectP& object) { object.assignMaterial(0, "Blue", true); },
         [](ObjectRepaintTest& t) -> Object* {
             ObjectP* object = t.imported("Fresh", glview::centredGridMesh(4, 60.0));
             object->assignMaterial(0, "Blue", true);
             return object;
         }},
        {"a generated plane made narrower", 1, [](ObjectRepaintTest&, ObjectP& object) { resizePlane(object); },
         [](ObjectRepaintTest& t) -> Object* {
             ObjectP* object = ObjectP::createPlaneObject(&t.scene, "Fresh", 60.0, 60.0, 0);
             resizePlane(*object);
             object->assignMaterial(0, "Red", true);
             return object;
         }},
        {"a generated plane made narrower, in wire mode", 0,
         [](ObjectRepaintTest&, ObjectP& object) { resizePlane(object); },
         [](ObjectRepaintTest& t) -> Object* {
             ObjectP* object = ObjectP::createPlaneObject(&t.scene, "Fresh", 60.0, 60.0, 0);
             resizePlane(*object);
             return object;
         }},
    };
    int number = 0;
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "Painted" + std::to_string(number++);
        state.shadingMode = c.shadingMode;
        const bool generated = std::string(c.what).find("plane") != std::string::npos;
        ObjectP* object = generated ? ObjectP::createPlaneObject(&scene, name.c_str(), 60.0, 60.0, 0)
                                    : imported(name.c_str(), glview::centredGridMesh(4, 60.0));
        object->assignMaterial(0, "Red", true);
        const std::vector<float> before = paint(*object);
        EXPECT_EQ(paint(*object), before) << "a second paint without an edit is the same";
        c.edit(*this, *object);
        const std::vector<float> after = paint(*object);
        EXPECT_NE(after, before) << "the edit shows";
        Object* fresh = c.fresh(*this);
        EXPECT_EQ(after, paint(*fresh)) << "the edited object paints as a new one made that way";
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

// The outlines as wire views drew them before they were batched: one line loop per polygon, in the wire colour,
// under the ghost's line stipple when asked.
std::vector<float> paintLoopByLoop(ObjectRepaintTest& t, Object& object, bool stippled) {
    glInitFrame(t.state);
    glSetupCamera(t.state, *t.camera);
    const PackedObjDB& mesh = object.displayGeometry(0, nullptr)->shownMesh();
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glMultMatrixd(&object.worldMatrix().m[0][0]);
    glDisable(GL_LIGHTING);
    if (stippled) {
        glEnable(GL_LINE_STIPPLE);
        glLineStipple(1, 0xAAAA);
    }
    glColor4f(0.0f, 1.0f, 0.0f, 1.0f);
    glInterleavedArrays(GL_T2F_N3F_V3F, sizeof(PackedVertex), mesh.vertices.data());
    for (int p = 0; p < mesh.polygons.count(); ++p)
        glDrawElements(GL_LINE_LOOP, mesh.polygons[p].vertexCount, GL_UNSIGNED_INT,
                       &mesh.indices[mesh.polygons[p].firstIndex]);
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
    return glview::readView(kSize);
}

// The loops of every face and line, drawn in one call, give the pixels of one call per polygon; under the ghost's
// line stipple too, which runs on along a loop and starts again on the next. The loops in one call and one call
// per loop agree as well, for a driver without the call that takes many.
TEST_F(ObjectRepaintTest, WireLoopsInOneCallMatchOneCallPerPolygon) {
    ASSERT_NE(glEntryPoints().glMultiDrawElementsEXT, nullptr) << "Mesa draws many loops at once";
    ObjectP* object = imported("Mixed", mixedMesh());
    object->DAGNode::transform().setTranslate(Vector3(1.3, -0.7, 0.0));
    ObjectP* other = imported("Other", glview::centredGridMesh(1, 1.0));
    state.shadingMode = 0;
    int kinds[2] = {};
    for (int p = 0; p < object->storedMesh().polygons.count(); ++p) ++kinds[object->storedMesh().polygons[p].kind];
    ASSERT_GT(kinds[kFaceKind], 0);
    ASSERT_EQ(kinds[kLineKind], 1);
    for (bool ghosted : {false, true}) {
        SCOPED_TRACE(ghosted ? "ghosted" : "plain");
        state.drawMembers.setCount(0);
        state.ghostMembers.setCount(0);
        if (ghosted) {
            state.drawMembers.append(other->nameRef());
            state.ghostMembers.append(object->nameRef());
        }
        const std::vector<float> batched = paint(*object);
        EXPECT_EQ(batched, paintLoopByLoop(*this, *object, ghosted));
        const auto multiDraw = glEntryPoints().glMultiDrawElementsEXT;
        glEntryPoints().glMultiDrawElementsEXT = nullptr;
        EXPECT_EQ(paint(*object), batched);
        glEntryPoints().glMultiDrawElementsEXT = multiDraw;
        int green = 0;
        for (int i = 0; i < kSize * kSize; ++i) green += batched[i * 4 + 1] > 0.9f;
        EXPECT_GT(green, 200) << "the outlines are drawn";
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
