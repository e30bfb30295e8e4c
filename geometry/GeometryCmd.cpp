// GeometryCmd: the mesh text record: a whole packed mesh inside the keyword text format.
#include "geometry/GeometryCmd.h"

#include "foundation/CommandIO.h"
#include "foundation/NameTable.h"
#include "geometry/PackedObjDB.h"
#include "geometry/PolygonBuilder.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr int kMaxCorners = 0xFFFF; // a packed polygon counts its corners in 16 bits

PackedObjDB& meshOf(CommandEnabler* object) {
    return *static_cast<GeometryCmd*>(object)->mesh();
}

// Whether a token starts like a number (optional sign, then a digit): a word such as "end" is no index.
bool startsNumeric(const char* text) {
    if (*text == '-' || *text == '+') ++text;
    return *text >= '0' && *text <= '9';
}

// atoi's reading (optional sign, digits, the rest ignored), clamped instead of overflowing.
int leadingInteger(const char* text) {
    errno = 0;
    const long value = std::strtol(text, nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

struct CornerIndices {
    int position;
    int texCoord; // -1 when absent
    int normal;   // -1 when absent
};

// A corner token position/texture/normal: 5/7/9, 5//9, 5/7/ and 5// are accepted; 5 and 5/7 are not.
bool parseCorner(const char* token, CornerIndices& corner) {
    const char* firstSlash = std::strchr(token, '/');
    if (!firstSlash) return false;
    corner.position = leadingInteger(token);
    corner.texCoord = -1;
    corner.normal = -1;
    const char* lastSlash;
    if (firstSlash[1] == '/') {
        lastSlash = firstSlash + 1;
    } else {
        lastSlash = std::strchr(firstSlash + 1, '/');
        if (!lastSlash) return false;
        corner.texCoord = leadingInteger(firstSlash + 1);
    }
    if (lastSlash[1] >= '0' && lastSlash[1] <= '9') corner.normal = leadingInteger(lastSlash + 1);
    return true;
}

// Reads n corner tokens into a polygon of the kind and hands it to the mesh.
int readCorners(CommandIO* io, CommandEnabler* object, int kind, int n, int material) {
    if (n < 0) return -1;
    PolygonBuilder builder(&meshOf(object), kind);
    builder.reset();
    builder.setMaterialIndex(material);
    char token[CommandIO::tokenSize];
    for (int i = 0; i < n; ++i) {
        CornerIndices corner;
        if (io->readToken(token, sizeof token) != 0 || !parseCorner(token, corner)) return -1;
        builder.addPositionIndex(corner.position);
        if (corner.texCoord != -1) builder.addTexCoordIndex(corner.texCoord);
        if (corner.normal != -1) builder.addNormalIndex(corner.normal);
    }
    // The mesh refuses corners naming positions it does not hold.
    return builder.submit() < 0 ? -1 : 0;
}

template <int Kind, int Corners>
int readFixedPolygon(CommandIO* io, CommandEnabler* object) {
    int material;
    if (io->readSwitch(&material) != 0) return -1;
    return readCorners(io, object, Kind, Corners, material);
}

template <int Kind>
int readCountedPolygon(CommandIO* io, CommandEnabler* object) {
    int n, material;
    if (io->readSwitch(&n) != 0 || io->readSwitch(&material) != 0) return -1;
    return readCorners(io, object, Kind, n, material);
}

template <int (PackedObjDB::*Add)(const Vector3&)>
int readElement(CommandIO* io, CommandEnabler* object) {
    double value[3];
    if (io->readVector3(value) != 0) return -1;
    (meshOf(object).*Add)(Vector3(value[0], value[1], value[2]));
    return 0;
}

// Packed vertices hold floats: a number beyond their range would turn into an infinity that no file can carry.
bool fitFloats(std::initializer_list<double> values) {
    for (double value : values)
        if (!(std::fabs(value) <= std::numeric_limits<float>::max())) return false;
    return true;
}

int readPackedVertex(CommandIO* io, CommandEnabler* object) {
    double position[3], u, v, normal[3];
    if (io->readVector3(position) != 0 || io->readDouble(&u) != 0 || io->readDouble(&v) != 0 ||
        io->readVector3(normal) != 0)
        return -1;
    if (!fitFloats({position[0], position[1], position[2], u, v, normal[0], normal[1], normal[2]})) return -1;
    meshOf(object).appendVertex(float(position[0]), float(position[1]), float(position[2]), float(u), float(v),
                                float(normal[0]), float(normal[1]), float(normal[2]));
    return 0;
}

// A packed face: n indices into the vertices read so far. A bad count or index refuses the whole face and
// leaves the index list as it was.
int readPackedFace(CommandIO* io, CommandEnabler* object, int n, int material) {
    PackedObjDB& mesh = meshOf(object);
    if (n < 0 || n > kMaxCorners) return -1;
    const int first = mesh.indices.count();
    char token[CommandIO::tokenSize];
    for (int i = 0; i < n; ++i) {
        const bool read = io->readToken(token, sizeof token) == 0 && startsNumeric(token);
        const int index = read ? leadingInteger(token) : -1;
        if (index < 0 || index >= mesh.vertexCount()) {
            mesh.indices.setCount(first);
            return -1;
        }
        mesh.indices.append(index);
    }
    PackedPolygon record;
    record.kind = 0;
    record.vertexCount = static_cast<unsigned short>(n);
    record.firstIndex = first;
    record.material = static_cast<short>(material);
    record.altMaterial = static_cast<short>(material);
    record.group = -1;
    mesh.polygons.append(record);
    return 0;
}

template <int Corners>
int readFixedPackedFace(CommandIO* io, CommandEnabler* object) {
    int material;
    if (io->readSwitch(&material) != 0) return -1;
    return readPackedFace(io, object, Corners, material);
}

int readCountedPackedFace(CommandIO* io, CommandEnabler* object) {
    int n, material;
    if (io->readSwitch(&n) != 0 || io->readSwitch(&material) != 0) return -1;
    return readPackedFace(io, object, n, material);
}

// Writes a line of blank-separated words; a long line (a face of many corners) is broken between words into
// several lines, which the reader does not mind, so that no line outgrows the stream's line buffer.
void writeWords(CommandIO* io, const std::string& words) {
    const size_t limit = 4000;
    size_t start = 0;
    while (words.size() - start > limit) {
        size_t cut = words.rfind(' ', start + limit);
        if (cut == std::string::npos || cut <= start) cut = start + limit;
        io->writeFormattedLine("%.*s\n", static_cast<int>(cut - start), words.data() + start);
        start = cut;
    }
    io->writeFormattedLine("%.*s\n", static_cast<int>(words.size() - start), words.data() + start);
}

void fillKeywords(NameTable& table) {
    CommandEnabler::registerKeywordIn(table, "v", readElement<&PackedObjDB::addPosition>);
    CommandEnabler::registerKeywordIn(table, "vn", readElement<&PackedObjDB::addNormal>);
    CommandEnabler::registerKeywordIn(table, "vt", readElement<&PackedObjDB::addTexCoord>);
    CommandEnabler::registerKeywordIn(table, "f3", readFixedPolygon<kPolygonFace, 3>);
    CommandEnabler::registerKeywordIn(table, "f4", readFixedPolygon<kPolygonFace, 4>);
    CommandEnabler::registerKeywordIn(table, "fn", readCountedPolygon<kPolygonFace>);
    CommandEnabler::registerKeywordIn(table, "l2", readFixedPolygon<kPolygonLine, 2>);
    CommandEnabler::registerKeywordIn(table, "l3", readFixedPolygon<kPolygonLine, 3>);
    CommandEnabler::registerKeywordIn(table, "l4", readFixedPolygon<kPolygonLine, 4>);
    CommandEnabler::registerKeywordIn(table, "ln", readCountedPolygon<kPolygonLine>);
    CommandEnabler::registerKeywordIn(table, "p", readFixedPolygon<kPolygonPoints, 1>);
    CommandEnabler::registerKeywordIn(table, "pn", readCountedPolygon<kPolygonPoints>);
    CommandEnabler::registerKeywordIn(table, "pv", readPackedVertex);
    CommandEnabler::registerKeywordIn(table, "pf3", readFixedPackedFace<3>);
    CommandEnabler::registerKeywordIn(table, "pf4", readFixedPackedFace<4>);
    CommandEnabler::registerKeywordIn(table, "pfn", readCountedPackedFace);
    CommandEnabler::registerKeywordIn(table, "end", CommandEnabler::handleEnd);
}

} // namespace

GeometryCmd::GeometryCmd(PackedObjDB* mesh) : mesh_(mesh) {}

NameTable* GeometryCmd::keywordTable() {
    static KeywordTable keywords(fillKeywords, 64);
    return keywords.table();
}

int GeometryCmd::writeBody(CommandIO* io) {
    const PackedObjDB& mesh = *mesh_;
    const int vertexTotal = mesh.vertexCount();
    // A polygon of a kind the record has no keyword for, or one naming a vertex the mesh lacks, cannot be
    // written faithfully: the record refuses the mesh rather than write part of it.
    for (const PackedPolygon& record : mesh.polygons) {
        if (record.kind > kPolygonPoints) return -1;
        for (int c = 0; c < record.vertexCount; ++c) {
            const int v = mesh.indices[record.firstIndex + c];
            if (v < 0 || v >= vertexTotal) return -1;
        }
    }

    // Faces name packed vertices, written in order of first use. Lines and point sets have only the unpacked
    // keywords, whose corners name position, texture coordinate and normal lists: each vertex they use is
    // written once into all three lists, so corner k/k/k reads back as that vertex.
    std::vector<int> packedNumber(vertexTotal, -1), listNumber(vertexTotal, -1);
    int packedWritten = 0, listWritten = 0;
    for (const PackedPolygon& record : mesh.polygons) {
        if (record.kind != kPolygonFace) continue;
        for (int c = 0; c < record.vertexCount; ++c) {
            const int v = mesh.indices[record.firstIndex + c];
            if (packedNumber[v] != -1) continue;
            packedNumber[v] = packedWritten++;
            const PackedVertex& p = mesh.vertex(v);
            io->writeFormattedLine("pv %f %f %f %f %f %f %f %f\n", p.x, p.y, p.z, p.u, p.v, p.nx, p.ny, p.nz);
        }
    }
    io->writeFormattedLine("# %d packed vertices\n", packedWritten);
    for (const PackedPolygon& record : mesh.polygons) {
        if (record.kind == kPolygonFace) continue;
        for (int c = 0; c < record.vertexCount; ++c) {
            const int v = mesh.indices[record.firstIndex + c];
            if (listNumber[v] != -1) continue;
            listNumber[v] = listWritten++;
            const PackedVertex& p = mesh.vertex(v);
            io->writeFormattedLine("v %f %f %f\n", p.x, p.y, p.z);
            io->writeFormattedLine("vt %f %f 0\n", p.u, p.v);
            io->writeFormattedLine("vn %f %f %f\n", p.nx, p.ny, p.nz);
        }
    }

    std::string words;
    for (const PackedPolygon& record : mesh.polygons) {
        const int n = record.vertexCount;
        const int* corners = mesh.indices.data() + record.firstIndex;
        if (record.kind == kPolygonFace) {
            words = n == 3 ? "pf3" : n == 4 ? "pf4" : "pfn " + std::to_string(n);
        } else if (record.kind == kPolygonLine) {
            words = n >= 2 && n <= 4 ? "l" + std::to_string(n) : "ln " + std::to_string(n);
        } else {
            words = n == 1 ? "p" : "pn " + std::to_string(n);
        }
        words += ' ';
        words += std::to_string(record.material);
        for (int c = 0; c < n; ++c) {
            words += ' ';
            if (record.kind == kPolygonFace) {
                words += std::to_string(packedNumber[corners[c]]);
            } else {
                const std::string k = std::to_string(listNumber[corners[c]]);
                words += k + '/' + k + '/' + k;
            }
        }
        writeWords(io, words);
    }
    io->writeFormattedLine("# %d elements\n", mesh.polygons.count());
    return 0;
}
