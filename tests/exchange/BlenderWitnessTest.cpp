// Blender 3.4's OBJ and DXF importers read what our writers write: one object, every position where we put it,
// and from the OBJ file the same polygons. Skipped where Blender is not installed.
#include "ExchangeTestSupport.h"
#include "exchange/DxfExport.h"
#include "exchange/ObjExport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

TEST(BlenderWitness, ImportsOurObjAndDxf) {
    if (std::system("blender --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "blender not installed";
    SceneX scene;
    const std::vector<Vector3> corners = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0.5}, {3, 3, 4}};
    ObjectP* object = makeMeshObject(scene, "Witness", corners, {{{0, 1, 2, 3}, 0}, {{1, 4, 2}, 0}});
    ExchangeTempFile obj(".obj"), dxf(".dxf"), out(".txt");
    DynArray<Object*> list;
    list.append(object);
    ASSERT_EQ(exportOBJ(obj.path(), list, 1, false, "\r\n"), 0);
    list.append(object);
    ASSERT_EQ(exportDXF(dxf.path(), list, false, 1, "\r\n"), 0);
    const std::string command = std::string("blender -b --factory-startup --python ") + KINEMORA_SOURCE_DIR +
                                "/tests/exchange/blender_witness.py -- " + obj.path() + " " + dxf.path() + " " +
                                out.path() + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::istringstream lines(out.contents());
    std::string kind;
    int objects = 0, faces = 0, vertices = 0;
    std::vector<std::string> kinds;
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        words >> kind;
        if (kind == "p") {
            double p[3];
            words >> p[0] >> p[1] >> p[2];
            // Blender's OBJ importer turns y up into z up; its DXF importer keeps DXF's z up: both are (x, -z, y).
            bool found = false;
            for (const Vector3& c : corners)
                found |= std::fabs(p[0] - c.x) < 1e-4 && std::fabs(p[1] + c.z) < 1e-4 && std::fabs(p[2] - c.y) < 1e-4;
            EXPECT_TRUE(found) << kinds.back() << ": " << line;
            continue;
        }
        words >> objects >> faces >> vertices;
        kinds.push_back(kind);
        EXPECT_EQ(objects, 1) << kind;
        // Blender's DXF importer cuts the 3DFACEs up its own way; its OBJ importer keeps our polygons.
        if (kind == "obj") {
            EXPECT_EQ(faces, 2);
            EXPECT_EQ(vertices, 5);
        }
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"obj", "dxf"}));
}

} // namespace
