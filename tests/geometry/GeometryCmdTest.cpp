// Tests of GeometryCmd: writes only used vertices in order of first use.
#include "geometry/GeometryCmd.h"

#include "foundation/CommandIO.h"
#include "foundation/MemCmdIO.h"
#include "foundation/NameTable.h"
#include "geometry/PackedObjDB.h"
#include "platform/sys/GlobalMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// An object that keeps a packed mesh and stores it as a nested GeometryCmd block, as the scene objects do.
class MeshHolder : public CommandEnabler {
public:
    // The table is a function-local static, built once and shared by all holders, so the handlers
    // in it are static and get the holder they work on as an argument.
    NameTable* keywordTable() override {
        static KeywordTable keywords(
            [](NameTable& table) {
                registerKeywordIn(table, "begin", readBegin);
                registerKeywordIn(table, "end", readEnd);
            },
            16);
        return keywords.table();
    }
    const char* className() const override { return "MeshHolder"; }
    // The GeometryCmd is a temporary that works on the mesh through a pointer. The holder writes
    // no begin or end of its own, so the text starts with the nested block.
    int writeBody(CommandIO* io) override {
        GeometryCmd record(&mesh);
        return record.writeBlock(io);
    }

    PackedObjDB mesh;
    // pushObject gets a raw pointer to this object, so the holder owns it for as long as the block
    // is being read. It stays after the end line, where a test still asks it for its mesh.
    // Declared after mesh, it is destroyed before the mesh it points to.
    std::unique_ptr<GeometryCmd> reading;

private:
    static int readBegin(CommandIO* io, CommandEnabler* object) {
        auto* holder = static_cast<MeshHolder*>(object);
        char name[CommandIO::tokenSize];
        // The token after "begin" has to be the exact class name; another name or a failed read
        // answers -1 and leaves both the mesh and the previous reader untouched.
        if (io->readToken(name, sizeof name) != 0 || std::strcmp(name, "GeometryCmd") != 0) return -1;
        holder->reading = std::make_unique<GeometryCmd>(&holder->mesh);
        // From here the lines of the block, such as pv and pf3, go to the GeometryCmd, since the
        // holder's own table knows just begin and end.
        io->pushObject(holder->reading.get());
        return 0;
    }
    static int readEnd(CommandIO* io, CommandEnabler* object) { return CommandEnabler::handleEnd(io, object); }
};

std::string writeHolder(MeshHolder& holder) {
    // The handle is locked again after the output has outgrown these 64 bytes, so the block has to
    // grow behind the same handle.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 64);
    {
        MemCmdIO io(&holder);
        io.setOutput(block, 0);
        EXPECT_EQ(holder.writeBody(&io), 0);
        // Output is finished and the io destroyed at the end of this scope, before the block is
        // locked, copied and freed below.
        io.finishOutput();
    }
    // The copy stops at the first zero byte, so the written text has to be zero-terminated.
    const std::string text(static_cast<const char*>(GlobalLock(block)));
    GlobalUnlock(block);
    GlobalFree(block);
    return text;
}

HGLOBAL blockFromText(const std::string& text) {
    // One byte more than the text takes its terminating zero along. The caller frees the block.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    return block;
}

// Reads the holder's body from text; answers the first non-zero dispatch result, or 0.
int readHolder(MeshHolder& holder, const std::string& text) {
    HGLOBAL block = blockFromText(text);
    int result = 0;
    {
        MemCmdIO io(&holder);
        io.setInput(block, 0);
        while (io.hasInput() && result == 0) result = io.processNextCommand();
    }
    GlobalFree(block);
    // A result of -3 stops the loop like the other non-zero results but counts as success here;
    // other values reach the caller unchanged.
    return result == -3 ? 0 : result;
}

// Reads the lines of one GeometryCmd body into mesh.
int readBody(PackedObjDB& mesh, const std::string& lines) {
    MeshHolder holder;
    // The newline before "end" lets callers leave it off their last line; when they do not, the
    // reader meets an empty line.
    const int result = readHolder(holder, "begin GeometryCmd\n" + lines + "\nend GeometryCmd\n");
    // The mesh is copied out even when reading failed, so that a test can look at what a bad
    // record left behind. The flags are carried over in a step of their own.
    mesh.assign(holder.mesh);
    mesh.flags = holder.mesh.flags;
    return result;
}

void addVertex(PackedObjDB& mesh, float x, float y, float z) {
    // Texture coordinates are a quarter of the position and the normal is +z. Vertex 5 of the
    // first test, at x = 5 and y = 5 % 3 = 2, gets u = 1.25 and v = 0.5.
    mesh.appendVertex(x, y, z, x / 4, y / 4, 0, 0, 1);
}

} // namespace

TEST(GeometryCmd, WritesOnlyUsedVerticesInOrderOfFirstUse) {
    MeshHolder holder;
    PackedObjDB& mesh = holder.mesh;
    for (int i = 0; i < 8; ++i) addVertex(mesh, float(i), float(i % 3), 0.5f);
    // The corners 5, 2, 7 come first and are renumbered 0, 1, 2. The pentagon then adds 0, 1 and 6
    // as 3, 4 and 5, so its corners 2, 0, 1, 6, 5 are written as 1 3 4 5 0. Vertices 3 and 4
    // belong to no face and are left out.
    const int triangle[] = {5, 2, 7};
    const int pentagon[] = {2, 0, 1, 6, 5};
    mesh.addFaceOfVertices(3, triangle, 2, 2, -1);
    // Five corners have no keyword with a fixed count, so the line is a pfn with the count ahead
    // of the material: "pfn 5 -3".
    mesh.addFaceOfVertices(5, pentagon, -3, -3, -1);
    const std::string text = writeHolder(holder);
    // Memory blocks follow every line with an empty one.
    const std::string expected = " begin GeometryCmd\n\n"
                                 "  pv 5.000000 2.000000 0.500000 1.250000 0.500000 0.000000 0.000000 1.000000\n\n"
                                 "  pv 2.000000 2.000000 0.500000 0.500000 0.500000 0.000000 0.000000 1.000000\n\n"
                                 "  pv 7.000000 1.000000 0.500000 1.750000 0.250000 0.000000 0.000000 1.000000\n\n"
                                 "  pv 0.000000 0.000000 0.500000 0.000000 0.000000 0.000000 0.000000 1.000000\n\n"
                                 "  pv 1.000000 1.000000 0.500000 0.250000 0.250000 0.000000 0.000000 1.000000\n\n"
                                 "  pv 6.000000 0.000000 0.500000 1.500000 0.000000 0.000000 0.000000 1.000000\n\n"
                                 "  # 6 packed vertices\n\n"
                                 "  pf3 2 0 1 2\n\n"
                                 "  pfn 5 -3 1 3 4 5 0\n\n"
                                 "  # 2 elements\n\n"
                                 " end GeometryCmd\n\n";
    EXPECT_EQ(text.substr(0, expected.size()), expected);
    // If the text were shorter than expected, substr would throw here, which also fails the test.
    EXPECT_EQ(text.substr(expected.size()), " **EndOfStream**\n");
}

TEST(GeometryCmd, WrittenBlockReadsBackAndWritesAgainByteForByte) {
    MeshHolder first;
    for (int i = 0; i < 30; ++i)
        first.mesh.appendVertex(i * 0.37f, -i * 1.5f, 1e-3f * i, 0.01f * i, 1 - 0.01f * i, 0.6f, 0.8f, 0);
    for (int f = 0; f < 20; ++f) {
        // The faces have 3 to 6 corners, so forms with a fixed count and with a written count both
        // occur. Face 7 has 3 + 7 % 4 = 6 corners, starting at vertices 19 and 22, and material 7
        // % 5 = 2.
        const int n = 3 + f % 4;
        int corners[6];
        for (int c = 0; c < n; ++c) corners[c] = (f * 7 + c * 3) % 30;
        first.mesh.addFaceOfVertices(n, corners, f % 5, f % 5, -1);
    }
    const std::string text = writeHolder(first);
    MeshHolder second;
    ASSERT_EQ(readHolder(second, text), 0);
    EXPECT_EQ(second.mesh.polygonCount(), 20);
    EXPECT_EQ(second.reading->mesh(), &second.mesh);
    // The first writing already put the vertices in order of first use, so writing them again
    // renumbers nothing.
    EXPECT_EQ(writeHolder(second), text);
    // The faces keep their corners' values.
    const PackedPolygon& record = second.mesh.polygons[7];
    EXPECT_EQ(record.material, 2);
    EXPECT_EQ(record.vertexCount, first.mesh.polygons[7].vertexCount);
    // Vertex numbers differ between the two meshes, so corners are compared through their index
    // lists. The text keeps six decimals, hence the tolerance.
    const PackedVertex& v = second.mesh.vertex(second.mesh.indices[record.firstIndex + 1]);
    EXPECT_NEAR(v.x, first.mesh.vertex(first.mesh.indices[first.mesh.polygons[7].firstIndex + 1]).x, 1e-6);
}

TEST(GeometryCmd, LinesAndPointSetsReadBackBetweenTheFaces) {
    MeshHolder first;
    PackedObjDB& mesh = first.mesh;
    // The values are multiples of an eighth or a quarter that six decimals hold exactly, which is
    // what allows the memcmp below.
    for (int i = 0; i < 12; ++i) mesh.appendVertex(i * 0.5f, -i * 0.25f, 2.0f, 0.125f * i, 1 - 0.125f * i, 0, 1, 0);
    struct Polygon {
        int kind;
        int material;
        std::vector<int> corners;
    };
    // Vertex 0 is used by a face and by a line; lines and point sets of every written form.
    const std::vector<Polygon> polygons = {
        {1, 3, {0, 4}},       {0, 1, {0, 1, 2}},    {1, 2, {4, 5, 6}},    {2, 7, {8}}, {1, 0, {1, 9, 10, 11, 3}},
        {0, 2, {2, 3, 4, 5}}, {2, -2, {9, 10, 11}}, {1, 5, {6, 7, 8, 9}}, {1, 4, {}},  {2, 6, {}}};
    // The records are built by hand to set their kind: 0 for a face, 1 for a line, 2 for a point
    // set.
    for (const Polygon& p : polygons) {
        PackedPolygon record;
        record.kind = static_cast<unsigned short>(p.kind);
        record.vertexCount = static_cast<unsigned short>(p.corners.size());
        // Has to be taken before the corners are appended, as it marks where they begin.
        record.firstIndex = mesh.indices.count();
        record.material = record.altMaterial = static_cast<short>(p.material);
        for (int v : p.corners) mesh.indices.append(v);
        mesh.polygons.append(record);
    }

    const std::string text = writeHolder(first);
    MeshHolder second;
    ASSERT_EQ(readHolder(second, text), 0);
    // The two polygons without corners count too: they must come back as records, not vanish.
    ASSERT_EQ(second.mesh.polygonCount(), int(polygons.size()));
    for (int k = 0; k < int(polygons.size()); ++k) {
        const PackedPolygon& record = second.mesh.polygons[k];
        EXPECT_EQ(record.kind, polygons[k].kind) << k;
        EXPECT_EQ(record.material, polygons[k].material) << k;
        ASSERT_EQ(record.vertexCount, polygons[k].corners.size()) << k;
        for (int c = 0; c < record.vertexCount; ++c) {
            const PackedVertex& read = second.mesh.vertex(second.mesh.indices[record.firstIndex + c]);
            const PackedVertex& original = mesh.vertex(polygons[k].corners[c]);
            EXPECT_EQ(std::memcmp(&read, &original, sizeof read), 0) << k << " corner " << c;
        }
    }
    EXPECT_EQ(writeHolder(second), text);
}

TEST(GeometryCmd, RefusesPolygonsItHasNoKeywordFor) {
    MeshHolder holder;
    for (int i = 0; i < 3; ++i) addVertex(holder.mesh, float(i), 0, 0);
    const int corners[] = {0, 1, 2};
    holder.mesh.addFaceOfVertices(3, corners, 0, 0, -1);
    // The mesh is otherwise a valid triangle, so the kind alone makes writeBlock fail.
    holder.mesh.polygons[0].kind = 3;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 64);
    {
        MemCmdIO io(&holder);
        io.setOutput(block, 0);
        GeometryCmd record(&holder.mesh);
        EXPECT_EQ(record.writeBlock(&io), -1);
        io.finishOutput();
    }
    GlobalFree(block);
}

TEST(GeometryCmd, FaceOfManyCornersSpansSeveralLinesAndRoundTrips) {
    MeshHolder holder;
    std::vector<int> corners;
    // 20000 corners still fit the unsigned short that counts them, while their numbers alone take
    // over 100,000 characters.
    for (int i = 0; i < 20000; ++i) {
        addVertex(holder.mesh, float(i), 0, 0);
        corners.push_back(i);
    }
    holder.mesh.addFaceOfVertices(20000, corners.data(), 1, 1, -1);
    const std::string text = writeHolder(holder);
    MeshHolder again;
    ASSERT_EQ(readHolder(again, text), 0);
    ASSERT_EQ(again.mesh.polygonCount(), 1);
    EXPECT_EQ(again.mesh.polygons[0].vertexCount, 20000);
    // Compared inside EXPECT_TRUE, so a failure does not print both very long texts.
    EXPECT_TRUE(writeHolder(again) == text);
}

TEST(GeometryCmd, ReadsUnpackedFacesLinesAndPoints) {
    PackedObjDB mesh;
    // A corner is position/texture/normal, counted from zero, where the last two may be empty. In
    // "f3 2 1//4 2//5 3//5" the first number is the material, and the first corner joins position
    // 1 with normal 4. Forms ending in n give the corner count before the material.
    ASSERT_EQ(readBody(mesh, "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
                             "vn 0 0 1\nvn 0 0 1\nvn 0 0 -1\nvn 1 0 0\nvn 0 1 0\nvn 0 0 1\nvt 0.5 0.5 0\n"
                             "f3 2 1//4 2//5 3//5\n"
                             "f4 1 0/0/0 1/0/ 2/0/1 3/0/1\n"
                             "l2 0 0// 1//\n"
                             "pn 2 0 0// 3//\n"
                             "fn 0 1\n"),
              0);
    ASSERT_EQ(mesh.polygonCount(), 5);
    int kind, material, n, nt, nn;
    // polygon() is given no array size, so these must hold the largest polygon asked for, here
    // four corners.
    int p[4096], t[4096], m[4096];
    mesh.polygon(0, &kind, &material, &n, p, &nt, t, &nn, m, nullptr);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(material, 2);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(mesh.position(p[0]).x, 1);
    // The same number reaches position and normal, because the corner has become one packed
    // vertex.
    EXPECT_EQ(mesh.normal(p[0]).y, 1); // normal 4
    mesh.polygon(2, &kind, &material, &n, p, &nt, t, &nn, m, nullptr);
    EXPECT_EQ(kind, 1);
    mesh.polygon(3, &kind, &material, &n, p, &nt, t, &nn, m, nullptr);
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(n, 2);
    mesh.polygon(4, &kind, &material, &n, p, &nt, t, &nn, m, nullptr);
    // "fn 0 1" is a face of no corners with material 1, and it is kept.
    EXPECT_EQ(n, 0);
    EXPECT_EQ(material, 1);
}

TEST(GeometryCmd, ReadsPackedVertices) {
    PackedObjDB mesh;
    // One vertex may serve as all three corners.
    ASSERT_EQ(readBody(mesh, "pv 1 2 3 0.5 0.25 0 0 1\npf3 4 0 0 0"), 0);
    ASSERT_EQ(mesh.vertexCount(), 1);
    const PackedVertex& v = mesh.vertex(0);
    EXPECT_EQ(v.x, 1);
    EXPECT_EQ(v.z, 3);
    EXPECT_EQ(v.u, 0.5f);
    EXPECT_EQ(v.v, 0.25f);
    EXPECT_EQ(v.nz, 1);
    EXPECT_EQ(mesh.polygons[0].material, 4);
}

TEST(GeometryCmd, MalformedRecordsFailWithoutCorruptingTheMesh) {
    struct Case {
        const char* lines;
        int polygons;
    };
    // Three packed vertices and three positions precede each record, so 0 to 2 are valid numbers
    // in either form and 3 is the first that is not.
    const char* vertices = "pv 0 0 0 0 0 0 0 1\npv 1 0 0 0 0 0 0 1\npv 0 1 0 0 0 0 0 1\nv 0 0 0\nv 1 0 0\nv 1 1 0\n";
    for (const Case& c : {Case{"f3 2 1 2 3", 0},                                 // corner tokens without "/"
                          Case{"f3 0 0/1 1// 2//", 0},                           // one "/" not followed by a second
                          Case{"f3 0 0// 1// 7//", 0},                           // a position that does not exist
                          Case{"f3 0 0// 1// -1//", 0}, Case{"pf3 0 0 1 3", 0},  // a vertex that does not exist
                          Case{"pf3 0 0 -1 2", 0}, Case{"pfn 70000 0 0 1 2", 0}, // more corners than a record counts
                          Case{"pfn -2 0", 0}, Case{"pfn 5 0 0 1 2", 0},         // input ends before the last corner
                          Case{"fn 4000000 0 0// 1//", 0}, Case{"pv 1 2 three 0 0 0 0 1", 0},
                          Case{"pv 1 2 1e39 0 0 0 0 1", 0}, // beyond a float: it would be written as an infinity
                          Case{"pf3 0 0 1 2\npf4 1 0 1 2", 1}}) {
        PackedObjDB mesh;
        EXPECT_NE(readBody(mesh, std::string(vertices) + c.lines), 0) << c.lines;
        // A failed record adds no polygon, but those before it stay: in the last case pf4 lacks
        // its fourth corner and the pf3 remains.
        EXPECT_EQ(mesh.polygonCount(), c.polygons) << c.lines;
        // Corners read before the failure must not stay in the index list either, where no polygon
        // would own them.
        EXPECT_EQ(mesh.indices.count(), 3 * c.polygons) << c.lines;
    }
}

TEST(GeometryCmd, EndNeedsItsOwnClassName) {
    MeshHolder holder;
    // The same text with the right name succeeds below, so the name after "end" alone causes the
    // -1.
    EXPECT_EQ(readHolder(holder, "begin GeometryCmd\npv 0 0 0 0 0 0 0 1\nend Other\n"), -1);
    MeshHolder good;
    EXPECT_EQ(readHolder(good, "begin GeometryCmd\npv 0 0 0 0 0 0 0 1\nend GeometryCmd\n"), 0);
}
