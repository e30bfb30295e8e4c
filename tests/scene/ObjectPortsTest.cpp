// Tests of ObjectPorts: outlines of shuffled grids are the searched ones and stay quick at four hundred squared.
#include "SceneTestSupport.h"
#include "ShuffledQuadGrid.h"
#include "geometry/PackedObjDB.h"
#include "scene/DisplayGeometry.h"
#include "scene/Gradients.h"
#include "scene/ObjectBoundsPort.h"
#include "scene/ObjectDisplayGeometryPort.h"
#include "scene/ObjectDynPort.h"
#include "scene/ObjectSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Checks what an object derives from its mesh for display: outlines, silhouettes, texture
// gradients, bounds and the mesh to draw. A test builds an object in a scene, fills a display
// request with flags and calls displayGeometry, then inspects the result or the port's serial,
// which rises when the port recomputes. Expected outlines come from a slow reference search or
// from meshes small enough to count by hand. The last tests cover the stored mesh and the
// comparison of settings, on which recomputing depends.
PackedObjDB quadPair() {
    // Two triangles sharing the edge 1-2 in opposite directions, both named 7.
    PackedObjDB mesh;
    mesh.flags = PackedObjDB::kHasTexCoords | PackedObjDB::kHasNormals;
    mesh.appendVertex(0, 0, 0, 0, 0, 0, 0, 1);
    mesh.appendVertex(1, 0, 0, 1, 0, 0, 0, 1);
    mesh.appendVertex(0, 1, 0, 0, 1, 0, 0, 1);
    mesh.appendVertex(1, 1, 0, 1, 1, 0, 0, 1);
    const int a[3] = {0, 1, 2}, b[3] = {2, 1, 3}, unnamed[3] = {0, 1, 3};
    mesh.addFaceOfVertices(3, a, 0, 0, 7);
    mesh.addFaceOfVertices(3, b, 0, 0, 7);
    mesh.addFaceOfVertices(3, unnamed, 0, 0, -1);
    return mesh;
}

// The outline as the straightforward search finds it: each edge cancels the first open edge that runs the
// other way, or is appended.
std::vector<std::pair<int, int>> searchedOutline(PackedObjDB& mesh) {
    // The order of this list matters, because the caller compares it element by element with the
    // port's outline. Erasing keeps the remaining edges in order, and new ones go to the end.
    std::vector<std::pair<int, int>> edges;
    for (int p = 0; p < mesh.polygons.count(); ++p) {
        const int* corners = mesh.indices.data() + mesh.polygons[p].firstIndex;
        const int n = mesh.polygons[p].vertexCount;
        for (int c = 0; c < n; ++c) {
            // The edge leading into corner c starts at the corner before it, wrapping round at 0.
            // For the triangle 0, 1, 2 the edges come out as 2-0, 0-1, 1-2.
            const int from = corners[(c + n - 1) % n], to = corners[c];
            // A linear search for each edge makes the cost grow with the square of the edge count,
            // which is why the test uses this function just for the grids of side 3 and 20.
            auto opposite = std::find(edges.begin(), edges.end(), std::make_pair(to, from));
            if (opposite != edges.end())
                edges.erase(opposite);
            else
                edges.emplace_back(from, to);
        }
    }
    return edges;
}

TEST(ObjectPorts, OutlinesOfShuffledGridsAreTheSearchedOnesAndStayQuickAtFourHundredSquared) {
    // The seed depends on the side, so each size is shuffled differently yet the same way on every
    // run.
    for (int side : {3, 20, 400}) {
        SceneX scene;
        auto* object = new ObjectP(&scene, "Grid", shuffledQuadGrid(side, 17u + side, side));
        Object::DisplayGeometrySettings request;
        request.flags = Object::DisplayGeometrySettings::kOutlines;
        DisplayGeometry* display = object->displayGeometry(0, &request);
        ASSERT_NE(display, nullptr);
        DynArray<OutlineEdge>* outline = display->outline(0);
        ASSERT_NE(outline, nullptr);
        if (side <= 20) {
            // The port works on the object's final mesh, which lists the polygons in its own order.
            const std::vector<std::pair<int, int>> expected = searchedOutline(display->mesh);
            std::vector<std::pair<int, int>> found;
            for (int i = 0; i < outline->count(); ++i) found.emplace_back((*outline)[i].from, (*outline)[i].to);
            EXPECT_EQ(found, expected) << side;
        } else {
            // The doubled quads leave their four edges twice over; the border stays.
            EXPECT_GE(outline->count(), 4 * side);
        }
    }
}

TEST(ObjectPorts, AnEmptyMeshHasTheZeroBoxAtTheOrigin) {
    SceneX scene;
    auto* object = new ObjectP(&scene, "Empty", PackedObjDB());
    // The box asked for below is in local space, so this translation must not appear in it.
    object->transform().setTranslate(Vector3(5, 5, 5));
    // With no vertices to enclose, the box collapses to zero instead of staying inverted.
    Bounds3 box = object->localBounds(0);
    EXPECT_EQ(box.xmin, 0);
    EXPECT_EQ(box.xmax, 0);
    EXPECT_EQ(box.zmax, 0);
}

TEST(ObjectPorts, OutlinesKeepTheEdgesNoSecondPolygonShares) {
    SceneX scene;
    auto* object = new ObjectP(&scene, "Pair", quadPair());
    Object::DisplayGeometrySettings request;
    request.flags = Object::DisplayGeometrySettings::kOutlines;
    DisplayGeometry* display = object->displayGeometry(0, &request);
    ASSERT_NE(display, nullptr);
    // The outlines are indexed by polygon name, so the highest name, 7, makes 8 slots. Slots
    // without polygons, such as 0, hold an empty list, while 8 and -1 are out of range and give
    // null.
    EXPECT_EQ(display->outlineCount, 8);
    DynArray<OutlineEdge>* outline = display->outline(7);
    ASSERT_NE(outline, nullptr);
    // Two triangles have 6 edges; 1-2 and 2-1 cancel and leave 4. The unnamed polygon contributes
    // nothing here, since its three edges run in directions that would cancel none of these and
    // would raise the count.
    EXPECT_EQ(outline->count(), 4);
    EXPECT_EQ(display->outline(0)->count(), 0);
    EXPECT_EQ(display->outline(8), nullptr);
    EXPECT_EQ(display->outline(-1), nullptr);
    EXPECT_EQ(display->drawMesh, &display->mesh);
}

TEST(ObjectPorts, PlainDisplayRequestsDrawTheDynMeshAndForceRecomputes) {
    SceneX scene;
    auto* cube = ObjectP::createCubeObject(&scene, "Cube", 1, 1, 1);
    Object::DisplayGeometrySettings plain;
    DisplayGeometry* display = cube->displayGeometry(0, &plain);
    ASSERT_NE(display, nullptr);
    // Without outline or silhouette flags nothing is copied: drawMesh points at the object's
    // evaluated mesh and the display's own mesh stays empty.
    EXPECT_EQ(display->drawMesh, cube->evaluateGeometry(0, nullptr));
    EXPECT_EQ(display->mesh.vertexCount(), 0);

    auto* port = cube->displayGeometryPort(0);
    uint32_t serial = port->serial();
    Object::DisplayGeometrySettings forced;
    forced.flags = Object::DisplayGeometrySettings::kOutlines | Object::DisplayGeometrySettings::kForce;
    cube->displayGeometry(0, &forced);
    uint32_t afterForce = port->serial();
    EXPECT_GT(afterForce, serial);
    // The same request without the force bit must count as equal to the held one. If the bit had
    // been kept in the held copy, the two would differ and the port would compute again.
    forced.flags = Object::DisplayGeometrySettings::kOutlines;
    cube->displayGeometry(0, &forced);
    EXPECT_EQ(port->serial(), afterForce); // the held copy had the force bit cleared
}

TEST(ObjectPorts, SilhouetteOfAFrontFacingQuadIsItsBorder) {
    SceneX scene;
    auto* plane = ObjectP::createPlaneObject(&scene, "Plane", 2, 2, 0);
    plane->setSmoothnessPreview(1);
    PackedObjDB* mesh = plane->evaluateGeometry(0, nullptr);
    Object::DisplayGeometrySettings request;
    request.flags = Object::DisplayGeometrySettings::kSilhouette;
    for (int i = 0; i < mesh->vertexCount(); ++i) {
        const PackedVertex& v = mesh->vertex(i);
        // One screen position per mesh vertex, in vertex order. Using x and y directly with depth
        // 0 shows the plane from the front.
        request.screenPositions.append(Float3{v.x, v.y, 0});
    }
    DisplayGeometry* display = plane->displayGeometry(0, &request);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->silhouette.count(), 4); // the diagonal of the fan cancels
}

TEST(ObjectPorts, GradientsFollowTheTextureAndSkipDegeneratePolygons) {
    SceneX scene;
    auto* plane = ObjectP::createPlaneObject(&scene, "Plane", 4, 2, 0);
    plane->setSmoothnessPreview(1);
    Gradients* g = plane->gradients(0);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->u.count(), 4);
    // Both gradients have length 1 although the plane measures 4 by 2, so they give the direction
    // in which the texture runs, not its scale.
    EXPECT_NEAR(g->u[0].x, 1.0f, 1e-6);
    EXPECT_NEAR(g->v[0].y, 1.0f, 1e-6);

    PackedObjDB line;
    line.flags = PackedObjDB::kHasTexCoords | PackedObjDB::kHasNormals;
    // Four points on the x axis make a polygon with no area, for which no texture direction can be
    // solved.
    for (int i = 0; i < 4; ++i) line.appendVertex(float(i), 0, 0, float(i), 0, 0, 0, 1);
    const int corners[4] = {0, 1, 2, 3};
    line.addFaceOfVertices(4, corners, 0, 0, -1);
    auto* flat = new ObjectP(&scene, "Line", line);
    // The gradients still exist, one per vertex, and hold zeros rather than the result of a
    // division by zero.
    Gradients* none = flat->gradients(0);
    ASSERT_NE(none, nullptr);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(none->u[i].x, 0.0f);
}

TEST(ObjectPorts, KeepOnEmptyKeepsTheLastImportedMesh) {
    SceneX scene;
    auto* model = new ObjectP(&scene, "Model", quadPair());
    PackedObjDB* first = model->evaluateGeometry(0, nullptr);
    ASSERT_EQ(first->vertexCount(), 4);
    model->storedMesh().clear();
    // The mesh was emptied through a reference, so the object is told separately that it changed;
    // the next evaluation then looks at it again.
    model->touchStoredMesh();
    PackedObjDB* again = model->evaluateGeometry(0, nullptr);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->vertexCount(), 4);
    // The kept mesh is also back in the stored one, not just in the evaluated result.
    EXPECT_EQ(model->storedMesh().vertexCount(), 4);
}

TEST(ObjectPorts, WorldSettingsCompareAnglesAndMatricesExactly) {
    Object::WorldCoordinateSettings a, b;
    EXPECT_FALSE(a.differsFrom(b));
    // Settings are compared without a tolerance, so even a difference far too small to see makes
    // them differ and a port stale.
    b.hardShadingAngle = 1e-12;
    EXPECT_TRUE(a.differsFrom(b));
    // The angle goes back to its starting value so that the matrix entry alone causes the next
    // difference.
    b.hardShadingAngle = 0;
    b.worldMatrix.m[3][0] = 1e-300;
    EXPECT_TRUE(a.differsFrom(b));

    Object::ObjectDynSettings x, y;
    y.warpSpace.m[0][0] = 2; // not compared without warps
    EXPECT_FALSE(x.differsFrom(y));
    // With a warp present the two settings differ: one list is empty and the other has an entry,
    // and the changed warp space now matters too.
    y.warps.append(WarpInstance());
    EXPECT_TRUE(x.differsFrom(y));
}

} // namespace
