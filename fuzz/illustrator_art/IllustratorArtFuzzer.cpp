// Illustrator files are outside input: any bytes must give profiles or the reader's failure, never a crash.
// The profiles read are used as the object builder uses them (flattened, bounded), in every reading mode, and
// the scene that holds them is written, read back and written again, and the two texts must be equal.
#include "document/MemberKinds.h"
#include "extrude/AIParser.h"
#include "extrude/Profile.h"
#include "extrude/ProfileI.h"
#include "foundation/AFileIO.h"
#include "fuzz/MemoryFile.h"
#include "scene/SceneTextReader.h"
#include "scene/SceneX.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

std::string writeScene(SceneX* scene, MemoryFile& file) {
    scene->writeAll = 1;
    {
        AFileIO io(scene, false);
        if (io.openOutput(file.path()) != 0) std::abort();
        scene->writeBody(&io);
        if (io.closeOutput() != 0) std::abort();
    }
    return file.text();
}

void useEntries(const AIParser& parser) {
    for (const AIProfileEntry& entry : parser.entries()) {
        Profile* profile = entry.profile;
        if (!profile) std::abort();
        profile->flattenedProfile({.applyMirror = true, .orientUpward = true, .tolerance = 0.5, .cornerAngle = 30},
                                  nullptr);
        profile->flattenedProfile(kVariantPreview2D);
        profile->bounds2D();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    registerMemberKinds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 23)) return 0;
    static MemoryFile art("art.ai");
    static MemoryFile first("first.ova");
    static MemoryFile second("second.ova");
    art.assign(data, size);

    SceneX scene("art");
    struct Mode {
        bool byLayer;
        const char* layer;
        bool single;
        bool ignoreGroups;
    };
    for (const Mode& mode : {Mode{false, nullptr, false, false}, Mode{true, nullptr, false, false},
                             Mode{false, nullptr, true, false}, Mode{false, nullptr, false, true}}) {
        AIParser parser(&scene);
        parser.setSourceFile(art.path());
        const bool read = parser.parse({.byLayer = mode.byLayer,
                                        .layerName = mode.layer,
                                        .singleProfile = mode.single,
                                        .ignoreGroups = mode.ignoreGroups});
        if (!read && !parser.entries().empty()) std::abort();
        useEntries(parser);
    }

    const std::string text1 = writeScene(&scene, first);
    char message[300];
    std::unique_ptr<SceneX> again(SceneTextReader::readFile(first.path(), message, sizeof message));
    if (!again) {
        std::fprintf(stderr, "a written scene does not read back: %s\n", message);
        std::abort();
    }
    if (writeScene(again.get(), second) != text1) {
        std::fprintf(stderr, "the second writing differs from the first\n");
        std::abort();
    }
    return 0;
}
