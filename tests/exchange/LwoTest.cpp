// The LightWave object writer and reader: the element types, the layout's edge cases on exported and hand-made
// files, damaged and hostile files, and round trips of extruded objects.
#include "ExchangeTestSupport.h"
#include "ExtrudedFixture.h"
#include "IffBytes.h"
#include "exchange/ByteCursor.h"
#include "exchange/ExchangeNotes.h"
#include "exchange/ExportBytes.h"
#include "exchange/LwoElements.h"
#include "exchange/LwoExport.h"
#include "exchange/LwoImport.h"
#include "scene/MaterialStack.h"
#include "shading/MaterialX.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string lwoString(const std::string& text) {
    // A string ends with one or two NUL bytes, whichever makes its length even: "Ab" takes two,
    // "Abc" one and the empty string two.
    return text + std::string(text.size() % 2 == 0 ? 2 : 1, '\0');
}
std::string points(const std::vector<Vector3>& list) {
    std::string out;
    // The points go into the file as they are given, without the change of sign in z that the
    // writer makes.
    for (const Vector3& p : list) out += f32be(float(p.x)) + f32be(float(p.y)) + f32be(float(p.z));
    return chunk("PNTS", out);
}
std::string layer(const std::string& name) {
    // Two 16-bit numbers and three floats come before the name, which therefore starts at offset
    // 16.
    return chunk("LAYR", be16(0) + be16(0) + f32be(0) + f32be(0) + f32be(0) + lwoString(name));
}
// The chunk starts with the type of its polygons, then each face is its number of corners and the
// corners. Plain 16-bit corners are a valid index below 0xFF00, which is enough for these small
// meshes.
std::string faces(const std::vector<std::vector<uint16_t>>& list) {
    std::string out = "FACE";
    for (const auto& face : list) {
        out += be16(uint16_t(face.size()));
        for (uint16_t c : face) out += be16(c);
    }
    return chunk("POLS", out);
}
// The same layout serves the tags of LWO2 and, under the identifier SRFS, the surface names of
// LWOB.
std::string tagList(const std::vector<std::string>& names, const char* id = "TAGS") {
    std::string out;
    for (const std::string& name : names) out += lwoString(name);
    return chunk(id, out);
}
const std::vector<Vector3> kSquare = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};

std::string exportBytes(std::vector<Object*> objects, float angle = 40, bool bake = false) {
    ExchangeTempFile file(".lwo");
    DynArray<Object*> list;
    for (Object* o : objects) list.append(o);
    EXPECT_EQ(exportLWO(file.path(), list, angle, bake, 1), 0);
    // The writer empties the list after a success as well, so a caller that needs the objects
    // again has to keep its own copy.
    EXPECT_EQ(list.count(), 0);
    return file.contents();
}

// Expects success, so the tests of refused files call importLWO directly. Notes are collected when
// the caller passes a place for them.
std::vector<Object*> importBytes(SceneX& scene, const std::string& bytes, ExchangeNotes* notes = nullptr) {
    ExchangeTempFile file(".lwo");
    file.write(bytes);
    DynArray<Object*> list;
    EXPECT_EQ(importLWO(file.path(), scene.root(), list, nullptr, notes), 0);
    return std::vector<Object*>(list.begin(), list.end());
}

std::string partMaterialName(Object* object) {
    MaterialStack* stack = object->ensureMaterialStack(0, true);
    // An empty answer means that the object has no material, which some tests below expect.
    SceneMaterial* material = stack ? stack->firstMaterial() : nullptr;
    return material ? material->name() : "";
}

TEST(LwoElements, IndicesAndStringsAsWrittenAndRead) {
    // Indices below 0xFF00 take two bytes. From there on the index takes four, and its first byte
    // 0xFF tells the reader so: 70000 is 0x11170 and is written FF 01 11 70.
    struct Case {
        uint32_t value;
        std::string bytes;
    } indices[] = {{0, std::string(2, '\0')},
                   {0xFEFF, "\xFE\xFF"},
                   {0xFF00, std::string("\xFF\x00\xFF\x00", 4)},
                   {70000, std::string("\xFF\x01\x11\x70", 4)}};
    for (const Case& c : indices) {
        ExportBytes out;
        writeLwoIndex(out, c.value);
        EXPECT_EQ(out.bytes(), c.bytes) << c.value;
        ByteCursor in(reinterpret_cast<const uint8_t*>(c.bytes.data()),
                      reinterpret_cast<const uint8_t*>(c.bytes.data() + c.bytes.size()));
        uint32_t back = 0;
        EXPECT_TRUE(readLwoIndex(in, back));
        EXPECT_EQ(back, c.value);
        // The cursor ends exactly where the bytes do, so this shows that the reader took the whole
        // element and nothing is left for the next one.
        EXPECT_TRUE(in.atEnd());
    }
    // The length of 300 shows that the string has no limit of one byte's range.
    const std::string longName(300, 'n');
    for (const std::string& text : {std::string("Ab"), std::string("Abc"), std::string(""), longName}) {
        ExportBytes out;
        writeLwoString(out, text);
        EXPECT_EQ(out.bytes(), lwoString(text));
        // The element after the string must start at an even offset.
        EXPECT_EQ(out.size() % 2, 0u);
        const std::string& bytes = out.bytes();
        ByteCursor in(reinterpret_cast<const uint8_t*>(bytes.data()),
                      reinterpret_cast<const uint8_t*>(bytes.data() + bytes.size()));
        std::string back;
        EXPECT_TRUE(readLwoString(in, back));
        EXPECT_EQ(back, text);
        EXPECT_TRUE(in.atEnd());
    }
    // A string the chunk cuts before its NUL ends with the chunk; an index cut short is not read.
    const uint8_t cut[] = {'a', 'b', 'c', 0xFF, 0x01};
    ByteCursor in(cut, cut + 3);
    std::string text;
    EXPECT_TRUE(readLwoString(in, text));
    EXPECT_EQ(text, "abc");
    // FF announces an index of four bytes, but two are there. The read fails and leaves the value
    // as it was.
    ByteCursor index(cut + 3, cut + 5);
    uint32_t value = 7;
    EXPECT_FALSE(readLwoIndex(index, value));
    EXPECT_EQ(value, 7u);
}

TEST(LwoExport, PointsFacesAndLayerNamesAsTheFormatWants) {
    // The pad follows from the layer name's length: "Ab-Section 1" has 12 characters and takes two
    // NULs, "Abc-Section 3" has 13 and takes one. Sections are counted from 1, so part 2 is
    // Section 3, and part -1 takes the fixed name.
    struct Case {
        const char* object;
        int part;
        const char* layerName;
        size_t pad;
    } cases[] = {{"Ab", 0, "Ab-Section 1", 2}, {"Abc", 2, "Abc-Section 3", 1}, {"Loose", -1, "Vell Export", 1}};
    for (const Case& c : cases) {
        SceneX scene;
        ObjectP* object =
            makeMeshObject(scene, c.object, {{1, 2, 3}, {4, 2, 3}, {1, 5, 3}}, {{{0, 1, 2}, c.part, {}, {0, 1, 2}}}, {},
                           {{0.25, 0.5, 0}, {1, 0.5, 0}, {0.25, 1, 0}});
        // The export is called without baking, so this shift by 10 must not appear in the points.
        object->transform().setTranslate(Vector3(10, 0, 0));
        const std::string bytes = exportBytes({object});
        EXPECT_EQ(bytes.substr(0, 4), "FORM");
        EXPECT_EQ(readBe32(bytes, 4), bytes.size() - 8);
        EXPECT_EQ(bytes.substr(8, 4), "LWO2");
        const auto layers = chunksOf(bytes, "LAYR");
        ASSERT_EQ(layers.size(), 1u) << c.object;
        const std::string name = c.layerName;
        // 16 bytes before the name and the two bytes FF FF after it make the 18.
        EXPECT_EQ(layers[0].second, name.size() + c.pad + 18) << name;
        EXPECT_EQ(bytes.substr(layers[0].first + 16, name.size() + c.pad + 2),
                  name + std::string(c.pad, '\0') + "\xFF\xFF");
        // (1, 2, 3) is written as (1, 2, -3), without the object's placement.
        const auto pnts = chunksOf(bytes, "PNTS");
        ASSERT_EQ(pnts[0].second, 36u);
        EXPECT_EQ(readF32be(bytes, pnts[0].first), 1.0f);
        EXPECT_EQ(readF32be(bytes, pnts[0].first + 4), 2.0f);
        EXPECT_EQ(readF32be(bytes, pnts[0].first + 8), -3.0f);
        const auto box = chunksOf(bytes, "BBOX");
        ASSERT_EQ(box[0].second, 24u);
        // The lowest corner comes first and the highest after it. Both have z = -3 because the
        // triangle lies in one plane, whose sign the writer has changed.
        const float expectedBox[6] = {1, 2, -3, 4, 5, -3};
        for (int k = 0; k < 6; ++k) EXPECT_EQ(readF32be(bytes, box[0].first + 4 * k), expectedBox[k]);
        // The triangle 0, 1, 2 turns into 2, 1, 0.
        const auto pols = chunksOf(bytes, "POLS");
        // Turning z around mirrors the mesh, so the corners are written backwards to keep the face
        // on the same side. The string's length is given because it contains NULs.
        EXPECT_EQ(bytes.substr(pols[0].first, pols[0].second), std::string("FACE\0\x03\0\x02\0\x01\0\0", 12));
        const auto ptag = chunksOf(bytes, "PTAG");
        // Polygon 0 takes tag 0.
        EXPECT_EQ(bytes.substr(ptag[0].first, ptag[0].second), std::string("SURF\0\0\0\0", 8));
        const auto vmap = chunksOf(bytes, "VMAP");
        const std::string mapName = lwoString(name + ".UVs");
        EXPECT_EQ(bytes.substr(vmap[0].first, 6 + mapName.size()), "TXUV" + be16(2) + mapName);
        // Six bytes of type and dimension and the map's name come first. An entry is a 16-bit
        // point and two floats, 10 bytes, and there are three of them.
        EXPECT_EQ(vmap[0].second, 6 + mapName.size() + 3 * 10);
        // The 2 steps over the entry's point number to its first coordinate.
        EXPECT_EQ(readF32be(bytes, vmap[0].first + 6 + mapName.size() + 2), 0.25f);

        // Read back: the points where they were, the texture coordinates kept although the map follows the faces.
        SceneX again;
        // This scene is new, so the layer's name is free and comes back unchanged.
        const auto objects = importBytes(again, bytes);
        // Without materials the file has no tags: its polygons still make an object, without a material.
        ASSERT_EQ(objects.size(), 1u);
        EXPECT_EQ(partMaterialName(objects[0]), "");
        EXPECT_STREQ(objects[0]->name(), c.layerName);
        const std::vector<Vector3> world = worldPositions(objects[0]);
        ASSERT_EQ(world.size(), 3u);
        PackedObjDB* mesh = objects[0]->evaluateGeometry(1, nullptr);
        ASSERT_EQ(mesh->texCoordCount(), 3);
        // The points come back in their places, each with its texture coordinate.
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(world[i].z, 3, 1e-6);
            const Vector3 uv = mesh->texCoord(i);
            // The points may come back in another order, so each is recognised by its place: x = 4
            // is the second corner, y = 5 the third, and what remains is the first.
            const Vector3 expected = world[i].x > 2   ? Vector3(1, 0.5, 0)
                                     : world[i].y > 3 ? Vector3(0.25, 1, 0)
                                                      : Vector3(0.25, 0.5, 0);
            EXPECT_EQ(uv.x, expected.x);
            EXPECT_EQ(uv.y, expected.y);
        }
    }
}

TEST(LwoExport, SeventyThousandPointsTakeLongIndices) {
    SceneX scene;
    std::vector<Vector3> positions;
    std::vector<TestPolygon> triangles;
    // Raising the middle point of each three gives every triangle an area. 70002 is 3 x 23334, so
    // all points are used.
    for (int i = 0; i < 70002; ++i) positions.push_back(Vector3(i, i % 3 == 1, 0));
    for (int i = 0; i + 2 < 70002; i += 3) triangles.push_back({{i, i + 1, i + 2}});
    const std::string bytes = exportBytes({makeMeshObject(scene, "Big", positions, triangles)});
    const auto pols = chunksOf(bytes, "POLS");
    // The last triangle 69999, 70000, 70001 is written 70001, 70000, 69999.
    const std::string last = bytes.substr(pols[0].first + pols[0].second - 2 - 12, 14);
    // The last face is a 16-bit count and three indices of four bytes, 14 bytes at the end of the
    // chunk.
    EXPECT_EQ(last, be16(3) + "\xFF\x01\x11\x71" + "\xFF\x01\x11\x70" + "\xFF\x01\x11\x6F");
    SceneX again;
    const auto objects = importBytes(again, bytes);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0]->evaluateGeometry(1, nullptr)->polygonCount(), 23334);
}

TEST(LwoExport, ExtrudedObjectWritesALayerPerPartWithSurfaces) {
    SceneX scene("scene");
    squareProfile(scene, "Face", 10);
    ObjectX* object = extruded(scene, "Logo", "Face");
    object->transform().setTranslate(Vector3(3, 4, 5));
    // The second part's material gets values other than the defaults, so that they can be followed
    // into the file and back.
    auto* front = dynamic_cast<MaterialX*>(scene.findMaterial("Part1"));
    front->setSpecular(50, 0.8);
    front->setBaseColor(0.5, 0.25, 1, 1);
    front->setReflectivity(0.125);
    const std::vector<Vector3> before = worldPositions(object);
    // The placement is baked into the points here, which lets the points read back be compared
    // with the world positions taken before.
    const std::string bytes = exportBytes({object}, 40, true);
    const auto layers = chunksOf(bytes, "LAYR");
    ASSERT_EQ(layers.size(), 3u);
    for (uint16_t k = 0; k < 3; ++k) {
        const std::string name = "Logo-Section " + std::to_string(k + 1);
        EXPECT_EQ(bytes.substr(layers[k].first, 2), be16(k));
        EXPECT_EQ(bytes.substr(layers[k].first + 16, name.size()), name);
        // Each layer has a texture map of its own, in the order of the layers, named after the
        // layer.
        const auto vmap = chunksOf(bytes, "VMAP");
        EXPECT_EQ(bytes.substr(vmap[k].first + 6, name.size() + 4), name + ".UVs");
    }
    const auto tags = chunksOf(bytes, "TAGS");
    // The tags are the materials' names in the order of the parts, and the numbers in the PTAG
    // chunks refer to this list.
    EXPECT_EQ(bytes.substr(tags[0].first, tags[0].second),
              lwoString("Part0") + lwoString("Part1") + lwoString("Part2"));
    const auto ptag = chunksOf(bytes, "PTAG");
    // The tag's number stands behind the four bytes of "SURF" and the 16-bit polygon number.
    EXPECT_EQ(bytes.substr(ptag[1].first + 6, 2), be16(1));
    const auto surfaces = chunksOf(bytes, "SURF");
    // PTAG chunks hold "SURF" too: the surfaces are the last three.
    ASSERT_GE(surfaces.size(), 3u);
    // The second of the last three surfaces is the one of Part1.
    const size_t surface = surfaces[surfaces.size() - 2].first;
    // The surface's name is followed by a second string, which is empty and takes two NULs.
    EXPECT_EQ(bytes.substr(surface, 8), lwoString("Part1") + std::string(2, '\0'));
    // A part of a surface has a four-byte identifier and a 16-bit length, so its value starts at
    // 6. The search begins at the surface, so that it does not find the values of the one before.
    const size_t glos = bytes.find("GLOS", surface), sman = bytes.find("SMAN", surface);
    EXPECT_EQ(readF32be(bytes, glos + 6), 0.25f);
    // The angle is stored in radians: 2.7925 is 160 degrees, for the 40 passed to the export.
    EXPECT_NEAR(readF32be(bytes, sman + 6), 2.7925, 1e-4);
    // The length of the angle's data, one float.
    EXPECT_EQ(bytes.substr(sman + 4, 2), be16(4));

    SceneX again("again");
    // Takes one of the file's surface names beforehand, to force a clash.
    new MaterialX(&again, "Part2");
    const auto objects = importBytes(again, bytes);
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_STREQ(objects[1]->name(), "Logo-Section 2");
    EXPECT_EQ(partMaterialName(objects[1]), "Part1");
    // A surface whose name the scene holds becomes a material of its own, and its layer takes that one.
    EXPECT_EQ(partMaterialName(objects[2]), "Part2.1");
    auto* read = dynamic_cast<MaterialX*>(again.findMaterial("Part1"));
    ASSERT_NE(read, nullptr);
    double sharpness = 0, brightness = 0;
    read->specular(sharpness, brightness);
    // The way through the gloss value is not exact: the 50 set above is stored as 0.25 and read as
    // 51.5.
    EXPECT_NEAR(sharpness, 51.5, 1e-4);
    EXPECT_NEAR(brightness, 0.8, 1e-6);
    EXPECT_NEAR(read->baseColor().g, 0.25, 1e-6);
    EXPECT_NEAR(read->reflectivity(), 0.125, 1e-6);
    for (Object* o : objects) {
        EXPECT_GT(o->evaluateGeometry(1, nullptr)->texCoordCount(), 0) << o->name();
        // Every point read must lie on one from before, whatever its order; the tolerance covers
        // the change to floats.
        for (const Vector3& p : worldPositions(o)) {
            bool found = false;
            for (const Vector3& q : before)
                found = found ||
                        (std::fabs(p.x - q.x) < 1e-4 && std::fabs(p.y - q.y) < 1e-4 && std::fabs(p.z - q.z) < 1e-4);
            EXPECT_TRUE(found) << o->name() << " " << p.x << " " << p.y << " " << p.z;
            if (!found) break;
        }
    }
}

TEST(LwoExport, UnwritableTargetFailsAndEmptiesTheList) {
    SceneX scene;
    ExchangeTempFile folder("");
    // A folder stands where the file should go, so the save must fail.
    ASSERT_EQ(::mkdir(folder.path(), 0700), 0);
    DynArray<Object*> list;
    list.append(makeMeshObject(scene, "Tri", kSquare, {{{0, 1, 2}}}));
    EXPECT_EQ(exportLWO(folder.path(), list, 40, false, 1), -1);
    EXPECT_EQ(list.count(), 0);
    ::rmdir(folder.path());
}

TEST(LwoImport, LwobSurfacesNumberThePolygons) {
    const std::string colr = "COLR" + be16(4) + std::string("\xFF\0\0\0", 4);
    const std::string diff = "DIFF" + be16(2) + be16(128);
    // In LWOB the polygons have no type in front, and each ends with the number of its surface.
    // These count from 1: the first triangle takes 1, Red, and the second 2, Blue.
    const std::string body = tagList({"Red", "Blue"}, "SRFS") + points(kSquare) +
                             chunk("POLS", be16(3) + be16(0) + be16(1) + be16(2) + be16(1) + be16(3) + be16(0) +
                                               be16(2) + be16(3) + be16(2)) +
                             chunk("SURF", lwoString("Red") + colr + diff) + chunk("SURF", lwoString("Blue"));
    SceneX scene;
    ExchangeNotes notes;
    const auto objects = importBytes(scene, form("LWOB", body), &notes);
    EXPECT_EQ(notes.total(), 0);
    // One mesh with two surfaces becomes two objects, in the order of the surfaces.
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_STREQ(objects[0]->name(), "Object 1");
    EXPECT_EQ(partMaterialName(objects[0]), "Red");
    EXPECT_EQ(partMaterialName(objects[1]), "Blue");
    auto* red = dynamic_cast<MaterialX*>(scene.findMaterial("Red"));
    // The base colour is the colour times the diffuse value: 255 / 255 times 128 / 256 is 0.5.
    EXPECT_NEAR(red->baseColor().r, 0.5, 1e-6);
    // A surface without a colour keeps the colour a new material has.
    MaterialX fresh(&scene, "Fresh");
    auto* blue = dynamic_cast<MaterialX*>(scene.findMaterial("Blue"));
    EXPECT_EQ(blue->baseColor().r, fresh.baseColor().r);
    EXPECT_EQ(blue->baseColor().b, fresh.baseColor().b);
}

TEST(LwoImport, TextureMapThatSkipsAPointGivesItZero) {
    std::string map = "TXUV" + be16(2) + lwoString("uv");
    // Points 0, 1 and 2 get a coordinate and point 3 is left out, although the face uses it.
    for (uint16_t point : {0, 1, 2}) map += be16(point) + f32be(0.5f) + f32be(0.75f);
    SceneX scene;
    const auto objects = importBytes(scene, form("LWO2", tagList({"S"}) + layer("L") + points(kSquare) +
                                                             chunk("VMAP", map) + faces({{0, 1, 2, 3}})));
    ASSERT_EQ(objects.size(), 1u);
    PackedObjDB* mesh = objects[0]->evaluateGeometry(1, nullptr);
    // The mesh still has a coordinate for all four points, so an index into the points is valid
    // for the coordinates too.
    ASSERT_EQ(mesh->texCoordCount(), 4);
    int zeros = 0, halves = 0;
    // The order of the points is not taken for granted, so the zero coordinates and the others are
    // counted.
    for (int i = 0; i < 4; ++i) (mesh->texCoord(i).x == 0 && mesh->texCoord(i).y == 0 ? zeros : halves) += 1;
    EXPECT_EQ(zeros, 1);
    EXPECT_EQ(halves, 3);
}

// Files that name what they do not hold: the reader keeps what is sound, leaves one note per kind and never
// takes memory for what a count or index only claims.
TEST(LwoImport, DamagedFilesKeepWhatIsSound) {
    const std::string base = tagList({"S", "T"}) + layer("L") + points(kSquare);
    // A polygon with a bad corner is dropped and its neighbour kept. A bad tag entry is ignored
    // and its polygon stays. A chunk that claims too much is read as far as the file goes. A point
    // that is not finite does not cost the polygon that uses it.
    struct Case {
        const char* what;
        std::string body;
        size_t objects;
        int polygons;
        const char* note;
    } cases[] = {
        {"map entry naming point 2^24 - 1",
         base + chunk("VMAP", "TXUV" + be16(2) + lwoString("uv") + "\xFF\xFF\xFF\xFF" + f32be(1) + f32be(1)) +
             faces({{0, 1, 2}}),
         1, 1, "texture map entries"},
        {"corner out of range", base + faces({{0, 1, 9}, {0, 2, 3}}), 1, 1, "polygons name a point"},
        {"polygon tag beyond the polygons", base + faces({{0, 1, 2}}) + chunk("PTAG", "SURF" + be16(5) + be16(1)), 1, 1,
         "name a polygon"},
        {"tag beyond the tags", base + faces({{0, 1, 2}}) + chunk("PTAG", "SURF" + be16(0) + be16(40)), 1, 1,
         "name a tag"},
        {"chunk longer than the file",
         base + "POLS" + be32(0x7FFFFFF0) + "FACE" + be16(3) + be16(0) + be16(1) + be16(2), 1, 1,
         "end beyond the file"},
        {"points not finite",
         tagList({"S"}) + layer("L") + points({{NAN, 0, 0}, {1, 0, 0}, {0, 1, 0}}) + faces({{0, 1, 2}}), 1, 1,
         "not finite"},
    };
    for (const Case& c : cases) {
        SceneX scene;
        ExchangeNotes notes;
        const auto objects = importBytes(scene, form("LWO2", c.body), &notes);
        ASSERT_EQ(objects.size(), c.objects) << c.what;
        EXPECT_EQ(objects[0]->evaluateGeometry(1, nullptr)->polygonCount(), c.polygons) << c.what;
        // Each damage leaves exactly one note, so the first kept note is the one to look into.
        ASSERT_EQ(notes.total(), 1) << c.what;
        EXPECT_NE(notes.kept(0).find(c.note), std::string::npos) << c.what << ": " << notes.kept(0);
        if (std::string(c.what).rfind("map", 0) == 0) {
            // The entry's index of 2^24 - 1 must not set the size of the coordinate list, which
            // follows the three points that the face uses.
            EXPECT_EQ(objects[0]->evaluateGeometry(1, nullptr)->texCoordCount(), 3) << "one per point used";
        }
    }
    // LWOB surface numbers 0 and beyond the surfaces drop their polygons.
    SceneX scene;
    ExchangeNotes notes;
    // Three triangles with the surface numbers 0, 2 and 1, while the file has one surface. The
    // numbers count from 1, so the last triangle stays and the other two share a note.
    const std::string lwob =
        tagList({"Red"}, "SRFS") + points(kSquare) +
        chunk("POLS", be16(3) + be16(0) + be16(1) + be16(2) + be16(0) + be16(3) + be16(0) + be16(2) + be16(3) +
                          be16(2) + be16(3) + be16(0) + be16(1) + be16(3) + be16(1));
    const auto objects = importBytes(scene, form("LWOB", lwob), &notes);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0]->evaluateGeometry(1, nullptr)->polygonCount(), 1);
    EXPECT_EQ(notes.total(), 1);
}

TEST(LwoImport, LongNamesAndManyTagsAreKeptWhole) {
    const std::string longName(120, 'x');
    std::vector<std::string> names;
    for (int i = 0; i < 20005; ++i) names.push_back("tag" + std::to_string(i));
    // The long name comes after the 20005 others and so has the number 20005, which polygon 0
    // takes below. A limit on the number of tags or on their length would lose the material.
    names.push_back(longName);
    std::string tags = "SURF";
    tags += be16(0) + be16(20005);
    SceneX scene;
    const auto objects =
        importBytes(scene, form("LWO2", tagList(names) + layer(longName + "L") + points(kSquare) + faces({{0, 1, 2}}) +
                                            chunk("PTAG", tags) + chunk("SURF", lwoString(longName) + lwoString(""))));
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0]->name(), longName + "L");
    EXPECT_EQ(partMaterialName(objects[0]), longName);
}

TEST(LwoImport, WhatIsNoLightWaveFileIsRefused) {
    // An empty file, a form cut after its identifier, a later version, another kind of form, and a
    // container that is no form although it holds the right letters.
    const std::string cases[] = {"", "FORM", form("LWO3", layer("L")), form("ILBM", ""), "RIFF" + be32(4) + "LWO2"};
    for (const std::string& bytes : cases) {
        ExchangeTempFile file(".lwo");
        file.write(bytes);
        SceneX scene;
        DynArray<Object*> list;
        ExchangeNotes notes;
        // A refusal gives -1 with one note and leaves the list empty, which differs from a damaged
        // file that is still read.
        EXPECT_EQ(importLWO(file.path(), scene.root(), list, nullptr, &notes), -1) << bytes;
        EXPECT_EQ(list.count(), 0);
        ASSERT_EQ(notes.total(), 1);
        // A later LightWave version is named, so the user knows what to save the file as.
        const bool later = bytes.find("LWO3") != std::string::npos;
        EXPECT_EQ(notes.kept(0).find("is a LWO3 file; only LWO2 and LWOB files are read") != std::string::npos, later)
            << notes.kept(0);
    }
    SceneX scene;
    DynArray<Object*> list;
    // The notes are optional: a file that is not there answers -1 without them.
    EXPECT_EQ(importLWO("/nonexistent/file.lwo", scene.root(), list), -1);
}

// Only the surfaces that faces use become materials; a file of many layers of one polygon each asks for more
// objects than its size may take and is refused before any is made.
TEST(LwoImport, MaterialsAndObjectsInProportionToTheFile) {
    std::string surfaces;
    std::vector<std::string> names;
    for (int i = 0; i < 200; ++i) {
        names.push_back("Surface" + std::to_string(i));
        surfaces += chunk("SURF", lwoString(names.back()) + lwoString(""));
    }
    SceneX scene;
    // Counted before the import, so that the check does not depend on what a new scene already
    // holds.
    const int before = scene.materialCount();
    // Polygon 0 takes tag 7, which makes Surface7 the one material out of 200 that is used.
    const std::string tags = "SURF" + be16(0) + be16(7);
    const std::vector<Object*> objects =
        importBytes(scene, form("LWO2", tagList(names) + layer("L") + points(kSquare) + faces({{0, 1, 2}}) +
                                            chunk("PTAG", tags) + surfaces));
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(partMaterialName(objects[0]), "Surface7");
    EXPECT_EQ(scene.materialCount() - before, 1);

    std::string layers;
    // Every layer would become an object, however few bytes it takes in the file.
    for (int i = 0; i < 400; ++i) layers += layer("L" + std::to_string(i)) + points(kSquare) + faces({{0, 1, 2}});
    ExchangeTempFile file(".lwo");
    file.write(form("LWO2", tagList({"A"}) + layers));
    SceneX crowded;
    DynArray<Object*> list;
    ExchangeNotes notes;
    EXPECT_EQ(importLWO(file.path(), crowded.root(), list, nullptr, &notes), -1);
    EXPECT_EQ(list.count(), 0);
    // Nothing may have been added to the scene before the refusal.
    EXPECT_EQ(crowded.objectCount(), 0);
    ASSERT_EQ(notes.total(), 1);
    // No polygon has a surface here, so the request names 400 objects and no materials.
    EXPECT_NE(notes.kept(0).find("asks for 400 objects and 0 materials"), std::string::npos) << notes.kept(0);
}

} // namespace

// Two quadrilaterals folded at a right angle along a shared edge, as one layer with a surface and one without:
// the mesh each object keeps is the one it draws, bit for bit, shaded at the fold (the fold's two points split,
// each face's normals its own plane's) and with its texture coordinates flagged as the scene's meshes are.
TEST(LwoImport, KeptMeshIsTheDrawnMeshShadedAtItsFolds) {
    // The first quadrilateral lies in the plane z = 0 and the second in x = 1; points 1 and 2 are
    // the edge they share.
    const std::vector<Vector3> folded = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {1, 0, 1}, {1, 1, 1}};
    const std::vector<std::vector<uint16_t>> quads = {{0, 1, 2, 3}, {1, 4, 5, 2}};
    std::string withSurface = "SURF";
    // Both polygons take tag 0. The PTAG chunk stands before the second layer and so belongs to
    // the first; the second layer has none and gets no surface.
    for (uint16_t polygon : {0, 1}) withSurface += be16(polygon) + be16(0);
    const std::string body = tagList({"Paint"}) + layer("Painted") + points(folded) + faces(quads) +
                             chunk("PTAG", withSurface) + layer("Bare") + points(folded) + faces(quads) +
                             chunk("SURF", lwoString("Paint") + lwoString(""));
    SceneX scene;
    const auto objects = importBytes(scene, form("LWO2", body));
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(partMaterialName(objects[0]), "Paint");
    for (Object* object : objects) {
        SCOPED_TRACE(object->name());
        PackedObjDB& kept = static_cast<ObjectP*>(object)->storedMesh();
        // Both variants are compared with the stored mesh, so neither may be built anew with other
        // points, corners or flags.
        for (int variant : {0, 1}) {
            const PackedObjDB* drawn = object->evaluateGeometry(variant, nullptr);
            ASSERT_NE(drawn, nullptr);
            // Checked before the loop below, which uses one count to index both meshes.
            ASSERT_EQ(drawn->vertexCount(), kept.vertexCount());
            for (int i = 0; i < kept.vertexCount(); ++i) EXPECT_TRUE(drawn->vertex(i).equals(kept.vertex(i)));
            ASSERT_EQ(drawn->indices.count(), kept.indices.count());
            for (int i = 0; i < kept.indices.count(); ++i) EXPECT_EQ(drawn->indices[i], kept.indices[i]);
            EXPECT_EQ(drawn->flags, kept.flags);
        }
        EXPECT_EQ(kept.flags, PackedObjDB::kHasTexCoords | PackedObjDB::kHasNormals);
        // Four triangles over six points, the two on the fold taken once by each face.
        EXPECT_EQ(kept.polygons.count(), 4);
        // The four points off the fold are kept once and the two on it twice: 4 + 2 x 2 = 8.
        EXPECT_EQ(kept.vertexCount(), 8);
        for (int p = 0; p < kept.polygons.count(); ++p) {
            const PackedPolygon& polygon = kept.polygons[p];
            // Every corner's normal is held against the plane of its own triangle.
            const Vector3 plane = kept.polygonPlane(p).normal();
            for (int c = 0; c < polygon.vertexCount; ++c) {
                const PackedVertex& v = kept.vertex(kept.indices[polygon.firstIndex + c]);
                // Parallel unit vectors give 1, and the absolute value allows for either
                // direction. Normals averaged over the fold would stand at 45 degrees to both
                // planes and give about 0.707.
                EXPECT_NEAR(std::fabs(v.nx * plane.x + v.ny * plane.y + v.nz * plane.z), 1.0, 1e-6);
            }
        }
    }
}
