// The Cinema 4D release 5 writer and reader: the layout's edge cases on written files, the preview picture as
// djpeg decodes it, damaged documents, and round trips (no outside reader knows the format).
#include "ExchangeTestSupport.h"
#include "ExtrudedFixture.h"
#include "IffBytes.h"
#include "exchange/C4DExport.h"
#include "exchange/C4DImport.h"
#include "exchange/C4DPreview.h"
#include "exchange/ExchangeNotes.h"
#include "scene/MaterialStack.h"
#include "shading/MaterialX.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Checks the Cinema 4D writer and reader against each other and against bytes built by hand.
// Writer tests put meshes or extruded objects through exportBytes, look chunks up with c4dChunks,
// and may read the bytes back into a second scene with importBytes. Reader tests assemble a
// document from header, sub and the chunk builders, so that a count, a corner or a material number
// can be wrong on purpose. exportBytes also requires that the exporter has emptied its list;
// importBytes expects success, so tests of a refused import call importC4D directly.
std::string exportBytes(std::vector<Object*> objects, int expected = 0) {
    ExchangeTempFile file(".c4d");
    DynArray<Object*> list;
    for (Object* o : objects) list.append(o);
    EXPECT_EQ(exportC4D(file.path(), list, 40, 1), expected);
    EXPECT_EQ(list.count(), 0);
    return file.contents();
}

// Suits documents that must load, including damaged ones that load with notes.
std::vector<Object*> importBytes(SceneX& scene, const std::string& bytes, ExchangeNotes* notes = nullptr) {
    ExchangeTempFile file(".c4d");
    file.write(bytes);
    DynArray<Object*> list;
    EXPECT_EQ(importC4D(file.path(), scene.root(), list, notes), 0);
    return std::vector<Object*>(list.begin(), list.end());
}

// An empty result stands for no stack as well as for no material, so a case table can write "" for
// a part that must end up without one.
std::string partMaterialName(Object* object) {
    MaterialStack* stack = object->ensureMaterialStack(0, true);
    SceneMaterial* material = stack ? stack->firstMaterial() : nullptr;
    return material ? material->name() : "";
}

// Where each chunk of the identifier begins (its content) and its length, walking the document's chunks and the
// sub-chunks of its objects and materials.
void walkChunks(const std::string& bytes, size_t at, size_t end, uint32_t id,
                std::vector<std::pair<size_t, uint32_t>>& out) {
    // A chunk takes at least eight bytes: a 32-bit identifier and a 32-bit length, both
    // big-endian. Stopping when fewer remain keeps the two reads below inside the range.
    while (at + 8 <= end) {
        const uint32_t word = readBe32(bytes, at), length = readBe32(bytes, at + 4);
        // Identifier 0 is the end marker. It ends this level alone: behind an object's sub-chunks
        // the outer loop goes on, using the object's length.
        if (word == 0) return;
        // The recorded offset is that of the content, so the chunk's own header begins 8 bytes
        // before it.
        if (word == id) out.emplace_back(at + 8, length);
        if (word == 5020 || word == 5703) walkChunks(bytes, at + 8, at + 8 + length, id, out);
        // The length leaves out the 8-byte header: a chunk at 16 with length 132 has its content
        // at 24 and its successor at 156.
        at += 8 + length;
    }
}
// Starts at 16, behind the four words that header() writes. Matches come in file order, so an
// index of 1 means the second such chunk in the file.
std::vector<std::pair<size_t, uint32_t>> c4dChunks(const std::string& bytes, uint32_t id) {
    std::vector<std::pair<size_t, uint32_t>> out;
    walkChunks(bytes, 16, bytes.size(), id, out);
    return out;
}

// The word after MC50 stays 0 here, while the writer puts the count of the bytes behind the header
// there. The reader accepts these documents all the same.
std::string header() {
    return std::string("MC50") + be32(0) + "DOK5" + be32(5190);
}
std::string sub(uint32_t id, const std::string& content) {
    return be32(id) + be32(uint32_t(content.size())) + content;
}
// Identifier 0 and length 0. A plain literal of zero bytes would give an empty string, hence the
// constructor with a count.
std::string endMarker() {
    return std::string(8, '\0');
}
// A 16-bit byte count and then the bytes, without a closing zero: "First" takes 2 + 5 = 7 bytes.
std::string c4dText(const std::string& text) {
    return be16(uint16_t(text.size())) + text;
}
// The declared count is separate from the points so that a case can claim more than the chunk
// holds. z changes sign on its way into the file. Four points give 8 + 4 * 12 = 56 bytes of
// content.
std::string pointsChunk(const std::vector<Vector3>& points, uint32_t declared) {
    std::string out = be32(declared) + be32(0);
    for (const Vector3& p : points) out += f32be(float(p.x)) + f32be(float(p.y)) + f32be(float(-p.z));
    return sub(5600, out);
}
// Corners are 16-bit, so one quad gives 8 + 8 = 16 bytes of content, the length the writer's own
// chunk has in the first test. Here too the declared count may differ from the quads given.
std::string quadChunk(const std::vector<std::vector<uint16_t>>& quads, uint32_t declared) {
    std::string out = be32(declared) + be32(0);
    for (const auto& q : quads)
        for (uint16_t c : q) out += be16(c);
    return sub(5602, out);
}
// The material number is the last word, where the first export test looks for it. The literal with
// zero bytes needs its length of 3 spelled out, or the string would stop after its first byte.
std::string textureTag(uint32_t material) {
    return sub(5616,
               std::string(8, '\0') + std::string(52, '\0') + std::string("\1\0\0", 3) + be32(2) + be32(material));
}
std::string material(const std::string& name, float r) {
    return sub(5703, sub(5704, c4dText(name) + std::string(13, '\0') + be32(0)) +
                         sub(5900, f32be(r) + f32be(0) + f32be(0) + std::string(54, '\0')) + endMarker());
}
const std::vector<Vector3> kSquare = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};

TEST(C4DExport, QuadsTrianglesAndTheHeaderWord) {
    SceneX scene;
    // The texture coordinates repeat x and y of the positions in the same order, so after the
    // round trip they can be checked against the positions without a second table.
    ObjectP* object = makeMeshObject(scene, "Mixed", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 0}},
                                     {{{0, 1, 2, 3}, 0, {}, {0, 1, 2, 3}}, {{1, 4, 2}, 0, {}, {1, 4, 2}}}, {},
                                     {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 0}});
    const std::string bytes = exportBytes({object});
    EXPECT_EQ(bytes.substr(0, 4), "MC50");
    EXPECT_EQ(readBe32(bytes, 4), bytes.size() - 16);
    EXPECT_EQ(bytes.substr(8, 4), "DOK5");
    EXPECT_EQ(readBe32(bytes, 12), 5190u);
    EXPECT_EQ(bytes.substr(bytes.size() - 8), endMarker());
    EXPECT_TRUE(c4dChunks(bytes, 5703).empty()) << "an imported-geometry object writes no material";
    const auto quads = c4dChunks(bytes, 5602), triangles = c4dChunks(bytes, 5601);
    ASSERT_EQ(quads.size(), 1u);
    ASSERT_EQ(triangles.size(), 1u);
    // Two 32-bit words and four 16-bit corners make 8 + 8 = 16 bytes; the triangle below has three
    // corners, 8 + 6 = 14.
    EXPECT_EQ(quads[0].second, 16u);
    EXPECT_EQ(readBe32(bytes, quads[0].first), 1u);
    EXPECT_EQ(triangles[0].second, 14u);
    EXPECT_EQ(readBe32(bytes, triangles[0].first), 1u);
    EXPECT_TRUE(c4dChunks(bytes, 5654).empty());
    const auto tag = c4dChunks(bytes, 5616);
    ASSERT_EQ(tag.size(), 1u);
    // Number 0 in the tag means no material, which fits the absence of material chunks. Numbers
    // that name a material begin at 1.
    EXPECT_EQ(readBe32(bytes, tag[0].first + tag[0].second - 4), 0u);
    const auto view = c4dChunks(bytes, 2000), settings = c4dChunks(bytes, 4000);
    ASSERT_EQ(view.size(), 1u);
    EXPECT_EQ(view[0].second, 132u);
    EXPECT_EQ(settings[0].second, 163u);
    // This chunk comes last: its 163 bytes and the 8-byte end marker reach the end of the file.
    // The next check puts the 132-byte chunk directly in front, with just one 8-byte header
    // between the two contents.
    EXPECT_EQ(settings[0].first + 163 + 8, bytes.size());
    EXPECT_EQ(view[0].first + 132, settings[0].first - 8);

    // Read back: the texture coordinates that follow the polygons are kept.
    SceneX again;
    const auto objects = importBytes(again, bytes);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_STREQ(objects[0]->name(), "Mixed-Section 1");
    PackedObjDB* mesh = objects[0]->evaluateGeometry(1, nullptr);
    EXPECT_EQ(mesh->polygonCount(), 2);
    EXPECT_EQ(mesh->texCoordCount(), 5);
    for (int i = 0; i < mesh->positionCount(); ++i) {
        EXPECT_EQ(mesh->texCoord(i).x, mesh->position(i).x);
        EXPECT_EQ(mesh->texCoord(i).y, mesh->position(i).y);
    }
}

TEST(C4DExport, SeventyThousandPointsTakeWideQuads) {
    SceneX scene;
    std::vector<Vector3> positions;
    std::vector<TestPolygon> quads;
    // Within a group of four, y and z run through (0, 0), (0, 1), (1, 1), (1, 0) while x keeps
    // rising, so no point repeats. The quads share no corners, and their indices pass 65535, the
    // largest a 16-bit corner can hold.
    for (int i = 0; i < 70000; ++i) positions.push_back(Vector3(i, i % 4 >= 2, i % 4 == 1 || i % 4 == 2));
    for (int i = 0; i + 3 < 70000; i += 4) quads.push_back({{i, i + 1, i + 2, i + 3}});
    const std::string bytes = exportBytes({makeMeshObject(scene, "Big", positions, quads)});
    const auto wide = c4dChunks(bytes, 5654);
    ASSERT_EQ(wide.size(), 1u);
    // 70000 / 4 = 17500 quads, each with four 32-bit corners, behind two 32-bit words.
    EXPECT_EQ(wide[0].second, 16u * 17500 + 8);
    EXPECT_TRUE(c4dChunks(bytes, 5653).empty());
    EXPECT_TRUE(c4dChunks(bytes, 5602).empty());
    SceneX again;
    const auto objects = importBytes(again, bytes);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0]->evaluateGeometry(1, nullptr)->polygonCount(), 17500);
}

TEST(C4DExport, ExtrudedObjectsShareMaterialsAndKeepTheirPlace) {
    SceneX scene("scene");
    squareProfile(scene, "Face", 10);
    ObjectX* first = extruded(scene, "Logo", "Face");
    ObjectX* second = new ObjectX(&scene, "Copy");
    second->setFaceByName("Face");
    second->setStyleByName("Style");
    second->setParentByName(scene.root()->name());
    // A shift, a pivot off the origin and a turn about three axes together make the world points
    // depend on the whole transform, so a part that gets lost shows in the comparison below.
    first->transform().setTranslate(Vector3(3, 4, 5));
    first->transform().setPivot(Vector3(5, 5, 0));
    first->transform().setRotate(Vector3(10, 20, 30));
    auto* front = dynamic_cast<MaterialX*>(scene.findMaterial("Part1"));
    front->setSpecular(50, 0.8);
    const std::vector<Vector3> before = worldPositions(first);
    const std::string bytes = exportBytes({first, second});
    const auto materials = c4dChunks(bytes, 5703);
    ASSERT_EQ(materials.size(), 3u) << "the two objects share their three materials";
    const size_t size = c4dPreviewJpegSize();
    // The preview picture is part of the length, so its size is asked for rather than written
    // down.
    EXPECT_EQ(materials[0].second, 5 + 195 + size);
    const auto specular = c4dChunks(bytes, 5908);
    // Sharpness 50 is stored as 0.75, which fits 1 - 50 / 200; the import test below reads a
    // material without this chunk as sharpness 200, which fits a stored 0. Brightness is stored as
    // it is.
    EXPECT_EQ(readF32be(bytes, specular[1].first + 66), 0.75f);
    EXPECT_EQ(readF32be(bytes, specular[1].first + 70), 0.8f);

    SceneX again("again");
    const auto objects = importBytes(again, bytes);
    ASSERT_EQ(objects.size(), 6u);
    EXPECT_EQ(partMaterialName(objects[1]), "Part1");
    auto* read = dynamic_cast<MaterialX*>(again.findMaterial("Part1"));
    double sharpness = 0, brightness = 0;
    read->specular(sharpness, brightness);
    EXPECT_NEAR(sharpness, 50, 1e-4);
    EXPECT_NEAR(brightness, 0.8, 1e-6);
    // The first section carries the world placement; the sections after it are placed by their points alone
    // (identity), as the format's later sections are.
    for (const Vector3& p : worldPositions(objects[0])) {
        // An imported object holds one section's share of the points, so they cannot be paired by
        // index and are searched for. The loop stops at the first miss to keep a wrong placement
        // from printing a line per point.
        bool found = false;
        for (const Vector3& q : before)
            found =
                found || (std::fabs(p.x - q.x) < 1e-3 && std::fabs(p.y - q.y) < 1e-3 && std::fabs(p.z - q.z) < 1e-3);
        EXPECT_TRUE(found) << p.x << " " << p.y << " " << p.z;
        if (!found) break;
    }
    EXPECT_GT(objects[0]->evaluateGeometry(1, nullptr)->texCoordCount(), 0);
}

TEST(C4DExport, PreviewIsA64By64Jpeg) {
    if (access("/usr/bin/djpeg", X_OK) != 0) GTEST_SKIP() << "djpeg not installed";
    ExchangeTempFile picture(".jpg");
    picture.write(std::string(reinterpret_cast<const char*>(c4dPreviewJpeg()), c4dPreviewJpegSize()));
    const std::string command = "/usr/bin/djpeg -pnm " + std::string(picture.path());
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char magic[3] = {};
    int width = 0, height = 0;
    EXPECT_EQ(std::fscanf(pipe, "%2s %d %d", magic, &width, &height), 3);
    std::string rest;
    // Reads the pixels to the end although they are not checked. Closing the pipe early could end
    // djpeg in the middle of a write, and pclose would then report a failure unrelated to the
    // picture.
    for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe)) rest += char(c);
    EXPECT_EQ(pclose(pipe), 0);
    // P6 is binary colour; a grey picture would come out as P5.
    EXPECT_STREQ(magic, "P6");
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 64);
}

TEST(C4DExport, FailuresLeaveNoFile) {
    SceneX scene;
    ExchangeTempFile kept(".c4d");
    kept.write("earlier");
    // Lines only: polygons but no face.
    PackedObjDB mesh;
    for (const Vector3& p : kSquare) mesh.addPosition(p);
    const int line[2] = {0, 1};
    // One polygon with two corners: the mesh is not empty, yet it gives the writer no triangle or
    // quad.
    mesh.addPolygon(1, 0, 2, line, 0, nullptr, 0, nullptr, -1);
    mesh.clearVertexHash();
    auto* lines = new ObjectP(&scene, "Lines", mesh);
    lines->setParentByName(scene.root()->name());
    DynArray<Object*> list;
    list.append(lines);
    // The earlier contents must survive, so the writer may not truncate the target before it knows
    // that there is a face to write.
    EXPECT_EQ(exportC4D(kept.path(), list, 40, 1), -1);
    EXPECT_EQ(kept.contents(), "earlier");
    ExchangeTempFile folder("");
    // A folder at the target path cannot be opened for writing by anyone, whereas permission bits
    // would not stop root.
    ASSERT_EQ(::mkdir(folder.path(), 0700), 0);
    list.append(makeMeshObject(scene, "Tri", kSquare, {{{0, 1, 2}}}));
    EXPECT_EQ(exportC4D(folder.path(), list, 40, 1), -1);
    ::rmdir(folder.path());
}

TEST(C4DImport, MaterialNumbersNamesAndDamage) {
    const std::string longName(300, 'm');
    // The order gives the numbers: "First" is material 1, the long name material 2.
    const std::string materials = material("First", 0.25f) + material(longName, 0.5f);
    // Damage costs the damaged part and one note, while the rest loads: corner 9 lies beyond four
    // points, so one quad of two remains. The huge counts also give byte sizes that do not fit 32
    // bits, such as 0x7FFFFFFF * 8, so a length check done in 32 bits could wrap round and let
    // them pass.
    struct Case {
        const char* what;
        std::string object;
        int polygons;
        std::string material;
        long notes;
    } cases[] = {
        {"material number 1", pointsChunk(kSquare, 4) + quadChunk({{0, 1, 2, 3}}, 1) + textureTag(1), 1, "First", 0},
        {"material number 2", pointsChunk(kSquare, 4) + quadChunk({{0, 1, 2, 3}}, 1) + textureTag(2), 1, longName, 0},
        {"material number beyond", pointsChunk(kSquare, 4) + quadChunk({{0, 1, 2, 3}}, 1) + textureTag(3), 1, "", 1},
        {"corner beyond the points", pointsChunk(kSquare, 4) + quadChunk({{0, 1, 2, 3}, {0, 1, 2, 9}}, 2), 1, "", 1},
        {"point count beyond the chunk", pointsChunk(kSquare, 0xFFFFFFF0) + quadChunk({{0, 1, 2, 3}}, 1), 1, "", 1},
        {"polygon count beyond the chunk", pointsChunk(kSquare, 4) + quadChunk({{0, 1, 2, 3}}, 0x7FFFFFFF), 1, "", 1},
    };
    for (const Case& c : cases) {
        SceneX scene;
        ExchangeNotes notes;
        const std::string name(280, 'o');
        const std::string head = sub(5021, be32(0) + be32(4) + f32be(0) + f32be(0) + f32be(0) + f32be(1) + f32be(0) +
                                               f32be(0) + f32be(0) + f32be(1) + f32be(0) + f32be(0) + f32be(0) +
                                               f32be(-1) + std::string(36, '\0') + c4dText(name));
        // Two end markers are needed: the inner one closes the object's sub-chunks, the outer one
        // the document.
        const std::string bytes = header() + materials + sub(5020, head + c.object + endMarker()) + endMarker();
        const auto objects = importBytes(scene, bytes, &notes);
        ASSERT_EQ(objects.size(), 1u) << c.what;
        EXPECT_EQ(std::string(objects[0]->name()), name.substr(0, 255)) << c.what;
        EXPECT_EQ(objects[0]->evaluateGeometry(1, nullptr)->polygonCount(), c.polygons) << c.what;
        EXPECT_EQ(partMaterialName(objects[0]), c.material.substr(0, 255)) << c.what;
        EXPECT_EQ(notes.total(), c.notes) << c.what << (notes.keptCount() ? notes.kept(0) : "");
        // Only the material records an object names become materials.
        auto* first = dynamic_cast<MaterialX*>(scene.findMaterial("First"));
        if (c.material != "First") {
            EXPECT_EQ(first, nullptr) << c.what;
            continue;
        }
        // A material without a specular channel: f and brightness 0.
        ASSERT_NE(first, nullptr);
        // The starting values differ from the expected ones, so a call that leaves them alone
        // fails the test.
        double sharpness = 0, brightness = 1;
        first->specular(sharpness, brightness);
        EXPECT_EQ(sharpness, 200);
        EXPECT_EQ(brightness, 0);
        EXPECT_EQ(first->baseColor().r, 0.25f);
    }
}

TEST(C4DImport, WhatIsNoRelease5DocumentIsRefused) {
    // An empty file, one cut off after its first word, one with 4999 in place of 5190, and one
    // with another first word.
    const std::string cases[] = {"", "MC50", std::string("MC50") + be32(0) + "DOK5" + be32(4999),
                                 std::string("MC40") + be32(0) + "DOK5" + be32(5190)};
    for (const std::string& bytes : cases) {
        ExchangeTempFile file(".c4d");
        file.write(bytes);
        SceneX scene;
        DynArray<Object*> list;
        EXPECT_EQ(importC4D(file.path(), scene.root(), list), -1);
        EXPECT_EQ(list.count(), 0);
    }
}

// A document of many one-triangle objects asks for more objects than its size may take (each some 22 KB): it is
// refused before any is made, with the note that says why.
TEST(C4DImport, ObjectsPastTheFilesBudgetAreRefused) {
    SceneX scene;
    std::vector<Object*> many;
    for (int i = 0; i < 600; ++i)
        many.push_back(makeMeshObject(scene, ("T" + std::to_string(i)).c_str(), kSquare, {{{0, 1, 2}}}));
    const std::string bytes = exportBytes(many);
    ExchangeTempFile file(".c4d");
    file.write(bytes);
    SceneX again;
    DynArray<Object*> list;
    ExchangeNotes notes;
    EXPECT_EQ(importC4D(file.path(), again.root(), list, &notes), -1);
    EXPECT_EQ(list.count(), 0);
    // The empty list alone would not prove this: objects could have been made in the scene and
    // left there.
    EXPECT_EQ(again.objectCount(), 0);
    ASSERT_EQ(notes.total(), 1);
    EXPECT_NE(notes.kept(0).find("asks for 600 objects"), std::string::npos) << notes.kept(0);
}

} // namespace
