// OBJ import and export: groups, pivots, normals, baking and the written file's form.
#include "ExchangeTestSupport.h"
#include "exchange/ExchangeNotes.h"
#include "exchange/ExportTextFile.h"
#include "exchange/ObjExport.h"
#include "exchange/ObjImport.h"
#include "geometry/PackedObjDB.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Writes OBJ text to temporary files and imports it into a scene to check the resulting objects,
// or builds meshes in a scene, exports them and searches the written text. importText and
// exportText carry the common path: they hand objects over in a DynArray, which the importer fills
// and the exporter empties. Tests that expect -1 or need the list afterwards call importOBJ or
// exportOBJ directly, and one drives writeObjGroup alone on a bare PackedObjDB. Expected pieces
// are compared byte for byte, so line ends and the six decimals of a coordinate count.
const std::vector<Vector3> kTriangle = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};

// GoogleTest's ASSERT macros return without a value and so cannot be used in a function that
// returns one. A failed import is therefore recorded with EXPECT and whatever the list holds is
// still returned.
std::vector<Object*> importText(SceneX& scene, const std::string& text, ExchangeNotes* notes = nullptr) {
    ExchangeTempFile file(".obj");
    file.write(text);
    DynArray<Object*> list;
    EXPECT_EQ(importOBJ(file.path(), scene.root(), list, notes), 0);
    return std::vector<Object*>(list.begin(), list.end());
}

// Builds a new list for every call, because the export consumes it; a test can thus export the
// same objects twice with different settings.
std::string exportText(std::vector<Object*> objects, bool bake = false, const char* lineEnd = "\n") {
    ExchangeTempFile file(".obj");
    DynArray<Object*> list;
    for (Object* o : objects) list.append(o);
    EXPECT_EQ(exportOBJ(file.path(), list, 1, bake, lineEnd), 0);
    EXPECT_EQ(list.count(), 0);
    return file.contents();
}

bool has(const std::string& text, const std::string& piece) {
    return text.find(piece) != std::string::npos;
}

// Both imports go into the same scene, so the second object meets a name already in use and must
// get the suffix ".1".
TEST(ObjImport, FileWithoutGroupsGivesOBJDefaultThenItsUniqueVariant) {
    SceneX scene;
    const std::string text = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    auto first = importText(scene, text);
    auto second = importText(scene, text);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_STREQ(first[0]->name(), "OBJ default");
    EXPECT_STREQ(second[0]->name(), "OBJ default.1");
    // The temporary path is not predictable, so the test turns "the first character is not NUL"
    // into a text to compare.
    EXPECT_STREQ(static_cast<ObjectP*>(first[0])->sourceFile()[0] ? "set" : "", "set");
    EXPECT_EQ(first[0]->parent(), scene.root());
}

TEST(ObjImport, OneObjectPerGroupWithItsOwnElementsAndPivotAtItsCentre) {
    SceneX scene;
    ExchangeNotes notes;
    // With six vertices read, "-3 -2 -1" means 4 5 6, so B gets the same triangle twice. "Empty"
    // has no faces and must give no object, which is why two objects are expected from three
    // groups.
    auto objects = importText(scene,
                              "v 0 0 0\nv 2 0 0\nv 0 2 0\nv 10 10 10\nv 12 10 10\nv 10 14 10\n"
                              "g A\nf 1 2 3\ng Empty\ng B\nf 4 5 6\nf -3 -2 -1\n",
                              &notes);
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_STREQ(objects[0]->name(), "A");
    EXPECT_STREQ(objects[1]->name(), "B");
    PackedObjDB* b = objects[1]->evaluateGeometry(1, nullptr);
    EXPECT_EQ(b->polygonCount(), 2);
    // The file has six vertices, but B must hold just the three its faces use, shared by both
    // polygons.
    EXPECT_EQ(b->positionCount(), 3);
    // The pivot moved to the box centre, the object did not move.
    const Vector3 pivot = objects[1]->transform().pivot();
    // B spans 10 to 12 in x, 10 to 14 in y and stays at 10 in z, so the centre is (11, 12, 10).
    EXPECT_NEAR(pivot.x, 11, 1e-9);
    EXPECT_NEAR(pivot.y, 12, 1e-9);
    EXPECT_NEAR(pivot.z, 10, 1e-9);
    const auto world = worldPositions(objects[1]);
    // Entries 1 and 2 are the file's vertices (12, 10, 10) and (10, 14, 10). A pivot change that
    // was not compensated in the transform would shift them.
    EXPECT_NEAR(world[1].x, 12, 1e-5);
    EXPECT_NEAR(world[2].y, 14, 1e-5);
    EXPECT_TRUE(notes.contains("OBJ import done."));
}

TEST(ObjImport, FileNormalsGiveSmoothShadingAndMissingOnesAreComputed) {
    SceneX scene;
    auto withNormals = importText(scene, "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nf 1//1 2//1 3//1\n");
    auto without = importText(scene, "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    // Normals from the file are expected to show as a hard shading angle of -1.
    EXPECT_EQ(withNormals[0]->hardShadingAngle(), -1);
    PackedObjDB* computed = without[0]->evaluateGeometry(1, nullptr);
    ASSERT_GT(computed->normalCount(), 0);
    // The triangle lies in the plane z = 0, so its normal is along z; fabs leaves the sign open.
    EXPECT_NEAR(std::fabs(computed->normal(0).z), 1, 1e-6);
}

TEST(ObjImport, UnreadableFileIsMinusOneAndCreatesNothing) {
    SceneX scene;
    DynArray<Object*> list;
    EXPECT_EQ(importOBJ("/nonexistent/kinemora.obj", scene.root(), list), -1);
    // A directory exists but holds no OBJ text, so this covers a path that a mere check for
    // existence would let through.
    EXPECT_EQ(importOBJ("/tmp", scene.root(), list), -1);
    EXPECT_EQ(list.count(), 0);
}

TEST(ObjExport, BakedTranslationMovesPositionsAndKeepsNormals) {
    SceneX scene;
    ObjectP* object = makeMeshObject(scene, "Tri", kTriangle, {{{0, 1, 2}, 0, {0, 0, 0}}}, {{0, 0, 1}});
    object->transform().setTranslate(Vector3(5, 0, 0));
    // Without baking the object's own coordinates are written and the translation is left out: x
    // stays 1. Baked, it becomes 1 + 5 = 6, while the normal, a direction, is not moved.
    const std::string local = exportText({object}, false);
    const std::string baked = exportText({object}, true);
    EXPECT_TRUE(has(local, "v 1.000000 0.000000 0.000000\n"));
    EXPECT_TRUE(has(baked, "v 6.000000 0.000000 0.000000\n"));
    EXPECT_TRUE(has(baked, "vn 0.000000 0.000000 1.000000\n"));
}

// The writer's corner forms on meshes with normals only and with both lists (scene objects always carry both).
TEST(ObjExport, CornerFormsFollowTheListsAPolygonHas) {
    const int corners[3] = {0, 1, 2};
    std::string texts[2];
    // The loop value is both the switch for texture coordinates and the slot of the resulting
    // text.
    for (int withTexCoords = 0; withTexCoords < 2; ++withTexCoords) {
        PackedObjDB mesh;
        for (const Vector3& p : kTriangle) mesh.addPosition(p);
        mesh.addNormal(Vector3(0, 0, 1));
        mesh.addTexCoord(Vector3(0, 0, 0));
        const int normals[3] = {0, 0, 0};
        // The mesh owns a texture coordinate in both rounds; a count of 0 means that this polygon
        // does not use it. The array of zeros serves as both reference lists.
        mesh.addPolygon(0, 0, 3, corners, withTexCoords ? 3 : 0, normals, 3, normals, -1);
        ExchangeTempFile file(".obj");
        ExportTextFile out;
        ASSERT_EQ(out.open(file.path()), 0);
        writeObjGroup("G", out, mesh, 0, 1, 1, 1, "\n");
        ASSERT_EQ(out.commit(), 0);
        texts[withTexCoords] = file.contents();
    }
    // The three corners share normal 0, yet 1, 2 and 3 are expected: normal and texture numbers
    // advance with each corner instead of following the mesh's shared entries.
    EXPECT_EQ(texts[0], "#\ng G\n#\nf 1//1 2//2 3//3\n");
    EXPECT_EQ(texts[1], "#\ng G\n#\nf 1/1/1 2/2/2 3/3/3\n");
}

TEST(ObjExport, HeaderCommentBlocksAndRunningNumbersAcrossObjects) {
    SceneX scene;
    ObjectP* a = makeMeshObject(scene, "First", kTriangle, {{{0, 1, 2}, 0}});
    ObjectP* b = makeMeshObject(scene, "Second", kTriangle, {{{0, 1, 2}, 0}});
    const std::string text = exportText({a, b}, false, "\r\n");
    // rfind from position 0 can match only at the very start, so the result 0 means that the file
    // begins with this header.
    EXPECT_EQ(text.rfind("#\r\n# *** Orvalis Vellumor generated OBJ file ***\r\n#\r\n", 0), 0u);
    EXPECT_TRUE(has(text, "# Object 'Second'\r\n#\r\n# 3 vertices.\r\n# 3 texture vertices.\r\n# 3 normals.\r\n"));
    EXPECT_TRUE(has(text, "g First-Section_1\r\n#\r\nf 1/1/1 2/2/2 3/3/3\r\n"));
    // OBJ numbers run through the whole file. The first object takes 1 to 3 in each list, so the
    // second must start at 4 and not at 1 again.
    EXPECT_TRUE(has(text, "g Second-Section_1\r\n#\r\nf 4/4/4 5/5/5 6/6/6\r\n"));
}

TEST(ObjExport, GroupsPerPartWithBlanksAsUnderscores) {
    SceneX scene;
    // Front, back and perimeter faces; part 4 has only a line, which gives no group of its own.
    const std::vector<Vector3> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    // The number after the corners is the face's part, and the section in the group name is that
    // index plus one: part 0 gives Section_1. The last face has part -1.
    ObjectP* object =
        makeMeshObject(scene, "Word Art", square, {{{0, 1, 2}, 0}, {{0, 2, 3}, 1}, {{1, 2, 3}, 2}, {{0, 3, 1}, -1}});
    const std::string text = exportText({object});
    EXPECT_TRUE(has(text, "g Word_Art-Section_1\n"));
    EXPECT_TRUE(has(text, "g Word_Art-Section_2\n"));
    EXPECT_TRUE(has(text, "g Word_Art-Section_3\n"));
    EXPECT_FALSE(has(text, "Section_4"));
    // Faces without a part are left out when the parts have faces.
    size_t faces = 0;
    // Face lines are counted by the line end before their "f". The search resumes one character
    // past the last match, or it would find the same line forever.
    for (size_t at = text.find("\nf "); at != std::string::npos; at = text.find("\nf ", at + 1)) ++faces;
    EXPECT_EQ(faces, 3u);

    // When no face belongs to a part, the faces are written after all, under the object's name
    // without a section.
    ObjectP* partless = makeMeshObject(scene, "No Parts", kTriangle, {{{0, 1, 2}, -1}});
    const std::string alone = exportText({partless});
    EXPECT_TRUE(has(alone, "g No_Parts\n#\nf 1/1/1 2/2/2 3/3/3\n"));
}

TEST(ObjExport, PolygonOfManyCornersIsWrittenWholeAndReadsBackUnchanged) {
    SceneX scene;
    constexpr int kCorners = 4097;
    std::vector<Vector3> ring;
    std::vector<int> corners;
    for (int i = 0; i < kCorners; ++i) {
        const double a = 2 * std::numbers::pi * i / kCorners;
        ring.emplace_back(std::cos(a), std::sin(a), 0);
        corners.push_back(i);
    }
    ObjectP* object = makeMeshObject(scene, "Ring", ring, {{corners, 0}});
    const std::string text = exportText({object});
    ExchangeTempFile file(".obj");
    file.write(text);
    // A second scene keeps the imported ring apart from the object it was exported from.
    SceneX again;
    DynArray<Object*> list;
    ASSERT_EQ(importOBJ(file.path(), again.root(), list), 0);
    ASSERT_EQ(list.count(), 1);
    PackedObjDB* mesh = list[0]->evaluateGeometry(1, nullptr);
    ASSERT_EQ(mesh->polygonCount(), 1);
    // One polygon with the full corner count shows that the ring was neither split into triangles
    // nor cut off.
    EXPECT_EQ(mesh->polygonRecord(0)->vertexCount, kCorners);
    const auto world = worldPositions(list[0]);
    for (int i = 0; i < kCorners; i += 97) {
        // Six written decimals round a coordinate by at most 5e-7, which the tolerance of 1e-6
        // leaves room for.
        EXPECT_NEAR(world[i].x, ring[i].x, 1e-6);
        EXPECT_NEAR(world[i].y, ring[i].y, 1e-6);
    }
}

TEST(ObjExport, UncreatableFileIsMinusOneWithItsMessage) {
    SceneX scene;
    DynArray<Object*> list;
    list.append(makeMeshObject(scene, "Tri", kTriangle, {{{0, 1, 2}, 0}}));
    ExchangeNotes notes;
    EXPECT_EQ(exportOBJ("/nonexistent-folder/out.obj", list, 1, false, "\n", &notes), -1);
    EXPECT_TRUE(notes.contains("Cannot open '/nonexistent-folder/out.obj'."));
    // The list is emptied on failure as well, so a caller cannot use it to try the export again.
    EXPECT_EQ(list.count(), 0);
}

} // namespace

namespace {

// 100,000 faces under 200,000 distinct group names, 1,000 of which hold faces: the group look-ups are hashed
// and each group is copied out of the file's data once, so the file reads in linear time (a search of the name
// list, or a pass over all faces per group, would take minutes here). (Ten faces a group would ask for more
// objects than the file's size may take.)
TEST(ObjImport, HundredThousandFacesUnderTwoHundredThousandGroupNames) {
    constexpr int kFaces = 100000, kNames = 200000, kFacesPerGroup = 100;
    std::string text;
    text.reserve(kFaces * 70);
    for (int i = 0; i < kFaces; ++i) {
        const std::string x = std::to_string(i);
        text += "v " + x + " 0 0\nv " + x + " 1 0\nv " + x + " 0 1\n";
    }
    for (int name = 0, face = 0; name < kNames; ++name) {
        text += "g name" + std::to_string(name) + "\n";
        // 100,000 faces at 100 a group fill 1,000 groups, so every 200th name gets faces and the
        // others stay empty.
        if (name % (kNames / (kFaces / kFacesPerGroup)) != 0) continue;
        for (int k = 0; k < kFacesPerGroup; ++k, ++face) {
            // Face number n owns the vertices 3n + 1 to 3n + 3, counted from 1 as OBJ does; face 0
            // uses 1 2 3.
            const std::string v = std::to_string(3 * face + 1);
            text += "f " + v + " " + std::to_string(3 * face + 2) + " " + std::to_string(3 * face + 3) + "\n";
        }
    }
    SceneX scene;
    ExchangeTempFile file(".obj");
    file.write(text);
    DynArray<Object*> list;
    ASSERT_EQ(importOBJ(file.path(), scene.root(), list), 0);
    ASSERT_EQ(list.count(), kFaces / kFacesPerGroup);
    // The last group with faces is number 999 * 200 = 199800, which also shows that objects come
    // in file order.
    EXPECT_STREQ(list[list.count() - 1]->name(), "name199800");
    EXPECT_EQ(list[list.count() - 1]->evaluateGeometry(1, nullptr)->polygonCount(), kFacesPerGroup);
}

// Groups of one triangle each ask for an object of some 22 KB per 14 bytes of text: past the file's budget the
// file is refused before any object is made.
TEST(ObjImport, GroupsPastTheFilesBudgetAreRefused) {
    std::string text = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
    // All groups reuse the same three vertices, so the text stays below 50 KB while 3,000 objects
    // of about 22 KB would need some 66 MB.
    for (int i = 0; i < 3000; ++i) text += "g g" + std::to_string(i) + "\nf 1 2 3\n";
    ExchangeTempFile file(".obj");
    file.write(text);
    SceneX scene;
    DynArray<Object*> list;
    ExchangeNotes notes;
    EXPECT_EQ(importOBJ(file.path(), scene.root(), list, &notes), -1);
    EXPECT_EQ(list.count(), 0);
    // The scene is checked besides the list, since objects could have been made and merely not
    // been returned.
    EXPECT_EQ(scene.objectCount(), 0);
    // This must hold before kept(0) is read, and it also rules out any further message beside the
    // refusal.
    ASSERT_EQ(notes.total(), 1);
    EXPECT_NE(notes.kept(0).find("asks for 3000 objects and 0 materials"), std::string::npos) << notes.kept(0);
}

} // namespace
