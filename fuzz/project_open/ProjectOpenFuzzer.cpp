// File > Open of any bytes: a project that cannot be used is refused and the document that was open stays as it
// was, to the last byte it would save; a project that opens is used, saved and opened again, and saves the same
// text again (the scene's name, which an opened project takes from its file, aside).
#include "fuzz/FuzzScratchFolder.h"
#include "document/MemberKinds.h"
#include "document/VellSceneManager.h"
#include "foundation/AFile.h"
#include "foundation/AFileIO.h"
#include "foundation/LibraryFolders.h"
#include "fuzz/MemoryFile.h"
#include "scene/Object.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "shading/MaterialX.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

std::string bodyText(VellSceneManager& manager, MemoryFile& file) {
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

std::string withoutSceneName(std::string text) {
    const size_t begin = text.find("begin SceneX\n");
    if (begin == std::string::npos) return text;
    const size_t line = text.find('\n', begin) + 1;
    if (text.compare(line, 7, "  name ") != 0) return text;
    return text.erase(line, text.find('\n', line) + 1 - line);
}

void useProject(VellSceneManager& manager) {
    SceneX* scene = manager.currentScene();
    scene->bounds();
    for (int i = 0; i < scene->objectCount() && i < 8; ++i)
        scene->objectAt(i)->evaluateGeometry(kVariantPreview, nullptr);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    registerMemberKinds();
    // No Prefs or start-up file: the folders they would be in are empty and private to the run.
    static const std::string folder = makeFuzzScratchFolder("open");
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    setModuleFolder(folder.c_str());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 200000) return 0;
    static const bool coarse = (ObjectP::setSegmentLimit(6), true);
    (void)coarse;
    static MemoryFile input("open-input");
    static MemoryFile first("open-first");
    static MemoryFile second("open-second");
    input.assign(data, size);

    // A fuzzer must never stop for a missing picture: no one would answer the question.
    VellSceneManager manager;
    manager.setSkipMissingMapCheck(true);
    if (manager.openScene(nullptr, {}) != 0) std::abort();
    new MaterialX(manager.currentScene(), "Kept");
    const std::string before = bodyText(manager, first);
    if (manager.openScene(input.path(), {}) != 0) {
        if (bodyText(manager, second) != before || manager.currentScene()->findMaterial("Kept") == nullptr) {
            std::fprintf(stderr, "a refused project changed the open document\n");
            std::abort();
        }
        return 0;
    }
    useProject(manager);
    const std::string text1 = bodyText(manager, first);
    VellSceneManager again;
    again.setSkipMissingMapCheck(true);
    if (again.openScene(first.path(), {}) != 0) {
        std::fprintf(stderr, "a saved project does not open again:\n%s\n", text1.c_str());
        std::abort();
    }
    const std::string text2 = bodyText(again, second);
    VellSceneManager third;
    third.setSkipMissingMapCheck(true);
    if (third.openScene(second.path(), {}) != 0) std::abort();
    const std::string text3 = bodyText(third, first);
    if (withoutSceneName(text2) != withoutSceneName(text3)) {
        std::fprintf(stderr, "unstable project text:\n%s\n----\n%s\n", text2.c_str(), text3.c_str());
        std::abort();
    }
    return 0;
}
