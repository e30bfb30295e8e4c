// Reads arbitrary bytes as the body of a GeometryCmd block from a memory block into an empty packed mesh, then
// works on whatever mesh came out: writes it back, reads it through the geometry interface, smooths, tiles
// and sorts it.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "foundation/CommandIO.h"
#include "foundation/Matrix4.h"
#include "foundation/MemCmdIO.h"
#include "geometry/GeometryCmd.h"
#include "geometry/PackedObjDB.h"
#include "platform/sys/GlobalMemory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 20)) return 0;

    PackedObjDB mesh;
    // One byte more than the input, so that an empty input still has a block; that byte is zeroed like the rest
    // of the block, so the reader never sees memory the input did not set.
    HGLOBAL input = GlobalAlloc(GMEM_MOVEABLE, size + 1);
    char* bytes = static_cast<char*>(GlobalLock(input));
    std::memset(bytes, 0, size + 1);
    std::memcpy(bytes, data, size);
    GlobalUnlock(input);
    {
        MemCmdIO io(nullptr);
        io.setInput(input, 0);
        GeometryCmd record(&mesh);
        io.readObject(&record);
    }
    GlobalFree(input);

    HGLOBAL output = GlobalAlloc(GMEM_MOVEABLE, 16);
    int written;
    {
        MemCmdIO io(nullptr);
        io.setOutput(output, 0);
        GeometryCmd record(&mesh);
        written = record.writeBlock(&io);
        io.finishOutput();
    }
    // A written mesh of finite values reads back with the same polygons: kinds, materials and corner counts.
    bool finite = true;
    for (int v = 0; v < mesh.vertexCount() && finite; ++v) {
        const float* values = &mesh.vertex(v).u;
        for (int k = 0; k < 8; ++k) finite = finite && std::isfinite(values[k]);
    }
    if (written == 0 && finite) {
        PackedObjDB again;
        {
            MemCmdIO io(nullptr);
            io.setInput(output, 0);
            char word[CommandIO::tokenSize];
            if (io.readToken(word, sizeof word) != 0 || std::strcmp(word, "begin") != 0) __builtin_trap();
            if (io.readToken(word, sizeof word) != 0 || std::strcmp(word, "GeometryCmd") != 0) __builtin_trap();
            GeometryCmd record(&again);
            if (io.readObject(&record) != 0) __builtin_trap();
        }
        if (again.polygonCount() != mesh.polygonCount()) __builtin_trap();
        for (int p = 0; p < mesh.polygonCount(); ++p) {
            const PackedPolygon& a = mesh.polygons[p];
            const PackedPolygon& b = again.polygons[p];
            if (a.kind != b.kind || a.material != b.material || a.vertexCount != b.vertexCount) __builtin_trap();
        }
    }
    GlobalFree(output);

    std::vector<int> positions(4096), texCoords(4096), normals(4096);
    for (int p = 0; p < mesh.polygonCount(); ++p) {
        int kind, material, n, nt, nn, group;
        mesh.polygon(p, &kind, &material, &n, positions.data(), &nt, texCoords.data(), &nn, normals.data(), &group);
        for (int c = 0; c < n; ++c) mesh.position(positions[c]);
    }
    mesh.smoothNormals(30);
    // A cell of an eighth of the mesh's extent keeps the number of pieces bounded whatever the coordinates.
    Bounds3 box;
    for (int v = 0; v < mesh.vertexCount(); ++v) box.extendByPoint(mesh.position(v));
    const double extent[3] = {box.xmax - box.xmin, box.ymax - box.ymin, box.zmax - box.zmin};
    double cell[3];
    for (int axis = 0; axis < 3; ++axis)
        cell[axis] = std::isfinite(extent[axis]) && extent[axis] > 0 ? extent[axis] / 8 : 0;
    const double origin[3] = {0, 0, 0};
    PackedObjDB display;
    display.rebuildTiled(mesh, cell, origin, nullptr, nullptr, nullptr);
    Matrix4 identity;
    mesh.sortPolygonsBackToFront(Vector3(1, 2, 3), identity);
    return 0;
}
