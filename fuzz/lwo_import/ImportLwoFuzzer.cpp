// Feeds arbitrary bytes to the LightWave reader as a file, then goes on as a user would with the objects it made:
// evaluates them, saves the project and reopens it (same objects, polygons and positions), exports them as LWO2
// and reads that file back (every triangle comes back: the export writes each object's triangles as faces).

#include "document/MemberKinds.h"
#include "exchange/ExchangeNotes.h"
#include "exchange/LwoExport.h"
#include "exchange/LwoImport.h"
#include "fuzz/MemoryFile.h"
#include "fuzz/ModelImportRoundTrip.h"
#include "geometry/MeshConversions.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Triangles the LightWave writer writes: the faces, without repeated corners and with an area.
int exportedTriangles(const DynArray<Object*>& objects) {
    int total = 0;
    for (Object* object : objects) {
        PackedObjDB faces;
        cleanFaceCorners(*object->evaluateGeometry(1, nullptr), faces, KeptPolygons::kFacesOnly);
        total += faces.polygonCount();
    }
    return total;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    registerMemberKinds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static MemoryFile input("lwo-import");
    input.assign(data, size);
    auto scene = std::make_unique<SceneX>();
    DynArray<Object*> objects;
    ExchangeNotes notes;
    if (importLWO(input.path(), scene->root(), objects, nullptr, &notes) != 0) return 0;
    const auto before = summarizeImport(objects);

    DynArray<Object*> reopened;
    std::unique_ptr<SceneX> again = reopenAndCompare(std::move(scene), before, reopened);
    const int expected = exportedTriangles(reopened);

    const std::string path = exportFolder() + "/export.lwo";
    if (exportLWO(path.c_str(), reopened, 40, true, 1, &notes) != 0) std::abort();
    SceneX third;
    DynArray<Object*> reread;
    if (importLWO(path.c_str(), third.root(), reread, nullptr, &notes) != 0) std::abort();
    if (totalPolygons(reread) != expected) {
        std::fprintf(stderr, "%d triangles exported, %d read back\n", expected, totalPolygons(reread));
        std::abort();
    }
    return 0;
}
