// The 3DS reader and writer: the format's edge cases on hand-made chunk files, damaged files, and our exports
// read by lib3ds and assimp (test-only oracles).
#include "ExchangeTestSupport.h"
#include "Lib3dsReading.h"
#include "exchange/ExchangeNotes.h"
#include "exchange/Export3DS.h"
#include "exchange/File3DS.h"
#include "exchange/Import3DS.h"
#include "foundation/UserAlert.h"
#include "scene/MaterialStack.h"
#include "shading/MaterialX.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Low byte first, as the format stores its numbers: 300 becomes the bytes 2C 01. Bits above the
// sixteenth are dropped without notice, so counts and corner numbers given to the builders below
// must stay under 65,536.
std::string u16(unsigned v) {
    return std::string{char(v & 0xFF), char(v >> 8 & 0xFF)};
}
std::string u32(uint32_t v) {
    return u16(v & 0xFFFF) + u16(v >> 16);
}
// Copies the bit pattern rather than the value, so NaN and infinity reach the file unchanged. The
// damaged-file cases depend on that.
std::string f32(float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, 4);
    return u32(bits);
}
// The length counts the six header bytes as well as the content, so an empty chunk says 6. Nesting
// calls gives each parent the right length, because a child is a finished string before its parent
// measures it.
std::string chunk(unsigned id, const std::string& content) {
    return u16(id) + u32(static_cast<uint32_t>(content.size() + 6)) + content;
}
std::string cstr(const std::string& s) {
    return s + std::string(1, '\0');
}
// Bytes 0 to 5 are the chunk header and bytes 6 and 7 the count, with twelve bytes for each point
// after them. The damaged-file test overwrites byte 6, so this layout must hold.
std::string points(const std::vector<std::array<float, 3>>& list) {
    std::string out = u16(static_cast<unsigned>(list.size()));
    for (const auto& p : list) out += f32(p[0]) + f32(p[1]) + f32(p[2]);
    return chunk(0x4110, out);
}
// Each face takes eight bytes: three corners and a flags word left at zero. Chunks passed as
// nested go after the list but inside the same chunk, which is where face material groups belong.
// Corners aren't checked against any point list, so a test can write bad ones.
std::string faces(const std::vector<std::array<unsigned, 3>>& list, const std::string& nested = "") {
    std::string out = u16(static_cast<unsigned>(list.size()));
    for (const auto& f : list) out += u16(f[0]) + u16(f[1]) + u16(f[2]) + u16(0);
    return chunk(0x4120, out + nested);
}
// The numbers are positions in the face list of the enclosing chunk, counted from 0. They may name
// faces that don't exist, as one test does on purpose.
std::string faceMaterial(const std::string& name, const std::vector<unsigned>& numbers) {
    std::string out = cstr(name) + u16(static_cast<unsigned>(numbers.size()));
    for (unsigned n : numbers) out += u16(n);
    return chunk(0x4130, out);
}
std::string texCoords(const std::vector<std::array<float, 2>>& list) {
    std::string out = u16(static_cast<unsigned>(list.size()));
    for (const auto& t : list) out += f32(t[0]) + f32(t[1]);
    return chunk(0x4140, out);
}
// The name sits directly in the outer chunk, ended by a zero byte, and the mesh chunk follows it.
// Points, texture coordinates and faces all go into that inner chunk.
std::string namedMesh(const std::string& name, const std::string& meshChunks) {
    return chunk(0x4000, cstr(name) + chunk(0x4100, meshChunks));
}
// The colour is a chunk of its own, three bytes in red, green, blue order, nested in the colour
// entry; the importer turns 255 into 1.0.
std::string material(const std::string& name, uint8_t r, uint8_t g, uint8_t b) {
    return chunk(0xAFFF,
                 chunk(0xA000, cstr(name)) + chunk(0xA020, chunk(0x0011, std::string{char(r), char(g), char(b)})));
}
std::string file3ds(const std::string& editor) {
    return chunk(0x4D4D, chunk(0x3D3D, editor));
}

// A unit square in the file's own axes. It has four points, so corners 0 to 3 are valid and 4
// upwards are not.
const std::string kQuad = points({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});

// Expects the import to return 0, which also holds for bytes that aren't a 3DS file at all: those
// give an empty list, not an error. A test that expects a refusal must call import3DS itself.
std::vector<Object*> importBytes(SceneX& scene, const std::string& bytes, ExchangeNotes* notes = nullptr) {
    ExchangeTempFile file(".3ds");
    file.write(bytes);
    DynArray<Object*> list;
    EXPECT_EQ(import3DS(file.path(), scene.root(), list, nullptr, notes), 0);
    return std::vector<Object*>(list.begin(), list.end());
}

// An empty string stands both for a missing stack and for a stack without a material.
std::string partMaterialName(Object* object) {
    MaterialStack* stack = object->ensureMaterialStack(0, true);
    SceneMaterial* material = stack ? stack->firstMaterial() : nullptr;
    return material ? material->name() : "";
}

// Whole numbers are the edge case. Positive ones go to 1 and the rest to 0, so a texture edge
// running from 0 to 1 keeps its width instead of folding onto 0. Values as large as 1e11 have no
// useful fraction and give 0, as does NaN, while 1e9 is still wrapped.
TEST(Model3ds, TexCoordsWrapByArithmetic) {
    const double cases[][2] = {{1.25, 0.25}, {-0.25, 0.75}, {1.0, 1.0}, {0.0, 0.0}, {2.0, 1.0},   {-1.0, 0.0},
                               {0.5, 0.5},   {1e9, 1.0},    {1e11, 0},  {-1e11, 0}, {3.75, 0.75}, {-2.5, 0.5}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(wrapTexCoord3DS(c[0]), c[1]) << c[0];
    EXPECT_EQ(wrapTexCoord3DS(NAN), 0);
}

// A lone mesh keeps eight characters. In a sequence the suffix is pass + 1, and room is reserved
// for the digits of the last pass, within ten characters in all. With 9 passes "Sequence" keeps
// all eight letters before ".5"; with 10 passes two digits are reserved, so "LongerName" is cut to
// seven even for ".1".
TEST(Model3ds, MeshNamesAreCutForTheirFrameSuffix) {
    struct Case {
        const char* name;
        int pass, passes;
        bool sequence;
        const char* expected;
    } cases[] = {{"Extrusion", 0, 1, false, "Extrusio"}, {"Box", 0, 1, false, "Box"},
                 {"Logo", 0, 30, true, "Logo.1"},        {"Logo", 29, 30, true, "Logo.30"},
                 {"Sequence", 4, 9, true, "Sequence.5"}, {"LongerName", 0, 10, true, "LongerN.1"}};
    for (const Case& c : cases) EXPECT_EQ(meshName3DS(c.name, c.pass, c.passes, c.sequence), c.expected) << c.name;
}

TEST(Model3ds, PointExportsAsFileAxesAndImportsBack) {
    SceneX scene;
    ObjectP* object = makeMeshObject(scene, "Tri", {{1, 2, 3}, {4, 2, 3}, {1, 5, 3}}, {{{0, 1, 2}, 0}});
    ExchangeTempFile file(".3ds");
    DynArray<Object*> list;
    list.append(object);
    ASSERT_EQ(export3DS(file.path(), list, false, 1), 0);
    const std::string bytes = file.contents();
    // Guards the substr calls below, which throw when they start past the end of the string.
    ASSERT_GT(bytes.size(), 12u);
    EXPECT_EQ(bytes.substr(0, 2), "\x4D\x4D");
    EXPECT_EQ(bytes.substr(2, 4), u32(static_cast<uint32_t>(bytes.size())));
    EXPECT_EQ(bytes.substr(6, 2), "\x3D\x3D");
    // The editor chunk starts at byte 6 and must reach the end of the file, so it is the sole
    // child of the main chunk.
    EXPECT_EQ(bytes.substr(8, 4), u32(static_cast<uint32_t>(bytes.size() - 6)));
    // A scene point (x, y, z) is written as (x, -z, y), so (1, 2, 3) must appear as the twelve
    // bytes of 1, -3, 2 in a row.
    EXPECT_NE(bytes.find(f32(1) + f32(-3) + f32(2)), std::string::npos);

    // Reading into an empty scene checks that the importer undoes the axis change. The point is
    // searched for among all positions, so the order of the vertices doesn't matter.
    SceneX again;
    const auto objects = importBytes(again, bytes);
    ASSERT_EQ(objects.size(), 1u);
    const auto world = worldPositions(objects[0]);
    EXPECT_TRUE(std::any_of(world.begin(), world.end(), [](const Vector3& p) {
        return std::fabs(p.x - 1) < 1e-6 && std::fabs(p.y - 2) < 1e-6 && std::fabs(p.z - 3) < 1e-6;
    }));
}

TEST(Model3ds, SharedMaterialIsOneEntryAndOutsideReadersAgree) {
    SceneX scene;
    auto* red = new MaterialX(&scene, "A material name longer than thirty-one characters");
    red->setBaseColor(1, 0, 0, 1);
    std::vector<Vector3> grid;
    // The three coordinates differ in size and sign, so a swapped axis or a lost minus shows.
    // Point 1 is (0.5, 1, -0.25) in the scene and must read as (0.5, 0.25, 1) in the file.
    for (int i = 0; i < 4; ++i) grid.push_back(Vector3(i * 0.5, i % 2, -i * 0.25));
    ObjectP* a = makeMeshObject(scene, "Extrusion", grid, {{{0, 1, 2, 3}, 0}});
    // The second triangle is in group 1, which gets no material below, so lib3ds must report an
    // empty name for it.
    ObjectP* b = makeMeshObject(scene, "Second", grid, {{{0, 1, 2}, 0}, {{1, 2, 3}, 1}});
    a->assignMaterial(0, red->name(), true);
    b->assignMaterial(0, red->name(), true);
    ExchangeTempFile file(".3ds");
    DynArray<Object*> list;
    list.append(a);
    list.append(b);
    ASSERT_EQ(export3DS(file.path(), list, true, 1), 0);

    const Lib3dsReading lib3ds = readWithLib3ds(file.path());
    ASSERT_TRUE(lib3ds.readable);
    // One entry serves both objects, its name cut to 31 characters. The faces refer to it by the
    // same cut name, otherwise they would lose their material.
    ASSERT_EQ(lib3ds.materials, std::vector<std::string>{"A material name longer than thi"});
    ASSERT_EQ(lib3ds.meshes.size(), 2u);
    EXPECT_EQ(lib3ds.meshes[0].name, "Extrusio");
    EXPECT_EQ(lib3ds.meshes[1].name, "Second");
    EXPECT_EQ(lib3ds.meshes[0].faces, 2);
    EXPECT_EQ(lib3ds.meshes[0].faceMaterials,
              (std::vector<std::string>{"A material name longer than thi", "A material name longer than thi"}));
    EXPECT_EQ(lib3ds.meshes[1].faceMaterials, (std::vector<std::string>{"A material name longer than thi", ""}));
    EXPECT_EQ(lib3ds.meshes[0].points, 4);
    for (int i = 0; i < 4; ++i) {
        const auto& p = lib3ds.meshes[0].pointList[i];
        EXPECT_NEAR(p[0], grid[i].x, 1e-6);
        EXPECT_NEAR(p[1], -grid[i].z, 1e-6);
        EXPECT_NEAR(p[2], grid[i].y, 1e-6);
    }

    // The importer owns the scene it returns, so it has to outlive every use of the pointer.
    Assimp::Importer importer;
    const aiScene* read = importer.ReadFile(file.path(), 0);
    ASSERT_NE(read, nullptr) << importer.GetErrorString();
    unsigned faces = 0;
    // Summed over all meshes, because assimp may divide a mesh by material. The quad gives two
    // triangles and the second object two more, so 4 however they are divided.
    for (unsigned m = 0; m < read->mNumMeshes; ++m) faces += read->mMeshes[m]->mNumFaces;
    EXPECT_EQ(faces, 4u);
    bool named = false;
    for (unsigned m = 0; m < read->mNumMaterials; ++m) {
        aiString name;
        read->mMaterials[m]->Get(AI_MATKEY_NAME, name);
        named = named || std::string(name.C_Str()) == "A material name longer than thi";
    }
    EXPECT_TRUE(named);
}

TEST(Model3ds, FaceMaterialGroupsSplitAMeshAndNamesStayWhole) {
    const std::string longName(300, 'M');
    const std::string bytes =
        file3ds(material("Red", 255, 0, 0) + material(longName, 0, 0, 255) +
                namedMesh("Part", kQuad + faces({{0, 1, 2}, {0, 2, 3}},
                                                faceMaterial("Red", {0}) + faceMaterial(longName, {1, 7}))));
    SceneX scene;
    ExchangeNotes notes;
    const auto objects = importBytes(scene, bytes, &notes);
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_STREQ(objects[0]->name(), "Part");
    EXPECT_STRNE(objects[1]->name(), "Part");
    // rfind with position 0 is a prefix test: the second object's name must start with "Part" yet
    // differ from it.
    EXPECT_EQ(std::string(objects[1]->name()).rfind("Part", 0), 0u);
    EXPECT_EQ(partMaterialName(objects[0]), "Red");
    // Names longer than 255 characters are cut only where the scene's member names end.
    EXPECT_EQ(partMaterialName(objects[1]).substr(0, 200), longName.substr(0, 200));
    auto* red = dynamic_cast<MaterialX*>(scene.findMaterial("Red"));
    ASSERT_NE(red, nullptr);
    EXPECT_FLOAT_EQ(red->baseColor().r, 1.0f);
    EXPECT_TRUE(notes.contains("3DS Import: face material entries naming a face the mesh does not hold: 1"));
}

TEST(Model3ds, MeshWithoutGroupsTakesTheFirstMaterialAndFileMaterialsYieldToTheScene) {
    SceneX scene;
    auto* existing = new MaterialX(&scene, "Gold");
    existing->setBaseColor(1, 0.8f, 0, 1);
    // Falling back on the first entry counts as using it, so the file's material is made even
    // though no face group names it.
    const auto objects =
        importBytes(scene, file3ds(material("Gold", 0, 0, 255) + namedMesh("Plain", kQuad + faces({{0, 1, 2}}))));
    ASSERT_EQ(objects.size(), 1u);
    // The file's "Gold" is made under a unique name; the object takes the material that had the name first.
    EXPECT_EQ(partMaterialName(objects[0]), "Gold");
    EXPECT_NE(scene.findMaterial("Gold.1"), nullptr);
}

TEST(Model3ds, FirstTexCoordListIsKeptAndWrapped) {
    // The second list holds only 0.1, so if it replaced the first, neither pair looked for below
    // would be found. The first point wraps from (1.25, -0.25) to (0.25, 0.75), the second from
    // (1e11, 0.5) to (0, 0.5).
    const std::string bytes = file3ds(
        namedMesh("Tex", kQuad + texCoords({{1.25f, -0.25f}, {1e11f, 0.5f}, {0, 0}, {1, 1}}) +
                             texCoords({{0.1f, 0.1f}, {0.1f, 0.1f}, {0.1f, 0.1f}, {0.1f, 0.1f}}) + faces({{0, 1, 2}})));
    SceneX scene;
    const auto objects = importBytes(scene, bytes);
    ASSERT_EQ(objects.size(), 1u);
    PackedObjDB* mesh = objects[0]->evaluateGeometry(1, nullptr);
    ASSERT_GT(mesh->texCoordCount(), 0);
    std::vector<std::pair<float, float>> seen;
    for (int i = 0; i < mesh->vertexCount(); ++i) seen.emplace_back(mesh->vertex(i).u, mesh->vertex(i).v);
    EXPECT_NE(std::find(seen.begin(), seen.end(), std::make_pair(0.25f, 0.75f)), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), std::make_pair(0.0f, 0.5f)), seen.end());
}

// The material table grows past the 20,000 entries a fixed table would hold.
TEST(Model3ds, MaterialTableGrows) {
    std::string editor;
    for (int i = 0; i <= 20000; ++i) editor += chunk(0xAFFF, chunk(0xA000, cstr("M" + std::to_string(i))));
    editor += namedMesh("Last", kQuad + faces({{0, 1, 2}}, faceMaterial("M20000", {0})));
    const std::string bytes = file3ds(editor);
    // Reads the chunks without a scene, so the table itself can be inspected. A face's group is an
    // index into materialNames: with 20,001 entries from M0 on, M20000 has index 20000.
    File3DS file(nullptr, nullptr);
    ASSERT_TRUE(file.read(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_EQ(file.materialNames.size(), 20001u);
    ASSERT_EQ(file.records.size(), 1u);
    EXPECT_EQ(file.records[0].mesh.faces[0].group, 20000);
}

struct DamageCase {
    const char* what;
    std::string bytes;
    size_t objects;
    int faces;
    // Null means the import must leave no note at all. The face count is compared for the first
    // object, and only when objects are expected.
    const char* note;
};

TEST(Model3ds, DamagedFilesReadWhatTheyHoldAndSaySoOnce) {
    std::string deep = chunk(0x3D3D, namedMesh("Deep", kQuad + faces({{0, 1, 2}})));
    // Wraps the mesh far past the 32-level limit. The reader stops once at the limit rather than
    // at each level below it, hence a single note and no object.
    for (int i = 0; i < 5000; ++i) deep = chunk(0x3D3D, deep);
    std::string shortPoints = points({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    // Changes the low byte of the count and leaves the chunk length as it was, so the chunk ends
    // after the third point. The high byte is already 0, which makes the count exactly 200.
    shortPoints[6] = char(200); // 200 points declared, 3 present
    std::string longChild = namedMesh("Long", kQuad + faces({{0, 1, 2}}));
    // Bytes 2 to 5 are the length, low byte first, so it becomes 0x00FFFFFF. The reader cuts it
    // back to the parent's end, and the mesh inside is still read whole.
    longChild[2] = char(0xFF), longChild[3] = char(0xFF), longChild[4] = char(0xFF); // runs past its parent
    // Numbers that aren't finite become 0 without losing the face: (NaN, 1, 0) and (1, infinity,
    // 0) turn into (0, 1, 0) and (1, 0, 0), still a proper triangle with the origin. Bad corners
    // do cost their face, so of three faces naming corners up to 2, 9 and 70 on four points one
    // remains.
    const DamageCase cases[] = {
        {"corner beyond the points", file3ds(namedMesh("Bad", kQuad + faces({{0, 1, 2}, {0, 9, 2}, {0, 2, 70}}))), 1, 1,
         "3DS Import: faces left out for naming a point or texture coordinate their mesh does not hold: 2"},
        {"corner beyond the texture coordinates",
         file3ds(namedMesh("Tex", kQuad + texCoords({{0, 0}, {1, 0}}) + faces({{0, 1, 0}, {0, 1, 2}}))), 1, 1,
         "3DS Import: faces left out for naming a point or texture coordinate their mesh does not hold: 1"},
        {"count beyond the chunk", file3ds(namedMesh("Short", shortPoints + faces({{0, 1, 2}}))), 1, 1,
         "3DS Import: lists holding fewer entries than they count (the entries present were read): 1"},
        {"child beyond its parent", file3ds(longChild), 1, 1,
         "3DS Import: chunks cut short where they ran past the chunk or file that holds them: 1"},
        {"nesting too deep", chunk(0x4D4D, deep), 0, 0,
         "3DS Import: chunks passed over for nesting deeper than 32 levels: 1"},
        {"point not finite",
         file3ds(namedMesh("NaN", points({{0, 0, 0}, {NAN, 1, 0}, {1, INFINITY, 0}}) + faces({{0, 1, 2}}))), 1, 1,
         "3DS Import: numbers read as 0 for not being finite: 2"},
        {"not a 3DS file", "GIF89a and more bytes", 0, 0, nullptr},
        {"header only", u16(0x4D4D) + u32(0x7FFFFFFF), 0, 0,
         "3DS Import: chunks cut short where they ran past the chunk or file that holds them: 1"},
    };
    for (const DamageCase& c : cases) {
        SceneX scene;
        ExchangeNotes notes;
        const auto objects = importBytes(scene, c.bytes, &notes);
        // ASSERT because objects[0] is used next. A wrong count ends the whole test, so the cases
        // after it don't run.
        ASSERT_EQ(objects.size(), c.objects) << c.what;
        if (c.objects) {
            EXPECT_EQ(objects[0]->evaluateGeometry(1, nullptr)->polygonCount(), c.faces) << c.what;
        }
        if (c.note) {
            // Faults of one kind share a note that ends in their number, so two bad faces still
            // make a total of 1.
            EXPECT_EQ(notes.total(), 1) << c.what << ": " << (notes.keptCount() ? notes.kept(0) : "");
            EXPECT_TRUE(notes.contains(c.note)) << c.what << ": " << (notes.keptCount() ? notes.kept(0) : "");
        } else {
            EXPECT_EQ(notes.total(), 0) << c.what;
        }
    }
}

// The alert handler captures nothing, so it passes its message to the test through this variable.
std::string lastAlert;

TEST(Model3ds, TooManyTrianglesAfterSplittingAlertsAndKeepsTheOldFile) {
    installUserAlert([](const char* message) { lastAlert = message; });
    SceneX scene;
    // 33,000 quads pass a count of the polygons asked for, but make 66,000 triangles.
    std::vector<TestPolygon> quads(33000, TestPolygon{{0, 1, 2, 3}, 0});
    ObjectP* object = makeMeshObject(scene, "Big", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, quads);
    ExchangeTempFile file(".3ds");
    file.write("old");
    DynArray<Object*> list;
    list.append(object);
    lastAlert.clear();
    ExchangeNotes notes;
    // The result is 0 although nothing was written; the refusal shows in the alert and in the
    // untouched old content.
    EXPECT_EQ(export3DS(file.path(), list, false, 1, &notes), 0);
    EXPECT_EQ(lastAlert, kExport3DSTooLarge);
    EXPECT_EQ(notes.total(), 0);
    EXPECT_EQ(file.contents(), "old");
    // Reached even when a check above fails, since they are all EXPECT, so the handler doesn't
    // stay in place for later tests.
    installUserAlert(nullptr);
}

TEST(Model3ds, UnwritableTargetFailsWithoutAFile) {
    SceneX scene;
    ObjectP* object = makeMeshObject(scene, "Tri", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{{0, 1, 2}, 0}});
    DynArray<Object*> list;
    list.append(object);
    // A file that can't be opened gives -1, unlike the size refusal above, which alerts and
    // returns 0.
    EXPECT_EQ(export3DS("/nonexistent-folder/out.3ds", list, false, 1), -1);
}

// Material entries that no face uses make no material: a file of many empty entries costs what its faces show.
// A file of many one-face meshes asks for more objects than its size may take and is refused before any is made.
TEST(Model3ds, MaterialsAndObjectsInProportionToTheFile) {
    std::string entries;
    for (int i = 0; i < 2000; ++i) entries += chunk(0xAFFF, chunk(0xA000, cstr("M" + std::to_string(i))));
    SceneX scene;
    // Taken beforehand so that materials a new scene may already hold don't count. Of the 2,000
    // entries only M1999 is used by a face, so the difference must be 1.
    const int before = scene.materialCount();
    const std::vector<Object*> objects = importBytes(
        scene, file3ds(entries + namedMesh("Mesh", kQuad + faces({{0, 1, 2}}, faceMaterial("M1999", {0})))));
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(partMaterialName(objects[0]), "M1999");
    EXPECT_EQ(scene.materialCount() - before, 1);

    std::string meshes;
    // Each mesh takes under 90 bytes, so the whole file is about 35 KB for 400 objects.
    for (int i = 0; i < 400; ++i) meshes += namedMesh("M" + std::to_string(i), kQuad + faces({{0, 1, 2}}));
    ExchangeTempFile file(".3ds");
    file.write(file3ds(meshes));
    SceneX crowded;
    DynArray<Object*> list;
    ExchangeNotes notes;
    EXPECT_EQ(import3DS(file.path(), crowded.root(), list, nullptr, &notes), -1);
    EXPECT_EQ(list.count(), 0);
    // Together with the empty list this shows that the refusal comes before anything is built,
    // with no partial import left in the scene.
    EXPECT_EQ(crowded.objectCount(), 0);
    ASSERT_EQ(notes.total(), 1);
    EXPECT_NE(notes.kept(0).find("asks for 400 objects and 0 materials"), std::string::npos) << notes.kept(0);
}

} // namespace
