// The FACT writer and reader: extended numbers against the x86-64 long double, the layout's edge cases on
// exported and hand-made files, damaged element records, and round trips (no outside program reads FACT).
#include "ExchangeTestSupport.h"
#include "ExtrudedFixture.h"
#include "IffBytes.h"
#include "exchange/CornerWeld.h"
#include "exchange/ExchangeNotes.h"
#include "exchange/FactExport.h"
#include "exchange/FactImport.h"
#include "exchange/FactNumbers.h"
#include "geometry/UniqueSet.h"
#include "scene/MaterialStack.h"
#include "shading/MaterialX.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Bytes = std::array<uint8_t, kFactExtendedSize>;

// GCC's long double on x86-64, its ten bytes put in the file's order.
Bytes longDoubleBytes(double value) {
    // A long double holds every double exactly, so this step loses nothing.
    const long double wide = value;
    uint8_t raw[sizeof(long double)] = {};
    // The value takes ten bytes of the sixteen; the rest is padding with no defined content and is
    // not copied.
    std::memcpy(raw, &wide, 10);
    Bytes out{};
    // Bytes 0 to 7 are the mantissa, lowest byte first. Bytes 8 and 9 stay zero, and the sign and
    // exponent go to bytes 10 and 11. For 1.0 the mantissa's top byte is 0x80 and the exponent
    // 0x3FFF is stored as FF 3F.
    for (int i = 0; i < 8; ++i) out[i] = raw[i];
    out[10] = raw[8];
    out[11] = raw[9];
    return out;
}

Bytes encoded(double value) {
    Bytes out{};
    encodeFactExtended(value, out.data());
    return out;
}

TEST(FactNumbers, ExtendedNumbersAreTheLongDoubleBytes) {
    EXPECT_EQ(encoded(1.0), (Bytes{0, 0, 0, 0, 0, 0, 0, 0x80, 0, 0, 0xFF, 0x3F}));
    EXPECT_EQ(encoded(-2.0), (Bytes{0, 0, 0, 0, 0, 0, 0, 0x80, 0, 0, 0x00, 0xC0}));
    // The smallest doubles are denormal, but in the wider exponent range of the extended form they
    // are normal numbers. The encoder therefore has to shift their mantissa until its top bit is
    // set, which DBL_TRUE_MIN and its multiples check.
    std::vector<double> values = {0.0,         -0.0,    HUGE_VAL,     -HUGE_VAL,     DBL_MAX,
                                  -DBL_MAX,    DBL_MIN, DBL_TRUE_MIN, -DBL_TRUE_MIN, 3 * DBL_TRUE_MIN,
                                  DBL_MIN / 3, 0.1,     -1e300,       1e-300};
    // A fixed seed gives the same values on every run. Random bit patterns spread over the whole
    // exponent range, which random magnitudes would not do.
    std::mt19937_64 random(57);
    for (int i = 0; i < 2000; ++i) {
        uint64_t bits = random();
        double value = 0;
        std::memcpy(&value, &bits, 8);
        // NaN is left out because its bits need not survive the conversion to long double and
        // back.
        if (!std::isnan(value)) values.push_back(value);
    }
    for (double value : values) {
        const Bytes reference = longDoubleBytes(value);
        EXPECT_EQ(encoded(value), reference) << value;
        const double back = decodeFactExtended(reference.data());
        // The bytes are compared and not the values, since == takes 0.0 and -0.0 as equal.
        EXPECT_EQ(std::memcmp(&back, &value, sizeof value), 0) << value << " read as " << back;
    }
}

TEST(FactNumbers, MatricesChangeHandednessAndColoursScaleBy255_99) {
    // Element [r][c] holds 10r + c + 1, so every element has its own value and a swap of rows and
    // columns would show.
    Matrix4 m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m.m[r][c] = 10 * r + c + 1;
    const Matrix4 out = convertFactMatrix(m);
    // The third column changes sign in rows 0, 1 and 3, and the third row in columns 0 and 1;
    // [2][2] and [2][3] keep theirs. As nothing but signs change, a second conversion gives the
    // first matrix back.
    const double expected[4][4] = {{1, 2, -3, 4}, {11, 12, -13, 14}, {-21, -22, 23, 24}, {31, 32, -33, 34}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(out.m[r][c], expected[r][c]) << r << c;
    EXPECT_TRUE(convertFactMatrix(out) == m);
    EXPECT_EQ(factColorByte(1.0), 255);
    // 0.5 times 255.99 is 127.995, which is cut to 127 and not rounded to 128.
    EXPECT_EQ(factColorByte(0.5), 127);
    EXPECT_EQ(factColorByte(0.0), 0);
}

// The bucketed weld answers what sorting every key answers, for dense positions and for scattered ones.
TEST(FactExport, CornerWeldAgreesWithTheSortedKeys) {
    std::mt19937 random(57);
    // The range of 10 allows 10 x 3 x 3 = 90 different keys for 3000 corners, so nearly all are
    // duplicates. The widest range is shifted by half and runs from -1000000000 to 999999999,
    // which brings in negative positions and leaves large gaps between them.
    const int ranges[] = {10, 1000, 2000000000};
    for (int range : ranges) {
        std::vector<UnifiedVertex> corners;
        for (int i = 0; i < 3000; ++i)
            corners.emplace_back(static_cast<int>(random() % range) - (range > 1000 ? range / 2 : 0),
                                 static_cast<int>(random() % 3) - 1, static_cast<int>(random() % 3) - 1);
        std::vector<UnifiedVertex> vertices;
        std::vector<int> map;
        weldCorners(corners, vertices, map);
        DynArray<const Comparable*> keys;
        // The keys point into the corners vector, which must not grow while the set is in use.
        for (const UnifiedVertex& c : corners) keys.append(&c);
        const UniqueSet set(keys);
        ASSERT_EQ(static_cast<int>(vertices.size()), set.uniques().count()) << range;
        for (size_t v = 0; v < vertices.size(); ++v)
            EXPECT_EQ(vertices[v].compare(*set.uniques()[static_cast<int>(v)]), 0) << range;
        // The map must agree as well as the vertices: both ways have to number the unique vertices
        // in the same order, or the exported element records would change.
        EXPECT_EQ(map, std::vector<int>(set.indexMap().begin(), set.indexMap().end())) << range;
    }
}

// Hand-made FACT files.
std::string ext(double v) {
    const Bytes b = encoded(v);
    return std::string(b.begin(), b.end());
}
// The GINF data has 858 bytes. The fixed fields take 12 + 24 + 4 = 40, the name field 32, then
// come 4 and 2 bytes, so the four matrices start at offset 78. Their 4 x 16 x 12 = 768 bytes end
// at 846, where the child count stands. The tests below use 40, 41, 78 and 846 directly.
std::string info(const std::string& name, uint32_t children = 0) {
    std::string out = be32(0) + be32(0) + be32(0) + std::string(24, '\0') + be32(0x24600007);
    // The field has a fixed size: one byte for the length and up to 31 characters, filled up with
    // zeros. The replacement takes out as many bytes as it puts in, so the field stays 32 bytes
    // long.
    std::string field(32, '\0');
    field[0] = char(std::min<size_t>(name.size(), 31));
    field.replace(1, std::min<size_t>(name.size(), 31), name.substr(0, 31));
    out += field + be32(0) + std::string(2, '\0');
    for (int m = 0; m < 4; ++m)
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) out += ext(r == c ? 1 : 0);
    return chunk("GINF", out + be32(children) + be32(children) + be32(0));
}
std::string cord(const std::vector<Vector3>& points) {
    std::string out;
    // The points are given in scene coordinates; the file has the opposite z, which the reader
    // turns back.
    for (const Vector3& p : points) out += f32be(float(p.x)) + f32be(float(p.y)) + f32be(float(-p.z));
    return chunk("CORD", out);
}
// Writes the highest byte first: 70000 is 0x11170 and gives 01 11 70 at width 3.
std::string number(uint32_t v, int width) {
    std::string out;
    for (int shift = 8 * (width - 1); shift >= 0; shift -= 8) out += char(v >> shift & 0xFF);
    return out;
}
// A record is six leading bytes and four vertex numbers, 10 bytes at width 1 and 14 at width 2.
// Vertex numbers count from 1, so the 0 that fills a triangle's fourth place means no corner. The
// width has to suit the number of positions in the group, since the record does not state it.
std::string polygon(std::vector<uint32_t> corners, int width) {
    corners.resize(4, 0);
    std::string out = std::string{0, 0} + "\xFF\x80\x80\x80";
    for (uint32_t c : corners) out += number(c, width);
    return out;
}
// A group holds its header form first and its geometry chunks after it, in the order the caller
// joined them.
std::string group(const std::string& name, const std::string& body) {
    return form("GRUP", form("GHDR", info(name)) + body);
}
std::string factFile(const std::string& groups) {
    return form("3DFL", groups);
}

// Expects the import to succeed, with or without notes. Tests of refused files call importFACT
// themselves. The temporary file may go at the end because the objects belong to the scene.
std::vector<Object*> importBytes(SceneX& scene, const std::string& bytes, ExchangeNotes* notes = nullptr) {
    ExchangeTempFile file(".fac");
    file.write(bytes);
    DynArray<Object*> list;
    EXPECT_EQ(importFACT(file.path(), scene.root(), list, notes), 0);
    return std::vector<Object*>(list.begin(), list.end());
}

std::string exportBytes(std::vector<Object*> objects) {
    ExchangeTempFile file(".fac");
    DynArray<Object*> list;
    for (Object* o : objects) list.append(o);
    EXPECT_EQ(exportFACT(file.path(), list, 1), 0);
    return file.contents();
}

std::string partMaterialName(Object* object) {
    MaterialStack* stack = object->ensureMaterialStack(0, true);
    // An object without a material answers an empty string, so a comparison fails with a message
    // and not with a crash.
    SceneMaterial* material = stack ? stack->firstMaterial() : nullptr;
    return material ? material->name() : "";
}

// A fan of triangles over n positions on a circle: every position is used.
ObjectP* fanObject(SceneX& scene, const char* name, int n, int part = 0) {
    std::vector<Vector3> positions;
    // z rises with i, which keeps the positions apart so that the weld joins none of them: n
    // positions stay n vertices.
    for (int i = 0; i < n; ++i) positions.push_back(Vector3(std::cos(i * 0.001), std::sin(i * 0.001), i * 0.01));
    std::vector<TestPolygon> triangles;
    // n positions give n - 2 triangles around position 0. The bound also lets n below 3 give none.
    for (int i = 1; i + 1 < n; ++i) triangles.push_back(TestPolygon{{0, i, i + 1}, part});
    return makeMeshObject(scene, name, positions, triangles);
}

TEST(FactExport, HeaderNamesAndVertexNumberWidths) {
    // Vertex numbers start at 1, so 255 vertices fit in one byte and a record takes 6 + 4 x 1 = 10
    // bytes. The 256th vertex needs two bytes for every number, 6 + 4 x 2 = 14.
    struct Case {
        int vertices;
        int recordSize;
    } cases[] = {{255, 10}, {256, 14}};
    for (const Case& c : cases) {
        SceneX scene;
        const std::string bytes =
            exportBytes({fanObject(scene, "A name of forty characters, cut at 31..", c.vertices)});
        EXPECT_EQ(bytes.substr(0, 4), "FORM");
        // A form's length leaves out its own identifier and length field, which are 8 bytes.
        EXPECT_EQ(readBe32(bytes, 4), bytes.size() - 8);
        EXPECT_EQ(bytes.substr(8, 4), "3DFL");
        // The header form takes 12 bytes for itself, 8 for the inner chunk's head and 8 of data,
        // 28 in all. It must come directly after the file's type.
        EXPECT_EQ(bytes.substr(12, 28), form("FHDR", chunk("REVT", be32(0) + "\xB6\x63\xF2\x2F")));
        const auto info = chunksOf(bytes, "GINF");
        ASSERT_EQ(info.size(), 1u);
        EXPECT_EQ(info[0].second, 858u);
        EXPECT_EQ(readBe32(bytes, info[0].first), uint32_t(c.vertices));
        // Offset 40 is the length byte of the name and the text starts at 41; a longer name is cut
        // at 31 characters.
        EXPECT_EQ(bytes[info[0].first + 40], char(31));
        EXPECT_EQ(bytes.substr(info[0].first + 41, 31), "A name of forty characters, cut");
        EXPECT_EQ(chunksOf(bytes, "GLNK")[0].second, 522u);
        EXPECT_EQ(chunksOf(bytes, "GSTR")[0].second, 144u);
        // The fan was given no material, and the writer then leaves the attribute chunk out.
        EXPECT_TRUE(chunksOf(bytes, "GATR").empty());
        EXPECT_EQ(chunksOf(bytes, "CORD")[0].second, 12u * c.vertices);
        // A fan over n positions has n - 2 triangles, each one record.
        EXPECT_EQ(chunksOf(bytes, "ELEM")[0].second, uint32_t(c.recordSize * (c.vertices - 2))) << c.vertices;
    }
}

TEST(FactExport, UnwritableTargetFailsAndEmptiesTheList) {
    SceneX scene;
    ExchangeTempFile folder("");
    // A folder where the file should be: the save cannot replace it.
    ASSERT_EQ(::mkdir(folder.path(), 0700), 0);
    DynArray<Object*> list;
    list.append(fanObject(scene, "Fan", 5));
    // The failure must come back as -1, and the caller's list is emptied even so.
    EXPECT_EQ(exportFACT(folder.path(), list, 1), -1);
    EXPECT_EQ(list.count(), 0);
    ::rmdir(folder.path());
}

TEST(FactExport, PolygonsFanIntoQuadsAndTrianglesOverWeldedVertices) {
    SceneX scene;
    std::vector<Vector3> positions;
    for (int i = 0; i < 6; ++i) positions.push_back(Vector3(std::cos(i), std::sin(i), 0));
    // The pentagon and hexagon share corner 0 with the same normal (one vertex); corner 1 takes two normals.
    ObjectP* object = makeMeshObject(
        scene, "Fans", positions,
        {{{0, 1, 2, 3, 4}, -1, {0, 0, 0, 0, 0}}, {{0, 1, 2, 3, 4, 5}, -1, {0, 1, 0, 0, 0, 0}}}, {{0, 0, 1}, {0, 1, 0}});
    const std::string bytes = exportBytes({object});
    const auto info = chunksOf(bytes, "GINF");
    ASSERT_EQ(info.size(), 1u);
    // Polygons of part -1 belong to no section, and their group takes this fixed name in place of
    // the object's.
    EXPECT_EQ(bytes.substr(info[0].first + 41, 11), "Vell Export");
    // Corners (p, n): (0,0) (1,0) (2,0) (3,0) (4,0) (1,1) (5,0).
    EXPECT_EQ(readBe32(bytes, info[0].first), 7u);
    EXPECT_EQ(readBe32(bytes, info[0].first + 4), 2u);
    const auto elem = chunksOf(bytes, "ELEM");
    ASSERT_EQ(elem.size(), 1u);
    // The pentagon becomes a quadrilateral and a triangle, the hexagon two quadrilaterals: four
    // records of 10 bytes. Every piece starts at the polygon's first corner and goes on from the
    // last corner of the piece before it.
    ASSERT_EQ(elem[0].second, 4u * 10);
    std::vector<std::vector<int>> records;
    for (int r = 0; r < 4; ++r) {
        std::vector<int> corners;
        // The first six bytes of a record are skipped. Without the cast, numbers from 128 up would
        // come out negative where char is signed.
        for (int k = 0; k < 4; ++k) corners.push_back(uint8_t(bytes[elem[0].first + r * 10 + 6 + k]));
        records.push_back(corners);
    }
    // Vertex numbers count from 1 in the ascending order of the keys; the object's mesh gave corner (1, 1) the
    // element number 5 and position 5 the number 6.
    const std::vector<std::vector<int>> expected = {{1, 2, 3, 4}, {1, 4, 5, 0}, {1, 6, 3, 4}, {1, 4, 5, 7}};
    EXPECT_EQ(records, expected);
}

TEST(FactExport, ExtrudedObjectWritesAGroupPerPartAndReadsBack) {
    SceneX scene("scene");
    squareProfile(scene, "Face", 10);
    ObjectX* object = extruded(scene, "Logo", "Face");
    // A pivot, a rotation about three axes and an uneven scale are set together, so that matrices
    // joined in the wrong order or with a wrong sign would move the points.
    object->transform().setTranslate(Vector3(3, 4, 5));
    object->transform().setPivot(Vector3(5, 5, 0));
    object->transform().setRotate(Vector3(10, 20, 30));
    object->transform().setScale(Vector3(1, 2, 1));
    // These world positions are the reference for the points that come back from the file.
    const std::vector<Vector3> before = worldPositions(object);
    const std::string bytes = exportBytes({object});
    const auto info = chunksOf(bytes, "GINF");
    ASSERT_EQ(info.size(), 3u);
    const char* names[] = {"Logo-Section 1", "Logo-Section 2", "Logo-Section 3"};
    // The first section's group counts the other two as its children, yet on reading all three
    // become children of the scene's root, as checked below.
    const uint32_t children[] = {2, 0, 0};
    for (int g = 0; g < 3; ++g) {
        EXPECT_EQ(bytes.substr(info[g].first + 41, std::strlen(names[g])), names[g]);
        EXPECT_EQ(readBe32(bytes, info[g].first + 846), children[g]) << g;
    }
    EXPECT_EQ(chunksOf(bytes, "GATR").size(), 3u);

    SceneX again("again");
    // Takes the name of the first group beforehand, to force a clash when the file is read.
    new ObjectP(&again, "Logo-Section 1");
    const auto objects = importBytes(again, bytes);
    ASSERT_EQ(objects.size(), 3u);
    // A name the scene holds is made unique; a name that ends in a digit gets a '.' before the counter.
    EXPECT_EQ(std::string(objects[0]->name()).rfind("Logo-Section 1.", 0), 0u) << objects[0]->name();
    EXPECT_STREQ(objects[1]->name(), "Logo-Section 2");
    EXPECT_EQ(partMaterialName(objects[1]), "Logo-Section 2 Material");
    auto* material = dynamic_cast<MaterialX*>(again.findMaterial("Logo-Section 2 Material"));
    ASSERT_NE(material, nullptr);
    auto* original = dynamic_cast<MaterialX*>(scene.findMaterial("Part1"));
    // Colours go through one byte per channel, so they come back to within one step of 255.
    EXPECT_NEAR(material->baseColor().r, original->baseColor().r, 1.0 / 255);
    size_t corners = 0;
    for (Object* o : objects) {
        EXPECT_EQ(static_cast<DAGNode*>(o->parent()), static_cast<DAGNode*>(again.root())) << o->name();
        // The angle is -1 for these objects, which bring normals with them. The test of the
        // attributes below reads a file without normals, and its object has the default angle.
        EXPECT_EQ(o->hardShadingAngle(), -1) << o->name();
        PackedObjDB* mesh = o->evaluateGeometry(1, nullptr);
        EXPECT_GT(mesh->normalCount(), 0);
        // The order and number of the points may change through the split into parts and the weld,
        // so each point read is looked for among all the points from before. The tolerance covers
        // the positions' float precision.
        for (const Vector3& p : worldPositions(o)) {
            bool found = false;
            for (const Vector3& q : before)
                found = found ||
                        (std::fabs(p.x - q.x) < 1e-4 && std::fabs(p.y - q.y) < 1e-4 && std::fabs(p.z - q.z) < 1e-4);
            EXPECT_TRUE(found) << o->name() << " " << p.x << " " << p.y << " " << p.z;
            // One missing point is enough to fail; stopping here keeps a wrong matrix from
            // printing a message for every point.
            if (!found) break;
        }
        corners += mesh->indices.count();
    }
    // The loops above would pass on meshes without points, so some corners must have been read.
    EXPECT_GT(corners, 0u);
}

TEST(FactImport, LongerAttributesAndOtherRecordsAreSteppedOver) {
    const std::vector<Vector3> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    std::string attributes = std::string{0, 10} + "\xFF\xFF\x00\x00" + std::string(52, '\0') + "\x01\x02";
    // A record of another kind starts with a number other than 0 and then gives its length, here
    // 8, so the reader can step over it. It stands before each of the two polygons, and both must
    // still be found.
    const std::string other = std::string{0, 1} + be32(8) + std::string(8, '\x7F');
    const std::string bytes =
        factFile(form("GRUP", form("GHDR", info("Sq") + chunk("GATR", attributes)) + cord(square) +
                                  chunk("ELEM", other + polygon({1, 2, 3, 4}, 1) + other + polygon({1, 2, 3}, 1))));
    SceneX scene;
    ExchangeNotes notes;
    const auto objects = importBytes(scene, bytes, &notes);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_STREQ(objects[0]->name(), "Sq");
    EXPECT_EQ(partMaterialName(objects[0]), "Sq Material");
    EXPECT_EQ(objects[0]->evaluateGeometry(1, nullptr)->polygonCount(), 2);
    EXPECT_EQ(objects[0]->hardShadingAngle(), Object::defaultHardShadingAngle());
    EXPECT_EQ(notes.total(), 0);
}

TEST(FactImport, SeventyThousandVerticesTakeThreeByteNumbers) {
    std::vector<Vector3> points;
    for (int i = 0; i < 70000; ++i) points.push_back(Vector3(i, i % 7, 0));
    std::string records;
    // Vertex numbers above 65535 do not fit in two bytes. The second corner runs over the even
    // numbers 2 to 69998, which makes (69998 - 2) / 2 + 1 = 34999 triangles.
    for (uint32_t i = 2; i + 1 <= 70000; i += 2) records += polygon({1, i, i + 1}, 3);
    SceneX scene;
    const auto objects = importBytes(scene, factFile(group("Big", cord(points) + chunk("ELEM", records))));
    ASSERT_EQ(objects.size(), 1u);
    PackedObjDB* mesh = objects[0]->evaluateGeometry(1, nullptr);
    EXPECT_EQ(mesh->polygonCount(), 34999);
    const PackedPolygon& last = *mesh->polygonRecord(mesh->polygonCount() - 1);
    // The last triangle is 1, 69998, 69999. Vertex 69999 is position 69998 counted from 0, and its
    // x is that same number.
    EXPECT_EQ(mesh->position(mesh->indices[last.firstIndex + 2]).x, 69998);
}

TEST(FactImport, TruncatedFileFinishesTheObjectsReadSoFar) {
    SceneX scene;
    const std::string bytes = exportBytes({fanObject(scene, "First", 20), fanObject(scene, "Second", 20, 2)});
    const auto cords = chunksOf(bytes, "CORD");
    ASSERT_EQ(cords.size(), 2u);
    SceneX again;
    // The cut falls 50 bytes into the second group's positions, so that chunk promises more than
    // the file holds and no element chunk follows it.
    const auto objects = importBytes(again, bytes.substr(0, cords[1].first + 50));
    // The second group lost its elements with the end of the file: a group without geometry makes no object.
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_STREQ(objects[0]->name(), "First-Section 1");
    // A fan over 20 positions has 18 triangles, so the first group is complete.
    EXPECT_EQ(objects[0]->evaluateGeometry(1, nullptr)->polygonCount(), 18);
    // The scene is asked too, so that an object made for the second group and left out of the list
    // would be noticed.
    EXPECT_EQ(again.objectCount(), 1);
}

TEST(FactImport, DamagedElementRecordsAreSkippedWithOneNote) {
    const std::vector<Vector3> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    const std::string good = polygon({1, 2, 3}, 1);
    // A record of known size with a wrong vertex number is skipped by itself, and the good one
    // after it is still read: 2 polygons. Where the record's own length is wrong, the start of the
    // next record is unknown, so the good record behind it is lost: 1 polygon.
    struct Case {
        const char* what;
        std::string records;
        int polygons;
    } cases[] = {
        {"vertex beyond the positions", good + polygon({1, 2, 9}, 1) + polygon({1, 250, 3}, 1) + good, 2},
        {"record past the chunk", good + polygon({1, 2, 3}, 1).substr(0, 7), 1},
        {"negative record length", good + std::string{0, 1} + be32(0x80000000u) + good, 1},
        {"record length past the chunk", good + std::string{0, 1} + be32(1000) + good, 1},
    };
    for (const Case& c : cases) {
        SceneX scene;
        ExchangeNotes notes;
        const auto objects = importBytes(scene, factFile(group("G", cord(square) + chunk("ELEM", c.records))), &notes);
        ASSERT_EQ(objects.size(), 1u) << c.what;
        EXPECT_EQ(objects[0]->evaluateGeometry(1, nullptr)->polygonCount(), c.polygons) << c.what;
        // The first case has two bad records and still leaves a single note.
        ASSERT_EQ(notes.total(), 1) << c.what;
        EXPECT_EQ(notes.kept(0).rfind("FACT Import: element records skipped for running past their chunk", 0), 0u)
            << notes.kept(0);
    }
}

TEST(FactImport, NumbersThatCannotBeReadKeepTheirDefaults) {
    std::string placement = info("|Built-in\x01");
    // Matrix 1's first element (offset 78 of the data) becomes infinity.
    placement.replace(8 + 78, 12, ext(HUGE_VAL));
    const std::string bytes =
        factFile(form("GRUP", form("GHDR", placement) + cord({{0, 0, 0}, {NAN, 1, 0}, {1, 1, 0}}) +
                                  chunk("ELEM", polygon({1, 2, 3}, 1))));
    SceneX scene;
    ExchangeNotes notes;
    const auto objects = importBytes(scene, bytes, &notes);
    ASSERT_EQ(objects.size(), 1u);
    // A file's name never makes a built-in member nor carries control characters.
    EXPECT_STREQ(objects[0]->name(), "_Built-in_");
    // The file's other elements are those of the identity, so with the default in place of the
    // infinite one the whole matrix is the identity.
    EXPECT_TRUE(objects[0]->transform().matrix().isIdentity());
    // The point with the unreadable x is kept with a default in its place, since dropping it would
    // shift the vertex numbers after it. With the matrix element this makes the 2 in the note.
    EXPECT_EQ(worldPositions(objects[0]).size(), 3u);
    for (const Vector3& p : worldPositions(objects[0])) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_TRUE(
        notes.contains("FACT Import: numbers that could not be read (not finite or out of range), defaults kept: 2"))
        << (notes.keptCount() ? notes.kept(0) : "");
}

TEST(FactImport, GeometryOutsideGroupsFillsTheDefaultObject) {
    const std::vector<Vector3> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    SceneX scene;
    // The chunks stand directly in the file's form, with no group around them.
    const auto objects = importBytes(scene, factFile(cord(square) + chunk("ELEM", polygon({1, 2, 3, 4}, 1))));
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_STREQ(objects[0]->name(), "FACT default");
    SceneX empty;
    // A file with no content is read successfully and gives no object; -1 is for a file that
    // cannot be opened or is refused.
    EXPECT_TRUE(importBytes(empty, factFile("")).empty());
    DynArray<Object*> none;
    EXPECT_EQ(importFACT("/nonexistent/file.fac", empty.root(), none), -1);
}

// Every group makes an object of some 22 KB, whatever the bytes that ask for it: a file of many empty groups asks
// for more than its size may take and is refused before any object is made.
TEST(FactImport, GroupsPastTheFilesBudgetAreRefused) {
    std::string groups;
    // An empty group takes 12 bytes for its form and 8 for the chunk inside, so 2000 of them are a
    // file of about 40 KB.
    for (int i = 0; i < 2000; ++i) groups += form("GRUP", chunk("NOTE", ""));
    ExchangeTempFile file(".fac");
    file.write(factFile(groups));
    SceneX scene;
    DynArray<Object*> list;
    ExchangeNotes notes;
    EXPECT_EQ(importFACT(file.path(), scene.root(), list, &notes), -1);
    EXPECT_EQ(list.count(), 0);
    // The refusal has to come before the first object, so the scene must be as empty as the list.
    EXPECT_EQ(scene.objectCount(), 0);
    ASSERT_EQ(notes.total(), 1);
    // The number asked for is one more than the 2000 groups.
    EXPECT_NE(notes.kept(0).find("asks for 2001 objects and 0 materials"), std::string::npos) << notes.kept(0);
}

} // namespace

namespace {

// Every place where the file's chunks and forms say how long they are.
std::vector<size_t> lengthFields(const std::string& bytes) {
    std::vector<size_t> fields;
    // chunksOf answers where a chunk's data begins, and its length field is the four bytes before
    // that. For a form the data begins with its type.
    for (const char* id : {"FORM", "GINF", "GSTR", "GATR", "CORD", "NVRT", "ELEM"})
        for (const auto& [data, length] : chunksOf(bytes, id)) fields.push_back(data - 4);
    return fields;
}

} // namespace

TEST(FactImport, ACutFileOrALengthPastTheFileIsNoted) {
    SceneX scene;
    const std::string bytes = exportBytes({fanObject(scene, "First", 20), fanObject(scene, "Second", 20, 2)});
    std::vector<std::pair<std::string, std::string>> damaged;
    // Cuts the file after 1/12 to 11/12 of its bytes, so the end falls in different chunks.
    for (int part = 1; part < 12; ++part)
        damaged.emplace_back("cut at " + std::to_string(part) + "/12", bytes.substr(0, bytes.size() * part / 12));
    // The three lengths are the largest positive 32-bit number, one that is -1 when read as
    // signed, and the size of the file. Even the last is too long at every field, because at least
    // 8 bytes come before the data.
    for (const size_t field : lengthFields(bytes))
        for (const uint32_t length : {0x7FFFFFFFu, 0xFFFFFFFFu, uint32_t(bytes.size())}) {
            std::string changed = bytes;
            const std::string big = be32(length);
            changed.replace(field, 4, big);
            damaged.emplace_back("length " + std::to_string(length) + " at byte " + std::to_string(field), changed);
        }
    for (const auto& [what, file] : damaged) {
        SceneX again;
        ExchangeNotes notes;
        // importBytes also expects the import to succeed: damage of this kind leaves a note and
        // what could be read, and is not a refusal.
        importBytes(again, file, &notes);
        EXPECT_GT(notes.total(), 0) << what;
    }
    // The whole file reads without a note.
    SceneX whole;
    ExchangeNotes notes;
    EXPECT_EQ(importBytes(whole, bytes, &notes).size(), 2u);
    EXPECT_EQ(notes.total(), 0);
}
