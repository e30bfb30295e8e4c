// Rectangle selection: the view frustum through a camera's picking rays finds the same meshes as Mesa's
// selection mode with gluPickMatrix.
#include "CameraTestSupport.h"
#include "MesaOracle.h"
#include "geometry/ObjDB.h"
#include "geometry/ViewFrustum.h"
#include "scene/SceneX.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace {

using cameratest::MesaOracle;

// Mesa's viewport, the camera's aspect and the scaling of the rectangle's corners all use this
// size and must agree, or the two selections would look through different windows.
constexpr int kWidth = 640, kHeight = 480;

// A few triangles scattered round a centre; some meshes are single points' worth of small triangles, some large.
std::unique_ptr<ObjDB> randomMesh(std::mt19937& random, const Vector3& centre, double spread, double size) {
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    auto mesh = std::make_unique<ObjDB>();
    const int triangles = 1 + static_cast<int>(random() % 4);
    const Vector3 base = centre + Vector3(uniform(-spread, spread), uniform(-spread, spread), uniform(-spread, spread));
    for (int t = 0; t < triangles; ++t) {
        int indices[3];
        // Every corner gets a position of its own, so the triangles of a mesh share no vertices
        // and may lie apart.
        for (int& index : indices) {
            index = mesh->addPosition(base + Vector3(uniform(-size, size), uniform(-size, size), uniform(-size, size)));
        }
        mesh->addPolygon(0, 0, 3, indices, 0, nullptr, 0, nullptr, 0);
    }
    return mesh;
}

// Needs a current OpenGL context. The rectangle is in window pixels with y upwards and must have a
// positive size, as gluPickMatrix divides by it. Returns the indices of the meshes that Mesa
// reports as hit.
std::set<int> mesaSelection(const std::vector<std::unique_ptr<ObjDB>>& meshes, const double modelView[16],
                            const double projection[16], double x0, double y0, double x1, double y1) {
    // A hit record takes four values here: the number of names, the least and greatest depth, and
    // the one name. The name changes only between meshes, so each mesh makes at most one record
    // and the buffer cannot overflow.
    std::vector<GLuint> buffer(4 * meshes.size() + 16);
    // OpenGL requires the buffer to be set before selection mode is entered.
    glSelectBuffer(static_cast<GLsizei>(buffer.size()), buffer.data());
    glRenderMode(GL_SELECT);
    const GLint viewport[4] = {0, 0, kWidth, kHeight};
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Multiplied in before the projection, so it acts on clip coordinates and stretches the
    // rectangle to fill the whole view volume.
    gluPickMatrix((x0 + x1) / 2, (y0 + y1) / 2, x1 - x0, y1 - y0, const_cast<GLint*>(viewport));
    glMultMatrixd(projection);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(modelView);
    glInitNames();
    // glLoadName replaces the top of the name stack and fails on an empty one, so a placeholder
    // goes in first. Name calls are ignored outside selection mode, hence their place after
    // glRenderMode.
    glPushName(0);
    for (size_t i = 0; i < meshes.size(); ++i) {
        // Not allowed between glBegin and glEnd, which is why each mesh has its own pair.
        glLoadName(static_cast<GLuint>(i));
        ObjDB& mesh = *meshes[i];
        glBegin(GL_TRIANGLES);
        for (int p = 0; p < mesh.polygonCount(); ++p) {
            int kind, material, count, texCount, normalCount, group;
            const int *positions, *texCoords, *normals;
            mesh.polygonRef(p, &kind, &material, &count, &positions, &texCount, &texCoords, &normalCount, &normals,
                            &group);
            for (int v = 0; v < count; ++v) {
                const Vector3 q = mesh.position(positions[v]);
                glVertex3d(q.x, q.y, q.z);
            }
        }
        glEnd();
    }
    // Leaving selection mode writes the last pending record and returns the number of records.
    const GLint hits = glRenderMode(GL_RENDER);
    std::set<int> selected;
    size_t at = 0;
    for (GLint h = 0; h < hits; ++h) {
        const GLuint names = buffer[at];
        if (names > 0) selected.insert(static_cast<int>(buffer[at + 3]));
        // Records vary in length: three header values, then the names.
        at += 3 + names;
    }
    return selected;
}

TEST(ViewFrustumSelection, AgreesWithMesaSelectionMode) {
    MesaOracle mesa(kWidth, kHeight);
    ASSERT_TRUE(mesa.ok());
    SceneX scene;
    CameraX camera(&scene, "C");
    std::mt19937 random(424242);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    int selectedTotal = 0, meshTotal = 0;

    for (int trial = 0; trial < 100; ++trial) {
        cameratest::placeAtRandom(camera, random, trial);
        // Set after the random placement and before the matrices are read, so that Mesa and the
        // picking rays see the same camera.
        camera.setAspect(static_cast<double>(kWidth) / kHeight);
        double modelView[16], projection[16];
        cameratest::viewMatrices(camera, modelView, projection);

        // Meshes round what the camera looks at, at about its distance.
        const Matrix4& world = camera.worldMatrix();
        const double depth = camera.projection() == Camera::kOrthographic ? 200 : uniform(50, 300);
        // The camera looks along the negative third row of its world matrix.
        const Vector3 centre = world.translation() - world.row(2) * depth;
        const double spread = camera.projection() == Camera::kOrthographic ? camera.orthoWidth() / 2
                                                                           : depth * camera.aperture() / camera.lens();
        std::vector<std::unique_ptr<ObjDB>> meshes;
        // Every third mesh is large, so that some triangles cross or cover the rectangle without a
        // vertex inside it; testing vertices alone would miss those.
        for (int i = 0; i < 60; ++i)
            meshes.push_back(randomMesh(random, centre, spread, spread * (i % 3 == 0 ? 0.4 : 0.05)));

        // Starting at least 20 pixels short of the far edges leaves room for the minimum size of 5
        // and keeps the rectangle inside the window.
        double x0 = uniform(0, kWidth - 20), y0 = uniform(0, kHeight - 20);
        const double x1 = x0 + uniform(5, kWidth - x0), y1 = y0 + uniform(5, kHeight - y0);
        const std::set<int> expected = mesaSelection(meshes, modelView, projection, x0, y0, x1, y1);

        // Top left, top right, bottom left, bottom right as seen from the camera.
        ViewFrustum::Ray rays[4];
        // Window y grows upwards, so y1 is the top edge. The order must match the one in which the
        // frustum takes its rays.
        const double corners[4][2] = {{x0, y1}, {x1, y1}, {x0, y0}, {x1, y0}};
        for (int k = 0; k < 4; ++k) {
            camera.worldPointRay(corners[k][0] / kWidth, corners[k][1] / kHeight, rays[k].nearPoint, rays[k].farPoint);
        }
        const ViewFrustum frustum(rays[0], rays[1], rays[2], rays[3]);
        std::set<int> got;
        for (size_t i = 0; i < meshes.size(); ++i) {
            if (frustum.intersectsMesh(meshes[i].get())) got.insert(static_cast<int>(i));
        }
        EXPECT_EQ(got, expected) << "trial " << trial;
        selectedTotal += static_cast<int>(expected.size());
        meshTotal += static_cast<int>(meshes.size());
    }
    // The cases are mixed: many meshes selected, many not.
    EXPECT_GT(selectedTotal, meshTotal / 20);
    // Of 100 * 60 = 6000 meshes, more than 300 and fewer than 5400 must be selected. Without these
    // bounds, agreement on empty or full sets would prove little.
    EXPECT_LT(selectedTotal, meshTotal * 9 / 10);
}

} // namespace
