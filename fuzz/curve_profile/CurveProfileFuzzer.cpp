// Feeds arbitrary bytes to the InputProfile2 block reader (with its paths, curves and OBJ references), then
// flattens, tidies and writes back whatever was read. The written block must read back, and the profile read
// from it must write the same text again after a second reading (the first text may round values once).

#include "foundation/AFile.h"
#include "foundation/AFileIO.h"
#include "foundation/NameTable.h"
#include "geometry/Geo2Interface.h"
#include "fuzz/MemoryFile.h"
#include "geometry/InputProfile2.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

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

std::string writeProfile(InputProfile2& profile, MemoryFile& file, Root& root) {
    AFile written(file.path());
    if (written.openWrite() != 0) std::abort();
    {
        AFileIO io(&root, false);
        io.setOutput(&written);
        profile.writeBlock(&io);
        if (io.closeOutput() != 0) std::abort();
    }
    if (written.close() != 0) std::abort();
    return file.text();
}

// Reads a block that writeProfile wrote: its begin line, then the body. Aborts when it does not read.
void readWritten(MemoryFile& file, Root& root, InputProfile2& into) {
    AFileIO io(&root, false);
    if (io.openInput(file.path()) != 0) std::abort();
    char word[256];
    if (io.readToken(word, sizeof word) != 0 || std::strcmp(word, "begin") != 0) std::abort();
    if (io.readToken(word, sizeof word) != 0 || std::strcmp(word, "InputProfile2") != 0) std::abort();
    if (io.readObject(&into) != 0) {
        std::fprintf(stderr, "a written profile does not read back:\n%s\n", file.text().c_str());
        std::abort();
    }
}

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
    profile.flattenBySteps({.steps = 4, .smoothAngle = 30, .shareNormals = true}, &shape);
    profile.orientShapes();
    profile.normalizeOpenDirection();
    for (CompositeCurve2& path : profile.shapes) path.tidyImported();
    writeProfile(profile, out, root);
    InputProfile2 second, third;
    readWritten(out, root, second);
    second.flattenByTolerance(false, false, 0.5, 30, &shape);
    const std::string secondText = writeProfile(second, out, root);
    readWritten(out, root, third);
    const std::string thirdText = writeProfile(third, out, root);
    if (secondText != thirdText) {
        std::fprintf(stderr, "unstable profile text:\n%s\n----\n%s\n", secondText.c_str(), thirdText.c_str());
        std::abort();
    }
    return 0;
}
