// Feeds arbitrary bytes to the FACT reader as a file, then goes on as a user would with the objects it made:
// evaluates those with polygons, saves the project and reopens it (same objects, polygons and positions),
// exports them as FACT and reads that file back (every polygon of three or more corners comes back).

#include "document/MemberKinds.h"
#include "exchange/ExchangeNotes.h"
#include "exchange/FactExport.h"
#include "exchange/FactImport.h"
#include "fuzz/MemoryFile.h"
#include "fuzz/ModelImportRoundTrip.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Groups of a file may hold no polygons; they stay in the scene but give the export nothing.
DynArray<Object*> withPolygons(const DynArray<Object*>& objects) {
    DynArray<Object*> out;
    for (Object* object : objects) {
        PackedObjDB* mesh = object->evaluateGeometry(1, nullptr);
        if (mesh && mesh->polygonCount() > 0 && mesh->positionCount() > 0) out.append(object);
    }
    return out;
}

// The polygons the FACT writer writes: those of three or more corners.
int writablePolygons(const DynArray<Object*>& objects) {
    int total = 0;
    for (Object* object : objects) {
        PackedObjDB* mesh = object->evaluateGeometry(1, nullptr);
        for (int i = 0; i < mesh->polygonCount(); ++i) total += mesh->polygonRecord(i)->vertexCount >= 3;
    }
    return total;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    registerMemberKinds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static MemoryFile input("fact-import");
    input.assign(data, size);
    auto scene = std::make_unique<SceneX>();
    DynArray<Object*> objects;
    ExchangeNotes notes;
    if (importFACT(input.path(), scene->root(), objects, &notes) != 0) std::abort();
    const auto before = summarizeImport(withPolygons(objects));

    DynArray<Object*> reopened;
    std::unique_ptr<SceneX> again = reopenAndCompare(std::move(scene), before, reopened);
    const int expected = writablePolygons(reopened);

    const std::string path = exportFolder() + "/export.fac";
    if (exportFACT(path.c_str(), reopened, 1, &notes) != 0) std::abort();
    SceneX third;
    DynArray<Object*> reread;
    if (importFACT(path.c_str(), third.root(), reread, &notes) != 0) std::abort();
    if (writablePolygons(withPolygons(reread)) != expected) {
        std::fprintf(stderr, "%d polygons exported, %d read back\n", expected, writablePolygons(withPolygons(reread)));
        std::abort();
    }
    return 0;
}
