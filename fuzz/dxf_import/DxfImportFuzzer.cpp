// Feeds arbitrary bytes to the DXF reader as a file, then goes on as a user would with the objects it made:
// evaluates them, saves the project and reopens it (same objects, polygons and positions), exports them as DXF
// and reads that file back (every face comes back).

#include "document/MemberKinds.h"
#include "exchange/DxfExport.h"
#include "exchange/DxfImport.h"
#include "exchange/ExchangeNotes.h"
#include "fuzz/MemoryFile.h"
#include "fuzz/ModelImportRoundTrip.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    registerMemberKinds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static MemoryFile input("dxf-import");
    input.assign(data, size);
    auto scene = std::make_unique<SceneX>();
    DynArray<Object*> objects;
    ExchangeNotes notes;
    if (importDXF(input.path(), scene->root(), objects, &notes) != 0) return 0;
    const auto before = summarizeImport(objects);

    DynArray<Object*> reopened;
    std::unique_ptr<SceneX> again = reopenAndCompare(std::move(scene), before, reopened);
    // Every imported face has four corners: each is one 3DFACE of the export.
    const int expected = totalPolygons(reopened);

    const std::string path = exportFolder() + "/export.dxf";
    if (exportDXF(path.c_str(), reopened, true, 1, "\r\n", &notes) != 0) std::abort();
    SceneX third;
    DynArray<Object*> reread;
    if (importDXF(path.c_str(), third.root(), reread, &notes) != 0) std::abort();
    if (totalPolygons(reread) != expected) {
        std::fprintf(stderr, "%d faces exported, %d read back\n", expected, totalPolygons(reread));
        std::abort();
    }
    return 0;
}
