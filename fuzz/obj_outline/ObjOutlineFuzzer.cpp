// Feeds arbitrary bytes to the OBJ geometry text reader through a mesh that checks every index it is given.

#include "fuzz/MemoryFile.h"
#include "geometry/GeometryInterface.h"
#include "geometry/ObjGeometryText.h"

#include <cstdint>
#include <cstdlib>

namespace {

class CheckingMesh : public GeometryInterface {
public:
    int32_t positions = 0, normals = 0, texCoords = 0;
    int32_t addPosition(const Vector3&) override { return positions++; }
    int32_t addNormal(const Vector3&) override { return normals++; }
    int32_t addTexCoord(const Vector3&) override { return texCoords++; }
    int32_t addPolygon(int32_t, int32_t, int32_t pc, const int32_t* p, int32_t tc, const int32_t* t, int32_t nc,
                       const int32_t* n, int32_t) override {
        for (int i = 0; i < pc; ++i)
            if (p[i] < 0 || p[i] >= positions) std::abort();
        for (int i = 0; i < tc; ++i)
            if (t[i] < 0 || t[i] >= texCoords) std::abort();
        for (int i = 0; i < nc; ++i)
            if (n[i] < 0 || n[i] >= normals) std::abort();
        return 0;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static MemoryFile file("obj-input");
    file.assign(data, size);
    CheckingMesh mesh;
    readObjGeometryText(&mesh, 0, file.path(), nullptr);
    return 0;
}
