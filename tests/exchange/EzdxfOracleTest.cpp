// ezdxf (Debian's python3-ezdxf) as the second outside witness of the DXF files: it reads what the writer writes
// (layers, colour numbers, 3DFACE corners) and writes the files, with both line ends, that the reader reads.
#include "ExchangeTestSupport.h"
#include "exchange/DxfExport.h"
#include "exchange/DxfImport.h"
#include "scene/MaterialStack.h"
#include "shading/MaterialX.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The script lies in the source tree and not beside the test program, so its path starts from the
// source directory macro.
const std::string kOracle = std::string(KINEMORA_SOURCE_DIR) + "/tests/exchange/ezdxf_oracle.py";

bool ezdxfInstalled() {
    // The shell answers 0 when the interpreter ran and the import succeeded. A missing interpreter
    // and a missing module both give another number, so either one skips the tests.
    return std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0;
}

struct EzdxfFace {
    std::string layer;
    int colour = 0;
    double coordinates[12] = {};
};

// The script writes a text line per face: layer, colour number and twelve coordinates, with a tab
// after the first two. A failed command is an EXPECT because ASSERT cannot be used in a function
// that returns a value; the callers' ASSERT on the face count stops the test.
std::vector<EzdxfFace> readWithEzdxf(const char* path) {
    ExchangeTempFile out(".txt");
    const std::string command = "/usr/bin/python3 " + kOracle + " read " + path + " " + out.path();
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::vector<EzdxfFace> faces;
    std::istringstream lines(out.contents());
    std::string line;
    while (std::getline(lines, line)) {
        EzdxfFace face;
        // For "A", tab, "5", tab, "1 2 ..." tab1 is 1 and tab2 is 3, so the colour is the one
        // character from position 2.
        const size_t tab1 = line.find('\t'), tab2 = line.find('\t', tab1 + 1);
        face.layer = line.substr(0, tab1);
        face.colour = std::stoi(line.substr(tab1 + 1, tab2 - tab1 - 1));
        std::istringstream numbers(line.substr(tab2 + 1));
        // Coordinates that the line lacks stay 0.
        for (double& v : face.coordinates) numbers >> v;
        faces.push_back(face);
    }
    return faces;
}

TEST(EzdxfOracle, ReadsOurLayersColoursAndCorners) {
    if (!ezdxfInstalled()) GTEST_SKIP() << "python3-ezdxf not installed";
    SceneX scene;
    // The quadrilateral is part 0 and the triangle part 1, which gives the "-Sec_1" and "-Sec_2"
    // layers below. The fourth corner has the opposite z, so a lost sign shows.
    ObjectP* object = makeMeshObject(scene, "Vector Object.1", {{1, 2, 3}, {4, 2, 3}, {4, 5, 3}, {1, 5, -3}},
                                     {{{0, 1, 2, 3}, 0}, {{0, 2, 3}, 1}});
    (new MaterialX(&scene, "Blue"))->setBaseColor(0, 0, 1, 1);
    object->assignMaterial(0, "Blue", true);
    ExchangeTempFile file(".dxf");
    DynArray<Object*> list;
    list.append(object);
    ASSERT_EQ(exportDXF(file.path(), list, false, 1, "\r\n"), 0);
    const auto faces = readWithEzdxf(file.path());
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_EQ(faces[0].layer, "Vector_Object_1-Sec_1");
    EXPECT_EQ(faces[0].colour, 5);
    EXPECT_EQ(faces[1].layer, "Vector_Object_1-Sec_2");
    // The second part of an object that is not extruded is grey (0.5): the nearest palette entry is grey 252.
    EXPECT_EQ(faces[1].colour, 252);
    // A scene point (x, y, z) is written as (x, -z, y): (1, 2, 3) becomes (1, -3, 2) and (1, 5,
    // -3) becomes (1, 3, 5).
    const double first[12] = {1, -3, 2, 4, -3, 2, 4, -3, 5, 1, 3, 5};
    for (int k = 0; k < 12; ++k) EXPECT_NEAR(faces[0].coordinates[k], first[k], 1e-6) << k;
    // A triangle repeats its third corner.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(faces[1].coordinates[6 + k], faces[1].coordinates[9 + k]);
}

TEST(EzdxfOracle, ItsFilesReadWithEitherLineEnd) {
    if (!ezdxfInstalled()) GTEST_SKIP() << "python3-ezdxf not installed";
    // mkdtemp puts the folder's real name over the X letters, so this must be a writable array,
    // and it is copied after the call.
    char pattern[] = "/tmp/kinemora-ezdxf-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    ASSERT_EQ(std::system(("/usr/bin/python3 " + kOracle + " write " + folder).c_str()), 0);
    for (const char* name : {"/faces_lf.dxf", "/faces_crlf.dxf"}) {
        SceneX scene;
        DynArray<Object*> list;
        ASSERT_EQ(importDXF((folder + name).c_str(), scene.root(), list), 0) << name;
        ASSERT_EQ(list.count(), 2) << name;
        EXPECT_STREQ(list[0]->name(), "Alpha");
        EXPECT_STREQ(list[1]->name(), "Beta Layer");
        EXPECT_EQ(list[0]->evaluateGeometry(1, nullptr)->polygonCount(), 2);
        EXPECT_STREQ(list[0]->ensureMaterialStack(0, true)->firstMaterial()->name(), "DXF color 1");
        auto* white = static_cast<MaterialX*>(list[1]->ensureMaterialStack(0, true)->firstMaterial());
        EXPECT_STREQ(white->name(), "DXF color 34");
        EXPECT_EQ(white->baseColor().g, 1.0f);
        // DXF (x, y, z) = (0, 2, 2) is the scene's (0, 2, -2).
        bool found = false;
        for (const Vector3& p : worldPositions(list[1]))
            found |= std::fabs(p.x) < 1e-9 && std::fabs(p.y - 2) < 1e-9 && std::fabs(p.z + 2) < 1e-9;
        EXPECT_TRUE(found) << name;
    }
    std::filesystem::remove_all(folder);
}

} // namespace
