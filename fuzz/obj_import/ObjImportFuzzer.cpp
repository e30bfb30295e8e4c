// Feeds arbitrary bytes to the OBJ reader as a file, then goes on as a user would with the objects it made:
// evaluates them, saves the project and reopens it (same objects, polygons and positions), exports them as OBJ
// and reads that file back (every polygon of every object with faces comes back).

#include "document/MemberKinds.h"
#include "exchange/ExchangeNotes.h"
#include "exchange/ObjExport.h"
#include "exchange/ObjImport.h"
#include "fuzz/MemoryFile.h"
#include "fuzz/ModelImportRoundTrip.h"
#include "geometry/MeshConversions.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Polygons the OBJ writer writes: faces without repeated corners and with an area, lines and points as they are,
// of the objects that keep at least one face so.
int exportedPolygons(const DynArray<Object*>& objects) {
    int total = 0;
    for (Object* object : objects) {
        PackedObjDB clean;
        cleanFaceCorners(*object->evaluateGeometry(1, nullptr), clean, KeptPolygons::kEveryKind);
        bool hasFace = false;
        for (int i = 0; i < clean.polygonCount() && !hasFace; ++i) hasFace = clean.polygonRecord(i)->kind == 0;
        if (hasFace) total += clean.polygonCount();
    }
    return total;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    registerMemberKinds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static MemoryFile input("obj-import");
    input.assign(data, size);
    auto scene = std::make_unique<SceneX>();
    DynArray<Object*> objects;
    ExchangeNotes notes;
    if (importOBJ(input.path(), scene->root(), objects, &notes) != 0) std::abort();
    const auto before = summarizeImport(objects);

    DynArray<Object*> reopened;
    std::unique_ptr<SceneX> again = reopenAndCompare(std::move(scene), before, reopened);
    const int expected = exportedPolygons(reopened);

    const std::string path = exportFolder() + "/export.obj";
    if (exportOBJ(path.c_str(), reopened, 1, true, "\r\n", &notes) != 0) std::abort();
    SceneX third;
    DynArray<Object*> reread;
    if (importOBJ(path.c_str(), third.root(), reread, &notes) != 0) std::abort();
    if (totalPolygons(reread) != expected) {
        std::fprintf(stderr, "%d polygons exported, %d read back\n", expected, totalPolygons(reread));
        std::abort();
    }
    return 0;
}
