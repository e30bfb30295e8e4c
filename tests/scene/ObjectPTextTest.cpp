// Tests of ObjectPText: primitives and imported meshes survive three save and load cycles.
#include "SceneTestSupport.h"
#include "geometry/PackedObjDB.h"
#include "scene/MaterialStack.h"
#include "shading/MaterialX.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Sends objects through the scene's text form and checks what comes back. Most tests fill a SceneX
// in memory, turn it into text with writeInUse, give that text to readScene and look the objects
// up again by name in the new scene; others hand readScene literal text. A null scene from
// readScene means the text was refused, so the tests assert on it before they look anything up.
// The two helpers supply a small closed mesh and find a vertex by its exact position.
PackedObjDB tetrahedron() {
    PackedObjDB mesh;
    mesh.flags = PackedObjDB::kHasTexCoords | PackedObjDB::kHasNormals;
    const float p[4][3] = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {0, 0, 10}};
    // Each vertex gets its own texture coordinates, so a mix-up would show: vertex 1 at (10, 0, 0)
    // has u 0.1 and v 0.2, the pair the drift test looks for in the written text.
    for (int i = 0; i < 4; ++i) mesh.appendVertex(p[i][0], p[i][1], p[i][2], 0.1f * i, 0.2f * i, 0, 1, 0);
    // The corners are ordered so that neighbouring faces run along their shared edge in opposite
    // directions: the first face goes 0 to 2, the third 2 to 0. All normals therefore point
    // outwards.
    const int faces[4][3] = {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}};
    for (const auto& f : faces) mesh.addFaceOfVertices(3, f, 0, 0, -1);
    return mesh;
}

TEST(ObjectPText, PrimitivesAndImportedMeshesSurviveThreeSaveAndLoadCycles) {
    SceneX scene("Objects");
    new MaterialX(&scene, "defaultMtl");
    new MaterialX(&scene, "Gold");
    // The parent is written first: a "parent" line links only to an object read before it.
    auto* group = ObjectP::createNullObject(&scene, "Text", 1);
    // Three different sizes, so that a swapped pair would be noticed; the last, 30, is read back
    // through primVal3.
    auto* cube = ObjectP::createCubeObject(&scene, "Cube", 10, 20, 30);
    cube->setFaceOn(2, false);
    cube->assignMaterial(1, "Gold", true);
    // 7.25 has an exact binary form and few decimals, so the test can demand equality after three
    // trips through text.
    cube->setSmoothnessPreview(7.25);
    cube->setParentByName("Text");
    auto* imported = new ObjectP(&scene, "Model", tetrahedron());
    imported->setSourceFile("/models/tet.obj");
    imported->setFileType(3);
    // The quotes inside the name force the writer to escape them and the reader to undo it;
    // otherwise the string would end early.
    imported->setOrigName("tet \"quoted\"");
    // The faces of this tetrahedron meet with normals 90 degrees or more apart, well over 30, so
    // no corner is shared between faces in the evaluated mesh: 4 faces times 3 corners gives the
    // 12 vertices expected below.
    imported->setHardShadingAngle(30, false);
    ObjectP::createPlaneObject(&scene, "Plane", 5, 6, 2);
    scene.selectOnly(cube, true);
    (void)group;

    std::string text1 = writeInUse(&scene);
    EXPECT_NE(text1.find("begin GeometryCmd"), std::string::npos);
    EXPECT_NE(text1.find("fileType \"OBJ\""), std::string::npos);
    EXPECT_NE(text1.find("nullType TEXTBLOCK"), std::string::npos);
    EXPECT_NE(text1.find("begin MaterialStack 1"), std::string::npos);
    std::string message;
    // Each scene read back is held by its own pointer and stays alive to the end of the test. The
    // reader's message is printed if the scene is null.
    std::unique_ptr<SceneX> second(readScene(text1, &message));
    ASSERT_NE(second, nullptr) << message;
    std::string text2 = writeInUse(second.get());
    std::unique_ptr<SceneX> third(readScene(text2, &message));
    ASSERT_NE(third, nullptr) << message;
    std::string text3 = writeInUse(third.get());
    std::unique_ptr<SceneX> fourth(readScene(text3, &message));
    ASSERT_NE(fourth, nullptr) << message;
    // The first text still says "Unknown" for the file kind of new objects, which reads back as the object file
    // kind; from then on the texts are identical.
    EXPECT_EQ(text2, text3);
    // Writing the last scene must give the text it was read from, which shows that the format has
    // settled and further cycles change nothing.
    EXPECT_EQ(writeInUse(fourth.get()), text3);

    auto* cubeAgain = static_cast<ObjectP*>(fourth->findObject("Cube"));
    ASSERT_NE(cubeAgain, nullptr);
    EXPECT_EQ(cubeAgain->primitiveType(), kPrimitiveCube);
    EXPECT_EQ(cubeAgain->primVal3(), 30);
    EXPECT_FALSE(cubeAgain->faceOn(2));
    EXPECT_EQ(cubeAgain->smoothnessPreview(), 7.25);
    // Both sides are looked up in the fourth scene, so this proves that the link was rebuilt there
    // from the name.
    EXPECT_EQ(cubeAgain->parent(), fourth->findObject("Text"));
    EXPECT_EQ(cubeAgain->materialStacks(true)[1].firstMaterial(), fourth->findMaterial("Gold"));
    EXPECT_TRUE(cubeAgain->isSelected());
    auto* model = static_cast<ObjectP*>(fourth->findObject("Model"));
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->primitiveType(), kPrimitiveCustom);
    EXPECT_STREQ(model->sourceFile(), "/models/tet.obj");
    EXPECT_EQ(model->fileType(), 3);
    EXPECT_STREQ(model->origName(), "tet \"quoted\"");
    PackedObjDB* mesh = model->evaluateGeometry(0, nullptr);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->polygons.count(), 4);
    // Smoothing at 30 degrees gave every face of the tetrahedron its own corners.
    EXPECT_EQ(mesh->vertexCount(), 12);
    EXPECT_EQ(model->hardShadingAngle(), 30);
}

TEST(ObjectPText, FileTypeNamesAndNullTypes) {
    SceneX scene;
    auto* object = new ObjectP(&scene, "Fresh");
    char name[16];
    object->fileTypeName(name, sizeof name);
    EXPECT_STREQ(name, "Unknown");
    std::unique_ptr<SceneX> read(readScene(writeInUse(&scene)));
    ASSERT_NE(read, nullptr);
    static_cast<ObjectP*>(read->findObject("Fresh"))->fileTypeName(name, sizeof name);
    EXPECT_STREQ(name, "OVO");

    SceneX nulls;
    auto* plain = ObjectP::createNullObject(&nulls, "N", 0);
    plain->setNullType(1); // a NULL never writes its null type
    std::unique_ptr<SceneX> back(readScene(writeInUse(&nulls)));
    auto* again = static_cast<ObjectP*>(back->findObject("N"));
    EXPECT_EQ(again->primitiveType(), kPrimitiveNull);
    // The value 1 set above is absent from the text, so the object read back has 0.
    EXPECT_EQ(again->nullType(), 0);
}

TEST(ObjectPText, OlderSmoothnessKeysAreConverted) {
    // Each row gives one old key with its value and the two smoothness values expected after
    // reading. The flatPreview rows leave the render value at 50 and the flatRender rows leave the
    // preview value at 20. The same number need not convert alike under both keys: 20 stays 20 for
    // preview but gives 50 for render.
    struct Case {
        const char* key;
        double value;
        double preview, render;
    } cases[] = {
        {"flatPreview", 0.5, 17.222222, 50},   {"flatPreview", 1, 10, 50}, {"flatPreview", 5, 5.5555555, 50},
        {"flatPreview", 20, 20, 50},           {"flatRender", 20, 20, 50}, {"flatRender", 0.5, 20, 17.222222},
        {"flatPreview", 0.999, 15.002224, 50},
    };
    // The conversion jumps at 1, so rows lie on both sides of it: 0.999 gives about 15.002, while
    // 1 gives 10.
    for (const Case& c : cases) {
        std::string text = "begin ObjectP\n name \"O\"\n primitiveType SPHERE\n " + std::string(c.key) + " " +
                           std::to_string(c.value) + "\nend ObjectP\n";
        std::unique_ptr<SceneX> scene(readScene(text));
        ASSERT_NE(scene, nullptr) << text;
        auto* object = static_cast<ObjectP*>(scene->findObject("O"));
        EXPECT_NEAR(object->smoothnessPreview(), c.preview, 1e-5) << c.key << " " << c.value;
        EXPECT_NEAR(object->smoothnessRender(), c.render, 1e-5) << c.key << " " << c.value;
    }
}

// Odd input inside an object is tolerated: a negative material index, a quoted name that matches
// no material and an unknown null type still let the scene load. Of the two primitiveType entries
// the later one, CONE, counts.
TEST(ObjectPText, KeywordEdgeCases) {
    std::unique_ptr<SceneX> scene(readScene(
        "begin MaterialX\n name \"Gold\"\nend MaterialX\n"
        "begin ObjectP\n name \"O\"\n primitiveType CUSTOM\n mapType planar\n mapScale 1 2 3\n mapAutoFit on\n"
        " material -3 \"Gold\"\n material 1 \"Go\\\"ld\"\n backMaterial 0 \"Gold\"\n isFragment 1\n"
        " primitiveType CONE\n primVal1 2\n primVal3 9\n nullType SOMETHING\n meshType 4\nend ObjectP\n"));
    ASSERT_NE(scene, nullptr);
    auto* object = static_cast<ObjectP*>(scene->findObject("O"));
    EXPECT_EQ(object->primitiveType(), kPrimitiveCone);
    // A cone reports 2 here, the number given to primVal1, although the text sets primVal3 to 9.
    EXPECT_EQ(object->primVal3(), 2);
    EXPECT_EQ(object->meshType(), 4);
    EXPECT_EQ(object->nullType(), 0);
    EXPECT_TRUE(object->hasObjectFlag(kObjectIsFragment));
    EXPECT_EQ(object->materialStacks(false)[0].firstMaterial(), scene->findMaterial("Gold"));

    // Broken block structure refuses the whole text, unlike the odd values above: a stack index
    // that is absent, negative or huge, an unknown block inside an object, and an end that names
    // another type.
    const char* refused[] = {
        "begin ObjectP\n begin MaterialStack\nend ObjectP\n",
        "begin ObjectP\n begin MaterialStack -1\nend ObjectP\n",
        "begin ObjectP\n begin MaterialStack 100000000\nend ObjectP\n",
        "begin ObjectP\n begin Shader\nend ObjectP\n",
        "begin ObjectP\nend ObjectX\n",
    };
    for (const char* text : refused) {
        std::unique_ptr<SceneX> bad(readScene(text));
        EXPECT_EQ(bad, nullptr) << text;
    }
}

// Compares coordinates exactly, which works for positions copied through unchanged, and returns
// the first match or -1. Smoothing can split a corner into several vertices at one position; the
// lowest index is then the answer.
int vertexAt(PackedObjDB* mesh, float x, float y, float z) {
    for (int i = 0; i < mesh->vertexCount(); ++i) {
        const PackedVertex& v = mesh->vertex(i);
        if (v.x == x && v.y == y && v.z == z) return i;
    }
    return -1;
}

TEST(ObjectPText, ImportedCoordinatesDoNotDriftThroughMapping) {
    SceneX scene;
    new MaterialX(&scene, "defaultMtl");
    auto* model = new ObjectP(&scene, "Model", tetrahedron());
    MaterialStack planar;
    planar.setMaterialAt(0, NameRef(&scene.nameTable(), "defaultMtl", nullptr));
    planar.item(0)->mappingStyle = MaterialStackItem::kPlanarZ;
    model->setMaterialStack(0, &planar, true);
    // Marks the object changed so that the next evaluation takes the new material stack into
    // account.
    model->markAllChanged();
    PackedObjDB* mapped = model->evaluateGeometry(0, nullptr);
    ASSERT_NE(mapped, nullptr);
    int corner = vertexAt(mapped, 10, 0, 0);
    ASSERT_GE(corner, 0);
    float mappedU = mapped->vertex(corner).u;
    EXPECT_NE(mappedU, 0.1f); // the planar mapping rewrote it

    std::string text1 = writeInUse(&scene);
    // The text must hold the imported coordinates 0.1 and 0.2, not the mapped ones. If mapped
    // values were written, the next load would start from them and the imported ones would be
    // lost.
    EXPECT_NE(text1.find("pv 10.000000 0.000000 0.000000 0.100000 0.200000"), std::string::npos);
    std::unique_ptr<SceneX> second(readScene(text1));
    ASSERT_NE(second, nullptr);
    std::string text2 = writeInUse(second.get());
    std::unique_ptr<SceneX> third(readScene(text2));
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(writeInUse(third.get()), text2);
    PackedObjDB* again = third->findObject("Model")->evaluateGeometry(0, nullptr);
    // The mapping runs afresh in the third scene and must arrive at the same u as in the first.
    EXPECT_FLOAT_EQ(again->vertex(vertexAt(again, 10, 0, 0)).u, mappedU);
}

} // namespace
