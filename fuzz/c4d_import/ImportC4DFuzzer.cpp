// Feeds arbitrary bytes to the Cinema 4D reader as a file, then goes on as a user would with the objects it made:
// evaluates them, saves the project and reopens it (same objects, polygons and positions), exports them as a
// Cinema 4D document and reads that back (every polygon comes back: the export writes quads and triangles as
// they are).

#include "document/MemberKinds.h"
#include "exchange/C4DExport.h"
#include "exchange/C4DImport.h"
#include "exchange/ExchangeNotes.h"
#include "fuzz/MemoryFile.h"
#include "fuzz/ModelImportRoundTrip.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numeric>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    registerMemberKinds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static MemoryFile input("c4d-import");
    input.assign(data, size);
    auto scene = std::make_unique<SceneX>();
    DynArray<Object*> objects;
    ExchangeNotes notes;
    if (importC4D(input.path(), scene->root(), objects, &notes) != 0) return 0;
    const auto before = summarizeImport(objects);

    DynArray<Object*> reopened;
    std::unique_ptr<SceneX> again = reopenAndCompare(std::move(scene), before, reopened);
    const std::vector<int> faces = writtenFaces(reopened, 4);
    const int expected = std::accumulate(faces.begin(), faces.end(), 0);

    const std::string path = exportFolder() + "/export.c4d";
    const int written = exportC4D(path.c_str(), reopened, 40, 1, &notes);
    // An object with no face to write fails the export.
    if (std::find(faces.begin(), faces.end(), 0) != faces.end()) return 0;
    if (written != 0) std::abort();
    SceneX third;
    DynArray<Object*> reread;
    if (importC4D(path.c_str(), third.root(), reread, &notes) != 0) std::abort();
    if (totalPolygons(reread) != expected) {
        std::fprintf(stderr, "%d polygons exported, %d read back\n", expected, totalPolygons(reread));
        std::abort();
    }
    return 0;
}
