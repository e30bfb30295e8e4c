// Random edits of a scene (create, re-parent, rename, delete, move), then a save and a reload: the reloaded
// scene must hold every node under its name, below the same parent, at the same place.
#include "document/MemberKinds.h"
#include "fuzz/scene_edits/SceneEditScript.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    registerMemberKinds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    std::unique_ptr<SceneX> scene(new SceneX());
    scene_edits::Script(data, size).play(scene.get());
    std::string message;
    std::unique_ptr<SceneX> again(scene_edits::saveAndReload(scene.get(), &message));
    if (!again) {
        std::fprintf(stderr, "a saved scene does not read back: %s\n", message.c_str());
        std::abort();
    }
    std::string difference =
        scene_edits::compareStates(scene_edits::statesOf(scene.get()), scene_edits::statesOf(again.get()));
    if (!difference.empty()) {
        std::fprintf(stderr, "a saved scene reads back different: %s\n", difference.c_str());
        std::abort();
    }
    return 0;
}
