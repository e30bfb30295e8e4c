// Feeds arbitrary bytes to the InputProfile2 block reader (with its paths, curves and OBJ references), then
// flattens, tidies and writes back whatever was read.

#include "foundation/AFile.h"
#include "foundation/AFileIO.h"
#include "foundation/NameTable.h"
#include "geometry/Geo2Interface.h"
#include "fuzz/MemoryFile.h"
#include "geometry/InputProfile2.h"

#include <cstdint>

namespace {

class Root : public CommandEnabler {
public:
    int writeBody(CommandIO*) override { return 0; }
    NameTable* keywordTable() override {
        static NameTable table(7);
        return &table;
    }
    const char* className() const override { return "FuzzRoot"; }
};

class CountingShape : public Geo2Interface {
public:
    int32_t count = 0;
    int32_t addPosition(const Point2D&) override { return count++; }
    int32_t addNormal(const Point2D&) override { return 0; }
    int32_t addTexCoord(const Point2D&) override { return 0; }
    int32_t addLoop(int32_t, int32_t, int32_t, const int32_t*, int32_t, const int32_t*, int32_t,
                    const int32_t*) override {
        return 0;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 16)) return 0;
    static MemoryFile in("curve-input");
    static MemoryFile out("curve-output");
    in.assign(data, size);
    Root root;
    InputProfile2 profile;
    {
        AFileIO io(&root, false);
        if (io.openInput(in.path()) != 0) return 0;
        io.readObject(&profile);
    }
    CountingShape shape;
    profile.flattenByTolerance(false, false, 0.5, 30, &shape);
    profile.flattenBySteps(false, false, 4, 30, true, &shape);
    profile.orientShapes();
    profile.normalizeOpenDirection();
    for (CompositeCurve2& path : profile.shapes) path.tidyImported();
    {
        AFile written(out.path());
        if (written.openWrite() == 0) {
            AFileIO io(&root, false);
            io.setOutput(&written);
            profile.writeBlock(&io);
            io.closeOutput();
        }
    }
    return 0;
}
