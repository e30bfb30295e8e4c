// Feeds arbitrary bytes to the 3DS reader as a file, then goes on as a user would with the objects it made:
// evaluates them, saves the project and reopens it (same objects, polygons and positions), exports them as 3DS
// and reads that file back (every triangle comes back, unless the export refused meshes too large for it).

#include "document/MemberKinds.h"
#include "exchange/ExchangeNotes.h"
#include "exchange/Export3DS.h"
#include "exchange/Import3DS.h"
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
    static MemoryFile input("3ds-import");
    input.assign(data, size);
    auto scene = std::make_unique<SceneX>();
    DynArray<Object*> objects;
    ExchangeNotes notes;
    if (import3DS(input.path(), scene->root(), objects, nullptr, &notes) != 0) std::abort();
    const auto before = summarizeImport(objects);

    DynArray<Object*> reopened;
    std::unique_ptr<SceneX> again = reopenAndCompare(std::move(scene), before, reopened);
    const std::vector<int> faces = writtenFaces(reopened, 3);
    const int expected = std::accumulate(faces.begin(), faces.end(), 0);

    const std::string path = exportFolder() + "/export.3ds";
    const int written = export3DS(path.c_str(), reopened, true, 1, &notes);
    // An object with no face to write fails the export, and so does a mesh past the format's counts.
    if (written != 0 || std::find(faces.begin(), faces.end(), 0) != faces.end()) return 0;
    SceneX third;
    DynArray<Object*> reread;
    if (import3DS(path.c_str(), third.root(), reread, nullptr, &notes) != 0) std::abort();
    if (totalPolygons(reread) != expected) {
        std::fprintf(stderr, "%d triangles exported, %d read back\n", expected, totalPolygons(reread));
        std::abort();
    }
    return 0;
}
