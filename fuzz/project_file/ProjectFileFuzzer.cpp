// Project files are outside input: any bytes must give either a project or the reader's failure, never a crash, a
// hang or an overrun. A project that was read is used as a user would (its pictures relinked, its scene's box,
// the batch row, the geometry of the first objects), saved, read again and saved again: the last two texts must
// be the same.
#include "document/MemberKinds.h"
#include "document/VellSceneManager.h"
#include "foundation/AFile.h"
#include "foundation/AFileIO.h"
#include "fuzz/MemoryFile.h"
#include "scene/Object.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

std::unique_ptr<VellSceneManager> readProject(const char* path) {
    auto manager = std::make_unique<VellSceneManager>();
    manager->adoptScene(std::make_unique<SceneX>("Untitled"));
    AFileIO io(manager.get(), false);
    if (io.openInput(path) != 0) std::abort();
    if (manager->readProject(&io) != 0) return nullptr;
    return manager;
}

std::string writeProject(VellSceneManager& manager, MemoryFile& file) {
    AFile out(file.path());
    if (out.openWrite() != 0) std::abort();
    {
        AFileIO io(&manager, false);
        io.setOutput(&out);
        manager.writeBody(&io);
        if (io.closeOutput() != 0) std::abort();
    }
    if (out.close() != 0) std::abort();
    return file.text();
}

void useProject(VellSceneManager& manager) {
    SceneX* scene = manager.currentScene();
    // No picture is found for a missing file: the relinking merges the duplicates and marks the rest missing.
    manager.relinkSceneMaps(scene, nullptr, false, true);
    scene->bounds();
    manager.textVariables().row(-1);
    for (int i = 0; i < scene->objectCount() && i < 8; ++i)
        scene->objectAt(i)->evaluateGeometry(kVariantPreview, nullptr);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    registerMemberKinds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 200000) return 0;
    static const bool coarse = (ObjectP::setSegmentLimit(6), true);
    (void)coarse;
    static MemoryFile input("project-input");
    static MemoryFile first("project-first");
    static MemoryFile second("project-second");
    input.assign(data, size);

    std::unique_ptr<VellSceneManager> manager = readProject(input.path());
    if (!manager) return 0;
    useProject(*manager);
    const std::string text1 = writeProject(*manager, first);
    manager.reset();

    std::unique_ptr<VellSceneManager> again = readProject(first.path());
    if (!again) {
        std::fprintf(stderr, "written project does not read back:\n%s\n", text1.c_str());
        std::abort();
    }
    const std::string text2 = writeProject(*again, second);
    std::unique_ptr<VellSceneManager> third = readProject(second.path());
    if (!third) std::abort();
    const std::string text3 = writeProject(*third, first);
    if (text2 != text3) {
        std::fprintf(stderr, "unstable project text:\n%s\n----\n%s\n", text2.c_str(), text3.c_str());
        std::abort();
    }
    return 0;
}
